// The texts the output procedures show, each in one place.
#pragma once

namespace kb::outputs {

// The PDF export's two warnings (the host's own title) and its failure box.
constexpr const char* kNoOutputSheetsWarning =
    "No worksheets found starting with 'Out' or named 'Out_BBS'/'Summary'.";
constexpr const char* kSaveWorkbookFirstWarning = "Please save the workbook first.";
constexpr const char* kPdfErrorPrefix = "Error: ";
constexpr const char* kPdfErrorTitle = "PDF Export Failed";
// Followed by CR LF and the file's full path.
constexpr const char* kPdfSavedMessage = "Output PDF created and saved at:";
// The export handed back an empty file.
constexpr const char* kPdfNotWritten = "The PDF file was not written.";

}  // namespace kb::outputs
