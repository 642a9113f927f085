// The four-player forms of the information windows over a Doppelkopf game
// at a table of game kind 1: opened from their menu commands, drawn from
// the game as it is played, with a PNG snapshot of each.
#include "ui/info_windows/four_player_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "brain/card.h"
#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "host/headless/headless.h"
#include "host/text.h"
#include "four_player_fixture.h"
#include "league/game_server.h"
#include "league/records.h"
#include "game/card_game.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "platform/core/text_utils.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/table_view.h"

namespace {

using doppelkopf::DealEnd;
using platform::DoppelkopfRules;
using ui_test::FourPlayerWindowsTest;

// The four-player games play from the leader to the seat after it
// (0 -> 1 -> 2 -> 3 -> 0), so the seat after the leader is second and the
// seat before it last.
TEST(FourPlayerLastTrickMarks, TheLeaderFirstThenTheSeatsInTheOrderTheyPlay) {
  struct Case {
    int seat, leader;
    const char* mark;
  };
  // The mark is the seat's distance from the leader, counted in playing order and wrapping after
  // seat 3, plus one. Seat 2 with leader 3 is three steps on (3, 0, 1, 2) and so gets "4.". The
  // cases with leader 3 or 1 cover the wrap, which leader 0 cannot show.
  for (const Case& c : {Case{0, 0, "1."}, Case{1, 0, "2."}, Case{2, 0, "3."}, Case{3, 0, "4."}, Case{0, 3, "2."},
                        Case{2, 3, "4."}, Case{1, 3, "3."}, Case{3, 3, "1."}, Case{2, 1, "2."}, Case{0, 1, "4."}}) {
    EXPECT_STREQ(ui::FourPlayerLastTrickView::FourSeatPlayOrderMark(c.seat, c.leader), c.mark)
        << c.seat << " " << c.leader;
  }
}

// The marks of the window follow the order in which the seats of a played
// deal put their cards into each trick.
TEST_F(FourPlayerWindowsTest, LastTrickMarksFollowTheOrderTheCardsWerePlayed) {
  struct Order : doppelkopf::DealObserver {
    std::vector<int> seats;
    void AfterCard(const doppelkopf::DoppelkopfGame&, int seat, int card) override {
      // Calls with card 0 put no card down. Counting them would break the rule that one trick adds
      // exactly four seats.
      if (card != 0) seats.push_back(seat);
    }
  } order;
  doppelkopf::DealEnd end = doppelkopf::DealEnd::kVoid;
  // A deal can end in another way than kPlayed, and then there are no tricks to follow. The loop
  // takes the first of at most 20 deals that gets that far, and the assertion after it stops the
  // test if none did.
  for (int tries = 0; tries < 20 && end != doppelkopf::DealEnd::kPlayed; ++tries) end = doppelkopf::DealAndReserve(doko_);
  ASSERT_EQ(end, doppelkopf::DealEnd::kPlayed);
  ASSERT_TRUE(ui::InfoWindowCommand(803));
  auto* view = dynamic_cast<ui::FourPlayerLastTrickView*>(ui::WindowObjectTable[ui::kSlotLastTrick]);
  ASSERT_NE(view, nullptr);
  // Records whether some trick was led by a seat other than 0. If seat 0 led all four, marks
  // counted from a fixed seat 0 would pass as well, so the test would prove nothing about the
  // leader.
  bool leadersDiffer = false;
  for (int trick = 1; trick <= 4; ++trick) {
    order.seats.clear();
    // Each call carries the same deal on by one trick and then pauses, so the open window can be
    // asked about that trick before the next one replaces it. The seats are cleared first because
    // the observer only appends.
    ASSERT_EQ(doppelkopf::FinishComputerDeal(doko_, &order, 4), doppelkopf::DealEnd::kPaused);
    ASSERT_EQ(order.seats.size(), 4u) << "trick " << trick;
    EXPECT_EQ(view->TrickLeader(), order.seats[0]) << "trick " << trick;
    leadersDiffer = leadersDiffer || order.seats[0] != 0;
    // order.seats[p] is the seat that played in place p, so its mark has to be p + 1: the first
    // seat gets "1.", the last "4.".
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(std::string(ui::FourPlayerLastTrickView::FourSeatPlayOrderMark(order.seats[size_t(p)], view->TrickLeader())),
                std::to_string(p + 1) + ".")
          << "trick " << trick << ", place " << p;
  }
  EXPECT_TRUE(leadersDiffer);
}

TEST_F(FourPlayerWindowsTest, LastTrickShowsTheFourCardsInTheNaturalOrder) {
  ASSERT_TRUE(ui::InfoWindowCommand(803));
  const host::WindowId window = Slot(ui::kSlotLastTrick);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::FourPlayerLastTrickView*>(ui::WindowObjectTable[ui::kSlotLastTrick]);
  ASSERT_NE(view, nullptr);
  const host::Rect card = settings_.CardPictureRect();
  EXPECT_EQ(host::GetClientRect(window).Width(), 4 * card.Width() + 25);
  // The window is already open when the cards are played, so the view has to follow the running
  // game. Eight cards are two full tricks, which makes history[1] the last one.
  PlayCards(8);
  std::array<int16_t, 4> cards{};
  view->GetTrickCards(cards);
  const brain::TrickRecord& second = doko_.Brain()->history[1];
  for (int s = 0; s < 4; ++s) {
    // The history keeps cards in the brain's own numbering while the view hands out the natural
    // order, so the expected card is converted before the comparison. The check for 0 makes sure
    // that no place of the finished trick is empty.
    EXPECT_EQ(cards[size_t(s)], brain::ToNaturalOrder(static_cast<brain::Card>(second.cards[s]))) << s;
    EXPECT_NE(cards[size_t(s)], 0) << s;
  }
  EXPECT_EQ(view->TrickLeader(), second.leader);
  EXPECT_EQ(view->TrickWinner(), second.winner);
  Snapshot(window, "ui_four_last_trick.png");
}

TEST_F(FourPlayerWindowsTest, OpenCardsShowTheTwelveCardsOfTheSeat) {
  // Four cards are one full trick, so each seat has played exactly one card and seat 1 still holds
  // 11 of its 12.
  PlayCards(4);
  ASSERT_EQ(ui::ShowOpenCardsWindow(1), ui::kSlotOpenCards1);
  const host::WindowId window = Slot(ui::kSlotOpenCards1);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetWindowText(window), "Bert");
  auto* view = dynamic_cast<ui::FourPlayerOpenCardsView*>(ui::WindowObjectTable[ui::kSlotOpenCards1]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->cardCount(), 12);
  uint8_t hand[12];
  view->Hand(hand);
  int held = 0;
  for (int i = 0; i < 12; ++i) {
    // Each seat owns twelve consecutive places of the deck, so seat 1 has places 12 to 23. A
    // played card leaves a 0 in its place and the others do not move up. The 0 is passed through
    // as it is, since it stands for no card and has no natural order.
    const int dealt = doko_.deck[12 + i];
    EXPECT_EQ(hand[i], dealt == 0 ? 0 : brain::ToNaturalOrder(static_cast<brain::Card>(dealt))) << i;
    held += hand[i] != 0;
  }
  EXPECT_EQ(held, 11);  // one card is in the first trick
  Snapshot(window, "ui_four_open_cards.png");
}

