#include "reactions/etabs_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "engine/engine.h"
#include "reactions/numbers.h"
#include "shell/reaction_units.h"
#include "shell/reaction_sheet.h"

namespace kb::reactions {

using engine::hostApp;

namespace {

// Deletes every "Joint=", in any letter case.
std::string withoutJointPrefix(const std::string& text) {
    static const std::string prefix = "joint=";
    std::string out;
    const std::string lower = LCase(text);
    std::size_t from = 0;
    for (std::size_t at; (at = lower.find(prefix, from)) != std::string::npos; from = at + prefix.size())
        out.append(text, from, at - from);
    out.append(text, from, std::string::npos);
    return out;
}

// The delimiter SplitFields splits a line at; ' ' for runs of blanks.
char delimiterOf(const std::string& line) {
    for (char d : {'\t', ',', ';'})
        if (line.find(d) != std::string::npos) return d;
    return ' ';
}

FieldList splitAt(const std::string& line, char delimiter) {
    return delimiter == ' ' ? SplitBlanks(line) : SplitQuoted(line, delimiter);
}

// A field of a text export: blanks and tabs removed at both ends.
std::string trimField(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A title line: "TABLE:" at its start, in any letter case, blanks and a
// quote before it aside.
bool isTitle(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at != std::string::npos && line[at] == '"') at = line.find_first_not_of(" \t", at + 1);
    return at != std::string::npos && UCase(line.substr(at, 6)) == "TABLE:";
}
// Whether a title names the reaction table: "Joint Reactions" in any
// letter case, quotes ignored.
bool namesReactions(const std::string& title) {
    std::string text = LCase(title);
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text.find("joint reactions") != std::string::npos;
}

constexpr const char* kEtabsFieldNames[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
// The names of the eight columns read, as the messages give them.
constexpr const char* kEtabsRoleNames[8] = {"joint", "load case", "FX", "FY", "FZ", "MX", "MY", "MZ"};

// Which of the eight columns read a line of count fields lacks first, in
// the order the columns stand; 8 when it reaches them all.
std::size_t firstMissingRole(const HeaderColumns& header, std::size_t count) {
    std::size_t missing = 8;
    for (std::size_t k = 0; k < 8; ++k) {
        const auto at = static_cast<std::size_t>(header.role[k]);
        if (at >= count && (missing == 8 || header.role[k] < header.role[missing])) missing = k;
    }
    return missing;
}

// Reads the whole text file; the message of the failure ("" when read).
std::string readAllLines(const std::string& path, std::vector<std::string>& lines, bool& lastLineEnded) {
    try {
        std::unique_ptr<host::TextStream> file = hostApp().openTextFile(path);
        while (!file->atEndOfStream()) lines.push_back(file->readLine());
        lastLineEnded = file->lastLineEnded();
        file->close();
        return {};
    } catch (const HostError& e) {
        return IsTooLarge(e) ? ImportTooLargeMessage(kEtabsTextFileName) : std::string(kEtabsTextOpenMessage);
    }
}

// The records of an export workbook's first worksheet, every filled row
// from the first below the header to the last used row of any column read
// (a units row first aside); failure receives the message of a joint or
// case cell that holds an error value (its text, "Error 2015", would read
// as joint 2015) or a boolean, or of an empty case.
std::vector<EtabsRecord> workbookRecords(host::Sheet& sheet, std::string& failure) {
    constexpr std::int32_t kHeaderRows = 10;
    constexpr std::int32_t kMaxHeaderColumns = 256;
    host::RangePtr used = sheet.usedRange();
    const std::int32_t lastColumn =
        std::min(used->column() + used->columnsCount() - 1, kMaxHeaderColumns);
    const std::int32_t lastUsedRow = used->row() + used->rowsCount() - 1;
    auto text = [&sheet](std::int32_t row, std::int32_t column) {
        return Trim(CStr(sheet.cells(row, column)->value()));
    };

    // The heading row, found as in a text export; otherwise the classic
    // layout: data from row 5, joint in B, case in D, FX..MZ in E..J.
    std::int32_t jointColumn = 2, caseColumn = 4, stepColumn = 0, firstRow = 5;
    std::array<std::int32_t, 6> valueColumns{5, 6, 7, 8, 9, 10};
    for (std::int32_t row = 1; row <= std::min(kHeaderRows, lastUsedRow); ++row) {
        FieldList fields;
        for (std::int32_t column = 1; column <= lastColumn; ++column) fields.push_back(text(row, column));
        const HeaderColumns header = FindHeaderColumns(fields);
        if (!header.found) continue;
        jointColumn = header.role[0] + 1;
        caseColumn = header.role[1] + 1;
        for (std::size_t k = 0; k < 6; ++k) valueColumns[k] = header.role[k + 2] + 1;
        stepColumn = header.stepType + 1;
        firstRow = row + 1;
        break;
    }

    // Every row down to the last used one of any column read, the sheet's
    // last row included: End(xlUp) from a filled last cell stops at the
    // filled cell above it.
    const std::array<std::int32_t, 9> readColumns{jointColumn,     caseColumn,      stepColumn,
                                                  valueColumns[0], valueColumns[1], valueColumns[2],
                                                  valueColumns[3], valueColumns[4], valueColumns[5]};
    std::int32_t lastRow = firstRow - 1;
    for (std::int32_t column : readColumns) {
        if (column <= 0) continue;
        const host::RangePtr bottom = sheet.cells(host::kMaxRows, column);
        lastRow = std::max(lastRow, bottom->value().isEmpty() ? bottom->end(host::xlUp)->row() : host::kMaxRows);
    }
    // The row above the next one that holds anything in a column read, from
    // an empty row: a long run of empty rows (a stray value far below the
    // table) is crossed at once.
    constexpr std::int32_t kRowsBeforeJump = 64;
    auto beforeNextFilled = [&](std::int32_t row) {
        std::int32_t next = host::kMaxRows;
        for (std::int32_t column : readColumns) {
            if (column <= 0) continue;
            const host::RangePtr cell = sheet.cells(row, column);
            if (!cell->value().isEmpty()) return row;
            next = std::min(next, cell->end(host::xlDown)->row());
        }
        return std::max(next, row + 1) - 1;
    };

    std::vector<EtabsRecord> records;
    bool unitsMayFollow = true;
    std::int32_t emptyRun = 0;
    auto filled = [](const Variant& v) { return !v.isEmpty() && !(v.isString() && Trim(v.stringValue()).empty()); };
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        const Variant joint = sheet.cells(row, jointColumn)->value();
        const Variant caseCell = sheet.cells(row, caseColumn)->value();
        std::array<Variant, 6> values;
        for (std::size_t k = 0; k < 6; ++k) values[k] = sheet.cells(row, valueColumns[k])->value();
        const bool anyValue = std::any_of(values.begin(), values.end(), filled);
        if (!filled(joint) && !filled(caseCell) && !anyValue) {
            if (++emptyRun >= kRowsBeforeJump) row = beforeNextFilled(row);
            continue;
        }
        emptyRun = 0;
        for (const auto& [cell, field] : {std::pair{&joint, "joint"}, std::pair{&caseCell, "load case"}}) {
            if (!cell->isError() && !cell->isBoolean()) continue;
            failure = ImportLineMessage(kEtabsExcelFileName, row, EtabsErrorCellReason(field, cell->isBoolean()));
            return records;
        }
        // The units row: the first filled row below the header, without a
        // digit.
        const auto digit = [](const Variant& v) { return !v.isError() && HoldsDigit(CStr(v)); };
        if (std::exchange(unitsMayFollow, false) && anyValue && std::none_of(values.begin(), values.end(), digit) &&
            !digit(joint) && !digit(caseCell))
            continue;
        EtabsRecord rec;
        rec.joint = Trim(withoutJointPrefix(CStr(joint)));
        rec.caseText = Trim(CStr(caseCell));
        if (rec.caseText.empty()) {
            failure = ImportLineMessage(kEtabsExcelFileName, row, kEtabsNoCaseReason);
            return records;
        }
        if (stepColumn > 0) rec.stepType = text(row, stepColumn);
        rec.line = row;
        rec.values = values;
        records.push_back(std::move(rec));
    }
    return records;
}

// Switches screen updating and alerts off, and on again at the end (also
// after a failure's message, which leaves screen updating off).
class QuietHost {
public:
    QuietHost() {
        hostApp().setScreenUpdating(false);
        hostApp().setDisplayAlerts(false);
    }
    ~QuietHost() { restore(); }
    // Switches screen updating and alerts back on (once).
    void restore() {
        if (restored_) return;
        restored_ = true;
        try {
            hostApp().setScreenUpdating(true);
            hostApp().setDisplayAlerts(true);
        } catch (const HostError&) {
        }
    }
    QuietHost(const QuietHost&) = delete;
    QuietHost& operator=(const QuietHost&) = delete;

private:
    bool restored_ = false;
};

// Reads the joint list on the sheet; false after its message.
bool sheetJointList(JointSet& joints) {
    const std::string text = Trim(shell::ReactionSheet().control("txtJointList").text());
    const std::string message = ReadImportJointList(text, joints);
    if (message.empty()) return true;
    ReportImportFailure(message);
    return false;
}

}  // namespace

// ---- fields and headings --------------------------------------------------------------------

FieldList SplitFields(const std::string& line) { return splitAt(line, delimiterOf(line)); }

std::string EtabsOpenQuoteMessage(std::int32_t line) {
    return "The ETABS TXT/CSV export is cut or damaged: a quoted field on line " + numText(line) +
           " is not closed. Please export the Joint Reactions table from ETABS again.";
}

FieldList SplitQuoted(const std::string& line, char delimiter, bool* openQuote) {
    FieldList fields;
    std::string current;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == delimiter && !quoted) {
            fields.push_back(trimField(current));
            current.clear();
        } else {
            current += c;
        }
    }
    fields.push_back(trimField(current));
    if (openQuote != nullptr) *openQuote = quoted;
    return fields;
}

