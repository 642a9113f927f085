#include "ui/table_layout.h"

namespace ui {

namespace {
constexpr LayoutRect P(int top, int left) { return {int16_t(top), int16_t(left), -1, -1}; }
constexpr LayoutRect R(int top, int left, int bottom, int right) {
  return {int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}
// The largest room's table area is this much taller than the large room's.
constexpr int kHugeExtraHeight = 916 - 724;

bool IsNearTheSkat(int element) {
  return element == 0 || element == 1 || element == 4 || element == 8 || element == 32 || element == 36;
}
}  // namespace

const TableElementLayout TableLayout[kTableElementCount] = {
    /* 0 */ {R(239, 395, 252, 428), R(318, 468, 333, 508), R(461, 594, 483, 648)},
    /* 1 */ {R(236, 170, 252, 196), R(314, 207, 333, 242), R(451, 231, 479, 283)},
    /* 2 */ {R(158, 223, 188, 248), R(208, 278, 221, 308), R(299, 358, 314, 397)},
    /* 3 */ {R(170, 398, 182, 419), R(224, 489, 238, 517), R(316, 628, 335, 663)},
    /* 4 */ {R(241, 220, 256, 362), R(328, 305, 348, 455), R(480, 369, 510, 480)},
    /* 5 */ {R(28, 15, 227, 124), R(43, 27, 283, 169), R(88, 35, 396, 214)},
    /* 6 */ {R(8, 254, 143, 347), R(19, 326, 183, 433), R(49, 424, 272, 549)},
    /* 7 */ {R(50, 509, 234, 615), R(49, 634, 303, 772), R(94, 822, 428, 987)},
    /* 8 */ {R(214, 278, 227, 309), R(279, 347, 291, 386), R(392, 444, 407, 492)},
    /* 9 */ {P(20, 11), P(41, 13), P(86, 19)},
    /* 10 */ {P(0, 250), P(12, 312), P(49, 401)},
    /* 11 */ {P(15, 312), P(32, 319), P(78, 391)},
    /* 12 */ {P(163, 194), P(214, 241), P(307, 310)},
    /* 13 */ {P(0, 11), P(12, 14), P(49, 18)},
    /* 14 */ {P(0, 193), P(11, 242), P(48, 311)},
    /* 15 */ {P(0, 193), P(12, 242), P(49, 310)},
    /* 16 */ {P(211, 194), P(273, 242), P(385, 310)},
    /* 17 */ {P(23, 11), P(39, 14), P(87, 18)},
    /* 18 */ {P(19, 193), P(34, 242), P(78, 311)},
    /* 19 */ {P(215, 281), P(293, 345), P(437, 447)},
    /* 20 */ {P(23, 11), P(40, 16), P(86, 23)},
    /* 21 */ {P(0, 232), P(12, 291), P(49, 373)},
    /* 22 */ {P(17, 364), P(32, 452), P(74, 580)},
    /* 23 */ {P(25, 15), P(42, 19), P(87, 23)},
    /* 24 */ {P(0, 276), P(12, 343), P(49, 441)},
    /* 25 */ {P(20, 546), P(36, 679), P(80, 871)},
    /* 26 */ {P(25, 15), P(39, 17), P(84, 23)},
    /* 27 */ {P(0, 276), P(12, 343), P(49, 441)},
    /* 28 */ {P(20, 546), P(37, 678), P(80, 871)},
    /* 29 */ {P(110, 11), P(154, 18), P(220, 21)},
    /* 30 */ {P(64, 247), P(90, 307), P(157, 395)},
    /* 31 */ {P(107, 376), P(144, 469), P(220, 602)},
    /* 32 */ {R(225, 260, 254, 332), R(305, 310, 334, 382), R(465, 350, 494, 412)},
    /* 33 */ {R(51, 108, 80, 180), R(87, 143, 116, 215), R(147, 181, 176, 252)},
    /* 34 */ {R(10, 332, 39, 404), R(38, 428, 67, 500), R(84, 547, 113, 619)},
    /* 35 */ {R(53, 464, 82, 536), R(86, 588, 115, 660), R(144, 771, 173, 843)},
    /* 36 */ {R(225, 260, 254, 372), R(305, 310, 334, 422), R(465, 360, 494, 472)},
    /* 37 */ {R(51, 108, 80, 220), R(87, 143, 116, 215), R(147, 181, 176, 252)},
    /* 38 */ {R(10, 332, 39, 444), R(38, 428, 67, 500), R(84, 547, 113, 619)},
    /* 39 */ {R(53, 424, 82, 536), R(86, 548, 115, 660), R(144, 741, 173, 813)},
    /* 40 */ {R(177, 128, 208, 154), R(231, 160, 268, 185), R(329, 206, 383, 254)},
    /* 41 */ {R(113, 274, 142, 311), R(152, 342, 286, 387), R(226, 441, 271, 501)},
    /* 42 */ {R(163, 449, 186, 478), R(213, 561, 239, 604), R(307, 723, 341, 760)},
    /* 43 */ {R(177, 128, 208, 154), R(230, 160, 267, 191), R(329, 206, 381, 254)},
    /* 44 */ {R(113, 274, 142, 311), R(152, 342, 286, 387), R(226, 441, 271, 501)},
    /* 45 */ {R(163, 449, 186, 478), R(213, 561, 239, 604), R(305, 720, 341, 760)},
    /* 46 */ {R(177, 128, 208, 154), R(230, 160, 267, 191), R(329, 206, 381, 254)},
    /* 47 */ {R(113, 274, 142, 311), R(152, 342, 286, 387), R(226, 441, 271, 501)},
    /* 48 */ {R(163, 449, 186, 478), R(213, 561, 239, 604), R(305, 720, 341, 760)},
    /* 49 */ {R(177, 128, 208, 154), R(230, 160, 267, 191), R(329, 206, 381, 254)},
    /* 50 */ {R(113, 274, 142, 311), R(152, 342, 286, 387), R(226, 441, 271, 501)},
    /* 51 */ {R(163, 449, 186, 478), R(213, 561, 239, 604), R(305, 720, 341, 760)},
    /* 52 */ {P(0, 0), P(0, 0), P(0, 0)},
};

host::Rect LayoutRectFor(int element, int roomSize) {
  if (element < 0 || element >= kTableElementCount) return {};
  const TableElementLayout& e = TableLayout[element];
  const LayoutRect* r = nullptr;
  switch (roomSize) {
    case 1: r = &e.small; break;
    case 0: r = &e.medium; break;
    case 2:
    case 3: r = &e.large; break;
    default: return {};
  }
  host::Rect rect{r->left, r->top, r->right, r->bottom};
  // The largest room draws the large room's scene at the top left of a table
  // area that is 192 pixels taller; the skat, its click region, the piles
  // beside it and the player's own speech stay with the skat cards, which
  // keep their distance to the table area's bottom.
  if (roomSize == 3 && IsNearTheSkat(element) && rect.bottom != -1) {
    rect.top += kHugeExtraHeight;
    rect.bottom += kHugeExtraHeight;
  }
  return rect;
}

namespace {
// The four-seat tables' own places, each with the three room sizes as in
// TableLayout. The bubbles take the size of their pictures: the narrow
// 72 x 29 bubbles 32..35 (35 with its tail to the right), the wide 112 x 29
// bubble 36 and its copies 37 and 38 (tail to the left, so they keep their
// left edge) and the right seat's wide 112 x 29 bubble 39 (tail to the
// right, so it keeps its right edge).
struct FourPlayerElement {
  int element;
  TableElementLayout places;
};
const FourPlayerElement kFourPlayerLayout[] = {
    // The person's and the left seat's trick piles end above the status
    // bar.
    {0, {R(224, 395, 237, 428), R(300, 468, 315, 508), R(461, 594, 483, 648)}},
    {1, {R(221, 170, 237, 196), R(296, 207, 315, 242), R(451, 231, 479, 283)}},
    // The person's bubbles stand above the status bar too.
    {32, {R(208, 260, 237, 332), R(296, 310, 325, 382), R(460, 350, 489, 422)}},
    {33, {R(51, 108, 80, 180), R(87, 143, 116, 215), R(147, 181, 176, 253)}},
    {36, {R(208, 260, 237, 372), R(296, 310, 325, 422), R(460, 360, 489, 472)}},
    {37, {R(51, 108, 80, 220), R(87, 143, 116, 255), R(147, 181, 176, 293)}},
    {38, {R(10, 332, 39, 444), R(38, 428, 67, 540), R(84, 547, 113, 659)}},
    {39, {R(53, 424, 82, 536), R(86, 548, 115, 660), R(144, 701, 173, 813)}},
    // The far seat's hand (0..3 cards left) in the medium room lies where
    // that person's arm reaches the table, as in the other sizes.
    {41, {R(113, 274, 142, 311), R(152, 342, 186, 387), R(226, 441, 271, 501)}},
    {44, {R(113, 274, 142, 311), R(152, 342, 186, 387), R(226, 441, 271, 501)}},
    {47, {R(113, 274, 142, 311), R(152, 342, 186, 387), R(226, 441, 271, 501)}},
    {50, {R(113, 274, 142, 311), R(152, 342, 186, 387), R(226, 441, 271, 501)}},
};
}  // namespace

bool FourPlayerLayoutRectFor(int element, int roomSize, host::Rect& rect) {
  for (const FourPlayerElement& e : kFourPlayerLayout) {
    if (e.element != element) continue;
    const LayoutRect* r = nullptr;
    switch (roomSize) {
      case 1: r = &e.places.small; break;
      case 0: r = &e.places.medium; break;
      case 2:
      case 3: r = &e.places.large; break;
      default: return false;
    }
    rect = {r->left, r->top, r->right, r->bottom};
    return true;
  }
  return false;
}

}  // namespace ui
