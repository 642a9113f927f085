/*
 * Paints a base picture, three letters whose places depend on the leader, and a marker for the
 * marked seat on top. Init loads the pictures and letters and clears the state, and Draw paints
 * nothing until SetLeader has named a leader. The setters change the state and redraw on request
 * at the place that the last Draw remembered.
 */
#include "ui/seat_badge.h"

#include "platform/core/string_list.h"
#include "platform/ports.h"
#include "platform/resources.h"

namespace ui {

namespace {

// The first of four pictures in a row: index 0 is the base, 1 to 3 are the markers.
constexpr int16_t kBadgePicture = 3010;
constexpr int16_t kLetterList = 1501;
constexpr int kMaxLetterLength = 15;

struct LetterPlaces {
  host::Point forehand, middle, rear;
};
// By leader 0..2: where the baselines of "V", "M" and "H" start.
constexpr LetterPlaces kLetterPlaces[3] = {
    {{42, 14}, {13, 12}, {68, 12}},
    {{15, 12}, {67, 12}, {41, 14}},
    {{69, 12}, {40, 14}, {14, 12}},
};

}  // namespace

SeatPositionBadge::~SeatPositionBadge() {
  for (platform::Picture*& picture : pictures_) {
    platform::ReleaseResource(picture, 2);
    picture = nullptr;
  }
}

void SeatPositionBadge::Init() {
  Initialize();
  for (int i = 0; i < 4; ++i) {
    // What an earlier Init loaded is released first, so Init can be run again.
    platform::ReleaseResource(pictures_[static_cast<size_t>(i)], 2);
    platform::Picture* picture = platform::GetPicture(int16_t(kBadgePicture + i));
    pictures_[static_cast<size_t>(i)] = picture;
    host::Rect bounds;
    platform::GetPictureRect(picture, &bounds);
    // The bounds are moved to the origin, so that Offset(x, y) later gives the place on the port
    // directly, whatever corner the picture was stored with.
    bounds_[static_cast<size_t>(i)] = bounds.Offset(-bounds.left, -bounds.top);
  }
  leader_ = -1;
  markerShown_ = false;
  markedSeat_ = -1;
  lastX_ = -1;
  lastY_ = -1;
  for (int i = 0; i < 3; ++i) {
    std::string text = platform::GetIndString(kLetterList, int16_t(168 + i));
    if (text.size() > kMaxLetterLength) text.resize(kMaxLetterLength);
    letters_[static_cast<size_t>(i)] = std::move(text);
  }
}

void SeatPositionBadge::ShowMarker(bool on, bool redraw) {
  if (markerShown_ == on) return;
  markerShown_ = on;
  if (redraw) Draw(lastX_, lastY_);
}

void SeatPositionBadge::SetLeader(int seat, bool redraw) {
  // Set before the early return, so that a seat leading twice in a row gets the mark back after
  // PointTo moved it away.
  markedSeat_ = int16_t(seat);
  if (seat == leader_) return;
  leader_ = int16_t(seat);
  markerShown_ = true;
  if (redraw) Draw(lastX_, lastY_);
}

void SeatPositionBadge::PointTo(int seat, bool redraw) {
  if (seat == markedSeat_) return;
  markedSeat_ = int16_t(seat);
  if (redraw && markerShown_) Draw(lastX_, lastY_);
}

void SeatPositionBadge::DrawPicture(int index, int x, int y) {
  const platform::Picture* picture = pictures_[static_cast<size_t>(index)];
  if (picture == nullptr) return;
  platform::DrawPictureAt(picture, bounds_[static_cast<size_t>(index)].Offset(x, y));
}

void SeatPositionBadge::Draw(int x, int y) {
  // Returning here also leaves the remembered place untouched.
  if (leader_ == -1) return;
  lastX_ = x;
  lastY_ = y;
  DrawPicture(0, x, y);
  platform::SetTextFont(3);
  platform::SetTextSize(10);
  if (leader_ >= 0 && leader_ <= 2) {
    const LetterPlaces& places = kLetterPlaces[leader_];
    const host::Point points[3] = {places.forehand, places.middle, places.rear};
    for (int i = 0; i < 3; ++i) {
      platform::PenMoveTo(int16_t(x + points[i].x), int16_t(y + points[i].y));
      platform::DrawStringAtPen(letters_[static_cast<size_t>(i)].c_str());
    }
  }
  if (markerShown_) {
    // Seat 0 is marked by the same picture twice, 26 pixels apart; the side seats get one picture
    // of their own.
    switch (markedSeat_) {
      case 0:
        DrawPicture(2, x + 27, y + 11);
        DrawPicture(2, x + 53, y + 11);
        break;
      case 1: DrawPicture(1, x + 4, y + 4); break;
      case 2: DrawPicture(3, x + 80, y + 4); break;
      default: break;
    }
  }
  // Puts back font 0 at size 12 for whatever is drawn next.
  platform::SetTextFont(0);
  platform::SetTextSize(12);
}

}  // namespace ui
