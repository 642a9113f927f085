/*
 * Checks a seat badge by its getters and by comparing pictures of the small child window it draws
 * in. A typical test draws the badge with its marker hidden, keeps a picture, changes one thing
 * and compares with a second picture. The box around the differing pixels then tells where the
 * change was drawn. A draw at a known place has to come before any call that redraws, because a
 * redraw uses the last position, which is (-1, -1) until then.
 */
#include <QImage>

#include "platform/ports.h"
#include "ui/seat_badge.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class SeatBadgeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window_ = MakeChild(200, 60);
    badge_.Init();
  }
  // Takes a deep copy, so a picture kept from before a step can't change when the window is drawn
  // on again.
  QImage Image() const { return host::WindowImage(window_).copy(); }
  void Clear() { host::GetDrawContext(window_).FillRect({0, 0, 200, 60}, host::kWhite); }
  // The bounding box of the pixels that differ between two pictures.
  static QRect Difference(const QImage& a, const QImage& b) {
    // Starts as a null rectangle, which uniting leaves out, so equal pictures give an empty box.
    // Differences at (3, 5) and (7, 6) give x 3, y 5, width 5, height 2. The second picture must
    // be at least as large as the first.
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  host::WindowId window_ = 0;
  ui::SeatPositionBadge badge_;
};

TEST_F(SeatBadgeTest, StartsWithoutLeaderAndLoadsTheLetters) {
  EXPECT_EQ(badge_.leader(), -1);
  EXPECT_FALSE(badge_.markerShown());
  EXPECT_EQ(badge_.markedSeat(), -1);
  EXPECT_EQ(badge_.letter(0), "V");
  EXPECT_EQ(badge_.letter(1), "M");
  EXPECT_EQ(badge_.letter(2), "H");
}

TEST_F(SeatBadgeTest, DrawingWithoutLeaderDrawsNothingAndKeepsNoPosition) {
  const QImage before = Image();
  badge_.Draw(10, 10);
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(badge_.lastX(), -1);
  EXPECT_EQ(badge_.lastY(), -1);
}

TEST_F(SeatBadgeTest, SettingTheSameLeaderOnlyMovesTheMarkedSeat) {
  badge_.SetLeader(1, false);
  badge_.Draw(10, 10);
  badge_.ShowMarker(false, false);
  const QImage before = Image();
  badge_.SetLeader(1, true);  // the same leader: no redraw, marker stays off
  EXPECT_FALSE(badge_.markerShown());
  EXPECT_EQ(badge_.markedSeat(), 1);
  // Moves the mark off the leader, so that the next call shows that naming the same leader still
  // brings it back to seat 1.
  badge_.PointTo(2, false);
  badge_.SetLeader(1, true);
  EXPECT_EQ(badge_.markedSeat(), 1);
  EXPECT_FALSE(badge_.markerShown());
  EXPECT_EQ(Image(), before);
}

TEST_F(SeatBadgeTest, ANewLeaderTurnsTheMarkerOn) {
  badge_.SetLeader(2, false);
  EXPECT_EQ(badge_.leader(), 2);
  EXPECT_TRUE(badge_.markerShown());
  EXPECT_EQ(badge_.markedSeat(), 2);
}

TEST_F(SeatBadgeTest, PointingWithTheMarkerHiddenStoresTheSeatAndDrawsNothing) {
  badge_.SetLeader(0, false);
  badge_.Draw(20, 20);
  badge_.ShowMarker(false, false);
  // Wipes the badge to white; if PointTo redrew it in spite of the hidden marker, the pictures
  // would differ.
  Clear();
  const QImage before = Image();
  badge_.PointTo(2, true);
  EXPECT_EQ(badge_.markedSeat(), 2);
  EXPECT_EQ(Image(), before);
}

TEST_F(SeatBadgeTest, ARedrawBeforeTheFirstDrawUsesTheUnsetPosition) {
  badge_.SetLeader(0, true);  // drawn at (-1, -1)
  EXPECT_EQ(badge_.lastX(), -1);
  EXPECT_EQ(badge_.lastY(), -1);
  const QImage image = Image();
  // The badge's top-left pixel column 0 would be at x = -1: its picture
  // shows from (0, 0) on.
  EXPECT_NE(image.pixel(1, 1), qRgb(255, 255, 255));
}

