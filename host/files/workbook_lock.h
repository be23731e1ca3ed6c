// The lock that lets one runner at a time edit a workbook file.
//
// The lock is an exclusive advisory lock (flock) on a lock file
// ".~lock.NAME#" beside the file the workbook's path resolves to (every
// symbolic link followed), named after that file: a link, a linked folder
// or a bind mount meets the same lock file as the path itself.  (It is not
// the workbook's own inode: a save writes a new file.)  The lock file is
// opened read-write, or read-only where that is refused: a lock needs no
// write access.  The kernel frees the lock when its holder ends, however it
// ends; a holder that ends in order removes the lock file.  As a holder may
// remove the lock file between another runner's open and lock, the lock is
// held only once the path still names the file locked (device and inode);
// else the lock file is opened and locked again.  The holder writes its
// process id into the lock file (when it could open it for writing), for the
// other runners' notes.
//
// Locks of one process conflict as those of two processes do: each
// WorkbookLock opens the lock file on its own.
#pragma once

#include <functional>
#include <string>

namespace kb::files {

class WorkbookLock {
public:
    enum class State {
        None,      // no workbook file at the path (a source folder): nothing to lock
        Held,      // this lock holds the workbook
        Taken,     // another runner holds it
        Unlocked,  // the lock could not be taken for another reason (problem())
    };

    // Takes the lock of the workbook file at path, without waiting.
    // betweenOpenAndLock, when given, runs once after the lock file's first
    // open and before it is locked (tests put other runners there).
    explicit WorkbookLock(const std::string& path, const std::function<void()>& betweenOpenAndLock = {});
    // A holder removes the lock file and frees the lock.
    ~WorkbookLock();
    WorkbookLock(const WorkbookLock&) = delete;
    WorkbookLock& operator=(const WorkbookLock&) = delete;

    State state() const { return state_; }
    // Taken: the holder's process id, or 0 when its lock file does not say.
    long holder() const { return holder_; }
    // Unlocked: why, as "the lock file '…' cannot be opened (reason)".
    const std::string& problem() const { return problem_; }
    // Unlocked: whether a file can be created in the workbook's folder, so
    // that a save could go there.
    bool folderWritable() const { return folderWritable_; }
    // The lock file's full name ("" for None).
    const std::string& lockFile() const { return lockFile_; }

private:
    void unlocked(const std::string& why, int errnum);

    State state_ = State::None;
    std::string lockFile_;
    int fd_ = -1;
    long holder_ = 0;
    std::string problem_;
    bool folderWritable_ = true;
};

}  // namespace kb::files
