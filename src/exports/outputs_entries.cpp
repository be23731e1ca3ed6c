// Entries of the output sheets: the set of one run, numbering and title blocks (the materials
// page's public procedures: the page comes first, then the procedure's own
// arguments, which are only read), showing the output sheets, the logo and
// the PDF export (no arguments).  An error that escapes ends the call quietly.
#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "engine/input_publics.h"
#include "engine/logo_path.h"
#include "exports/entry.h"
#include "host/host.h"
#include "outputs/logo.h"
#include "outputs/output_sheet_set.h"
#include "outputs/pdf_export.h"
#include "outputs/sheet_numbering.h"
#include "outputs/show_out_sheets.h"
#include "outputs/title_block.h"
#include "shell/navigation.h"

namespace kb::exports {

namespace {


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

void createOutputSheets(Args& a) { outputs::CreateOutputSheets(a[1], a[2], a[3], a[4]); }

void numberOutputSheets(Args& a) { outputs::NumberOutputSheets(CInt(a[1]), CInt(a[2])); }


void writeTitleBlock(Args& a) { outputs::WriteTitleBlock(CStr(a[1]), outputs::ProjectInfoOfTheRun()); }

void applyLogoToOutSheets(Args&) { outputs::ApplyLogoToOutSheets(gLogoPath); }

void saveOutputPdf(Args&) { outputs::SaveOutputPdf(gMemberDesignation, progressOption()); }

}  // namespace

}  // namespace kb::exports

namespace outputs = kb::outputs;
using kb::exports::noArguments;

KB_PROC(fmMat_CreateOutputSheets, kb::exports::createOutputSheets)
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
