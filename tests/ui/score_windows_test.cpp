// The score sheet window: its rows and totals after scripted games, the
// rows booked while it is open, scrolling, pages and its placement.
#include "ui/info_windows/score_windows.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/score_sheet.h"
#include "game/skat_codes.h"
#include "host/headless/headless.h"
#include "host/messages.h"
#include "info_fixture.h"
#include "ui/skat_table/skat_table_view.h"

namespace {

using game::sheet::ScoreRow;
using ui_test::InfoTest;

ScoreRow Row(int mask, int flags = 0) {
  ScoreRow row;
  row.gameMask = int16_t(mask);
  row.flags = int16_t(flags);
  return row;
}

TEST(ScoreSheetRows, GameColumnNamesTheGameItsAnnouncementsAndMarks) {
  struct Case {
    ScoreRow row;
    const char* text;
  };
  using namespace game;
  const Case cases[] = {
      {Row(kMaskGrand | kMaskHand | kMaskSchneider), "Grand, Hand, Schneider"},
      {Row(kMaskHerz | kMaskHand | kMaskSchneider | kMaskSchwarz | kMaskOuvert), "Herz, Hand, Schneider, Schwarz, Offen"},
      // Schneider is announced only with Hand.
      {Row(kMaskPik | kMaskSchneider), "Pik"},
      {Row(kMaskKreuz, sheet::kFlagRe | sheet::kFlagKontraSeat1), "Kreuz, Re, Kontra"},
      {Row(kMaskKaro, sheet::kFlagKontraSeat2 | sheet::kFlagDoubling), "Karo, Kontra, Bockrunde"},
      {Row(kMaskNullOuvertHand), "Null Ouvert Hand"},
      {Row(kMaskRamsch), "Ramsch"},
      {Row(kMaskAllPassed), "Alle passen"},
      // A game word that names no game: the column stays empty, marks too.
      {Row(0, sheet::kFlagRe | sheet::kFlagKontraSeat0), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::ScoreTableView::RowGameText(c.row, false), c.text) << c.text;
  EXPECT_EQ(ui::ScoreTableView::RowGameText(Row(game::kMaskKaro), true), "Schellen");
}

class ScoreWindowTest : public InfoTest {
 protected:
  // A sheet of n rows: game i books i to seat i % 3.
  void UseSheet(int n) {
    std::vector<uint8_t> bytes(size_t(game::sheet::kEmptySize + game::sheet::kRowSize * n));
    game::sheet::SetRowCount(bytes.data(), n);
    for (int i = 0; i < n; ++i) {
      ScoreRow row = Row(game::kMaskGrand);
      row.values[size_t(i % 3)] = int16_t(i + 1);
      row.kinds = {0, uint8_t(i < 2 ? 20 : 30), 25};
      game::sheet::WriteRow(bytes.data(), i, row);
      game::sheet::AddTotal(bytes.data(), i % 3, i + 1);
    }
    ASSERT_TRUE(game_.AdoptScoreSheet(bytes.data(), int32_t(bytes.size())));
  }
  ui::ScoreTableView* View() { return dynamic_cast<ui::ScoreTableView*>(ui::WindowObjectTable[ui::kSlotResults]); }
  void SetClientHeight(host::WindowId window, int height) {
    const host::Rect client = host::GetClientRect(window);
    const host::Rect outer = host::OuterRectForClient({0, 0, client.Width(), height}, host::GetStyle(window), false);
    host::SetWindowSize(window, outer.Width(), outer.Height());
    Pump();
  }
  void Scroll(host::WindowId window, int code) {
    host::SendMessage(window, host::kMsgVScroll, host::MakeWParam(uint16_t(code), 0), 0);
  }
};

TEST_F(ScoreWindowTest, AnEmptySheetShowsNamesZeroTotalsAndNoRange) {
  OpenTable();
  // At a place of its own (the first place may be narrower, between the
  // seats' bubbles) the sheet is as wide as its rows.
  settings_.SetPlacement(ui::kSlotResults, host::Rect{20, 600, 700, 800});
  ASSERT_TRUE(ui::InfoWindowCommand(805));
  const host::WindowId window = Slot(ui::kSlotResults);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetWindowText(window), "Spielergebnisse");
  ui::ScoreTableView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_GE(host::GetClientRect(window).Width(), 570);
  EXPECT_GE(host::GetWindowRect(window).Height(), 60);
  EXPECT_EQ(view->RowCount(), 0);
  EXPECT_EQ(view->VerticalMaximum(), 0);
  EXPECT_EQ(view->HorizontalMaximum(), 0);
  EXPECT_EQ(view->BottomMargin(), 16);
  Snapshot(window, "ui_info_score_sheet_empty.png");
  ui::ShowScoreSheetWindow();
  EXPECT_EQ(Slot(ui::kSlotResults), window);
}

TEST_F(ScoreWindowTest, RowsOfPlayedGamesAppearWhileTheWindowIsOpen) {
  OpenTable();
  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayToTheEnd();
  ui::ShowScoreSheetWindow();
  const host::WindowId window = Slot(ui::kSlotResults);
  ui::ScoreTableView* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RowCount(), 1);
  Snapshot(window, "ui_info_score_sheet_one_game.png");
  for (int games = 2; games <= 4; ++games) {
    ASSERT_TRUE(Declare(game::kKindSuit));
    PlayToTheEnd();
    ui::NotifyInfoWindows(true);
    Pump();
    EXPECT_EQ(view->RowCount(), games);
  }
  // The drawn totals are the sheet's.
  int32_t sum = 0;
  for (int p = 0; p < 3; ++p) sum += game::sheet::Total(game_.scoreSheet(), p);
  EXPECT_NE(sum, 0);
  settings_.SetI32(platform::Preferences::kPerformanceRating, 1);
  EXPECT_EQ(view->BottomMargin(), 29);
  Snapshot(window, "ui_info_score_sheet.png");
}

