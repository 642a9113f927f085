/*
 * Checks what the table window shows against fixed pixel values, list entries and texts. The
 * geometry tests open the table in a given room size and then read back the rectangles the view
 * has computed for hand, skat, tricks and controls. Other tests fill the combo boxes, start the
 * table or rank a finished series and read the result from the window, the game or the settings.
 * RoomsMode and GermanSuitsFlag are globals outside the fixture, so tests that switch them on put
 * them back to 0 before they end.
 */
#include <QImage>

#include "game/score_sheet.h"
#include "host/headless/headless.h"
#include "skat_player/bid_values.h"
#include "table_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;

// The cases fill this struct by position, so the field order matters. The trick places stand in
// their order from left to right on the table: 1, 0, 2.
struct HandCase {
  int roomSize;
  host::Rect first;  // hand place 0
  // One pixel below the first row in each case, for example 453 + 1 = 454 in the medium room. A
  // second row of the same height, 103, then ends at 557, one past the content height of 556.
  int lowerTop;      // top of place 5
  host::Rect trick1, trick0, trick2;
  host::Rect skat0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HandCase& c, std::ostream* out) { *out << "room size " << c.roomSize; }

class TableLayout : public TableTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(TableLayout, HandSkatAndTrickPlacesFollowTheRoomSize) {
  const HandCase c = GetParam();
  OpenTable(c.roomSize);
  EXPECT_EQ(view_->handRect(0), c.first);
  EXPECT_EQ(view_->handRect(5).top, c.lowerTop);
  EXPECT_EQ(view_->handRect(5).left, c.first.left);
  // Places 0 to 4 form the upper row with a gap of one pixel between cards. In the medium room
  // place 4 starts at 25 + 4 * (112 + 1) = 477.
  EXPECT_EQ(view_->handRect(4).left, c.first.left + 4 * (c.first.Width() + 1));
  EXPECT_EQ(view_->trickPlace(1), c.trick1);
  EXPECT_EQ(view_->trickPlace(0), c.trick0);
  EXPECT_EQ(view_->trickPlace(2), c.trick2);
  EXPECT_EQ(view_->skatPlace(0), c.skat0);
  EXPECT_EQ(view_->skatPlace(1).left, c.skat0.right + 1);
  // The two rows of the hand lie below the table area.
  host::Rect area;
  view_->GetTableAreaRect(area);
  EXPECT_LE(area.bottom, view_->handRect(0).top);
  EXPECT_LT(view_->trickPlace(0).bottom, area.bottom);
}

// Room size 0 is the medium room, 1 the small and 2 the large one. The numbers are absolute window
// pixels, so a change to card sizes or to the status bar means working out each row again.
INSTANTIATE_TEST_SUITE_P(
    RoomSizes, TableLayout,
    ::testing::Values(
        // The skat and the person's trick card end 3 pixels above the status
        // bar (medium 327, small 239, large 491), the other trick cards as laid.
        // medium: cards 112 x 103, tricks 100 x 88, content 792 x 556
        HandCase{0, {25, 350, 137, 453}, 454, {236, 144, 336, 232}, {330, 236, 430, 324},
                 {424, 144, 524, 232}, {236, 221, 348, 324}},
        // small: cards 100 x 88, tricks 62 x 54, content 636 x 436
        HandCase{1, {1, 260, 101, 348}, 349, {222, 129, 284, 183}, {284, 182, 346, 236},
                 {346, 129, 408, 183}, {207, 148, 307, 236}},
        // large: content 1016 x 724
        HandCase{2, {131, 518, 243, 621}, 622, {340, 280, 440, 368}, {434, 400, 534, 488},
                 {525, 280, 625, 368}, {340, 385, 452, 488}}));

