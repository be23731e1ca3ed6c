#include "reactions/staad_import.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A word of digits alone: how STAAD writes joints and load cases.
bool isWhole(const std::string& word) { return !word.empty() && std::all_of(word.begin(), word.end(), isDigit); }

// An echoed input line: its number with a closing point, then a word that
// is no number ("62. PRINT SUPPORT REACTION", "63. FINISH").
bool isEcho(const std::vector<std::string>& words) {
    const std::string& first = words[0];
    return first.size() >= 2 && first.back() == '.' && std::all_of(first.begin(), first.end() - 1, isDigit) &&
           (words.size() < 2 || !IsDecimalText(words[1]));
}

// The joint or load case of a STAAD word: digits alone ("007" is 7), from 1
// to 2,147,483,647.
std::optional<std::int32_t> staadKey(const std::string& word) {
    if (!isWhole(word)) return std::nullopt;
    const std::size_t first = word.find_first_not_of('0');
    if (first == std::string::npos || word.size() - first > 10) return std::nullopt;
    const long long n = std::stoll(word.substr(first));
    if (n > 2147483647) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

// Output files mark page breaks with form feeds: they, vertical tabs and
// stray carriage returns are blanks that take no column.
bool takesNoColumn(char c) { return c == '\f' || c == '\v' || c == '\r'; }
std::string blanked(std::string line) {
    std::replace_if(line.begin(), line.end(), takesNoColumn, ' ');
    return line;
}
// The character column of position at of a line.
std::size_t columnOf(const std::string& line, std::size_t at) {
    return at - static_cast<std::size_t>(std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at),
                                                       takesNoColumn));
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

constexpr const char* kStaadFieldNames[6] = {"FORCE-X", "FORCE-Y", "FORCE-Z", "MOM-X", "MOM-Y", "MOM-Z"};