TEST_F(ScoreWindowTest, ScrollRangesShowTheLatestRowsAndStepsStayInRange) {
  OpenTable();
  UseSheet(20);
  ui::ShowScoreSheetWindow();
  const host::WindowId window = Slot(ui::kSlotResults);
  ui::ScoreTableView* view = View();
  ASSERT_NE(view, nullptr);
  SetClientHeight(window, 300);
  view->SetScrollRanges(view->RowCount());
  // (300 - 16) / 15 = 18 lines: range 0..4, at 4, rows 5..20 shown.
  EXPECT_EQ(view->VerticalMaximum(), 4);
  EXPECT_EQ(view->VerticalPosition(), 4);
  Snapshot(window, "ui_info_score_sheet_scrolled.png");
  bool changed = true;
  ui::ScrollTableBy(window, true, host::kScrollLineDown, changed);
  EXPECT_FALSE(changed);
  ui::ScrollTableBy(window, true, 9, changed);
  EXPECT_FALSE(changed);
  Scroll(window, host::kScrollLineUp);
  EXPECT_EQ(view->VerticalPosition(), 3);
  Scroll(window, host::kScrollPageUp);
  EXPECT_EQ(view->VerticalPosition(), 0);
  ui::ScrollTableBy(window, true, host::kScrollLineUp, changed);
  EXPECT_FALSE(changed);
  host::SendMessage(window, host::kMsgVScroll, host::MakeWParam(host::kScrollThumbPosition, 2), 0);
  EXPECT_EQ(view->VerticalPosition(), 2);
  // A narrow window scrolls sideways by 4 pixels a step.
  const host::Rect outer = host::OuterRectForClient({0, 0, 400, 300}, host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
  Pump();
  EXPECT_EQ(view->HorizontalMaximum(), (570 - 400) / 4);
  host::SendMessage(window, host::kMsgHScroll, host::MakeWParam(host::kScrollPageDown, 0), 0);
  EXPECT_EQ(view->HorizontalPosition(), 5);
  EXPECT_EQ(view->Shift(), 20);
  Snapshot(window, "ui_info_score_sheet_shifted.png");
}

TEST_F(ScoreWindowTest, ScrollBarsShowOnlyWhileThereIsSomethingToScroll) {
  // The window is sized so that its 570 pixels of columns fit beside a
  // vertical bar; a bar without a range takes no room.
  struct Case {
    int rows, width, height;
    bool vertical, horizontal;
  };
  const Case cases[] = {
      {0, 572, 100, false, false},   // an empty sheet at the opening size
      {3, 572, 300, false, false},   // a few rows fit
      {30, 572, 300, true, false},   // rows to scroll, the columns still fit beside the bar
      {30, 400, 300, true, true},    // a narrow window scrolls both ways
      {3, 400, 300, false, true},    // sideways only
  };
  OpenTable();
  ui::ShowScoreSheetWindow();
  const host::WindowId window = Slot(ui::kSlotResults);
  ui::ScoreTableView* view = View();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.width) + " wide");
    UseSheet(c.rows);
    const host::Rect outer = host::OuterRectForClient({0, 0, c.width, c.height}, host::GetStyle(window), false);
    host::SetWindowSize(window, outer.Width(), outer.Height());
    view->SetScrollRanges(view->RowCount());
    Pump();
    EXPECT_EQ(host::IsScrollBarShown(window, host::ScrollBar::Vertical), c.vertical);
    EXPECT_EQ(host::IsScrollBarShown(window, host::ScrollBar::Horizontal), c.horizontal);
    // The client area takes the place of a hidden bar.
    const host::Rect client = host::GetClientRect(window);
    EXPECT_EQ(client.Width(), c.width + (c.vertical ? 0 : host::Metrics().vScrollWidth));
    EXPECT_EQ(client.Height(), c.height + (c.horizontal ? 0 : host::Metrics().hScrollHeight));
    EXPECT_EQ(view->HorizontalMaximum() > 0, c.horizontal);
  }
}

