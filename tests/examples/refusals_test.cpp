// Bad input after a good design, in-process: a worked example is played
// through the pages to its design (output sheets, PDF where built, DXF),
// then one piece of bad input is given through the real pages, sheets and
// import dialogs.  Each case must show exactly its messages, design nothing,
// and leave every sheet's cells (but the cells the user typed into), the
// list of sheets, the output sheets and every file beside the workbook as
// they were.  Played in both bitnesses.
#include <gtest/gtest.h>

#if defined(KB_TABLES_DIR)

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/convert.h"
#include "design/run/mat_validation.h"
#include "design/run/reaction_reader.h"
#include "dxf/file.h"
#include "fixtures/temp_folder.h"
#include "forms/cadset/texts.h"
#include "forms/input/input_texts.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/events.h"
#include "mem/forms.h"
#include "mem/script.h"
#include "mem/session.h"
#include "mem/user.h"
#include "mem/words.h"
#include "reactions/etabs_import.h"
#include "reactions/staad_import.h"
#include "reactions/table_check.h"
#include "shell/output_files.h"
#include "shell/page_check_texts.h"

namespace kb::refusals {
namespace {

namespace fs = std::filesystem;

std::string sourceDir() { return KB_SOURCE_DIR; }

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string cellText(const Variant& v) {
    if (v.isString()) return "s:" + v.stringValue();
    if (v.isEmpty()) return "";
    if (v.isNumber()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "n:%a", CDbl(v));
        return buf;
    }
    return "x:" + CStr(v);
}

// What must not change: every sheet's cells, the sheets in order, and every
// file in the folder.
struct Snapshot {
    std::vector<std::string> sheets;
    std::map<std::string, std::string> cells;  // "Sheet!R,C" -> value
    std::map<std::string, std::string> files;  // name -> bytes
};

Snapshot snapshot(mem::MemWorkbook& book, const fs::path& folder) {
    Snapshot s;
    for (mem::MemSheet* sheet : book.sheets()) {
        s.sheets.push_back(sheet->name());
        for (const auto& [key, cell] : sheet->content().cells) {
            if (cell.value.isEmpty()) continue;
            s.cells[sheet->name() + "!" + std::to_string(key.first) + "," + std::to_string(key.second)] =
                cellText(cell.value);
        }
    }
    // Files of a MiB or more (the sparse one) by their size.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            s.files[e.path().filename().string()] =
                e.file_size() >= (1u << 20) ? "size " + std::to_string(e.file_size()) : readAll(e.path());
    return s;
}

// "Support Reactions!E9" -> "Support Reactions!9,5".
std::string cellKey(const std::string& sheetAndCell) {
    const std::size_t bang = sheetAndCell.find('!');
    const std::string cell = sheetAndCell.substr(bang + 1);
    std::size_t i = 0;
    int column = 0;
    while (i < cell.size() && cell[i] >= 'A' && cell[i] <= 'Z') column = column * 26 + (cell[i++] - 'A' + 1);
    return sheetAndCell.substr(0, bang + 1) + cell.substr(i) + "," + std::to_string(column);
}

// The texts of the boxes of a transcript, in order.
std::vector<std::string> boxesOf(const std::string& transcript) {
    std::vector<std::string> out;
    std::istringstream in(transcript);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find("box ");
        if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
        const std::size_t open = line.find("\": \"");
        const std::size_t close = line.rfind("\" -> ");
        if (open == std::string::npos || close == std::string::npos || close < open + 4) continue;
        out.push_back(line.substr(open + 4, close - open - 4));
    }
    return out;
}