struct MarkerCase {
  int seat;
  QRect expected;  // where the marker pictures lie, relative to the badge
};

class SeatBadgeMarkers : public SeatBadgeTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(SeatBadgeMarkers, TheMarkerLiesAtTheMarkedSeat) {
  const MarkerCase c = GetParam();
  badge_.SetLeader(0, false);
  badge_.PointTo(c.seat, false);
  badge_.ShowMarker(false, false);
  // Sets the position (30, 20) that ShowMarker(true, true) redraws at; the expected boxes are
  // moved by the same amount.
  badge_.Draw(30, 20);
  const QImage without = Image();
  badge_.ShowMarker(true, true);
  const QImage with = Image();
  const QRect diff = Difference(without, with);
  ASSERT_FALSE(diff.isEmpty());
  EXPECT_TRUE(c.expected.translated(30, 20).contains(diff)) << diff.x() << "," << diff.y() << " "
                                                             << diff.width() << "x" << diff.height();
}

// Seat 0 has two marker pictures, 12 wide, at x 27 and x 53. Its box must span both: 53 + 12 - 27
// = 38, written as 26 + 12.
INSTANTIATE_TEST_SUITE_P(Seats, SeatBadgeMarkers,
                         ::testing::Values(MarkerCase{0, QRect(27, 11, 26 + 12, 7)},
                                           MarkerCase{1, QRect(4, 4, 8, 12)},
                                           MarkerCase{2, QRect(80, 4, 8, 12)}));

TEST_F(SeatBadgeTest, MarkerOfTheOwnSeatIsDrawnTwice) {
  badge_.SetLeader(0, false);
  badge_.ShowMarker(false, false);
  badge_.Draw(30, 20);
  const QImage without = Image();
  badge_.ShowMarker(true, true);
  // Equal cut-outs of both pictures are compared, one for each copy of the marker, so a missing
  // copy can't hide behind the other.
  const QRect left = Difference(without.copy(30 + 27, 20 + 11, 12, 7), Image().copy(30 + 27, 20 + 11, 12, 7));
  const QRect right = Difference(without.copy(30 + 53, 20 + 11, 12, 7), Image().copy(30 + 53, 20 + 11, 12, 7));
  EXPECT_FALSE(left.isEmpty());
  EXPECT_FALSE(right.isEmpty());
}

TEST_F(SeatBadgeTest, AnUnknownMarkedSeatDrawsNoMarker) {
  badge_.SetLeader(0, false);
  badge_.ShowMarker(false, false);
  badge_.Draw(30, 20);
  const QImage without = Image();
  // Seats run from 0 to 2, so 5 matches no marker place; the redraw must give the same picture as
  // before.
  badge_.PointTo(5, false);
  badge_.ShowMarker(true, true);
  EXPECT_EQ(Image(), without);
}

// The letters go where the leader puts them: with leader 1 the forehand
// "V" is the leftmost, the rear hand "H" in the middle, "M" at the right.
TEST_F(SeatBadgeTest, LettersFollowTheLeader) {
  // Uses a fresh badge on a white window for each leader and hides the marker, so that only what
  // depends on the leader's letters can differ.
  const auto inkColumns = [this](int leader) {
    Clear();
    ui::SeatPositionBadge bare;
    bare.Init();
    bare.SetLeader(leader, false);
    bare.ShowMarker(false, false);
    bare.Draw(0, 0);
    return Image();
  };
  const QImage one = inkColumns(1);
  const QImage zero = inkColumns(0);
  // Leader 0 and 1 differ exactly around the letters' places.
  const QRect diff = Difference(one, zero);
  ASSERT_FALSE(diff.isEmpty());
  // A difference outside columns 13 to 80 or below row 18 would mean that more than the letters
  // changed.
  EXPECT_GE(diff.left(), 13);
  EXPECT_LE(diff.right(), 68 + 12);
  EXPECT_LE(diff.bottom(), 14 + 4);
}

}  // namespace
}  // namespace ui_test
