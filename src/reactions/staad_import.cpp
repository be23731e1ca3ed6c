#include "reactions/staad_import.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "engine/engine.h"
#include "reactions/numbers.h"
#include "reactions/support_reactions_page.h"
#include "shell/reaction_units.h"
#include "shell/messages.h"
#include "engine/publics.h"
#include "shell/reaction_sheet.h"

namespace kb::reactions {

namespace {

bool contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

std::string tabsToBlanks(std::string line) {
    std::replace(line.begin(), line.end(), '\t', ' ');
    return line;
}

std::vector<std::string> splitAtBlanks(const std::string& trimmed) {
    std::vector<std::string> words;
    if (trimmed.empty()) return words;
    std::size_t from = 0;
    for (std::size_t at; (at = trimmed.find(' ', from)) != std::string::npos; from = at + 1)
        words.push_back(trimmed.substr(from, at - from));
    words.push_back(trimmed.substr(from));
    return words;
}

// A line of the reaction table's frame: nothing but "-", "=" and blanks.
bool isSeparator(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == '-' || c == '=' || c == ' ' || c == '\t'; });
}

// The number of an echoed input line: digits and a closing point ("46.").
bool isCommandNumber(const std::string& word) {
    return word.size() >= 2 && word.back() == '.' &&
           std::all_of(word.begin(), word.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

// "1, 2, 3": at most a dozen numbers, then ", ...".
std::string caseListText(const std::vector<std::int32_t>& cases) {
    constexpr std::size_t kShown = 12;
    std::string text;
    for (std::size_t i = 0; i < cases.size() && i < kShown; ++i) {
        if (i > 0) text += ", ";
        text += numText(cases[i]);
    }
    if (cases.size() > kShown) text += ", ...";
    return text.empty() ? std::string("none") : text;
}

// The load cases of each joint block of the rows, in order: a block starts
// at a row that carries its joint.
struct JointBlock {
    std::int32_t joint = 0;
    std::vector<std::int32_t> cases;
};
std::vector<JointBlock> jointBlocks(const std::vector<ImportedRow>& rows) {
    std::vector<JointBlock> blocks;
    for (const ImportedRow& row : rows) {
        if (row.joint != 0 || blocks.empty()) blocks.push_back(JointBlock{row.joint, {}});
        blocks.back().cases.push_back(row.loadCase);
    }
    return blocks;
}

constexpr const char* kStaadFieldNames[6] = {"FORCE-X", "FORCE-Y", "FORCE-Z", "MOM-X", "MOM-Y", "MOM-Z"};

// Words from..from+5 as Fx, Fy, Fz (kN) and Mx, My, Mz (kN.m); a word the
// import refuses (STAAD's "*******" for a value too wide for its column, a
// misplaced comma, a value too large) gives the message naming the line
// and the field instead.
std::string sixValues(const std::vector<std::string>& words, std::size_t from, CommaUse commas,
                      const std::string& forceUnit, const std::string& momentUnit, std::int32_t line,
                      std::array<double, 6>& v) {
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string& word = words[from + k];
        const ValueFault fault = ImportedReaction(word, commas, k, forceUnit, momentUnit, v[k]);
        if (fault != ValueFault::None)
            return ImportValueMessage(kStaadFileName, line, kStaadFieldNames[k], word, fault);
    }
    return {};
}

// "holds "598,8" in its FZ field: ", before the reason a value or a key is
// refused.
std::string holdsInField(const std::string& text, const std::string& field) {
    return "holds \"" + text + "\" in its " + field + " field: ";
}

// A reaction line of a joint the import takes, its shape checked: the
// joint (0 on a continuation line), the load case, and where its six values
// start.
struct ReactionLine {
    std::int32_t line = 0;
    std::int32_t joint = 0;
    std::int32_t loadCase = 0;
    std::size_t from = 0;
    std::vector<std::string> words;
};

}  // namespace

// ---- words ----------------------------------------------------------------------------

std::vector<std::string> SplitBlanks(const std::string& line) { return splitAtBlanks(ws::Trim(tabsToBlanks(line))); }

std::vector<std::string> SplitWords(const std::string& line) {
    const std::string blanks = tabsToBlanks(line);
    std::vector<std::string> words = splitAtBlanks(ws::Trim(blanks));
    if (!blanks.empty() && blanks.front() == ' ') words.insert(words.begin(), std::string());
    return words;
}