TEST_F(TableTest, ControlsGoToTheirCornersAndGroupsKeepTheirShape) {
  OpenTable(0);
  // Reads the rectangle anew on each call, so the same expression can be compared before and after
  // another layout pass.
  const auto rect = [this](int id) { return host::GetItemRect(window_, id); };
  // Bid group: "Passe" 5 pixels inside the content's right and bottom edges.
  EXPECT_EQ(rect(ui::kItemPass).right, 792 - 5);
  EXPECT_EQ(rect(ui::kItemPass).bottom, 556 - 5);
  EXPECT_EQ(rect(ui::kItemHigher).right, rect(ui::kItemPass).right);
  // The + 1 lets the two buttons touch: the lower edge of one may equal the upper edge of the
  // other, but they may not overlap.
  EXPECT_LT(rect(ui::kItemHigher).bottom, rect(ui::kItemPass).top + 1);
  EXPECT_LE(rect(ui::kItemBidList).bottom, rect(ui::kItemHigher).top);
  EXPECT_EQ(rect(ui::kItemBidList).left, rect(ui::kItemHigher).left);
  // The skat pair: 10 inside the right edge, 35 below the status bar.
  EXPECT_EQ(rect(ui::kItemTakeSkat).right, 792 - 10);
  // In the medium room 349 is the lower edge of the status bar, one pixel above the hand's first
  // row at 350, so the button starts at 384.
  EXPECT_EQ(rect(ui::kItemTakeSkat).top, 349 + 35);
  EXPECT_GT(rect(ui::kItemLeaveSkat).top, rect(ui::kItemTakeSkat).top);
  // The declaration controls on their panel.
  const host::Rect panel = view_->DeclarationPanelRect();
  EXPECT_EQ(rect(ui::kItemHand).right, panel.right - 6);
  EXPECT_EQ(rect(ui::kItemHand).top, panel.top + 64);
  for (int id : {ui::kItemGameList, ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz}) {
    EXPECT_TRUE(panel.Contains({rect(id).left, rect(id).top})) << id;
  }
  EXPECT_EQ(rect(ui::kItemDiscard).bottom, panel.bottom - 13);
  EXPECT_EQ((rect(ui::kItemBegin).left + rect(ui::kItemBegin).right) / 2, (panel.left + panel.right) / 2);
  // "Weiter" at the right edge, just above the hand.
  EXPECT_EQ(rect(ui::kItemContinue).right, 792 - 3);
  // The hand starts at 350 in the medium room, which puts the button's lower edge at 347.
  EXPECT_EQ(rect(ui::kItemContinue).bottom, view_->handRect(0).top - 3);
  // Laying out twice moves nothing.
  const host::Rect before = rect(ui::kItemHigher);
  view_->LayoutControls(false);
  EXPECT_EQ(rect(ui::kItemHigher), before);
}

TEST_F(TableTest, TheScaledCardsFlagFollowsTheMediumRoom) {
  OpenTable(0);
  EXPECT_TRUE(view_->scaledCards());
  EXPECT_DOUBLE_EQ(view_->CardScale(), 1.1683);
  // Opening the large room in the same test shows that the flag and the scale fall back. The
  // layout cases give both rooms hand cards of 112 x 103, so the card size alone does not tell the
  // two apart.
  OpenTable(2);
  EXPECT_FALSE(view_->scaledCards());
  EXPECT_DOUBLE_EQ(view_->CardScale(), 1.0);
}

// One combination of inputs to CardSpacing and the gap expected from it. The phase is the plain
// number handed to SetPhaseByte, fullSize switches the preference for big own cards and rooms
// switches RoomsMode.
struct SpacingCase {
  int roomSize;
  int phase;
  bool fullSize;
  bool rooms;
  int expected;
};

class CardSpacing : public TableTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(CardSpacing, LeavesRoomForTheControlsOfThePhase) {
  const SpacingCase c = GetParam();
  OpenTable(c.roomSize);
  // Preference, mode and phase are set after the table is open, so they have to take effect
  // without opening it again.
  settings_.SetI16(Preferences::kBigOwnCards, c.fullSize ? 1 : 0);
  platform::RoomsMode = c.rooms ? 1 : 0;
  view_->SetPhaseByte(c.phase);
  // An EXPECT, not an ASSERT, so that a failing case still reaches the reset of RoomsMode below.
  EXPECT_EQ(view_->CardSpacing(120), c.expected);
  platform::RoomsMode = 0;
}

