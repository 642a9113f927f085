/*
 * Checks how windows are placed, delayed, closed and redrawn, by calling the ui and frame
 * functions on a started program under a headless host. The tests act through shared globals: the
 * slot tables WindowTable and WindowObjectTable, TableWindow, DelayDepth, and the GameOpen and
 * GameChanged flags. They set these by hand, call one function and read the globals, the windows
 * and the program settings back. Question boxes are answered from a queue in the backend, so an
 * answer has to be queued before the call that may ask.
 */
#include <ostream>

#include "frame/media_objects.h"
#include "frame/document_commands.h"
#include "frame/window_table.h"
#include "frame_fixture.h"
#include "host/loop.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/ticks.h"
#include "ui/table_view.h"

namespace frame_test {
namespace {

using platform::Preferences;

// Starts the program for each test and adds a plain window class whose procedure counts kMsgUser,
// so that a test can tell whether a posted message was dispatched.
class WindowTableTest : public ProgramTest {
 protected:
  // The ASSERT at the end matters: a fatal failure in SetUp makes the test framework skip the test
  // body, so no test runs without the window class.
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    host::WindowClass plain;
    plain.name = "PlainWindow";
    plain.proc = [this](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      if (m == host::kMsgUser) ++userMessages_;
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(host::RegisterClass(plain));
  }
  // The new window is in no slot of WindowTable. A test that needs the program to know it enters
  // the id itself.
  host::WindowId MakeWindow(host::Rect rect = host::Rect::FromSize(50, 60, 200, 150)) {
    return host::CreateWindow("PlainWindow", "", host::kWsCaption | host::kWsVisible, rect, ui::MainWindow);
  }
  Preferences& settings() { return *platform::ProgramSettings(); }
  int userMessages_ = 0;
};

// Only the corner is listed as expected, because a restore leaves the width and height the window
// already has.
struct PlacementCase {
  host::Rect stored;
  host::Point expected;  // top-left after restoring
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase. Without it a failing case is printed as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << "stored " << c.stored.left << "," << c.stored.top;
}

class RestorePlacement : public WindowTableTest, public ::testing::WithParamInterface<PlacementCase> {};

// The window starts at 50,60 and is 200 x 150. A stored top of 0 leaves it there, a corner inside
// the test area is taken over, and any other listed corner gives 10,40. The area's right and
// bottom edges are exclusive: 1280 + 5 = 1285, so left 1284 is kept and 1285 is not; 1024 + 5 + 25
// = 1054, so top 1053 is kept and 1054 is not.
TEST_P(RestorePlacement, MovesToTheStoredPlaceOrToASafeOne) {
  const PlacementCase c = GetParam();
  const host::WindowId window = MakeWindow();
  const host::Rect before = host::GetWindowRect(window);
  settings().SetPlacement(ui::kSlotLastTrick, c.stored);
  ui::RestoreWindowPlacement(window, ui::kSlotLastTrick);
  const host::Rect after = host::GetWindowRect(window);
  EXPECT_EQ((host::Point{after.left, after.top}), c.expected);
  // The stored rectangles differ in size from the window, the first being 200 x 200 against 200 x
  // 150, so these two checks would notice a restore that also took over the size.
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), before.Height());
}

// The headless screen is 1280 x 1024; the test area is enlarged by 5 on
// every side and by 25 more at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestorePlacement,
    ::testing::Values(PlacementCase{{100, 0, 300, 200}, {50, 60}},      // top 0: not stored
                      PlacementCase{{100, 200, 300, 400}, {100, 200}},  // on the screen
                      PlacementCase{{-5, 300, 100, 400}, {-5, 300}},    // inside the margin
                      PlacementCase{{-6, 300, 100, 400}, {10, 40}},
                      PlacementCase{{1284, 100, 1400, 200}, {1284, 100}},
                      PlacementCase{{1285, 100, 1400, 200}, {10, 40}},
                      PlacementCase{{100, 1053, 300, 1100}, {100, 1053}},
                      PlacementCase{{100, 1054, 300, 1100}, {10, 40}}));

