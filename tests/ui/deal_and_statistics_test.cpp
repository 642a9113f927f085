// The statistics dialog and the manual card distribution, both modal,
// driven through their templates by scripted steps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/skat_codes.h"
#include "host/headless/headless.h"
#include "host/keys.h"
#include "host/messages.h"
#include "info_fixture.h"
#include "platform/core/globals.h"
#include "ui/info_windows/manual_deal.h"
#include "ui/info_windows/statistics_window.h"

namespace {

using platform::Preferences;
using ui_test::InfoTest;

// Checks the rating formula on bare settings records, then opens each dialog over a real table and
// compares what it shows and what it leaves behind. A test queues its steps first, because the
// call that opens the dialog returns only after the dialog has closed; checks inside steps see the
// open dialog, those after the call see the result in settings, game and window tables. The step
// count proves that a script ran to its end. In the card dialog a card code runs from 1 to 32, and
// 0 marks an empty place. Expected texts with umlauts are converted to Windows-1252 before
// comparing.
std::string Cp(const char* text) { return host::Utf8ToCp1252(text); }

TEST(StrengthRating, AverageIsHundredAndWonGamesCount) {
  platform::Preferences s;
  s.SetDefaults();
  s.ClearStatistics();
  // Cleared counters must give exactly 100, the starting rating, so no division by a zero count
  // may leak into the result.
  EXPECT_EQ(ui::ComputeStrengthRating(s), 100.0f);
  s.SetI32(2596, 10);
  s.SetI32(2600, 5);
  // 50 x 5 / 3.834 is about 65.21, and the fixed 40 brings the rating to about 105.21.
  EXPECT_NEAR(ui::ComputeStrengthRating(s), 50.0 * 5 / 3.834 + 40, 0.01);
  // Series placings add their terms; the fifth league place has none.
  s.SetI32(2636, 3);
  s.SetI32(2640, 3);
  // Here the 40 is made up of three parts, 12 / 2 = 6, then 14 and 20, so the rating is about
  // 105.21 again.
  EXPECT_NEAR(ui::ComputeStrengthRating(s), 50.0 * 5 / 3.834 + 12 / 2.0 + 14 + 20, 0.01);
  s.SetI32(2668, 1);
  s.SetI32(2688, 1);
  // With both of these counters at 1 the part of 20 drops out, which leaves about 65.21 + 6 + 14 =
  // 85.21.
  EXPECT_NEAR(ui::ComputeStrengthRating(s), 50.0 * 5 / 3.834 + 6 + 14, 0.01);
}

// Adds nothing to the base; it gives the statistics tests a suite name of their own.
class StatisticsTest : public InfoTest {};

TEST_F(StatisticsTest, TheDialogShowsTheCountersAndClearsThemOnlyAfterOk) {
  OpenTable();
  settings_.ClearStatistics();
  settings_.SetI32(2596, 10);
  settings_.SetI32(2600, 5);
  settings_.SetI32(2604, 4);
  settings_.SetI32(2608, 3);
  settings_.SetI32(2640, 2);
  settings_.SetI32(2872, 40000);
  settings_.SetI32(2884, 7);
  std::vector<std::string> seen;
  // The text is stored before the answer is chosen, so the size is 1 during the first question.
  // That one is cancelled and every later one confirmed, which lets a single script try both
  // outcomes.
  backend_->SetMessageBoxHandler([&](const host::MessageBoxRequest& r) {
    seen.push_back(r.text);
    return seen.size() == 1 ? host::Answer::Cancel : host::Answer::Ok;
  });
  Script({
      Look([&](host::WindowId d) {
        EXPECT_EQ(host::GetWindowText(d), "Spielerstatistik");
        EXPECT_EQ(ui::WindowTable[ui::kSlotStatistics], d);
        EXPECT_EQ(host::GetItemText(d, 200), "10");
        EXPECT_EQ(host::GetItemText(d, 201), "5");
        EXPECT_EQ(host::GetItemText(d, 202), "4");
        EXPECT_EQ(host::GetItemText(d, 203), "3");
        EXPECT_EQ(host::GetItemText(d, 210), "2");
        // The counter holds 40000 in 32 bits, but the dialog shows it as a signed 16-bit number:
        // 40000 - 65536 = -25536.
        EXPECT_EQ(host::GetItemText(d, 223), "(-25536)");
        EXPECT_EQ(host::GetItemText(d, 224), "(0)");
        EXPECT_EQ(host::GetItemText(d, 225), "(7)");
        // 50 x 5 / 3.834 + 40, without a term for the two places of no series.
        EXPECT_EQ(host::GetItemText(d, 208), "105");
        EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_info_statistics.png")));
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, ui::kStatisticsClearButton); },
      Look([&](host::WindowId d) {
        EXPECT_EQ(host::GetItemText(d, 200), "10");
        // After the cancelled question the stored counter must be intact as well as the shown
        // text.
        EXPECT_EQ(settings_.I32(2596), 10);
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, ui::kStatisticsClearButton); },
      Look([&](host::WindowId d) {
        EXPECT_EQ(settings_.I32(2596), 0);
        // The open dialog has to refresh its fields itself after clearing; it is not reopened
        // between the click and this check.
        for (int item : {200, 201, 202, 203, 210}) EXPECT_EQ(host::GetItemText(d, item), "0") << item;
        EXPECT_EQ(host::GetItemText(d, 223), "(0)");
        EXPECT_EQ(host::GetItemText(d, 208), "100");
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, 1); },
  });
  ASSERT_TRUE(ui::InfoWindowCommand(802));
  EXPECT_EQ(stepsDone(), 6u);
  // Two clicks on the clear button must have asked exactly twice. The assertion also stops the
  // test before seen[0] is read from an empty list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], Cp("Soll Ihre Spielerstatistik wirklich gelöscht werden?"));
  // Closing must empty both tables, the window handle and the object pointer, or later code would
  // find a dialog that no longer exists.
  EXPECT_EQ(ui::WindowTable[ui::kSlotStatistics], 0u);
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotStatistics], nullptr);
}

