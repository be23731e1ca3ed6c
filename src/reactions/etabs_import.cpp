#include "reactions/etabs_import.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "core/convert.h"
#include "core/error.h"
#include "core/wsfunc.h"
#include "engine/engine.h"
#include "reactions/line_source.h"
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

// SplitQuoted into `out`, reusing its strings (a reader splits every line
// into the same list); true when a quote is left open.
bool splitQuotedInto(const std::string& line, char delimiter, FieldList& out) {
    std::size_t count = 0;
    auto nextField = [&out, &count]() -> std::string& {
        if (count == out.size()) out.emplace_back();
        std::string& f = out[count++];
        f.clear();
        return f;
    };
    auto trimmed = [](std::string& f) {
        const std::size_t last = f.find_last_not_of(" \t");
        f.erase(last == std::string::npos ? 0 : last + 1);
        f.erase(0, f.find_first_not_of(" \t"));
    };
    bool quoted = false;
    std::string* current = &nextField();
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        // The run up to the next quote or delimiter, at once.
        const char* stop = p;
        while (stop < end && *stop != '"' && (*stop != delimiter || quoted)) ++stop;
        current->append(p, stop);
        if (stop == end) break;
        if (*stop == '"') {
            quoted = !quoted;
        } else {
            trimmed(*current);
            current = &nextField();
        }
        p = stop + 1;
    }
    trimmed(*current);
    out.resize(count);
    return quoted;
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
    const bool open = splitQuotedInto(line, delimiter, fields);
    if (openQuote != nullptr) *openQuote = open;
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

namespace {

const std::string kNoField;

// The lines of a text export placed one by one, as ReadEtabsTextLines
// describes: the header, the delimiter, where the table ends, and the
// fields past the last column read (a "," or blank export).
class EtabsTextTable {
public:
    enum class Placed { Other, Row, Refused };

    // Places line lineNo (1-based); cut: the file's last line, without a
    // line end.  After Row, joint() and record() give the row; after
    // Refused, failure() the message.
    Placed place(const std::string& line, std::int32_t lineNo, bool cut);
    // The row just placed: its joint text (trimmed, "Joint=" removed), and
    // the whole record.
    const std::string& joint() const { return joint_; }
    EtabsRecord record() const;
    // The rows read (all, or up to a limit): the first row holding a value
    // past the last column read where the header names no column, or
    // where no other row holds one, is refused.
    void finish();

    bool headerFound() const { return headerFound_; }
    bool decimalComma() const { return decimalMarkOpen() && !anyPoint_; }
    // Whether the table's values decide the decimal mark (a ";" export).
    bool decimalMarkOpen() const { return headerFound_ && delimiter_ == ';'; }
    const std::string& failure() const { return failure_; }

private:
    Placed refuse(std::int32_t lineNo, const std::string& reason) {
        failure_ = ImportLineMessage(kEtabsTextFileName, lineNo, reason);
        return Placed::Refused;
    }
    const std::string& field(std::size_t role) const {
        const auto k = static_cast<std::size_t>(header_.role[role]);
        return k < fields_.size() ? fields_[k] : kNoField;
    }
    void notePastTheColumnsRead(std::int32_t lineNo);

    HeaderColumns header_;
    std::size_t headerFields_ = 0;
    char delimiter_ = ' ';
    bool headerFound_ = false;
    bool otherTitle_ = false;      // the last title above the header names another table
    bool ended_ = false;           // a title has ended the reaction table
    bool unitsMayFollow_ = false;  // the next line that is not blank may be the units row
    bool anyPoint_ = false;        // a value field of a ";" export holds a "."
    std::string failure_;

    // The fields past the last column read, in a "," or blank export: for
    // each, whether the header names it, how many rows hold a value there
    // (counted to 2) and the first of them.
    struct PastColumn {
        bool named = false;
        std::int32_t rows = 0;
        std::int32_t firstLine = 0;
    };
    std::size_t lastRead_ = 0;
    std::vector<PastColumn> past_;

