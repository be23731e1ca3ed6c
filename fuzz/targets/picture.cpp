// The logo picture: a file the user picks on the project page.  Its bytes
// are checked as the output sheets' picture shape checks them, then the
// picture is drawn by the PDF renderer as the output sheets print it.  A
// file the check refuses is drawn all the same, as a picture that came in
// with a saved workbook is.
#include "common.h"
#include "core/error.h"
#include "files/pdf_render.h"
#include "fuzz_target.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

KB_FUZZ_TARGET(picture) {
    static kb::mem::ScriptedUser user(kb::mem::ScriptedUser::Mode::Lenient);
    static kb::mem::MemApplication app(user);
    kb::fuzz::ScratchFile file(data, size, ".png");
    kb::mem::MemWorkbook wb(app, app.bus(), "/fuzz/logo.xlsx", "logo.xlsx");
    kb::mem::MemSheet& sheet = wb.addSheet("Summary");
    kb::mem::MemShape& logo = sheet.addShape("picLogo", kb::mem::ShapeKind::Picture);
    logo.left = 10;
    logo.top = 10;
    logo.width = 120;
    logo.height = 60;
    try {
        logo.fillUserPicture(file.path());
    } catch (const kb::HostError&) {
        logo.setPicturePath(file.path());
    }
    kb::files::writeSheetsPdf({&sheet}, kb::fuzz::scratchFolder() + "/logo.pdf");
}
