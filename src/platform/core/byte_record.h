// Little-endian field access on stored records. Every record that goes to a
// file (settings, rule records, saved games) is a plain byte buffer; these
// helpers read and write its fields at fixed byte offsets, independent of the
// host's byte order and alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

inline uint8_t LoadU8(const uint8_t* base, size_t offset) { return base[offset]; }

inline uint16_t LoadU16(const uint8_t* base, size_t offset) {
  return static_cast<uint16_t>(base[offset] | (base[offset + 1] << 8));
}

inline int16_t LoadI16(const uint8_t* base, size_t offset) {
  return static_cast<int16_t>(LoadU16(base, offset));
}

inline uint32_t LoadU32(const uint8_t* base, size_t offset) {
  return static_cast<uint32_t>(base[offset]) | (static_cast<uint32_t>(base[offset + 1]) << 8) |
         (static_cast<uint32_t>(base[offset + 2]) << 16) |
         (static_cast<uint32_t>(base[offset + 3]) << 24);
}

inline int32_t LoadI32(const uint8_t* base, size_t offset) {
  return static_cast<int32_t>(LoadU32(base, offset));
}

inline void StoreU8(uint8_t* base, size_t offset, uint8_t value) { base[offset] = value; }

inline void StoreU16(uint8_t* base, size_t offset, uint16_t value) {
  base[offset] = static_cast<uint8_t>(value);
  base[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreI16(uint8_t* base, size_t offset, int16_t value) {
  StoreU16(base, offset, static_cast<uint16_t>(value));
}

inline void StoreU32(uint8_t* base, size_t offset, uint32_t value) {
  base[offset] = static_cast<uint8_t>(value);
  base[offset + 1] = static_cast<uint8_t>(value >> 8);
  base[offset + 2] = static_cast<uint8_t>(value >> 16);
  base[offset + 3] = static_cast<uint8_t>(value >> 24);
}

inline void StoreI32(uint8_t* base, size_t offset, int32_t value) {
  StoreU32(base, offset, static_cast<uint32_t>(value));
}

// A terminated text in a fixed field of `fieldSize` bytes. Reading stops at
// the terminator or at the field's end; writing cuts the text so that the
// terminator always fits and leaves the bytes behind the terminator alone.
// A stored counter or running total plus d, held at the ends of the 32-bit
// range instead of overflowing (a damaged record may hold a counter at
// its limit).
inline int32_t SaturatingAdd(int32_t value, int32_t d) {
  const int64_t sum = int64_t(value) + int64_t(d);
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

inline std::string_view LoadText(const uint8_t* base, size_t offset, size_t fieldSize) {
  const char* text = reinterpret_cast<const char*>(base + offset);
  size_t length = 0;
  while (length < fieldSize && text[length] != '\0') ++length;
  return std::string_view(text, length == fieldSize && fieldSize > 0 ? fieldSize - 1 : length);
}

inline void StoreText(uint8_t* base, size_t offset, size_t fieldSize, std::string_view text) {
  if (fieldSize == 0) return;
  const size_t length = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
  if (length > 0) std::memcpy(base + offset, text.data(), length);
  base[offset + length] = 0;
}

}  // namespace platform