TEST_F(ScoreWindowTest, ASheetThatGrowsIsShownAtItsEndAgain) {
  OpenTable();
  UseSheet(20);
  ui::ShowScoreSheetWindow();
  const host::WindowId window = Slot(ui::kSlotResults);
  ui::ScoreTableView* view = View();
  SetClientHeight(window, 300);
  view->SetScrollRanges(view->RowCount());
  ASSERT_EQ(view->VerticalMaximum(), 4);
  // One more row fits the spare line; two more move the range.
  UseSheet(21);
  Repaint(window);
  EXPECT_EQ(view->VerticalMaximum(), 4);
  UseSheet(23);
  Repaint(window);
  EXPECT_EQ(view->VerticalMaximum(), 7);
  EXPECT_EQ(view->VerticalPosition(), 7);
}

// Records the first row of every drawing.
class PageRecorder : public ui::ScoreTableView {
 public:
  void Draw(const host::Rect& rect) override {
    firstRows.push_back(FirstRow());
    ScoreTableView::Draw(rect);
  }
  std::vector<int> firstRows;
};

TEST_F(ScoreWindowTest, PagesHoldFortyOneRowsOfASixHundredSixtyPixelPage) {
  OpenTable();
  const host::WindowId page = MakeChild(600, 660);
  for (int rows : {82, 83}) {
    UseSheet(rows);
    PageRecorder view;
    view.Init(&game_, page, &settings_, 0x403, 0x803, nullptr);
    view.firstRows.clear();
    EXPECT_TRUE(view.PrintPage({0, 0, 600, 660}, 1));
    EXPECT_EQ(view.PrintPage({0, 0, 600, 660}, 2), rows > 82) << rows;
    EXPECT_EQ(view.firstRows, (std::vector<int>{0, 41}));
    EXPECT_FALSE(view.printing());
  }
}

