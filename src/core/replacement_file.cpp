#include "core/replacement_file.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#include "core/error.h"

namespace kb {

namespace fs = std::filesystem;

std::int32_t FileErrorNumber(int errnum) {
    switch (errnum) {
        case ENOENT:
        case ENOTDIR: return err::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EBUSY:
        case ETXTBSY: return err::PermissionDenied;
        default: return err::PathFileAccess;
    }
}

bool ProcessGone(std::int64_t pid) {
#if __has_include(<unistd.h>)
    if (pid <= 0 || static_cast<pid_t>(pid) != pid) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#else
    (void)pid;
    return false;
#endif
}

namespace {

constexpr std::size_t kTagLength = 10;

std::int64_t processId() {
#if __has_include(<unistd.h>)
    return ::getpid();
#else
    return 0;
#endif
}

// The id of the process that made name as a new file for a target of this
// stem and extension, or 0 when name is not such a file.  A new file's name
// followed by "." and further characters belongs to that new file too: the
// zip library writes a package to such a file first and renames it over the
// new file when it closes.
std::int64_t writerOf(const std::string& name, const std::string& stem, const std::string& extension) {
    const std::string prefix = "." + stem + ".";
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || rest.find_first_not_of("0123456789") != dash) return 0;
    const std::size_t end = dash + 1 + kTagLength;
    if (rest.size() < end + extension.size() ||
        rest.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", dash + 1) < end ||
        rest.compare(end, extension.size(), extension) != 0)
        return 0;
    const std::string_view follower = std::string_view(rest).substr(end + extension.size());
    if (!follower.empty() && (follower.size() < 2 || follower[0] != '.')) return 0;
    return std::stoll(rest.substr(0, dash));
}

// Removes the new files of target's stem and extension in folder whose
// process is gone; errors are passed over (the write goes on).
void removeOrphans(const fs::path& folder, const std::string& stem, const std::string& extension) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::int64_t pid = writerOf(it->path().filename().string(), stem, extension);
        if (pid == 0 || !ProcessGone(pid)) continue;
        std::error_code removeEc;
        if (it->symlink_status(removeEc).type() == fs::file_type::regular) fs::remove(it->path(), removeEc);
    }
}

// Flushes the file at path to the disk: the data of every descriptor that
// wrote it, as fsync works on the file, not on the descriptor.
int flushToDisk(const std::string& path) {
#if __has_include(<unistd.h>)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int failure = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    return failure;
#else
    (void)path;
    return 0;
#endif
}

// The file that replacing target replaces: target itself, or the file a
// symbolic link at target leads to (every link followed), so that the link
// stays.  A link that leads nowhere is replaced.
std::string destinationOf(const std::string& target) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path real = fs::canonical(target, ec);
    return ec ? target : real.string();
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : target_(target), destination_(destinationOf(target)) {
    const fs::path t(destination_);
    const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
    const std::string stem = t.stem().string(), extension = t.extension().string();
    removeOrphans(folder, stem, extension);
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::string owner = std::to_string(processId()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tag;
        for (std::size_t i = 0; i < kTagLength; ++i) tag += kDigits[generator() % 36];
        const fs::path candidate = folder / ("." + stem + "." + owner + tag + extension);
        errno = 0;
        file_ = std::fopen(candidate.c_str(), "wbx");  // fails when it exists
        if (file_ != nullptr) {
            path_ = candidate.string();
            return;
        }
        if (errno != EEXIST) raise(FileErrorNumber(errno));
    }
    raise(err::PathFileAccess);
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::write(std::string_view bytes) {
    if (file_ == nullptr) raise(err::BadFileNumber);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        raise(FileErrorNumber(errno != 0 ? errno : EIO));
}

void ReplacementFile::finish() {
    if (finished_) return;
    if (path_.empty()) raise(err::BadFileNumber);
    finished_ = true;
    int failure = 0;
    if (file_ != nullptr) {
        errno = 0;
        if (std::fflush(file_) != 0) failure = errno != 0 ? errno : EIO;
        if (std::fclose(file_) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
        file_ = nullptr;
    }
    if (failure == 0) failure = flushToDisk(path_);
    if (failure != 0) raise(FileErrorNumber(failure));
}

void ReplacementFile::commit(const std::string& emptyMessage) {
    finish();
    std::error_code ec;
    if (!emptyMessage.empty()) {
        const auto size = fs::file_size(path_, ec);
        if (ec || size == 0) raise(err::Application, "", emptyMessage);
    }
    fs::rename(path_, destination_, ec);
    if (ec) raise(FileErrorNumber(ec.value()));
    path_.clear();
}

void ReplacementFile::discard() noexcept {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove(path_, ec);
        path_.clear();
    }
}

}  // namespace kb
