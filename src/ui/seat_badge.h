// The small picture on a card table that shows which seat leads the trick
// (V), which follows (M) and which plays last (H), and marks the seat
// whose turn it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/types.h"

namespace platform {
struct Picture;
}

namespace ui {

class SeatPositionBadge {
 public:
  SeatPositionBadge() = default;
  SeatPositionBadge(const SeatPositionBadge&) = delete;
  SeatPositionBadge& operator=(const SeatPositionBadge&) = delete;

  // 0..2: the root operations; 1 releases the four pictures.
  virtual SeatPositionBadge* Initialize() { return this; }
  virtual ~SeatPositionBadge();
  virtual void Ignore(intptr_t) {}
  // 3: loads pictures 3010..3013 and the letters; no leader, no marker.
  virtual void Init();
  // 4: shows or hides the marker (redraw: draw again at the last place).
  virtual void ShowMarker(bool on, bool redraw);
  // 5: the leader of a new trick; the marked seat follows it always.
  virtual void SetLeader(int seat, bool redraw);
  // 6: the seat to move.
  virtual void PointTo(int seat, bool redraw);
  // 7: draws at (x, y) on the current port; nothing without a leader.
  virtual void Draw(int x, int y);

  int16_t leader() const { return leader_; }
  bool markerShown() const { return markerShown_; }
  int16_t markedSeat() const { return markedSeat_; }
  int32_t lastX() const { return lastX_; }
  int32_t lastY() const { return lastY_; }
  const std::string& letter(int i) const { return letters_[static_cast<size_t>(i)]; }

 private:
  void DrawPicture(int index, int x, int y);

  int16_t leader_ = -1;
  bool markerShown_ = false;
  int16_t markedSeat_ = -1;
  std::array<platform::Picture*, 4> pictures_{};
  std::array<std::string, 3> letters_;  // forehand, middle hand, rear hand
  int32_t lastY_ = -1;
  int32_t lastX_ = -1;
  std::array<host::Rect, 4> bounds_{};
};

}  // namespace ui