// Neighbouring cases differ in few inputs to show what each one does. In room size 0 the gap
// shrinks from 59 to 48 between phases 1 and 2, and in phase 3 with rooms on it is 70 for
// full-size cards and 79 otherwise.
INSTANTIATE_TEST_SUITE_P(
    Phases, CardSpacing,
    ::testing::Values(SpacingCase{1, 1, true, false, 44}, SpacingCase{1, 2, false, false, 44},
                      SpacingCase{1, 3, true, false, 57}, SpacingCase{1, 3, true, true, 55},
                      SpacingCase{0, 1, true, false, 59}, SpacingCase{0, 2, true, false, 48},
                      SpacingCase{0, 3, true, true, 70}, SpacingCase{0, 3, false, true, 79},
                      SpacingCase{2, 2, true, false, 73}, SpacingCase{3, 3, true, false, 98}));

TEST_F(TableTest, FullSizeOwnCardsLieInOneOverlappingRow) {
  settings_.SetI16(Preferences::kBigOwnCards, 1);
  OpenTable(0);
  // The distance between two left edges is the spacing plus one pixel. A spacing of 59 would give
  // a step of 60 and put place 9 at 3 + 9 * 60 = 543.
  const int step = view_->CardSpacing(120) + 1;
  EXPECT_EQ(view_->handRect(0).left, 3);
  EXPECT_EQ(view_->handRect(0).bottom, 557);
  EXPECT_EQ(view_->handRect(0).Height(), 174);
  EXPECT_EQ(view_->handRect(9).left, 3 + 9 * step);
  EXPECT_LE(view_->handRect(9).right, 792);
}

// With full-size own cards the whole row, the rightmost card too, lies
// inside the window in every room size, phase and world.
TEST_F(TableTest, FullSizeOwnCardsStayInsideTheWindow) {
  settings_.SetI16(Preferences::kBigOwnCards, 1);
  for (int roomSize : {0, 1, 2, 3}) {
    OpenTable(roomSize);
    host::Rect content;
    view_->GetContentRect(content);
    const host::Rect client = host::GetClientRect(window_);
    for (bool rooms : {false, true}) {
      platform::RoomsMode = rooms ? 1 : 0;
      for (int phase : {ui::kPhaseReady, ui::kPhaseBidding, ui::kPhaseDeclaring, ui::kPhasePlaying,
                        ui::kPhaseGameOver}) {
        view_->SetPhaseByte(phase);
        // The rectangles are laid out again after each change of phase and world, so the checks
        // below look at the row for exactly this combination.
        view_->LayoutCardRects();
        SCOPED_TRACE(testing::Message() << "room size " << roomSize << " phase " << phase << " rooms " << rooms);
        EXPECT_GE(view_->handRect(0).left, content.left);
        // The narrower of content and client area counts, so a window smaller than its content
        // still has to show the last card whole.
        EXPECT_LE(view_->handRect(9).right, std::min(content.right, client.right));
      }
    }
    // Reset inside the outer loop, so the next room size is opened with the mode off again.
    platform::RoomsMode = 0;
  }
}

TEST_F(TableTest, BidListShowsTheLiveValuesBehindThePlaceholder) {
  OpenTable(0);
  const host::WindowId combo = host::GetDialogItem(window_, ui::kItemBidList);
  const skat_player::BidList& list = skat_player::LiveBidList();
  ASSERT_GT(list.length, 2);
  EXPECT_EQ(host::EntryCount(combo), list.length);
  EXPECT_EQ(host::EntryText(combo, 0), "***");
  // The placeholder takes entry 0 and is counted in the list's length, so entry k and values[k]
  // belong together without an offset.
  for (int k = 1; k < list.length; ++k) EXPECT_EQ(host::EntryText(combo, k), std::to_string(list.values[size_t(k)]));
  EXPECT_EQ(view_->bidCount(), list.length);
}