TEST_F(WindowTableTest, TheTableWindowKeepsOnlyItsSizeSoRestoringNeverMovesIt) {
  const host::WindowId window = ui::TableWindow;
  ASSERT_NE(window, 0u);
  const host::Rect placed = host::GetWindowRect(window);
  ui::SaveWindowPlacement(window, ui::kSlotTable);
  // Left and top are saved as 0. A top of 0 counts as no stored place, which is why the restore
  // below leaves the window where it was moved.
  EXPECT_EQ(settings().Placement(ui::kSlotTable), (host::Rect{0, 0, placed.Width(), placed.Height()}));
  host::SetWindowPosition(window, 90, 95);
  const host::Rect moved = host::GetWindowRect(window);
  // If the move had no effect, the check after the restore would pass without proving anything.
  ASSERT_NE(moved, placed);
  ui::RestoreWindowPlacement(window, ui::kSlotTable);
  EXPECT_EQ(host::GetWindowRect(window), moved);

  // A new table window takes the place the program gives it, whatever
  // left and top the settings hold for slot 0.
  settings().SetPlacement(ui::kSlotTable, host::Rect::FromSize(300, 0, placed.Width(), placed.Height()));
  backend().QueueAnswer(host::Answer::No);
  ASSERT_TRUE(frame::CloseAllWindows(true));
  ASSERT_EQ(ui::TableWindow, 0u);
  frame::DoMenuCommand(ui::MainWindow, frame::kCmdNew, 0);
  ASSERT_NE(ui::TableWindow, 0u);
  EXPECT_EQ(host::GetWindowRect(ui::TableWindow), placed);

  // The contrast to the table's slot: another window's left and top, here 70,80, are saved along
  // with its size.
  const host::WindowId other = MakeWindow(host::Rect::FromSize(70, 80, 320, 240));
  ui::SaveWindowPlacement(other, ui::kSlotStatistics);
  EXPECT_EQ(settings().Placement(ui::kSlotStatistics), host::Rect::FromSize(70, 80, 320, 240));
}

// The limit lies at 30 ticks. A delay of 29 leaves the posted message in the queue, while one of
// 30 dispatches it before returning.
TEST_F(WindowTableTest, ShortDelayBusyWaitsAndLongerDelayRunsTheMessageLoop) {
  const host::WindowId window = MakeWindow();
  struct Case {
    int32_t ticks;
    int dispatched;
  };
  for (const Case c : {Case{29, 0}, Case{30, 1}}) {
    SCOPED_TRACE(c.ticks);
    userMessages_ = 0;
    host::PostMessage(window, host::kMsgUser);
    const int32_t start = platform::TickCount();
    ui::Delay(c.ticks);
    EXPECT_EQ(userMessages_, c.dispatched);
    // The depth must be back at 0 after the delay, since closing a window is refused while it is
    // not.
    EXPECT_EQ(ui::DelayDepth, 0);
    // Allows the measured time to fall up to 25 ticks short: at least 4 ticks must pass for 29,
    // and 5 for 30.
    EXPECT_GE(platform::TickCount() - start + 25, c.ticks);
    // Empties the queue between the cases. The message that the 29 tick case leaves behind would
    // otherwise be counted in the next one, giving 2 instead of 1.
    host::headless::DispatchPending();
  }
}

// Each blocking state is set alone and taken back before the next, so each refusal has one cause.
// The window must outlive all three refusals, and the same call must then close it and clear its
// slot.
TEST_F(WindowTableTest, ClosingIsRefusedWhileAVoicePlaysOrADelayRuns) {
  const host::WindowId info = MakeWindow();
  ui::WindowTable[ui::kSlotLastTrick] = info;
  frame::SoundCallDepth = 1;
  EXPECT_FALSE(frame::CloseChildWindow(info, 1));
  frame::SoundCallDepth = 0;
  ui::DelayDepth = 1;
  EXPECT_FALSE(frame::CloseChildWindow(info, 1));
  EXPECT_FALSE(frame::CloseAllWindows(true));
  ui::DelayDepth = 0;
  EXPECT_TRUE(host::IsWindow(info));
  EXPECT_TRUE(frame::CloseChildWindow(info, 1));
  EXPECT_FALSE(host::IsWindow(info));
  EXPECT_EQ(ui::WindowTable[ui::kSlotLastTrick], 0u);
}

TEST_F(WindowTableTest, ClosingTheTableWithUnsavedChangesAsksAndCancelKeepsEveryWindow) {
  // The table at the reception, with an information window open.
  const host::WindowId table = ui::TableWindow;
  ASSERT_NE(table, 0u);
  // At the reception one window stands in two slots, so closing it has to clear both entries.
  ASSERT_EQ(ui::WindowTable[ui::kSlotReception], table);
  ui::WindowController* tableView = ui::WindowObjectTable[ui::kSlotTable];
  ASSERT_NE(tableView, nullptr);
  const host::WindowId info = MakeWindow();
  ui::WindowTable[ui::kSlotResults] = info;
  // The test never deletes this controller. It only compares the pointer after the cancelled close
  // and expects the slot to be null after the real one.
  auto* view = new ui::WindowController;
  ui::WindowObjectTable[ui::kSlotResults] = view;
  ui::GameOpen = 1;
  ui::GameChanged = 1;
  // A game in its auction, so that there is something to save.
  dynamic_cast<ui::TableView*>(tableView)->SetPhaseByte(ui::kPhaseBidding);

  // Cancel must leave everything as it was: both windows, both controllers and GameOpen. A close
  // that began clearing slots before asking would fail here.
  backend().QueueAnswer(host::Answer::Cancel);
  EXPECT_FALSE(frame::CloseChildWindow(table, 1));
  ASSERT_EQ(backend().messageBoxes().size(), 1u);
  EXPECT_EQ(backend().messageBoxes()[0].request.text, platform::FindStringResource(1251));
  EXPECT_TRUE(host::IsWindow(table));
  EXPECT_TRUE(host::IsWindow(info));
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotResults], view);
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotTable], tableView);
  EXPECT_EQ(ui::GameOpen, 1);

  // No: everything goes, the reception's entry too.
  backend().QueueAnswer(host::Answer::No);
  EXPECT_TRUE(frame::CloseChildWindow(table, 1));
  EXPECT_FALSE(host::IsWindow(table));
  EXPECT_FALSE(host::IsWindow(info));
  for (int slot = 0; slot < ui::kWindowSlotCount; ++slot) {
    EXPECT_EQ(ui::WindowTable[slot], 0u) << slot;
    EXPECT_EQ(ui::WindowObjectTable[slot], nullptr) << slot;
  }
  EXPECT_EQ(ui::TableWindow, 0u);
  EXPECT_EQ(ui::GameOpen, 0);
}

