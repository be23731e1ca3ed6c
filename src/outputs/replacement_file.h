// Writing a file so that an earlier file of that name survives a failure: a
// new, uniquely named file is made in the target's folder, written by the
// caller, and renamed over the target only when it is complete.  Until
// commit() the new file is removed when the object goes.
#pragma once

#include <string>

namespace kb::outputs {

class ReplacementFile {
public:
    // Creates the new file (empty, exclusively) beside target.  A folder that
    // refuses it raises 70 (permission denied) or 75 (path/file access).
    explicit ReplacementFile(const std::string& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The new file's full path.
    const std::string& path() const { return path_; }
    // Replaces the target with the new file; an empty new file raises 1004
    // (emptyMessage), a failed rename 75.  Either way the target is left as
    // it was.
    void commit(const std::string& emptyMessage);

private:
    std::string target_;
    std::string path_;
};

}  // namespace kb::outputs
