/*
 * Edits and converts short texts, held either in a std::string or in a caller's char buffer. The
 * buffer versions of substituting, trimming and blank removal copy into a string, run the string
 * version and copy the result back, so each rule exists once.
 */
#include "platform/core/text_utils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {
namespace {

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void SubstituteParam(char digit, std::string& text, std::string_view param) {
  const size_t caret = text.find('^');
  if (caret == std::string::npos || caret + 1 >= text.size() || text[caret + 1] != digit) return;
  const std::string_view replacement = param.empty() ? std::string_view("  ") : param;
  // Caret and digit go out together: "^1 gibt" with "Anna" becomes "Anna gibt". As only the first
  // caret counts, several placeholders must be filled in the order in which they stand.
  text.replace(caret, 2, replacement);
  if (text.size() > kTextBufferSize - 1) text.resize(kTextBufferSize - 1);
}

void SubstituteParam(char digit, char* text, size_t capacity, std::string_view param) {
  if (text == nullptr || capacity == 0) return;
  // The bounded length keeps the read inside the buffer even when it holds no terminator.
  std::string composed(text, strnlen(text, capacity));
  SubstituteParam(digit, composed, param);
  const size_t length = composed.size() < capacity - 1 ? composed.size() : capacity - 1;
  std::memcpy(text, composed.data(), length);
  text[length] = '\0';
}

const char* FindChar(const char* text, char ch) {
  if (text == nullptr) return nullptr;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == ch) return p;
  }
  return nullptr;
}

char* FindChar(char* text, char ch) {
  return const_cast<char*>(FindChar(static_cast<const char*>(text), ch));
}

bool AppendChar(char* text, size_t capacity, char ch) {
  if (text == nullptr) return false;
  const size_t length = strnlen(text, capacity);
  // With capacity 4, two characters leave room for a third, but three do not. A buffer without a
  // terminator has length equal to capacity and is refused as well.
  if (length + 2 > capacity) return false;
  text[length] = ch;
  text[length + 1] = '\0';
  return true;
}

void TrimBlanks(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(0, first);
  size_t end = text.size();
  while (end > 0 && IsTrailingSpace(text[end - 1])) --end;
  text.resize(end);
}

void TrimBlanks(char* text) {
  if (text == nullptr) return;
  std::string s(text);
  TrimBlanks(s);
  // Trimming never lengthens the text, so the result and its terminator fit where the input was.
  std::memcpy(text, s.c_str(), s.size() + 1);
}

void RemoveWhiteSpace(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!IsTrailingSpace(c)) out.push_back(c);
  }
  text.swap(out);
}

void RemoveWhiteSpace(char* text) {
  if (text == nullptr) return;
  std::string s(text);
  RemoveWhiteSpace(s);
  std::memcpy(text, s.c_str(), s.size() + 1);
}

std::string NumberToText(int32_t value) { return std::to_string(value); }

void NumberToText(int32_t value, char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  std::snprintf(buffer, capacity, "%ld", static_cast<long>(value));
}

bool TextToNumber(const char* text, int32_t& value) {
  if (text == nullptr) return false;
  errno = 0;
  char* end = nullptr;
  // Numbers beyond 64 bits come back as the nearest 64-bit limit, so the range checks below catch
  // them too. Text after the digits is ignored: "12abc" gives 12.
  const long long parsed = std::strtoll(text, &end, 10);
  if (end == text) return false;
  if (parsed > std::numeric_limits<int32_t>::max()) {
    value = std::numeric_limits<int32_t>::max();
  } else if (parsed < std::numeric_limits<int32_t>::min()) {
    value = std::numeric_limits<int32_t>::min();
  } else {
    value = static_cast<int32_t>(parsed);
  }
  return true;
}

}  // namespace platform