// --- Manual card distribution ---------------------------------------------------

class ManualDealTest : public InfoTest {
 protected:
  // The screen rectangle is global and one test shrinks it, so it is kept here and put back in
  // TearDown; otherwise the small screen would carry over into later tests.
  void SetUp() override {
    InfoTest::SetUp();
    savedScreen_ = platform::ScreenRect;
  }
  void TearDown() override {
    platform::ScreenRect = savedScreen_;
    InfoTest::TearDown();
  }
  // Looks the dialog object up anew at each call and gives null while the slot is empty. Steps are
  // built before the dialog exists, so they must call this when they run and not capture the
  // pointer beforehand.
  static ui::SkatManualDealView* View() {
    return dynamic_cast<ui::SkatManualDealView*>(ui::WindowObjectTable[ui::kSlotManualDeal]);
  }
  static host::Point Centre(const host::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // The rectangle is worked out when the step runs, since the layout is known only once the dialog
  // is open. The index counts pool places from 0 to 31.
  static Step DoubleClickPool(int i) {
    return [i](host::WindowId d) { host::headless::DoubleClick(d, Centre(View()->poolRect(i))); };
  }
  static Step DoubleClickPlace(int i) {
    return [i](host::WindowId d) { host::headless::DoubleClick(d, Centre(View()->placeRect(i))); };
  }
  static Step Press(int id) {
    return [id](host::WindowId d) { host::headless::ClickItem(d, id); };
  }
  // A drag from deal place `from` to pool place (toPool) or deal place `to`.
  static Step Drag(int from, bool toPool, int to) {
    // Both points are taken from the layout before the mouse goes down, so nothing the drag
    // changes can shift its target.
    return [from, toPool, to](host::WindowId d) {
      const host::Point start = Centre(View()->placeRect(from));
      const host::Point end = Centre(toPool ? View()->poolRect(to) : View()->placeRect(to));
      Move(d, start, end);
    };
  }
  // Sends the whole gesture within one step: press, a move to the halfway point, a move to the
  // target, release. The dialog thus sees real motion before the card is dropped.
  static void Move(host::WindowId d, host::Point from, host::Point to) {
    {
      host::headless::MouseDown(d, from);
      host::headless::MouseMove(d, {(from.x + to.x) / 2, (from.y + to.y) / 2});
      host::headless::MouseMove(d, to);
      host::headless::MouseUp(d, to);
    }
  }
  platform::Rect savedScreen_;
};

// The small pictures show the upper part of a card: in the large room each
// card on a place has a closed foot, a dark line along its bottom row.
TEST_F(ManualDealTest, CardsOnThePlacesHaveAClosedFoot) {
  OpenTable(ui::kRoomLarge);
  game_.NewDeal(false);
  Script({Look([&](host::WindowId d) {
    // The pixels are read back from the window, so it has to be painted before they are examined.
    Repaint(d);
    // Samples the first place, one from the middle and the last.
    for (int i : {0, 15, 31}) {
      const host::Rect r = View()->placeRect(i);
      int dark = 0;
      // The bottom edge lies outside the rectangle, so bottom - 1 is the last row. Three pixels
      // are left out at each side, hence the expected width less 6: a place 40 wide would need 34
      // dark pixels, without a gap.
      for (int x = r.left + 3; x < r.right - 3; ++x) dark += Pixel(d, {x, r.bottom - 1}).lightness() < 80 ? 1 : 0;
      EXPECT_EQ(dark, r.Width() - 6) << "place " << i;
    }
  }), Press(ui::kDealCancel)});
  ASSERT_TRUE(ui::InfoWindowCommand(807));
  EXPECT_EQ(stepsDone(), 2u);
}

TEST_F(ManualDealTest, AWholeDealLaidOutByDoubleClicksBecomesTheNextDeal) {
  OpenTable();
  game_.NewDeal(false);
  // A copy of the deck as dealt, to compare with the places once the dialog is open.
  const std::array<uint8_t, 32> before = game_.deck();
  std::vector<Step> steps;
  steps.push_back(Look([&](host::WindowId d) {
    EXPECT_EQ(host::GetWindowText(d), "Manuelle Kartenverteilung");
    EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], d);
    // The current deal on the places, the pool empty.
    for (int i = 0; i < 32; ++i) {
      EXPECT_EQ(View()->place(i), before[size_t(i)]) << i;
      EXPECT_EQ(View()->pool(i), 0) << i;
    }
    EXPECT_TRUE(View()->wideLayout());
    EXPECT_EQ(host::GetItemText(d, ui::kDealReset), "Reset");
    EXPECT_EQ(host::GetItemText(d, ui::kDealCancel), "Abbrechen");
    EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_info_manual_deal_current.png")));
  }));
  steps.push_back(Press(ui::kDealReset));
  steps.push_back(Look([](host::WindowId) {
    // Reset sorts the pool by code: place 0 holds card 1 and place 31 holds card 32.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(View()->pool(i), i + 1);
    EXPECT_FALSE(View()->AllDealt());
  }));
  // The pool from the Kreuz As down: seat 0 gets the Kreuz, then Pik ...
  for (int i = 31; i >= 0; --i) steps.push_back(DoubleClickPool(i));
  steps.push_back(Look([](host::WindowId d) {
    for (int i = 0; i < 32; ++i) EXPECT_EQ(View()->place(i), 32 - i) << i;
    EXPECT_TRUE(View()->AllDealt());
    EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_info_manual_deal_laid_out.png")));
  }));
  // Entry 2 of the list makes seat 2 the leader; the dealer then comes out as seat 1, the one
  // before.
  steps.push_back([](host::WindowId d) { host::headless::AcceptEntry(d, ui::kDealLeaderList, 2); });
  steps.push_back(Press(ui::kDealOk));
  Script(steps);
  ASSERT_TRUE(ui::InfoWindowCommand(807));
  EXPECT_EQ(stepsDone(), steps.size());
  EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], 0u);
  EXPECT_EQ(View(), nullptr);
  // OK stores the layout as the saved deck, place by place in the same order.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(game_.savedDeck()[size_t(i)], 32 - i) << i;
  EXPECT_EQ(game_.situation().leader, 2);
  EXPECT_EQ(game_.dealer(), 1);
  EXPECT_TRUE(backend_->messageBoxes().empty());
  // The replayed deal starts from the laid-out deck.
  game_.NewDeal(true);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(game_.deck()[size_t(i)], 32 - i) << i;
}

