// The last trick, open cards and all played cards windows: opened from
// their menu commands, drawn from the game as it is played, brought to the
// front when opened again, and reopened where the player left them.
#include "ui/info_windows/card_windows.h"

#include <gtest/gtest.h>

#include "game/skat_codes.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "info_fixture.h"
#include "skat_player/situation_primitives.h"

namespace {

using ui_test::InfoTest;

bool IsWhite(const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }

// Does the card rectangle show a picture (not only the erased white)?
bool ShowsCard(const QImage& image, const host::Rect& r) {
  int coloured = 0;
  for (int y = r.top + 2; y < r.bottom - 2; y += 3) {
    for (int x = r.left + 2; x < r.right - 2; x += 3) {
      if (!IsWhite(image.pixelColor(x, y))) ++coloured;
    }
  }
  return coloured > 10;
}

TEST(LastTrickMarks, LeaderIsFirstTheSeatBeforeItThird) {
  struct Case {
    int seat, leader;
    const char* mark;
  };
  for (const Case& c : {Case{0, 0, "1."}, Case{1, 0, "2."}, Case{2, 0, "3."}, Case{2, 1, "2."}, Case{0, 1, "3."},
                        Case{1, 2, "3."}, Case{0, 2, "2."}}) {
    EXPECT_STREQ(ui::LastTrickView::PlayOrderMark(c.seat, c.leader), c.mark) << c.seat << " " << c.leader;
  }
}

TEST_F(InfoTest, LastTrickWindowFollowsTheTricksAndKeepsItsPlace) {
  OpenTable();
  // Without a table nothing opens.
  {
    ui::WindowController* table = ui::WindowObjectTable[ui::kSlotTable];
    ui::WindowObjectTable[ui::kSlotTable] = nullptr;
    ui::ShowLastTrickWindow();
    EXPECT_EQ(Slot(ui::kSlotLastTrick), 0u);
    ui::WindowObjectTable[ui::kSlotTable] = table;
  }
  ASSERT_TRUE(Declare(game::kKindSuit));
  ASSERT_TRUE(ui::InfoWindowCommand(803));
  const host::WindowId window = Slot(ui::kSlotLastTrick);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetWindowText(window), "Letzter Stich");
  auto* view = dynamic_cast<ui::LastTrickView*>(ui::WindowObjectTable[ui::kSlotLastTrick]);
  ASSERT_NE(view, nullptr);
  // Before the first trick closes: no cards, no leader, no winner.
  std::array<int16_t, 4> cards{};
  view->GetTrickCards(cards);
  EXPECT_EQ(cards[0] + cards[1] + cards[2], 0);
  EXPECT_EQ(view->TrickLeader(), -1);
  EXPECT_EQ(view->TrickWinner(), -1);
  // The client area holds three cards side by side with the names below.
  const host::Rect card = settings_.CardPictureRect();
  EXPECT_EQ(host::GetClientRect(window).Width(), 3 * card.Width() + 20);
  EXPECT_EQ(host::GetClientRect(window).Height(), card.Height() + 30);
  Snapshot(window, "ui_info_last_trick_empty.png");

  for (int trick = 1; trick <= 2; ++trick) {
    const int leader = game_.situation().leader;
    PlayTricks(1);
    ui::NotifyInfoWindows(false);
    Pump();
    view->GetTrickCards(cards);
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(cards[size_t(seat)], game_.lastTrick()[size_t(seat)]);
    EXPECT_EQ(view->TrickLeader(), leader);
    EXPECT_EQ(view->TrickWinner(), game_.situation().leader);
    // Each seat's card stands in its column: seat 1, seat 0, seat 2.
    const QImage& image = host::WindowImage(window);
    for (int column = 0; column < 3; ++column) {
      EXPECT_TRUE(ShowsCard(image, host::Rect::FromSize(5 + column * (card.Width() + 5), 5, card.Width(), card.Height())))
          << "trick " << trick << " column " << column;
    }
  }
  Snapshot(window, "ui_info_last_trick.png");

  // Opened again: the same window comes to the front.
  ui::ShowLastTrickWindow();
  EXPECT_EQ(Slot(ui::kSlotLastTrick), window);