struct Case {
    std::string name;
    const char* example;           // examples/<example>.kbs, designed first
    std::string fragment;          // the bad input; "{dir}" is the case's folder
    std::vector<std::string> boxes;  // every box the fragment shows, in order
    std::vector<std::string> typed = {};  // "Sheet!A1": cells the user typed into
    // A file written into the case's folder before the fragment.
    std::string fileName = "";
    std::string fileText = "";
    // Cells the workbook holds when it is opened again ("Sheet!A1", value).
    std::vector<std::pair<std::string, Variant>> stored = {};
    // Boxes as the workbook restored them ("page.control", text): a
    // restored workbook never passes the pages' Next.
    std::vector<std::pair<std::string, std::string>> restored = {};
    // The file above is made this many bytes long (a sparse file).
    std::uintmax_t fileSize = 0;
    // The drawing of the good design held open by another program.
    bool drawingHeld = false;
    // The workbook named as saved in the case's folder before the good
    // design, which then writes the PDF there too.
    bool saved = false;
    // A file of the good design replaced by a folder of its name.
    std::string folderAt = "";
    // The application's default folder (a never-saved workbook's output
    // folder) made one that does not exist.
    bool folderGone = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string cellMessage(const char* cell, const char* suffix) { return reactions::TableCellMessage(cell, suffix); }

// A workbook saved with a bad cell (typed after the page's Next), designed.
Case tableCase(const std::string& name, const std::string& cell, const Variant& value, const char* suffix,
               const std::string& named = "") {
    return Case{name, "pipe_rack_is", "answer OK\nclick fmMat.cmdDes\n",
                {cellMessage((named.empty() ? cell : named).c_str(), suffix)}, {},
                "", "", {{"Support Reactions!" + cell, value}}};
}

// The reaction sheet reached from the materials page's list.
constexpr const char* kToReactions = "select fmMat.cmbLis \"Support Reactions\"\nclick fmMat.cmdNav\n";

// A materials box typed, then Design.
Case materialsCase(const std::string& name, const char* box, const char* text, const char* message,
                   const std::string& before = "") {
    return Case{name, "pipe_rack_is",
                before + "type fmMat." + box + " \"" + text + "\"\nanswer OK\nclick fmMat.cmdDes\n", {message}};
}

constexpr const char* kUnits =
    "select \"Support Reactions\".cmbForceUnit \"kN\"\nselect \"Support Reactions\".cmbMomentUnit \"kN.m\"\n";

// The pipe-rack example's STAAD import, again from another file.
std::string staadUpdate(const std::string& list = "1, 2, 5, 6") {
    return std::string(kToReactions) + "pick \"{dir}/bad.anl\"\nclick \"Support Reactions\".cmdFilePath\n"
           "type \"Support Reactions\".txtJointList \"" +
           list + "\"\n" + kUnits + "answer OK\nclick \"Support Reactions\".cmdUpdSupRea\n";
}

// The portal example's ETABS import, again from another file.
std::string etabsUpdate(const std::string& list = "11 to 14") {
    return std::string(kToReactions) + "pick \"{dir}/bad.csv\"\nclick \"Support Reactions\".cmdFilePath\n"
           "type \"Support Reactions\".txtJointList \"" +
           list + "\"\n" + kUnits + "answer OK\nclick \"Support Reactions\".cmdUpdSupRea\n";
}

// The portal example's export with one field replaced: line 5 (joint 11,
// ULS1) field FZ.
std::string portalCsvWith(const std::string& fz) {
    std::string text = readAll(sourceDir() + "/examples/portal_eu.csv");
    const std::string was = ",598.800,";
    const std::size_t at = text.find(was);
    if (at == std::string::npos) return text;
    text.replace(at, was.size(), "," + fz + ",");
    return text;
}

// The portal example's export with joint 11's third row (line 7) without
// its Unique Name.
std::string portalCsvWithoutAJoint() {
    std::string text = readAll(sourceDir() + "/examples/portal_eu.csv");
    const std::string was = "Base,1,11,ULS3";
    const std::size_t at = text.find(was);
    return at == std::string::npos ? text : text.replace(at, was.size(), "Base,1,,ULS3");
}

// The pipe-rack STAAD output cut at the end of joint 6's load case 105
// (line 47), inside its reaction table.
std::string pipeRackAnlCut() {
    const std::string text = readAll(sourceDir() + "/examples/pipe_rack_is.anl");
    std::size_t at = 0;
    for (int line = 0; line < 47 && at != std::string::npos; ++line) at = text.find('\n', at + (line > 0));
    return at == std::string::npos ? text : text.substr(0, at + 1);
}

// The pipe-rack STAAD output with its first reaction value (joint 1,
// combination 101, FORCE-X) replaced.
std::string pipeRackAnlWith(const std::string& word, std::int32_t* lineNo) {
    std::istringstream in(readAll(sourceDir() + "/examples/pipe_rack_is.anl"));
    std::ostringstream out;
    std::string line;
    bool inTable = false, done = false;
    std::int32_t n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.find("SUPPORT REACTION") != std::string::npos) inTable = true;
        if (inTable && !done) {
            std::istringstream words(line);
            std::string a, b, c;
            if (words >> a >> b >> c && a == "1" && b == "101") {
                const std::size_t at = line.find(c, line.find(b) + b.size());
                line.replace(at, c.size(), word);
                *lineNo = n;
                done = true;
            }
        }
        out << line << '\n';
    }
    return out.str();
}

