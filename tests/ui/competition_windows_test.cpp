// The match-day results, league and cup windows over the information
// tables a competition hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/card_game.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "info_fixture.h"
#include "league/game_server.h"
#include "league/records.h"
#include "platform/core/byte_record.h"
#include "platform/core/memory.h"
#include "ui/info_windows/score_windows.h"

namespace {

using ui_test::InfoTest;

// Puts a table into a new handle of exactly its size. The table functions below build their bytes
// in a local vector, so what they hand out must be a copy that outlives the call.
platform::Handle Copy(const std::vector<uint8_t>& bytes) {
  platform::Handle h = platform::NewHandle(int32_t(bytes.size()));
  std::memcpy(h, bytes.data(), bytes.size());
  return h;
}

// Writes the characters without a closing zero. The buffers come zero-filled from their vectors,
// so the zero is there as long as the name is shorter than its field; the names of a row lie 33
// bytes apart, which leaves 32 characters for each. The caller has to keep to that, and to an
// offset inside the buffer.
void Name(std::vector<uint8_t>& bytes, size_t at, const std::string& name) {
  std::memcpy(bytes.data() + at, name.data(), name.size());
}

// A competition that hands out the tables the test gives it.
class TableServer : public league::GameServer {
 public:
  // Only the match day is filled in; every other rule stays zero.
  platform::Handle RequestServerRules() override {
    std::vector<uint8_t> rules(league::rules::kSize);
    platform::StoreI16(rules.data(), league::rules::kMatchDay, int16_t(matchDay));
    return Copy(rules);
  }
  // Builds a head and then one fixed-size record for each entry of rows. The day asked for goes
  // back in the head while the rows are the same for every day, so a test recognises a change of
  // day by the head and by requestedDays, not by the results.
  platform::Handle RequestMatchDayTable(int day) override {
    requestedDays.push_back(day);
    std::vector<uint8_t> t(size_t(league::matchday::kHeadSize + league::matchday::kRowSize * rows.size()));
    platform::StoreI16(t.data(), league::matchday::kRows, int16_t(rows.size()));
    platform::StoreI16(t.data(), league::matchday::kDay, int16_t(day));
    platform::StoreI16(t.data(), league::matchday::kDays, int16_t(days));
    for (size_t i = 0; i < rows.size(); ++i) {
      const size_t at = league::matchday::kHeadSize + league::matchday::kRowSize * i;
      std::memcpy(t.data() + at, rows[i].data(), league::matchday::kRowSize);
    }
    return Copy(t);
  }
  // Four bytes of head, with the count at offset 2, then the player records. The index i is stored
  // as the player's number, which is what the standings refer to. Player 0 gets kind 0 and the
  // others kind 20.
  platform::Handle RequestPlayers() override {
    std::vector<uint8_t> list(4 + league::player::kSize * players.size());
    platform::StoreI16(list.data(), 0, 1);
    platform::StoreI16(list.data(), 2, int16_t(players.size()));
    for (size_t i = 0; i < players.size(); ++i) {
      const size_t at = 4 + league::player::kSize * i;
      platform::StoreI16(list.data(), int(at), int16_t(i));
      Name(list, at + league::player::kName, players[i]);
      list[at + league::player::kKind] = uint8_t(i == 0 ? 0 : 20);
    }
    return Copy(list);
  }
  // A two-byte count and then the entries, best first. With four players the points are 9, 7, 5, 3
  // and the totals 400, 300, 200, 100; a fifth gets 1 and 0.
  platform::Handle RequestStandings() override {
    std::vector<uint8_t> s(2 + league::standing::kSize * players.size());
    platform::StoreI16(s.data(), 0, int16_t(players.size()));
    for (size_t i = 0; i < players.size(); ++i) {
      uint8_t* e = s.data() + 2 + league::standing::kSize * i;
      e[league::standing::kPosition] = uint8_t(i + 1);
      // The players stand in reverse order: of four, position 1 belongs to player 3 and position 4
      // to player 0. Position and player number therefore differ, and a name taken by position
      // would be the wrong one.
      e[league::standing::kPlayer] = uint8_t(players.size() - 1 - i);
      platform::StoreI16(e, league::standing::kPairings, 3);
      platform::StoreI16(e, league::standing::kPointsA, int16_t(9 - 2 * i));
      platform::StoreI32(e, league::standing::kTotalA, int32_t(400 - 100 * i));
    }
    return Copy(s);
  }
  // Hands out the bytes of cup unchanged, so a test can patch single fields in them before it
  // opens the window.
  platform::Handle RequestCupTable(int) override { return Copy(cup); }
  void SeatFour() { seatsPerTable_ = 4; }