std::string NormalizeHeader(const std::string& text) {
    static const char* const kUnitSuffixes[] = {" kn m",  " knm",   " n m",  " nm", " kip ft", " kip in",
                                                " lbf ft", " kgf m", " tf m", " kn", " n"};
    std::string s = LCase(Trim(text));
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    for (char c : std::string("_-/\\.()[]{}:")) std::replace(s.begin(), s.end(), c, ' ');
    s = ws::Trim(s);
    for (const char* suffix : kUnitSuffixes) ReplaceAll(s, suffix, "");
    s = ws::Trim(s);
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

HeaderIndex BuildHeaderIndex(const FieldList& fields) {
    HeaderIndex index;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string name = NormalizeHeader(fields[i]);
        if (!name.empty()) index.emplace(std::move(name), static_cast<std::int32_t>(i));
    }
    return index;
}

std::int32_t FindHeaderColumn(const HeaderIndex& index, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto it = index.find(NormalizeHeader(name));
        if (it != index.end()) return it->second;
    }
    return -1;
}

const std::array<std::vector<std::string>, 8>& HeaderAliasTable() {
    static const std::array<std::vector<std::string>, 8> table = {{
        {"Joint", "Joint Label", "JointLabel", "Unique Name", "UniqueName", "Point", "PointObj", "PointObject"},
        {"OutputCase", "LoadCase", "Load Case", "Combo", "Combination", "CaseCombo", "Case/Combination", "Case",
         "Load Combination", "LoadCombination", "Load Case/Combo"},
        {"F1", "FX", "GlobalFX", "Global F1", "Global X Reaction"},
        {"F2", "FY", "GlobalFY", "Global F2", "Global Y Reaction"},
        {"F3", "FZ", "GlobalFZ", "Global F3", "Global Z Reaction"},
        {"M1", "MX", "GlobalMX", "Global M1", "Global X Moment"},
        {"M2", "MY", "GlobalMY", "Global M2", "Global Y Moment"},
        {"M3", "MZ", "GlobalMZ", "Global M3", "Global Z Moment"},
    }};
    return table;
}