std::vector<Case> cases() {
    using namespace reactions;
    std::vector<Case> out;
    // 1. Reactions out of range, numbers beyond 32 bits.
    out.push_back(tableCase("ForceBeyondSingle", "E9", Variant(5e38), kReactionRangeSuffix));
    out.push_back(tableCase("ForceHuge", "C3", Variant(1e308), kReactionRangeSuffix));
    out.push_back(tableCase("MomentHugeNegative", "H20", Variant(-1e308), kReactionRangeSuffix));
    out.push_back(tableCase("ForceJustAboveLimit", "D4", Variant(1000000.5), kReactionRangeSuffix));
    out.push_back(tableCase("CombinationBeyond32Bits", "B9", Variant(99999999999.0), kCaseNumberSuffix));
    out.push_back(tableCase("JointBeyond32Bits", "A8", Variant(99999999999.0), kJointNumberSuffix));
    out.push_back(tableCase("JointNotWhole", "A8", Variant(2.5), kJointNumberSuffix));
    // 3. The table's shape.
    out.push_back(tableCase("BlankCombinationInFirstBlock", "B5", Variant(), kFirstBlockGapSuffix));
    out.push_back(tableCase("RepeatedCombination", "B4", Variant(102.0), kFirstBlockRepeatSuffix));
    out.push_back(tableCase("OtherCombinationOrder", "B10", Variant(104.0), kBlockOrderSuffix));
    out.push_back(tableCase("RepeatedJoint", "A14", Variant(2.0), kJointRepeatSuffix));
    out.push_back(tableCase("OtherJointInsideBlock", "A9", Variant(7.0), kBlockJointSuffix));
    out.push_back(tableCase("JointWithoutRows", "A26", Variant(9.0), kBlockOrderSuffix, "B26"));
    out.push_back(tableCase("CellBelowTheTable", "D27", Variant(5.0), kBelowTableSuffix));
    // 4. The stress increase.
    out.push_back(tableCase("StressIncreaseAboveAThird", "I3", Variant(1000.0), kStressIncreaseSuffix));
    out.push_back(tableCase("StressIncreaseNegative", "I21", Variant(-1.0), kStressIncreaseSuffix));
    // 5. A comma that groups no thousands.
    out.push_back(tableCase("CommaInAForce", "E5", Variant("667,35"), kMisplacedCommaSuffix));
    out.push_back(tableCase("CommaInAStressIncrease", "I2", Variant("3,3"), kMisplacedCommaSuffix));
    // A typed table may repeat its joint on every row: designs.  (Not a
    // case here: see the tables of the unit test.)

    // 3 at the page's Next.
    out.push_back(Case{"BlankCombinationAtNext",
                       "pipe_rack_is",
                       std::string(kToReactions) + "enter \"Support Reactions\" B5 \"\"\nanswer OK\n"
                       "click \"Support Reactions\".cmdNex\n",
                       {cellMessage("B5", kFirstBlockGapSuffix)},
                       {"Support Reactions!B5"}, "", ""});
    out.push_back(Case{"ForceBeyondSingleAtNext",
                       "pipe_rack_is",
                       std::string(kToReactions) + "enter \"Support Reactions\" E9 \"5e38\"\nanswer OK\n"
                       "click \"Support Reactions\".cmdNex\n",
                       {cellMessage("E9", kReactionRangeSuffix)},
                       {"Support Reactions!E9"}, "", ""});

    // 4. Materials outside the charts and tables.
    out.push_back(materialsCase("ConcreteGrade1000", "cmbFcu", "1000", design::kConcreteGradeListMessage));
    out.push_back(materialsCase("SteelGradeBetween", "cmbFy", "450", design::kMainSteelGradeListMessage));
    out.push_back(materialsCase("TieGradeBetween", "cmbTieFy", "450", design::kTieGradeListMessage));
    out.push_back(materialsCase("MainBar14", "cmbMinDia", "14", design::kMainBarDiaListMessage));
    out.push_back(materialsCase("MainBar13", "cmbMinDia", "13", design::kMainBarDiaListMessage));
    out.push_back(materialsCase("Tie9", "cmbTieMinDia", "9", design::kTieDiaListMessage));
    out.push_back(materialsCase("BarSpacingsReversed", "txtSpaMin", "150", design::kBarSpacingOrderMessage,
                                "type fmMat.txtSpaMax \"100\"\n"));
    out.push_back(materialsCase("TieSpacingsReversed", "txtTieSpaMin", "300", design::kTieSpacingOrderMessage,
                                "type fmMat.txtTieSpaMax \"200\"\n"));
    out.push_back(materialsCase("PedestalNumber0", "cmbPedTyp", "0", design::kPedestalNumberMessage));
    out.push_back(materialsCase("PedestalNumber11", "cmbPedTyp", "11", design::kPedestalNumberMessage));
    out.push_back(materialsCase("CoverWithComma", "txtCover", "4,0", design::kCoverMessage));

    // 2. Unreadable imported numbers: the whole import refused, the table
    // as it was.
    std::int32_t staadLine = 0;
    const std::string overflow = pipeRackAnlWith("*******", &staadLine);
    out.push_back(Case{"StaadOverflowMarker", "pipe_rack_is", staadUpdate(),
                       {StaadNumberMessage(staadLine, "FORCE-X", "*******")}, {}, "bad.anl", overflow});
    for (const char* bad : {"abc", "NaN", "inf", "1e400", ""}) {
        const std::string name = std::string("EtabsField_") + (*bad == '\0' ? "empty" : bad);
        out.push_back(Case{name, "portal_eu", etabsUpdate(),
                           {EtabsNumberMessage(kEtabsTextFileName, 5, "FZ", bad)}, {}, "bad.csv",
                           portalCsvWith(bad)});
    }
    // Every line of the file placed: a row without its joint, an output cut
    // inside its table.
    out.push_back(Case{"EtabsRowWithoutItsJoint", "portal_eu", etabsUpdate("11"),
                       {ImportLineMessage(kEtabsTextFileName, 7, EtabsNoJointReason(""))}, {}, "bad.csv",
                       portalCsvWithoutAJoint()});
    out.push_back(Case{"StaadOutputCutInsideItsTable", "pipe_rack_is", staadUpdate("6"),
                       {StaadEndsInTableMessage(47)}, {}, "bad.anl", pipeRackAnlCut()});
    // 9. Absent joints: nothing imported.
    out.push_back(Case{"StaadAbsentJoint", "pipe_rack_is", staadUpdate("1, 2, 5 to 7"),
                       {"Joint 7 of the joint list is not in the STAAD output file.\r\n" +
                        std::string(kAbsentJointsRemedy)},
                       {}, "bad.anl", readAll(sourceDir() + "/examples/pipe_rack_is.anl")});
    out.push_back(Case{"EtabsAbsentJoints", "portal_eu", etabsUpdate("11 to 16"),
                       {"Joints 15 and 16 of the joint list are not in the ETABS TXT/CSV export.\r\n" +
                        std::string(kAbsentJointsRemedy)},
                       {}, "bad.csv", readAll(sourceDir() + "/examples/portal_eu.csv")});
    // 6. Refusals after the input checks keep the last run's outputs: a
    // cell that is no number, the drawing held open.
    out.push_back(tableCase("ReactionCellNotANumber", "F6", Variant("abc"), ""));
    out.back().boxes = {design::ReactionCellMessage("F6")};
    {
        Case held{"DrawingHeldOpen", "pipe_rack_is", "answer OK\nclick fmMat.cmdDes\n",
                  {"PR2-P1.dxf is currently open.\r\nClose it and rerun the software."}};
        held.drawingHeld = true;
        out.push_back(held);
    }

    // TRUE and FALSE written by another program: no -1 or 0.
    for (const auto& [name, cell, truth] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"TrueInAForce", "E9", true},
             {"FalseInAForce", "D4", false},
             {"TrueAsAJoint", "A8", true},
             {"FalseAsAJoint", "A14", false},
             {"FalseAsTheFirstJoint", "A2", false}}) {
        out.push_back(tableCase(name, cell, Variant(truth), ""));
        out.back().boxes = {design::ReactionCellMessage(cell)};
    }
    // The footing the bill of quantities and the drawing show.
    for (const auto& [name, box, text, message] :
         std::vector<std::tuple<const char*, const char*, const char*, std::string>>{
             {"FootingCoverHuge", "txtFooBarCov", "1e6", design::FootingRangesMessage(230.0)},
             {"FootingThicknessHuge", "txtFooThi", "1e9", design::FootingRangesMessage(std::nan(""))},
             {"FootingBarNotInTheList", "cmbFooBarDia", "9", design::FootingBarDiaMessage()}}) {
        out.push_back(materialsCase(name, box, text, ""));
        out.back().boxes = {message};
    }
    // The output folder, before the search: a folder where the drawing or
    // the PDF goes, a folder that refuses a new file, a folder that is gone.
    {
        const std::string dxf = "PR2-P1.dxf", pdf = "PR2-P1.pdf";
        Case c{"FolderAtTheDrawingsPath", "pipe_rack_is", "answer OK\nclick fmMat.cmdDes\n",
               {shell::FolderInTheWayMessage("{dir}", dxf, shell::kDrawingFile)}};
#if defined(KB_HAVE_FILES)
        // The earlier run's PDF, which must stay, is written only where the
        // host has its file adapters (the native build).
        c.saved = true;
        c.folderAt = dxf;
        out.push_back(c);
        c.name = "FolderAtThePdfsPath";
        c.boxes = {shell::FolderInTheWayMessage("{dir}", pdf, shell::kPdfFile)};
        c.folderAt = pdf;
        out.push_back(c);
#endif
        // (A folder that refuses a new file: tests/design/run and the runner's
        // bad-input sessions.)
        c.name = "FolderGone";
        c.boxes = {shell::FolderMissingMessage("{dir}/gone", dxf, shell::kDrawingFile)};
        c.folderAt = "";
        c.saved = false;
        c.folderGone = true;
        out.push_back(c);
    }

    // 2. An export above the size limit: said so, with the limit.
    out.push_back(Case{"StaadAboveTheSizeLimit", "pipe_rack_is", staadUpdate(),
                       {ImportTooLargeMessage(kStaadFileName)}, {}, "bad.anl", "x", {}, {}, (64u << 20) + 1});
    out.push_back(Case{"EtabsAboveTheSizeLimit", "portal_eu", etabsUpdate(),
                       {ImportTooLargeMessage(kEtabsTextFileName)}, {}, "bad.csv", "x", {}, {}, (64u << 20) + 1});

    // 5. A comma that groups no thousands in a page's box: at the page's
    // Next, and again at the design's start for a box the workbook restored.
    out.push_back(Case{"MinimumDimensionCommaAtNext", "pipe_rack_is",
                       "select fmMat.cmbLis \"Dimensions\"\nclick fmMat.cmdNav\nanswer OK\n"
                       "type fmDimInp.txtDimMinLXO \"0,2\"\nanswer OK\nclick fmDimInp.cmdNex\n",
                       {forms::input::kMinimumDimensionMessage, forms::input::kMinimumDimensionMessage}});
    out.push_back(Case{"StepCommaAtNext", "pipe_rack_is",
                       "select fmMat.cmbLis \"Design Options\"\nclick fmMat.cmdNav\n"
                       "type fmDesOpt.txtRoVPedSiz \"5,0\"\nanswer OK\nclick fmDesOpt.cmdNex\n",
                       {forms::input::kSizeStepMessage}});
    out.push_back(Case{"EffectiveLengthCommaAtNext", "portal_eu",
                       "select fmMat.cmbLis \"Effective Length\"\nclick fmMat.cmdNav\n"
                       "type fmEffLenEU.txtELEUMx2 \"0,3\"\nanswer OK\nclick fmEffLenEU.cmdNex\n",
                       {shell::kEffLenMxInvalidMessage}});
    const auto restoredCase = [](const char* name, const char* example, const char* box, const char* text,
                                 const char* message) {
        Case c{name, example, "answer OK\nclick fmMat.cmdDes\n", {message}};
        c.restored = {{box, text}};
        return c;
    };
    out.push_back(restoredCase("PedestalLengthCommaRestored", "pipe_rack_is", "fmDimInp.txtPedLen", "1,5",
                               shell::kPedestalLengthMessage));
    out.push_back(restoredCase("MinimumDimensionCommaRestored", "pipe_rack_is", "fmDimInp.txtDimMinLZO", "0,3",
                               shell::kMinimumDimensionMessage));
    out.push_back(restoredCase("StepCommaRestored", "portal_eu", "fmDesOpt.txtRoVTieSpa", "2,5",
                               shell::kTieSpacingStepMessage));
    out.push_back(restoredCase("EffectiveLengthCommaRestored", "portal_eu", "fmEffLenEU.txtELEUMz2", "0,3",
                               shell::kEffLenMzInvalidMessage));

    // 10. The drawing settings are checked by the design command before the
    // search: a scale the page takes but the drawing cannot use.
    out.push_back(restoredCase("DrawingScaleAboveTheRange", "portal_eu", "fmDimSet.txtDimStyThiCol7", "2000",
                               forms::cadset::kOverallScaleRange));
    out.push_back(restoredCase("TextHeightBelowTheRange", "pipe_rack_is", "fmTexSet.cmbTitTexHei", "0.001",
                               forms::cadset::kTitleTextHeightRange));

    // 8. A designation too long for its file names.
    out.push_back(Case{"DesignationTooLong", "pipe_rack_is",
                       "select fmMat.cmbLis \"Project Information\"\nclick fmMat.cmdNav\n"
                       "type fmProInf.txtMemDes \"" + std::string(197, 'P') +
                           "\"\nanswer OK\nclick fmProInf.cmdNex\n",
                       {forms::input::kMemberDesignationLengthMessage}});
    return out;
}

