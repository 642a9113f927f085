/*
 * Checks how a table view answers for its layout, pictures, stakes, reminders and window title.
 * The fixture builds a view on a child window of a headless host and hands it the shared settings
 * record. Most tests then change that record or the room and call the view again, so what they
 * prove is that the view follows the current values rather than those it was created with.
 * Callbacks in ui::Services() and the backend's recorded message boxes show what the view does to
 * the outside. Tests that look at pictures need the built card and picture libraries; the rest run
 * without them.
 */
#include <functional>
#include <vector>

#include "game/card_game.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/ticks.h"
#include "ui/table_view.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Preferences;

// A table view of a chosen room kind whose table area is the content
// rectangle without the two rows of the hand.
class RoomTable : public ui::TableView {
 public:
  // Public, so that a test can move the view to another room after MakeView; the overrides below
  // read the fields afresh at every call.
  int room = 0;
  bool perPoint = false;
  int GetRoom() override { return room; }
  bool IsStakePerPoint() override { return perPoint; }
  void GetTableAreaRect(host::Rect& rect) override {
    GetContentRect(rect);
    // Takes 208 pixels off the bottom: a content rectangle ending at 600 leaves a table area
    // ending at 392.
    rect.bottom -= 2 * 103 + 2;
  }
};

class TableViewTest : public UiTest {
 protected:
  void TearDown() override {
    // The order matters. Tests install callbacks that capture their own local variables by
    // reference, and those are gone by now, so the services are emptied before the view is
    // destroyed. The view in turn goes before the base class frees the card pictures and stops the
    // host.
    ui::Services() = ui::TableServices{};
    view_.reset();
    UiTest::TearDown();
  }
  void MakeView(int roomSize, bool withLibraries) {
    // Libraries come first because SetRoomSize reloads the card pictures only when a picture set
    // exists. Both precede Init, which already loads the table pictures for the room size and
    // settings it finds.
    if (withLibraries) LoadLibraries();
    SetRoomSize(roomSize);
    window_ = MakeChild(800, 600);
    view_ = std::make_unique<RoomTable>();
    view_->Init(nullptr, &settings_, window_, nullptr, false);
  }
  host::WindowId window_ = 0;
  std::unique_ptr<RoomTable> view_;
};

// A point and the region code expected for it. In these cases element 8 gives 100, elements 4 to 7
// give 101 to 104 and elements 0 to 3 give 106 to 109; 0 means that no region was hit.
struct HitCase {
  int roomSize;
  int x, y;
  int expected;
};

class HitTests : public TableViewTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTests, NameTheRegionUnderThePoint) {
  const HitCase c = GetParam();
  // No libraries are loaded, so the regions have to come from the layout alone and not from the
  // sizes of loaded pictures.
  MakeView(c.roomSize, false);
  EXPECT_EQ(view_->HitTest(c.x, c.y), c.expected);
}

// The same point can change its meaning with the room size: (350, 285) is element 8 in size 0 and
// nothing in size 3. Points at x = 900 hit a seat although the child window is only 800 wide, so
// the window's size does not limit the answer.
INSTANTIATE_TEST_SUITE_P(
    Regions, HitTests,
    ::testing::Values(HitCase{0, 350, 285, 100},   // element 8
                      HitCase{0, 470, 320, 106},   // 0: own trick pile
                      HitCase{0, 210, 320, 107},   // 1
                      HitCase{0, 280, 210, 108},   // 2
                      HitCase{0, 500, 230, 109},   // 3
                      HitCase{0, 400, 340, 101},   // 4
                      HitCase{0, 100, 100, 102},   // 5
                      HitCase{0, 400, 100, 103},   // 6
                      HitCase{0, 700, 100, 104},   // 7
                      HitCase{0, 600, 20, 0},      // nothing
                      HitCase{1, 300, 220, 100},   // small room, element 8
                      HitCase{1, 230, 250, 101},   // small room, element 4
                      HitCase{2, 900, 300, 104},   // large room, element 7
                      HitCase{0, 508, 320, 0},     // right edge lies outside
                      HitCase{3, 350, 285, 0},     // largest room, between the elements
                      HitCase{3, 900, 300, 104},   // largest room, a seat stays in the scene
                      HitCase{3, 400, 690, 101},   // largest room, the skat moved down
                      HitCase{3, 400, 495, 0}));   // largest room, not where the large skat lies

