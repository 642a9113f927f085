// The lighter inlay of the reception's board picture, which frames the
// panel's column of controls. The board picture is made at build time and
// the panel lays its controls out at run time, so both take the inlay from
// here: it holds the room buttons, the meal, the return flight, the game
// radio buttons and the rules button (the column starts 73 pixels right of
// the board's left edge, the rules button ends 23 pixels above its bottom),
// and it starts below the capital line and the playing time, which begin
// 12 pixels from the board's left edge and would otherwise run across the
// inlay's frame line. The needs meter stands left of it.
#pragma once

#include <algorithm>
#include <cmath>

namespace media {

struct BoardInlay {
  int left, top, right, bottom;
};

// The panel's scale for a board of this width (the smallest board is 242
// pixels wide).
inline double ReceptionScale(int boardWidth) { return std::max(1.0, boardWidth / 242.0); }

inline BoardInlay ReceptionInlay(int boardWidth, int boardHeight) {
  const double s = ReceptionScale(boardWidth);
  auto px = [s](double v) { return int(std::lround(v * s)); };
  constexpr int kColumnLeft = 73;
  constexpr int kMargin = 6;
  // Capital line and playing time: two lines of 16 (scaled) from 56 down, 2 apart.
  const int linesBottom = px(56) + 2 * px(16) + 2;
  return {kColumnLeft - kMargin, linesBottom + 2, boardWidth - px(20) + kMargin, boardHeight - 23 + kMargin};
}

}  // namespace media
