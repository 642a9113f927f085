/*
 * Converts text between Windows-1252 bytes and UTF-8, one character at a time by way of its code
 * point, and strips mnemonic marks from labels. Both directions share one table for the bytes 0x80
 * to 0x9F; the other bytes equal their code points. Nothing fails: what cannot be converted
 * becomes '?', and the check for a lossless conversion relies on that.
 */
#include "host/text.h"

#include <cstdint>

namespace host {
namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 marks a byte Windows-1252
// leaves undefined (kept as the C1 control of the same value).
constexpr uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes the shortest form for the code point. The euro sign 0x20AC takes the three-byte branch
// and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

char ToCp1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == cp) return char(0x80 + i);
  }
  // The undefined bytes, such as 0x81, map to themselves in both directions, so they survive a
  // round trip.
  if (cp >= 0x80 && cp < 0xA0 && kHigh[cp - 0x80] == 0) return char(cp);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char c : text) {
    uint32_t cp = c;
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0) cp = kHigh[c - 0x80];
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = text[i];
    uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (bad) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(ToCp1252(cp));
    i += 1 + extra;
  }
  return out;
}

// Malformed UTF-8 also adds marks and so answers false.
bool FitsCp1252(std::string_view utf8) {
  const std::string converted = Utf8ToCp1252(utf8);
  // Each '?' of the conversion must stand for a '?' of the text.
  size_t marks = 0;
  for (char c : utf8) marks += c == '?' ? 1 : 0;
  size_t convertedMarks = 0;
  for (char c : converted) convertedMarks += c == '?' ? 1 : 0;
  return marks == convertedMarks;
}

// "&Neu" gives "Neu" and "A && B" gives "A & B". The second '&' of a pair is skipped so that it
// does not mark the next letter.
std::string LabelWithoutMnemonic(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      ++i;
    } else if (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t') {
      shown += '&';
    }
  }
  return shown;
}

}  // namespace host