    FieldList fields_;  // the line placed, split
    std::int32_t line_ = 0;
    std::string joint_;
};

EtabsTextTable::Placed EtabsTextTable::place(const std::string& line, std::int32_t lineNo, bool cut) {
    if (isTitle(line)) {
        if (!headerFound_) {
            otherTitle_ = !namesReactions(line);
            return Placed::Other;
        }
        if (cut && !ended_) return refuse(lineNo, kEtabsCutReason);
        if (namesReactions(line)) {
            failure_ = ImportSecondTableMessage(kEtabsTextFileName, lineNo);
            return Placed::Refused;
        }
        ended_ = true;
        return Placed::Other;
    }
    if (ended_) return Placed::Other;
    // Before the header every line is split at its own delimiter, and the
    // header fixes the delimiter of the lines below it.
    const char at = headerFound_ ? delimiter_ : delimiterOf(line);
    bool openQuote = false;
    if (at == ' ')
        fields_ = SplitBlanks(line);
    else
        openQuote = splitQuotedInto(line, at, fields_);
    // A field cut inside its quotes is never read as a value.
    if (openQuote) {
        failure_ = EtabsOpenQuoteMessage(lineNo);
        return Placed::Refused;
    }
    if (std::all_of(fields_.begin(), fields_.end(), [](const std::string& f) { return f.empty(); }))
        return Placed::Other;
    if (!headerFound_) {
        header_ = FindHeaderColumns(fields_);
        if (header_.found && !otherTitle_) {
            headerFound_ = true;
            headerFields_ = fields_.size();
            delimiter_ = at;
            unitsMayFollow_ = true;
            lastRead_ = static_cast<std::size_t>(
                std::max(*std::max_element(header_.role.begin(), header_.role.end()), header_.stepType));
            if ((delimiter_ == ',' || delimiter_ == ' ') && lastRead_ + 1 < headerFields_) {
                past_.resize(headerFields_);
                for (std::size_t k = lastRead_ + 1; k < headerFields_; ++k) past_[k].named = !fields_[k].empty();
            }
        }
        return Placed::Other;
    }
    if (cut) return refuse(lineNo, kEtabsCutReason);

    joint_ = Trim(withoutJointPrefix(field(0)));
    // The header again (a joint heading holds no digit).
    if (!HoldsDigit(joint_)) {
        const HeaderColumns again = FindHeaderColumns(fields_);
        if (again.found) {
            if (again.role != header_.role || again.stepType != header_.stepType)
                return refuse(lineNo, kEtabsMovedHeaderReason);
            unitsMayFollow_ = true;
            return Placed::Other;
        }
    }
    // The units row: the first line below a header, without a digit.
    if (std::exchange(unitsMayFollow_, false)) {
        bool digit = HoldsDigit(joint_) || HoldsDigit(field(1)), values = false;
        for (std::size_t k = 2; k < 8; ++k) {
            digit = digit || HoldsDigit(field(k));
            values = values || !field(k).empty();
        }
        if (!digit && values) return Placed::Other;
    }

    // A row: complete, or the import is refused.
    if (const std::size_t missing = firstMissingRole(header_, fields_.size()); missing < 8)
        return refuse(lineNo, EtabsMissingFieldReason(kEtabsRoleNames[missing]));
    // A "," or a blank may stand inside a number or a name and shift every
    // later field; a tab or a ";" may end a line in empty fields.
    if (fields_.size() > headerFields_ &&
        (delimiter_ == ',' || delimiter_ == ' ' ||
         std::any_of(fields_.begin() + static_cast<std::ptrdiff_t>(headerFields_), fields_.end(),
                     [](const std::string& f) { return !f.empty(); })))
        return refuse(lineNo, EtabsWideReason(fields_.size(), headerFields_));
    if (field(1).empty()) return refuse(lineNo, kEtabsNoCaseReason);
    if (delimiter_ == ';')
        for (std::size_t k = 2; k < 8 && !anyPoint_; ++k) anyPoint_ = field(k).find('.') != std::string::npos;
    notePastTheColumnsRead(lineNo);
    line_ = lineNo;
    return Placed::Row;
}

void EtabsTextTable::notePastTheColumnsRead(std::int32_t lineNo) {
    for (std::size_t k = lastRead_ + 1; k < std::min(fields_.size(), past_.size()); ++k) {
        PastColumn& column = past_[k];
        if (fields_[k].empty() || column.rows == 2) continue;
        if (column.rows++ == 0) column.firstLine = lineNo;
    }
}

EtabsRecord EtabsTextTable::record() const {
    EtabsRecord rec;
    rec.joint = joint_;
    rec.caseText = field(1);
    if (header_.stepType >= 0 && static_cast<std::size_t>(header_.stepType) < fields_.size())
        rec.stepType = fields_[header_.stepType];
    rec.line = line_;
    for (std::size_t k = 0; k < 6; ++k) rec.values[k] = Variant(field(k + 2));
    return rec;
}

void EtabsTextTable::finish() {
    if (!failure_.empty()) return;
    // The first such row, and its first such field.
    std::size_t at = 0;
    for (std::size_t k = lastRead_ + 1; k < past_.size(); ++k) {
        const PastColumn& column = past_[k];
        const bool fault = column.rows > 0 && (!column.named || column.rows == 1);
        if (fault && (at == 0 || column.firstLine < past_[at].firstLine)) at = k;
    }
    if (at != 0)
        failure_ = ImportLineMessage(kEtabsTextFileName, past_[at].firstLine,
                                     EtabsPastColumnsReason(at + 1, past_[at].named));
}

// The taken rows of an export gathered joint by joint, each row's joint
// checked and its values converted as it comes, and the table's limits
// counted.
class EtabsGatherer {
public:
    // decimalComma: whether "," is the decimal mark, as the values are
    // converted when they come.
    EtabsGatherer(const JointSet& joints, const std::string& forceUnit, const std::string& momentUnit,
                  const char* file, bool decimalComma)
        : joints_(joints), forceUnit_(forceUnit), momentUnit_(momentUnit), file_(file), decimalComma_(decimalComma) {}

