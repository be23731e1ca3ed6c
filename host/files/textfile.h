// Text files read line by line, the way the importers read analysis output
// and delimited exports.
//
// Encoding.  A file is decoded by its start:
//   EF BB BF     UTF-8 (the mark is dropped)
//   FF FE        UTF-16, little-endian (the mark is dropped)
//   FE FF        UTF-16, big-endian (the mark is dropped)
//   otherwise    UTF-8 when the bytes are valid UTF-8, else Windows-1252.
// Lines are always handed out as UTF-8.  A file that is valid in none of
// these (a UTF-16 file with an odd number of bytes or a broken surrogate
// pair, a UTF-8 file with a mark but malformed bytes, a file with neither
// mark nor valid UTF-8 that holds one of the five bytes Windows-1252 leaves
// undefined: 81 8D 8F 90 9D) is refused with a message naming the file and
// the fault, and nothing of it is read.
//
// Lines end at LF; a CR right before the LF belongs to the line end and is
// dropped.  A lone CR does not end a line and stays in the text.  Text after
// the last LF is the last line; a file that ends with LF has no empty line
// after it, and an empty file has no lines.
//
// Bounds.  The whole file is read and checked when it is opened, so every
// fault is reported before the first line is handed out: a file larger than
// the size bound, or a line (in UTF-8 bytes, without its end) longer than
// the line bound, is refused.  Only regular files are read: a folder, a
// pipe or a device is refused without blocking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kb::files {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

// "UTF-8", "UTF-8 with byte-order mark", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
const char* encodingName(TextEncoding e);

// A size limit as the messages give it: "64 MiB", "16 KiB", "300 bytes".
std::string sizeText(std::uint64_t bytes);

struct TextLimits {
    std::uint64_t maxFileBytes = 64u << 20;  // the file as stored
    std::size_t maxLineBytes = 1u << 20;     // one decoded line, without its end
};

class TextFileError : public std::runtime_error {
public:
    enum class Kind {
        NotFound,      // nothing at the path
        NotAFile,      // a folder, pipe, device or socket
        AccessDenied,  // the file cannot be opened for reading
        TooLarge,      // above TextLimits::maxFileBytes
        LineTooLong,   // a line above TextLimits::maxLineBytes
        BadEncoding,   // valid in none of the encodings
        ReadFailed,    // the system's read failed
        PastEnd,       // readLine after the last line
        NotOpen,       // readLine or atEndOfStream on a closed reader
    };
    TextFileError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Decodes a whole file's bytes to UTF-8 (see the top of this file); valid
// UTF-8 is handed back as it came, its mark dropped.  Throws
// TextFileError(BadEncoding) whose message starts with `name`.
std::string decodeText(std::string bytes, const std::string& name, TextEncoding* detected = nullptr);

// A whole file, read, decoded and checked as TextFileReader::open does (the
// size and line bounds, the encoding); throws TextFileError.
std::string readText(const std::string& path, const TextLimits& limits = {}, TextEncoding* detected = nullptr);

class TextFileReader {
public:
    TextFileReader() = default;
    // Opens at once; see open.
    explicit TextFileReader(const std::string& path, const TextLimits& limits = {});

    // Reads, decodes and checks the whole file; on any fault throws
    // TextFileError and the reader stays closed.  A reader that was open is
    // closed first.
    void open(const std::string& path, const TextLimits& limits = {});
    void close();
    bool isOpen() const { return open_; }

    // True when no line is left.
    bool atEndOfStream() const;
    // The next line, without its end; PastEnd when none is left.
    std::string readLine();
    // False when the last line handed out ends the file without a line end.
    bool lastLineEnded() const { return lastLineEnded_; }
    // Lines handed out so far.
    std::size_t linesRead() const { return linesRead_; }
    TextEncoding encoding() const { return encoding_; }

private:
    void requireOpen() const;

    bool open_ = false;
    std::string name_;
    std::string text_;  // the whole file, decoded
    std::size_t pos_ = 0;
    std::size_t linesRead_ = 0;
    bool lastLineEnded_ = true;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

// Every line of a file, as a reader hands them out; lastLineEnded (when
// given) receives the reader's lastLineEnded at the end.
std::vector<std::string> readTextLines(const std::string& path, const TextLimits& limits = {},
                                       bool* lastLineEnded = nullptr);

}  // namespace kb::files