TEST_F(FourPlayerWindowsTest, PlayedCardsGridWritesEachCopyInItsOwnPlace) {
  ASSERT_TRUE(ui::InfoWindowCommand(804));
  const host::WindowId window = Slot(ui::kSlotPlayedCards);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::DoppelkopfPlayedCardsView*>(ui::WindowObjectTable[ui::kSlotPlayedCards]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(host::GetClientRect(window).Width(), ui::DoppelkopfPlayedCardsView::kWidth);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(ui::DoppelkopfPlayedCardsView::DoppelkopfColumnHeading(k),
              std::vector<std::string>({" 9", " B", " D", " K", "10", "As"})[size_t(k - 1)]);
  // Ten cards are two full tricks and two cards of a third. This gives entries of finished tricks
  // and of an open one in the same grid.
  PlayCards(10);
  ui::DoppelkopfPlayedCardsView::Entry entries[48];
  const int n = view->Entries(entries);
  ASSERT_EQ(n, 10);
  for (int i = 0; i < n; ++i) {
    // Entries come in playing order and tricks count from 1: entries 0 to 3 belong to trick 1, and
    // entry 9 gives 9 / 4 + 1 = 3.
    EXPECT_EQ(entries[i].trick, i / 4 + 1) << i;
    // Only the card of the seat that won the trick carries the flag. The third trick has no winner
    // yet, so entries 8 and 9 must not have it; testing i < 8 first also keeps its history record
    // from being read.
    EXPECT_EQ(entries[i].tookTrick, i < 8 && doko_.Brain()->history[i / 4].winner == entries[i].seat) << i;
  }
  // Rank order: Kreuz 9 (card 27) in the first column, Herz As (16) in the
  // last; the second copy 17 pixels to the right.
  const host::Rect rect = host::GetClientRect(window);
  const host::Point nine = view->CopyPosition(27, 0, rect);
  EXPECT_EQ(nine.y, rect.top + 28 + 60);
  const host::Point ace = view->CopyPosition(16, 0, rect);
  // The nine is in column one and the ace in column six, so they lie five column widths apart. The
  // two cards are of different suits, which shows that the row has no influence on x.
  EXPECT_EQ(ace.x - nine.x, 5 * view->ColumnWidth());
  EXPECT_EQ(view->CopyPosition(16, 1, rect).x - ace.x, 17);
  EXPECT_EQ(view->CopyPosition(25, 0, rect).x, -1);  // a Kreuz 7 has no place
  Snapshot(window, "ui_four_played_cards.png");
}

TEST_F(FourPlayerWindowsTest, ScoreSheetListsTheBookedGamesWithFourColumns) {
  for (int game = 0; game < 3; ++game) ASSERT_NE(doppelkopf::PlayComputerDeal(doko_), DealEnd::kStuck);
  // Set between the third and the fourth deal, so that only the last booked row is a Bock game.
  // The text of row 3 must therefore end in " (B)" while rows 0 to 2 carry the bare name.
  doko_.bockGames = 1;
  ASSERT_NE(doppelkopf::PlayComputerDeal(doko_), DealEnd::kStuck);
  ASSERT_TRUE(ui::InfoWindowCommand(805));
  const host::WindowId window = Slot(ui::kSlotResults);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::DoppelkopfScoreSheetView*>(ui::WindowObjectTable[ui::kSlotResults]);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RowCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const uint8_t* row = doko_.Row(i);
    const uint32_t kind = platform::LoadU32(row, doppelkopf::score_list::kKind);
    // The expected name is built from the kind and trump stored in the same row. This checks that
    // the sheet reads the right fields; the wording itself is checked in the DoppelkopfGameNames
    // test.
    const std::string name = ui::DoppelkopfGameName(kind, platform::LoadI32(row, doppelkopf::score_list::kTrump), false);
    EXPECT_FALSE(name.empty()) << i;
    EXPECT_EQ(view->RowGameText(i), i == 3 ? name + " (B)" : name) << i;
    for (int p = 0; p < 4; ++p) {
      bool winner = false;
      // The row has three 16-bit places for winning seats, at offsets 0, 2 and 4 from kWinners,
      // because up to three players can win together against a soloist. A seat has won if it
      // stands in any of them.
      for (int w = 0; w < 3; ++w) winner = winner || platform::LoadI16(row, doppelkopf::score_list::kWinners + 2 * w) == p;
      const std::string cell = view->RowPlayerText(i, p);
      // rfind with position 0 can only match at the very start, so this asks whether the cell
      // begins with the star. Comparing with the winner flag checks both directions: winners need
      // the star and losers must not have it.
      EXPECT_EQ(cell.rfind("*, ", 0) == 0, winner) << i << " " << p << " " << cell;
    }
  }
  host::SetWindowSize(window, 700, 200);
  Snapshot(window, "ui_four_score_sheet.png");
}

