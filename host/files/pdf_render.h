// The PDF renderer: prints worksheets of the in-memory workbook into one PDF
// file on cairo, as the spreadsheet's fixed-format export does.  The
// application installs exportPdf as the exporter of every workbook it opens
// where the file adapters are built.
//
// What a sheet prints (its block): the first area of its PrintArea; with no
// print area (or when print areas are ignored), its used range (every cell
// holding a value or a format) widened to the cells under its visible
// controls and shapes; an empty sheet prints A1, a blank page.  Rows without
// a height of their own that hold wrapped text print as tall as that text
// (pdf_cells.h).  The block is
// laid out by pdf_layout.h from the sheet's page set-up (paper, orientation,
// margins, Zoom or fit-to pages, centring); every page takes its own paper
// size, so one file may mix A4 portrait, A4 landscape and A3 pages.  Sheets
// print in the order given, each on pages of its own.
//
// What is drawn, in this order, clipped to the page's part of the block:
//   - cell fills; gridlines when the sheet's PrintGridlines is set; cell
//     borders (a merged area hides the edges inside it);
//   - cell text as the cell displays it (number format applied), in the
//     cell's font, size, bold, italic, single underline and colour, aligned
//     as set (General: numbers right, texts left, logicals and errors
//     centred), bottom-aligned, wrapped at the cell's width when wrap is on;
//     text that does not fit runs on over empty neighbour cells (to the
//     right when left-aligned, to the left when right-aligned, both ways
//     when centred) and is cut at the first cell that holds a value; a
//     number shows in the digits its cell holds, or as "#" across the cell
//     (pdf_cells.h), and never runs on; a merged area is one cell;
//   - shapes: a picture stretched to its shape (PNG, JPEG or GIF; a picture
//     that cannot be read, or of more than 25 million pixels, leaves the
//     frame empty), a text box with its text;
//   - the sheet's visible controls: text and combo boxes with their text,
//     check boxes and option buttons with their caption and state, labels,
//     command buttons and frames with their captions.
// Fonts come through fontconfig; a font the machine lacks, and any character
// a font lacks ("²", "√", "⁴", "₀", "φ", "…"), falls back to DejaVu Sans.
// Calibri, the font the sheets are laid out for, prints in Carlito, whose
// glyphs have Calibri's widths (fontconfig's metric aliases give it where
// Calibri is asked for; the package fonts-crosextra-carlito).
//
// Errors: a file that cannot be written raises 1004 with the reason (the
// path and the system's message); nothing is left at the path then.
//
// The workbook's exporter renders in a child process of its own (fork, no
// exec): cairo, pango and fontconfig run there and nowhere else, so that
// whatever ends the renderer (GLib's abort when memory runs out, a crash in
// a font or picture library, a hang) ends only the child.  The child's
// address space, processor time and wall time are bounded; it hands a
// failure's description back through a pipe and leaves by _exit.  Any
// failure of the child raises 1004 in the caller with a description, and
// the caller's process, its workbook and its session go on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/pdf_layout.h"
#include "mem/address.h"
#include "mem/book.h"

namespace kb::files {

// The block a sheet prints (see above).
mem::Area printedBlock(const mem::MemSheet& sheet, bool ignorePrintArea = false);

// The layout rule of a sheet's page set-up.
PageRule pageRuleOf(const mem::PageSettings& page);

// The printed heights of the rows a sheet's wrapped text fits (pdf_cells.h),
// by row; other rows print at their own or the default height.
using FittedRows = std::map<std::int32_t, double>;

// The pages a sheet prints, in order.
std::vector<PrintPage> sheetPages(const mem::MemSheet& sheet, const FittedRows& fitted, bool ignorePrintArea = false);

struct PdfDocumentInfo {
    std::string title;  // "" for none
    bool ignorePrintAreas = false;
};

// Writes the sheets, in this order, into one PDF file at path (replacing
// what is there).
void writeSheetsPdf(const std::vector<const mem::MemSheet*>& sheets, const std::string& path,
                    const PdfDocumentInfo& info = {});

// The request's sheets (tab order) into request.fileName, with the
// workbook's name as the document title when the request includes document
// properties; in this process.
void renderRequestPdf(const mem::MemWorkbook& workbook, const mem::ExportRequest& request);

// The bounds of the renderer's process.
struct PdfRenderLimits {
    std::uint64_t childAddressSpace = 2ull << 30;  // added to what the process maps already
    unsigned childCpuSeconds = 120;
    unsigned waitSeconds = 120;  // from the start to the child's end
};

// What the child runs: writes the PDF (a HostError's description is the
// failure's, as is any other exception's what()).
using PdfRenderer = std::function<void()>;

// Runs render in a child process within the limits and waits for it.
// Raises 1004 when the child cannot be started ("The PDF renderer could not
// be started: " and the reason), reports a failure (its own description,
// "Cannot write the PDF file ...: ..." say), ends by a signal or with
// another status than 0, or outlives waitSeconds (it is killed then): the
// descriptions below.
void renderPdfInChild(const PdfRenderer& render, const PdfRenderLimits& limits = {});

// "The PDF renderer stopped unexpectedly (signal 6: Aborted)."
std::string pdfRendererSignalled(int signal);
// "The PDF renderer failed (exit status 1)."
std::string pdfRendererFailed(int exitStatus);
// "The PDF renderer did not finish within 120 seconds."
std::string pdfRendererTimedOut(unsigned seconds);

// The workbook's exporter: renderRequestPdf in a child process
// (renderPdfInChild with the default limits).
void exportPdf(mem::MemWorkbook& workbook, const mem::ExportRequest& request);

}  // namespace kb::files
