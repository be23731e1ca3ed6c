// Importing support reactions from a STAAD analysis output file (a plain
// text report), and the pieces both reaction importers share: splitting a
// line into words, the joint key of a joint text, reading the sheet's import
// controls, holding the imported rows until the file has been read to its
// end, and reporting a failed import.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "reactions/joint_list.h"
#include "reactions/line_source.h"
#include "reactions/numbers.h"

namespace kb::reactions {

// ---- messages ---------------------------------------------------------------------
constexpr const char* kStaadNoPathMessage = "Please select a STAAD output file.";
constexpr const char* kFileNotFoundMessage = "File not found.";
constexpr const char* kBadForceUnitMessage = "Unsupported force unit selected.";
constexpr const char* kBadMomentUnitMessage = "Unsupported moment unit selected.";
constexpr const char* kStaadNoRowsMessage =
    "No support reactions were imported from the STAAD output file. Please check the selected joint numbers and "
    "file contents.";
constexpr const char* kStaadOpenMessage = "Could not open the STAAD output file.";

// The message of a reaction table whose support joints do not all carry
// the same load cases (a cut or damaged file): it names the first joint
// whose cases differ from the first joint's, and both lists of cases.
std::string StaadCaseMismatchMessage(std::int32_t joint, const std::vector<std::int32_t>& cases,
                                     std::int32_t firstJoint, const std::vector<std::int32_t>& firstCases);

// ---- words --------------------------------------------------------------------------
// The blank-separated words of a line: tabs count as blanks, runs of blanks
// as one; a blank line gives no word.
std::vector<std::string> SplitBlanks(const std::string& line);
// As SplitBlanks, but a line (tabs made blanks) that is not empty and starts
// with a blank gets an empty text as its first element; a line of blanks
// alone gives one empty element.
std::vector<std::string> SplitWords(const std::string& line);

// The whole number of a decimal text, rounded half to even, when it lies in
// 1..2,147,483,647 (an ETABS joint number); nullopt otherwise.
std::optional<std::int32_t> TableNumber(const std::string& text);

// ---- the import --------------------------------------------------------------------
// The inputs read from the sheet's import controls, each trimmed.
struct ImportInputs {
    std::string path;
    std::string forceUnit;
    std::string momentUnit;
    std::string jointList;
};
ImportInputs ReadImportInputs();

// One row of the reaction table: the joint number in column A (0: the cell
// is left empty), the load case in B (a number, or a label), the six
// values in kN and kN.m in C to H.
struct ImportedRow {
    std::int32_t joint = 0;
    std::int32_t loadCase = 0;
    std::string caseLabel;  // used instead of loadCase when not empty
    std::array<double, 6> values{};
};

// The limit messages: "Maximum support joints allowed = 51" and "Maximum
// load combinations allowed = 251".
std::string JointLimitMessage();

// An imported value that is no number: the whole import is refused, the
// line and field named.  "Line 12 of the STAAD output file holds no
// readable number in its FORCE-Z field ("*******")" (with
// kStaadOverflowNote when the field holds asterisks) ".", a new line, then
// kImportNothingDone.
constexpr const char* kStaadOverflowNote = ": STAAD writes asterisks where a value is too wide for its column";
constexpr const char* kImportNothingDone =
    "Nothing was imported: correct the file, or export it again, and import it again.";
std::string StaadNumberMessage(std::int32_t line, const std::string& field, const std::string& text);

// "Line 12 of the STAAD output file" ("Row 12 of the ETABS Excel export").
std::string ImportLineText(const char* file, std::int32_t line);
// A line of an import that is refused: ImportLineText, a blank, the
// reason (a whole sentence), a new line, then kImportNothingDone.
std::string ImportLineMessage(const char* file, std::int32_t line, const std::string& reason);
// A value that is refused, naming the line and the field: no number (as
// StaadNumberMessage), a comma where the file allows none ("Line 5 of the
// ETABS TXT/CSV export holds "598,8" in its FZ field: a comma may only
// group thousands ("1,234.5"). " and how to export the file), a comma that
// may be a decimal mark or group thousands ("... holds "598,800" in its FZ
// field: the comma may be a decimal mark or group thousands. " and how),
// or a value beyond 1,000,000 kN or kN.m once converted.
std::string ImportValueMessage(const char* file, std::int32_t line, const std::string& field,
                               const std::string& text, ValueFault fault);
// A joint or load-case number (what: "joint number", "load-case number")
// outside 1 to 2,147,483,647 once rounded.
std::string ImportKeyMessage(const char* file, std::int32_t line, const std::string& field, const std::string& text,
                             const char* what);
// The reasons a line of a STAAD reaction table is refused, after "Line 7 of
// the STAAD output file " (ImportLineMessage): too few words (a table made
// by hand); a load case and six values with no joint line above; the
// file's last line, a reaction line without a line end; in an output file,
// a reaction line between a page header and the table's repeated heading,
// or above the table's column headings.
constexpr const char* kStaadShortReason =
    "is no complete reaction line: a joint's line holds the joint, the load case and six values, each line "
    "below it the load case and six values.";
constexpr const char* kStaadOrphanReason = "holds a load case and six values, but no joint's line stands above it.";
constexpr const char* kStaadCutReason = "is the last line of the file and has no line end: the file is cut.";
constexpr const char* kStaadAfterPageHeaderReason =
    "holds a reaction line after a page header, before the table's repeated heading: the file may be damaged.";
constexpr const char* kStaadAboveColumnsReason =
    "holds a reaction line above the JOINT and LOAD column headings of its table: the file may be damaged.";
// A reaction line of an output file whose word count disagrees with its
// place: "has 8 words where a continuation line has 7 (a load case and six
// values)." or "has 7 words where a joint line has at least 8 (the joint, a
// load case and six values)."
std::string StaadWordCountReason(std::size_t words, bool jointLine);
// The reasons a joint's block is refused: "prints joint 1 a second time,
// after the block of joint 6: the file may be damaged or hold its reactions
// twice." and "repeats load case 103 of joint 4: the file may be damaged."
std::string StaadJointAgainReason(std::int32_t joint, std::int32_t blockJoint);
std::string StaadCaseAgainReason(std::int32_t loadCase, std::int32_t joint);
// A reaction line as the first line after the one that closed the table:
// "holds a reaction line right after line 37, which ends the
// support-reaction table: the file may be damaged."
std::string StaadAfterTableEndReason(std::int32_t endLine);
// "The STAAD output file holds a second support-reaction table at line
// 212: print the reactions of every load case in one table." ("The ETABS
// TXT/CSV export holds ...: export the reactions as one table."), a new
// line, then kImportNothingDone.
std::string ImportSecondTableMessage(const char* file, std::int32_t line);
// "The STAAD output file ends inside its support-reaction table (line 48
// is its last reaction line): the file may be cut short. Import the whole
// output file.", a new line, then kImportNothingDone.
std::string StaadEndsInTableMessage(std::int32_t lastReactionLine);

// The joints the list names that the file does not have (found: the
// joints read, in any order), at most ten named ("Joints 14, 15 and 3 more
// of the joint list are not in the STAAD output file.", a new line, then
// kAbsentJointsRemedy); "" when every joint named is there or the list
// names every joint.  file: kStaadFileName, kEtabsTextFileName or
// kEtabsExcelFileName.
constexpr const char* kAbsentJointsRemedy =
    "Nothing was imported: correct the joint list and import again.";
constexpr const char* kStaadFileName = "STAAD output file";
constexpr const char* kEtabsTextFileName = "ETABS TXT/CSV export";
constexpr const char* kEtabsExcelFileName = "ETABS Excel export";
std::string AbsentJointsMessage(const JointSet& asked, const std::vector<std::int32_t>& found, const char* file);

// A file above the host's size limit for text files: "The STAAD output
// file is too large to import: it may hold at most 64 MiB."
constexpr const char* kImportFileLimitText = "64 MiB";
std::string ImportTooLargeMessage(const char* file);
// Whether a host failure to open a file is its size limit.
bool IsTooLarge(const HostError& e);
std::string CaseLimitMessage();

// The rows of one import, gathered in memory and written in one go.  The
// first row added after startJoint carries the joint in column A, the rows
// after it none.  The limits of the table are held while gathering: the
// 52nd distinct joint, or the 252nd row of one joint's block, stops the
// import.
class ImportedRows {
public:
    // Starts a joint's block; false when it would be the 52nd distinct
    // joint.
    bool startJoint(std::int32_t joint);
    // Adds a row to the current block; false when the block would hold
    // more than 251 rows.
    bool add(ImportedRow row);
    const std::vector<ImportedRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    // The limit message of the first limit passed; "" when none was.
    const std::string& limitMessage() const { return limitMessage_; }
    // The distinct joints, in the order their blocks started.
    const std::vector<std::int32_t>& joints() const { return joints_; }

private:
    std::vector<ImportedRow> rows_;
    std::vector<std::int32_t> joints_;
    std::int32_t pendingJoint_ = 0;
    std::int32_t blockRows_ = 0;
    std::string limitMessage_;
};

// The message of a joint list that cannot be used; "" for a usable list
// (joints receives the set, empty meaning every joint).
std::string ReadImportJointList(const std::string& text, JointSet& joints);

// Writes the rows from row 2 of the program's "Support Reactions" sheet.
void WriteImportedRows(const std::vector<ImportedRow>& rows);

// Reports a failed import: gErrorFlag 1, the text in gMessageText, the
// sheet's name in gTempText, the box with the warning style; on OK the
// sheet comes to the front at A2.
void ReportImportFailure(const std::string& text);

// Imports the support reactions of the STAAD output file named on the
// sheet, read line by line twice: as far as it takes to learn whether it
// is an output, then for its table.  The whole file is read and checked first: a
// refused import writes nothing and leaves the table as it was.
// beforeWriting (the caller's emptying of the table) runs only when the
// rows will be written, just before they are.
void ImportStaad(const std::function<void()>& beforeWriting = {});

// The reading itself, without the sheet: the rows of the reaction table in
// the lines, or the message that stops the import ("" with no row means
// that nothing was found).  Form feeds, vertical tabs and carriage returns
// are blanks that take no column.
//
// An output file (one that holds an echoed command, "62. PRINT SUPPORT
// REACTION", its second word no number, or a page header, "-- PAGE NO.";
// IsStaadOutputLine) is read by the layout STAAD prints.  An echoed command
// is never a heading and closes the table.  A "SUPPORT REACTION" line opens
// the table, resumes it after a page header (which interrupts it) with the
// current joint kept, and refuses the import after the table was closed
// (ImportSecondTableMessage).  A column heading (JOINT and LOAD) gives the
// column where JOINT ends; separators and blank lines are passed over.  In
// the table, a line whose first word is not digits alone closes it when it
// holds no digit and is refused as damaged otherwise (ImportKeyMessage); a
// reaction line after a page header or above any column heading is
// refused; one whose first word begins no further right than JOINT's end
// is a joint line of 8 or more words (joint, load case, six values; words
// past the eighth ignored), any other a continuation line of exactly 7
// (StaadWordCountReason otherwise).  A file that ends inside its table is
// refused (StaadEndsInTableMessage).
//
// A table made by hand (no echo, no page header) is read by word count: a
// "SUPPORT REACTION" heading opens it; column headings, separators and
// blank lines are passed over; a line whose first word is no number, or
// the end-of-results banner, ends it, but a first word that begins with a
// digit ("1O4", "1,04") is a damaged key, refused naming the JOINT field on
// a line of 8 or more words and the LOAD field otherwise; inside it every
// line whose first word is a number is a joint line of 8 or more words or
// a continuation line of 7, else refused (kStaadShortReason); the end of
// the file closes it.
//
// In every file joints and load cases are digits alone from 1 to
// 2,147,483,647, a continuation line needs a joint line above it, and a
// last line that is a reaction line without a line end is refused as cut.
// The first line after the one that closed the table, blank lines and
// separators aside, is no reaction line (StaadAfterTableEndReason).  Each
// joint's block is one run of lines naming each load case once: a joint
// line of the joint of the block just before it continues that block (its
// rows carry no joint), one of a joint met before is refused
// (StaadJointAgainReason), and so is a load case named twice in a block
// (StaadCaseAgainReason).  These faults stand in file order, before any
// value is read; lines of joints the list leaves out are checked for them
// only.  The limits of the table are counted as the lines come: the line
// that passes one ends the reading, and its message stands unless a value
// of an earlier line is refused.  Every joint's block, taken or not, must
// carry the load cases of the first block, in the same order; otherwise
// the failure is StaadCaseMismatchMessage.
struct StaadReading {
    ImportedRows rows;
    std::string failure;
};

// Whether a line marks an output file: an echoed command or a page header.
bool IsStaadOutputLine(const std::string& line);
// The reading above of a file's lines; output: whether any line of the
// file marks it as an output (IsStaadOutputLine).
StaadReading ReadStaadTable(LineSource& lines, bool output, const JointSet& joints,
                            const std::string& forceUnit, const std::string& momentUnit);
// ReadStaadTable over lines held in memory (lastLineEnded false: the last
// has no line end), whether the file is an output read from them.
StaadReading ReadStaadLines(const std::vector<std::string>& lines, const JointSet& joints,
                            const std::string& forceUnit, const std::string& momentUnit, bool lastLineEnded = true);

}  // namespace kb::reactions