  int matchDay = 1;
  int days = 1;
  // Each row must hold at least kRowSize bytes, because RequestMatchDayTable copies that many from
  // it; MatchDayRow makes them so.
  std::vector<std::vector<uint8_t>> rows;
  // The days asked for, in the order of the requests. A test clears it to count only what follows.
  std::vector<int> requestedDays;
  std::vector<std::string> players;
  std::vector<uint8_t> cup;
};

// One table of three seats. The seats get totals of 100, 200, 300 in the first set and 1000, 2000,
// 3000 in the second, and places 0, 1, 2, so that every column shows a different value.
std::vector<uint8_t> MatchDayRow(const std::string& a, const std::string& b, const std::string& c, int state) {
  std::vector<uint8_t> row(league::matchday::kRowSize);
  Name(row, league::matchday::kNames, a);
  Name(row, league::matchday::kNames + 33, b);
  Name(row, league::matchday::kNames + 66, c);
  for (int i = 0; i < 3; ++i) {
    platform::StoreI32(row.data(), league::matchday::kTotalsA + 4 * i, 100 * (i + 1));
    platform::StoreI32(row.data(), league::matchday::kTotalsB + 4 * i, 1000 * (i + 1));
    row[size_t(league::matchday::kPlacesA + i)] = uint8_t(i);
  }
  row[league::matchday::kStatus] = uint8_t(state);
  return row;
}

// The server is a member of the fixture, which gtest creates anew for every test, so each test
// starts with empty tables and one match day.
class CompetitionWindowTest : public InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    // Kept so that TearDown can put it back: the global must not point to server_ once the fixture
    // is gone.
    previous_ = league::ServerInstance;
    league::ServerInstance = &server_;
    game::ServerTableActive = 1;
  }
  void TearDown() override {
    // The table is closed while the server is still installed; only then are the globals reset,
    // and the base fixture goes last, in the reverse order of SetUp.
    CloseTable();
    game::ServerTableActive = 0;
    league::ServerInstance = previous_;
    InfoTest::TearDown();
  }
  // The entries of the match-day list from top to bottom, read from the window now in the slot,
  // which must be open.
  std::vector<std::string> ListEntries() {
    const host::WindowId list = host::GetDialogItem(Slot(ui::kSlotMatchDay), ui::kMatchDayList);
    std::vector<std::string> entries;
    for (int i = 0; i < host::EntryCount(list); ++i) entries.push_back(host::EntryText(list, i));
    return entries;
  }
  std::string Selected() {
    const host::WindowId list = host::GetDialogItem(Slot(ui::kSlotMatchDay), ui::kMatchDayList);
    const int i = host::GetSelection(list);
    // A negative index means that nothing is selected and gives an empty string, which matches no
    // day.
    return i >= 0 ? host::EntryText(list, i) : std::string();
  }
  // Opens the table and the cup window from its menu; nullptr when either fails.
  ui::CupTableView* OpenCupTable() {
    OpenTable();
    // The view reads its tables from the server, so server_.cup has to be filled before this call.
    if (!ui::InfoWindowCommand(810) || Slot(ui::kSlotCupTable) == 0) return nullptr;
    return dynamic_cast<ui::CupTableView*>(ui::WindowObjectTable[ui::kSlotCupTable]);
  }
  TableServer server_;
  league::GameServer* previous_ = nullptr;
};

