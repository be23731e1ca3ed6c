/*
 * Reads a text file into memory within size bounds, works out its encoding and hands back UTF-8.
 * readBounded reads the raw bytes. decodeText then picks UTF-8 with a byte-order mark, UTF-16 LE
 * or BE by their marks, plain UTF-8 when every byte is valid, and otherwise Windows-1252. readText
 * also checks every line against the line bound. TextFileReader keeps the decoded text and a
 * position, and readLine hands out lines through mem::cutLine. Every failure is a TextFileError
 * whose message names the file's base name, not its full path.
 */
#include "files/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "mem/utf8.h"

namespace kb::files {

using mem::appendUtf8;
using mem::firstInvalidUtf8;

namespace {

// "/tmp/a.txt" gives "a.txt"; a path without a slash comes back whole, and one ending in a slash
// gives "".
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string hexByte(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// Every message reads "Cannot read 'name': " followed by the reason.
[[noreturn]] void fail(TextFileError::Kind kind, const std::string& name, const std::string& what) {
    throw TextFileError(kind, "Cannot read '" + name + "': " + what);
}

// Windows-1252 for 0x80..0x9F; 0 marks the five undefined bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// bytes still holds the two-byte mark, so decoding starts at offset 2 and reported offsets count
// from the file's start. A high surrogate must be followed by a low one, and the pair combines as
// 0x10000 + ((hi - 0xD800) << 10 | (lo - 0xDC00)): D83D DE00 gives 0x1F600.
std::string decodeUtf16(std::string_view bytes, bool bigEndian, const std::string& name) {
    const char* mark = bigEndian ? "UTF-16 big-endian" : "UTF-16 little-endian";
    auto refuse = [&](const std::string& why) {
        fail(TextFileError::Kind::BadEncoding, name,
             std::string("it starts with a ") + mark + " byte-order mark but is not valid UTF-16 (" + why + ").");
    };
    if (bytes.size() % 2 != 0) refuse("an odd number of bytes");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    auto unit = [&](std::size_t i) -> char16_t {
        return bigEndian ? static_cast<char16_t>((p[i] << 8) | p[i + 1])
                         : static_cast<char16_t>((p[i + 1] << 8) | p[i]);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate in the last unit has no partner to read.
            if (i + 2 >= bytes.size()) refuse("an unpaired surrogate at offset " + std::to_string(i));
            const char16_t v = unit(i + 2);
            if (v < 0xDC00 || v > 0xDFFF) refuse("an unpaired surrogate at offset " + std::to_string(i));
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u - 0xD800) << 10) | (v - 0xDC00)));
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            refuse("an unpaired surrogate at offset " + std::to_string(i));
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// Reads a regular file of at most `limit` bytes.  Opening does not block on
// a pipe or a device, which are refused.
std::string readBounded(const std::string& path, std::uint64_t limit, const std::string& name) {
    using Kind = TextFileError::Kind;
    // open() would take a path with an embedded NUL only up to the NUL, so such a path is refused
    // here as not found.
    if (path.empty() || path.find('\0') != std::string::npos) fail(Kind::NotFound, name, "the file does not exist.");
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; fstat below then refuses
    // anything that is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG || e == ELOOP)
            fail(Kind::NotFound, name, "the file does not exist.");
        if (e == EACCES || e == EPERM) fail(Kind::AccessDenied, name, "permission denied.");
        if (e == EISDIR || e == ENXIO) fail(Kind::NotAFile, name, "it is not a file.");
        fail(Kind::ReadFailed, name, std::string("the file cannot be opened (error ") + std::to_string(e) + ").");
    }
    // Closes the descriptor on every way out, including the throws from fail.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(Kind::ReadFailed, name, "the file cannot be examined.");
    if (!S_ISREG(st.st_mode)) fail(Kind::NotAFile, name, "it is not a file.");
    auto tooLarge = [&] { fail(Kind::TooLarge, name, "the file is larger than " + sizeText(limit) + "."); };
    // The stated size is checked before the buffer is allocated, so an oversized file never gets
    // one.
    if (static_cast<std::uint64_t>(st.st_size) > limit) tooLarge();

    // Read straight into one buffer of the file's size; a file that grows
    // while it is read goes on past it, the bound holding for what is read.
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    char more[65536];
    // The loop reads until read returns 0. Once data is full, further bytes go through more and
    // are checked against the limit: stat size 10, limit 12, and 5 bytes more arrive, so 10 + 5 >
    // 12 raises TooLarge. A file that shrank ends with have below the size, and resize trims the
    // buffer.
    for (;;) {
        const bool inPlace = have < data.size();
        const ssize_t got =
            inPlace ? ::read(fd, data.data() + have, data.size() - have) : ::read(fd, more, sizeof more);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            fail(Kind::ReadFailed, name, "the file cannot be read.");
        }
        if (got == 0) break;
        if (!inPlace) {
            if (have + static_cast<std::size_t>(got) > limit) tooLarge();
            data.append(more, static_cast<std::size_t>(got));
        }
        have += static_cast<std::size_t>(got);
    }
    data.resize(have);
    return data;
}

}  // namespace

// Returns "?" for a value outside the enumeration.
const char* encodingName(TextEncoding e) {
    switch (e) {
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf8Bom: return "UTF-8 with byte-order mark";
        case TextEncoding::Utf16LE: return "UTF-16 LE";
        case TextEncoding::Utf16BE: return "UTF-16 BE";
        case TextEncoding::Windows1252: return "Windows-1252";
    }
    return "?";
}

