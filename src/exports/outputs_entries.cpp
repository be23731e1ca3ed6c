// Entries of the output sheets: numbering and title blocks (the materials
// page's public procedures: the page comes first, then the procedure's own
// arguments, which are only read), showing the output sheets, the logo and
// the PDF export (no arguments).  An error that escapes ends the call quietly.
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "engine/project_info.h"
#include "exports/entry.h"
#include "host/host.h"
#include "outputs/logo.h"
#include "outputs/pdf_export.h"
#include "outputs/sheet_numbering.h"
#include "outputs/show_out_sheets.h"
#include "outputs/title_block.h"
#include "shell/navigation.h"

namespace kb::exports {

namespace {

// The project information the run has read.
outputs::ProjectInfo projectInfoOfTheRun() {
    outputs::ProjectInfo p;
    p.clientName = gClientName;
    p.projectNumber = gProjectNumber;
    p.documentNumber = gDocumentNumber;
    p.projectTitle = gProjectTitle;
    p.structureName = gStructureName;
    p.structureType = gStructureType;
    p.structureMember = gStructureMember;
    p.locationGrid = gLocationGrid;
    p.memberDesignation = gMemberDesignation;
    p.revisions[0] = {gRevision1Used, gRevision1Number, gRevision1PreparedBy, gRevision1PreparedDate,
                      gRevision1CheckedBy, gRevision1CheckedDate};
    p.revisions[1] = {gRevision2Used, gRevision2Number, gRevision2PreparedBy, gRevision2PreparedDate,
                      gRevision2CheckedBy, gRevision2CheckedDate};
    p.revisions[2] = {gRevision3Used, gRevision3Number, gRevision3PreparedBy, gRevision3PreparedDate,
                      gRevision3CheckedBy, gRevision3CheckedDate};
    return p;
}

// The materials page's progress option ("Update me on progress"), when the
// page is loaded; never loads it.
bool progressOption() {
    try {
        host::UserForm* page = shell::GetLoadedForm(shell::kMaterialsPage);
        if (page == nullptr) return false;
        const Variant v = page->control("chkUpdPro").value();
        return v.isBoolean() && v.boolValue();
    } catch (const HostError&) {
        return false;
    }
}

void numberOutputSheets(Args& a) { outputs::NumberOutputSheets(CInt(a[1]), CInt(a[2])); }

// A procedure without arguments of its own (a page's procedure gets the page,
// which it does not use).
template <void (*Procedure)()>
void noArguments(Args&) {
    Procedure();
}

void writeTitleBlock(Args& a) { outputs::WriteTitleBlock(CStr(a[1]), projectInfoOfTheRun()); }

void applyLogoToOutSheets(Args&) { outputs::ApplyLogoToOutSheets(gLogoPath); }

void saveOutputPdf(Args&) { outputs::SaveOutputPdf(gMemberDesignation, progressOption()); }

}  // namespace

}  // namespace kb::exports

namespace outputs = kb::outputs;
using kb::exports::noArguments;

KB_PROC(fmMat_NumberOutputSheets, kb::exports::numberOutputSheets)
KB_PROC(fmMat_NumberSheets, noArguments<outputs::NumberSheets>)
KB_PROC(fmMat_NumberSheetsBOQ, noArguments<outputs::NumberSheetsBOQ>)
KB_PROC(fmMat_NumberSheetsTB, noArguments<outputs::NumberSheetsTB>)
KB_PROC(fmMat_NumberSheetsTBBOQ, noArguments<outputs::NumberSheetsTBBOQ>)
KB_PROC(fmMat_NumberSheetsEU, noArguments<outputs::NumberSheetsEU>)
KB_PROC(fmMat_NumberSheetsEUBOQ, noArguments<outputs::NumberSheetsEUBOQ>)
KB_PROC(fmMat_NumberSheetsEUTB, noArguments<outputs::NumberSheetsEUTB>)
KB_PROC(fmMat_NumberSheetsEUTBBOQ, noArguments<outputs::NumberSheetsEUTBBOQ>)
KB_PROC(fmMat_WriteTitleBlock, kb::exports::writeTitleBlock)
KB_PROC(VisibleOutSheets, noArguments<outputs::VisibleOutSheets>)
KB_PROC(ApplyLogoToOutSheets, kb::exports::applyLogoToOutSheets)
KB_PROC(SaveOutputPdf, kb::exports::saveOutputPdf)