std::optional<std::int32_t> TableNumber(const std::string& text) {
    if (!IsDecimalText(text)) return std::nullopt;
    double x;
    try {
        x = CDbl(Variant(text));
    } catch (const HostError&) {
        return std::nullopt;
    }
    const double r = std::nearbyint(x);  // half to even
    if (!(r >= 1.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

// ---- rows ---------------------------------------------------------------------------------

std::string StaadCaseMismatchMessage(std::int32_t joint, const std::vector<std::int32_t>& cases,
                                     std::int32_t firstJoint, const std::vector<std::int32_t>& firstCases) {
    return "The support joints of the STAAD output file do not all carry the same load cases: joint " +
           numText(joint) + " has the load cases " + caseListText(cases) + ", where joint " + numText(firstJoint) +
           " has " + caseListText(firstCases) + ". The file may be cut or damaged: please check it and import it "
           "again.";
}

std::string StaadNumberMessage(std::int32_t line, const std::string& field, const std::string& text) {
    return ImportValueMessage(kStaadFileName, line, field, text, ValueFault::NoNumber);
}

std::string ImportLineText(const char* file, std::int32_t line) {
    return std::string(std::string(file) == kEtabsExcelFileName ? "Row " : "Line ") + numText(line) + " of the " +
           file;
}

std::string ImportLineMessage(const char* file, std::int32_t line, const std::string& reason) {
    return ImportLineText(file, line) + " " + reason + NewLine() + kImportNothingDone;
}

std::string ImportValueMessage(const char* file, std::int32_t line, const std::string& field,
                               const std::string& text, ValueFault fault) {
    const std::string holds = holdsInField(text, field);
    const bool staad = std::string(file) == kStaadFileName;
    // Only a text export can be written with "," as its decimal mark.
    const char* const remedy =
        staad                                     ? "Use \".\" as the decimal mark."
        : std::string(file) == kEtabsTextFileName ? "Export the table with \".\" as the decimal mark, or as a "
                                                    "\";\"-separated file, where \",\" is read as the decimal mark."
                                                  : "Export the table with \".\" as the decimal mark.";
    switch (fault) {
        case ValueFault::Comma:
            return ImportLineMessage(file, line, holds + "a comma may only group thousands (\"1,234.5\"). " + remedy);
        case ValueFault::TooLarge:
            return ImportLineMessage(file, line, holds + "that is more than 1,000,000 kN or kN.m in magnitude.");
        default:
            return ImportLineMessage(file, line,
                                     "holds no readable number in its " + field + " field (\"" + text + "\")" +
                                         (staad && text.find('*') != std::string::npos ? kStaadOverflowNote : "") +
                                         ".");
    }
}

std::string ImportKeyMessage(const char* file, std::int32_t line, const std::string& field, const std::string& text,
                             const char* what) {
    return ImportLineMessage(file, line,
                             holdsInField(text, field) + "a " + what + " is a whole number from 1 to 2,147,483,647.");
}

std::string AbsentJointsMessage(const JointSet& asked, const std::vector<std::int32_t>& found, const char* file) {
    constexpr std::size_t kNamed = 10;
    std::vector<std::int32_t> absent;
    std::int64_t absentCount = 0;
    for (const JointSet::Interval& iv : asked.intervals()) {
        const std::int64_t size = std::int64_t{iv.last} - iv.first + 1;
        std::int64_t inside = 0;
        for (std::int32_t j : found)
            if (j >= iv.first && j <= iv.last) ++inside;
        absentCount += size - inside;
        for (std::int64_t j = iv.first; j <= iv.last && absent.size() < kNamed; ++j)
            if (std::find(found.begin(), found.end(), static_cast<std::int32_t>(j)) == found.end())
                absent.push_back(static_cast<std::int32_t>(j));
    }
    if (absentCount == 0) return {};
    std::string list;
    for (std::size_t i = 0; i < absent.size(); ++i) {
        if (i > 0) list += i + 1 == absent.size() && absentCount == static_cast<std::int64_t>(absent.size()) ? " and " : ", ";
        list += numText(absent[i]);
    }
    if (absentCount > static_cast<std::int64_t>(absent.size()))
        list += " and " + numText(static_cast<double>(absentCount - static_cast<std::int64_t>(absent.size()))) + " more";
    const bool one = absentCount == 1;
    return std::string(one ? "Joint " : "Joints ") + list + " of the joint list " + (one ? "is" : "are") +
           " not in the " + file + "." + NewLine() + kAbsentJointsRemedy;
}

std::string ImportTooLargeMessage(const char* file) {
    return std::string("The ") + file + " is too large to import: it may hold at most " + kImportFileLimitText + ".";
}

// The host refuses a text file above its limit with error 1004, the reason
// saying the file is larger than the limit.
bool IsTooLarge(const HostError& e) {
    return e.number() == err::Application && e.description().find("larger than") != std::string::npos;
}

std::string JointLimitMessage() { return kMaxJointsMessage + numText(shell::kMaxSupportJoints); }
std::string CaseLimitMessage() { return kMaxCombinationsMessage + numText(shell::kMaxLoadCombinations); }

bool ImportedRows::startJoint(std::int32_t joint) {
    if (!limitMessage_.empty()) return false;
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) {
        if (joints_.size() >= static_cast<std::size_t>(shell::kMaxSupportJoints)) {
            limitMessage_ = JointLimitMessage();
            return false;
        }
        joints_.push_back(joint);
    }
    pendingJoint_ = joint;
    blockRows_ = 0;
    return true;
}

bool ImportedRows::add(ImportedRow row) {
    if (!limitMessage_.empty()) return false;
    if (blockRows_ >= shell::kMaxLoadCombinations) {
        limitMessage_ = CaseLimitMessage();
        return false;
    }
    row.joint = pendingJoint_;
    pendingJoint_ = 0;
    ++blockRows_;
    rows_.push_back(std::move(row));
    return true;
}

// ---- the sheet ------------------------------------------------------------------------------

ImportInputs ReadImportInputs() {
    host::Sheet& sheet = shell::ReactionSheet();
    ImportInputs in;
    in.path = Trim(sheet.control("txtFilePath").text());
    in.forceUnit = Trim(CStr(sheet.control("cmbForceUnit").value()));
    in.momentUnit = Trim(CStr(sheet.control("cmbMomentUnit").value()));
    in.jointList = Trim(sheet.control("txtJointList").text());
    return in;
}

std::string ReadImportJointList(const std::string& text, JointSet& joints) {
    JointListReading reading = ReadJointList(text);
    if (!reading.ok()) return reading.message();
    joints = std::move(reading.joints);
    return {};
}

void WriteImportedRows(const std::vector<ImportedRow>& rows) {
    host::Sheet& sheet = shell::ReactionSheet();
    std::int32_t r = 2;
    for (const ImportedRow& row : rows) {
        sheet.cells(r, 1)->setValue(row.joint != 0 ? Variant(static_cast<double>(row.joint)) : Variant(""));
        sheet.cells(r, 2)->setValue(row.caseLabel.empty() ? Variant(static_cast<double>(row.loadCase))
                                                          : Variant(row.caseLabel));
        for (std::int32_t k = 0; k < 6; ++k) sheet.cells(r, 3 + k)->setValue(Variant(row.values[k]));
        ++r;
    }
}

void ReportImportFailure(const std::string& text) {
    // The styles and the title are set here too: an import may run before
    // anything else has set them.
    shell::InitMsg();
    gErrorFlag = 1;
    gMessageText = Variant(text);
    gTempText = shell::kReactionSheetName;
    shell::MsgAndGoToSheet(gTempText, gMessageText, gMessageWarning);
}

// ---- STAAD output ---------------------------------------------------------------------------

StaadReading ReadStaadLines(const std::vector<std::string>& lines, const JointSet& joints,
                            const std::string& forceUnit, const std::string& momentUnit, bool lastLineEnded) {
    StaadReading out;
    // First the shape: every line of the tables checked, and those of the
    // joints taken kept with their words.
    std::vector<ReactionLine> table;
    bool pointSeen = false;  // a value of the tables written with "."
    bool inSection = false;
    std::int32_t currentJoint = 0;  // the joint of the last joint line; 0 none
    bool currentTaken = false;      // whether that joint is imported
    auto refuse = [&out](std::string message) {
        out.failure = std::move(message);
        return out;
    };

    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& raw = lines[at];
        const std::int32_t lineNo = static_cast<std::int32_t>(at + 1);
        // Output files mark page breaks with form feeds: they, and stray
        // carriage returns, count as blanks.
        std::string line = raw;
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\f' || c == '\r' || c == '\v'; }, ' ');
        std::vector<std::string> words = SplitBlanks(line);
        if (words.empty()) continue;
        const std::string upper = UCase(line);
        // The end of a run's results: nothing after it belongs to the
        // reaction table it closes.
        if (contains(upper, "END OF LATEST ANALYSIS RESULT")) {
            inSection = false;
            currentJoint = 0;
            currentTaken = false;
            continue;
        }
        // The heading opens the section, and reopens it after a page break
        // with the current joint kept.
        if (contains(upper, "SUPPORT REACTION")) {
            inSection = true;
            continue;
        }
        if (!inSection) continue;
        // The column heading ("JOINT LOAD FORCE-X ..." or "... FX ...").
        if (contains(upper, "JOINT") && contains(upper, "LOAD")) continue;
        if (isSeparator(line)) continue;
        // Any other line that does not start with a number ends the table:
        // a page header, or the heading of the next table (member forces,
        // displacements), whose lines must never pass as reactions.  So does
        // an echoed input line ("46. 1 1.2 2 1.6"), numbered with a point.
        if (!IsDecimalText(words[0]) || isCommandNumber(words[0])) {
            inSection = false;
            continue;
        }

        // A reaction line: none is passed over.
        if (at + 1 == lines.size() && !lastLineEnded)
            return refuse(ImportLineMessage(kStaadFileName, lineNo, kStaadCutReason));
        ReactionLine r;
        r.line = lineNo;
        if (words.size() >= 8) {
            const std::optional<std::int32_t> joint = TableNumber(words[0]);
            if (!joint) return refuse(ImportKeyMessage(kStaadFileName, lineNo, "JOINT", words[0], "joint number"));
            currentJoint = *joint;
            currentTaken = joints.empty() || joints.contains(*joint);
            r.joint = *joint;
            r.from = 2;
        } else if (words.size() == 7) {
            if (currentJoint == 0) return refuse(ImportLineMessage(kStaadFileName, lineNo, kStaadOrphanReason));
            r.from = 1;
        } else {
            return refuse(ImportLineMessage(kStaadFileName, lineNo, kStaadShortReason));
        }
        const std::optional<std::int32_t> lc = TableNumber(words[r.from - 1]);
        if (!lc)
            return refuse(
                ImportKeyMessage(kStaadFileName, lineNo, "LOAD", words[r.from - 1], "load-case number"));
        r.loadCase = *lc;
        for (std::size_t k = 0; k < 6; ++k)
            pointSeen = pointSeen || words[r.from + k].find('.') != std::string::npos;
        if (!currentTaken) continue;
        r.words = std::move(words);
        table.push_back(std::move(r));
    }

    // Then the values of the lines taken.
    const CommaUse commas = CommaUseOf(pointSeen, false);
    for (const ReactionLine& r : table) {
        if (r.joint != 0 && !out.rows.startJoint(r.joint)) return refuse(out.rows.limitMessage());
        ImportedRow row;
        row.loadCase = r.loadCase;
        out.failure = sixValues(r.words, r.from, commas, forceUnit, momentUnit, r.line, row.values);
        if (!out.failure.empty()) return out;
        if (!out.rows.add(std::move(row))) return refuse(out.rows.limitMessage());
    }
    // In an analysis output every support joint reports every load case: a
    // joint with other cases means a cut or damaged file.
    const std::vector<JointBlock> blocks = jointBlocks(out.rows.rows());
    for (const JointBlock& block : blocks) {
        if (block.cases == blocks.front().cases) continue;
        out.failure =
            StaadCaseMismatchMessage(block.joint, block.cases, blocks.front().joint, blocks.front().cases);
        return out;
    }
    if (!out.rows.empty()) out.failure = AbsentJointsMessage(joints, out.rows.joints(), kStaadFileName);
    return out;
}

void ImportStaad(const std::function<void()>& beforeWriting) {
    const ImportInputs in = ReadImportInputs();
    if (in.path.empty()) return ReportImportFailure(kStaadNoPathMessage);
    if (!engine::hostApp().fileExists(in.path)) return ReportImportFailure(kFileNotFoundMessage);
    if (!IsForceUnit(in.forceUnit)) return ReportImportFailure(kBadForceUnitMessage);
    if (!IsMomentUnit(in.momentUnit)) return ReportImportFailure(kBadMomentUnitMessage);
    JointSet joints;
    if (std::string message = ReadImportJointList(in.jointList, joints); !message.empty())
        return ReportImportFailure(message);

    // The whole file first: a file that cannot be read to its end writes
    // nothing.
    std::vector<std::string> lines;
    bool lastLineEnded = true;
    try {
        std::unique_ptr<host::TextStream> file = engine::hostApp().openTextFile(in.path);
        while (!file->atEndOfStream()) lines.push_back(file->readLine());
        lastLineEnded = file->lastLineEnded();
        file->close();
    } catch (const HostError& e) {
        return ReportImportFailure(IsTooLarge(e) ? ImportTooLargeMessage(kStaadFileName) : std::string(kStaadOpenMessage));
    }

    const StaadReading reading = ReadStaadLines(lines, joints, in.forceUnit, in.momentUnit, lastLineEnded);
    if (!reading.failure.empty()) return ReportImportFailure(reading.failure);
    if (reading.rows.empty()) return ReportImportFailure(kStaadNoRowsMessage);
    if (beforeWriting) beforeWriting();
    WriteImportedRows(reading.rows.rows());
}

}  // namespace kb::reactions