  // Moved, closed with its close box and opened again: where it was left.
  host::SetWindowPosition(window, 300, 260);
  const host::Rect placed = host::GetWindowRect(window);
  host::headless::CloseWindow(window);
  Pump();
  EXPECT_EQ(Slot(ui::kSlotLastTrick), 0u);
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotLastTrick], nullptr);
  EXPECT_EQ(settings_.Placement(ui::kSlotLastTrick), placed);
  ui::ShowLastTrickWindow();
  ASSERT_NE(Slot(ui::kSlotLastTrick), 0u);
  EXPECT_EQ(host::GetWindowRect(Slot(ui::kSlotLastTrick)).left, placed.left);
  EXPECT_EQ(host::GetWindowRect(Slot(ui::kSlotLastTrick)).top, placed.top);
}

// Without a closed trick (before the first one, and after the game, whose
// scoring clears the last trick) the window shows its names on a clean
// background: no empty card frames, with normal and with tiny cards.
TEST_F(InfoTest, LastTrickWithoutATrickShowsNoEmptyFrames) {
  for (bool tiny : {false, true}) {
    SCOPED_TRACE(tiny ? "tiny cards" : "normal cards");
    settings_.SetI16(platform::Preferences::kTinyCards, tiny ? 1 : 0);
    OpenTable();
    ASSERT_TRUE(Declare(game::kKindSuit));
    ui::ShowLastTrickWindow();
    const host::WindowId window = Slot(ui::kSlotLastTrick);
    ASSERT_NE(window, 0u);
    PlayTricks(3);
    ui::NotifyInfoWindows(false);
    Pump();
    const host::Rect client = host::GetClientRect(window);
    // The band of the cards, above the names.
    const host::Rect cards{0, 0, client.right, client.bottom - 22};
    EXPECT_TRUE(ShowsCard(host::WindowImage(window), cards));
    PlayToTheEnd();
    ui::NotifyInfoWindows(false);
    Pump();
    Repaint(window);
    EXPECT_FALSE(ShowsCard(host::WindowImage(window), cards));
    host::headless::CloseWindow(window);
    Pump();
    settings_.SetPlacement(ui::kSlotLastTrick, {});
  }
}

TEST_F(InfoTest, LastTrickWithTinyCardsIsLower) {
  settings_.SetI16(platform::Preferences::kTinyCards, 1);
  OpenTable();
  ui::ShowLastTrickWindow();
  const host::WindowId window = Slot(ui::kSlotLastTrick);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetClientRect(window).Height(), settings_.SmallCardPictureRect().Height() + 21);
}

TEST_F(InfoTest, OpenCardsWindowShowsTheSeatsHandAsItShrinks) {
  EXPECT_EQ(ui::ShowOpenCardsWindow(2), -1);  // no table
  OpenTable();
  ASSERT_TRUE(Declare(game::kKindSuit));
  ASSERT_TRUE(ui::InfoWindowCommand(815));
  const host::WindowId window = Slot(ui::kSlotOpenCards2);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetWindowText(window), "Carla");
  EXPECT_EQ(ui::ShowOpenCardsWindow(2), ui::kSlotOpenCards2);
  EXPECT_EQ(Slot(ui::kSlotOpenCards2), window);
  auto* view = dynamic_cast<ui::OpenCardsView*>(ui::WindowObjectTable[ui::kSlotOpenCards2]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->seat(), 2);
  // Two rows of five cards of the second set at the medium room size.
  const host::Rect card = settings_.SmallCardPictureRect();
  EXPECT_EQ(view->ChosenLayout(), ui::OpenCardsView::Layout::TwoRows);
  EXPECT_EQ(host::GetClientRect(window).Width(), (card.Width() + 1) * 5 + 1 + 2);
  EXPECT_EQ(host::GetClientRect(window).Height(), 2 * card.Height() + 3 + 2);
  Snapshot(window, "ui_info_open_cards_full.png");
  auto placeRect = [&](int i) {
    const int column = i % 5;
    const int row = i / 5;
    return host::Rect::FromSize(1 + column * (card.Width() + 1), 1 + row * (card.Height() + 1), card.Width(),
                                card.Height());
  };
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(ShowsCard(host::WindowImage(window), placeRect(i))) << i;

  // After three tricks three places are blank.
  PlayTricks(3);
  ui::NotifyInfoWindows(false);
  Pump();
  uint8_t hand[10];
  game_.GetHand(hand, 2);
  int blank = 0;
  for (int i = 0; i < 10; ++i) {
    const bool shows = ShowsCard(host::WindowImage(window), placeRect(i));
    EXPECT_EQ(shows, hand[i] != 0) << i;
    if (!shows) ++blank;
  }
  EXPECT_EQ(blank, 3);
  Snapshot(window, "ui_info_open_cards_three_tricks.png");
}