TEST(DoppelkopfGameNames, KindsAndSuits) {
  struct Case {
    uint32_t kind;
    int suit;
    bool german;
    const char* name;
  };
  // The kind is a set of flags. 0x4000 added to a suit solo and 0x8000 added to a normal game
  // leave the name as it is, while 0x8000 alone names no game. The suit runs from 0 for Karo to 3
  // for Kreuz, and the german flag changes to the names of the German deck, such as Schellen for
  // suit 0.
  const std::vector<Case> cases = {
      {1, 0, false, "Normalspiel"},
      {2, 1, false, "reines Herz-Solo"},
      {4, 3, true, "Eicheln-Solo"},
      {32, 2, false, "Pik-Buben-Solo"},
      {64, 0, true, "Schellen-Ober-Solo"},
      {4 | 0x4000, 0, false, "Karo-Solo"},
      {4096, 0, true, "Ober-Unter-König-Solo"},
      {0x2000, 0, false, "Hochzeit"},
      {1 | 0x8000, 0, false, "Normalspiel"},
      {0x8000, 0, false, "Kein Spiel"},
      {0x10000, 0, false, "Kein Spiel"},
  };
  // The names come in code page 1252 and the literals here are UTF-8, so they are converted first.
  // Otherwise the name with "König" would not match.
  for (const Case& c : cases)
    EXPECT_EQ(host::Cp1252ToUtf8(ui::DoppelkopfGameName(c.kind, c.suit, c.german)), c.name) << c.kind;
}

