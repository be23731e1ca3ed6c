// Importing support reactions from ETABS exports: fields, headings, joint
// keys and case labels (in-process, on the helpers alone), and the import
// of text and workbook exports on the sheet (through the deliverable,
// Update pressed on the default workbook).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/error.h"
#include "fixtures/imports/import_session.h"
#include "host/host.h"
#include "fixtures/outside_tools.h"
#include "reactions/etabs_import.h"
#include "reactions/joint_list.h"

namespace kb {
namespace {

using importtest::fixture;
using Keys = std::vector<std::pair<std::string, std::string>>;
using V = std::vector<std::string>;

// ---- fields ----------------------------------------------------------------------------------

TEST(EtabsFields, DelimiterPriorityAndQuotes) {
    // One line and the fields SplitFields must give for it; a failing case names its line through
    // the trace below.
    struct Case {
        const char* line;
        V fields;
    };
    // A tab splits the line even when commas and semicolons are present, a comma wins over a
    // semicolon, and a semicolon wins over blanks. Fields are trimmed. A quoted field keeps its
    // commas, so "1,234.5" stays one value, while unquoted it falls into 1 and 234.5. An unclosed
    // quote runs to the line's end. Empty fields between and after delimiters are kept, and an
    // all-blank line gives no field at all.
    const Case cases[] = {
        {"a\tb,c;d", {"a", "b,c;d"}},
        {"a,b;c", {"a", "b;c"}},
        {"a;b c", {"a", "b c"}},
        {"  a   b\tc", {"a   b", "c"}},
        {"Joint  OutputCase   F1", {"Joint", "OutputCase", "F1"}},
        {"1,\"1,234.5\", x ", {"1", "1,234.5", "x"}},
        {"1,1,234.5", {"1", "1", "234.5"}},
        {"a,,b,", {"a", "", "b", ""}},
        {"\"open, to the end", {"open, to the end"}},
        {"\"say \"\"hi\"\"\",2", {"say hi", "2"}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        // Attaches the line to any failure inside this iteration.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(reactions::SplitFields(c.line), c.fields);
    }
    // The flag starts true, so the next call must actively clear it when every quote on its line
    // closes.
    bool open = true;
    EXPECT_EQ(reactions::SplitQuoted("1,\"2\",3", ',', &open), (V{"1", "2", "3"}));
    EXPECT_FALSE(open);
    // A quote still open at the line's end sets the flag, while its text still comes out as the
    // last field, "0" giving 0.
    EXPECT_EQ(reactions::SplitQuoted("1,2,\"0", ',', &open), (V{"1", "2", "0"}));
    EXPECT_TRUE(open);
    // The flag argument may be left off. An empty line still yields one empty field, and a line
    // without the delimiter yields itself.
    EXPECT_EQ(reactions::SplitQuoted("", ','), V{""});
    EXPECT_EQ(reactions::SplitQuoted("x", ';'), V{"x"});
}

TEST(EtabsHeadings, NormalisedNames) {
    // Headings are lowercased and lose blanks, quotes, slashes, underscores, a unit in parentheses
    // or brackets and a trailing kN or kN-m word. kip after a blank is kept, so "FX kip" becomes
    // fxkip and no longer reads as fx.
    const std::pair<const char*, const char*> cases[] = {
        {"FX (kN)", "fx"},
        {"MZ kN-m", "mz"},
        {"F1 (kN)", "f1"},
        {"FX kN", "fx"},
        {"Global F1", "globalf1"},
        {"GlobalF1", "globalf1"},
        {"Output Case", "outputcase"},
        {"Unique Name", "uniqueame"},
        {"UniqueName", "uniquename"},
        {"Case/Combination", "casecombination"},
        {" \"M3\" [kip-in] ", "m3"},
        {"FX kip", "fxkip"},
        {"Step_Type", "steptype"},
        {"", ""},
    };
    // The heading is streamed into the failure, since the pair list gives the case no other name.
    for (const auto& [heading, name] : cases) EXPECT_EQ(reactions::NormalizeHeader(heading), name) << heading;
}

TEST(EtabsHeadings, IndexAndLookUp) {
    const reactions::HeaderIndex index = reactions::BuildHeaderIndex({"FX", "", "F1", "fx (kN)", "Joint"});
    // Empty headings take no entry, and "fx (kN)" normalises to fx like FX, so only fx, f1 and
    // joint are indexed.
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.at("fx"), 0);  // the first of two keeps its place
    // The list's order decides, not the line's: FX is read from F1.
    EXPECT_EQ(reactions::FindHeaderColumn(index, reactions::HeaderAliasTable()[2]), 2);
    // Aliases are tried in their own order: Unique Name is absent, so Joint, at column 4, is
    // returned.
    EXPECT_EQ(reactions::FindHeaderColumn(index, {"Unique Name", "Joint"}), 4);
    // -1 means no alias matched, and an empty index never matches.
    EXPECT_EQ(reactions::FindHeaderColumn(index, {"MZ"}), -1);
    EXPECT_EQ(reactions::FindHeaderColumn({}, {"Joint"}), -1);
}

TEST(EtabsHeadings, HeaderLines) {
    // role[0] is the joint column, role[1] the case column, and stepType the step column or -1.
    // found turns false when a force or moment heading is missing or carries a unit word that is
    // not stripped.
    struct Case {
        const char* line;
        bool found;
        std::int32_t joint, loadCase, step;
    };
    // In the first line Unique Name (index 2) gives the joint and Output Case (3) the case, with
    // no step column. The CSI line finds StepType at 3. Point, Load Case/Combo and Step Type serve
    // in the third. The last line, split at each blank, loses its two-word headings and is not
    // taken as a header.
    const Case cases[] = {
        {"Story,Label,Unique Name,Output Case,Case Type,FX,FY,FZ,MX,MY,MZ", true, 2, 3, -1},
        {"Joint\tOutputCase\tCaseType\tStepType\tF1\tF2\tF3\tM1\tM2\tM3", true, 0, 1, 3},
        {"Point,Load Case/Combo,Step Type,Global X Reaction,Global Y Reaction,Global Z Reaction,Global X Moment,"
         "Global Y Moment,Global Z Moment",
         true, 0, 1, 2},
        {"Joint,Case,FX kN,FY kN,FZ kN,MX kN-m,MY kN-m,MZ kN-m", true, 0, 1, -1},
        {"Joint,Case,FX,FY,FZ,MX,MY", false, 0, 1, -1},
        {"Joint,Case,FX kip,FY,FZ,MX,MY,MZ", false, 0, 1, -1},
        {"Unique Name Output Case F1 F2 F3 M1 M2 M3", false, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The line is split exactly as a data line would be before its headings are looked up.
        const reactions::HeaderColumns h = reactions::FindHeaderColumns(reactions::SplitFields(c.line));
        EXPECT_EQ(h.found, c.found);
        // Column roles mean nothing for a line not taken as a header, so only the flag is checked
        // there.
        if (!c.found) continue;
        EXPECT_EQ(h.role[0], c.joint);
        EXPECT_EQ(h.role[1], c.loadCase);
        EXPECT_EQ(h.stepType, c.step);
    }
}

// ---- joints and cases --------------------------------------------------------------------------

TEST(EtabsJoints, JointKeys) {
    // A plain number is rounded to a whole joint (12.6 gives 13, 12.5 gives 12) and may carry an
    // exponent. Otherwise the first run of digits is read, so A1B2 gives 1 and P3-7 gives 3. Text
    // without digits, a leading minus, a zero such as N000, and a number past the 32-bit range all
    // give no key.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"12", 12},   {" 007 ", 7}, {"12.6", 13}, {"12.5", 12},  {"1e3", 1000}, {"J12", 12},
        {"Joint=12", 12}, {"A1B2", 1}, {"P3-7", 3}, {"N0045", 45},  {"Base", std::nullopt}, {"", std::nullopt},
        {"Joint=", std::nullopt}, {"-4", std::nullopt}, {"N000", std::nullopt}, {"J99999999999", std::nullopt},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(reactions::JointKey(text), key) << text;
}

TEST(EtabsJoints, DigitsOnly) {
    // Only the first run of digits counts, leading zeros included: N0045x9 reads 45 and ignores
    // the 9.
    EXPECT_EQ(reactions::DigitsOnly("N0045x9"), 45);
    // No digit at all reads as 0 rather than failing.
    EXPECT_EQ(reactions::DigitsOnly("abc"), 0);
    // 2147483647 is the largest 32-bit signed value and still reads; one more must throw.
    EXPECT_EQ(reactions::DigitsOnly("2147483647"), 2147483647);
    // Overflow is reported as a HostError carrying err::Overflow, not as a wrapped or clipped
    // value; reaching the next line means nothing was thrown.
    try {
        reactions::DigitsOnly("J2147483648");
        ADD_FAILURE() << "no overflow";
    } catch (const HostError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
}

TEST(EtabsCases, LabelsNumberEachCaseOnce) {
    // The map keeps each label's number across calls, and next is the number the next new label
    // takes, so both live outside the loop.
    reactions::CaseNumberMap map;
    std::int32_t next = 1001;
    V labels;
    // Text is trimmed before the lookup but compared with its letter case, so " LIVE " reuses 1002
    // while Dead is new and takes 1003. Blank text gives an empty label and takes no number.
    for (const char* text : {"DEAD", "LIVE", "DEAD", "Dead", " LIVE ", "", "  "})
        labels.push_back(reactions::CaseLabel(text, map, next));
    EXPECT_EQ(labels, (V{"1001 DEAD", "1002 LIVE", "1001 DEAD", "1003 Dead", "1002 LIVE", "", ""}));
    // Three distinct labels were numbered from 1001, leaving next at 1004.
    EXPECT_EQ(next, 1004);
}

// ---- reading and taking records ------------------------------------------------------------------

reactions::EtabsRecord record(const std::string& joint, const std::string& caseText, const std::string& step = "",
                              double fx = 0) {
    // A record whose six values are all numbers, FX from the argument and the rest zero. Its line
    // is not set here, so tests that check a message's line number set it themselves.
    reactions::EtabsRecord r;
    r.joint = joint;
    r.caseText = caseText;
    r.stepType = step;
    r.values = {Variant(fx), Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0)};
    return r;
}

// Keeps only the joint and case label of each written row. As the expectations show, a joint is
// written on its block's first row and 0 on the rows below.
std::vector<std::pair<int, std::string>> taken(const reactions::EtabsRows& rows) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& row : rows.rows.rows()) out.emplace_back(row.joint, row.caseLabel);
    return out;
}

TEST(EtabsRecords, GroupedJointByJointWithStepTypesInTheCaseKey) {
    using T = std::vector<std::pair<int, std::string>>;
    // Case-major, with envelope rows.
    const std::vector<reactions::EtabsRecord> records = {
        record("1", "ENV", "Max"), record("2", "ENV", "Max"), record("1", "ENV", "Min"),
        record("2", "ENV", "Min"), record("1", "DEAD"),       record("2", "DEAD"),
    };
    // Records given case by case come back joint by joint. Step types join the case text, and case
    // numbers follow first appearance: ENV Max 1001, ENV Min 1002, DEAD 1003.
    const reactions::EtabsRows rows = reactions::TakeEtabsRecords(records, {}, "kN", "kN.m");
    EXPECT_EQ(rows.failure, "");
    EXPECT_EQ(taken(rows), (T{{1, "1001 ENV Max"},
                              {0, "1002 ENV Min"},
                              {0, "1003 DEAD"},
                              {2, "1001 ENV Max"},
                              {0, "1002 ENV Min"},
                              {0, "1003 DEAD"}}));

    // Skipped rows take no number.
    reactions::JointSet joints = reactions::ParseJointList("2");
    // With joint list 2, joint 12 is not taken although it contains the digit, and Base is passed
    // over instead of refused. Only COMB2 is written, and it is numbered 1001.
    const reactions::EtabsRows some =
        reactions::TakeEtabsRecords({record("12", "COMB1"), record("2", "COMB2"), record("Base", "COMB3")}, joints,
                                    "kN", "kN.m");
    EXPECT_EQ(taken(some), (T{{2, "1001 COMB2"}}));
}

TEST(EtabsRecords, JointsMustShareOneSequenceOfCases) {
    const std::string message = reactions::kEtabsCaseOrderMessage;
    using R = std::vector<reactions::EtabsRecord>;
    // The sequence breaks in three ways: joint 2 lacks B; joint 2 has A and B reversed; joint 1
    // lists ENV twice, because without a step type both rows carry the same case key.
    const std::pair<const char*, R> cases[] = {
        {"a case missing", {record("1", "A"), record("1", "B"), record("2", "A")}},
        {"another order", {record("1", "A"), record("1", "B"), record("2", "B"), record("2", "A")}},
        {"a case twice (envelope rows without a step type)", {record("1", "ENV"), record("1", "ENV")}},
    };
    for (const auto& [what, records] : cases) {
        SCOPED_TRACE(what);
        const reactions::EtabsRows rows = reactions::TakeEtabsRecords(records, {}, "kN", "kN.m");
        EXPECT_EQ(rows.failure, message);
        // A refused set writes no row at all, not even the rows before the fault.
        EXPECT_TRUE(rows.rows.empty());
    }
}

// Lines handed out as the host's text stream hands out a file's.
class LineStream : public host::TextStream {
public:
    // Holds a reference to the caller's lines, which must outlive the stream. lastLineEnded is
    // what the stream reports once its final line has been handed out.
    LineStream(const std::vector<std::string>& lines, bool lastLineEnded)
        : lines_(lines), lastLineEnded_(lastLineEnded) {}
    bool atEndOfStream() const override { return next_ >= lines_.size(); }
    // Lines are handed out in order; at() throws if a reader asks past the end without checking
    // atEndOfStream.
    std::string readLine() override { return lines_.at(next_++); }
    // Before the final line is read, every line counts as ended, so only the last line can ever
    // appear cut.
    bool lastLineEnded() const override { return lastLineEnded_ || next_ < lines_.size(); }
    // Nothing to release: the lines belong to the caller.
    void close() override {}

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    bool lastLineEnded_;
};

TEST(EtabsRecords, LimitsOfTheTable) {
    // 52 joints of one case, and one joint with 252 cases: each list is one record past its limit.
    std::vector<reactions::EtabsRecord> joints, cases;
    for (int j = 1; j <= 52; ++j) joints.push_back(record(std::to_string(j), "DEAD"));
    for (int c = 1; c <= 252; ++c) cases.push_back(record("1", "C" + std::to_string(c)));
    // The 52nd joint and the 252nd case are the records that pass the limits of 51 joints and 251
    // cases.
    EXPECT_EQ(reactions::TakeEtabsRecords(joints, {}, "kN", "kN.m").failure, "Maximum support joints allowed = 51");
    EXPECT_EQ(reactions::TakeEtabsRecords(cases, {}, "kN", "kN.m").failure,
              "Maximum load combinations allowed = 251");
    joints.pop_back();
    cases.pop_back();
    // With the extra record removed, exactly 51 joints and 251 cases are accepted, one written row
    // each.
    EXPECT_EQ(reactions::TakeEtabsRecords(joints, {}, "kN", "kN.m").rows.rows().size(), 51u);
    EXPECT_EQ(reactions::TakeEtabsRecords(cases, {}, "kN", "kN.m").rows.rows().size(), 251u);
    // The record that passes a limit ends the taking: a fault of an earlier
    // record, or of that record itself, still wins; later records are not
    // looked at.
    joints.push_back(record("52", "DEAD"));
    joints.back().values[0] = Variant("abc");
    joints.back().line = 54;
    EXPECT_EQ(reactions::TakeEtabsRecords(joints, {}, "kN", "kN.m").failure,
              reactions::EtabsNumberMessage(reactions::kEtabsTextFileName, 54, "FX", "abc"));
    // FX is restored, and a record with a negative joint is placed after the passing one. It is
    // never looked at, so the limit message stands.
    joints.back().values[0] = Variant(0.0);
    joints.push_back(record("-4", "DEAD"));
    EXPECT_EQ(reactions::TakeEtabsRecords(joints, {}, "kN", "kN.m").failure, "Maximum support joints allowed = 51");
    joints.insert(joints.begin(), record("-4", "DEAD"));
    joints.front().line = 2;
    EXPECT_EQ(reactions::TakeEtabsRecords(joints, {}, "kN", "kN.m").failure,
              reactions::ImportKeyMessage(reactions::kEtabsTextFileName, 2, "joint", "-4", "joint number"));
}

// A text export is read up to the row that passes a limit: later lines,
// even a faulty one, are not read, and a fault among the lines read wins.
TEST(EtabsText, TheRowPastALimitEndsTheReading) {
    const char* const file = reactions::kEtabsTextFileName;
    // Each call reads through a fresh LineStream with no joint list and compares only the failure.
    // lastLineEnded false makes the final line look cut.
    auto read = [](std::vector<std::string> lines, bool lastLineEnded = true) {
        LineStream stream(lines, lastLineEnded);
        return reactions::ReadEtabsText(stream, {}, "kN", "kN.m").failure;
    };
    std::vector<std::string> joints = {"Joint,OutputCase,F1,F2,F3,M1,M2,M3,"};
    for (int j = 1; j <= 53; ++j) joints.push_back(std::to_string(j) + ",DEAD,1,2,3,4,5,6");
    // This header has eight columns; case c of joint 1 sits on line c + 1.
    std::vector<std::string> cases = {"Joint,OutputCase,F1,F2,F3,M1,M2,M3"};
    for (int c = 1; c <= 252; ++c) cases.push_back("1,C" + std::to_string(c) + ",1,2,3,4,5,6");

    // A line that is cut, shifted or a second table after the passing row.
    for (const char* later : {"53,DEAD,1,2", "53,DEAD,1,2,1,295.390,4,5,6", "TABLE:  Joint Reactions"}) {
        SCOPED_TRACE(later);
        std::vector<std::string> lines = joints;
        lines.push_back(later);
        // The limit's message comes back, not a cut-line message, although the later line has no
        // line end.
        EXPECT_EQ(read(lines, false), "Maximum support joints allowed = 51");
        lines = cases;
        lines.push_back(later);
        EXPECT_EQ(read(lines, false), "Maximum load combinations allowed = 251");
    }
    // Faults of the lines read, up to the passing row (joint 53 at line 54
    // once joint 3 is refused).
    std::vector<std::string> lines = joints;
    lines[3] = "-3,DEAD,1,2,3,4,5,6";
    lines.push_back("54,DEAD,1,2");
    EXPECT_EQ(read(lines), reactions::ImportKeyMessage(file, 4, "joint", "-3", "joint number"));
    lines[2] = "2,DEAD,1,2,1,295.390,4,5,6";
    EXPECT_EQ(read(lines), reactions::ImportLineMessage(file, 3, reactions::EtabsPastColumnsReason(9, false)));
    lines = joints;
    lines[52] = "52,DEAD,1,2,x,4,5,6";
    EXPECT_EQ(read(lines), reactions::ImportValueMessage(file, 53, "FZ", "x", reactions::ValueFault::NoNumber));
    // Without a passing row, a fault later in the file.
    lines = joints;
    // The header plus joints 1 to 51 remain. The appended line for joint 52 stops after FY, so FZ
    // is the first field it lacks.
    lines.resize(52);
    lines.push_back("52,DEAD,1,2");
    EXPECT_EQ(read(lines), reactions::ImportLineMessage(file, 53, reactions::EtabsMissingFieldReason("FZ")));
}

// Every row after the header is read as written, or the import is refused
// naming the line: a table of exports (lines after a title, the joint list)
// and what each gives, the rows (joint, case label, FZ) or the message.
TEST(EtabsText, ImportCases) {
    using reactions::ImportKeyMessage;
    using reactions::ImportLineMessage;
    using reactions::ImportValueMessage;
    using reactions::ValueFault;
    using R = std::vector<std::tuple<int, std::string, double>>;
    const char* const file = reactions::kEtabsTextFileName;
    const std::string csv = "Joint,OutputCase,F1,F2,F3,M1,M2,M3";
    const std::string tsv = "Joint\tOutputCase\tCaseType\tStepType\tF1\tF2\tF3\tM1\tM2\tM3";
    const std::string blanks = "Joint Case F1 F2 F3 M1 M2 M3";
    // A ;-separated export, in which a comma may serve as the decimal mark.
    const std::string semicolons = "Joint;OutputCase;F1;F2;F3;M1;M2;M3";
    auto key = [&](int line, const char* text) { return ImportKeyMessage(file, line, "joint", text, "joint number"); };
    auto comma = [&](int line, const char* text) {
        return ImportValueMessage(file, line, "FZ", text, ValueFault::Comma);
    };
    // The reason names the field count of the line and that of its header.
    auto wide = [&](int line, std::size_t fields, std::size_t headerFields) {
        return ImportLineMessage(file, line, reactions::EtabsWideReason(fields, headerFields));
    };
    // lines are prefixed with the title in the loop. An empty failure means rows are expected. An
    // empty jointList means no list. lastLineEnded false leaves the final line without its line
    // end.
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // from line 2 (line 1 is a title)
        R rows;
        std::string failure = "";
        const char* jointList = "";
        bool lastLineEnded = true;
    };
    const Case cases[] = {
        {"units rows and a repeated heading",
         {csv, ",,kN,kN,kN,kN-m,kN-m,kN-m", "Joint=5 , DEAD ,1,2,3,4,5,6", "", csv, ",,kN,kN,kN,kN-m,kN-m,kN-m",
          "6,DEAD,1,2,3.5,4,5,6"},
         {{5, "1001 DEAD", 3}, {6, "1001 DEAD", 3.5}}},
        {"tab-separated rows ending in empty fields", {tsv, "1\tDEAD\tLin\t\t0\t0\t10\t0\t0\t0\t\t"},
         {{1, "1001 DEAD", 10}}},
        {"a CSV row ending in a stray tab", {csv, "1,DEAD,1,2,3,4,5,6\t"}, {{1, "1001 DEAD", 3}}},
        {"a blank-separated row with 1,402.415", {blanks, "1 DEAD 1 2 1,402.415 4 5 6"}, {{1, "1001 DEAD", 1402.415}}},
        {"a blank last line without a line end", {csv, "1,DEAD,1,2,3,4,5,6", ",,, "}, {{1, "1001 DEAD", 3}}, "", "",
         false},
        {"three titled sections, the reactions' title quoted",
         {"TABLE:  Joint Displacements", "Joint,OutputCase,U1,U2,U3,R1,R2,R3", "1,DEAD,0.1,0,0,0,0,0",
          "TABLE:  \"Joint Reactions\"", csv, "1,DEAD,1,2,3,4,5,6", "TABLE:  Base Reactions",
          "OutputCase,FX,FY,FZ,MX,MY,MZ", "DEAD,1,2,3,4,5,6"},
         {{1, "1001 DEAD", 3}}},
        {"a header under another title is not read",
         {"TABLE:  Element Joint Forces - Frames", csv, "1,DEAD,9,9,9,9,9,9", "TABLE:  Joint Reactions", csv,
          "1,DEAD,1,2,3,4,5,6"},
         {{1, "1001 DEAD", 3}}},
        {"a row before the header is no row", {"1,DEAD,1,2,3,4,5,6", csv, "5,DEAD,1,2,3,4,5,6"}, {{5, "1001 DEAD", 3}}},
        {"a CSI units row",
         {tsv, "Text\tText\tText\tText\tKN\tKN\tKN\tKN-m\tKN-m\tKN-m", "1\tDEAD\tLin\t\t0\t0\t10\t0\t0\t0"},
         {{1, "1001 DEAD", 10}}},
        {"1,310.2 quoted, 1E3, -0 and +23.76",
         {csv, "1,A,0,0,\"1,310.2\",0,0,0", "1,B,-0,0,1E3,0,0,0", "1,C,0,0,+23.76,0,0,0"},
         {{1, "1001 A", 1310.2}, {0, "1002 B", 1000}, {0, "1003 C", 23.76}}},
        {"decimal commas in a ;-separated export, N.m in its units row",
         {semicolons, ";;kN;kN;kN;N.m;N.m;N.m", "1;DEAD;12,5;0;598,800;0;0;0,25"}, {{1, "1001 DEAD", 598.8}}},
        {"the next table ends the reading",
         {csv, "1,DEAD,1,2,3,4,5,6", "TABLE:  Joint Displacements", "Joint,OutputCase,U1,U2,U3,R1,R2,R3",
          "1,DEAD,0.1,0,0,0,0,0"},
         {{1, "1001 DEAD", 3}}},
        {"joints the list leaves out, and Base with a list",
         {csv, "99999,DEAD,1,2,3,4,5,6", "Base,DEAD,1,2,3,4,5,6", "7,DEAD,1,2,3,4,5,6"},
         {{7, "1001 DEAD", 3}},
         "",
         "7"},
        {"a decimal comma, quoted", {csv, "1,DEAD,0,0,\"598,8\",0,0,0.5"}, {}, comma(3, "598,8")},
        {"thousands grouped in an export without a point", {csv, "1,DEAD,0,0,\"598,800\",0,0,0"}, {},
         ImportValueMessage(file, 3, "FZ", "598,800", ValueFault::AmbiguousComma)},
        {"a ;-separated export with decimal commas and one 12.5",
         {semicolons, "1;DEAD;12,111;-19,895;695,390;0;0;0", "2;DEAD;12.5;0;0;0;0;0"}, {},
         ImportValueMessage(file, 3, "FX", "12,111", ValueFault::AmbiguousComma)},
        {"a comma in a ;-separated export with a point", {semicolons, "1;DEAD;1.5;0;12,5;0;0;0"}, {}, comma(3, "12,5")},
        {"a short row in every block",
         {csv, "1,A,1,2,3,4,5,6", "1,B,1,2,3,4,5", "2,A,1,2,3,4,5,6", "2,B,1,2,3,4,5"}, {},
         ImportLineMessage(file, 4, reactions::EtabsMissingFieldReason("MZ"))},
        {"a short row in one block",
         {csv, "1,A,1,2,3,4,5,6", "1,B,1,2,3,4,5,6", "2,A,1,2,3,4,5,6", "2,B,1,2,3,4,5"}, {},
         ImportLineMessage(file, 6, reactions::EtabsMissingFieldReason("MZ"))},
        {"a short row of a joint the list leaves out", {csv, "1,A,1,2,3,4,5,6", "2,A,1,2"}, {},
         ImportLineMessage(file, 4, reactions::EtabsMissingFieldReason("FZ")), "1"},
        {"a field past the header's last", {csv, "6,LIVE,1,2,3,4,5,6,7"}, {}, wide(3, 9, 8)},
        {"an empty field past the header's last in a CSV", {csv, "6,LIVE,1,2,3,4,5,6,"}, {}, wide(3, 9, 8)},
        {"1,295.390 unquoted under a header ending in an empty column",
         {csv + ",", "1,DEAD,1,2,3,4,5,6,", "1,LIVE,1,2,1,295.390,4,5,6,"}, {}, wide(4, 10, 9)},
        {"a trailing comma on some rows only, under a header ending in an empty column",
         {csv + ",", "1,DEAD,1,2,3,4,5,6,", "1,LIVE,1,2,3.5,4,5,6", "2,DEAD,1,2,3,4,5,6,", "2,LIVE,1,2,3.5,4,5,6"},
         {{1, "1001 DEAD", 3}, {0, "1002 LIVE", 3.5}, {2, "1001 DEAD", 3}, {0, "1002 LIVE", 3.5}}},
        {"a named column after MZ filled on some rows only",
         {csv + ",Note", "1,DEAD,1,2,3,4,5,6,checked", "1,LIVE,1,2,3.5,4,5,6", "2,DEAD,1,2,3,4,5,6,x",
          "2,LIVE,1,2,3.5,4,5,6"},
         {{1, "1001 DEAD", 3}, {0, "1002 LIVE", 3.5}, {2, "1001 DEAD", 3}, {0, "1002 LIVE", 3.5}}},
        {"1,295.390 unquoted where the rows leave off the header's empty last column",
         {csv + ",", "1,DEAD,1,2,3,4,5,6", "1,LIVE,1,2,1,295.390,4,5,6", "2,DEAD,1,2,3,4,5,6"}, {},
         ImportLineMessage(file, 4, reactions::EtabsPastColumnsReason(9, false))},
        {"1,295.390 unquoted where no other row fills the named last column",
         {csv + ",Note", "1,DEAD,1,2,3,4,5,6", "1,LIVE,1,2,1,295.390,4,5,6", "2,DEAD,1,2,3,4,5,6"}, {},
         ImportLineMessage(file, 4, reactions::EtabsPastColumnsReason(9, true))},
        {"a shifted row wins over an earlier bad key",
         {csv + ",", "-4,DEAD,1,2,3,4,5,6", "1,LIVE,1,2,1,295.390,4,5,6"}, {},
         ImportLineMessage(file, 4, reactions::EtabsPastColumnsReason(9, false))},
        {"a field past the header's last in a tab-separated export",
         {tsv, "1\tDEAD\tLin\t\t0\t0\t10\t0\t0\t0\t\tx"}, {}, wide(3, 12, 10)},
        {"blank-separated with a blank in the case", {blanks, "1 DEAD 1 2 3 4 5 6", "1 1.2D + 1.6L 1 2 3 4 5 6"}, {},
         wide(4, 10, 8)},
        {"a CSV cut after Base,2",
         {"Story,Label,Unique Name,Output Case,Case Type,FX,FY,FZ,MX,MY,MZ", ",,,,,kN,kN,kN,kN-m,kN-m,kN-m",
          "Base,1,11,DEAD,Combination,1,2,3,4,5,6", "Base,2"},
         {}, ImportLineMessage(file, 5, reactions::kEtabsCutReason), "", false},
        {"a row of Base, alone",
         {"Story,Label,Unique Name,Output Case,Case Type,FX,FY,FZ,MX,MY,MZ", "Base,1,11,DEAD,Combination,1,2,3,4,5,6",
          "Base,"},
         {}, ImportLineMessage(file, 4, reactions::EtabsMissingFieldReason("joint"))},
        {"a CSV cut inside its last value", {csv, "1,DEAD,1,2,3,4,5,6", "1,LIVE,1,2,3,4,5,10"}, {},
         ImportLineMessage(file, 4, reactions::kEtabsCutReason), "", false},
        {"a second reaction table", {csv, "1,DEAD,1,2,3,4,5,6", "", "TABLE:  Joint Reactions", csv}, {},
         reactions::ImportSecondTableMessage(file, 5)},
        {"the header repeated with its columns in other places",
         {csv, "1,DEAD,1,2,3,4,5,6", "OutputCase,Joint,F1,F2,F3,M1,M2,M3", "DEAD,2,1,2,3,4,5,6"}, {},
         ImportLineMessage(file, 4, reactions::kEtabsMovedHeaderReason)},
        {"a units row below a row", {csv, "1,DEAD,1,2,3,4,5,6", ",,kN,kN,kN,kN-m,kN-m,kN-m"}, {},
         ImportLineMessage(file, 4, reactions::kEtabsNoCaseReason)},
        {"an empty joint field with a joint list", {csv, "11,DEAD,1,2,3,4,5,6", ",DEAD,1,2,3,4,5,6"}, {},
         ImportLineMessage(file, 4, reactions::EtabsNoJointReason("")), "11"},
        {"Joint= alone", {csv, "Joint=,DEAD,1,2,3,4,5,6"}, {}, ImportLineMessage(file, 3, reactions::EtabsNoJointReason(""))},
        {"an empty case", {csv, "1,,1,2,3,4,5,6"}, {}, ImportLineMessage(file, 3, reactions::kEtabsNoCaseReason)},
        {"Base without a joint list", {csv, "Base,DEAD,1,2,3,4,5,6"}, {},
         ImportLineMessage(file, 3, reactions::EtabsNoJointReason("Base"))},
        {"-4", {csv, "-4,DEAD,1,2,3,4,5,6"}, {}, key(3, "-4")},
        {"N000", {csv, "N000,DEAD,1,2,3,4,5,6"}, {}, key(3, "N000"), "1-3"},
        {"an 11-digit joint", {csv, "11,D,1,2,3,4,5,6", "99999999999,D,1,2,3,4,5,6"}, {}, key(4, "99999999999")},
        {"an 11-digit joint with a full list", {csv, "11,D,1,2,3,4,5,6", "J99999999999,D,1,2,3,4,5,6"}, {},
         key(4, "J99999999999"), "11-14"},
        {"5e38", {csv, "1,DEAD,0,0,5e38,0,0,0"}, {}, ImportValueMessage(file, 3, "FZ", "5e38", ValueFault::TooLarge)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = {"TABLE:  Joint Reactions"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        // The whole-file reader runs first. Records are taken only when the reading found no
        // fault, since a read failure already decides the message.
        const reactions::EtabsTextReading r = reactions::ReadEtabsTextLines(lines, c.lastLineEnded);
        ASSERT_TRUE(r.headerFound);
        std::string failure = r.failure;
        R rows;
        if (failure.empty()) {
            // The reading's decimal-comma finding is passed on, which is how 598,800 in the
            // ;-separated case becomes 598.8.
            const reactions::EtabsRows taken = reactions::TakeEtabsRecords(
                r.records, reactions::ParseJointList(c.jointList), "kN", "kN.m", r.decimalComma);
            failure = taken.failure;
            // FZ is the third of the six values and the one each case records.
            for (const auto& row : taken.rows.rows()) rows.emplace_back(row.joint, row.caseLabel, row.values[2]);
        }
        EXPECT_EQ(failure, c.failure);
        if (c.failure.empty()) {
            EXPECT_EQ(rows, c.rows);
        }
        // The import's reader, line by line, gives the same.
        LineStream stream(lines, c.lastLineEnded);
        const reactions::EtabsRows streamed =
            reactions::ReadEtabsText(stream, reactions::ParseJointList(c.jointList), "kN", "kN.m");
        EXPECT_EQ(streamed.failure, c.failure);
        R streamedRows;
        for (const auto& row : streamed.rows.rows()) streamedRows.emplace_back(row.joint, row.caseLabel, row.values[2]);
        // Compared with the first reading's rows rather than c.rows, so refused cases also confirm
        // that both give no rows.
        EXPECT_EQ(streamedRows, rows);
    }
}

TEST(EtabsText, AFieldCutInsideItsQuotesStopsTheReadingAtItsLine) {
    const std::vector<std::string> head = {"Title", "Joint,OutputCase,F1,F2,F3,M1,M2,M3", "1,DEAD,1,2,3,4,5,6"};
    struct Case {
        const char* what;
        std::string line;
        std::int32_t openQuoteLine;
    };
    // A quote opened and not closed before the line's end stops the reading at that line; quotes
    // that close leave the line readable.
    const Case cases[] = {
        {"the last field cut", "1,LIVE,1,2,3,4,5,\"0", 4},
        {"a case name cut", "1,\"LIVE,1,2,3,4,5,6", 4},
        {"tab-separated", "1\tLIVE\t1\t2\t3\t4\t5\t\"6", 4},
        {"quotes closed", "1,\"LIVE\",1,2,3,4,5,\"6\"", 0},
        // The header's delimiter splits every line below it.
        {"a blank-separated line under a \",\" header", "1 LIVE 1 2 3 4 5 \"6", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = head;
        lines.push_back(c.line);
        lines.push_back("2,DEAD,1,2,3,4,5,6");
        const reactions::EtabsTextReading r = reactions::ReadEtabsTextLines(lines);
        // An openQuoteLine of 0 marks the case without a fault.
        EXPECT_EQ(r.failure, c.openQuoteLine != 0 ? reactions::EtabsOpenQuoteMessage(c.openQuoteLine) : "");
        // Nothing from the cut line on is read.
        EXPECT_EQ(r.records.size(), c.openQuoteLine != 0 ? 1u : 3u);
    }
    // ImportLineMessage prefixes the line number to the reason, then adds CR LF and the
    // nothing-done note.
    EXPECT_EQ(reactions::ImportLineMessage(reactions::kEtabsTextFileName, 5, reactions::EtabsPastColumnsReason(12, false)),
              "Line 5 of the ETABS TXT/CSV export has a value in field 12, past the last column read, where its header "
              "line names no column: a name or a value holds an unquoted \",\" or a stray delimiter, so its columns "
              "cannot be told apart.\r\n" +
                  std::string(reactions::kImportNothingDone));
    // The true form speaks of other rows instead of the header; it is the one used when the
    // header's last column is named.
    EXPECT_EQ(reactions::EtabsPastColumnsReason(12, true),
              "has a value in field 12, past the last column read, where no other row has one: a name or a value "
              "holds an unquoted \",\" or a stray delimiter, so its columns cannot be told apart.");
    EXPECT_EQ(reactions::EtabsOpenQuoteMessage(12),
              "The ETABS TXT/CSV export is cut or damaged: a quoted field on line 12 is not closed. Please export "
              "the Joint Reactions table from ETABS again.");
}

// ---- the import on the sheet -----------------------------------------------------------------------

class EtabsImport : public importtest::ImportSheet {
protected:
    // Every test here starts with the ETABS import chosen on the default workbook.
    void SetUp() override {
        ImportSheet::SetUp();
        chooseEtabs();
    }
    // screen: whether the import got past its checks (it switches screen
    // updating off there, and on again at its end).
    void expectHostRestored(bool screen = true) {
        // Skipped for imports refused before screen updating is switched off.
        if (screen) {
            EXPECT_TRUE(session_.app().screenUpdating());
        }
        EXPECT_TRUE(session_.app().displayAlerts());
        // Any export opened for reading must have been closed again, leaving only the session's
        // workbook, which must be active once more.
        EXPECT_EQ(session_.app().workbooks().size(), 1u) << "an export was left open";
        EXPECT_EQ(session_.app().activeMemWorkbook(), session_.workbook());
    }
};

// Shown when an export is read without fault but yields no row to write.
const char* const kTextNoRows =
    "No support reactions were imported from the ETABS TXT/CSV export. Please check the selected joint numbers and "
    "file contents.";
// Shown when no line of a text export is taken as the reaction header.
const char* const kHeaderMissing =
    "Could not detect ETABS reaction table header in the TXT/CSV export. Please export the Joint Reactions table "
    "from ETABS and try again.";

TEST_F(EtabsImport, CsvWithTitleAndUnitsRows) {
    // Default units and no joint list.
    inputs(fixture("etabs_joint_reactions.csv"));
    update();
    EXPECT_TRUE(boxes().empty());
    // Each joint's first row carries its number and the rows below it an empty joint cell. A case
    // has the same number under every joint.
    EXPECT_EQ(keys(), (Keys{{"1", "1001 1.5(DL)"}, {"", "1002 1.2(DL+LL)"}, {"7", "1001 1.5(DL)"}, {"", "1002 1.2(DL+LL)"}}));
    EXPECT_EQ(values(2), (std::vector<double>{10.5, -2.25, 1200, 3.4, -0.8, 0.05}));
    EXPECT_EQ(values(3), (std::vector<double>{8.4, -1.8, 1310.2, 2.7, -0.64, 0.04}));  // "1,310.2" quoted
    EXPECT_EQ(values(5), (std::vector<double>{-8.4, 1.8, 1290.6, -2.7, 0.64, -0.04}));
    expectHostRestored();

    // TrimCaseNumbers leaves only the number of each label.
    call("TrimCaseNumbers");
    EXPECT_EQ(keys(), (Keys{{"1", "1001"}, {"", "1002"}, {"7", "1001"}, {"", "1002"}}));
    // Two joints, each with two cases.
    EXPECT_EQ(counts(), std::make_pair(2, 2));
}

// The example export with a trailing comma on its header and its first 16
// rows only, as a spreadsheet program may save it, imports as the example.
TEST_F(EtabsImport, ATrailingCommaOnSomeRowsImportsAsWithout) {
    // The example export with joints 11 to 14 gives the reference table.
    const std::string example = std::string(KB_SOURCE_DIR) + "/examples/portal_eu.csv";
    inputs(example, "kN", "kN.m", "11 to 14");
    update();
    ASSERT_TRUE(boxes().empty());
    const mem::SheetContent expected = sheet_->content();

    // Read as binary so the CR LF line ends stay in the text and can be split on.
    std::ifstream in(example, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), edited;
    std::size_t from = 0;
    for (int line = 1; from < text.size(); ++line) {
        const std::size_t end = text.find("\r\n", from);
        ASSERT_NE(end, std::string::npos);
        edited += text.substr(from, end - from) + (line == 3 || (line >= 5 && line <= 20) ? "," : "") + "\r\n";
        from = end + 2;
    }
    ASSERT_NE(edited.find("MZ,\r\n"), std::string::npos);
    inputs(temp_.write("trailing.csv", edited), "kN", "kN.m", "11 to 14");
    update();
    EXPECT_TRUE(boxes().empty());
    // The whole sheet must match, not just its keys and values.
    EXPECT_TRUE(sheet_->content() == expected) << "the table differs from the example's";
}

TEST_F(EtabsImport, CsiTsvWithEnvelopeRows) {
    // Moment unit kN-m, and joint list 1, 3 with a blank after the comma.
    inputs(fixture("etabs_envelope.tsv"), "kN", "kN-m", "1, 3");
    update();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(keys(), (Keys{{"1", "1001 ENV Max"},
                            {"", "1002 ENV Min"},
                            {"", "1003 DEAD"},
                            {"3", "1001 ENV Max"},
                            {"", "1002 ENV Min"},
                            {"", "1003 DEAD"}}));
    EXPECT_EQ(values(3), (std::vector<double>{-12.4, -2.9, 900, -3.8, -1, -0.2}));
    EXPECT_EQ(values(7), (std::vector<double>{11, 0.5, 1040, 0.1, 0, 0}));
    call("TrimCaseNumbers");
    // Two joints and three cases: the two envelope steps count as separate cases.
    EXPECT_EQ(counts(), std::make_pair(2, 3));
}

TEST_F(EtabsImport, UnitsAndJointList) {
    // A kip and kip-ft export restricted to joint 3.
    inputs(fixture("etabs_envelope.tsv"), "kip", "kip-ft", "3");
    update();
    EXPECT_EQ(keys(), (Keys{{"3", "1001 ENV Max"}, {"", "1002 ENV Min"}, {"", "1003 DEAD"}}));
    // The expected figures are the export's numbers times the kip and kip-ft conversion factors,
    // compared exactly, so the import must multiply by these same constants.
    EXPECT_EQ(number(2, 3), 16.8 * 4.4482216152605);
    EXPECT_EQ(number(2, 8), 0.35 * 1.3558179483314);
}

TEST_F(EtabsImport, SemicolonExportsWithDecimalCommas) {
    // No "." in any value: "," is the decimal mark.
    inputs(temp_.write("comma.csv", "Joint;OutputCase;F1;F2;F3;M1;M2;M3\n1;DEAD;12,5;0;1000;0;0;0,25\n"));
    update();
    // 12,5 and 0,25 are read as 12.5 and 0.25.
    EXPECT_EQ(values(2), (std::vector<double>{12.5, 0, 1000, 0, 0, 0.25}));
    EXPECT_TRUE(boxes().empty());
    // A "." somewhere: "," may only separate thousands, and "12,5" does not.
    inputs(temp_.write("point.csv", "Joint;OutputCase;F1;F2;F3;M1;M2;M3\n1;DEAD;1.5;12,5;1,000;0;0;0\n"));
    EXPECT_EQ(updateFailing(),
              reactions::ImportValueMessage(reactions::kEtabsTextFileName, 2, "FY", "12,5",
                                            reactions::ValueFault::Comma));
    // The refused file leaves the first import's row untouched.
    EXPECT_EQ(values(2), (std::vector<double>{12.5, 0, 1000, 0, 0, 0.25}));
    // "1,000" beside "1.5": the comma may be a decimal mark or group
    // thousands.
    inputs(temp_.write("point.csv", "Joint;OutputCase;F1;F2;F3;M1;M2;M3\n1;DEAD;1.5;12;1,000;0;0;0\n"));
    EXPECT_EQ(updateFailing(),
              reactions::ImportValueMessage(reactions::kEtabsTextFileName, 2, "FZ", "1,000",
                                            reactions::ValueFault::AmbiguousComma));
    EXPECT_EQ(values(2), (std::vector<double>{12.5, 0, 1000, 0, 0, 0.25}));
}

TEST_F(EtabsImport, BlankSeparatedLinesWithMoreFieldsThanTheHeaderAreRefused) {
    // Single blanks separate the fields in this export.
    inputs(temp_.write("blanks.txt",
                       "Joint Case F1 F2 F3 M1 M2 M3\n"
                       "1 DEAD 1 2 3 4 5 6\n"
                       "2 DEAD 7 8 9 10 11 12\n"));
    update();
    const Keys before = keys();
    ASSERT_EQ(before, (Keys{{"1", "1001 DEAD"}, {"2", "1001 DEAD"}}));
    inputs(temp_.write("wide.txt",
                       "Joint Case F1 F2 F3 M1 M2 M3\n"
                       "1 DEAD 1 2 3 4 5 6\n"
                       "1 1.2D + 1.6L 1 2 3 4 5 6\n"
                       "2 DEAD 7 8 9 10 11 12\n"));
    EXPECT_EQ(updateFailing(), reactions::ImportLineMessage(reactions::kEtabsTextFileName, 3,
                                                            reactions::EtabsWideReason(10, 8)));
    // Nothing of the refused file is written.
    EXPECT_EQ(keys(), before);
    // Joint 2's row, sheet row 3, still holds the values of the first file.
    EXPECT_EQ(values(3), (std::vector<double>{7, 8, 9, 10, 11, 12}));
}

// A byte-order mark and CR LF line ends are read; a last line without its
// line end is refused as cut.
TEST_F(EtabsImport, AByteOrderMarkAndCrLfLineEnds) {
    // The text has no final line end. CR LF is added for the first file and left off for the
    // second.
    const std::string text = "\xEF\xBB\xBFJoint,OutputCase,F1,F2,F3,M1,M2,M3\r\n1,DEAD,1.5,2,3,4,5,6";
    inputs(temp_.write("marked.csv", text + "\r\n"));
    update();
    EXPECT_TRUE(boxes().empty());
    // The mark is not taken into the first heading, so Joint is still found.
    EXPECT_EQ(values(2), (std::vector<double>{1.5, 2, 3, 4, 5, 6}));
    inputs(temp_.write("cut.csv", text));
    EXPECT_EQ(updateFailing(),
              reactions::ImportLineMessage(reactions::kEtabsTextFileName, 2, reactions::kEtabsCutReason));
}

TEST_F(EtabsImport, Windows1252CaseNamesArriveAsUtf8) {
    // The single high byte is not valid UTF-8; it is read as Windows-1252 and lands on the sheet
    // in its two-byte UTF-8 form.
    inputs(temp_.write("wind.csv", "Joint,OutputCase,F1,F2,F3,M1,M2,M3\n4,Wind 45\xB0,1,2,3,4,5,6\n"));
    update();
    EXPECT_EQ(keys(), (Keys{{"4", "1001 Wind 45\xC2\xB0"}}));
}

TEST_F(EtabsImport, UnicodeTextSavedAsUtf16) {
    // "Unicode text": UTF-16 little-endian with its mark, tab-delimited.
    const std::string text = "Joint\tOutputCase\tF1\tF2\tF3\tM1\tM2\tM3\r\n"
                             "9\tSeismic \xCE\xB1\t1\t2\t3\t4\t5\t6\r\n";
    // Starts with the UTF-16 little-endian byte-order mark.
    std::string bytes = "\xFF\xFE";
    // Each ASCII byte becomes one 16-bit unit, low byte first. The two UTF-8 bytes of alpha fold
    // into the single unit 0x3B1 by skipping the second byte.
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned cp = static_cast<unsigned char>(text[i]);
        if (cp == 0xCE) cp = 0x3B1, ++i;  // the one two-byte character: alpha
        bytes += static_cast<char>(cp & 0xFF);
        bytes += static_cast<char>(cp >> 8);
    }
    inputs(temp_.write("unicode.txt", bytes));
    update();
    EXPECT_TRUE(boxes().empty());
    // The alpha comes back as UTF-8 on the sheet.
    EXPECT_EQ(keys(), (Keys{{"9", "1001 Seismic \xCE\xB1"}}));
    EXPECT_EQ(values(2), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(EtabsImport, EachFailureShowsItsMessageAndWritesNoRow) {
    // The fixture export, valid in itself, serves the cases where only the inputs are wrong.
    const std::string csv = fixture("etabs_joint_reactions.csv");
    const std::string reactions = "Joint,OutputCase,F1,F2,F3,M1,M2,M3\n1,DEAD,1,2,3,4,5,6\n";
    std::string many = "Joint,OutputCase,F1,F2,F3,M1,M2,M3\n";
    // 52 joints, one past the limit.
    for (int j = 1; j <= 52; ++j) many += std::to_string(j) + ",DEAD,1,2,3,4,5,6\n";
    struct Case {
        const char* what;
        std::string path, force, moment, joints;
        std::string message;
        // pastChecks is false for failures raised before the import switches screen updating off.
        bool pastChecks = true;
    };
    // The path is checked before the units, and the force unit before the moment unit. So with no
    // path the bad units go unreported, and with both units bad only the force unit is named.
    const Case cases[] = {
        {"no path, units wrong too", "", "x", "y", "", "Please select an ETABS exported reactions file.", false},
        {"no such file", temp_.path("missing.csv"), "kN", "kN.m", "", "File not found.", false},
        {"both units wrong", csv, "kips", "kNm2", "", "Unsupported force unit selected.", false},
        {"moment unit wrong", csv, "kN", "kN m", "", "Unsupported moment unit selected.", false},
        // The host is switched back on before this message, whose own step
        // then turns screen updating off again.
        {"a binary workbook", temp_.write("export.xlsb", reactions), "kN", "kN.m", "",
         "Unsupported ETABS file format. Please select an Excel, TXT, CSV, or TSV export.", false},
        {"no extension", temp_.write("export", reactions), "kN", "kN.m", "",
         "Unsupported ETABS file format. Please select an Excel, TXT, CSV, or TSV export.", false},
        {"no header line", temp_.write("plain.csv", "1,DEAD,1,2,3,4,5,6\n"), "kN", "kN.m", "", kHeaderMissing},
        {"a header without MZ", temp_.write("nomz.csv", "Joint,OutputCase,F1,F2,F3,M1,M2\n1,D,1,2,3,4,5\n"), "kN",
         "kN.m", "", kHeaderMissing},
        {"a heading in kip", temp_.write("kip.csv", "Joint,Case,FX kip,FY,FZ,MX,MY,MZ\n1,D,1,2,3,4,5,6\n"), "kN",
         "kN.m", "", kHeaderMissing},
        {"the joint list matches nothing", csv, "kN", "kN.m", "99", kTextNoRows},
        {"only a units row", temp_.write("units.tsv", "Joint\tOutputCase\tF1\tF2\tF3\tM1\tM2\tM3\nText\tText\tKN\tKN\tKN\tKN-m\tKN-m\tKN-m\n"),
         "kN", "kN.m", "", kTextNoRows},
        {"the joint list cannot be read", csv, "kN", "kN.m", "A1",
         "The joint list cannot be read at \"A1\". Write joint numbers and ranges separated by commas, e.g. 17, 4, "
         "26 or 11, 8-10, 37."},
        {"a text file that cannot be read", temp_.write("bad.txt", "\xEF\xBB\xBFJoint,Case\n\xFF\n"), "kN", "kN.m",
         "", "Could not open the ETABS TXT/CSV export file."},
        {"a workbook that is none", temp_.write("fake.xlsx", reactions), "kN", "kN.m", "",
         "Could not open the ETABS Excel export file."},
        {"joints with other cases",
         temp_.write("differ.csv", "Joint,OutputCase,F1,F2,F3,M1,M2,M3\n1,A,1,2,3,4,5,6\n1,B,1,2,3,4,5,6\n"
                                   "2,B,1,2,3,4,5,6\n2,A,1,2,3,4,5,6\n"),
         "kN", "kN.m", "", reactions::kEtabsCaseOrderMessage},
        {"52 joints", temp_.write("many.csv", many), "kN", "kN.m", "", "Maximum support joints allowed = 51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Path, units and joint list are set anew for each case.
        inputs(c.path, c.force, c.moment, c.joints);
        EXPECT_EQ(updateFailing(), c.message);
        // No row of the table is written for any refused import.
        EXPECT_EQ(rowsWritten(), 0);
        expectHostRestored(c.pastChecks);
    }
}

// A refused import changes nothing in the table (the table is emptied only
// when rows will be written).
TEST_F(EtabsImport, AnUnsupportedFormatLeavesTheTableAsItWas) {
    // An upper-case .XLSB extension is refused like a lower-case one.
    inputs(temp_.write("export.XLSB", "x"));
    // Row 2 is filled with 5.0 in columns 1 to 9, so any clearing would show.
    for (std::int32_t column = 1; column <= 9; ++column) sheet_->cells(2, column)->setValue(Variant(5.0));
    // The message box is answered OK.
    session_.user().answer(mem::BoxAnswer::OK);
    // Alerts are switched back on before the message shows.
    bool onWhileShown = false;
    // Records whether alerts are on at the moment the box is shown.
    session_.user().setBoxObserver([&](const mem::BoxRecord&) { onWhileShown = session_.app().displayAlerts(); });
    call("ImportEtabs");
    // The observer captures locals by reference, so it is removed before they go out of scope.
    session_.user().setBoxObserver(nullptr);
    EXPECT_TRUE(onWhileShown);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].prompt, "Unsupported ETABS file format. Please select an Excel, TXT, CSV, or TSV export.");
    // Every cell must still hold 5.0.
    for (std::int32_t column = 1; column <= 9; ++column) EXPECT_EQ(number(2, column), 5.0) << column;
    expectHostRestored(false);
}

#ifdef KB_HAVE_FILES
// ---- workbook exports ------------------------------------------------------------------------------

using Rows = std::vector<std::vector<Variant>>;

// Writes a Variant as a Python literal for the generator script. Empty becomes None and booleans
// True or False. Numbers get 17 significant digits so the double reads back unchanged. Strings are
// single-quoted, with backslashes and quotes escaped.
std::string pythonValue(const Variant& v) {
    if (v.isEmpty()) return "None";
    if (v.isBoolean()) return v.boolValue() ? "True" : "False";
    if (v.isNumber()) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.numberValue());
        return buf;
    }
    std::string s = "'";
    for (char c : v.stringValue()) {
        if (c == '\\' || c == '\'') s += '\\';
        s += c;
    }
    return s + "'";
}

// A Python list of lists; the trailing commas are valid Python.
std::string pythonRows(const Rows& rows) {
    std::string s = "[";
    for (const auto& row : rows) {
        s += "[";
        for (const Variant& v : row) s += pythonValue(v) + ",";
        s += "],";
    }
    return s + "]";
}

// An .xlsx made by an independent writer: the export on its first sheet,
// and a decoy reaction table on a second one.
// extra: Python statements run on the first sheet (ws) before it is saved.
void makeXlsx(const importtest::TempFolder& temp, const std::string& path, const Rows& rows,
              const std::string& extra = {}) {
    // A decoy sheet with joint 99 and case X. Its rows appear in no expected table, so the import
    // must read only the first sheet.
    const Rows decoy = {{"Joint", "OutputCase", "F1", "F2", "F3", "M1", "M2", "M3"}, {99.0, "X", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
    // The script fills both sheets cell by cell, skipping None so empty cells stay empty, runs
    // extra on ws and saves to its first argument. extra must end in a newline, since the save
    // statement follows it directly.
    const std::string script = temp.write("make_xlsx.py",
                                          "import sys, openpyxl\n"
                                          "wb = openpyxl.Workbook()\n"
                                          "ws = wb.active\n"
                                          "ws.title = 'Joint Reactions'\n"
                                          "other = wb.create_sheet('Other')\n"
                                          "for sheet, rows in ((ws, " + pythonRows(rows) + "), (other, " +
                                              pythonRows(decoy) + ")):\n"
                                          "    for r, row in enumerate(rows, 1):\n"
                                          "        for c, v in enumerate(row, 1):\n"
                                          "            if v is not None: sheet.cell(row=r, column=c, value=v)\n" +
                                              extra + "wb.save(sys.argv[1])\n");
    KB_REQUIRE_OUTSIDE("openpyxl");
    // The script and output paths are single-quoted for the shell, so they must not contain a
    // single quote.
    const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "'";
    // A non-zero exit fails the test and shows the command.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// ---- a minimal legacy workbook: one worksheet of numbers and shared texts

void le(std::string& s, std::uint64_t v, int bytes) {
    // Appends the low bytes of v, least significant first; higher bytes are dropped.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A record is its 2-byte type, 2-byte body length and the body. The length keeps only 16 bits, so
// a body must stay below 65536 bytes.
std::string biffRecord(std::uint16_t type, const std::string& body) {
    std::string r;
    le(r, type, 2);
    le(r, body.size(), 2);
    return r + body;
}

// The beginning record opens both the globals and the worksheet, differing only in kind.
std::string biffBof(std::uint16_t kind) {
    std::string b;
    le(b, 0x0600, 2);  // BIFF8
    le(b, kind, 2);    // 5 globals, 0x10 worksheet
    le(b, 0x0DBB, 2);
    le(b, 0x07CC, 2);
    le(b, 0, 4);
    le(b, 6, 4);
    return biffRecord(0x0809, b);
}

// The stream of a workbook with one sheet "Reactions" holding the rows.
std::string biffWorkbook(const Rows& rows) {
    // Each distinct string, in first-seen order, becomes one entry of the shared text table, and
    // cells refer to it by index.
    std::vector<std::string> texts;
    for (const auto& row : rows)
        for (const Variant& v : row)
            if (v.isString() && std::find(texts.begin(), texts.end(), v.stringValue()) == texts.end())
                texts.push_back(v.stringValue());

    // The globals hold the beginning record, code page, five fonts, sixteen formats, the sheet
    // entry, the texts table and a closing empty record.
    std::string globals = biffBof(0x0005);
    std::string b;
    le(b, 1252, 2);
    globals += biffRecord(0x0042, b);  // code page
    for (int i = 0; i < 5; ++i) {      // fonts
        b.clear();
        le(b, 200, 2);
        le(b, 0, 2);
        le(b, 0x7FFF, 2);
        le(b, 400, 2);
        le(b, 0, 2);
        le(b, 0, 4);
        b += static_cast<char>(5);
        b += '\0';
        b += "Arial";
        globals += biffRecord(0x0031, b);
    }
    for (int i = 0; i < 16; ++i) {  // 15 style formats, then the cells' format 15
        b.clear();
        le(b, 0, 2);
        le(b, 0, 2);
        le(b, i < 15 ? 0xFFF5 : 0x0001, 2);
        le(b, 0x20, 2);
        le(b, 0, 2);
        le(b, 0, 4);
        le(b, 0, 4);
        le(b, 0x20C0, 2);
        globals += biffRecord(0x00E0, b);
    }
    const std::string sheetName = "Reactions";
    b.clear();
    le(b, 0, 4);  // the sheet's offset, set below
    b += '\0';
    b += '\0';
    b += static_cast<char>(sheetName.size());
    b += '\0';  // 8-bit characters
    b += sheetName;
    // The sheet entry's first four body bytes hold the sheet's position. They sit 4 bytes into the
    // record, after its type and length, so their place in globals is noted before the record is
    // appended.
    const std::size_t offsetAt = globals.size() + 4;
    globals += biffRecord(0x0085, b);
    b.clear();
    // Both counts are the number of distinct texts. Each text is written as its 2-byte length, a
    // zero flag byte for 8-bit characters, and the characters.
    le(b, texts.size(), 4);
    le(b, texts.size(), 4);
    for (const std::string& t : texts) {
        le(b, t.size(), 2);
        b += '\0';
        b += t;
    }
    globals += biffRecord(0x00FC, b);
    globals += biffRecord(0x000A, "");

    std::string sheet = biffBof(0x0010);
    // The widest row sets the column count in the dimensions record.
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    b.clear();
    le(b, 0, 4);
    le(b, rows.size(), 4);
    le(b, 0, 2);
    le(b, columns, 2);
    le(b, 0, 2);
    sheet += biffRecord(0x0200, b);  // dimensions
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Variant& v = rows[r][c];
            // Empty cells get no record.
            if (v.isEmpty()) continue;
            b.clear();
            le(b, r, 2);
            le(b, c, 2);
            // Every cell uses format 15, the last of the sixteen formats written above.
            le(b, 15, 2);
            if (v.isString()) {
                // The string's index in the shared text table.
                le(b, std::find(texts.begin(), texts.end(), v.stringValue()) - texts.begin(), 4);
                sheet += biffRecord(0x00FD, b);  // a shared text
            } else {
                std::uint64_t bits;
                const double d = v.numberValue();
                // The double's bits are copied whole and written little-endian.
                std::memcpy(&bits, &d, sizeof bits);
                le(b, bits, 8);
                sheet += biffRecord(0x0203, b);  // a number
            }
        }
    sheet += biffRecord(0x000A, "");

    std::string stream = globals;
    const std::size_t sheetAt = stream.size();
    // Patches the sheet's position, the length of the globals, into the sheet entry's placeholder.
    for (int i = 0; i < 4; ++i) stream[offsetAt + i] = static_cast<char>((sheetAt >> (8 * i)) & 0xFF);
    return stream + sheet;
}

// The stream in a compound file of 512-byte sectors: the header, one
// allocation sector, the stream's sectors, one directory sector.
std::string compoundFile(std::string stream) {
    // Sector 0 holds the allocation table, sectors 1 to n the stream, and sector n + 1 the
    // directory. A 4096-byte stream gives n = 8, with the directory in sector 9.
    constexpr std::size_t kSector = 512;
    if (stream.size() < 4096) stream.resize(4096, '\0');  // smaller streams live in the mini stream
    const std::size_t sectors = (stream.size() + kSector - 1) / kSector;
    stream.resize(sectors * kSector, '\0');
    const std::uint32_t end = 0xFFFFFFFE, free = 0xFFFFFFFF, none = 0xFFFFFFFF;

    // 76 bytes of fixed fields plus 109 four-byte entries make the header exactly one 512-byte
    // sector.
    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    le(header, 0x003E, 2);
    le(header, 0x0003, 2);
    le(header, 0xFFFE, 2);
    le(header, 9, 2);
    le(header, 6, 2);
    header.append(6, '\0');
    le(header, 0, 4);
    le(header, 1, 4);            // allocation sectors
    le(header, 1 + sectors, 4);  // the directory's sector
    le(header, 0, 4);
    le(header, 4096, 4);
    le(header, end, 4);
    le(header, 0, 4);
    le(header, end, 4);
    le(header, 0, 4);
    le(header, 0, 4);  // the allocation table is sector 0
    for (int i = 1; i < 109; ++i) le(header, free, 4);

    std::string table;
    le(table, 0xFFFFFFFD, 4);
    // The entry for stream sector i points to i + 1 and the last entry ends the chain, so a
    // 4096-byte stream chains sectors 1 to 8. The next entry ends the directory's one-sector
    // chain, and the rest of the sector is filled with 0xFF.
    for (std::size_t i = 1; i <= sectors; ++i) le(table, i < sectors ? i + 1 : end, 4);
    le(table, end, 4);
    table.resize(kSector, '\xFF');

    // Builds a 128-byte directory entry. It holds the name as 16-bit units padded to 64 bytes, the
    // name's byte length with terminator (22 for Root Entry), the type, a byte set to 1, no
    // siblings, the child, zeroed fields, the start sector and the size.
    auto entry = [&](const std::string& name, int type, std::uint32_t child, std::uint32_t start,
                     std::uint32_t size) {
        std::string e;
        for (char c : name) le(e, static_cast<unsigned char>(c), 2);
        e.resize(64, '\0');
        le(e, name.empty() ? 0 : (name.size() + 1) * 2, 2);
        e += static_cast<char>(type);
        e += static_cast<char>(1);
        le(e, none, 4);
        le(e, none, 4);
        le(e, child, 4);
        e.append(16 + 4 + 16, '\0');
        le(e, start, 4);
        le(e, size, 4);
        le(e, 0, 4);
        return e;
    };
    // The root points to entry 1, the Workbook stream starting at sector 1; two empty entries fill
    // out the 512-byte directory sector.
    std::string directory = entry("Root Entry", 5, 1, end, 0) +
                            entry("Workbook", 2, none, 1, static_cast<std::uint32_t>(stream.size())) +
                            entry("", 0, none, 0, 0) + entry("", 0, none, 0, 0);
    return header + table + stream + directory;
}

// Every filled row below the heading down to the sheet's last used row,
// the sheet's very last row included, is read: a row without its case, or
// without its joint (with a joint list too), refuses the export and the
// table stays as it was.
TEST_F(EtabsImport, XlsxOfTheClassicLayoutIsReadFromItsFixedCells) {
    // An empty Variant, written as no cell.
    const Variant e;
    // The heading row starts with an empty cell and an empty row follows it, so data starts at
    // sheet row 5.
    const Rows head = {{"Joint Reactions"},
                       {"Units: kN, kN-m"},
                       {e, "Joint", e, "Load", "Force 1", "Force 2", "Force 3", "Moment 1", "Moment 2", "Moment 3"},
                       {}};
    // Sheet rows 5 to 9. Row 6 holds FZ as the text 1,310.2, row 7 is empty and passed over, and
    // row 8 names its joint J2, read as joint 2.
    const Rows rows = {{"Base", 1.0, "x", "1.5(DL)", 10.5, -2.25, 1200.0, 3.4, -0.8, 0.05},
                       {"Base", 1.0, "x", "1.2(DL+LL)", 8.4, -1.8, "1,310.2", 2.7, -0.64, 0.04},
                       {},
                       {"Base", "J2", "x", "1.5(DL)", -10.5, 2.25, 1180.0, -3.4, 0.8, -0.05},
                       {"Base", 2.0, "x", "1.2(DL+LL)", -8.4, 1.8, 1290.6, -2.7, 0.64, -0.04}};
    // Writes the head and the given body to a named workbook in the temp folder, running extra on
    // its first sheet.
    auto book = [&](const Rows& body, const char* name, const std::string& extra = {}) {
        Rows all = head;
        all.insert(all.end(), body.begin(), body.end());
        const std::string path = temp_.path(name);
        makeXlsx(temp_, path, all, extra);
        return path;
    };
    // The upper-case extension is accepted.
    inputs(book(rows, "Reactions Export.XLSX"));
    update();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(keys(), (Keys{{"1", "1001 1.5(DL)"}, {"", "1002 1.2(DL+LL)"}, {"2", "1001 1.5(DL)"}, {"", "1002 1.2(DL+LL)"}}));
    EXPECT_EQ(values(2), (std::vector<double>{10.5, -2.25, 1200, 3.4, -0.8, 0.05}));
    EXPECT_EQ(values(3), (std::vector<double>{8.4, -1.8, 1310.2, 2.7, -0.64, 0.04}));
    EXPECT_EQ(values(5), (std::vector<double>{-8.4, 1.8, 1290.6, -2.7, 0.64, -0.04}));
    expectHostRestored();
    // The table that a refused workbook must leave in place.
    const Keys before = keys();

    const char* const file = reactions::kEtabsExcelFileName;
    // Rows 6 and 9 lose their case, one left empty and one a lone blank; the refusal names row 6,
    // the first.
    Rows noCase = rows;
    noCase[1][3] = e;
    noCase[4][3] = Variant(" ");
    // A tenth row with an empty joint; the joint list 2 does not excuse it.
    Rows noJoint = rows;
    noJoint.push_back({"Base", e, "x", "1.5(DL)", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
    struct Case {
        const char* what;
        const Rows& body;
        const char* jointList;
        std::string message;
        std::string extra = {};
    };
    // In the last case a value placed in row 1048576, the sheet's last, makes that row a filled
    // one. Having no case, it is refused at host::kMaxRows.
    const Case cases[] = {
        {"an empty case in every block", noCase, "", reactions::ImportLineMessage(file, 6, reactions::kEtabsNoCaseReason)},
        {"an empty joint in the last row", noJoint, "",
         reactions::ImportLineMessage(file, 10, reactions::EtabsNoJointReason(""))},
        {"an empty joint in the last row, with a joint list", noJoint, "2",
         reactions::ImportLineMessage(file, 10, reactions::EtabsNoJointReason(""))},
        {"a value in the sheet's last row", rows, "",
         reactions::ImportLineMessage(file, host::kMaxRows, reactions::kEtabsNoCaseReason),
         "ws.cell(row=1048576, column=7, value=1.5)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every bad workbook is written under the same name, replacing the previous one.
        inputs(book(c.body, "bad.xlsx", c.extra), "kN", "kN.m", c.jointList);
        EXPECT_EQ(updateFailing(), c.message);
        EXPECT_EQ(keys(), before);
        expectHostRestored();
    }
}

TEST_F(EtabsImport, XlsxWithAHeaderRowIsReadByItsHeadings) {
    const Variant e;
    const std::string path = temp_.path("reactions.xlsx");
    // An envelope export with Joint Label and Unique Name columns and a units row under its
    // headings.
    ASSERT_NO_FATAL_FAILURE(makeXlsx(temp_, path,
             {{"TABLE:  Joint Reactions"},
              {"Story", "Joint Label", "Unique Name", "Output Case", "Case Type", "Step Type", "FX", "FY", "FZ", "MX",
               "MY", "MZ"},
              {e, e, e, e, e, e, "kN", "kN", "kN", "kN-m", "kN-m", "kN-m"},
              {"Base", 1.0, 101.0, "ENV", "Combination", "Max", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
              {"Base", 1.0, 101.0, "ENV", "Combination", "Min", -1.0, -2.0, -3.0, -4.0, -5.0, -6.0},
              {"Base", 2.0, 102.0, "ENV", "Combination", "Max", 7.0, 8.0, 9.0, 10.0, 11.0, 12.0},
              {"Base", 2.0, 102.0, "ENV", "Combination", "Min", -7.0, -8.0, -9.0, -10.0, -11.0, -12.0}}));
    inputs(path, "kN", "kN.m", "2");
    update();
    EXPECT_TRUE(boxes().empty());
    // Joints come from Joint Label (2, not 102) and the step type joins the case text; joint 1 is
    // left out by the list.
    EXPECT_EQ(keys(), (Keys{{"2", "1001 ENV Max"}, {"", "1002 ENV Min"}}));
    // Row 3 is joint 2's Min row.
    EXPECT_EQ(values(3), (std::vector<double>{-7, -8, -9, -10, -11, -12}));
    expectHostRestored();
}

// The text cells of a workbook export follow the comma rule of a text
// export, and joints and values are held to their ranges: a refused export
// leaves the table as it was.
TEST_F(EtabsImport, XlsxCellsAreReadAsWrittenOrRefused) {
    using reactions::ValueFault;
    const char* const file = reactions::kEtabsExcelFileName;
    struct Case {
        const char* what;
        // The two cells that vary per case; the rest of the row is fixed.
        Variant joint, fz;
        std::string message;  // "": imported, FZ 1310.2
    };
    // The first case must import successfully, because the refused cases after it compare the
    // sheet with what it left. A cell of 5e38 is reported by its text 5E+38.
    const Case cases[] = {
        {"thousands grouped in a text cell", Variant(3.0), Variant("1,310.2"), ""},
        {"a decimal comma in a text cell", Variant(3.0), Variant("598,8"),
         reactions::ImportValueMessage(file, 2, "FZ", "598,8", ValueFault::Comma)},
        {"an 11-digit joint", Variant(99999999999.0), Variant(1.0),
         reactions::ImportKeyMessage(file, 2, "joint", "99999999999", "joint number")},
        {"5e38", Variant(3.0), Variant(5e38),
         reactions::ImportValueMessage(file, 2, "FZ", "5E+38", ValueFault::TooLarge)},
        // Its text, "Error 2015", is no joint 2015.
        {"an error value as the joint", Variant("#VALUE!"), Variant(1.0),
         reactions::ImportLineMessage(file, 2, reactions::EtabsErrorCellReason("joint"))},
        {"a boolean as the joint", Variant(true), Variant(1.0),
         reactions::ImportLineMessage(file, 2, reactions::EtabsErrorCellReason("joint", true))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is reused and overwritten for each case.
        const std::string path = temp_.path("cells.xlsx");
        ASSERT_NO_FATAL_FAILURE(makeXlsx(temp_, path,
                                         {{"Joint", "OutputCase", "F1", "F2", "F3", "M1", "M2", "M3"},
                                          {c.joint, "DEAD", 1.0, 2.0, c.fz, 4.0, 5.0, 6.0}}));
        inputs(path);
        if (c.message.empty()) {
            update();
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(values(2), (std::vector<double>{1, 2, 1310.2, 4, 5, 6}));
            continue;
        }
        EXPECT_EQ(updateFailing(), c.message);
        EXPECT_EQ(keys(), (Keys{{"3", "1001 DEAD"}}));
        EXPECT_EQ(values(2), (std::vector<double>{1, 2, 1310.2, 4, 5, 6}));
        expectHostRestored();
    }
}

TEST_F(EtabsImport, XlsxWithNothingBelowTheHeadings) {
    const std::string path = temp_.path("empty.xlsx");
    // A title, an empty row and a heading row without force or moment columns. The expected
    // message is the no-rows one, not the missing-header one.
    ASSERT_NO_FATAL_FAILURE(makeXlsx(temp_, path, {{"Joint Reactions"}, {}, {"Story", "Joint", "Case"}, {}}));
    inputs(path);
    EXPECT_EQ(updateFailing(),
              "No support reactions were imported from the ETABS Excel export. Please check the selected joint "
              "numbers and file contents.");
    EXPECT_EQ(rowsWritten(), 0);
    expectHostRestored();
}

// An export above the host's size limit is refused as too large, with the
// limit; a text export and a workbook alike.
TEST_F(EtabsImport, AnExportAboveTheSizeLimitIsSaidToBeTooLarge) {
    chooseEtabs();
    const std::string text = temp_.write("big.csv", "x");
    // Extends the file to one byte past 64 MiB, 67,108,865 bytes, zero-filled after its first
    // byte.
    std::filesystem::resize_file(text, (64u << 20) + 1);
    inputs(text);
    EXPECT_EQ(updateFailing(), reactions::ImportTooLargeMessage(reactions::kEtabsTextFileName));
#if defined(KB_HAVE_FILES)
    const std::string book = temp_.write("big.xls", "x");
    std::filesystem::resize_file(book, (64u << 20) + 1);
    inputs(book);
    const std::string said = updateFailing();
    // The workbook message starts with the too-large text and must name the 64 MiB limit.
    EXPECT_EQ(said.rfind("The ETABS Excel export is too large to import: ", 0), 0u) << said;
    EXPECT_NE(said.find("64 MiB"), std::string::npos) << said;
#endif
    // Neither export writes a row.
    EXPECT_EQ(rowsWritten(), 0);
}

TEST_F(EtabsImport, XlsLegacyWorkbook) {
    const Variant e;
    // A legacy .xls built with the record writer and compound file above, with headings like those
    // of the first header line tested for the text reader.
    const std::string path = temp_.write(
        "reactions.xls",
        compoundFile(biffWorkbook({{"Story", "Label", "Unique Name", "Output Case", "Case Type", "FX", "FY", "FZ", "MX",
                                    "MY", "MZ"},
                                   {e, e, e, e, e, "kN", "kN", "kN", "kN-m", "kN-m", "kN-m"},
                                   {"Base", 1.0, 1.0, "1.5(DL)", "Combination", 10.5, -2.25, 1200.0, 3.4, -0.8, 0.05},
                                   {"Base", 1.0, 1.0, "1.2(DL+LL)", "Combination", 8.4, -1.8, 1310.2, 2.7, -0.64, 0.04},
                                   {"Base", 5.0, 7.0, "1.5(DL)", "Combination", -10.5, 2.25, 1180.0, -3.4, 0.8, -0.05},
                                   {"Base", 5.0, 7.0, "1.2(DL+LL)", "Combination", -8.4, 1.8, 1290.6, -2.7, 0.64,
                                    -0.04}})));
    inputs(path);
    update();
    EXPECT_TRUE(boxes().empty());
    // Joints come from Unique Name, 1 and 7, not from the Label values 1 and 5.
    EXPECT_EQ(keys(), (Keys{{"1", "1001 1.5(DL)"}, {"", "1002 1.2(DL+LL)"}, {"7", "1001 1.5(DL)"}, {"", "1002 1.2(DL+LL)"}}));
    // Row 4 is joint 7's first case.
    EXPECT_EQ(values(4), (std::vector<double>{-10.5, 2.25, 1180, -3.4, 0.8, -0.05}));
    expectHostRestored();
}
#endif

TEST_F(EtabsImport, EntriesOfTheHelpers) {
    // Library entries return their lists joined by newlines.
    EXPECT_EQ(CStr(call("SplitFields", {Variant("a\tb,c")})), "a\nb,c");
    EXPECT_EQ(CStr(call("SplitQuoted", {Variant("a,,\"b,c\""), Variant(",")})), "a\n\nb,c");
    EXPECT_EQ(CStr(call("NormalizeHeader", {Variant("FX (kN)")})), "fx");
    // The index comes back as name=column lines, leaving out the empty heading and the repeated
    // fx.
    EXPECT_EQ(CStr(call("BuildHeaderIndex", {Variant("Joint,FX,,fx")})), "joint=0\nfx=1");
    // The first argument is the comma-separated header line and the rest are aliases tried in
    // order, so F1 at column 1 is found before FX.
    EXPECT_EQ(CLng(call("FindHeaderColumn", {Variant("FX,F1"), Variant("F1"), Variant("FX")})), 1);
    EXPECT_EQ(CLng(call("DigitsOnly", {Variant("N0045")})), 45);
    // Overflow comes back as an error value instead of an exception.
    EXPECT_TRUE(call("DigitsOnly", {Variant("J99999999999")}).isError());

    // CaseLabel takes the map as newline-joined labels plus the next number, and updates both
    // through the argument list.
    std::vector<Variant> args{Variant("LIVE"), Variant("1001 DEAD"), Variant(std::int32_t{1002})};
    Variant label;
    ASSERT_TRUE(session_.library()->call("CaseLabel", args, &label));
    EXPECT_EQ(CStr(label), "1002 LIVE");
    // The new label is appended to the map text, and the next number moves on by one.
    EXPECT_EQ(CStr(args[1]), "1001 DEAD\n1002 LIVE");
    EXPECT_EQ(CLng(args[2]), 1003);
}

}  // namespace
}  // namespace kb
