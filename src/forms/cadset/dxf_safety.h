// What a drawing-settings field may hold so that the DXF file written from
// it stays whole.  Names and values are written into the file as they
// stand, one per line after their group code: a line break would end the
// value early and let the rest be read as further group codes.
#pragma once

#include <string_view>

namespace kb::forms::cadset {

// A control character: codes below 32 (CR and LF among them) and 127.
bool HasControlCharacter(std::string_view text);

// A value the file can carry: no control character.  Blanks are allowed.
bool DxfSafeValue(std::string_view text);

// A name the file uses as a table name (layer, linetype, text style,
// dimension style): a safe value without any of < > / \ " : ; ? * | = and
// the backquote.
bool DxfSafeName(std::string_view text);

// Plain digits with an optional "." decimal part ("2.5", "20"); a sign,
// blanks, an exponent or a "," are not plain.
bool IsPlainNumber(std::string_view text);

}  // namespace kb::forms::cadset
