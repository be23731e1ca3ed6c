// File-system look-ups for the importers and the drawing-file check.
//
// Paths are taken literally: no wildcard ("*", "?") is expanded, no
// separator is translated, and a path holding a NUL character names nothing.
//
// "Held open by another program" is decided by an exclusive advisory lock:
// the probe opens the file read-only, tries to take an exclusive lock
// without waiting and lets it go at once.  It reports the file as held when
// the lock is refused, when another process holds a record lock over the
// file, or when the open or the close fails.  The probe never writes to the
// file, so neither its content nor its modification time changes.
#pragma once

#include <sys/types.h>

#include <string>

namespace kb::files {

// True when the path names a plain file that this process can read.
// Folders, pipes, devices, sockets, dangling links and entries that cannot
// be read count as not found.
bool fileExists(const std::string& path);

// True when the path names a folder (a link to a folder counts).
bool folderExists(const std::string& path);

// True when a file exists at the path (as fileExists) and another program
// holds it open (see above).  Nothing found gives false.
bool fileHeldOpen(const std::string& path);

// For tests: a child process that holds an exclusive lock on a file until
// released (or until this object, or the whole test process, goes away).
// The constructor returns once the lock is held and throws
// std::runtime_error when the child cannot take it.
class ForeignFileLock {
public:
    explicit ForeignFileLock(const std::string& path);
    ~ForeignFileLock();
    ForeignFileLock(const ForeignFileLock&) = delete;
    ForeignFileLock& operator=(const ForeignFileLock&) = delete;

    // Ends the child (its lock goes with it) and waits for it.
    void release();
    bool held() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;  // the child leaves when this end is closed
};

}  // namespace kb::files
