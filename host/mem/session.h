// A session: the application with its scripted user, the program's workbook
// and the library loaded into it, opened the way the spreadsheet opens a
// workbook with code:
//   1. the workbook is opened (it becomes ThisWorkbook and the active one);
//   2. the library is loaded with dlopen and its events wired to the bus;
//   3. the start-up entry is called with the workbook;
//   4. Workbook_Open [wb], then Workbook_Activate [wb] are raised.
// open() does all four; tests may take the steps one at a time.
//
// Where the file adapters are built (KB_HAVE_FILES), the session's
// application opens .xlsx, .xlsm and .xls files and asks the file system
// whether a file is held open by another program.
#pragma once

#include <memory>
#include <string>

#include "mem/app.h"
#include "mem/deliverable.h"
#include "mem/user.h"

namespace kb::mem {

class MemWorkbook;

class Session {
public:
    explicit Session(ScriptedUser::Mode mode = ScriptedUser::Mode::Strict);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ScriptedUser& user() { return user_; }
    MemApplication& app() { return *app_; }
    // nullptr until load().
    Deliverable* library() { return lib_.get(); }
    // The program's workbook; nullptr until openWorkbook().
    MemWorkbook* workbook() { return workbook_; }

    // All four steps.
    MemWorkbook& open(const std::string& workbookPath, const std::string& libraryPath);

    MemWorkbook& openWorkbook(const std::string& workbookPath);
    Deliverable& load(const std::string& libraryPath);
    void startUp();
    void raiseOpen();

    // True once the program's workbook has been closed.
    bool workbookClosed() const;
    // Releases the library (when loaded and started).  Events raised after
    // this reach nothing.
    void release();
    // Ends the session after the program's workbook has closed: releases the
    // library, then unloads the pages (the events reach nothing any more).
    void end();

private:
    ScriptedUser user_;
    std::unique_ptr<MemApplication> app_;
    std::unique_ptr<Deliverable> lib_;
    MemWorkbook* workbook_ = nullptr;
};

}  // namespace kb::mem
