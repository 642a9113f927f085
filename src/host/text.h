// Windows-1252 <-> Unicode. The program keeps its texts as Windows-1252
// bytes; only what Qt shows or what the file system sees is converted.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 form become '?'.
std::string Utf8ToCp1252(std::string_view text);
// True when every character of the UTF-8 text has a Windows-1252 form, so
// that Utf8ToCp1252 keeps it as it is.
bool FitsCp1252(std::string_view utf8);

// A control's label as it shows: the '&' that marks the mnemonic letter
// disappears, "&&" shows one '&', and an '&' before a blank or at the end
// has no letter to mark and shows as it stands ("Drücken & Beginn").
std::string LabelWithoutMnemonic(std::string_view text);

}  // namespace host