// Opened for the first time (learning mode opens both), the open-cards
// windows stand on the screen, do not cover each other, and stand beside the
// main window where the screen has room for them; where the main window
// fills the screen they lie over the table's top middle, away from the
// seats at the sides.
TEST_F(InfoTest, OpenCardsWindowsOpenWhereTheyHideNoSeat) {
  struct Case {
    const char* name;
    host::Rect main;
    bool roomBeside;
  };
  const host::Rect screen = host::ScreenRect();
  for (const Case& c : {Case{"small main window", host::Rect::FromSize(0, 0, 640, 480), true},
                        Case{"room below only", host::Rect::FromSize(1, 1, 1018, 747), true},
                        Case{"main window moved right", host::Rect::FromSize(screen.right - 700, 0, 700, 560), true},
                        Case{"main window fills the screen", screen, false}}) {
    SCOPED_TRACE(c.name);
    host::MoveWindow(main_, c.main, false);
    settings_.SetI16(platform::Preferences::kPlayMode, 4);
    OpenTable(ui::kRoomLarge);
    ASSERT_TRUE(Declare(game::kKindSuit));
    ui::ShowOpenCardsOf(1);
    const host::WindowId first = Slot(ui::kSlotOpenCards1);
    const host::WindowId second = Slot(ui::kSlotOpenCards2);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    const host::Rect a = host::GetWindowRect(first);
    const host::Rect b = host::GetWindowRect(second);
    const host::Rect mainRect = host::GetWindowRect(main_);
    auto overlap = [](const host::Rect& p, const host::Rect& q) {
      return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
    };
    auto onScreen = [&](const host::Rect& r) {
      return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
    };
    EXPECT_TRUE(onScreen(a));
    EXPECT_TRUE(onScreen(b));
    if (c.roomBeside) {
      EXPECT_FALSE(overlap(a, b));
      EXPECT_FALSE(overlap(a, mainRect));
      EXPECT_FALSE(overlap(b, mainRect));
    } else {
      auto* table = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]);
      ASSERT_NE(table, nullptr);
      const host::Point origin = host::ClientToScreen(table_, {0, 0});
      // The figures of the seats left and right (the table's elements 5 and 7).
      for (int element : {5, 7}) {
        host::Rect seat;
        table->GetElementRect(element, seat);
        ASSERT_FALSE(seat.IsEmpty());
        seat = seat.Offset(origin.x, origin.y);
        EXPECT_FALSE(overlap(a, seat)) << element;
        EXPECT_FALSE(overlap(b, seat)) << element;
      }
      EXPECT_NE(a.top, b.top) << "the second window hides the first one's title";
    }
    ui::CloseOpenCardsWindows();
    for (int slot : {int(ui::kSlotOpenCards1), int(ui::kSlotOpenCards2)}) settings_.SetPlacement(slot, {});
  }
}

