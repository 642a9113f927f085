// Small text services on terminated single-byte (Windows-1252) texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Texts composed for alerts live in 256-byte buffers: at most 255 characters.
inline constexpr size_t kTextBufferSize = 256;

// Replaces the placeholder "^<digit>" at the first '^' of the text by the
// parameter: an empty parameter becomes two blanks. When the first '^' is
// not followed by the digit (or there is none), nothing changes; a later '^'
// is not looked at. The result is cut to 255 characters.
void SubstituteParam(char digit, std::string& text, std::string_view param);

// The same on a terminated text in a buffer of `capacity` bytes; the result
// is cut so that it and its terminator fit (and never beyond 255 characters).
void SubstituteParam(char digit, char* text, size_t capacity, std::string_view param);

// First occurrence of ch in the terminated text, null when absent.
const char* FindChar(const char* text, char ch);
char* FindChar(char* text, char ch);

// Appends one character when the buffer of `capacity` bytes has room for it
// and the terminator; answers whether it did.
bool AppendChar(char* text, size_t capacity, char ch);

// Removes leading blanks, then trailing blanks, tabs, CR and LF, in place.
void TrimBlanks(char* text);
void TrimBlanks(std::string& text);

// Removes every blank, tab, CR and LF, in place.
void RemoveWhiteSpace(char* text);
void RemoveWhiteSpace(std::string& text);

// The 32-bit value as decimal text ("%ld").
std::string NumberToText(int32_t value);
void NumberToText(int32_t value, char* buffer, size_t capacity);

// Reads a decimal 32-bit value with leading white space and sign as "%ld"
// does; false (value unchanged) when the text holds no number. Values beyond
// the 32-bit range are clamped.
bool TextToNumber(const char* text, int32_t& value);

}  // namespace platform