// Before the first deal, at the reception and in the cemetery no game runs:
// closing the table asks nothing. In the auction, in play and after a game
// the question comes (answered "Abbrechen": the table stays).
TEST_F(WindowTableTest, ClosingATableWhereNoGameRunsAsksNothing) {
  struct Case {
    int phase;
    bool asks;
  };
  const Case cases[] = {{ui::kPhaseBidding, true},  {ui::kPhasePlaying, true},    {ui::kPhaseGameOver, true},
                        {ui::kPhaseReady, false},   {ui::kPhaseReception, false}, {ui::kPhaseCemetery, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase);
    // Fetched anew in each round, because a round whose close succeeds ends with a new table and
    // the old controller is gone from its slot.
    auto* view = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable]);
    ASSERT_NE(view, nullptr);
    view->SetPhaseByte(c.phase);
    ui::GameOpen = 1;
    ui::GameChanged = 1;
    // Makes the box count below belong to this phase alone.
    backend().ClearRecordings();
    // Cancel is queued for the silent phases too: if one of them did ask, the close would be
    // refused and the next check would fail.
    backend().QueueAnswer(host::Answer::Cancel);
    EXPECT_EQ(frame::CloseChildWindow(ui::TableWindow, 1), !c.asks);
    EXPECT_EQ(backend().messageBoxes().size(), c.asks ? 1u : 0u);
    EXPECT_TRUE(backend().fileDialogs().empty());
    EXPECT_EQ(ui::TableWindow == 0, !c.asks);
    // Phases that close without asking leave no table, and the next round needs one.
    if (ui::TableWindow == 0) frame::StartNewGame(true, true);
    ASSERT_NE(ui::TableWindow, 0u);
  }
}

TEST_F(WindowTableTest, ModeChangeWithACancelledCloseInServerModeSwitchesItOffWithoutWriting) {
  const host::WindowId table = ui::TableWindow;
  ASSERT_NE(table, 0u);
  ui::GameOpen = 1;
  ui::GameChanged = 1;
  settings().SetI16(Preferences::kServerMode, 1);
  dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable])->SetPhaseByte(ui::kPhaseBidding);
  // With the file removed first, its existence after each call shows whether that call wrote it.
  std::filesystem::remove(folders_.settingsFile());

  backend().QueueAnswer(host::Answer::Cancel);
  // The last argument is the mode change. It needs the table closed, so the queued Cancel makes
  // the call return false, with the table still open and server mode set back to 0.
  EXPECT_FALSE(frame::ApplySettingsChange(false, false, false, true));
  EXPECT_EQ(settings().I16(Preferences::kServerMode), 0);
  EXPECT_TRUE(host::IsWindow(table));
  EXPECT_FALSE(std::filesystem::exists(folders_.settingsFile()));

  // Without a mode change the settings file is written.
  EXPECT_TRUE(frame::ApplySettingsChange(false, false, false, false));
  EXPECT_TRUE(std::filesystem::exists(folders_.settingsFile()));
}

TEST_F(WindowTableTest, RedrawWindowsSkipsTheTableAndTheWindowsNotAskedFor) {
  const host::WindowId table = ui::TableWindow;
  ASSERT_NE(table, 0u);
  const host::WindowId results = MakeWindow();
  const host::WindowId league = MakeWindow();
  const host::WindowId trick = MakeWindow();
  ui::WindowTable[ui::kSlotResults] = results;
  ui::WindowTable[ui::kSlotLeagueTable] = league;
  ui::WindowTable[ui::kSlotLastTrick] = trick;
  // Clears pending updates left from creating the windows, so that a non-empty update region
  // afterwards can only come from RedrawWindows.
  for (host::WindowId w : {table, results, league, trick}) host::ValidateRect(w);

  ui::RedrawWindows(true, false);
  host::Rect r;
  EXPECT_FALSE(host::GetUpdateRect(table, &r));
  EXPECT_TRUE(host::GetUpdateRect(results, &r));
  EXPECT_FALSE(host::GetUpdateRect(league, &r));
  EXPECT_TRUE(host::GetUpdateRect(trick, &r));
}

}  // namespace
}  // namespace frame_test
