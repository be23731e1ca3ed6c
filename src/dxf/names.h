// Names and texts as a DXF file may hold them.  The file is written in
// Windows-1252 with CR LF line ends, so a value line may hold neither CR nor
// LF, and a name (layer, linetype, text style, dimension style) only
// characters that readers accept in a table entry's name.
#pragma once

#include <string>
#include <string_view>

namespace kb::dxf {

// The one sanitiser of every DXF name, used alike for the table entries and
// for the names on the entities: each of < > / \ " : ; ? * | = and the
// backquote, every control character and every character Windows-1252
// lacks becomes "_"; then blanks at both ends are removed.  May be empty.
std::string SafeDxfName(std::string_view name);

// A key under which two names are the same table entry: names compare
// ignoring case (Latin letters of Windows-1252 included).
std::string NameKey(std::string_view name);

// A text as one value line: each CR LF, lone CR or lone LF becomes one blank.
std::string OneLine(std::string_view text);

// UTF-8 text as Windows-1252 bytes; a character the code page lacks (or a
// byte that is not UTF-8) becomes "?".
std::string ToCp1252(std::string_view utf8);

}  // namespace kb::dxf