TEST(DoppelkopfRating, FiguresOfTheStatisticsRecord) {
  std::vector<uint8_t> r(DoppelkopfRules::kSize, 0);
  auto set = [&](int offset, int32_t v) { platform::StoreI32(r.data(), size_t(offset), v); };
  // A record of zeros rates exactly 100. The statistics dialog relies on this too, as it has to
  // show 100 once its counters are cleared.
  EXPECT_EQ(ui::DoppelkopfStrengthRating(r.data()), 100.0f);
  // Tricks as the probe expected (q = 1), half the games won, no value, no
  // series: w = 10 + 50, plus 6 + 14 + 20.
  set(392, 4);
  set(396, 10);
  set(400, 100);
  set(404, 200);
  set(132, 4);
  set(136, 10);
  set(140, 100);
  set(144, 200);
  set(104, 10);
  set(108, 5);
  // The blocks of this test build on each other: each changes only some fields of the record the
  // one before it left. Moving or removing a block therefore changes the figures expected further
  // down.
  EXPECT_FLOAT_EQ(ui::DoppelkopfStrengthRating(r.data()), 100.0f);
  // Twice the tricks the probe expected as soloist only: q = 2, s = 1.1.
  set(396, 0);
  set(404, 0);
  set(132, 8);
  // Only the part of 60 is scaled by s, not the fixed 40: 60 * 1.1 + 40 = 106.
  EXPECT_FLOAT_EQ(ui::DoppelkopfStrengthRating(r.data()), 60.0f * 1.1f + 40.0f);
  // A positive value balance and a first place in the first series group.
  set(608, 10);
  set(148, 1);
  set(152, 1);
  // The balance raises the share for won games from 50 to 75, so the sum is (10 + 75) * 1.1 + 40 =
  // 133.5. The fixed part of 40 stays the same although a series is now entered.
  EXPECT_NEAR(ui::DoppelkopfStrengthRating(r.data()), (10.0f + 50.0f * 30.0f / 20.0f) * 1.1f + 6.0f + 14 + 20, 1e-3);
  // A probe count of zero beside real tricks does not divide by zero.
  set(400, 0);
  set(396, 3);
  set(136, 3);
  set(404, 5);
  set(144, 5);
  set(392, 2);
  // Only a finite result is asked for here, because a division by zero would show up as infinity
  // or NaN. The figure itself is left open.
  EXPECT_TRUE(std::isfinite(ui::DoppelkopfStrengthRating(r.data())));
}