TEST_F(ManualDealTest, OkBeforeEveryCardIsDealtRefusesAndChangesNothing) {
  OpenTable();
  game_.NewDeal(false);
  // Saved deck and dealer are copied before the dialog opens, so that a refused OK can be shown to
  // have touched neither.
  const std::array<uint8_t, 32> saved = game_.savedDeck();
  const int dealer = game_.dealer();
  // After Reset all 32 cards lie in the pool, so OK meets an incomplete deal.
  Script({Press(ui::kDealReset), Press(ui::kDealOk)});
  ui::ShowManualDealDialog();
  ASSERT_EQ(backend_->messageBoxes().size(), 1u);
  EXPECT_EQ(backend_->messageBoxes()[0].request.text, Cp("Tut mir leid! Sie müssen erst alle Karten verteilen!"));
  // The dialog closes all the same.
  EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], 0u);
  EXPECT_EQ(game_.savedDeck(), saved);
  EXPECT_EQ(game_.dealer(), dealer);
}

TEST_F(ManualDealTest, CancelLeavesTheGameAlone) {
  OpenTable();
  game_.NewDeal(false);
  const std::array<uint8_t, 32> saved = game_.savedDeck();
  // One card is laid out before cancelling, so the dialog is left with a partly changed layout
  // that must not reach the game.
  Script({Press(ui::kDealReset), DoubleClickPool(0), Press(ui::kDealCancel)});
  ui::ShowManualDealDialog();
  EXPECT_EQ(stepsDone(), 3u);
  EXPECT_EQ(game_.savedDeck(), saved);
  EXPECT_TRUE(backend_->messageBoxes().empty());
}