TEST_F(TableViewTest, ElementRectsTurnTheStoredOrderAroundAndMoveTheLabelWithTheTaskbar) {
  MakeView(0, false);
  host::Rect r;
  view_->GetElementRect(4, r);
  // This is the rectangle that the hit case (400, 340) falls into. Right and bottom are
  // coordinates, not a width and height: the element is 150 by 20.
  EXPECT_EQ(r, (host::Rect{305, 328, 455, 348}));
  view_->GetElementRect(9, r);  // an anchor point
  // An anchor has only a left and a top; the -1 in right and bottom must not be used to work out a
  // size.
  EXPECT_EQ(r, (host::Rect{13, 41, -1, -1}));
  view_->GetElementRect(36, r);
  EXPECT_EQ(r, (host::Rect{310, 305, 422, 334}));
  settings_.SetI16(Preferences::kTaskbarReduce, 1);
  view_->GetElementRect(36, r);
  // Top and bottom both move up by 10, from 305 and 334 to 295 and 324, so the label keeps its
  // height of 29.
  EXPECT_EQ(r, (host::Rect{310, 295, 422, 324}));
  SetRoomSize(2);
  view_->GetElementRect(36, r);
  EXPECT_EQ(r, (host::Rect{360, 445, 472, 474}));
}

// With room pictures on, the expected ids add up from the room's hundred, 40 for size 0, 20 for
// size 1 or 60 for sizes 2 and 3, and 1 for the second picture. Room 8 in size 1 with the second
// picture: 1900 + 20 + 1 = 1921.
struct BackgroundCase {
  int room;
  int roomSize;
  bool pictures;
  bool second;
  int expected;
};

