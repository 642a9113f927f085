// Text handling of the resource compiler: the sources are UTF-8, the
// program keeps its texts as Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skat_rc {

// Converts UTF-8 text to Windows-1252. On failure returns false and puts
// the reason into `error` (malformed UTF-8, or a character that has no
// Windows-1252 byte); `out` is then unspecified.
bool Utf8ToWindows1252(std::string_view utf8, std::string& out, std::string& error);

// The Windows-1252 byte of a Unicode code point, or -1 when there is none.
int Windows1252Byte(char32_t codePoint);

// "U+00F6" style name of a code point, for messages.
std::string CodePointName(char32_t codePoint);

}  // namespace skat_rc