TEST_F(ManualDealTest, EscapeDoesNothingAndReturnIsOk) {
  OpenTable();
  game_.NewDeal(false);
  const std::array<uint8_t, 32> dealt = game_.deck();
  Script({
      [](host::WindowId) { host::headless::PressKey(host::kKeyEscape); },
      Look([](host::WindowId d) { EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], d); }),
      // Return is "OK": the current deal, complete, becomes the saved deck.
      [](host::WindowId) { host::headless::PressKey(host::kKeyReturn); },
  });
  ui::ShowManualDealDialog();
  EXPECT_EQ(stepsDone(), 3u);
  EXPECT_EQ(game_.savedDeck(), dealt);
}

TEST_F(ManualDealTest, TheCloseBoxCancels) {
  OpenTable();
  game_.NewDeal(false);
  const std::array<uint8_t, 32> saved = game_.savedDeck();
  // Reset leaves the deal incomplete, and still no message box may appear: the close box takes the
  // path of Cancel, not that of OK.
  Script({Press(ui::kDealReset), [](host::WindowId d) { host::headless::CloseWindow(d); }});
  ui::ShowManualDealDialog();
  EXPECT_EQ(stepsDone(), 2u);
  EXPECT_EQ(ui::WindowTable[ui::kSlotManualDeal], 0u);
  EXPECT_EQ(game_.savedDeck(), saved);
  EXPECT_TRUE(backend_->messageBoxes().empty());
}

