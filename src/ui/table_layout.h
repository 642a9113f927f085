// Where the parts of a card table lie in each room size: 53 table
// elements, each a rectangle or an anchor point for a picture that keeps
// its own size.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace ui {

inline constexpr int kTableElementCount = 53;

// One stored rectangle: top, left, bottom, right; bottom and right -1 mark
// an anchor point.
struct LayoutRect {
  int16_t top, left, bottom, right;
};

struct TableElementLayout {
  LayoutRect small;   // room size 1
  LayoutRect medium;  // room size 0
  LayoutRect large;   // room sizes 2 and 3
};

extern const TableElementLayout TableLayout[kTableElementCount];

// The element's rectangle (left, top, right, bottom) for the room size; an
// anchor point gives right = bottom = -1; unknown elements and unknown room
// sizes give the empty rectangle. Room size 3 takes the large layout: the scene's
// elements stay where the large scene is drawn (top left), the elements by
// the skat move down with the taller table area.
host::Rect LayoutRectFor(int element, int roomSize);

// ---- the four-seat tables ----
// Where the four-seat tables place an element differently from the Skat
// table: the speech bubbles 32..39 in the size of their pictures (the
// four-seat rooms use the narrow bubbles 32..35 and 39 and the wide
// 36..38), the far seat's hand where that person holds it in the medium
// room, and the trick piles clear of the status bar. Answers false for the
// elements that lie as at the Skat table.
bool FourPlayerLayoutRectFor(int element, int roomSize, host::Rect& rect);

}  // namespace ui
