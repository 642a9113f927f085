// Rectangles and points of the portable code. A rectangle is left, top,
// right, bottom (the host's own rectangle); a toolbox point keeps its
// vertical coordinate first.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace platform {

using Rect = host::Rect;

struct Point {
  int32_t v = 0;
  int32_t h = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Copies the four coordinates in order and answers dst; no normalisation.
inline Rect* CopyRect(Rect* dst, const Rect* src) {
  if (dst != src) *dst = *src;
  return dst;
}

// Copies both coordinates and answers dst.
inline Point* CopyPoint(Point* dst, const Point* src) {
  if (dst != src) *dst = *src;
  return dst;
}

// v into the first field, h into the second.
inline void SetPoint(Point* point, int32_t h, int32_t v) {
  point->v = v;
  point->h = h;
}

// The point (x = h, y = v) lies in the rectangle.
inline bool PointInRect(int32_t v, int32_t h, const Rect& rect) {
  return rect.Contains(host::Point{h, v});
}

// True when the rectangles overlap; out receives the common part (empty
// when they do not).
inline bool IntersectRects(const Rect& a, const Rect& b, Rect* out) {
  const Rect common = a.Intersect(b);
  if (out != nullptr) *out = common;
  return !common.IsEmpty();
}

}  // namespace platform
