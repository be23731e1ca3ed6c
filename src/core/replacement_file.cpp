#include "core/replacement_file.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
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

namespace {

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

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
    const fs::path t(target);
    const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tag;
        for (int i = 0; i < 10; ++i) tag += kDigits[generator() % 36];
        const fs::path candidate = folder / ("." + t.stem().string() + "." + tag + t.extension().string());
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
    fs::rename(path_, target_, ec);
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