TEST_F(InfoTest, OpenCardsInOneRowCloseUp) {
  settings_.SetI16(platform::Preferences::kBigOwnCards, 1);
  OpenTable();
  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayTricks(3);
  ASSERT_EQ(ui::ShowOpenCardsWindow(1), ui::kSlotOpenCards1);
  const host::WindowId window = Slot(ui::kSlotOpenCards1);
  auto* view = dynamic_cast<ui::OpenCardsView*>(ui::WindowObjectTable[ui::kSlotOpenCards1]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ChosenLayout(), ui::OpenCardsView::Layout::OneRow);
  const host::Rect card = settings_.BigCardPictureRect();
  const int step = (8 * card.Width()) / 18;
  EXPECT_EQ(host::GetClientRect(window).Width(), step * 9 + card.Width() + 10 + 1 + 2);
  Snapshot(window, "ui_info_open_cards_one_row.png");
  // The seven remaining cards stand together from the left; right of them
  // the window is blank.
  const QImage& image = host::WindowImage(window);
  EXPECT_TRUE(ShowsCard(image, host::Rect::FromSize(1 + 6 * (step + 1), 1, step, card.Height())));
  EXPECT_FALSE(ShowsCard(image, host::Rect::FromSize(1 + 6 * (step + 1) + card.Width() + 2, 1, 2 * step,
                                                     card.Height())));
}

TEST_F(InfoTest, OpenCardsOfASeatInLearningModeOpenBothWindows) {
  OpenTable();
  settings_.SetI16(platform::Preferences::kPlayMode, 4);
  ui::ShowOpenCardsOf(1);
  EXPECT_NE(Slot(ui::kSlotOpenCards1), 0u);
  EXPECT_NE(Slot(ui::kSlotOpenCards2), 0u);
  ui::CloseOpenCardsWindows();
  EXPECT_EQ(Slot(ui::kSlotOpenCards1), 0u);
  EXPECT_EQ(Slot(ui::kSlotOpenCards2), 0u);
  settings_.SetI16(platform::Preferences::kPlayMode, 1);
  EXPECT_EQ(ui::ShowOpenCardsOf(2), ui::kSlotOpenCards2);
  EXPECT_EQ(Slot(ui::kSlotOpenCards1), 0u);
  EXPECT_NE(Slot(ui::kSlotOpenCards2), 0u);
}

// --- All played cards ----------------------------------------------------------

// Records what the view writes into the grid.
class RecordingPlayedCards : public ui::SkatPlayedCardsView {
 public:
  struct Entry {
    int card, number;
    bool bold, italic, underline;
  };
  void DrawTrickNumber(int card, int number, const host::Rect& rect) override {
    if (card > 0) {
      const platform::LogFont& f = platform::CurrentLogFont();
      entries.push_back({card, number, f.weight >= 700, f.italic, f.underline});
    }
    SkatPlayedCardsView::DrawTrickNumber(card, number, rect);
  }
  std::vector<Entry> entries;
};

TEST_F(InfoTest, PlayedCardsShowEachCardWithItsTrickAndTheSeatsFace) {
  OpenTable();
  ASSERT_TRUE(Declare(game::kKindSuit, 0));
  ASSERT_TRUE(ui::InfoWindowCommand(804));
  const host::WindowId window = Slot(ui::kSlotPlayedCards);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetClientRect(window).Width(), 297);
  EXPECT_EQ(host::GetClientRect(window).Height(), 95);
  PlayTricks(3);
  ui::NotifyInfoWindows(false);
  Pump();
  Snapshot(window, "ui_info_played_cards.png");

  // The same drawing, recorded.
  RecordingPlayedCards view;
  view.Init(&game_, window, &settings_);
  platform::SetCurrentPort(window);
  view.Draw(host::GetClientRect(window));
  // The two skat cards as 0 in bold, then nine cards of three tricks.
  ASSERT_EQ(view.entries.size(), 11u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(view.entries[size_t(i)].number, 0);
    EXPECT_TRUE(view.entries[size_t(i)].bold);
    EXPECT_EQ(view.entries[size_t(i)].card, document_.deal().skatCard(i));
  }
  for (size_t i = 2; i < view.entries.size(); ++i) {
    const auto& e = view.entries[i];
    ASSERT_GE(e.number, 1);
    ASSERT_LE(e.number, 3);
    int seat = -1;
    for (int s = 0; s < 3; ++s) {
      if (document_.deal().trickCard(e.number, s) == e.card) seat = s;
    }
    ASSERT_GE(seat, 0) << "card " << e.card << " is no card of trick " << e.number;
    EXPECT_EQ(e.underline, seat != 0) << i;
    EXPECT_EQ(e.bold, seat == 2) << i;
    EXPECT_EQ(e.italic, document_.deal().trickWinner(e.number) == seat) << i;
  }
}

