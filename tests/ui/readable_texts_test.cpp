// Every text of the table window and the reception, in every phase and
// room size, is readable: it lies inside the window, no two texts run
// into each other, and its colour stands out against what it is drawn on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/draw.h"
#include "platform/core/globals.h"
#include "table_fixture.h"
#include "ui/rooms/reception_panel.h"

namespace ui_test {
namespace {

// Checks the texts recorded while the window was drawn and rendered.
void ExpectReadable(host::WindowId window, const std::string& where) {
  SCOPED_TRACE(where);
  const std::vector<host::DrawnText>& texts = host::DrawnTexts();
  std::vector<host::DrawnText> shown;
  for (const host::DrawnText& t : texts) {
    if (t.ink.IsEmpty()) continue;
    // A text drawn again at its place (a second pass) is one text.
    bool again = false;
    for (const host::DrawnText& s : shown) again = again || (s.window == t.window && s.text == t.text && s.ink == t.ink);
    if (!again) shown.push_back(t);
  }
  ASSERT_FALSE(shown.empty());
  for (size_t i = 0; i < shown.size(); ++i) {
    const host::DrawnText& t = shown[i];
    const host::Rect client = host::GetClientRect(t.window);
    EXPECT_EQ(t.ink.Intersect(client), t.ink) << "\"" << t.text << "\" leaves its window at " << t.ink.left << ","
                                              << t.ink.top << "-" << t.ink.right << "," << t.ink.bottom << " of "
                                              << client.right << "x" << client.bottom;
    // Most of the picture under the letters contrasts with them.
    EXPECT_LE(t.poorContrast * 4, t.samples) << "\"" << t.text << "\" is hard to read (" << t.poorContrast << " of "
                                             << t.samples << " pixels)";
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const host::DrawnText& u = shown[j];
      if (u.window != t.window) continue;
      // Texts on one line keep a little space between them.
      const host::Rect spaced{t.ink.left - 2, t.ink.top, t.ink.right + 2, t.ink.bottom};
      EXPECT_FALSE(spaced.Intersects(u.ink)) << "\"" << t.text << "\" and \"" << u.text << "\" overlap at "
                                            << t.ink.left << "," << t.ink.top << " and " << u.ink.left << "," << u.ink.top;
    }
  }
  (void)window;
}

class ReadableTable : public TableTest, public ::testing::WithParamInterface<int> {
 protected:
  // Draws the window and renders it with its items, recording the texts.
  void Look(const std::string& where) {
    host::RecordDrawnTexts(true);
    Paint();
    host::RenderWindow(window_);
    for (host::WindowId child : host::GetChildren(window_)) host::RenderWindow(child);
    host::RecordDrawnTexts(false);
    ExpectReadable(window_, where + " size " + std::to_string(GetParam()));
  }
};

TEST_P(ReadableTable, InEveryPhase) {
  const int roomSize = GetParam();
  OpenTable(roomSize);
  game_.NewDeal(false);
  view_->SetPhase(ui::kPhaseReady, true);
  Look("ready");

  view_->SetPhase(ui::kPhaseBidding, true);
  for (int id : {ui::kItemBidList, ui::kItemHigher, ui::kItemPass}) host::ShowItem(window_, id, true);
  Look("bidding");
  view_->HideGameControls();

  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayTricks(3, 2);
  view_->SetPhase(ui::kPhasePlaying, true);
  host::ShowItem(window_, ui::kItemContinue, true);
  Look("playing");
  view_->HideGameControls();

  PlayToTheEnd();
  view_->SetPhase(ui::kPhaseGameOver, true);
  host::ShowItem(window_, ui::kItemNewDeal, true);
  Look("settlement");
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, ReadableTable, ::testing::Values(0, 1, 2, 3));

class ReadableReception : public TableTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadableReception, AtEveryRoomSize) {
  const uint8_t rooms = platform::RoomsMode;
  platform::RoomsMode = 1;
  CloseTable();
  SetRoomSize(GetParam());
  window_ = ui::OpenSkatTableWithReception(&game_, &settings_, main_, true, false);
  ASSERT_NE(window_, 0u);
  view_ = ui::CurrentSkatTable();
  host::RecordDrawnTexts(true);
  Paint();
  host::RenderWindow(window_);
  host::RecordDrawnTexts(false);
  ExpectReadable(window_, "reception size " + std::to_string(GetParam()));
  ui::ReceptionHooks() = ui::ReceptionServices{};
  CloseTable();
  ui::WindowTable[ui::kSlotReception] = 0;
  ui::WindowObjectTable[ui::kSlotReception] = nullptr;
  platform::RoomsMode = rooms;
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, ReadableReception, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace ui_test