const std::vector<std::string>& StepTypeHeadings() {
    static const std::vector<std::string> names = {"Step Type", "StepType"};
    return names;
}

HeaderColumns FindHeaderColumns(const FieldList& fields) {
    HeaderColumns h;
    const HeaderIndex index = BuildHeaderIndex(fields);
    h.found = true;
    for (std::size_t k = 0; k < 8; ++k) {
        h.role[k] = FindHeaderColumn(index, HeaderAliasTable()[k]);
        if (h.role[k] < 0) h.found = false;
    }
    h.stepType = FindHeaderColumn(index, StepTypeHeadings());
    return h;
}

// ---- joints and cases ---------------------------------------------------------------------------

std::int32_t DigitsOnly(const std::string& text) {
    std::int64_t value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            any = true;
            value = value * 10 + (c - '0');
            if (value > 2147483647) raise(err::Overflow);
        } else if (any) {
            break;
        }
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> JointKey(const std::string& text) {
    const std::string t = Trim(text);
    if (IsDecimalText(t)) return TableNumber(t);
    if (!HoldsDigit(t)) return std::nullopt;
    std::int32_t n;
    try {
        n = DigitsOnly(t);
    } catch (const HostError&) {
        return std::nullopt;
    }
    if (n < 1) return std::nullopt;
    return n;
}