TEST_F(TableTest, GameListOffersTheSuitsGrandAndTheNullGames) {
  OpenTable(0);
  const host::WindowId combo = host::GetDialogItem(window_, ui::kItemGameList);
  // The flag is read while the list is filled, so each change of it needs another FillGameCombo
  // before the entries are compared.
  media::GermanSuitsFlag = 0;
  view_->FillGameCombo();
  const char* expected[] = {"***", "Karo", "Herz", "Pik", "Kreuz", "Grand", "Null", "Null Hand", "Null Ouvert",
                            "Null Ouvert Hand"};
  ASSERT_EQ(host::EntryCount(combo), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(host::EntryText(combo, i), expected[i]) << i;
  // Filling leaves the placeholder selected, so no game is chosen in advance.
  EXPECT_EQ(host::GetSelection(combo), 0);
  media::GermanSuitsFlag = 1;
  view_->FillGameCombo();
  EXPECT_EQ(host::EntryText(combo, 1), "Schellen");
  // The texts are single-byte Latin-1, where \xFC is the u umlaut. The escape ends before the n
  // because n is not a hexadecimal digit.
  EXPECT_EQ(host::EntryText(combo, 3), "Gr\xFCn");
  EXPECT_EQ(host::EntryText(combo, 4), "Eicheln");
  media::GermanSuitsFlag = 0;
}

// The German suit names follow the game-name table under their own
// indices; a suit game drawn with German suits names its suit so.
TEST_F(TableTest, GameNamesReachTheGermanSuits) {
  OpenTable(0);
  // Indices here start at 0 with Karo, while the combo box has Karo at 1 behind its placeholder.
  // The German names sit 18 above their suits, so Kreuz at 3 becomes Eicheln at 21. An index
  // outside the table on either side gives an empty name.
  const struct {
    int index;
    const char* name;
  } cases[] = {{0, "Karo"}, {3, "Kreuz"}, {4, "Grand"}, {16, "Ramsch"}, {17, "Alle passen"}, {18, "Schellen"},
               {20, "Gr\xFCn"}, {21, "Eicheln"}, {22, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(ui::GameName(c.index), c.name) << c.index;
  ASSERT_TRUE(Declare(game::kKindSuit));
  media::GermanSuitsFlag = 1;
  const int index = view_->GameNameIndex();
  EXPECT_GE(index, 18);
  EXPECT_LE(index, 21);
  // Drawn while the flag is still set, so the line goes through the German names.
  view_->DrawGameLine(-1, -1);
  media::GermanSuitsFlag = 0;
}

TEST_F(TableTest, InitLoadsTheTextsAndStartsReady) {
  OpenTable(0);
  EXPECT_EQ(view_->phase(), ui::kPhaseReady);
  EXPECT_EQ(view_->skatLabel(), "Skat");
  EXPECT_EQ(view_->speechText(0), "Ich sage:");
  EXPECT_EQ(view_->speechText(4), "Reizwert: ");
  EXPECT_EQ(ui::GameNames[16], "Ramsch");
  EXPECT_EQ(ui::GameNames[17], "Alle passen");
  EXPECT_EQ(ui::BockrundeText, "Bockrunde");
  EXPECT_EQ(view_->GetViewTag(), platform::FourCharType("skat"));
  EXPECT_FALSE(view_->IsGameRunning());
  // A search with rfind from position 0 can match only at the start, so this tests the title's
  // prefix and leaves the rest open.
  EXPECT_EQ(host::GetWindowText(window_).rfind("Eigene Karten & Spieltisch (", 0), 0u);
  ASSERT_NE(view_->badge(), nullptr);
  EXPECT_EQ(view_->badge()->leader(), -1);
}

TEST_F(TableTest, HidingTheGameControlsHidesEveryButtonAndClearsTheSelection) {
  OpenTable(0);
  // Every control is shown first, so that finding them hidden afterwards proves the work of
  // HideGameControls and not just their state after opening.
  for (int id = 201; id <= 215; ++id) host::ShowItem(window_, id, true);
  view_->SetSelection(5);
  view_->HideGameControls();
  for (int id = 201; id <= 215; ++id) EXPECT_FALSE(host::IsItemVisible(window_, id)) << id;
  EXPECT_EQ(view_->selectedItem(), -1);
}

TEST_F(TableTest, RestartingAnOpenGameOfAComputerDeclarerShowsItsCards) {
  OpenTable(0);
  ASSERT_TRUE(Declare(game::kKindSuit));
  std::vector<int> commands;
  // Records the window commands that StartTable sends, so the test can tell both which command
  // came and how often.
  ui::WindowCommands().command = [&](int id) {
    commands.push_back(id);
    return true;
  };
  view_->SetPhase(ui::kPhasePlaying, true);
  view_->StartTable();
  EXPECT_TRUE(commands.empty());  // not an open game
  // Command 815 needs both conditions: the open-game flag and a declarer other than the local seat
  // 0. The three StartTable calls add nothing, one command and nothing again.
  game_.situation().work.gameFlags |= game::kFlagOuvert;
  game_.situation().declarer = 2;
  view_->StartTable();
  EXPECT_EQ(commands, (std::vector<int>{815}));
  game_.situation().declarer = 0;  // the local player's own open game
  view_->StartTable();
  EXPECT_EQ(commands.size(), 1u);
}

TEST_F(TableTest, TableAreaEndsAboveTheTwoRowsOfTheHand) {
  OpenTable(1);
  host::Rect area;
  view_->GetTableAreaRect(area);
  // The small room's two rows of 88 and two single pixels come off 437, which leaves 259, just
  // above the hand's top at 260.
  EXPECT_EQ(area, (host::Rect{0, 0, 636, 437 - 2 * 88 - 2}));
}

// The final standing of a series: equal totals rank the later seat higher,
// and the person's place decides its result seat and the statistics entry.
TEST_F(TableTest, TheFinalStandingGivesEqualTotalsToTheLaterSeat) {
  struct Case {
    const char* name;
    int32_t totals[3];
    int resultSeat;  // the person's place, 1 first
  };
  // The person is seat 0, and its place is one plus the number of other seats with at least its
  // total. With 10, 10, 5 only seat 1 counts, giving place 2; with 7, 7, 7 both others count,
  // giving place 3.
  const Case cases[] = {
      {"the person ties with seat 1", {10, 10, 5}, 2},
      {"three equal totals", {7, 7, 7}, 3},
      {"the person ties with seat 2 for the lead", {20, 3, 20}, 2},
      {"a clear first place", {30, 10, 20}, 1},
  };
  settings_.SetI16(platform::Preferences::kStatisticsOn, 1);
  OpenTable(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The entry at 2636 counts the series and the next three, 4 apart, count the places 1 to 3.
    // They are cleared for each case because the settings live on through the loop.
    for (int place = 0; place < 4; ++place) settings_.SetI32(2636 + 4 * place, 0);
    // AddTotal adds to what is there, so the sheet has to start empty or the totals of the
    // previous case would carry over.
    game_.ResetScoreSheet();
    uint8_t* sheet = game_.scoreSheet();
    ASSERT_NE(sheet, nullptr);
    for (int seat = 0; seat < 3; ++seat) game::sheet::AddTotal(sheet, seat, c.totals[seat]);
    view_->ShowFinalStanding();
    EXPECT_EQ(game_.resultSeat(), c.resultSeat);
    EXPECT_EQ(settings_.I32(2636), 1) << "one series of three";
    for (int place = 1; place <= 3; ++place) {
      // Exactly one place counter may rise. For place 2 that is the entry at 2636 + 8 = 2644.
      EXPECT_EQ(settings_.I32(2636 + 4 * place), place == c.resultSeat ? 1 : 0) << place;
    }
  }
}

}  // namespace
}  // namespace ui_test