TEST_F(FourPlayerWindowsTest, StatisticsDialogShowsTheDoppelkopfCountersAndClearsThem) {
  using R = DoppelkopfRules;
  // The wrapper works on the bytes of rules_, the same record the dialog shows and clears. Values
  // set through it appear in the dialog, and the reset can be read back through it at the end.
  DoppelkopfRules rules(rules_.data());
  rules.SetI32(R::kStatGames, 12);
  rules.SetI32(R::kStatGamesWon, 7);
  rules.SetI32(R::kStatSolos, 5);
  rules.SetI32(R::kStatOwnSolos, 2);
  rules.SetI32(R::kStatSolosWon, 1);
  rules.SetI32(R::kStatTricksOther, 30);
  rules.SetI32(R::kStatProbeTricksOther, 28);
  rules.SetI32(R::kStatSeriesByPlace, 3);
  rules.SetI32(R::kStatSeriesByPlace + 4, 2);
  settings_.SetI32(2596, 99);  // a Skat counter, not shown here
  // The rating has to be worked out before the dialog runs, because the script clears the record.
  // The cast cuts off the decimals, as the dialog shows a whole number.
  const std::string expectedRating =
      platform::NumberToText(int32_t(ui::DoppelkopfStrengthRating(rules_.data())));
  // Any message box that comes up during the script is answered with Ok at once, so none can hold
  // up the dialog's loop.
  backend_->SetMessageBoxHandler([](const host::MessageBoxRequest&) { return host::Answer::Ok; });
  Script({
      Look([&](host::WindowId d) {
        EXPECT_EQ(host::GetItemText(d, 200), "12");
        EXPECT_EQ(host::GetItemText(d, 201), "7");
        // Must be the 2 of kStatOwnSolos and not the 5 of kStatSolos. The counters were given
        // different values so that a mixed-up field is noticed.
        EXPECT_EQ(host::GetItemText(d, 202), "2");
        EXPECT_EQ(host::GetItemText(d, 203), "1");
        EXPECT_EQ(host::GetItemText(d, 205), "30");
        EXPECT_EQ(host::GetItemText(d, 224), "(28)");
        EXPECT_EQ(host::GetItemText(d, 209), "3");
        EXPECT_EQ(host::GetItemText(d, 210), "2");
        EXPECT_EQ(host::GetItemText(d, 208), expectedRating);
        // The labels of the Skat dialog name the soloist and the series of four.
        std::vector<std::string> labels;
        for (host::WindowId child : host::GetChildren(d)) labels.push_back(host::GetWindowText(child));
        for (const char* label : {"- der eigenen Soli:", "- der gewonnenen Soli:", "- als Solist:",
                                  "4-Personen-Spiel-Ergebnisse"})
          EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
        // The series label must have been replaced, not just joined by the new one, so the
        // three-player text may no longer occur.
        EXPECT_EQ(std::find(labels.begin(), labels.end(), "3-Personen-Spiel-Ergebnisse"), labels.end());
        EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_four_statistics.png")));
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, ui::kStatisticsClearButton); },
      Look([&](host::WindowId d) {
        EXPECT_EQ(host::GetItemText(d, 200), "0");
        EXPECT_EQ(host::GetItemText(d, 224), "(0)");
        EXPECT_EQ(host::GetItemText(d, 208), "100");
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, 1); },
  });
  // The dialog is modal: the call returns only after the last step has closed it, which is why the
  // script is set up beforehand. The count of four afterwards proves that no step was skipped.
  ASSERT_TRUE(ui::InfoWindowCommand(802));
  EXPECT_EQ(stepsDone(), 4u);
  EXPECT_EQ(rules.I32(R::kStatGames), 0);
  // Clearing may only touch the Doppelkopf record. The Skat counter is kept in the settings and
  // has to survive it.
  EXPECT_EQ(settings_.I32(2596), 99);
}