std::string CaseLabel(const std::string& caseText, CaseNumberMap& map, std::int32_t& next) {
    const std::string text = Trim(caseText);
    if (text.empty()) return {};
    auto it = map.find(text);
    if (it == map.end()) {
        it = map.emplace(text, numText(next)).first;
        ++next;
    }
    return it->second + " " + text;
}

// ---- reading --------------------------------------------------------------------------------------

EtabsTextReading ReadEtabsTextLines(const std::vector<std::string>& lines, bool lastLineEnded) {
    EtabsTextReading out;
    HeaderColumns header;
    std::size_t headerFields = 0;
    char delimiter = ' ';
    bool otherTitle = false;     // the last title above the header names another table
    bool ended = false;          // a title has ended the reaction table
    bool unitsMayFollow = false;  // the next line that is not blank may be the units row
    bool anyPoint = false;
    auto refuse = [&out](std::int32_t line, const std::string& reason) {
        out.failure = ImportLineMessage(kEtabsTextFileName, line, reason);
        return out;
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::int32_t lineNo = static_cast<std::int32_t>(i + 1);
        const bool cut = i + 1 == lines.size() && !lastLineEnded;
        if (isTitle(line)) {
            if (!out.headerFound) {
                otherTitle = !namesReactions(line);
                continue;
            }
            if (cut && !ended) return refuse(lineNo, kEtabsCutReason);
            if (namesReactions(line)) {
                out.failure = ImportSecondTableMessage(kEtabsTextFileName, lineNo);
                return out;
            }
            ended = true;
            continue;
        }
        if (ended) continue;
        // Before the header every line is split at its own delimiter, and
        // the header fixes the delimiter of the lines below it.
        const char at = out.headerFound ? delimiter : delimiterOf(line);
        bool openQuote = false;
        const FieldList fields = at == ' ' ? SplitBlanks(line) : SplitQuoted(line, at, &openQuote);
        // A field cut inside its quotes is never read as a value.
        if (openQuote) {
            out.failure = EtabsOpenQuoteMessage(lineNo);
            return out;
        }
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) continue;
        if (!out.headerFound) {
            header = FindHeaderColumns(fields);
            if (header.found && !otherTitle) {
                out.headerFound = true;
                headerFields = fields.size();
                delimiter = at;
                unitsMayFollow = true;
            }
            continue;
        }
        if (cut) return refuse(lineNo, kEtabsCutReason);

        auto field = [&fields, &header](std::size_t role) {
            const auto k = static_cast<std::size_t>(header.role[role]);
            return k < fields.size() ? fields[k] : std::string();
        };
        const std::string joint = Trim(withoutJointPrefix(field(0)));
        // The header again (a joint heading holds no digit).
        if (!HoldsDigit(joint)) {
            const HeaderColumns again = FindHeaderColumns(fields);
            if (again.found) {
                if (again.role != header.role || again.stepType != header.stepType)
                    return refuse(lineNo, kEtabsMovedHeaderReason);
                unitsMayFollow = true;
                continue;
            }
        }
        // The units row: the first line below a header, without a digit.
        if (std::exchange(unitsMayFollow, false)) {
            bool digit = HoldsDigit(joint) || HoldsDigit(field(1)), values = false;
            for (std::size_t k = 2; k < 8; ++k) {
                digit = digit || HoldsDigit(field(k));
                values = values || !field(k).empty();
            }
            if (!digit && values) continue;
        }

        // A row: complete, or the import is refused.
        if (const std::size_t missing = firstMissingRole(header, fields.size()); missing < 8)
            return refuse(lineNo, EtabsMissingFieldReason(kEtabsRoleNames[missing]));
        // A "," or a blank may stand inside a number or a name and shift
        // every later field; a tab or a ";" may end a line in empty fields.
        if (fields.size() > headerFields &&
            (delimiter == ',' || delimiter == ' ' ||
             std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(headerFields), fields.end(),
                         [](const std::string& f) { return !f.empty(); })))
            return refuse(lineNo, EtabsWideReason(fields.size(), headerFields));
        EtabsRecord rec;
        rec.joint = joint;
        rec.caseText = field(1);
        if (rec.caseText.empty()) return refuse(lineNo, kEtabsNoCaseReason);
        if (header.stepType >= 0 && static_cast<std::size_t>(header.stepType) < fields.size())
            rec.stepType = fields[header.stepType];
        rec.line = lineNo;
        for (std::size_t k = 0; k < 6; ++k) {
            const std::string& value = fields[header.role[k + 2]];
            anyPoint = anyPoint || value.find('.') != std::string::npos;
            rec.values[k] = Variant(value);
        }
        out.records.push_back(std::move(rec));
    }
    out.decimalComma = out.headerFound && delimiter == ';' && !anyPoint;
    return out;
}

