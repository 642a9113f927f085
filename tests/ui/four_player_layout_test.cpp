// The four-seat rooms' layout at the Doppelkopf and the Schafkopf table in
// every room size: each seat's speech bubble is as large as its picture and
// its text sits centred inside the drawn picture; the other seats' hands and
// the trick piles lie on the table, above the status bar; the question and
// choice panels keep clear of the status bar and its clock; no bubble covers
// the classroom's chalkboard writing. A picture of the bubbles is saved for
// a person to look at.
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "doppelkopf_fixture.h"
#include "host/draw.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "schafkopf_table_fixture.h"

namespace ui_test {
namespace {

host::Rect PictureSize(const platform::Picture* picture) {
  host::Rect r;
  if (picture != nullptr) platform::GetPictureRect(picture, &r);
  return r;
}

bool Inside(const host::Rect& inner, const host::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Show(const host::Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// The checks on an open table whose status bar has been drawn. `name` is
// the snapshot's file name stem.
template <class View>
void CheckLayout(View* view, host::WindowId window, const std::string& name) {
  host::Rect area;
  view->GetTableAreaRect(area);
  const host::Rect status = view->StatusRect();
  ASSERT_FALSE(status.IsEmpty());
  const host::Rect table{area.left, area.top, area.right, status.top};

  // The bubbles: the seat's narrow one (32..35) and its wide one (36..39),
  // each with a short and a long text.
  struct Bubble {
    int element;
    const char* text;
  };
  const std::vector<Bubble> sets[2] = {{{32, "Gesund"}, {33, "Ich gebe!"}, {34, "Re"}, {35, "Vorbehalt"}},
                                       {{36, "Kreuz-Solo"}, {37, "Damen-Solo"}, {38, "Fleischloser"}, {39, "Bube"}}};
  for (int set = 0; set < 2; ++set) {
    host::InvalidateRect(window, nullptr, true);
    host::UpdateWindow(window);
    platform::SetCurrentPort(window);
    for (const Bubble& b : sets[set]) {
      SCOPED_TRACE("bubble " + std::to_string(b.element));
      const host::Rect size = PictureSize(view->ElementPicture(b.element));
      ASSERT_FALSE(size.IsEmpty()) << "no picture";
      // The seats' bubbles of one kind are alike, the right seat's too.
      const host::Rect first = PictureSize(view->ElementPicture(sets[set].front().element));
      EXPECT_EQ(size.Width(), first.Width());
      host::Rect element;
      view->GetElementRect(b.element, element);
      EXPECT_EQ(element.Width(), size.Width()) << Show(element);
      EXPECT_EQ(element.Height(), size.Height()) << Show(element);
      host::Rect drawn;
      view->DrawElementPicture(b.element, drawn);
      EXPECT_TRUE(Inside(drawn, table)) << Show(drawn) << " off the table " << Show(table);
      host::RecordDrawnTexts(true);
      view->DrawBubbleText(b.element, b.text);
      const std::vector<host::DrawnText> texts = host::DrawnTexts();
      host::RecordDrawnTexts(false);
      ASSERT_FALSE(texts.empty());
      host::Rect ink = texts.front().ink;
      for (const host::DrawnText& t : texts) ink = {std::min(ink.left, t.ink.left), std::min(ink.top, t.ink.top),
                                                    std::max(ink.right, t.ink.right), std::max(ink.bottom, t.ink.bottom)};
      EXPECT_TRUE(Inside(ink, drawn)) << "text " << Show(ink) << " out of its bubble " << Show(drawn);
      const int off = (ink.left + ink.right) / 2 - (drawn.left + drawn.right) / 2;
      EXPECT_LE(std::abs(off), 3) << "text " << Show(ink) << " off the centre of its bubble " << Show(drawn);
    }
    host::SaveWindowPng(window, SnapshotPath(name + (set == 0 ? "_narrow" : "_wide") + "_bubbles.png"));
  }

  // The other seats' hands with 0..3 cards left and the trick piles.
  for (int element = 0; element < 52; ++element) {
    if (element > 3 && element < 40) continue;
    if (view->ElementPicture(element) == nullptr) continue;
    SCOPED_TRACE("element " + std::to_string(element));
    host::Rect place;
    view->GetElementRect(element, place);
    const host::Rect drawn = PictureSize(view->ElementPicture(element)).Offset(place.left, place.top);
    EXPECT_TRUE(Inside(drawn, table)) << Show(drawn) << " off the table " << Show(table);
  }

  // The panels, wherever they stand, keep clear of the status bar.
  host::Rect panel;
  view->QuestionPanelRect(panel);
  EXPECT_FALSE(panel.Intersects(status)) << "question panel " << Show(panel) << ", status bar " << Show(status);
  EXPECT_TRUE(Inside(panel, host::GetClientRect(window))) << Show(panel);
  view->ChoicePanelRect(panel);
  EXPECT_FALSE(panel.Intersects(status)) << "choice panel " << Show(panel) << ", status bar " << Show(status);
  EXPECT_TRUE(Inside(panel, host::GetClientRect(window))) << Show(panel);
}

// In the learning room (the classroom) no seat's bubble covers the
// writing on the chalkboard: under every bubble place there is no chalk,
// a light pixel beside the board's dark green. The room is drawn before
// anybody speaks, so only its picture is on the table.
template <class View>
void CheckChalkboardClear(View* view, host::WindowId window, const std::string& name) {
  view->SetRoom(1);
  host::InvalidateRect(window, nullptr, true);
  host::UpdateWindow(window);
  const QImage& image = host::WindowImage(window);
  auto board = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QColor c = image.pixelColor(x, y);
    return c.green() > c.red() + 20 && c.green() > c.blue() + 5 && c.green() < 110;
  };
  int chalkSeen = 0;
  const host::Rect client = host::GetClientRect(window);
  for (int y = client.top; y < std::min(client.bottom, image.height()); ++y)
    for (int x = client.left; x < std::min(client.right, image.width()); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && (board(x - 2, y) || board(x + 2, y))) ++chalkSeen;
    }
  ASSERT_GT(chalkSeen, 20) << "no chalk writing found";
  for (int element = 32; element < 40; ++element) {
    host::Rect place;
    view->GetElementRect(element, place);
    const host::Rect drawn = PictureSize(view->ElementPicture(element)).Offset(place.left, place.top);
    int chalk = 0;
    for (int y = std::max(0, drawn.top); y < std::min(drawn.bottom, image.height()); ++y)
      for (int x = std::max(0, drawn.left); x < std::min(drawn.right, image.width()); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && (board(x - 2, y) || board(x + 2, y))) ++chalk;
      }
    EXPECT_EQ(chalk, 0) << "bubble " << element << " " << Show(drawn) << " covers the chalkboard's writing";
  }
  host::SaveWindowPng(window, SnapshotPath(name + "_classroom.png"));
}

class DoppelkopfLayout : public DoppelkopfTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoppelkopfLayout, NoBubbleCoversTheClassroomsChalkboardWriting) {
  StartGame(3);
  OpenTable(GetParam());
  CheckChalkboardClear(view_, window_, "ui_doko_layout_size" + std::to_string(GetParam()));
}