TEST(FourPlayerLeagueTexts, StrengthNamesAndMatchDayRows) {
  struct Case {
    int kind;
    bool doppelkopf;
    int item;
  };
  // A result of 0 means that the kind has no name. Such gaps use up no item number: kind 4 has
  // item 147, kind 5 has none, and kind 6 goes on with 148.
  for (const Case& c : {Case{1, true, 144}, Case{4, true, 147}, Case{5, true, 0}, Case{6, true, 148},
                        Case{14, true, 155}, Case{29, true, 167}, Case{30, true, 0}, Case{1, false, 144},
                        Case{9, false, 151}, Case{11, false, 0}, Case{24, false, 0}, Case{16, false, 160},
                        Case{29, false, 167}}) {
    EXPECT_EQ(ui::FourPlayerStrengthNameItem(c.kind, c.doppelkopf), c.item) << c.kind << " " << c.doppelkopf;
  }
  const std::string names[4] = {"Anna", "Bert", "Carla", "Dora"};
  const int32_t points[4] = {12, -4, 0, -8};
  EXPECT_EQ(ui::FourPlayerMatchDayNames(names, points), "Anna (12) - Bert (-4) - Carla (0) - Dora (-8)");
  const int32_t matchPoints[4] = {3, 1, 2, 0};
  EXPECT_EQ(ui::FourPlayerMatchDayPoints(matchPoints), "3:1:2:0");
}

}  // namespace

