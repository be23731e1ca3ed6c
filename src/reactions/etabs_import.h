// Importing support reactions from an ETABS joint-reaction export: a
// workbook (.xlsx, .xlsm, .xls) or a delimited text file (.txt, .csv,
// .tsv).  The columns of a text export are found by their headings; a
// workbook's by the same headings in its first ten rows, else at the fixed
// places of the classic layout.  Load cases, named by text in an export,
// are numbered from 1001 per import; column B receives "1001 DEAD" until
// TrimCaseNumbers cuts it back to the number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "reactions/joint_list.h"
#include "reactions/staad_import.h"

namespace kb::host {
class TextStream;
}

namespace kb::reactions {

// ---- messages -------------------------------------------------------------------------
constexpr const char* kEtabsNoPathMessage = "Please select an ETABS exported reactions file.";
constexpr const char* kEtabsFormatMessage =
    "Unsupported ETABS file format. Please select an Excel, TXT, CSV, or TSV export.";
constexpr const char* kEtabsExcelOpenMessage = "Could not open the ETABS Excel export file.";
constexpr const char* kEtabsExcelNoRowsMessage =
    "No support reactions were imported from the ETABS Excel export. Please check the selected joint numbers and "
    "file contents.";
constexpr const char* kEtabsHeaderMessage =
    "Could not detect ETABS reaction table header in the TXT/CSV export. Please export the Joint Reactions table "
    "from ETABS and try again.";
constexpr const char* kEtabsTextNoRowsMessage =
    "No support reactions were imported from the ETABS TXT/CSV export. Please check the selected joint numbers and "
    "file contents.";
constexpr const char* kEtabsTextOpenMessage = "Could not open the ETABS TXT/CSV export file.";
constexpr const char* kEtabsCaseOrderMessage =
    "The joints of the ETABS export do not share the same load cases: every joint must have the same load cases, "
    "each once and in the same order. Please export the Joint Reactions table with the same load cases for every "
    "selected joint.";
// A field whose quote is never closed (a cut or damaged export), naming the
// line: "The ETABS TXT/CSV export is cut or damaged: a quoted field on line 7
// is not closed. Please export the Joint Reactions table from ETABS again."
std::string EtabsOpenQuoteMessage(std::int32_t line);
// The reasons a row of a text export is refused, after "Line 7 of the
// ETABS TXT/CSV export " (ImportLineMessage).
constexpr const char* kEtabsNoCaseReason = "has an empty load case field.";
constexpr const char* kEtabsCutReason =
    "is the last line of the file and has no line end: the file may be cut short. If the file is whole, end its "
    "last line and import again.";
constexpr const char* kEtabsMovedHeaderReason =
    "repeats the header line with its columns in other places, so the rows cannot be read by one header.";
// "has 11 fields where its header line has 10: a name or a value holds an
// unquoted "," or a stray delimiter, so its columns cannot be told apart."
std::string EtabsWideReason(std::size_t fields, std::size_t headerFields);
// A row of a "," or blank-separated export with a value past the last
// column read (the eight and the Step Type column): "has a value in field
// 12, past the last column read, where its header line names no column: a
// name or a value holds an unquoted "," or a stray delimiter, so its columns
// cannot be told apart." (headerNamesIt: "... where no other row has one:
// ...").
std::string EtabsPastColumnsReason(std::size_t field, bool headerNamesIt);
// "has no MZ field."
std::string EtabsMissingFieldReason(const char* field);
// "holds no joint number in its joint field ("Base")."
std::string EtabsNoJointReason(const std::string& joint);
// A workbook export's joint or case cell holding an error value: "holds an
// error value in its joint field." (a boolean: "holds a boolean value (TRUE
// or FALSE) in its joint field.").
std::string EtabsErrorCellReason(const char* field, bool boolean = false);

// ---- fields and headings ----------------------------------------------------------------
using FieldList = std::vector<std::string>;

// Splits at the first delimiter present in the line, in this order: tab,
// ",", ";"; a line with none of them is split at runs of blanks
// (SplitBlanks).
FieldList SplitFields(const std::string& line);
// Splits at every delimiter outside double quotes; the quotes are dropped,
// each field trimmed of blanks and tabs.  n delimiters give n + 1 fields.  A quote
// that is never closed runs to the end of the line; openQuote (when given)
// tells whether that happened.
FieldList SplitQuoted(const std::string& line, char delimiter, bool* openQuote = nullptr);

// A heading as it is compared: lower case, without quotes, punctuation
// ("_-/\.()[]{}:"), unit texts (" kn m", " knm", " n m", " nm", " kip ft",
// " kip in", " lbf ft", " kgf m", " tf m", " kn", " n") and blanks.
// "FX (kN)" gives "fx", "Global F1" gives "globalf1".
std::string NormalizeHeader(const std::string& text);

// Normalised heading -> position of its first field (empty names left out).
using HeaderIndex = std::map<std::string, std::int32_t>;
HeaderIndex BuildHeaderIndex(const FieldList& fields);
// The position of the first of the names (normalised) found; -1 when none.
std::int32_t FindHeaderColumn(const HeaderIndex& index, const std::vector<std::string>& names);

// The heading names of the eight columns, in search order: joint, load
// case, FX, FY, FZ, MX, MY, MZ.
const std::array<std::vector<std::string>, 8>& HeaderAliasTable();
// "Step Type", "StepType".
const std::vector<std::string>& StepTypeHeadings();

// Where the columns of a header line are.
struct HeaderColumns {
    bool found = false;                  // all eight roles are present
    std::array<std::int32_t, 8> role{};  // zero-based positions
    std::int32_t stepType = -1;          // -1: no step-type column
};
HeaderColumns FindHeaderColumns(const FieldList& fields);

// ---- joints and cases ------------------------------------------------------------------------
// The first run of digits of a text as a number; 0 when it has none.  A run
// beyond the 32-bit range raises the overflow error (6).
std::int32_t DigitsOnly(const std::string& text);
// The joint number of a joint text (trimmed): a decimal number rounded half
// to even, else its first run of digits; nullopt when there is none or it
// lies outside 1..2,147,483,647.
std::optional<std::int32_t> JointKey(const std::string& text);

// Case text (trimmed) -> its number, as text.
using CaseNumberMap = std::map<std::string, std::string>;
// "1001 DEAD": the case's number (a new case takes `next`, which advances),
// one blank, the trimmed text.  An empty text gives "" and takes no number.
std::string CaseLabel(const std::string& caseText, CaseNumberMap& map, std::int32_t& next);

// ---- reading ---------------------------------------------------------------------------------
// One row of an export as read: the joint and case texts, the step type
// ("" when none), and the six values as the export holds them (a number, or
// a text).
struct EtabsRecord {
    std::string joint;
    std::string caseText;
    std::string stepType;
    std::array<Variant, 6> values;
    // The line of a text export, the row of a workbook (1-based).
    std::int32_t line = 0;
};

// The records of a text export's lines, every line placed.  A title
// ("TABLE:" at the start of a line, blanks and a quote before it aside)
// names the reaction table when it holds "Joint Reactions" in any letter
// case.  The header is the first line with the eight columns that stands
// under such a title or under none; until it, each line is split at its own
// delimiter (SplitFields), after it every line at the header's.  Below the
// header each line is exactly one of: blank (no field holds anything); the
// header again, its columns in the same places (else refused); a title,
// which ends the table unless it names the reactions (refused:
// ImportSecondTableMessage); the units row, only the first line that is not
// blank below a header, none of the eight fields read holding a digit and
// not all six values empty; or a row.  A row reaches each of the eight
// columns read, has a case, and has no more fields than the header (in a
// tab- or ";"-separated export, more fields that are empty are allowed).
// While the table is read, a last line without a line end (lastLineEnded
// false) that is not blank is refused as cut.  A field cut inside its
// quotes refuses the file (EtabsOpenQuoteMessage).  These faults come in
// file order.  Once the table is read, in a "," or blank-separated export,
// the first row holding a value in a field past the last column read (the
// eight and the Step Type column) is refused (EtabsPastColumnsReason) where
// the header's field there is empty, or where no other row holds a value
// in that field.  Joint keys and values are TakeEtabsRecords' questions.
struct EtabsTextReading {
    bool headerFound = false;
    std::vector<EtabsRecord> records;
    // "," is the decimal mark: a ";"-delimited export none of whose value
    // fields holds a ".".
    bool decimalComma = false;
    // The message of the first line refused ("" when none); the reading
    // stops there.
    std::string failure;
};
EtabsTextReading ReadEtabsTextLines(const std::vector<std::string>& lines, bool lastLineEnded = true);

// The records taken into rows: joint key, joint list, case label (the step
// type joins the case text), values converted; grouped joint by joint in
// order of first appearance.  A joint text with a digit must give a joint
// number from 1 to 2,147,483,647 (else ImportKeyMessage), whether or not
// the list takes it; an empty one is refused (EtabsNoJointReason), and one
// without a digit ("Base") is passed over with a joint list and refused
// without one.  The joint and case limits are counted as the records come:
// the record that passes one ends the taking, and later records are not
// looked at.  failure, the first in this order: one of those or the
// message of a value the import refuses (ImportValueMessage: no number, as
// EtabsNumberMessage: an empty field, a text, "NaN", "inf", "1e400"; a
// comma that does not group thousands, or one that groups them in a value
// without a ".", unless decimalComma; a value beyond 1,000,000 kN or
// kN.m), in the records' order (values only of the records the list
// takes); the limit passed; the case-order message when the joints do not
// share one sequence of cases; the message naming the listed joints the
// export does not have (AbsentJointsMessage).  file: kEtabsTextFileName or
// kEtabsExcelFileName, as the messages name the export.
struct EtabsRows {
    ImportedRows rows;
    std::string failure;
};
EtabsRows TakeEtabsRecords(const std::vector<EtabsRecord>& records, const JointSet& joints,
                           const std::string& forceUnit, const std::string& momentUnit, bool decimalComma = false,
                           const char* file = kEtabsTextFileName);
// A text export read line by line, as ReadEtabsTextLines and then
// TakeEtabsRecords would read it, without holding its lines: only the
// records the list takes are kept (a row the list leaves out is checked
// and dropped), and the row that passes the joint or case limit ends the
// reading; the checks made once the table is read then judge the rows read
// (for a ";" export, whether "," is the decimal mark, too).  failure, the
// first in this order: a fault of a line (file order); a value past the
// last column read; TakeEtabsRecords' failures; kEtabsHeaderMessage when
// no header was found.
EtabsRows ReadEtabsText(host::TextStream& file, const JointSet& joints, const std::string& forceUnit,
                        const std::string& momentUnit);
// "Line 7 of the ETABS TXT/CSV export holds no readable number in its FZ
// field ("abc")." ("Row 7 of the ETABS Excel export ..."), a new line,
// kImportNothingDone.
std::string EtabsNumberMessage(const char* file, std::int32_t line, const char* field, const std::string& text);

// ---- the import ------------------------------------------------------------------------------
// Checks the sheet's inputs and imports by the file's extension.  The whole
// export is read and checked first: a refused import writes nothing and
// leaves the table as it was.  Only when rows will be written are
// beforeWriting (the caller's emptying of the table) and the emptying of
// A:H from row 2 done, just before the rows are written.  Screen updating
// and alerts are on again afterwards.
void ImportEtabs(const std::function<void()>& beforeWriting = {});
// The two readers; each reads the joint list from the sheet and reports its
// own failures; beforeWriting runs just before rows are written.  The
// export workbook is closed again in every case.
void ImportEtabsExcel(const std::string& path, const std::string& forceUnit, const std::string& momentUnit,
                      const std::function<void()>& beforeWriting = {});
void ImportEtabsText(const std::string& path, const std::string& forceUnit, const std::string& momentUnit,
                     const std::function<void()>& beforeWriting = {});

}  // namespace kb::reactions