// Every number of a whole game stands in its own cell: no two drawn texts
// of the window run into each other, over several deals.
TEST_F(InfoTest, PlayedCardsNumbersKeepApart) {
  OpenTable();
  for (int deal = 0; deal < 6; ++deal) {
    SCOPED_TRACE("deal " + std::to_string(deal));
    ASSERT_TRUE(Declare(game::kKindSuit, 0));
    ui::ShowPlayedCardsWindow();
    const host::WindowId window = Slot(ui::kSlotPlayedCards);
    ASSERT_NE(window, 0u);
    PlayToTheEnd();
    host::RecordDrawnTexts(true);
    Repaint(window);
    host::RecordDrawnTexts(false);
    std::vector<host::DrawnText> shown;
    for (const host::DrawnText& t : host::DrawnTexts()) {
      if (t.window != window || t.ink.IsEmpty()) continue;
      bool again = false;
      for (const host::DrawnText& s : shown) again = again || (s.text == t.text && s.ink == t.ink);
      if (!again) shown.push_back(t);
    }
    // The headings, the suit names and 32 numbers.
    EXPECT_GE(shown.size(), 32u);
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(shown[i].ink.Intersects(shown[j].ink))
            << "\"" << shown[i].text << "\" at " << shown[i].ink.left << "," << shown[i].ink.top << " and \""
            << shown[j].text << "\" at " << shown[j].ink.left << "," << shown[j].ink.top;
      }
    }
  }
}

TEST_F(InfoTest, PlayedCardsOfAComputerDeclarerLeaveTheSkatOut) {
  OpenTable();
  ASSERT_TRUE(Declare(game::kKindSuit, 1));
  PlayTricks(1);
  ui::ShowPlayedCardsWindow();
  const host::WindowId window = Slot(ui::kSlotPlayedCards);
  ASSERT_NE(window, 0u);
  RecordingPlayedCards view;
  view.Init(&game_, window, &settings_);
  platform::SetCurrentPort(window);
  view.Draw(host::GetClientRect(window));
  ASSERT_EQ(view.entries.size(), 3u);
  for (const auto& e : view.entries) EXPECT_EQ(e.number, 1);
}

TEST_F(InfoTest, PlayedCardsHeadingsAndCellsByLayout) {
  OpenTable();
  ui::ShowPlayedCardsWindow();
  const host::WindowId window = Slot(ui::kSlotPlayedCards);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::SkatPlayedCardsView*>(ui::WindowObjectTable[ui::kSlotPlayedCards]);
  ASSERT_NE(view, nullptr);
  const host::Rect r = host::GetClientRect(window);
  auto headings = [&] {
    std::string all;
    for (int k = 1; k <= 8; ++k) all += view->ColumnHeading(k) + "|";
    return all;
  };
  // Before a game is announced: the suit layout, and nothing in the grid.
  game_.NewDeal(false);
  EXPECT_EQ(headings(), " B| 7| 8| 9| D| K|10|As|");
  Snapshot(window, "ui_info_played_cards_empty.png");
  // Situation order: the Karo Bube (8) in column 1 of row 0, the Herz As
  // (15) in column 8 of row 1.
  ASSERT_TRUE(Declare(game::kKindSuit));
  EXPECT_EQ(view->TrickNumberPosition(8, r), (host::Point{62, 28}));
  EXPECT_EQ(view->TrickNumberPosition(15, r), (host::Point{62 + 30 * 7, 48}));
  EXPECT_EQ(view->TrickNumberPosition(0, r).x, -1);
  ASSERT_TRUE(Declare(game::kKindNull));
  EXPECT_TRUE(view->NullLayout());
  EXPECT_EQ(headings(), "As| 7| 8| 9|10| B| D| K|");
  // In the Null layout the Karo Bube stands in column 6.
  EXPECT_EQ(view->TrickNumberPosition(8, r), (host::Point{62 + 30 * 5, 28}));
  PlayTricks(2);
  ui::NotifyInfoWindows(false);
  Pump();
  EXPECT_TRUE(view->nullLayout());
  Snapshot(window, "ui_info_played_cards_null.png");
}

}  // namespace
