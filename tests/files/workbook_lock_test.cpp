// The workbook lock, in one process: locks conflict between two opens of
// one lock file within a process as between processes.
#include "files/workbook_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixtures/temp_folder.h"

namespace kb::files {
namespace {

namespace fs = std::filesystem;
using State = WorkbookLock::State;

// A holder that ends between another runner's open of the lock file and its
// lock removes the file that runner opened: that runner's lock on it is
// worth nothing, so it locks the lock file now at the name, and a third
// runner finds the workbook taken.
TEST(WorkbookLock, AHolderEndingBetweenAnotherOpenAndLockLeavesOneHolder) {
    testfix::TempFolder dir;
    const std::string book = dir.write("book.xlsx", "a workbook");
    std::optional<WorkbookLock> a;
    a.emplace(book);
    ASSERT_EQ(a->state(), State::Held);
    EXPECT_EQ(a->lockFile(), fs::canonical(dir.path("")) / ".~lock.book.xlsx#");
    const WorkbookLock b(book, [&a] { a.reset(); });
    EXPECT_FALSE(a);
    EXPECT_EQ(b.state(), State::Held);
    const WorkbookLock c(book);
    EXPECT_EQ(c.state(), State::Taken);
    EXPECT_EQ(c.holder(), ::getpid());
}

// The lock file lies beside the file the path resolves to, named after it:
// a link to the workbook, or a path through a linked folder, meets the lock
// of the workbook's own path, whichever comes first.  A holder that ends
// removes the lock file.
TEST(WorkbookLock, ALinkMeetsTheLockOfTheFileItLeadsTo) {
    testfix::TempFolder real, links;
    const std::string book = real.write("book.xlsx", "a workbook");
    const std::string link = links.path("other name.xlsx");
    fs::create_symlink(book, link);
    fs::create_symlink(real.path(""), links.path("folder"));
    const std::string throughFolder = links.path("folder/book.xlsx");
    const fs::path lockFile = fs::canonical(real.path("")) / ".~lock.book.xlsx#";
    struct Case {
        const char* what;
        std::string first, second;
    };
    for (const Case& c : {Case{"the workbook first", book, link}, Case{"the link first", link, book},
                          Case{"a linked folder", throughFolder, link}}) {
        SCOPED_TRACE(c.what);
        {
            const WorkbookLock first(c.first);
            EXPECT_EQ(first.state(), State::Held);
            EXPECT_EQ(first.lockFile(), lockFile);
            const WorkbookLock second(c.second);
            EXPECT_EQ(second.state(), State::Taken);
            EXPECT_EQ(second.holder(), ::getpid());
        }
        EXPECT_FALSE(fs::exists(lockFile));
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

// A lock file that cannot be opened or is no plain file leaves the
// workbook unlocked, with the cause; a link at its name is not followed.
// No workbook file, nothing to lock.
TEST(WorkbookLock, ALockFileThatCannotBeUsedLeavesTheWorkbookUnlocked) {
    testfix::TempFolder dir;
    const std::string book = dir.write("book.xlsx", "a workbook");
    const std::string elsewhere = dir.write("elsewhere.txt", "not a lock file");
    const std::string lockFile = (fs::canonical(dir.path("")) / ".~lock.book.xlsx#").string();
    struct Case {
        const char* what;
        void (*make)(const std::string& lockFile, const std::string& elsewhere);
        std::string problem;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& f, const std::string&) { fs::create_directory(f); },
         "the lock file '" + lockFile + "' cannot be opened (Is a directory)"},
        {"a link", [](const std::string& f, const std::string& e) { fs::create_symlink(e, f); },
         "the lock file '" + lockFile + "' cannot be opened (Too many levels of symbolic links)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(lockFile, elsewhere);
        {
            const WorkbookLock lock(book);
            EXPECT_EQ(lock.state(), State::Unlocked);
            EXPECT_EQ(lock.problem(), c.problem);
            EXPECT_TRUE(lock.folderWritable());
        }
        EXPECT_TRUE(fs::exists(fs::symlink_status(lockFile)));
        fs::remove(lockFile);
    }
    EXPECT_EQ(fs::file_size(elsewhere), 15u);  // the link's file untouched
    EXPECT_EQ(WorkbookLock(dir.path("")).state(), State::None);
    EXPECT_EQ(WorkbookLock(dir.path("missing.xlsx")).state(), State::None);
}

}  // namespace
}  // namespace kb::files
