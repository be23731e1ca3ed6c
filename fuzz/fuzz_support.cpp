/*
 * Keeps the registry of fuzz targets, runs a target while swallowing ordinary exceptions, and
 * writes inputs to scratch files for readers that take a path. The registry is a function-local
 * static map, so targets registered from other files' static initialisers find it built whatever
 * the initialisation order. Scratch files share one per-process folder, made by mkdtemp on first
 * use and removed at normal exit; each file gets a counter-based name and is unlinked by its
 * destructor.
 */
#include "fuzz_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

namespace kb::fuzz {

std::map<std::string, TargetFunction>& targets() {
    static std::map<std::string, TargetFunction> all;
    return all;
}

bool registerTarget(const char* name, TargetFunction f) {
    // A repeated name replaces the earlier function; the true result lets the macro call this from
    // a static bool initialiser.
    targets()[name] = f;
    return true;
}

void runTarget(TargetFunction f, const std::uint8_t* data, std::size_t size) {
    try {
        f(data, size);
    } catch (const std::bad_alloc&) {
        // Out-of-memory escapes runTarget so that an unbounded reader shows up instead of passing
        // as a refusal.
        throw;  // a reader that is not bounded: a finding
    } catch (const std::exception&) {
        // A refusal: what a reader is meant to do with bad input.
    }
}

namespace {
struct FolderRemover {
    std::string folder;
    ~FolderRemover() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};
}  // namespace

const std::string& scratchFolder() {
    // The remover is made after the name, so it is destroyed before it.
    static const std::string folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        // Used when the temporary directory cannot be found.
        if (ec) base = "/tmp";
        std::string tmpl = (base / "kbfuzz-XXXXXX").string();
        // mkdtemp rewrites the six X's in place, which is why the string's buffer is passed.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no scratch folder");
        return tmpl;
    }();
    static const FolderRemover remover{folder};
    return folder;
}

ScratchFile::ScratchFile(const std::uint8_t* data, std::size_t size, const char* extension) {
    static unsigned long counter = 0;
    path_ = scratchFolder() + "/input-" + std::to_string(++counter) + extension;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path_);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t w = ::write(fd, data + done, size - done);
        // A failed or zero-length write ends the loop; the size check below then reports the short
        // file.
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    ::close(fd);
    if (done != size) throw std::runtime_error("cannot write " + path_);
}

ScratchFile::~ScratchFile() { ::unlink(path_.c_str()); }

}  // namespace kb::fuzz
