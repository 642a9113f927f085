// Basic value types of the host window system: window and menu ids,
// points, rectangles and colours. No Qt here: the window-free layers
// include this header too.
#pragma once

#include <algorithm>
#include <cstdint>

namespace host {

// A window, a dialog or a dialog item. 0 is "no window".
using WindowId = uint32_t;
// A menu made from a menu template. 0 is "no menu".
using MenuId = uint32_t;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left and top inside, right and bottom outside, as the program's own
// rectangles are.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr Rect Offset(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr Rect Inflate(int dx, int dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }
  constexpr Rect Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    if (r.IsEmpty()) return {};
    return r;
  }
  constexpr bool Intersects(const Rect& o) const { return !Intersect(o).IsEmpty(); }
  static constexpr Rect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  // 0xRRGGBB
  constexpr uint32_t Rgb() const { return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue; }
  static constexpr Color FromRgb(uint32_t rgb) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

// Two 16-bit values packed into one parameter: low = x, high = y.
constexpr intptr_t PackPoint(int x, int y) {
  return intptr_t((uint32_t(uint16_t(x))) | (uint32_t(uint16_t(y)) << 16));
}
// Unpacks as signed 16-bit values (client positions left of or above a
// window are negative).
constexpr Point UnpackPoint(intptr_t packed) {
  return {int(int16_t(uint32_t(packed) & 0xFFFF)), int(int16_t(uint32_t(packed) >> 16))};
}
constexpr uint16_t LowWord(uintptr_t v) { return uint16_t(v & 0xFFFF); }
constexpr uint16_t HighWord(uintptr_t v) { return uint16_t((v >> 16) & 0xFFFF); }
constexpr uintptr_t MakeWParam(uint16_t low, uint16_t high) {
  return uintptr_t(low) | (uintptr_t(high) << 16);
}

}  // namespace host