namespace {

TEST(CardHintReasons, EveryCodeOfTheComputerPlayersHasItsGermanText) {
  struct Case {
    int code;
    const char* text;
  };
  for (const Case& c : {Case{1, "Spiele die höchste Karte."}, Case{9, "Spiele kleinste Karte."},
                        Case{24, "Spiele kleinsten Kartenwert von der Farbe aus. Begonnen wird bei '9' bis 'K'."},
                        Case{32, "Der Mensch spielte diese Karte."},
                        Case{49, "Ich muß das Ruf-As bedienen."},
                        Case{59, "Durch das Abwerfen diese Karte will ich meine Asse beim Fleischlosen anzeigen. "
                                 "(Essener System)."},
                        // Outside the list the code itself stands in.
                        Case{0, "0"}, Case{60, "60"}}) {
    EXPECT_EQ(host::Cp1252ToUtf8(ui::CardHintsView::ReasonText(c.code)), c.text) << c.code;
  }
  // No code of the list is left without a text, and no two share one.
  std::vector<std::string> seen;
  // A code without an entry that came back as its own number would have two characters at most, so
  // the length check catches it. Each text is looked up before it is added, since otherwise it
  // would count as its own duplicate.
  for (int code = 1; code <= 59; ++code) {
    const std::string text = ui::CardHintsView::ReasonText(code);
    EXPECT_GT(text.size(), 10u) << code;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << code;
    seen.push_back(text);
  }
}

TEST_F(FourPlayerWindowsTest, CardHintsShowEachPlayersCardAndReasonByTrick) {
  // Nine cards are two full tricks and the first card of the third. Each seat therefore has two
  // hints, and the seat that leads the third trick has three.
  PlayCards(9);
  ui::CardHintsView probe;
  // This view stands outside the dialog and reads the hints from the same game. They are the
  // expected values for what the dialog shows later.
  probe.Attach(&doko_, &settings_, 0, nullptr);
  const std::vector<ui::CardHintsView::Hint> first = probe.Hints(0);
  const std::vector<ui::CardHintsView::Hint> third = probe.Hints(2);
  // Seat 0 leads or follows in the first two tricks and perhaps the third.
  ASSERT_GE(first.size(), 2u);
  ASSERT_GE(third.size(), 2u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].trick, int(i) + 1);
    // Only the first two tricks are complete in the history, so a possible third hint is checked
    // for its trick number alone.
    if (i < 2) { EXPECT_EQ(first[i].card, brain::ToNaturalOrder(brain::Card(doko_.Brain()->history[i].cards[0]))); }
  }
  Script({
      Look([&](host::WindowId d) {
        auto* view = dynamic_cast<ui::CardHintsView*>(ui::WindowObjectTable[ui::kSlotHints]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(host::GetWindowText(d), "Kartenspielhinweise");
        const host::WindowId players = host::GetDialogItem(d, 201);
        ASSERT_EQ(host::EntryCount(players), 4);
        EXPECT_EQ(host::EntryText(players, 3), "Dora");
        // List 203 has one entry for each hint of the chosen player, labelled with the trick
        // number. Entry 1 therefore reads "2".
        EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 203)), int(first.size()));
        EXPECT_EQ(host::EntryText(host::GetDialogItem(d, 203), 1), "2");
        EXPECT_EQ(view->shownCard(), first[0].card);
        EXPECT_EQ(host::GetItemText(d, 204), ui::CardHintsView::ReasonText(first[0].reason));
        EXPECT_GT(host::GetItemText(d, 204).size(), 10u) << first[0].reason;
      }),
      [](host::WindowId d) { host::headless::AcceptEntry(d, 201, 2); },
      Look([&](host::WindowId d) {
        auto* view = dynamic_cast<ui::CardHintsView*>(ui::WindowObjectTable[ui::kSlotHints]);
        EXPECT_EQ(view->seat(), 2);
        EXPECT_EQ(host::EntryCount(host::GetDialogItem(d, 203)), int(third.size()));
        // Choosing another player starts again at that player's first hint, so the card shown
        // changes without a choice in the trick list.
        EXPECT_EQ(view->shownCard(), third[0].card);
      }),
      [](host::WindowId d) { host::headless::AcceptEntry(d, 203, 1); },
      Look([&](host::WindowId d) {
        auto* view = dynamic_cast<ui::CardHintsView*>(ui::WindowObjectTable[ui::kSlotHints]);
        EXPECT_EQ(view->shownCard(), third[1].card);
        EXPECT_EQ(host::GetItemText(d, 204), ui::CardHintsView::ReasonText(third[1].reason));
        // A repaint keeps the card in the picture item.
        host::InvalidateRect(d, nullptr, true);
        host::UpdateWindow(d);
        const host::Rect item = host::GetItemRect(d, 205);
        const QImage image = host::RenderWindow(d);
        // Samples every third pixel in both directions and counts those with a channel below 200.
        // An empty light item gives none, so more than 20 such samples mean that the card is still
        // painted after the full repaint.
        int coloured = 0;
        for (int y = item.top; y < item.bottom; y += 3)
          for (int x = item.left; x < item.right; x += 3) {
            const QColor c = image.pixelColor(x, y);
            coloured += c.red() < 200 || c.green() < 200 || c.blue() < 200;
          }
        EXPECT_GT(coloured, 20);
        EXPECT_TRUE(host::SaveWindowPng(d, ui_test::SnapshotPath("ui_four_card_hints.png")));
      }),
      [](host::WindowId d) { host::headless::ClickItem(d, 1); },
  });
  ui::ShowCardHintsWindow();
  EXPECT_EQ(stepsDone(), 6u);
  // Closing the dialog has to empty its slot, so that nothing can reach the view through the table
  // afterwards.
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotHints], nullptr);
}

}  // namespace

