// UTF-8 pieces the host's readers and writers share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kb::mem {

// The length of the UTF-8 sequence starting at s[i]; 0 when it is malformed
// (a stray continuation byte, a cut-off sequence, an overlong form, a
// surrogate or a value beyond U+10FFFF).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

// The offset of the first byte that does not start a well-formed sequence;
// npos when the whole text is well-formed UTF-8.
std::size_t firstInvalidUtf8(std::string_view s);

// The line of a text that starts at pos, without its line end: lines end
// at LF, and a CR right before the LF belongs to the line end (a lone CR
// stays in the line).  pos moves past the line end; ended tells whether
// the line had one (false for text after the last LF).
inline std::string_view cutLine(std::string_view text, std::size_t& pos, bool& ended) {
    const std::size_t from = pos;
    std::size_t end = text.find('\n', from);
    ended = end != std::string_view::npos;
    if (!ended) {
        pos = text.size();
        return text.substr(from);
    }
    pos = end + 1;
    if (end > from && text[end - 1] == '\r') --end;
    return text.substr(from, end - from);
}

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);

// The text with every byte that does not start a well-formed sequence
// replaced by U+FFFD, the replacement character: how the host decodes text
// that comes from outside (typing, files), so that nothing it writes is
// malformed.  A well-formed text comes back unchanged.
std::string replaceInvalidUtf8(std::string_view s);

// The most characters a cell or a text box holds.
constexpr std::size_t kMaxTextLength = 32767;

// The length of a UTF-8 text as the spreadsheet counts it: in UTF-16 code
// units (a character beyond U+FFFF counts twice; a malformed byte once).
std::size_t textLength(std::string_view s);

}  // namespace kb::mem
