// The card picture sets every design library holds, by picture id base.
// A picture id is base + k with k = 0 for the back and k = 1..32 for a face
// (suit x 8 + position; suits Karo, Herz, Pik, Kreuz; positions 7, 8, 9, 10,
// Bube, Dame, König, As).
//
// The table shows its own hand in two rows of five below the table area and
// the trick and skat places on it; the normal and small sets show the upper
// part of a card (index, figure and top pips), so that both rows and the table
// pictures fit every room size. The full-size sets show the whole card for the
// option of full-size own cards (one overlapping row).
//
//   room size 1 (640 x 480):  normal 1000, small 1100, full size 1200
//   room sizes 0, 2, 3:       normal 2000, small 1000, full size 2200
#pragma once

#include <array>

namespace media {

struct CardPictureSize {
  int base;     // picture id of the back
  int width;
  int height;
  bool wholeCard;  // false: the upper part of the card
};

inline constexpr std::array<CardPictureSize, 5> kCardPictureSizes = {{
    {1000, 100, 88, false},
    {1100, 62, 54, false},
    {1200, 110, 160, true},
    {2000, 112, 103, false},
    {2200, 120, 174, true},
}};

inline constexpr int kCardsPerSet = 33;  // back and 32 faces

}  // namespace media