class Backgrounds : public TableViewTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(Backgrounds, FollowRoomSizeAndRoomPictures) {
  const BackgroundCase c = GetParam();
  MakeView(c.roomSize, false);
  view_->room = c.room;
  settings_.SetI16(Preferences::kRoomPictures, c.pictures ? 1 : 0);
  EXPECT_EQ(view_->BackgroundPictureId(c.second), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Backgrounds,
    ::testing::Values(BackgroundCase{7, 0, true, false, 1740}, BackgroundCase{7, 0, false, false, 3042},
                      BackgroundCase{1, 0, true, false, 1340}, BackgroundCase{1, 1, true, true, 1321},
                      BackgroundCase{1, 3, true, false, 1360}, BackgroundCase{3, 2, true, false, 1860},
                      BackgroundCase{8, 1, true, true, 1921}, BackgroundCase{2, 0, true, false, 1540},
                      BackgroundCase{6, 2, true, true, 1661}, BackgroundCase{0, 0, true, false, 1540}));

// Without room pictures the table is the plain background with its label
// fields: no picture of a room's seats or last cards is looked for (their
// ids would follow the plain background's and name pictures that are not
// there, each with its own fault box).
TEST_F(TableViewTest, WithoutRoomPicturesThePlainTableLoadsWithoutAFaultBox) {
  for (int size : {0, 1, 2}) {
    SCOPED_TRACE(size);
    // Has to be set before MakeView, since Init loads the pictures, and again in each pass because
    // the end of the previous one switched it on.
    settings_.SetI16(Preferences::kRoomPictures, 0);
    backend_->ClearRecordings();
    MakeView(size, true);
    EXPECT_TRUE(backend_->messageBoxes().empty()) << backend_->messageBoxes()[0].request.text;
    EXPECT_NE(view_->BackgroundPicture(), nullptr);
    for (int e : {32, 33, 34, 35, 36, 37, 38, 39}) EXPECT_NE(view_->ElementPicture(e), nullptr) << e;
    // Elements 41, 44, 47 and 50 are left out of the list: they have no picture in the skat view
    // even with room pictures on.
    for (int e : {0, 1, 2, 3, 40, 42, 43, 45, 46, 48, 49, 51}) EXPECT_EQ(view_->ElementPicture(e), nullptr) << e;
    // The rooms keep their pictures.
    settings_.SetI16(Preferences::kRoomPictures, 1);
    // The view was filled while the setting was off, so the pictures are loaded again under the
    // new one.
    view_->LoadTablePictures();
    for (int e : {0, 1, 2, 3, 40, 42, 43, 45, 46, 48, 49, 51}) EXPECT_NE(view_->ElementPicture(e), nullptr) << e;
    EXPECT_TRUE(backend_->messageBoxes().empty());
    // Destroys the view before the next pass, where LoadLibraries replaces the picture set the
    // view was loaded from.
    view_.reset();
  }
}

TEST(RoomBackgroundIndex, MapsEveryRoomKind) {
  // Indexed by room kind, so the array and the loop's upper bound must grow together. The index
  // selects the hundred seen in the background cases: kind 7 gives 2 and 1740, kind 8 gives 4 and
  // 1921.
  const int expected[] = {0, 5, 0, 3, 0, 1, 1, 2, 4, 0};
  for (int kind = 0; kind <= 9; ++kind) EXPECT_EQ(ui::TableView::RoomBackgroundIndex(kind), expected[kind]) << kind;
}

TEST(ClockText, ShowsMinutesAndThenHours) {
  EXPECT_EQ(ui::TableView::ClockText(65), " 1:05");
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours and minutes are padded with blanks and
  // only the seconds with a zero; 3599 below is the last value without an hour.
  EXPECT_EQ(ui::TableView::ClockText(3725), "  1: 2:05");
  EXPECT_EQ(ui::TableView::ClockText(0), " 0:00");
  EXPECT_EQ(ui::TableView::ClockText(600), "10:00");
  EXPECT_EQ(ui::TableView::ClockText(3599), "59:59");
}

struct StakeCase {
  int mode;
  int room;
  int matchDays;
  int seriesEnd;
  int32_t stake;
  int32_t expected;
};

class Stakes : public TableViewTest, public ::testing::WithParamInterface<StakeCase> {};

TEST_P(Stakes, FollowThePlayMode) {
  const StakeCase c = GetParam();
  MakeView(0, false);
  view_->room = c.room;
  settings_.SetI16(Preferences::kPlayMode, int16_t(c.mode));
  settings_.SetI32(Preferences::kMatchDays, c.matchDays);
  settings_.SetI32(Preferences::kSeriesEnd, c.seriesEnd);
  // Matters to the league case: 6 players leave 5 opponents, and 5 x 10 gives 50.
  settings_.SetI16(Preferences::kLeaguePlayers, 6);
  EXPECT_EQ(view_->EffectiveStake(0, c.stake), c.expected);
}

// The sums before the house's share fit three times the stake, doubled for each match day after
// the first: 10 x 3 x 4 = 120 on day 3, 11 x 3 x 2 = 66 on day 2. On day 40 that would far exceed
// 32 bits; the expected result stays 10 below the int32_t maximum.
INSTANTIATE_TEST_SUITE_P(
    Modes, Stakes,
    ::testing::Values(StakeCase{8, 2, 3, 1, 10, 30},     // 120 less the house's 90
                      StakeCase{8, 7, 1, 1, 10, 20},     // 30 less a third
                      StakeCase{8, 5, 2, 1, 11, 33},     // 66 less half
                      StakeCase{8, 2, 40, 1, 1000000, 2147483637},
                      StakeCase{2, 2, 1, 1, 10, 50},     // league: 5 opponents
                      StakeCase{4, 2, 1, 1, 10, 0},      // learning
                      StakeCase{1, 2, 1, 4, 10, 20},     // single games
                      StakeCase{1, 2, 1, 3, 10, -2}));

TEST_F(TableViewTest, StakeModifiersApplyInTurn) {
  MakeView(0, false);
  settings_.SetI16(Preferences::kPlayMode, 1);
  settings_.SetI32(Preferences::kSeriesEnd, 1);
  settings_.SetI16(1812, 1);                     // soul: x 5
  settings_.SetI16(1814, 0b101);                 // modifiers 0 and 2
  settings_.SetI16(1816, 10);
  // The percentages lie two ids apart, so modifier 2 is at 1816 + 2 x 2. The result of 55 also
  // shows that each percentage acts on the previous result: adding them up first would give -40 %
  // and 60.
  settings_.SetI16(1816 + 4, -50);
  // 10 x 2 x 5 = 100; +10 % = 110; -50 % = 55.
  EXPECT_EQ(view_->EffectiveStake(0, 10), 55);
}

TEST_F(TableViewTest, AutoContinueWaitsLongerWithoutAnimations) {
  MakeView(0, false);
  settings_.SetI16(Preferences::kAnimations, 0);
  view_->StartAutoContinue();
  // A start of 0 counts as running; only -1 means stopped, so a test for zero would be wrong here.
  EXPECT_EQ(view_->autoContinueStart(), 0);
  EXPECT_EQ(view_->autoContinueExtra(), 44);
  view_->StopAutoContinue();
  EXPECT_EQ(view_->autoContinueStart(), -1);
  settings_.SetI16(Preferences::kAnimations, 1);
  view_->StartAutoContinue();
  EXPECT_EQ(view_->autoContinueExtra(), 0);
}

TEST_F(TableViewTest, IdleReminderWaitsLongerAfterTwoReminders) {
  MakeView(0, false);
  std::vector<int> sounds;
  ui::Services().playSound = [&](int id, int) { sounds.push_back(id); };
  view_->SetIdleTick(1000);
  view_->setReminderCount(2);
  // Within twice the delay there is at most a remark, no reminder.
  view_->IdleReminder(1000 + 190, 100, 3);
  EXPECT_EQ(view_->reminderCount(), 2);
  for (int id : sounds) EXPECT_NE(id, 1599);
  // 201 ticks have passed, just over twice the delay of 100. This works only if the earlier call
  // at 1190 left the last activity at 1000: a remark may sound but must not restart the wait.
  view_->IdleReminder(1000 + 201, 100, 3);
  EXPECT_EQ(view_->reminderCount(), 3);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), 1599);
  EXPECT_EQ(view_->lastActivity(), 1201);
}

