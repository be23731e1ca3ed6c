// The lines of a reaction file handed to a reader one at a time, from an
// open text stream or from lines held in memory, so that one reading serves
// the import and the tests alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/host.h"

namespace kb::reactions {

class LineSource {
public:
    // The stream's lines, read as they are asked for.
    explicit LineSource(host::TextStream& stream) : stream_(&stream) {}
    // Lines held in memory; lastLineEnded false: the last has no line end.
    explicit LineSource(const std::vector<std::string>& lines, bool lastLineEnded = true)
        : lines_(&lines), lastLineEnded_(lastLineEnded) {}

    // The next line into line; false when none is left.
    bool next(std::string& line);
    // Whether the line last handed out is the file's last and has no line
    // end (a file that may be cut short).
    bool lastCut() const;

private:
    host::TextStream* stream_ = nullptr;
    const std::vector<std::string>* lines_ = nullptr;
    std::size_t at_ = 0;
    bool lastLineEnded_ = true;
};

}  // namespace kb::reactions
