// Splitting a line of the host's small text formats (session scripts, the
// workbook-source manifest) into words, and the quoting and letter-case
// helpers those formats share.
//
// Words are separated by blanks.  A double-quoted part keeps blanks and
// takes the escapes \" \\ \n (line feed) \r \t; quoted and bare parts may
// touch and then form one word ("Support Reactions".cmdNex, data="a b.txt").
// An unquoted '#' at the start of a word begins a comment that runs to the
// end of the line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kb::mem {

struct WordPart {
    std::string text;
    bool quoted = false;
};

struct Word {
    std::vector<WordPart> parts;
    // The text of every part joined.
    std::string text() const;
    // True when the whole word is one quoted part.
    bool isQuoted() const { return parts.size() == 1 && parts[0].quoted; }
    bool anyQuoted() const;
};

// A fault in a line (an unclosed quote, an unknown escape); what() tells it
// without the line number.
class WordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Word> splitWords(const std::string& line);

// "key=value" words: the key (before the first unquoted '=') and the value
// after it (quotes removed); false when the word has no unquoted '='.
bool splitKeyValue(const Word& w, std::string& key, std::string& value);

// The character a backslash escape stands for: the letter after the
// backslash of \" \\ \n \r \t; nullopt for any other letter.
std::optional<char> escapedChar(char letter);

// The escape that writes a character inside quotes (\" \\ \n \r \t); nullptr
// for a character written as itself.
const char* escapeOf(char c);

// Text in double quotes with those five characters escaped: the form a
// quoted word is read back from.
std::string quotedText(std::string_view s);

// A piece of outside text fit to quote in a message: in double quotes, at
// most max bytes of it (then "..."), with the quote, the backslash, control
// characters and bytes that are not UTF-8 written as escapes (\xHH).
std::string excerpt(std::string_view s, std::size_t max = 40);

// The text with the ASCII letters A-Z made lower case; other bytes kept.
std::string lowerAscii(std::string_view s);

}  // namespace kb::mem
