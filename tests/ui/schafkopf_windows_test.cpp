// The Schafkopf forms of the four-player information windows over a
// Schafkopf game at a table of game kind 2: the played cards, the score
// sheet, the statistics and the card hints, with a PNG snapshot of each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "brain/card.h"
#include "host/headless/headless.h"
#include "host/text.h"
#include "info_fixture.h"
#include "schafkopf_fixture.h"
#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/text_utils.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_windows/four_player_windows.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/info_windows/info_windows.h"
#include "ui/table_view.h"

namespace {

using platform::SchafkopfRules;
using schafkopf::DealEnd;

using ui_test::SchafkopfWindowsTest;

// Walks a table of kind, suit and flags through SchafkopfGameName. The function returns
// Windows-1252 text, so each result is converted to UTF-8 before it is compared with names such as
// "Grün-Solo".
TEST(SchafkopfGameNames, KindsSuitsAndTheAllPassedGame) {
  // The kind is a set of bits: 8 alone reads "Wenz", and with 0x10000 added "Wenz Tout". The
  // german flag changes the wording, so kind 8 becomes "Buben-Solo" without it. In these rows
  // allPassed matters only with bit 0x8000, where 2 gives "Ramsch", 3 "Leaster" and 0 "Kein
  // Spiel"; that bit also outranks bit 1, which alone would read "Rufspiel".
  struct Case {
    uint32_t kind;
    int suit;
    bool german;
    int allPassed;
    bool usa;
    const char* name;
  };
  const std::vector<Case> cases = {
      {1, 1, true, 0, false, "Rufspiel"},
      {1, 1, true, 0, true, "2-Karten-Partei"},
      {2, 1, true, 0, false, "reines Rot-Solo"},
      {4, 2, true, 0, false, "Grün-Solo"},
      {4, 3, false, 0, false, "Kreuz-Solo"},
      {8, 0, true, 0, false, "Wenz"},
      {8, 0, false, 0, false, "Buben-Solo"},
      {16, 0, true, 0, false, "Geier"},
      {32, 2, true, 0, false, "Grün-Wenz"},
      {64, 0, true, 0, false, "Schellen-Geier"},
      {128, 0, true, 0, false, "Betteln"},
      {512, 0, true, 0, false, "Geier-Wenz"},
      {4096, 0, true, 0, false, "Geier-Wenz-König"},
      {8 | 0x10000, 0, true, 0, false, "Wenz Tout"},
      {4 | 0x4000, 3, true, 0, false, "Eicheln-Solo"},
      {0x20000, 0, true, 0, false, "Sie"},
      {0x2000, 0, true, 0, true, "Hochzeit"},
      {0x8000 | 1, 1, true, 2, false, "Ramsch"},
      {0x8000, 0, true, 3, false, "Leaster"},
      {0x8000, 0, true, 0, false, "Kein Spiel"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::Cp1252ToUtf8(ui::SchafkopfGameName(c.kind, c.suit, c.german, c.allPassed, c.usa)), c.name)
        << c.kind;
}

// Builds one record step by step and checks the rating after each step. The steps depend on each
// other: every set() leaves the earlier figures in place, so moving or dropping one changes all
// the expected values below it.
TEST(SchafkopfRating, FiguresOfTheStatisticsRecord) {
  std::vector<uint8_t> r(SchafkopfRules::kSize, 0);
  SchafkopfRules::SetDefaults(r.data());
  SchafkopfRules(r.data()).ClearStatistics();
  // Writes a 32-bit counter at a byte offset of the record; the tariff, by contrast, is a 16-bit
  // value and needs LoadI16 and StoreI16.
  auto set = [&](int offset, int32_t v) { platform::StoreI32(r.data(), size_t(offset), v); };
  // A cleared record with no games rates exactly 100, the same figure as the average player built
  // next.
  EXPECT_EQ(ui::SchafkopfStrengthRating(r.data()), 100.0f);
  const int tariff = platform::LoadI16(r.data(), SchafkopfRules::kTariffs);
  // The tariff is a divisor in the expected values further down, so a zero here must end the test.
  ASSERT_GT(tariff, 0);
  // Tricks as the probe expected (q = 1), half the games won, no solo, no
  // value, no series: w = 10 + 50, plus 6 + 14 + 20.
  for (int k = 0; k < 4; ++k) {
    set(672 + 4 * k, 10 * (k + 1));
    set(412 + 4 * k, 10 * (k + 1));
  }
  set(384, 10);
  set(388, 5);
  EXPECT_FLOAT_EQ(ui::SchafkopfStrengthRating(r.data()), 100.0f);
  // Twice the tricks the probe expected as soloist only: q = 2, s = 1.125.
  set(676, 0);
  set(684, 0);
  set(412, 20);
  // Offset 412 now holds 20 tricks against 10 expected at 672, which gives q = 2. The result is 60
  // x 1.125 + 40 = 107.5.
  EXPECT_FLOAT_EQ(ui::SchafkopfStrengthRating(r.data()), 60.0f * 1.125f + 40.0f);
  // Solos: two played, one won gives u = 2 and v = 4/3 on the games' term.
  set(392, 2);
  set(396, 1);
  // The games' term grows from 10 to 13.33, so the rating is 63.33 x 1.125 + 40 = 111.25. The
  // thirds are not exact in float, hence the tolerance.
  EXPECT_NEAR(ui::SchafkopfStrengthRating(r.data()), (10.0f * 4.0f / 3.0f + 50.0f) * 1.125f + 40.0f, 1e-3);
  // A value balance of 3.5 tariffs counts 3 whole tariffs: 50 x (3 + 10 T) / (10 T).
  set(688, 7 * tariff / 2);
  // With a tariff of 10, for example, offset 688 holds 35, which counts as 3 whole tariffs, and
  // the value term becomes 50 x 103 / 100 = 51.5. The 10 in the formula is the number of games set
  // above.
  const float t = float(tariff);
  EXPECT_NEAR(ui::SchafkopfStrengthRating(r.data()),
              (10.0f * 4.0f / 3.0f + 50.0f * (3.0f + 10.0f * t) / (10.0f * t)) * 1.125f + 40.0f, 1e-3);
  // A first place in the first series group.
  set(428, 1);
  set(432, 1);
  // The three last terms still add up to 40, so the expected figure equals that of the preceding
  // check.
  EXPECT_NEAR(ui::SchafkopfStrengthRating(r.data()),
              (10.0f * 4.0f / 3.0f + 50.0f * (3.0f + 10.0f * t) / (10.0f * t)) * 1.125f + 6.0f + 14 + 20, 1e-3);
  // Without a tariff or without a game the average stands in for the value term.
  platform::StoreI16(r.data(), SchafkopfRules::kTariffs, 0);
  // Tariff and games both stand below the fraction line of the value term, so a zero in either
  // could yield infinity or NaN. Only finiteness is checked, not the figure.
  EXPECT_TRUE(std::isfinite(ui::SchafkopfStrengthRating(r.data())));
  set(384, 0);
  EXPECT_TRUE(std::isfinite(ui::SchafkopfStrengthRating(r.data())));
}

TEST_F(SchafkopfWindowsTest, PlayedCardsShowTheTrickOfEachOfTheThirtyTwoCards) {
  ASSERT_TRUE(ui::InfoWindowCommand(804));
  const host::WindowId window = Slot(ui::kSlotPlayedCards);
  ASSERT_NE(window, 0u);
  // The cast tells which form of the window was opened: it yields null if the slot holds a view of
  // another class.
  auto* view = dynamic_cast<ui::SchafkopfPlayedCardsView*>(ui::WindowObjectTable[ui::kSlotPlayedCards]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(host::GetClientRect(window).Width(), ui::SchafkopfPlayedCardsView::kWidth);
  const std::vector<std::string> headings = {" 7", " 8", " 9", " B", " D", " K", "10", "As"};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(ui::SchafkopfPlayedCardsView::SchafkopfColumnHeading(k), headings[size_t(k - 1)]);
  PlayCards(12);
  // Cards are numbered 1 to 32, so the arrays have 33 places and index 0 stays unused.
  int16_t trick[33], seat[33];
  schaf_.PlayedCardTable(trick, seat);
  int played = 0;
  for (int c = 1; c <= 32; ++c) {
    if (trick[c] == 0) continue;
    ++played;
    // Trick numbers in the table start at 1, with 0 for a card not yet played, while the history
    // starts at 0. A card with trick 1 and seat 2 must therefore be found in history[0].cards[2].
    EXPECT_EQ(schaf_.Brain()->history[trick[c] - 1].cards[seat[c]], c) << c;
  }
  EXPECT_GE(played, 8);
  // Rank order within a suit: the 7 in the first column, the As in the
  // last; one row per suit, 20 pixels apart.
  const host::Rect rect = host::GetClientRect(window);
  const host::Point seven = view->CardPosition(1, rect);
  EXPECT_EQ(seven.x, rect.left + 62);
  EXPECT_EQ(view->CardPosition(8, rect).x - seven.x, 7 * view->ColumnWidth());
  // Each suit takes eight consecutive numbers, so card 25 opens the fourth row: (25 - 1) / 8 = 3
  // rows down, at 20 pixels each. Card 0 is no card and gets x = -1.
  EXPECT_EQ(view->CardPosition(25, rect).y - seven.y, 60);
  EXPECT_EQ(view->CardPosition(0, rect).x, -1);
  Snapshot(window, "ui_schafkopf_played_cards.png");
}

TEST_F(SchafkopfWindowsTest, ScoreSheetNamesTheSchafkopfGamesWithTheCurrency) {
  SchafkopfRules(schafRules_.data()).SetCurrencyName("Cent");
  platform::RoomsMode = 0;
  int played = 0;
  // A deal need not end in a played game, so up to 12 are dealt to collect three played ones.
  for (int deal = 0; deal < 12 && played < 3; ++deal) {
    const DealEnd end = schafkopf::PlayComputerDeal(schaf_);
    ASSERT_NE(end, DealEnd::kStuck);
    played += end == DealEnd::kPlayed;
  }
  ASSERT_TRUE(ui::InfoWindowCommand(805));
  const host::WindowId window = Slot(ui::kSlotResults);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::SchafkopfScoreSheetView*>(ui::WindowObjectTable[ui::kSlotResults]);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RowCount(), schaf_.RowCount());
  ASSERT_GE(view->RowCount(), 1);
  for (int i = 0; i < view->RowCount(); ++i) {
    const uint8_t* row = schaf_.Row(i);
    const uint32_t kind = platform::LoadU32(row, doppelkopf::score_list::kKind);
    // The expected name is built from the row's own kind and trump, with the all-passed rule of
    // the same rules record, so it holds for whatever games the computer players chose.
    const std::string name =
        ui::SchafkopfGameName(kind, platform::LoadI32(row, doppelkopf::score_list::kTrump), false,
                              SchafkopfRules(schafRules_.data()).AllPassedRule(), false);
    const std::string text = view->RowGameText(i);
    // rfind with start position 0 can match only at the very beginning, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind(name, 0), 0u) << i << " " << text;
    EXPECT_NE(text.find(" (Cent)"), std::string::npos) << text;
  }
  // In the rooms the currency is left out.
  platform::RoomsMode = 1;
  // The row text is built on each call, so the changed mode shows without reopening the window.
  // RoomsMode is a global and is set back afterwards, before the snapshot and for later tests.
  EXPECT_EQ(view->RowGameText(0).find("Cent"), std::string::npos);
  platform::RoomsMode = 0;
  host::SetWindowSize(window, 700, 200);
  Snapshot(window, "ui_schafkopf_score_sheet.png");
}

TEST_F(SchafkopfWindowsTest, StatisticsDialogShowsTheSchafkopfCountersAndClearsThem) {
  SchafkopfRules rules(schafRules_.data());
  rules.ClearStatistics();
  rules.SetI32(384, 20);  // games
  rules.SetI32(388, 11);  // won
  rules.SetI32(400, 3);   // own solos
  rules.SetI32(416, 41);  // tricks not as soloist
  rules.SetI32(676, 40);  // their probe
  rules.SetI32(428, 2);   // series
  // A marker in the other game's record: if clearing hit the wrong record, the 77 would be lost.
  platform::DoppelkopfRules(dokoRules_.data()).SetI32(platform::DoppelkopfRules::kStatGames, 77);
  // Taken before the dialog opens, because the script clears the counters it is computed from. The
  // conversion to int32_t cuts off the fraction. The figure must differ from "100", or the look
  // after clearing would prove nothing.
  const std::string expectedRating = platform::NumberToText(int32_t(ui::SchafkopfStrengthRating(schafRules_.data())));
  EXPECT_NE(expectedRating, "100");
  backend_->SetMessageBoxHandler([](const host::MessageBoxRequest&) { return host::Answer::Ok; });
  // The steps are laid down before command 802 opens the dialog and run while it is open; the last
  // one closes it. The count of 4 afterwards shows that none was left out.
  Script({
      Look([&](host::WindowId d) {
        EXPECT_NE(dynamic_cast<ui::SchafkopfStatisticsView*>(ui::WindowObjectTable[ui::kSlotStatistics]), nullptr);
        EXPECT_EQ(host::GetItemText(d, 200), "20");
        EXPECT_EQ(host::GetItemText(d, 201), "11");
        EXPECT_EQ(host::GetItemText(d, 202), "3");
        EXPECT_EQ(host::GetItemText(d, 205), "41");
        EXPECT_EQ(host::GetItemText(d, 224), "(40)");
        EXPECT_EQ(host::GetItemText(d, 209), "2");
        EXPECT_EQ(host::GetItemText(d, 208), expectedRating);
        EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_schafkopf_statistics.png")));
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, ui::kStatisticsClearButton); },
      Look([&](host::WindowId d) {
        EXPECT_EQ(host::GetItemText(d, 200), "0");
        EXPECT_EQ(host::GetItemText(d, 224), "(0)");
        EXPECT_EQ(host::GetItemText(d, 208), "100");
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, 1); },
  });
  ASSERT_TRUE(ui::InfoWindowCommand(802));
  EXPECT_EQ(stepsDone(), 4u);
  EXPECT_EQ(rules.I32(384), 0);
  // The Doppelkopf record is not touched.
  EXPECT_EQ(platform::DoppelkopfRules(dokoRules_.data()).I32(platform::DoppelkopfRules::kStatGames), 77);
}

TEST_F(SchafkopfWindowsTest, LastTrickAndCardHintsReadTheSchafkopfGame) {
  PlayCards(9);
  ASSERT_TRUE(ui::InfoWindowCommand(803));
  auto* last = dynamic_cast<ui::FourPlayerLastTrickView*>(ui::WindowObjectTable[ui::kSlotLastTrick]);
  ASSERT_NE(last, nullptr);
  std::array<int16_t, 4> cards{};
  last->GetTrickCards(cards);
  // Nine cards make two full tricks and one card of a third, so the last closed trick is
  // history[1]. The history keeps the brain's card order, while the view hands out the natural
  // order, hence the conversion.
  const brain::TrickRecord& second = schaf_.Brain()->history[1];
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(cards[size_t(s)], brain::ToNaturalOrder(static_cast<brain::Card>(second.cards[s]))) << s;
  Snapshot(Slot(ui::kSlotLastTrick), "ui_schafkopf_last_trick.png");
  // The open cards show the eight places of a Schafkopf hand.
  ASSERT_EQ(ui::ShowOpenCardsWindow(2), ui::kSlotOpenCards2);
  auto* open = dynamic_cast<ui::FourPlayerOpenCardsView*>(ui::WindowObjectTable[ui::kSlotOpenCards2]);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->cardCount(), 8);
  uint8_t hand[12];
  open->Hand(hand);
  int held = 0;
  for (int i = 0; i < 12; ++i) held += hand[i] != 0;
  // Two tricks are closed; seat 2 may have played into the third.
  EXPECT_EQ(held, 6 - (schaf_.PlayedCardOf(2) != 0 ? 1 : 0));
  // The buffer has twelve places; those beyond the eight of a Schafkopf hand must be written as
  // empty.
  for (int i = 8; i < 12; ++i) EXPECT_EQ(hand[i], 0) << i;
  Snapshot(Slot(ui::kSlotOpenCards2), "ui_schafkopf_open_cards.png");
  ui::CardHintsView hints;
  // This view is attached to the game directly, without a dialog, so the hint list can be checked
  // before the window is opened.
  hints.Attach(&schaf_, &settings_, 0, nullptr);
  for (int seat = 0; seat < 4; ++seat) {
    const std::vector<ui::CardHintsView::Hint> list = hints.Hints(seat);
    ASSERT_GE(list.size(), 2u) << seat;
    for (size_t i = 0; i < 2; ++i) {
      // A seat's hints follow the order of play: entry i is the card it gave to trick i. Two
      // closed tricks guarantee at least two entries.
      EXPECT_EQ(list[i].card, brain::ToNaturalOrder(brain::Card(schaf_.Brain()->history[i].cards[seat]))) << seat;
      // Every computer card carries a reason with a text.
      EXPECT_GE(list[i].reason, 1) << seat;
      EXPECT_LE(list[i].reason, 59) << seat;
      EXPECT_GT(ui::CardHintsView::ReasonText(list[i].reason).size(), 10u) << list[i].reason;
    }
  }
  // The hints dialog shows seat 3's second card with its reason text.
  const std::vector<ui::CardHintsView::Hint> fourth = hints.Hints(3);
  // List entries count from 0: entry 3 of item 201 is seat 3, and entry 1 of item 203 is that
  // seat's second card, so the dialog must agree with fourth[1]. The seat is picked before the
  // card.
  Script({
      Look([&](host::WindowId d) {
        EXPECT_EQ(host::EntryText(host::GetDialogItem(d, 201), 3), "Dora");
      }),
      [](host::WindowId d) { host::headless::AcceptEntry(d, 201, 3); },
      [](host::WindowId d) { host::headless::AcceptEntry(d, 203, 1); },
      Look([&](host::WindowId d) {
        auto* view = dynamic_cast<ui::CardHintsView*>(ui::WindowObjectTable[ui::kSlotHints]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->seat(), 3);
        EXPECT_EQ(view->shownCard(), fourth[1].card);
        EXPECT_EQ(host::GetItemText(d, 204), ui::CardHintsView::ReasonText(fourth[1].reason));
        EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_schafkopf_card_hints.png")));
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, 1); },
  });
  ui::ShowCardHintsWindow();
  // Five steps, the closing click included, must have run by the time the call returns.
  EXPECT_EQ(stepsDone(), 5u);
}

}  // namespace