// bytes is taken by value, so the UTF-8 paths return it by move. The marks are tested before
// validity, because a UTF-16 file can pass as valid UTF-8. detected may be null.
std::string decodeText(std::string bytes, const std::string& name, TextEncoding* detected) {
    auto report = [&](TextEncoding e) {
        if (detected) *detected = e;
    };
    auto starts = [&](std::string_view mark) { return std::string_view(bytes).substr(0, mark.size()) == mark; };

    // Valid UTF-8 is kept as read, without a copy.
    if (starts("\xEF\xBB\xBF")) {
        // The offset found is relative to the text after the mark, hence the 3 added in the
        // message.
        const std::size_t bad = firstInvalidUtf8(std::string_view(bytes).substr(3));
        if (bad != std::string_view::npos)
            fail(TextFileError::Kind::BadEncoding, name,
                 "it starts with a UTF-8 byte-order mark but is not valid UTF-8 (malformed bytes at offset " +
                     std::to_string(bad + 3) + ").");
        report(TextEncoding::Utf8Bom);
        bytes.erase(0, 3);
        return bytes;
    }
    if (starts("\xFF\xFE")) {
        std::string out = decodeUtf16(bytes, false, name);
        report(TextEncoding::Utf16LE);
        return out;
    }
    if (starts("\xFE\xFF")) {
        std::string out = decodeUtf16(bytes, true, name);
        report(TextEncoding::Utf16BE);
        return out;
    }
    if (firstInvalidUtf8(bytes) == std::string_view::npos) {
        report(TextEncoding::Utf8);
        return bytes;
    }
    std::string out;
    // Bytes from 0x80 up grow to two or three UTF-8 bytes, so half again is reserved as a starting
    // capacity.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else if (b >= 0xA0) {
            // From 0xA0 up each byte is its own code point: 0xE9 becomes U+00E9, two UTF-8 bytes.
            appendUtf8(out, b);
        } else if (const char16_t u = kCp1252High[b - 0x80]) {
            appendUtf8(out, u);
        } else {
            fail(TextFileError::Kind::BadEncoding, name,
                 "the text is neither UTF-8 nor Windows-1252 (byte " + hexByte(b) + " at offset " +
                     std::to_string(i) + ").");
        }
    }
    report(TextEncoding::Windows1252);
    return out;
}

// Opening in the constructor means a reader that fails to open is never constructed; the exception
// propagates.
TextFileReader::TextFileReader(const std::string& path, const TextLimits& limits) { open(path, limits); }

// Line numbers in the message count from 1, and an empty text has no lines to check.
std::string readText(const std::string& path, const TextLimits& limits, TextEncoding* detected) {
    const std::string name = baseName(path);
    std::string text = decodeText(readBounded(path, limits.maxFileBytes, name), name, detected);
    // Every line within the bound.
    std::size_t pos = 0, line = 0;
    bool ended = true;
    while (pos < text.size()) {
        ++line;
        if (mem::cutLine(text, pos, ended).size() > limits.maxLineBytes)
            fail(TextFileError::Kind::LineTooLong, name,
                 "line " + std::to_string(line) + " is longer than " + sizeText(limits.maxLineBytes) + ".");
    }
    return text;
}

// close() runs first, and members are set only after readText succeeds, so a failed open leaves
// the reader closed with no text.
void TextFileReader::open(const std::string& path, const TextLimits& limits) {
    close();
    TextEncoding enc = TextEncoding::Utf8;
    std::string text = readText(path, limits, &enc);
    name_ = baseName(path);
    text_ = std::move(text);
    encoding_ = enc;
    pos_ = 0;
    linesRead_ = 0;
    lastLineEnded_ = true;
    open_ = true;
}

// shrink_to_fit gives back the memory of a large text rather than only emptying it.
void TextFileReader::close() {
    open_ = false;
    text_.clear();
    text_.shrink_to_fit();
    pos_ = 0;
    linesRead_ = 0;
    lastLineEnded_ = true;
}

void TextFileReader::requireOpen() const {
    if (!open_) throw TextFileError(TextFileError::Kind::NotOpen, "The text file is not open.");
}

bool TextFileReader::atEndOfStream() const {
    requireOpen();
    return pos_ >= text_.size();
}

// lastLineEnded_ is updated by cutLine on each call, so after the final line it tells whether that
// line had a terminator.
std::string TextFileReader::readLine() {
    requireOpen();
    if (pos_ >= text_.size())
        throw TextFileError(TextFileError::Kind::PastEnd, "Cannot read '" + name_ + "': input past end of file.");
    std::string line(mem::cutLine(text_, pos_, lastLineEnded_));
    ++linesRead_;
    return line;
}

// lastLineEnded is optional; it reports the reader's state after the last line.
std::vector<std::string> readTextLines(const std::string& path, const TextLimits& limits, bool* lastLineEnded) {
    TextFileReader reader(path, limits);
    std::vector<std::string> lines;
    while (!reader.atEndOfStream()) lines.push_back(reader.readLine());
    if (lastLineEnded) *lastLineEnded = reader.lastLineEnded();
    return lines;
}

// Picks the largest unit that divides exactly: 1048576 gives "1 MiB", 2048 gives "2 KiB", 1536
// gives "1536 bytes".
std::string sizeText(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace kb::files