TEST_F(CompetitionWindowTest, TheMatchDayListCentresOnTheShownDay) {
  OpenTable();
  struct Case {
    int days, day;
    const char* first;
    const char* last;
  };
  // The first two cases are cut off with "..."; the other four run from day 1 to the last day,
  // also with 100 days when day 70 is shown.
  for (const Case& c : {Case{100, 5, "1.", "..."}, Case{100, 12, "2.", "..."}, Case{100, 70, "1.", "100."},
                        Case{40, 10, "1.", "40."}, Case{40, 25, "1.", "40."}, Case{3, 2, "1.", "3."}}) {
    server_.days = c.days;
    server_.matchDay = c.day;
    ui::ShowMatchDayResultsWindow();
    ASSERT_NE(Slot(ui::kSlotMatchDay), 0u);
    const std::vector<std::string> entries = ListEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), c.first) << c.days << "/" << c.day;
    EXPECT_EQ(entries.back(), c.last) << c.days << "/" << c.day;
    if (entries.back() == "...") {
      // Day 12 of 100 lists 2 to 21, twenty days and the "...", which makes 21 entries. Day 5
      // lists 1 to 30 and the "...", which makes 31.
      EXPECT_EQ(entries.size(), 21u + (c.day <= 10 ? 10u : 0u));
      EXPECT_EQ(entries[entries.size() - 2], std::to_string(c.day <= 10 ? 30 : c.day + 9) + ".");
    }
    EXPECT_EQ(Selected(), std::to_string(c.day) + ".");
    // Closed and pumped so that the next case opens a new window and builds its list from the new
    // numbers.
    host::headless::CloseWindow(Slot(ui::kSlotMatchDay));
    Pump();
  }
}

TEST_F(CompetitionWindowTest, ChoosingADayShowsItsResults) {
  server_.days = 100;
  server_.matchDay = 12;
  server_.rows = {MatchDayRow("Anna", "Bert", "Carla", 1), MatchDayRow("Dora", "Emil", "Fritz", 2),
                  MatchDayRow("Gerd", "Hans", "Ida", 0)};
  OpenTable();
  ASSERT_TRUE(ui::InfoWindowCommand(808));
  const host::WindowId window = Slot(ui::kSlotMatchDay);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::MatchDayResultsView*>(ui::WindowObjectTable[ui::kSlotMatchDay]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shownMatchDay(), 12);
  EXPECT_EQ(view->RowCount(), 3);
  EXPECT_EQ(view->BottomMargin(), 0);
  Snapshot(window, "ui_info_match_day.png");
  // Opening the window may already have asked for a day; from here on only the choices in the list
  // count.
  server_.requestedDays.clear();
  // "15." is entry 13 of the list 2..21.
  host::headless::AcceptEntry(window, ui::kMatchDayList, 13);
  Pump();
  EXPECT_EQ(view->shownMatchDay(), 15);
  EXPECT_EQ(server_.requestedDays, std::vector<int>{15});
  // The list has been built again around day 15 and starts ten days earlier, at 5. Entry 10 is now
  // "15." itself, which the next choice relies on.
  EXPECT_EQ(ListEntries().front(), "5.");
  // The day already shown: nothing is asked again.
  host::headless::AcceptEntry(window, ui::kMatchDayList, 10);
  Pump();
  EXPECT_EQ(server_.requestedDays, std::vector<int>{15});
  // "...": a beep, and the list is built again around the same day.
  const int beeps = backend_->beeps();
  // The "..." is the last entry. The index is taken from the list as it stands now, since each
  // choice of a new day rebuilds it.
  host::headless::AcceptEntry(window, ui::kMatchDayList, int(ListEntries().size()) - 1);
  Pump();
  EXPECT_EQ(backend_->beeps(), beeps + 1);
  EXPECT_EQ(view->shownMatchDay(), 15);
  EXPECT_EQ(Selected(), "15.");
  // The results page is a single page whatever the rows.
  const host::WindowId page = MakeChild(600, 200);
  EXPECT_FALSE(view->PrintPage({0, 0, 600, 200}, 1));
  host::DestroyWindow(page);
}