// The six value words as Fx, Fy, Fz (kN) and Mx, My, Mz (kN.m); a word the
// import refuses (STAAD's "*******" for a value too wide for its column, a
// misplaced comma, a value too large) gives the message naming the line
// and the field instead.
std::string sixValues(const std::array<std::string, 6>& words, CommaUse commas, const std::string& forceUnit,
                      const std::string& momentUnit, std::int32_t line, std::array<double, 6>& v) {
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string& word = words[k];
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

// A reaction line of a joint the import takes, its shape and keys checked:
// the joint (0 on a continuation line, or on a joint line that continues
// its joint's block), the load case and the six value words.
struct StaadKeptLine {
    std::int32_t line = 0;
    std::int32_t joint = 0;
    std::int32_t loadCase = 0;
    std::array<std::string, 6> values;
};

// The joint blocks of a table, taken or not, as their lines come: each
// joint's block one run of lines naming each load case once, and every
// block's load cases those of the first block, in the same order.
class StaadBlocks {
public:
    enum class JointLine { NewBlock, SameBlock, Again };
    // A joint line of joint: a new block, the continuation of the block
    // just before it, or a joint met before (refused).
    JointLine joint(std::int32_t joint) {
        if (joint == joint_) return JointLine::SameBlock;
        if (!seen_.insert(joint).second) return JointLine::Again;
        endBlock();
        joint_ = joint;
        return JointLine::NewBlock;
    }
    // A load case of the current block; false when the block named it before.
    bool loadCase(std::int32_t c) {
        if (!caseSet_.insert(c).second) return false;
        cases_.push_back(c);
        return true;
    }
    // The joint of the block just before the next line; 0 before any.
    std::int32_t current() const { return joint_; }
    // After the last line: the first block whose load cases are not the
    // first block's, as StaadCaseMismatchMessage; "" when none.
    std::string mismatch() {
        endBlock();
        return mismatch_;
    }

private:
    void endBlock() {
        if (joint_ == 0) return;
        if (firstJoint_ == 0) {
            firstJoint_ = joint_;
            firstCases_ = cases_;
        } else if (mismatch_.empty() && cases_ != firstCases_) {
            mismatch_ = StaadCaseMismatchMessage(joint_, cases_, firstJoint_, firstCases_);
        }
        joint_ = 0;
        cases_.clear();
        caseSet_.clear();
    }

    std::unordered_set<std::int32_t> seen_;
    std::int32_t joint_ = 0;
    std::vector<std::int32_t> cases_;
    std::unordered_set<std::int32_t> caseSet_;
    std::int32_t firstJoint_ = 0;
    std::vector<std::int32_t> firstCases_;
    std::string mismatch_;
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
    const bool textExport = std::string(file) == kEtabsTextFileName;
    // Only a text export can be written with "," as its decimal mark.
    switch (fault) {
        case ValueFault::Comma:
            return ImportLineMessage(
                file, line,
                holds + "a comma may only group thousands (\"1,234.5\"). " +
                    (staad        ? "Use \".\" as the decimal mark."
                     : textExport ? "Export the table with \".\" as the decimal mark, or as a \";\"-separated "
                                    "file, where \",\" is read as the decimal mark."
                                  : "Export the table with \".\" as the decimal mark."));
        case ValueFault::AmbiguousComma:
            return ImportLineMessage(
                file, line,
                holds + "the comma may be a decimal mark or group thousands. " +
                    (staad        ? "Use \".\" as the decimal mark and no thousands separators."
                     : textExport ? "Export the table with \".\" as the decimal mark and no thousands separators, "
                                    "or as a \";\"-separated file without \".\", where \",\" is read as the "
                                    "decimal mark."
                                  : "Export the table with \".\" as the decimal mark and no thousands separators."));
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

std::string ImportSecondTableMessage(const char* file, std::int32_t line) {
    const bool staad = std::string(file) == kStaadFileName;
    return std::string("The ") + file + " holds a second support-reaction table at line " + numText(line) + ": " +
           (staad ? "print the reactions of every load case in one table." : "export the reactions as one table.") +
           NewLine() + kImportNothingDone;
}

std::string StaadEndsInTableMessage(std::int32_t lastReactionLine) {
    return "The STAAD output file ends inside its support-reaction table (line " + numText(lastReactionLine) +
           " is its last reaction line): the file may be cut short. Import the whole output file." + NewLine() +
           kImportNothingDone;
}

std::string StaadWordCountReason(std::size_t words, bool jointLine) {
    return "has " + numText(static_cast<std::int32_t>(words)) + " words where " +
           (jointLine ? "a joint line has at least 8 (the joint, a load case and six values)."
                      : "a continuation line has 7 (a load case and six values).");
}

std::string StaadJointAgainReason(std::int32_t joint, std::int32_t blockJoint) {
    return "prints joint " + numText(joint) + " a second time, after the block of joint " + numText(blockJoint) +
           ": the file may be damaged or hold its reactions twice.";
}

std::string StaadCaseAgainReason(std::int32_t loadCase, std::int32_t joint) {
    return "repeats load case " + numText(loadCase) + " of joint " + numText(joint) + ": the file may be damaged.";
}

std::string StaadAfterTableEndReason(std::int32_t endLine) {
    return "holds a reaction line right after line " + numText(endLine) +
           ", which ends the support-reaction table: the file may be damaged.";
}

bool IsStaadOutputLine(const std::string& line) {
    const std::vector<std::string> words = SplitBlanks(blanked(line));
    return (!words.empty() && isEcho(words)) || contains(UCase(line), "-- PAGE NO.");
}

StaadReading ReadStaadTable(LineSource& lines, bool output, const JointSet& joints,
                            const std::string& forceUnit, const std::string& momentUnit) {
    StaadReading out;
    auto refuse = [&out](std::string message) {
        out.failure = std::move(message);
        return out;
    };
    auto lineRefused = [&refuse](std::int32_t line, const std::string& reason) {
        return refuse(ImportLineMessage(kStaadFileName, line, reason));
    };
    // The values of the lines taken, read once every line has been placed
    // (or a limit has ended the reading): the first refused stops there.
    std::vector<StaadKeptLine> taken;
    auto readValues = [&]() {
        for (const StaadKeptLine& k : taken) {
            if (k.joint != 0 && !out.rows.startJoint(k.joint)) return out.rows.limitMessage();
            ImportedRow row;
            row.loadCase = k.loadCase;
            std::string failure =
                sixValues(k.values, CommaUse::GroupsThousands, forceUnit, momentUnit, k.line, row.values);
            if (!failure.empty()) return failure;
            if (!out.rows.add(std::move(row))) return out.rows.limitMessage();
        }
        return std::string();
    };
    // A limit passed: an earlier line's refused value wins over it.
    auto limitPassed = [&](const std::string& limit) {
        std::string failure = readValues();
        return refuse(failure.empty() ? limit : failure);
    };

    enum class Table { None, Open, Interrupted, Closed };
    Table table = Table::None;
    std::size_t jointEnd = std::string::npos;  // the column where the heading's JOINT ends
    std::int32_t lastReactionLine = 0;
    std::int32_t closedAt = 0;      // the line that just closed the table; 0 none
    std::int32_t currentJoint = 0;  // the joint of the last joint line; 0 none
    bool currentTaken = false;      // whether that joint is imported
    StaadBlocks blocks;
    std::int32_t takenJoints = 0;     // the distinct joints taken
    std::int32_t takenBlockRows = 0;  // the rows of the current block taken

    std::string raw;
    for (std::int32_t lineNo = 1; lines.next(raw); ++lineNo) {
        const std::string line = blanked(raw);
        const std::vector<std::string> words = SplitBlanks(line);
        if (words.empty()) continue;
        // The first line after the one that closed the table.
        if (closedAt != 0 && !isSeparator(line)) {
            if (isWhole(words[0])) return lineRefused(lineNo, StaadAfterTableEndReason(closedAt));
            closedAt = 0;
        }
        const std::string upper = UCase(line);
        bool jointLine = false;
        if (output) {
            const bool inTable = table == Table::Open || table == Table::Interrupted;
            if (isEcho(words)) {
                if (inTable) {
                    table = Table::Closed;
                    closedAt = lineNo;
                }
                continue;
            }
            if (contains(upper, "SUPPORT REACTION")) {
                if (table == Table::Closed) return refuse(ImportSecondTableMessage(kStaadFileName, lineNo));
                table = Table::Open;
                continue;
            }
            if (contains(upper, "-- PAGE NO.")) {
                if (table == Table::Open) table = Table::Interrupted;
                continue;
            }
            if (!inTable) continue;
            // The column heading: STAAD right-aligns joint numbers under
            // JOINT and prints load cases to its right.
            if (contains(upper, "JOINT") && contains(upper, "LOAD")) {
                jointEnd = columnOf(raw, upper.find("JOINT")) + 4;
                continue;
            }
            if (isSeparator(line)) continue;
            // The next table's title, the end banner.
            if (!isWhole(words[0]) && !HoldsDigit(line)) {
                table = Table::Closed;
                closedAt = lineNo;
                continue;
            }
            if (lines.lastCut()) return lineRefused(lineNo, kStaadCutReason);
            jointLine = columnOf(raw, raw.find_first_not_of(" \t\f\v\r")) <= jointEnd;
            if (!isWhole(words[0]))
                return refuse(jointLine ? ImportKeyMessage(kStaadFileName, lineNo, "JOINT", words[0], "joint number")
                                        : ImportKeyMessage(kStaadFileName, lineNo, "LOAD", words[0],
                                                           "load-case number"));
            if (table == Table::Interrupted) return lineRefused(lineNo, kStaadAfterPageHeaderReason);
            if (jointEnd == std::string::npos) return lineRefused(lineNo, kStaadAboveColumnsReason);
            if (jointLine ? words.size() < 8 : words.size() != 7)
                return lineRefused(lineNo, StaadWordCountReason(words.size(), jointLine));
        } else {
            // The end of a run's results: nothing after it belongs to the
            // reaction table it closes.
            if (contains(upper, "END OF LATEST ANALYSIS RESULT")) {
                if (table == Table::Open) closedAt = lineNo;
                table = Table::Closed;
                currentJoint = 0;
                currentTaken = false;
                continue;
            }
            if (contains(upper, "SUPPORT REACTION")) {
                table = Table::Open;
                continue;
            }
            if (table != Table::Open) continue;
            if (contains(upper, "JOINT") && contains(upper, "LOAD")) continue;
            if (isSeparator(line)) continue;
            // A line that does not start with a number ends the table (the
            // heading of the next table), unless its first word begins with
            // a digit: a damaged key.
            if (!IsDecimalText(words[0])) {
                if (!isDigit(words[0][0])) {
                    table = Table::Closed;
                    closedAt = lineNo;
                    continue;
                }
                if (lines.lastCut()) return lineRefused(lineNo, kStaadCutReason);
                return refuse(words.size() >= 8
                                  ? ImportKeyMessage(kStaadFileName, lineNo, "JOINT", words[0], "joint number")
                                  : ImportKeyMessage(kStaadFileName, lineNo, "LOAD", words[0], "load-case number"));
            }
            if (lines.lastCut()) return lineRefused(lineNo, kStaadCutReason);
            if (words.size() < 7) return lineRefused(lineNo, kStaadShortReason);
            jointLine = words.size() >= 8;
        }

        // A reaction line: none is passed over.
        StaadKeptLine k;
        k.line = lineNo;
        std::size_t from = 1;
        bool newBlock = false;
        if (jointLine) {
            const std::optional<std::int32_t> joint = staadKey(words[0]);
            if (!joint) return refuse(ImportKeyMessage(kStaadFileName, lineNo, "JOINT", words[0], "joint number"));
            const std::int32_t blockBefore = blocks.current();
            switch (blocks.joint(*joint)) {
                case StaadBlocks::JointLine::Again:
                    return lineRefused(lineNo, StaadJointAgainReason(*joint, blockBefore));
                case StaadBlocks::JointLine::NewBlock:
                    newBlock = true;
                    k.joint = *joint;
                    break;
                case StaadBlocks::JointLine::SameBlock:
                    break;
            }
            currentJoint = *joint;
            currentTaken = joints.empty() || joints.contains(*joint);
            from = 2;
        } else if (currentJoint == 0) {
            return lineRefused(lineNo, kStaadOrphanReason);
        }
        const std::optional<std::int32_t> lc = staadKey(words[from - 1]);
        if (!lc) return refuse(ImportKeyMessage(kStaadFileName, lineNo, "LOAD", words[from - 1], "load-case number"));
        if (!blocks.loadCase(*lc)) return lineRefused(lineNo, StaadCaseAgainReason(*lc, blocks.current()));
        lastReactionLine = lineNo;
        if (!currentTaken) continue;
        // The limits of the table, counted as its lines come.
        if (newBlock) {
            if (takenJoints >= shell::kMaxSupportJoints) return limitPassed(JointLimitMessage());
            ++takenJoints;
            takenBlockRows = 0;
        }
        if (takenBlockRows >= shell::kMaxLoadCombinations) return limitPassed(CaseLimitMessage());
        ++takenBlockRows;
        k.loadCase = *lc;
        std::copy(words.begin() + static_cast<std::ptrdiff_t>(from),
                  words.begin() + static_cast<std::ptrdiff_t>(from) + 6, k.values.begin());
        taken.push_back(std::move(k));
    }
    // An output never ends inside its reaction table: the echoed FINISH and
    // the end-of-run banner follow it.
    if (output && (table == Table::Open || table == Table::Interrupted) && lastReactionLine != 0)
        return refuse(StaadEndsInTableMessage(lastReactionLine));

    // Then the values of the lines taken.
    if (std::string failure = readValues(); !failure.empty()) return refuse(std::move(failure));
    // In an analysis output every support joint reports every load case: a
    // joint with other cases means a cut or damaged file.
    if (std::string mismatch = blocks.mismatch(); !mismatch.empty()) return refuse(std::move(mismatch));
    if (!out.rows.empty()) out.failure = AbsentJointsMessage(joints, out.rows.joints(), kStaadFileName);
    return out;
}

StaadReading ReadStaadLines(const std::vector<std::string>& lines, const JointSet& joints,
                            const std::string& forceUnit, const std::string& momentUnit, bool lastLineEnded) {
    const bool output = std::any_of(lines.begin(), lines.end(), IsStaadOutputLine);
    LineSource source(lines, lastLineEnded);
    return ReadStaadTable(source, output, joints, forceUnit, momentUnit);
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

    // The whole file is read before anything is written: a file that cannot
    // be read to its end writes nothing.  A first reading learns whether
    // it is an output.
    bool output = false;
    StaadReading reading;
    try {
        std::unique_ptr<host::TextStream> file = engine::hostApp().openTextFile(in.path);
        while (!output && !file->atEndOfStream()) output = IsStaadOutputLine(file->readLine());
        file->close();
        file = engine::hostApp().openTextFile(in.path);
        LineSource source(*file);
        reading = ReadStaadTable(source, output, joints, in.forceUnit, in.momentUnit);
        file->close();
    } catch (const HostError& e) {
        return ReportImportFailure(IsTooLarge(e) ? ImportTooLargeMessage(kStaadFileName) : std::string(kStaadOpenMessage));
    }

    if (!reading.failure.empty()) return ReportImportFailure(reading.failure);
    if (reading.rows.empty()) return ReportImportFailure(kStaadNoRowsMessage);
    if (beforeWriting) beforeWriting();
    WriteImportedRows(reading.rows.rows());
}

}  // namespace kb::reactions
