/*
 * LineSource hands out lines from a text stream or an in-memory vector behind one next call;
 * lastCut, asked after next has handed out the last line, tells whether that line lacked a line
 * end.
 */
#include "reactions/line_source.h"

namespace kb::reactions {

bool LineSource::next(std::string& line) {
    if (stream_ != nullptr) {
        if (stream_->atEndOfStream()) return false;
        line = stream_->readLine();
        return true;
    }
    if (at_ == lines_->size()) return false;
    line = (*lines_)[at_++];
    return true;
}

bool LineSource::lastCut() const {
    if (stream_ != nullptr) return stream_->atEndOfStream() && !stream_->lastLineEnded();
    return at_ == lines_->size() && !lastLineEnded_;
}

}  // namespace kb::reactions