TEST_F(CompetitionWindowTest, TheLeagueNameColumnIsMeasuredOnce) {
  server_.players = {"Anna", "Bert", "Carla", "Dora"};
  OpenTable();
  ASSERT_TRUE(ui::InfoWindowCommand(809));
  const host::WindowId window = Slot(ui::kSlotLeagueTable);
  ASSERT_NE(window, 0u);
  auto* view = dynamic_cast<ui::LeagueTableView*>(ui::WindowObjectTable[ui::kSlotLeagueTable]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->RowCount(), 4);
  const int width = view->nameColumnWidth();
  EXPECT_GT(width, 0);
  Snapshot(window, "ui_info_league_table.png");
  // Much longer than the names measured so far. The row count of 5 after the refresh proves that
  // the new list was read, so an equal width means that the column was not measured again.
  server_.players.push_back("Maximiliane von Hohenstein");
  view->Refresh();
  EXPECT_EQ(view->RowCount(), 5);
  EXPECT_EQ(view->nameColumnWidth(), width);
}

// Builds a cup of three-seat rows: the first firstGroup rows get list 0 and the rest list 1, so 18
// rows with 12 in the first group leave rows 12 to 17 for the second. Row i seats "Spieler 3i+1"
// to "Spieler 3i+3" with totals 0, 50 and 100.
std::vector<uint8_t> CupTable(int rows, int firstGroup, int pairings, bool repechage) {
  std::vector<uint8_t> t(size_t(league::cup::kHeadSize + league::cup::kRowSize * rows));
  platform::StoreI16(t.data(), league::cup::kRows, int16_t(rows));
  platform::StoreI16(t.data(), league::cup::kMainRows, int16_t(firstGroup));
  platform::StoreI16(t.data(), league::cup::kRound, 2);
  platform::StoreI16(t.data(), league::cup::kPairings, int16_t(pairings));
  platform::StoreI16(t.data(), league::cup::kParticipants, int16_t(3 * pairings));
  t[league::cup::kRepechage] = repechage ? 1 : 0;
  for (int i = 0; i < rows; ++i) {
    uint8_t* row = t.data() + league::cup::kHeadSize + league::cup::kRowSize * i;
    row[league::cup::kList] = i < firstGroup ? 0 : 1;
    for (int s = 0; s < 3; ++s) {
      const std::string name = "Spieler " + std::to_string(3 * i + s + 1);
      std::memcpy(row + league::cup::kNames + 33 * s, name.data(), name.size());
      platform::StoreI32(row, league::cup::kTotalsA + 4 * s, 50 * s);
    }
    // Row i: seat 0 is a computer in every third row; the first human seat
    // won in the even rows.
    row[league::cup::kComputer] = i % 3 == 2 ? 1 : 0;
    // The place is stored for the seat that counts: seat 1 where seat 0 is a computer, otherwise
    // seat 0. Row 2 thus gives seat 1 place 2, a win, and row 5 gives seat 1 place 1. The places
    // of the other seats stay 0.
    const int human = i % 3 == 2 ? 1 : 0;
    row[league::cup::kPlacesA + human] = i % 2 == 0 ? 2 : 1;
    row[league::cup::kStatus] = uint8_t(i % 3);
  }
  return t;
}

