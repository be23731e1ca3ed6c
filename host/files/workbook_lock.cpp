#include "files/workbook_lock.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace kb::files {

namespace {

// Opens and locks are retried this often when the lock file keeps being
// removed between them; far more than runners starting at once need.
constexpr int kAttempts = 100;

// Opens the lock file, created if need be, read-write; read-only where that
// is refused.  Never follows a link at its name, never waits (a pipe put in
// its place).  writable tells which.
int openLockFile(const std::string& path, bool& writable) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd;
    do fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    while (fd < 0 && errno == EINTR);
    writable = fd >= 0;
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return fd;
    const int refused = errno;
    do fd = ::open(path.c_str(), O_RDONLY | kFlags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT) errno = refused;  // it could not be created
    return fd;
}

// The lock file of the workbook file at path: ".~lock.NAME#" beside it.
std::string lockFileOf(const std::string& path) {
    const std::filesystem::path p(path);
    return (p.parent_path() / (".~lock." + p.filename().string() + "#")).string();
}

// Whether path still names the file of st.
bool namesFile(const std::string& path, const struct stat& st) {
    struct stat now {};
    return ::lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

}  // namespace

WorkbookLock::WorkbookLock(const std::string& path, const std::function<void()>& betweenOpenAndLock) {
    struct stat st {};
    if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return;  // a source folder is never saved
    const std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
    if (!real) {
        const int errnum = errno;
        lockFile_ = lockFileOf(path);
        unlocked("the workbook's path cannot be resolved", errnum);
        return;
    }
    lockFile_ = lockFileOf(real.get());  // absolute
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool writable = false;
        const int fd = openLockFile(lockFile_, writable);
        if (fd < 0) {
            unlocked("the lock file '" + lockFile_ + "' cannot be opened", errno);
            return;
        }
        struct stat own {};
        if (::fstat(fd, &own) != 0 || !S_ISREG(own.st_mode)) {
            ::close(fd);
            unlocked("the lock file '" + lockFile_ + "' is not a plain file", 0);
            return;
        }
        if (attempt == 0 && betweenOpenAndLock) betweenOpenAndLock();
        int rc;
        do rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        const int lockErrno = errno;
        // A holder that ended removed the file this open found: its lock is
        // worth nothing, and a refusal came from a runner now gone.
        if (!namesFile(lockFile_, own)) {
            ::close(fd);
            continue;
        }
        if (rc == 0) {
            fd_ = fd;
            state_ = State::Held;
            const std::string pid = std::to_string(::getpid()) + "\n";
            if (writable && ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
                // The process id is for the other runners' notes only.
            }
            return;
        }
        if (lockErrno == EWOULDBLOCK) {
            state_ = State::Taken;
            char buf[32] = {};
            const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            if (n > 0) holder_ = std::strtol(buf, nullptr, 10);
            ::close(fd);
            return;
        }
        ::close(fd);
        unlocked("the lock file '" + lockFile_ + "' cannot be locked", lockErrno);
        return;
    }
    unlocked("the lock file '" + lockFile_ + "' keeps being removed", 0);
}

WorkbookLock::~WorkbookLock() {
    if (fd_ < 0) return;
    struct stat own {};
    if (::fstat(fd_, &own) == 0 && namesFile(lockFile_, own)) ::unlink(lockFile_.c_str());
    ::close(fd_);
}

void WorkbookLock::unlocked(const std::string& why, int errnum) {
    state_ = State::Unlocked;
    problem_ = errnum != 0 ? why + " (" + std::strerror(errnum) + ")" : why;
    const std::string folder = std::filesystem::path(lockFile_).parent_path().string();
    folderWritable_ = ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace kb::files