std::string EtabsWideReason(std::size_t fields, std::size_t headerFields) {
    return "has " + numText(static_cast<std::int32_t>(fields)) + " fields where its header line has " +
           numText(static_cast<std::int32_t>(headerFields)) +
           ": a name or a value holds an unquoted \",\" or a stray delimiter, so its columns cannot be told apart.";
}

std::string EtabsMissingFieldReason(const char* field) { return std::string("has no ") + field + " field."; }

std::string EtabsErrorCellReason(const char* field, bool boolean) {
    return std::string(boolean ? "holds a boolean value (TRUE or FALSE) in its " : "holds an error value in its ") +
           field + " field.";
}

std::string EtabsNoJointReason(const std::string& joint) {
    return "holds no joint number in its joint field (\"" + joint + "\").";
}

std::string EtabsNumberMessage(const char* file, std::int32_t line, const char* field, const std::string& text) {
    return ImportValueMessage(file, line, field, text, ValueFault::NoNumber);
}

EtabsRows TakeEtabsRecords(const std::vector<EtabsRecord>& records, const JointSet& joints,
                           const std::string& forceUnit, const std::string& momentUnit, bool decimalComma,
                           const char* file) {
    struct Group {
        std::int32_t joint;
        std::vector<std::string> cases;
        std::vector<std::string> labels;
        std::vector<std::array<double, 6>> values;
    };
    EtabsRows out;
    std::vector<Group> groups;
    std::map<std::int32_t, std::size_t> groupOf;
    CaseNumberMap numbers;
    std::int32_t next = 1001;

    const CommaUse commas = decimalComma ? CommaUse::DecimalMark : CommaUse::GroupsThousands;

    for (const EtabsRecord& rec : records) {
        if (!HoldsDigit(rec.joint)) {
            // Every row names a joint; one without a digit ("Base") is no
            // joint a list can pick.
            if (Trim(rec.joint).empty() || joints.empty()) {
                out.failure = ImportLineMessage(file, rec.line, EtabsNoJointReason(Trim(rec.joint)));
                return out;
            }
            continue;
        }
        const std::optional<std::int32_t> joint = JointKey(rec.joint);
        if (!joint) {
            out.failure = ImportKeyMessage(file, rec.line, "joint", Trim(rec.joint), "joint number");
            return out;
        }
        if (!joints.empty() && !joints.contains(*joint)) continue;
        std::string caseText = Trim(rec.caseText);
        // Envelope rows come as a Max and a Min row of one case.
        const std::string step = Trim(rec.stepType);
        if (!step.empty()) caseText += " " + step;

        std::array<double, 6> v{};
        for (std::size_t k = 0; k < 6; ++k) {
            const Variant& value = rec.values[k];
            const ValueFault fault =
                value.isNumber()   ? ImportedReaction(value.numberValue(), k, forceUnit, momentUnit, v[k])
                : value.isString() ? ImportedReaction(value.stringValue(), commas, k, forceUnit, momentUnit, v[k])
                                   : ValueFault::NoNumber;
            if (fault != ValueFault::None) {
                out.failure = ImportValueMessage(file, rec.line, kEtabsFieldNames[k],
                                                 value.isString() ? value.stringValue()
                                                 : value.isEmpty() ? std::string()
                                                                   : CStr(value),
                                                 fault);
                return out;
            }
        }
        auto found = groupOf.find(*joint);
        if (found == groupOf.end()) {
            found = groupOf.emplace(*joint, groups.size()).first;
            groups.push_back(Group{*joint, {}, {}, {}});
        }
        Group& g = groups[found->second];
        g.labels.push_back(CaseLabel(caseText, numbers, next));
        g.cases.push_back(std::move(caseText));
        g.values.push_back(v);
    }

    // Every key and value read, then the limits of the table.
    if (groups.size() > static_cast<std::size_t>(shell::kMaxSupportJoints)) {
        out.failure = JointLimitMessage();
        return out;
    }
    if (std::any_of(groups.begin(), groups.end(), [](const Group& g) {
            return g.cases.size() > static_cast<std::size_t>(shell::kMaxLoadCombinations);
        })) {
        out.failure = CaseLimitMessage();
        return out;
    }
    // The table is counted by its first joint's block: every joint must
    // have that block's cases, each once, in the same order.
    if (!groups.empty()) {
        const std::vector<std::string>& first = groups.front().cases;
        const bool repeats = std::set<std::string>(first.begin(), first.end()).size() != first.size();
        const bool differ =
            std::any_of(groups.begin(), groups.end(), [&first](const Group& g) { return g.cases != first; });
        if (repeats || differ) {
            out.failure = kEtabsCaseOrderMessage;
            return out;
        }
    }
    if (!groups.empty()) {
        std::vector<std::int32_t> found;
        for (const Group& g : groups) found.push_back(g.joint);
        out.failure = AbsentJointsMessage(joints, found, file);
        if (!out.failure.empty()) return out;
    }
    for (const Group& g : groups) {
        out.rows.startJoint(g.joint);
        for (std::size_t i = 0; i < g.labels.size(); ++i) {
            ImportedRow row;
            row.caseLabel = g.labels[i];
            row.values = g.values[i];
            out.rows.add(std::move(row));
        }
    }
    return out;
}