TEST_F(CompetitionWindowTest, TheCupListsTheQualifiedAndBothGroups) {
  // 18 rows: the first human seat won in rows 0, 2, ..., 16: 9 qualified.
  server_.cup = CupTable(18, 12, 6, true);
  ui::CupTableView* view = OpenCupTable();
  ASSERT_NE(view, nullptr);
  const host::WindowId window = Slot(ui::kSlotCupTable);
  EXPECT_EQ(view->qualifiedCount(), 9);
  // rows + 10, and a line for every four names and one more.
  EXPECT_EQ(view->lineCount(), 18 + 10 + 9 / 4 + 1);
  // The division is a whole-number one: 9 / 4 is 2, so there are 31 lines and 29 rows.
  EXPECT_EQ(view->RowCount(), view->lineCount() - 2);
  // The wanted client area is turned into the outer size with the frame, because that is what
  // SetWindowSize is given here.
  const host::Rect outer = host::OuterRectForClient({0, 0, 572, 560}, host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
  Pump();
  host::RecordDrawnTexts(true);
  Snapshot(window, "ui_info_cup_table.png");
  host::RecordDrawnTexts(false);
  // Long names push a row's state aside: no two texts of a line run together.
  const std::vector<host::DrawnText>& texts = host::DrawnTexts();
  for (size_t i = 0; i < texts.size(); ++i) {
    // Starting at i + 1 compares each pair once and no text with itself.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].window != window || texts[j].window != window) continue;
      EXPECT_FALSE(texts[i].ink.Intersects(texts[j].ink)) << texts[i].text << " / " << texts[j].text;
    }
  }
}

// The cup reads from the top (qualified players, then the latest rows): a
// table longer than the window opens at its top, not at its end, and a
// refresh that brings nothing new keeps where the person scrolled to.
TEST_F(CompetitionWindowTest, TheCupOpensAtItsTopInItsDefaultHeight) {
  server_.cup = CupTable(18, 12, 6, true);
  ui::CupTableView* view = OpenCupTable();
  ASSERT_NE(view, nullptr);
  const host::WindowId window = Slot(ui::kSlotCupTable);
  // Without anything to scroll, a position of 0 would prove nothing.
  ASSERT_GT(view->VerticalMaximum(), 0) << "the table must be longer than the window";
  EXPECT_EQ(view->VerticalPosition(), 0);
  host::RecordDrawnTexts(true);
  Repaint(window);
  host::RecordDrawnTexts(false);
  const host::Rect client = host::GetClientRect(window);
  // The checks in the loop run only for the heading, so the flag makes the test fail when the
  // heading is not drawn at all.
  bool qualifiedSeen = false;
  for (const host::DrawnText& t : host::DrawnTexts()) {
    if (t.window == window && t.text == "Qualifiziert haben sich:") {
      qualifiedSeen = true;
      EXPECT_GE(t.ink.top, client.top);
      EXPECT_LE(t.ink.bottom, client.bottom);
    }
  }
  EXPECT_TRUE(qualifiedSeen);
  bool changed = false;
  ui::ScrollTableBy(window, true, 3, changed);
  // The position must really have left the top, or the comparison after the refresh would also
  // hold for a window that jumps back to it.
  ASSERT_TRUE(changed);
  const int scrolled = view->VerticalPosition();
  // server_.cup is untouched, so the refresh brings the same table again.
  view->Refresh();
  Repaint(window);
  EXPECT_EQ(view->VerticalPosition(), scrolled);
}

TEST_F(CompetitionWindowTest, ACupOfOnePairingWithoutRepechageHasNoRepechageLines) {
  // The single row has its human player on seat 0 with place 2, which makes one qualified player.
  server_.cup = CupTable(1, 1, 1, false);
  OpenTable();
  ui::ShowCupTableWindow();
  auto* view = dynamic_cast<ui::CupTableView*>(ui::WindowObjectTable[ui::kSlotCupTable]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->qualifiedCount(), 1);
  Snapshot(Slot(ui::kSlotCupTable), "ui_info_cup_single.png");
}

