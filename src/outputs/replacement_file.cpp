/*
 * Implements ReplacementFile: the constructor reserves a fresh, uniquely named empty file beside
 * the target, commit renames it over the target, and the destructor deletes it whenever commit has
 * not completed.
 */
#include "outputs/replacement_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "core/error.h"

namespace kb::outputs {

namespace fs = std::filesystem;

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
    const fs::path t(target);
    std::random_device seed;
    std::mt19937 gen(seed());
    int lastError = 0;
    // Up to 64 random names are tried; only a name clash (EEXIST) moves on to the next, any other
    // error stops at once.
    for (int attempt = 0; attempt < 64; ++attempt) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(gen()));
        // Example: target "out/Beam.pdf" with tag "0a1b2c3d" gives "out/.Beam.0a1b2c3d.pdf", in
        // the target's own folder.
        const std::string candidate = (t.parent_path() / ("." + t.stem().string() + "." + tag + t.extension().string())).string();
        // The "x" mode opens only a file that did not exist, so two writers never share a name.
        std::FILE* f = std::fopen(candidate.c_str(), "wbx");  // fails when it exists
        if (f != nullptr) {
            std::fclose(f);
            path_ = candidate;
            return;
        }
        lastError = errno;
        if (lastError != EEXIST) break;
    }
    // After 64 clashes lastError is EEXIST, which maps to 75.
    raise(lastError == EACCES || lastError == EPERM || lastError == EROFS ? err::PermissionDenied
                                                                          : err::PathFileAccess);
}

ReplacementFile::~ReplacementFile() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
}

void ReplacementFile::commit(const std::string& emptyMessage) {
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    // A missing file sets ec and counts as empty too.
    if (ec || size == 0) raise(err::Application, "", emptyMessage);
    fs::rename(path_, target_, ec);
    if (ec) raise(err::PathFileAccess);
    // Clearing path_ keeps the destructor from deleting the renamed file, which is now the target.
    path_.clear();
}

}  // namespace kb::outputs
