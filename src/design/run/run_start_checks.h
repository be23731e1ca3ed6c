// Two checks at the start of a design run that refuse it, all or nothing,
// with a critical message and gErrorFlag 1 (gMessageText holds the text);
// the run then ends.
//
// SizeDesignState sizes the design state's arrays for the counted table:
// joints 0..nJ, load combinations 0..nLC, candidates 0..9, every element 0
// or "".  Refused, with the arrays kept as they were: a count below 1
// (kNeedFirstRowMessage), more than 51 joints or 251 combinations (the
// reaction page's limit texts) and an allocation that fails
// (NotEnoughMemoryMessage).
//
// ChkDesInp checks the inputs the readers delivered, in this order, with the
// texts of the pages' own checks (shell/page_check_texts.h); at the first
// failure the text is shown and its page is shown (HideShowForm 0):
//   Orientation outside 1..6                       fmAxe
//   Mx case, then Mz case, outside 1..7             the effective-length page
//   Kx, then Kz, outside 0.2..3                     the effective-length page
//   SizeStep outside 50..100, TieSpaStep 25..100    fmDesOpt
//   MinDimX or MinDimZ outside 200..3000 mm         fmDimInp
//   pedestal length 0 or less, above 15000 mm       fmDimInp
// Before them: a numeric box of those pages (the chosen EN factors, the
// round-off steps, the minimum dimensions, the length, a ticked tie beam's
// or wall's sizes) whose comma does not group thousands ("0,2", read as 2)
// is refused with that box's message and page.
// The effective-length page is fmEffLenEU for design code 3, else
// fmEffLenIS.  A blank box reads 0, so a blank step, factor or length is
// refused here instead of designing with 0.
#pragma once

#include <cstdint>
#include <string>

#include "engine/design_state.h"

namespace kb::design {

bool SizeDesignState(engine::DesignState& s, std::int16_t nJ, std::int16_t nLC);
std::string NotEnoughMemoryMessage(std::int16_t nJ, std::int16_t nLC);

bool ChkDesInp(engine::DesignState& s);

// The reaction table at the start of a run: a table without its first row
// (A2 or B2 empty or 0; emptied after the reaction page passed it, and the
// workbook saved and opened again with its data) would count as one joint
// with one load combination of no load.  Refused with the page's text
// (kNeedFirstRowMessage, critical); true when refused.  TRUE or FALSE
// there is left to the reader, which names the cell.
bool RefuseTableWithoutFirstRow();

// The reaction table's shape and values (reactions::CheckReactionTable):
// its first fault refused with the message naming the cell (critical);
// true when refused.
bool RefuseBadTable();

// The folders of the files this run will write, once the inputs are read
// and before any output is deleted: the drawing with gCADDrawing, in
// drawing::DrawingFolder(); the PDF with the PDF option, in
// outputs::PdfFolder() (none for a workbook never saved, whose export only
// warns); each named as its writer names it.  For each in that order: the
// folder exists, no folder stands at the file's path, and a file can be
// created there (a probe named as a replacement file, created and removed
// at once: a folder's mode bits do not tell, a process of root ignores
// them).  The first failure is refused with the text naming the folder and
// the file (shell/output_files.h), critical, and the materials page shown;
// true when refused.
bool RefuseUnwritableOutputs(const engine::DesignState& s);

// Called with the file's path just before its folder's probe is created.
// The build's own does nothing (folder_probe_seam.cpp); the test program's
// can raise as a folder that refuses the new file would.
void BeforeFolderProbe(const std::string& target);

}  // namespace kb::design