// A cup of the four-player games: every row names its four players, the
// table winners (place 3) have qualified, and of the repechage table its
// first two (places 3 and 2); a second place of a regular table has not.
TEST_F(CompetitionWindowTest, AFourSeatCupNamesFourPlayersAndQualifiesItsWinners) {
  server_.SeatFour();
  // CupTable fills three seats for each row; the loop below adds the fourth and overwrites the
  // computer flags and places. Of the three rows the last one, row 2, is in the second list.
  server_.cup = CupTable(3, 2, 2, true);
  struct Row {
    uint8_t human;  // the seat of the row's human player
    uint8_t places[4];
  };
  // Only the place of the human seat decides: row 0 gives 3, row 1 gives 1, and row 2 gives 2 in
  // the second list, so two rows qualify.
  const Row rows[3] = {{0, {3, 2, 1, 0}}, {1, {3, 1, 0, 2}}, {2, {0, 3, 2, 1}}};
  for (int i = 0; i < 3; ++i) {
    uint8_t* row = server_.cup.data() + league::cup::kHeadSize + league::cup::kRowSize * i;
    const std::string fourth = "Vierte " + std::to_string(i + 1);
    // The fourth name lies 33 * 3 bytes behind the first, and the fourth total three 4-byte values
    // behind its first. The totals -7, -14 and -21 are negative and differ by row, so each line
    // can be told from the others.
    std::memcpy(row + league::cup::kNames + 33 * 3, fourth.data(), fourth.size());
    platform::StoreI32(row, league::cup::kTotalsA + 12, -7 * (i + 1));
    for (int k = 0; k < 4; ++k) {
      row[league::cup::kComputer + k] = k == rows[i].human ? 0 : 1;
      row[league::cup::kPlacesA + k] = rows[i].places[k];
    }
  }
  ui::CupTableView* view = OpenCupTable();
  ASSERT_NE(view, nullptr);
  const host::WindowId window = Slot(ui::kSlotCupTable);
  // Rows 0 (the winner) and 2 (second of the repechage); not row 1.
  EXPECT_EQ(view->qualifiedCount(), 2);
  const host::Rect outer = host::OuterRectForClient({0, 0, 572, 400}, host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
  Pump();
  host::RecordDrawnTexts(true);
  Repaint(window);
  host::RecordDrawnTexts(false);
  std::vector<std::string> lines;
  // The names of a row are drawn as one text joined by " - ", which picks these lines out from the
  // headings.
  for (const host::DrawnText& t : host::DrawnTexts())
    if (t.window == window && t.text.find(" - ") != std::string::npos) lines.push_back(t.text);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string fourth = "Vierte " + std::to_string(i + 1) + " (" + std::to_string(-7 * (i + 1)) + ")";
    // Counts the lines that end in the fourth player, such as "Vierte 2 (-14)"; exactly one may.
    // The length is tested first, as the subtraction would wrap round for a shorter line and
    // compare would throw.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.size() >= fourth.size() &&
                                                               l.compare(l.size() - fourth.size(), fourth.size(), fourth) == 0; }),
              1)
        << fourth;
  }
  Snapshot(window, "ui_info_cup_four_seats.png");
}

TEST_F(CompetitionWindowTest, WithoutACompetitionTheWindowsStayEmpty) {
  // Takes away the server that SetUp installed. TearDown restores previous_ in any case, so
  // nothing has to be put back here.
  league::ServerInstance = nullptr;
  OpenTable();
  ui::ShowMatchDayResultsWindow();
  ui::ShowLeagueTableWindow();
  ui::ShowCupTableWindow();
  for (int slot : {ui::kSlotMatchDay, ui::kSlotLeagueTable, ui::kSlotCupTable}) {
    ASSERT_NE(Slot(slot), 0u) << slot;
    auto* view = dynamic_cast<ui::ScoreTableView*>(ui::WindowObjectTable[slot]);
    ASSERT_NE(view, nullptr);
    // Drawing is part of the test: each window must paint itself without a table behind it.
    Repaint(Slot(slot));
  }
  EXPECT_EQ(dynamic_cast<ui::MatchDayResultsView*>(ui::WindowObjectTable[ui::kSlotMatchDay])->RowCount(), 0);
  EXPECT_EQ(dynamic_cast<ui::LeagueTableView*>(ui::WindowObjectTable[ui::kSlotLeagueTable])->RowCount(), 0);
  EXPECT_EQ(dynamic_cast<ui::CupTableView*>(ui::WindowObjectTable[ui::kSlotCupTable])->qualifiedCount(), 0);
}

}  // namespace