TEST_F(TableViewTest, IdleReminderRestartsWhileAnotherProgramIsActive) {
  MakeView(0, false);
  std::vector<int> sounds;
  ui::Services().playSound = [&](int id, int) { sounds.push_back(id); };
  view_->SetIdleTick(10);
  // SetUp made main_ the active window, so another id here makes the program look inactive.
  // Without that, the 4990 ticks since the last activity would be far beyond the delay.
  ui::MainWindow = main_ + 1000;  // some other window is the program's main window
  view_->IdleReminder(5000, 100, 3);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(view_->lastActivity(), 5000);
  view_->IdleReminder(0, 100, 3);  // no time: nothing
  EXPECT_EQ(view_->lastActivity(), 5000);
}

struct LeaveCase {
  int room;
  bool perPoint;
  int phase;
  int question;  // string id asked, 0 for none
  bool expected;  // with the question answered OK
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LeaveCase; failing cases are then named by their values.
void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << "room " << c.room << (c.perPoint ? " per point" : "") << " phase " << c.phase;
}

class LeavingARoom : public TableViewTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingARoom, AsksWhatTheRoomAndPhaseCall) {
  const LeaveCase c = GetParam();
  MakeView(0, false);
  view_->room = c.room;
  view_->perPoint = c.perPoint;
  // Drops anything recorded while the view was made, so that the count below covers
  // ConfirmLeaveRoom alone.
  backend_->ClearRecordings();
  backend_->QueueAnswer(host::Answer::Ok);
  EXPECT_EQ(view_->ConfirmLeaveRoom(c.phase), c.expected);
  if (c.question == 0) {
    EXPECT_TRUE(backend_->messageBoxes().empty());
  } else {
    // Has to be a fatal check, because the next line reads the first box.
    ASSERT_EQ(backend_->messageBoxes().size(), 1u);
    EXPECT_EQ(backend_->messageBoxes()[0].request.text, platform::FindStringResource(c.question));
  }
}