TEST_P(DoppelkopfLayout, BubblesHandsPilesAndPanelsFitTheRoom) {
  StartGame(3);
  OpenTable(GetParam());
  Deal();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  Paint();
  CheckLayout(view_, window_, "ui_doko_layout_size" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, DoppelkopfLayout, ::testing::Values(0, 1, 2, 3));

// While cards are played the room shows the other seats holding a full
// fan; a seat with three cards or fewer gets its smaller hand picture over
// it. Around each smaller picture the room must look as it does with no
// cards held: no edge of the full fan may show beside it.
TEST_P(DoppelkopfLayout, ASmallHandLeavesNoEdgeOfTheFullFanBesideIt) {
  StartGame(3);
  OpenTable(GetParam());
  Deal();
  Paint();
  host::Rect area;
  view_->GetTableAreaRect(area);
  ASSERT_NE(view_->SecondBackgroundPicture(), nullptr);
  platform::SetCurrentPort(window_);
  const int16_t none[4] = {};
  view_->DrawMoods(area, 0, ui::kPhaseReady, none);
  const QImage waiting = host::WindowImage(window_);
  for (int n = 0; n <= 3; ++n) {
    const int16_t counts[4] = {0, int16_t(n), int16_t(n), int16_t(n)};
    view_->DrawMoods(area, 0, ui::kPhasePlaying, counts);
    const QImage shown = host::WindowImage(window_);
    if (n == 0) host::SaveWindowPng(window_, SnapshotPath("ui_doko_empty_hands_size" + std::to_string(GetParam()) + ".png"));
    for (int seat = 1; seat <= 3; ++seat) {
      SCOPED_TRACE("seat " + std::to_string(seat) + ", " + std::to_string(n) + " cards");
      const int element = 40 + 3 * n + seat - 1;
      ASSERT_NE(view_->ElementPicture(element), nullptr);
      host::Rect place;
      view_->GetElementRect(element, place);
      const host::Rect patch = PictureSize(view_->ElementPicture(element)).Offset(place.left, place.top);
      // A band of 12 pixels round the hand picture.
      int differing = 0;
      host::Point first{};
      for (int y = std::max(area.top, patch.top - 12); y < std::min(area.bottom, patch.bottom + 12); ++y) {
        for (int x = std::max(area.left, patch.left - 12); x < std::min(area.right, patch.right + 12); ++x) {
          if (x >= patch.left && x < patch.right && y >= patch.top && y < patch.bottom) continue;
          if (shown.pixel(x, y) != waiting.pixel(x, y) && differing++ == 0) first = {x, y};
        }
      }
      EXPECT_EQ(differing, 0) << "the full fan shows at " << first.x << "," << first.y << " beside the hand picture "
                              << Show(patch);
    }
  }
}

class SchafkopfLayout : public SchafkopfTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(SchafkopfLayout, BubblesHandsPilesAndPanelsFitTheRoom) {
  StartGame(3);
  OpenTable(GetParam());
  Deal();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  Paint();
  CheckLayout(view_, window_, "ui_schafkopf_layout_size" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, SchafkopfLayout, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace ui_test