// ---- the import ---------------------------------------------------------------------------------------

void ImportEtabsExcel(const std::string& path, const std::string& forceUnit, const std::string& momentUnit,
                      const std::function<void()>& beforeWriting) {
    JointSet joints;
    if (!sheetJointList(joints)) return;

    host::Workbook* book = nullptr;
    try {
        book = &hostApp().openWorkbook(path, true);
    } catch (const HostError& e) {
        // A workbook above one of the host's limits: the host's reason
        // names the limit.
        return ReportImportFailure(IsTooLarge(e) ? std::string("The ") + kEtabsExcelFileName +
                                                       " is too large to import: " + e.description()
                                                 : std::string(kEtabsExcelOpenMessage));
    }
    std::vector<EtabsRecord> records;
    std::string failure;
    bool read = true;
    try {
        records = workbookRecords(book->sheet(1), failure);
    } catch (const HostError&) {
        read = false;
    }
    // The export is closed again whatever happened while it was read.
    try {
        book->close(false);
    } catch (const HostError&) {
    }
    if (!read) return ReportImportFailure(kEtabsExcelOpenMessage);
    if (!failure.empty()) return ReportImportFailure(failure);

    const EtabsRows taken = TakeEtabsRecords(records, joints, forceUnit, momentUnit, false, kEtabsExcelFileName);
    if (!taken.failure.empty()) return ReportImportFailure(taken.failure);
    if (taken.rows.empty()) return ReportImportFailure(kEtabsExcelNoRowsMessage);
    if (beforeWriting) beforeWriting();
    WriteImportedRows(taken.rows.rows());
}