// Where no question is asked, the result is the view's own decision: phase 4 lets the player go,
// while room 2 in phase 11 and room 9 in phase 0 refuse although OK is queued.
INSTANTIATE_TEST_SUITE_P(
    Rooms, LeavingARoom,
    ::testing::Values(LeaveCase{1, false, 3, 0, true}, LeaveCase{2, true, 1, 654, true},
                      LeaveCase{3, false, 1, 657, true}, LeaveCase{4, true, 3, 655, true},
                      LeaveCase{5, false, 6, 657, true}, LeaveCase{6, false, 7, 0, false},
                      LeaveCase{2, false, 11, 0, false}, LeaveCase{2, false, 4, 0, true},
                      LeaveCase{7, true, 4, 0, true}, LeaveCase{8, true, 3, 656, true},
                      LeaveCase{7, false, 0, 656, true}, LeaveCase{9, false, 0, 0, false}));

// The counterpart to the cases above, which are all answered with OK: here the refusal comes from
// the answer.
TEST_F(TableViewTest, LeavingDuringAGameCanBeCancelled) {
  MakeView(0, false);
  view_->room = 2;
  view_->perPoint = true;
  backend_->QueueAnswer(host::Answer::Cancel);
  EXPECT_FALSE(view_->ConfirmLeaveRoom(2));
}

TEST_F(TableViewTest, TheTitleNamesTheLeagueAndItsMatchDay) {
  MakeView(0, false);
  settings_.SetI16(Preferences::kPlayMode, ui::kModeLeague);
  view_->setMatchDay(3);
  view_->UpdateTitle();
  EXPECT_EQ(host::GetWindowText(window_), "Eigene Karten & Spieltisch (Ligaspiel): 3. Tag");
  settings_.SetI16(Preferences::kPlayMode, ui::kModeCup);
  // The match day is still 3, but the cup's title must not show it.
  view_->UpdateTitle();
  EXPECT_EQ(host::GetWindowText(window_), "Eigene Karten & Spieltisch (Pokalspiel)");
  // The cup's title changes only with its length: the repechage is longer.
  ui::Services().cupRepechage = [] { return true; };
  view_->UpdateTitle();
  EXPECT_EQ(host::GetWindowText(window_), "Eigene Karten & Spieltisch (Hoffnungslauf)");
}

// The order of precedence is not that of the bits: 0x210 holds 0x10 and 0x200, and the higher bit
// wins with 5. Without a known bit the result is -1, which must not be used as an index.
TEST(GameKindSymbol, FirstMatchingBitWins) {
  EXPECT_EQ(ui::GameKindSymbolIndex(0x200, false), 5);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x1000, false), 8);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x4, false), 2);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x4, true), 20);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x10, false), 4);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x4000, false), 16);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x2000, false), 17);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x0, false), -1);
  EXPECT_EQ(ui::GameKindSymbolIndex(0x210, false), 5);  // Null before Grand
}

