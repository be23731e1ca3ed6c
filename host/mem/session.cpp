#include "mem/session.h"

#include <stdexcept>

#include "mem/book.h"
#include "mem/forms.h"

#ifdef KB_HAVE_FILES
#include "files/fileprobe.h"
#include "files/xls_read.h"
#include "files/xlsx_read.h"
#endif

namespace kb::mem {

Session::Session(ScriptedUser::Mode mode) : user_(mode), app_(std::make_unique<MemApplication>(user_)) {
#ifdef KB_HAVE_FILES
    // Real files: workbooks open from .xlsx/.xlsm (the program's workbook
    // too) and legacy .xls, and "held open" asks the file system.
    files::registerXlsxLoader(*app_);
    files::registerXlsLoader(*app_);
    app_->setFileProbe(files::fileHeldOpen);
#endif
}

Session::~Session() {
    app_->bus().setDispatch(nullptr);
    lib_.reset();  // releases the engine before the workbooks go
    app_.reset();
}

MemWorkbook& Session::open(const std::string& workbookPath, const std::string& libraryPath) {
    MemWorkbook& wb = openWorkbook(workbookPath);
    load(libraryPath);
    startUp();
    raiseOpen();
    return wb;
}

MemWorkbook& Session::openWorkbook(const std::string& workbookPath) {
    if (workbook_) throw std::logic_error("the session's workbook is already open");
    workbook_ = &app_->openProgramWorkbook(workbookPath);
    return *workbook_;
}

Deliverable& Session::load(const std::string& libraryPath) {
    if (lib_) throw std::logic_error("a library is already loaded");
    lib_ = std::make_unique<Deliverable>(libraryPath);
    app_->bus().setDispatch(lib_->dispatcher());
    return *lib_;
}

void Session::startUp() {
    if (!lib_ || !workbook_) throw std::logic_error("start-up needs the workbook and the library");
    lib_->startUp(*workbook_);
}

void Session::raiseOpen() {
    if (!workbook_) throw std::logic_error("no workbook");
    std::vector<Variant> args{Variant(static_cast<Object*>(workbook_))};
    app_->bus().raise(EventKind::WorkbookOrSheet, "Workbook_Open", args);
    // Unless the open handler made another workbook active (or closed this
    // one), the workbook is activated as it comes up.
    if (app_->activeMemWorkbook() != workbook_) return;
    args = {Variant(static_cast<Object*>(workbook_))};
    app_->bus().raise(EventKind::WorkbookOrSheet, "Workbook_Activate", args);
}

bool Session::workbookClosed() const { return workbook_ && workbook_->closed(); }

void Session::release() {
    if (lib_ && lib_->started()) lib_->release();
}

void Session::end() {
    release();
    app_->memUserForms().unloadAll(2);
}

}  // namespace kb::mem