class Refusals : public ::testing::TestWithParam<Case> {};

TEST_P(Refusals, NamedNothingDesignedNothingChanged) {
    const Case& c = GetParam();
    testfix::TempFolder folder{"kbrefusal"};
    const fs::path dir = fs::path(folder.path("x")).parent_path();

    std::string script = mem::ScriptPlayer::readFile(sourceDir() + "/examples/" + c.example + ".kbs");
    for (std::size_t at = 0; (at = script.find("pick \"examples/", at)) != std::string::npos;)
        script.replace(at, 6, "pick \"" + sourceDir() + "/");
    const std::size_t closeAt = script.rfind("\nanswer Yes\nclose");
    ASSERT_NE(closeAt, std::string::npos);

    mem::Session session(mem::ScriptedUser::Mode::Strict);
    mem::ScriptPlayer player(session);
    std::ostringstream transcript;
    player.setOutput(&transcript, false);
    player.setStrict(true);
    session.app().setSourceTables(KB_TABLES_DIR);
    session.app().setDefaultFilePath(dir.string());
    session.openWorkbook(sourceDir() + "/workbook");
    session.load(KB_DELIVERABLE);
    mem::MemWorkbook& book = *session.workbook();
    if (c.saved) book.setFullPath((dir / "kestrabel.xlsx").string());
    const int from = player.queueLeadingAnswers(script, c.example);
    session.startUp();
    session.raiseOpen();
    player.report("open");
    player.play(script.substr(0, closeAt + 1), c.example, from);
    ASSERT_TRUE(player.failures().empty()) << transcript.str();
    ASSERT_FALSE(player.stopped()) << transcript.str();

    // Cells the workbook was saved with (typed after the page's Next).
    for (const auto& [cell, value] : c.stored) {
        const std::size_t bang = cell.find('!');
        book.findSheet(cell.substr(0, bang))->range(cell.substr(bang + 1))->setValue(value);
    }
    // The workbook closed and opened again with its data: the materials
    // page is shown.
    {
        std::vector<Variant> args{Variant(static_cast<Object*>(&book)), Variant(false)};
        session.app().bus().raise(mem::EventKind::WorkbookOrSheet, "Workbook_BeforeClose", args);
        session.release();
        player.queueLeadingAnswers("answer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer OK\nanswer Yes\n",
                                   "reopen");
        session.startUp();
        session.raiseOpen();
        player.report("reopen");
        player.play("expect-visible fmMat\n", "reopen");
    }
    ASSERT_TRUE(player.failures().empty()) << transcript.str();
    ASSERT_FALSE(player.stopped()) << transcript.str();
    for (const auto& [box, text] : c.restored) {
        const std::size_t dot = box.find('.');
        session.app().userForms().form(box.substr(0, dot)).control(box.substr(dot + 1)).setText(text);
    }

    if (!c.fileName.empty()) std::ofstream(dir / c.fileName, std::ios::binary) << c.fileText;
    if (c.fileSize != 0) fs::resize_file(dir / c.fileName, c.fileSize);
    if (c.drawingHeld)
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".dxf") session.app().setFileHeldOpen(e.path().string(), true);
    if (!c.folderAt.empty()) {
        ASSERT_TRUE(fs::remove(dir / c.folderAt)) << c.folderAt << " was not written";
        fs::create_directory(dir / c.folderAt);
    }
    if (c.folderGone) session.app().setDefaultFilePath((dir / "gone").string());
    const Snapshot before = snapshot(book, dir);
    ASSERT_FALSE(before.files.empty());
    if (c.saved) ASSERT_TRUE(before.files.count("PR2-P1.pdf") != 0 || c.folderAt == "PR2-P1.pdf");

    const auto inFolder = [&](std::string text) {
        for (std::size_t at = 0; (at = text.find("{dir}", at)) != std::string::npos;) text.replace(at, 5, dir.string());
        return text;
    };
    const std::string fragment = inFolder(c.fragment);
    const std::size_t mark = transcript.str().size();
    player.play(fragment, c.name);
    const std::string shown = transcript.str().substr(mark);
    EXPECT_TRUE(player.failures().empty()) << shown;
    EXPECT_FALSE(player.stopped()) << shown;

    std::vector<std::string> want;
    for (const std::string& b : c.boxes) {
        const std::string q = mem::quotedText(inFolder(b));
        want.push_back(q.substr(1, q.size() - 2));
    }
    EXPECT_EQ(boxesOf(shown), want) << shown;

    const Snapshot after = snapshot(book, dir);
    EXPECT_EQ(after.sheets, before.sheets);
    std::set<std::string> typed;
    for (const std::string& t : c.typed) typed.insert(cellKey(t));
    std::set<std::string> keys;
    for (const auto& [k, v] : before.cells) keys.insert(k);
    for (const auto& [k, v] : after.cells) keys.insert(k);
    int differences = 0;
    for (const std::string& k : keys) {
        if (typed.count(k) != 0) continue;
        const auto b = before.cells.find(k), a = after.cells.find(k);
        const std::string was = b == before.cells.end() ? "(empty)" : b->second;
        const std::string now = a == after.cells.end() ? "(empty)" : a->second;
        if (was != now && ++differences <= 5) ADD_FAILURE() << k << " was " << was << ", now " << now;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(after.files.size(), before.files.size());
    if (!c.folderAt.empty()) EXPECT_TRUE(fs::is_empty(dir / c.folderAt));
    for (const auto& [name, bytes] : before.files) {
        const auto it = after.files.find(name);
        EXPECT_TRUE(it != after.files.end() && it->second == bytes) << name << " changed";
    }
    session.release();
}

INSTANTIATE_TEST_SUITE_P(BadInput, Refusals, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace kb::refusals

#endif
