#include "files/fileprobe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kb::files {

namespace {

bool usablePath(const std::string& path) { return !path.empty() && path.find('\0') == std::string::npos; }

int openReadOnly(const char* path) {
    // Non-blocking so that a pipe swapped in behind the name cannot hang us.
    int fd;
    do fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

bool fileExists(const std::string& path) {
    if (!usablePath(path)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

bool folderExists(const std::string& path) {
    if (!usablePath(path)) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileHeldOpen(const std::string& path) {
    if (!fileExists(path)) return false;
    const int fd = openReadOnly(path.c_str());
    if (fd < 0) return errno != ENOENT;  // gone meanwhile: nothing found; else the open failed
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bool held = false;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        ::flock(fd, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
        held = true;
    }
    // Other refusals mean the file system cannot lock this way from a
    // read-only open (network file systems map these locks onto record
    // locks); a record lock held elsewhere is asked for in any case.
    if (!held) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 0;
        if (::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) held = true;
    }
    if (::close(fd) != 0) held = true;
    return held;
}

// ---- ForeignFileLock --------------------------------------------------------------
ForeignFileLock::ForeignFileLock(const std::string& path) {
    if (!usablePath(path)) throw std::runtime_error("ForeignFileLock: no path");
    int ready[2], rel[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("ForeignFileLock: pipe failed");
    if (::pipe2(rel, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        throw std::runtime_error("ForeignFileLock: pipe failed");
    }
    const char* cpath = path.c_str();
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {ready[0], ready[1], rel[0], rel[1]}) ::close(fd);
        throw std::runtime_error("ForeignFileLock: fork failed");
    }
    if (pid == 0) {
        // The child keeps only its two pipe ends (as 3 and 4) and the locked
        // file: an inherited descriptor would keep other pipes or locks of
        // the parent alive for as long as this child lives.
        const int w = ::fcntl(ready[1], F_DUPFD_CLOEXEC, 10);
        const int r = ::fcntl(rel[0], F_DUPFD_CLOEXEC, 10);
        if (w < 0 || r < 0 || ::dup2(w, 3) < 0 || ::dup2(r, 4) < 0) ::_exit(2);
        ::close_range(5, ~0U, 0);
        const int fd = openReadOnly(cpath);
        int rc = -1;
        if (fd >= 0) {
            do rc = ::flock(fd, LOCK_EX | LOCK_NB);
            while (rc != 0 && errno == EINTR);
        }
        const char status = rc == 0 ? '1' : '0';
        while (::write(3, &status, 1) < 0 && errno == EINTR) {
        }
        ::close(3);
        if (rc != 0) ::_exit(1);
        char c;
        for (;;) {
            const ssize_t got = ::read(4, &c, 1);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(rel[0]);
    char status = '0';
    ssize_t got;
    do got = ::read(ready[0], &status, 1);
    while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    pid_ = pid;
    releaseFd_ = rel[1];
    if (got != 1 || status != '1') {
        release();
        throw std::runtime_error("ForeignFileLock: the child could not lock " + path);
    }
}

ForeignFileLock::~ForeignFileLock() { release(); }

void ForeignFileLock::release() {
    if (releaseFd_ >= 0) {
        ::close(releaseFd_);
        releaseFd_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

}  // namespace kb::files