// Without a placement of its own the score sheet opens at its full width
// below the main window where the screen leaves room for it; where the main
// window fills the screen it opens inside the main window, also when the
// main window is lower than the sheet.
TEST_F(ScoreWindowTest, WithoutAStoredPlacementTheSheetOpensBelowOrInsideTheMainWindow) {
  const host::Rect screen = host::ScreenRect();
  struct Case {
    host::Rect main;
    bool inside;
  };
  for (const Case& c : {Case{host::Rect::FromSize(0, 0, 1300, 1000), true},
                        Case{host::Rect::FromSize(screen.right - 900, 20, 900, 600), false},
                        Case{host::Rect::FromSize(100, 50, 800, 300), false}}) {
    host::MoveWindow(main_, c.main);
    settings_.SetPlacement(ui::kSlotResults, host::Rect{});
    OpenTable();
    ui::ShowScoreSheetWindow();
    const host::WindowId window = Slot(ui::kSlotResults);
    ASSERT_NE(window, 0u);
    const host::Rect main = host::GetWindowRect(main_);
    const host::Rect r = host::GetWindowRect(window);
    const std::string where = "sheet (" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                              std::to_string(r.right) + "," + std::to_string(r.bottom) + ") main (" +
                              std::to_string(main.left) + "," + std::to_string(main.top) + "," +
                              std::to_string(main.right) + "," + std::to_string(main.bottom) + ")";
    if (c.inside) {
      EXPECT_TRUE(r.left >= main.left && r.top >= main.top && r.right <= main.right && r.bottom <= main.bottom)
          << where;
    } else {
      EXPECT_GE(r.top, main.bottom) << where;
      EXPECT_EQ(r.Intersect(screen), r) << where;
      ui::ScoreTableView* view = View();
      ASSERT_NE(view, nullptr);
      EXPECT_GE(host::GetClientRect(window).Width(), view->ContentWidth()) << where;
    }
    EXPECT_GE(r.Height(), 60);
    host::headless::CloseWindow(window);
    Pump();
  }
}

TEST_F(ScoreWindowTest, PlacementSurvivesClosingAndReopening) {
  OpenTable();
  ui::ShowScoreSheetWindow();
  host::WindowId window = Slot(ui::kSlotResults);
  const host::Rect outer = host::OuterRectForClient({0, 0, 572, 240}, host::GetStyle(window), false);
  host::MoveWindow(window, host::Rect::FromSize(200, 150, outer.Width(), outer.Height()));
  const host::Rect placed = host::GetWindowRect(window);
  host::headless::CloseWindow(window);
  Pump();
  EXPECT_EQ(Slot(ui::kSlotResults), 0u);
  EXPECT_EQ(View(), nullptr);
  ui::ShowScoreSheetWindow();
  window = Slot(ui::kSlotResults);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(host::GetWindowRect(window), placed);
  // A placement off the screen comes back at (10, 40).
  host::headless::CloseWindow(window);
  Pump();
  settings_.SetPlacement(ui::kSlotResults, host::Rect::FromSize(5000, 4000, placed.Width(), placed.Height()));
  ui::ShowScoreSheetWindow();
  window = Slot(ui::kSlotResults);
  EXPECT_EQ(host::GetWindowRect(window).left, 10);
  EXPECT_EQ(host::GetWindowRect(window).top, 40);
}

}  // namespace

