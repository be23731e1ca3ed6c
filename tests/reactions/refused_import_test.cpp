// A refused import keeps the reaction table: each bad file is imported over
// a good import whose extremes are marked, and the sheet (values, formats,
// the MIN and MAX rows) stays exactly as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/imports/import_session.h"
#include "reactions/etabs_import.h"
#include "reactions/staad_import.h"

namespace kb {
namespace {

using importtest::fixture;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The bad files, each imported over a good import of its program.
struct BadFile {
    const char* name;
    bool etabs;
    const char* fileName;
    std::string (*content)();
    std::string message;
};

// A STAAD output cut inside the reaction table, after its page break: joint
// 2 loses its third load case in the middle of its line.
std::string cutStaadOutput() {
    const std::string output = fileText(fixture("staad_output.anl"));
    const std::size_t cut = output.find("-26.25");
    return cut == std::string::npos ? std::string("no cut") : output.substr(0, cut + 5);
}
// An ETABS export cut inside its last row's last field: an unterminated
// quoted "0.
std::string cutEtabsCsv() {
    const std::string csv = fileText(fixture("etabs_joint_reactions.csv"));
    const std::size_t last = csv.rfind(",-0.04");
    return last == std::string::npos ? std::string("no cut") : csv.substr(0, last) + ",\"0";
}
// The same cut after the page break's repeated column heading, at a line
// end: the output ends inside its reaction table.
std::string staadOutputCutAfterARepeatedHeading() {
    const std::string output = fileText(fixture("staad_output.anl"));
    const std::size_t second = output.find("JOINT  LOAD", output.find("JOINT  LOAD") + 1);
    return second == std::string::npos ? std::string("no cut") : output.substr(0, output.find('\n', second) + 1);
}
// An ETABS export cut inside its last value, without a line end.
std::string etabsCsvCutInsideItsLastValue() {
    const std::string csv = fileText(fixture("etabs_joint_reactions.csv"));
    const std::size_t last = csv.rfind(",-0.04");
    return last == std::string::npos ? std::string("no cut") : csv.substr(0, last + 5);
}
// The output with joint 1's block printed again after joint 2's, below
// the page break: a second time.
std::string staadJointPrintedTwice() {
    const std::string output = fileText(fixture("staad_output.anl"));
    const std::size_t first = output.find("      1    1");
    const std::size_t block = output.find("      2    1", first);
    const std::size_t after = output.find('\n', output.find("    -26.25")) + 1;
    if (first == std::string::npos || block == std::string::npos || after == 0) return "no block";
    return output.substr(0, after) + output.substr(first, block - first) + output.substr(after);
}
// A line "  NOTE" between joint 1's block and joint 2's.
std::string staadNoteInsideItsTable() {
    std::string output = fileText(fixture("staad_output.anl"));
    const std::size_t at = output.find("      2    1");
    return at == std::string::npos ? std::string("no joint 2") : output.insert(at, "  NOTE\n");
}
// A value with an unquoted grouping comma ("1,295.390") in a row that
// leaves off the header's last column: empty, or named ("Note") and filled
// by no other row.
std::string etabsRowShifted(const char* lastHeading) {
    std::string csv = fileText(fixture("etabs_joint_reactions.csv"));
    const std::size_t header = csv.find(",MZ");
    const std::size_t at = csv.find(",1200,");
    if (header == std::string::npos || at == std::string::npos) return "no value";
    csv.replace(at, 6, ",1,295.390,");
    return csv.insert(header + 3, std::string(",") + lastHeading);
}
std::string etabsRowShiftedUnderAnEmptyHeading() { return etabsRowShifted(""); }
std::string etabsRowShiftedUnderANamedHeading() { return etabsRowShifted("Note"); }
std::string nothing() { return ""; }
// The example's CSV as a decimal-comma locale writes it, quoted.
std::string decimalCommaCsv() {
    std::string csv = fileText(fixture("etabs_joint_reactions.csv"));
    const std::size_t at = csv.find(",1200,");
    return at == std::string::npos ? std::string("no value") : csv.replace(at, 6, ",\"1200,5\",");
}
// One joint's row without its last field.
std::string shortEtabsRow() {
    std::string csv = fileText(fixture("etabs_joint_reactions.csv"));
    const std::size_t at = csv.find(",-0.05");
    return at == std::string::npos ? std::string("no value") : csv.erase(at, 6);
}
// A value beyond any reaction.
std::string hugeEtabsValue() {
    std::string csv = fileText(fixture("etabs_joint_reactions.csv"));
    const std::size_t at = csv.find(",1180,");
    return at == std::string::npos ? std::string("no value") : csv.replace(at, 6, ",5e38,");
}

const BadFile kBadFiles[] = {
    {"StaadOutputCutInTheMiddle", false, "cut.anl", cutStaadOutput,
     reactions::ImportLineMessage(reactions::kStaadFileName, 36, reactions::kStaadCutReason)},
    {"StaadOutputCutAfterARepeatedHeading", false, "heading.anl", staadOutputCutAfterARepeatedHeading,
     reactions::StaadEndsInTableMessage(28)},
    {"StaadJointPrintedTwice", false, "twice.anl", staadJointPrintedTwice,
     reactions::ImportLineMessage(reactions::kStaadFileName, 37, reactions::StaadJointAgainReason(1, 2))},
    {"StaadNoteInsideItsTable", false, "note.anl", staadNoteInsideItsTable,
     reactions::ImportLineMessage(reactions::kStaadFileName, 28, reactions::StaadAfterTableEndReason(27))},
    {"EmptyStaadOutput", false, "empty.anl", nothing,
     "No support reactions were imported from the STAAD output file. Please check the selected joint numbers "
     "and file contents."},
    {"EtabsCsvCutInsideAQuotedField", true, "cut.csv", cutEtabsCsv,
     "The ETABS TXT/CSV export is cut or damaged: a quoted field on line 8 is not closed. Please export the "
     "Joint Reactions table from ETABS again."},
    {"EtabsCsvCutInsideItsLastValue", true, "cut.csv", etabsCsvCutInsideItsLastValue,
     reactions::ImportLineMessage(reactions::kEtabsTextFileName, 8, reactions::kEtabsCutReason)},
    {"EtabsCsvWithADecimalComma", true, "comma.csv", decimalCommaCsv,
     reactions::ImportValueMessage(reactions::kEtabsTextFileName, 5, "FZ", "1200,5", reactions::ValueFault::Comma)},
    {"EtabsRowWithoutItsLastField", true, "short.csv", shortEtabsRow,
     reactions::ImportLineMessage(reactions::kEtabsTextFileName, 7, reactions::EtabsMissingFieldReason("MZ"))},
    {"EtabsValueBeyondAnyReaction", true, "huge.csv", hugeEtabsValue,
     reactions::ImportValueMessage(reactions::kEtabsTextFileName, 7, "FZ", "5e38", reactions::ValueFault::TooLarge)},
    {"EtabsRowShiftedUnderAnEmptyHeading", true, "shifted.csv", etabsRowShiftedUnderAnEmptyHeading,
     reactions::ImportLineMessage(reactions::kEtabsTextFileName, 5, reactions::EtabsPastColumnsReason(12, false))},
    {"EtabsRowShiftedUnderANamedHeading", true, "shifted.csv", etabsRowShiftedUnderANamedHeading,
     reactions::ImportLineMessage(reactions::kEtabsTextFileName, 5, reactions::EtabsPastColumnsReason(12, true))},
    {"EmptyEtabsExport", true, "empty.csv", nothing,
     "Could not detect ETABS reaction table header in the TXT/CSV export. Please export the Joint Reactions "
     "table from ETABS and try again."},
};

class RefusedImport : public importtest::ImportSheet, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedImport, LeavesTheTableOfAGoodImportAsItWas) {
    const BadFile& bad = GetParam();
    // A good import, then its extremes marked (colours, and the MIN and MAX
    // rows below the table).
    if (bad.etabs) chooseEtabs();
    inputs(fixture(bad.etabs ? "etabs_joint_reactions.csv" : "staad_output.anl"));
    update();
    ASSERT_TRUE(boxes().empty());
    const std::int32_t rows = rowsWritten();
    ASSERT_GT(rows, 0);
    control("chkShoMax").userClick();
    ASSERT_TRUE(boxes().empty());
    ASSERT_EQ(CStr(cell(rows + 3, 2)), "MIN");
    const mem::SheetContent before = sheet_->content();

    inputs(temp_.write(bad.fileName, bad.content()));
    EXPECT_EQ(updateFailing(), bad.message);
    EXPECT_EQ(rowsWritten(), rows + 3);
    EXPECT_TRUE(sheet_->content() == before) << "the table changed";
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedImport, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