namespace {

// A Doppelkopf league of eight computer participants whose first match day
// was played out by simulation, as the competition windows see it.
class FourPlayerCompetitionTest : public FourPlayerWindowsTest {
 protected:
  void SetUp() override {
    FourPlayerWindowsTest::SetUp();
    settings_.SetI16(platform::Preferences::kPlayMode, 2);
    settings_.SetI16(platform::Preferences::kLeaguePlayers, 8);
    settings_.SetI16(platform::Preferences::kGamesPerPairing, 4);
    settings_.SetI32(platform::Preferences::kMatchDays, 28);
    league::ServerModeFlag = 1;
    server_.Start(nullptr, &settings_, rules_.data(), nullptr, nullptr);
    server_.SetGameKind(1);
    server_.ResetForMode();
    server_.StartCompetition(true);
    ASSERT_TRUE(server_.PlayMissingPairings(1, -1, false));
    // server_ is a member of this fixture, so the global pointer to it must not outlive the test.
    // The former value is kept here for TearDown to put back.
    previous_ = league::ServerInstance;
    league::ServerInstance = &server_;
    game::ServerTableActive = 1;
  }
  void TearDown() override {
    // The competition windows show data of server_, so they are closed while it is still the
    // current server. The base class comes last, in the reverse order of SetUp.
    for (int slot : {int(ui::kSlotMatchDay), int(ui::kSlotLeagueTable)})
      if (Slot(slot) != 0) ui::info::CloseInfoWindow(slot, false);
    game::ServerTableActive = 0;
    league::ServerInstance = previous_;
    league::ServerModeFlag = 0;
    FourPlayerWindowsTest::TearDown();
  }
  league::LeagueServer server_;
  league::GameServer* previous_ = nullptr;
};

TEST_F(FourPlayerCompetitionTest, MatchDayResultsListTheFourPlayersOfEachPairing) {
  ui::ShowMatchDayResultsWindow();
  const host::WindowId window = Slot(ui::kSlotMatchDay);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::FourPlayerMatchDayView*>(ui::WindowObjectTable[ui::kSlotMatchDay]);
  ASSERT_NE(view, nullptr);
  // Eight participants at tables of four make two pairings on a match day, and so two rows.
  ASSERT_EQ(view->RowCount(), 2);
  // The rows carry the four players' totals of the pairing's result list.
  const league::PairingList& pairings = *server_.pairings();
  const std::vector<uint8_t>* table = server_.GetMatchDayTable(0, 1);
  ASSERT_NE(table, nullptr);
  int row = 0;
  for (int i = 0; i < pairings.count(); ++i) {
    // The pairing list covers all match days while the table holds only the first. The row number
    // moves on only for pairings of day 1, which keeps the two in step.
    if (pairings.MatchDay(i) != 1) continue;
    const uint8_t* r = table->data() + league::matchday::kHeadSize + league::matchday::kRowSize * row++;
    EXPECT_EQ(r[league::matchday::kStatus], 1);
    int32_t sum = 0;
    for (int k = 0; k < 4; ++k) {
      const int32_t total = platform::LoadI32(r, league::matchday::kTotalsA + 4 * k);
      EXPECT_EQ(total, platform::LoadI32(pairings.result(i).data(), doppelkopf::score_list::kTotals + 4 * k));
      sum += total;
    }
    // What some players of a table win the others lose, so the four totals cancel out.
    EXPECT_EQ(sum, 0);
  }
  host::SetWindowSize(window, 620, 160);
  Snapshot(window, "ui_four_match_day.png");
}

TEST_F(FourPlayerCompetitionTest, LeagueTableNamesTheFourPlayerStrengths) {
  ui::ShowLeagueTableWindow();
  const host::WindowId window = Slot(ui::kSlotLeagueTable);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::FourPlayerLeagueTableView*>(ui::WindowObjectTable[ui::kSlotLeagueTable]);
  ASSERT_NE(view, nullptr);
  struct Case {
    int kind;
    const char* name;
  };
  for (const Case& c : {Case{1, "Leicht."}, Case{9, "Sehr V.(Heim)"}, Case{22, "Normal(P-S)"}, Case{29, "Sehr V.(P)"},
                        Case{5, ""}, Case{0, ""}}) {
    std::string name;
    // The name is a fresh string for each case, so for kinds 5 and 0 the empty result shows that
    // nothing was written into it.
    view->StrengthName(name, c.kind);
    EXPECT_EQ(name, c.name) << c.kind;
  }
  EXPECT_EQ(ui::DoppelkopfPlayerKindNameIndex(12), 153);
  // This lookup reports a kind without a name as -1, unlike FourPlayerStrengthNameItem, which
  // gives 0.
  EXPECT_EQ(ui::DoppelkopfPlayerKindNameIndex(10), -1);
  host::SetWindowSize(window, 620, 220);
  Snapshot(window, "ui_four_league_table.png");
}

}  // namespace