namespace ui_test {
namespace {

// Opened for the first time (no stored place) on a screen that leaves
// room around the main window, in every room size: the score sheet shows
// all its columns (no sideways scrolling), lies on the screen, hides
// neither opponent's speech bubble nor anything of the table below them
// (inside the main window it stays above the bubbles), and the open-cards
// windows of learning mode, opened before or after it, cover neither the
// sheet nor each other.
TEST_F(ScoreWindowTest, TheFirstPlaceOfTheSheetShowsAllColumnsAndHidesNoCardsBubblesOrOpenCards) {
  const host::Rect screen = host::ScreenRect();
  for (int roomSize : {ui::kRoomMedium, ui::kRoomSmall, ui::kRoomLarge}) {
    for (bool openCardsFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << "room size " << roomSize << (openCardsFirst ? ", open cards first" : ""));
      settings_.SetI16(platform::Preferences::kPlayMode, 4);
      OpenTable(roomSize);
      auto* view = dynamic_cast<ui::SkatTableView*>(ui::WindowObjectTable[ui::kSlotTable]);
      ASSERT_NE(view, nullptr);
      const host::Rect table = host::GetWindowRect(table_);
      host::SetWindowPosition(main_, 0, 0);
      host::SetWindowSize(main_, table.Width() + 8, table.Height() + 60);
      const host::Rect main = host::GetWindowRect(main_);
      const auto onScreen = [&](const host::Rect& r) {
        const host::Point a = host::ClientToScreen(table_, {r.left, r.top});
        return host::Rect::FromSize(a.x, a.y, r.Width(), r.Height());
      };
      const host::Rect leftBubble = onScreen(view->SpeechArea(view->BidSpeechElement(1)));
      const host::Rect rightBubble = onScreen(view->SpeechArea(view->BidSpeechElement(2)));
      ASSERT_FALSE(leftBubble.IsEmpty());
      ASSERT_FALSE(rightBubble.IsEmpty());
      ASSERT_TRUE(Declare(game::kKindSuit));
      for (int slot : {int(ui::kSlotResults), int(ui::kSlotOpenCards1), int(ui::kSlotOpenCards2)})
        settings_.SetPlacement(slot, {});
      if (openCardsFirst) ui::ShowOpenCardsOf(1);
      ASSERT_TRUE(ui::InfoWindowCommand(805));
      if (!openCardsFirst) ui::ShowOpenCardsOf(1);
      const host::WindowId window = Slot(ui::kSlotResults);
      ASSERT_NE(window, 0u);
      const host::Rect sheet = host::GetWindowRect(window);
      EXPECT_EQ(sheet.Intersect(screen), sheet);
      EXPECT_FALSE(sheet.Intersects(leftBubble));
      EXPECT_FALSE(sheet.Intersects(rightBubble));
      if (sheet.Intersects(main)) {
        EXPECT_LE(sheet.bottom, std::min(leftBubble.top, rightBubble.top));
      }
      ui::ScoreTableView* sheetView = View();
      ASSERT_NE(sheetView, nullptr);
      EXPECT_GE(host::GetClientRect(window).Width(), sheetView->ContentWidth());
      EXPECT_EQ(sheetView->HorizontalMaximum(), 0);
      // Room for the heading, the latest row and the totals.
      EXPECT_GE(host::GetClientRect(window).Height(), sheetView->BottomMargin() + 3 * 15);
      const host::WindowId first = Slot(ui::kSlotOpenCards1);
      const host::WindowId second = Slot(ui::kSlotOpenCards2);
      ASSERT_NE(first, 0u);
      ASSERT_NE(second, 0u);
      const host::Rect a = host::GetWindowRect(first);
      const host::Rect b = host::GetWindowRect(second);
      EXPECT_FALSE(a.Intersects(sheet));
      EXPECT_FALSE(b.Intersects(sheet));
      // Where the screen leaves them no room beside the main window they lie
      // over the table's top, each a little lower than the other.
      if (!a.Intersects(main) && !b.Intersects(main)) {
        EXPECT_FALSE(a.Intersects(b));
      } else {
        EXPECT_NE(a.top, b.top);
      }
      EXPECT_EQ(a.Intersect(screen), a);
      EXPECT_EQ(b.Intersect(screen), b);
      ui::CloseOpenCardsWindows();
      host::SendMessage(window, host::kMsgCommand, 2, 0);
      Pump();
      ASSERT_EQ(Slot(ui::kSlotResults), 0u);
    }
  }
}

}  // namespace
}  // namespace ui_test