TEST_F(TableViewTest, TablePicturesOfTheSkatViewComeFromTheLibraries) {
  MakeView(0, true);
  settings_.SetI16(Preferences::kRoomPictures, 1);
  view_->room = 2;  // Freizeit: background 1540
  // Init loaded the pictures for room 0, so they are loaded again after the change of room.
  view_->LoadTablePictures();
  ASSERT_NE(view_->BackgroundPicture(), nullptr);
  EXPECT_EQ(view_->BackgroundPicture()->image.size(), QSize(792, 348));
  ASSERT_NE(view_->TablePicture(), nullptr);
  EXPECT_EQ(view_->TablePicture()->image.size(), QSize(792, 348));
  ASSERT_NE(view_->StatusBarPicture(), nullptr);
  EXPECT_EQ(view_->StatusBarPicture()->image.size(), QSize(792, 22));
  // r = 40: the medium hands 903 (left, no cards left) and 905 (right).
  ASSERT_NE(view_->ElementPicture(40), nullptr);
  EXPECT_EQ(view_->ElementPicture(40)->image.size(), QSize(25, 37));
  ASSERT_NE(view_->ElementPicture(42), nullptr);
  EXPECT_EQ(view_->ElementPicture(42)->image.size(), QSize(43, 26));
  // The far seat's hands belong to the four-player tables.
  for (int e : {41, 44, 47, 50}) EXPECT_EQ(view_->ElementPicture(e), nullptr) << e;
  // The speech bubbles share their pictures.
  EXPECT_EQ(view_->ElementPicture(33), view_->ElementPicture(32));
  EXPECT_EQ(view_->ElementPicture(38), view_->ElementPicture(36));
  ASSERT_NE(view_->ElementPicture(0), nullptr);  // own trick pile 1557
  EXPECT_EQ(view_->ElementPicture(0)->image.size(), QSize(40, 15));
}

TEST_F(TableViewTest, MoodsDrawTheSeatsHandsOverTheSecondPicture) {
  MakeView(0, true);
  settings_.SetI16(Preferences::kRoomPictures, 1);
  view_->room = 2;
  view_->LoadTablePictures();
  const host::Rect area{0, 0, 792, 348};
  const int16_t counts[4] = {10, 3, 12, 0};
  view_->DrawMoods(area, 0, ui::kPhasePlaying, counts);
  // The area starts at (0, 0), so coordinates in this copy equal those in the window and the
  // element's corner can be used unchanged.
  const QImage drawn = host::WindowImage(window_).copy(0, 0, 792, 348);
  // Seat 1 with 3 cards left: element 49 at the left; seat 2 with none:
  // element 42 at the right; position 1 (12) stays the background.
  host::Rect left;
  view_->GetElementRect(49, left);
  const QImage patch = view_->ElementPicture(49)->image;
  int same = 0;
  for (int y = 0; y < patch.height(); ++y) {
    for (int x = 0; x < patch.width(); ++x) {
      // Only fully opaque pixels can be compared, since translucent ones are blended with the
      // background.
      if (qAlpha(patch.pixel(x, y)) == 255 && drawn.pixel(left.left + x, left.top + y) == patch.pixel(x, y)) ++same;
    }
  }
  // The transparent parts of the picture never count, so a third of the area is enough: a 25 by 37
  // picture would need more than 308 equal pixels.
  EXPECT_GT(same, patch.width() * patch.height() / 3);
  // The snapshot is for looking at and is compared with nothing.
  host::SaveWindowPng(window_, SnapshotPath("ui_table_moods_medium.png"));
}

TEST_F(TableViewTest, HandMarkerFollowsTheElementCorner) {
  MakeView(0, true);
  view_->ShowHandMarker(7);
  EXPECT_EQ(view_->markerPosition(), 7);
  // The seat is the position less 4: 7 gives 3 and 5 gives 1.
  EXPECT_EQ(view_->markerSeat(), 3);
  view_->ShowHandMarker(5);
  EXPECT_EQ(view_->markerSeat(), 1);
  view_->HideHandMarker();
  EXPECT_EQ(view_->markerPosition(), -1);
}

}  // namespace
}  // namespace ui_test