TEST_F(ManualDealTest, CardsMoveBetweenPoolAndPlacesByTheirRules) {
  OpenTable();
  game_.NewDeal(false);
  // The deck as dealt names each card by its starting place, so the checks below can follow single
  // cards as they move.
  const std::array<uint8_t, 32> deal = game_.deck();
  Script({
      // A hand card double-clicked goes to the first empty pool place.
      DoubleClickPlace(3),
      Look([&](host::WindowId) {
        EXPECT_EQ(View()->place(3), 0);
        EXPECT_EQ(View()->pool(0), deal[3]);
      }),
      // Dropped on an empty pool place it lies there; on an occupied one
      // it goes to the next empty place after it, wrapping to the start.
      Drag(5, true, 31),
      Look([&](host::WindowId) { EXPECT_EQ(View()->pool(31), deal[5]); }),
      Drag(6, true, 31),
      Look([&](host::WindowId) {
        EXPECT_EQ(View()->place(6), 0);
        // Place 31 is taken by the card from place 5, the search wraps to 0, which holds the card
        // from place 3, and so ends at 1.
        EXPECT_EQ(View()->pool(1), deal[6]);
      }),
      // Onto an occupied deal place nothing happens; onto an empty one the
      // card moves.
      Drag(7, false, 8),
      Look([&](host::WindowId) {
        EXPECT_EQ(View()->place(7), deal[7]);
        EXPECT_EQ(View()->place(8), deal[8]);
      }),
      Drag(7, false, 3),
      Look([&](host::WindowId) {
        EXPECT_EQ(View()->place(7), 0);
        // Place 3 is free because its card went to the pool in the first step.
        EXPECT_EQ(View()->place(3), deal[7]);
        EXPECT_FALSE(View()->dragging());
      }),
      // A pool card double-clicked takes the first empty deal place.
      DoubleClickPool(0),
      Look([&](host::WindowId) {
        EXPECT_EQ(View()->pool(0), 0);
        // Places 5, 6 and 7 are empty by now and 3 is filled again, so 5 is the first free one.
        EXPECT_EQ(View()->place(5), deal[3]);
      }),
      Press(ui::kDealCancel),
  });
  ui::ShowManualDealDialog();
  EXPECT_EQ(stepsDone(), 13u);
}

TEST_F(ManualDealTest, TheNarrowPoolOffersOneSuitAtATime) {
  // A screen too low for the whole pool.
  platform::ScreenRect = {0, 0, 800, 400};
  OpenTable();
  game_.NewDeal(false);
  Script({
      Press(ui::kDealReset),
      Look([](host::WindowId d) {
        EXPECT_FALSE(View()->wideLayout());
        EXPECT_TRUE(host::IsItemVisible(d, ui::kDealKaro));
        // Every suit shares the eight places of the row.
        EXPECT_EQ(View()->poolRect(0), View()->poolRect(8));
        // A hit is reported as pool index plus one. Index 9 is the second column of suit 1, but
        // suit 0 is shown, so the same spot means index 1 and gives 2.
        EXPECT_EQ(View()->HitTest(Centre(View()->poolRect(9)), true), 2);
        EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_info_manual_deal_narrow.png")));
      }),
      Press(ui::kDealKaro + 1),
      Look([](host::WindowId) {
        EXPECT_EQ(View()->shownSuit(), 1);
        // With suit 1 shown the same spot is index 1 x 8 + 1 = 9, reported as 10.
        EXPECT_EQ(View()->HitTest(Centre(View()->poolRect(9)), true), 10);
      }),
      DoubleClickPool(9),
      Look([](host::WindowId) { EXPECT_EQ(View()->place(0), 10); }),
      Press(ui::kDealCancel),
  });
  ui::ShowManualDealDialog();
  EXPECT_EQ(stepsDone(), 7u);
}

}  // namespace