    // Checks a row's joint text; true when the row is taken (its record is
    // then kept).  The first joint that is refused is remembered.
    bool takes(const std::string& joint, std::int32_t line);
    // Keeps a taken row; false when it passes the joint or case limit,
    // which ends the reading.  markOpen: the decimal mark is decided by the
    // whole table (a ";" export), so the values' texts are kept too.
    bool keep(const EtabsRecord& rec, bool markOpen = false);
    // The rows, or the failure: the first key or value fault in line
    // order, the limit passed, the case order, the joints the list names
    // that the export lacks.  decimalComma: as the table decided it (the
    // values kept with their texts are converted again when it differs).
    EtabsRows finish(bool decimalComma);

private:
    struct Taken {
        std::int32_t line;
        std::string caseKey;  // the case text, the step type joined
        std::array<double, 6> values{};
    };
    struct Group {
        std::int32_t joint;
        std::vector<std::size_t> rows;  // into taken_
    };
    // Converts a row's values; the first value refused is remembered.
    void convert(const std::array<Variant, 6>& values, bool decimalComma, Taken& row);

    const JointSet& joints_;
    const std::string& forceUnit_;
    const std::string& momentUnit_;
    const char* file_;
    bool decimalComma_;
    std::int32_t jointKey_ = 0;  // the joint of the row takes() took
    std::string keyFault_;
    std::int32_t keyFaultLine_ = 0;
    std::string limit_;
    std::string valueFault_;  // the message of the first value refused
    std::int32_t valueFaultLine_ = 0;
    std::deque<Taken> taken_;  // no row moves as the table grows
    std::vector<std::array<Variant, 6>> texts_;  // the values as read, when the decimal mark is open
    std::vector<Group> groups_;
    std::map<std::int32_t, std::size_t> groupOf_;
};

bool EtabsGatherer::takes(const std::string& joint, std::int32_t line) {
    auto fault = [this, line](std::string message) {
        if (keyFault_.empty()) {
            keyFault_ = std::move(message);
            keyFaultLine_ = line;
        }
        return false;
    };
    if (!HoldsDigit(joint)) {
        // Every row names a joint; one without a digit ("Base") is no
        // joint a list can pick.
        if (Trim(joint).empty() || joints_.empty())
            return fault(ImportLineMessage(file_, line, EtabsNoJointReason(Trim(joint))));
        return false;
    }
    const std::optional<std::int32_t> key = JointKey(joint);
    if (!key) return fault(ImportKeyMessage(file_, line, "joint", Trim(joint), "joint number"));
    if (!joints_.empty() && !joints_.contains(*key)) return false;
    jointKey_ = *key;
    return true;
}

void EtabsGatherer::convert(const std::array<Variant, 6>& values, bool decimalComma, Taken& row) {
    const CommaUse commas = decimalComma ? CommaUse::DecimalMark : CommaUse::GroupsThousands;
    for (std::size_t k = 0; k < 6; ++k) {
        const Variant& value = values[k];
        const ValueFault fault =
            value.isNumber()   ? ImportedReaction(value.numberValue(), k, forceUnit_, momentUnit_, row.values[k])
            : value.isString() ? ImportedReaction(value.stringValue(), commas, k, forceUnit_, momentUnit_, row.values[k])
                               : ValueFault::NoNumber;
        if (fault != ValueFault::None) {
            if (!valueFault_.empty()) return;
            valueFaultLine_ = row.line;
            valueFault_ = ImportValueMessage(file_, row.line, kEtabsFieldNames[k],
                                           value.isString() ? value.stringValue()
                                           : value.isEmpty() ? std::string()
                                                             : CStr(value),
                                           fault);
            return;
        }
    }
}

bool EtabsGatherer::keep(const EtabsRecord& rec, bool markOpen) {
    auto found = groupOf_.find(jointKey_);
    if (found == groupOf_.end()) {
        found = groupOf_.emplace(jointKey_, groups_.size()).first;
        groups_.push_back(Group{jointKey_, {}});
    }
    Group& group = groups_[found->second];
    group.rows.push_back(taken_.size());
    // Envelope rows come as a Max and a Min row of one case: the step type
    // joins the case text.
    Taken& row = taken_.emplace_back();
    row.line = rec.line;
    row.caseKey = Trim(rec.caseText);
    if (const std::string step = Trim(rec.stepType); !step.empty()) row.caseKey += " " + step;
    convert(rec.values, decimalComma_, row);
    if (markOpen) texts_.push_back(rec.values);
    if (groups_.size() > static_cast<std::size_t>(shell::kMaxSupportJoints))
        limit_ = JointLimitMessage();
    else if (group.rows.size() > static_cast<std::size_t>(shell::kMaxLoadCombinations))
        limit_ = CaseLimitMessage();
    return limit_.empty();
}

EtabsRows EtabsGatherer::finish(bool decimalComma) {
    EtabsRows out;
    if (decimalComma != decimalComma_ && texts_.size() == taken_.size()) {
        valueFault_.clear();
        for (std::size_t i = 0; i < taken_.size(); ++i) convert(texts_[i], decimalComma, taken_[i]);
    }
    // The first value refused, when it comes before the first joint refused.
    if (!valueFault_.empty() && (keyFault_.empty() || valueFaultLine_ < keyFaultLine_)) {
        out.failure = valueFault_;
        return out;
    }
    if (!keyFault_.empty()) {
        out.failure = keyFault_;
        return out;
    }
    if (!limit_.empty()) {
        out.failure = limit_;
        return out;
    }
    // The table is counted by its first joint's block: every joint must
    // have that block's cases, each once, in the same order.
    if (!groups_.empty()) {
        const std::vector<std::size_t>& first = groups_.front().rows;
        std::set<std::string> cases;
        bool fault = false;
        for (std::size_t row : first) fault = fault || !cases.insert(taken_[row].caseKey).second;
        for (std::size_t g = 1; g < groups_.size() && !fault; ++g) {
            const std::vector<std::size_t>& rows = groups_[g].rows;
            fault = rows.size() != first.size();
            for (std::size_t i = 0; i < rows.size() && !fault; ++i)
                fault = taken_[rows[i]].caseKey != taken_[first[i]].caseKey;
        }
        if (fault) {
            out.failure = kEtabsCaseOrderMessage;
            return out;
        }
        std::vector<std::int32_t> found;
        for (const Group& g : groups_) found.push_back(g.joint);
        out.failure = AbsentJointsMessage(joints_, found, file_);
        if (!out.failure.empty()) return out;
    }
    // Case numbers in the order the cases first come.
    CaseNumberMap numbers;
    std::int32_t next = 1001;
    std::vector<std::string> labels(taken_.size());
    for (std::size_t i = 0; i < taken_.size(); ++i) labels[i] = CaseLabel(taken_[i].caseKey, numbers, next);
    for (const Group& g : groups_) {
        out.rows.startJoint(g.joint);
        for (std::size_t row : g.rows) {
            ImportedRow imported;
            imported.caseLabel = std::move(labels[row]);
            imported.values = taken_[row].values;
            out.rows.add(std::move(imported));
        }
    }
    return out;
}

// Reads a text export line by line: only the rows the list takes are
// kept, and a row that passes a limit ends the reading.
EtabsRows readEtabsText(LineSource& lines, const JointSet& joints, const std::string& forceUnit,
                        const std::string& momentUnit) {
    EtabsTextTable table;
    EtabsGatherer gatherer(joints, forceUnit, momentUnit, kEtabsTextFileName, false);
    std::string line;
    for (std::int32_t lineNo = 1; lines.next(line); ++lineNo) {
        const EtabsTextTable::Placed placed = table.place(line, lineNo, lines.lastCut());
        if (placed == EtabsTextTable::Placed::Refused) return EtabsRows{{}, table.failure()};
        if (placed == EtabsTextTable::Placed::Row && gatherer.takes(table.joint(), lineNo) &&
            !gatherer.keep(table.record(), table.decimalMarkOpen()))
            break;
    }
    table.finish();
    if (!table.failure().empty()) return EtabsRows{{}, table.failure()};
    if (!table.headerFound()) return EtabsRows{{}, kEtabsHeaderMessage};
    return gatherer.finish(table.decimalComma());
}

}  // namespace