void ImportEtabsText(const std::string& path, const std::string& forceUnit, const std::string& momentUnit,
                     const std::function<void()>& beforeWriting) {
    JointSet joints;
    if (!sheetJointList(joints)) return;

    std::vector<std::string> lines;
    bool lastLineEnded = true;
    if (const std::string failed = readAllLines(path, lines, lastLineEnded); !failed.empty())
        return ReportImportFailure(failed);
    const EtabsTextReading reading = ReadEtabsTextLines(lines, lastLineEnded);
    if (!reading.failure.empty()) return ReportImportFailure(reading.failure);
    if (!reading.headerFound) return ReportImportFailure(kEtabsHeaderMessage);

    const EtabsRows taken = TakeEtabsRecords(reading.records, joints, forceUnit, momentUnit, reading.decimalComma);
    if (!taken.failure.empty()) return ReportImportFailure(taken.failure);
    if (taken.rows.empty()) return ReportImportFailure(kEtabsTextNoRowsMessage);
    if (beforeWriting) beforeWriting();
    WriteImportedRows(taken.rows.rows());
}

void ImportEtabs(const std::function<void()>& beforeWriting) {
    const ImportInputs in = ReadImportInputs();
    if (in.path.empty()) return ReportImportFailure(kEtabsNoPathMessage);
    if (!hostApp().fileExists(in.path)) return ReportImportFailure(kFileNotFoundMessage);
    if (!IsForceUnit(in.forceUnit)) return ReportImportFailure(kBadForceUnitMessage);
    if (!IsMomentUnit(in.momentUnit)) return ReportImportFailure(kBadMomentUnitMessage);

    const std::size_t dot = in.path.rfind('.');
    const std::string extension = LCase(dot == std::string::npos ? in.path : in.path.substr(dot + 1));

    QuietHost quiet;
    // The table is emptied only when the export's rows will be written.
    const auto emptyTable = [&beforeWriting] {
        if (beforeWriting) beforeWriting();
        shell::ReactionSheet().range("A2:H" + std::to_string(host::kMaxRows))->clearContents();
    };
    if (extension == "xlsx" || extension == "xls" || extension == "xlsm") {
        ImportEtabsExcel(in.path, in.forceUnit, in.momentUnit, emptyTable);
    } else if (extension == "txt" || extension == "csv" || extension == "tsv") {
        ImportEtabsText(in.path, in.forceUnit, in.momentUnit, emptyTable);
    } else {
        quiet.restore();
        ReportImportFailure(kEtabsFormatMessage);
    }
}

}  // namespace kb::reactions
