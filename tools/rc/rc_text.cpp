/*
 * Converts text one code point at a time: a sequence is decoded and checked, mapped to its single
 * byte and appended to the output. The first bad sequence or unmappable character ends the
 * conversion with a message, so nothing is replaced or skipped. No state is kept between calls.
 */
#include "rc_text.h"

#include <array>
#include <cstdio>

namespace skat_rc {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns false for
// malformed input (bad lead byte, truncated or overlong sequence,
// surrogate or a value beyond U+10FFFF).
bool DecodeOne(std::string_view text, size_t& pos, char32_t& cp) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
  // the ASCII test below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    cp = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    return false;
  }
  // Must precede the loop, which reads up to length - 1 bytes past the lead.
  if (pos + length > text.size()) return false;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: C3 B6 gives 0x03, then (0x03 << 6) | 0x36 = 0xF6.
    cp = (cp << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += length;
  return true;
}

}  // namespace

int Windows1252Byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kHighControlRange.size(); ++i) {
    // The index is the offset from 0x80, so U+20AC at index 0 gives 0x80. U+0080 to U+009F are not
    // in the table and end at -1.
    if (kHighControlRange[i] != 0 && kHighControlRange[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string CodePointName(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

bool Utf8ToWindows1252(std::string_view utf8, std::string& out, std::string& error) {
  out.clear();
  // Each code point takes at least one UTF-8 byte and yields exactly one, so the input size is
  // enough.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!DecodeOne(utf8, pos, cp)) {
      error = "text is not valid UTF-8";
      return false;
    }
    const int b = Windows1252Byte(cp);
    if (b < 0) {
      error = "character " + CodePointName(cp) + " cannot be represented in Windows-1252";
      return false;
    }
    out.push_back(static_cast<char>(static_cast<unsigned char>(b)));
  }
  return true;
}

}  // namespace skat_rc