EtabsTextReading ReadEtabsTextLines(const std::vector<std::string>& lines, bool lastLineEnded) {
    EtabsTextReading out;
    EtabsTextTable table;
    LineSource source(lines, lastLineEnded);
    std::string line;
    for (std::int32_t lineNo = 1; source.next(line); ++lineNo) {
        const EtabsTextTable::Placed placed = table.place(line, lineNo, source.lastCut());
        if (placed == EtabsTextTable::Placed::Refused) break;
        if (placed == EtabsTextTable::Placed::Row) out.records.push_back(table.record());
    }
    table.finish();
    out.headerFound = table.headerFound();
    out.failure = table.failure();
    out.decimalComma = table.decimalComma();
    return out;
}

EtabsRows ReadEtabsText(host::TextStream& file, const JointSet& joints, const std::string& forceUnit,
                        const std::string& momentUnit) {
    LineSource source(file);
    return readEtabsText(source, joints, forceUnit, momentUnit);
}

std::string EtabsPastColumnsReason(std::size_t field, bool headerNamesIt) {
    return "has a value in field " + numText(static_cast<std::int32_t>(field)) +
           ", past the last column read, where " +
           (headerNamesIt ? "no other row has one" : "its header line names no column") +
           ": a name or a value holds an unquoted \",\" or a stray delimiter, so its columns cannot be told apart.";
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
    EtabsGatherer gatherer(joints, forceUnit, momentUnit, file, decimalComma);
    for (const EtabsRecord& rec : records)
        if (gatherer.takes(rec.joint, rec.line) && !gatherer.keep(rec)) break;
    return gatherer.finish(decimalComma);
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

    EtabsRows taken;
    try {
        std::unique_ptr<host::TextStream> file = hostApp().openTextFile(path);
        taken = ReadEtabsText(*file, joints, forceUnit, momentUnit);
        file->close();
    } catch (const HostError& e) {
        return ReportImportFailure(IsTooLarge(e) ? ImportTooLargeMessage(kEtabsTextFileName)
                                                 : std::string(kEtabsTextOpenMessage));
    }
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
