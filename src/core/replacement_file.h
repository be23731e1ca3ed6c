// Writing a file so that an earlier file of that name survives any failure:
// a new, uniquely named file is created in the target's folder, written
// (through write(), or by whoever is handed path()), flushed to the disk and
// closed, and only then renamed over the target.  Until commit() has renamed
// it, the new file is removed when the object goes (or at discard()).
//
// The new file's name holds the writing process's id, so that a new file
// left behind by a process that died while writing (a runner killed, the
// machine stopped) can be told from one another process is writing now:
// each new writer of a target first removes that target's new files whose
// process is gone, and leaves those of living processes alone.  A name made
// of a new file's name, "." and further characters belongs to that new file
// (whoever is handed path() may write there first: the zip library writes a
// package to path() + ".XXXXXX" and renames it when the archive is closed),
// and is removed, or left alone, as that file is.
//
// A target that is a symbolic link stays one: the new file is made beside
// the file the link leads to and replaces that file.
//
// Failed file operations raise the host's numbers: 76 (path not found) for a
// missing folder, 70 (permission denied) for a refused or busy file, 75
// (path/file access) for anything else.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kb {

// The host's error number for a failed file operation's errno (see above).
std::int32_t FileErrorNumber(int errnum);

// Whether no process of this id runs (on this machine's process table); a
// process of another user counts as running.
bool ProcessGone(std::int64_t pid);

class ReplacementFile {
public:
    // Removes the target's new files of processes that are gone, then
    // creates the new file, empty and exclusively, beside target: named
    // "." + stem + "." + the process id + "-" + a random tag of ten
    // characters (0-9, a-z) + the target's extension.
    explicit ReplacementFile(const std::string& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The new file's full path ("" once committed or discarded).
    const std::string& path() const { return path_; }
    const std::string& target() const { return target_; }

    // Appends bytes to the new file.
    void write(std::string_view bytes);
    // Closes the new file and flushes it to the disk (whoever wrote it).
    // Nothing the second time.
    void finish();
    // finish(), then replaces the target with the new file.  With an
    // emptyMessage, an empty new file raises 1004 with that description
    // instead.  On any failure the target is left as it was.
    void commit(const std::string& emptyMessage = "");
    // Closes and removes the new file; never raises.
    void discard() noexcept;

private:
    std::string target_;
    std::string destination_;  // target_, or the file a link at target_ leads to
    std::string path_;
    std::FILE* file_ = nullptr;
    bool finished_ = false;
};

}  // namespace kb
