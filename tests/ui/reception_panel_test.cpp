// The reception panel inside the Skat table window: its pictures and
// controls at every room size, entering the rooms, the refusal of a room
// the capital cannot afford, and the stake ranges of the rooms.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/card_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/headless/headless.h"
#include "host/window.h"
#include "media/reception_board.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "table_fixture.h"
#include "ui/rooms/reception_panel.h"
#include "ui/rooms/needs_meter.h"
#include "ui/rooms/room_dialogs.h"
#include "ui/rooms/stakes.h"

namespace {

using platform::Preferences;

// Fixture for the reception. SetUp switches RoomsMode on before any window exists, each test then
// calls OpenReception with a room size, and TearDown puts the globals back. Tests drive the panel
// by clicks on its dialog items or by direct calls of its methods, and read the outcome from
// view_, settings_ and the panel.
class ReceptionTest : public ui_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The mode is a global that outlives the test, so its value is kept here before it is
    // overwritten and TearDown can restore it.
    savedRooms_ = platform::RoomsMode;
    platform::RoomsMode = 1;
  }
  void TearDown() override {
    // The hooks go first: tests store lambdas that capture their local variables by reference, and
    // those variables are gone once the test body has returned. Nothing in the rest of the
    // teardown may call them.
    ui::ReceptionHooks() = ui::ReceptionServices{};
    TableTest::TearDown();
    // Cleared after the base teardown, so that the next OpenReception cannot find a leftover
    // window or panel pointer in the slot.
    ui::WindowTable[ui::kSlotReception] = 0;
    ui::WindowObjectTable[ui::kSlotReception] = nullptr;
    platform::RoomsMode = savedRooms_;
    game::ServerTableActive = 0;
  }
  // May be called repeatedly within one test: an open table is closed first, and the room size is
  // set before the new window is created. On success window_, view_ and panel_ refer to the new
  // table; pointers fetched before the call must not be used any more.
  void OpenReception(int roomSize) {
    CloseTable();
    SetRoomSize(roomSize);
    window_ = ui::OpenSkatTableWithReception(&game_, &settings_, main_, true, false);
    ASSERT_NE(window_, 0u);
    view_ = ui::CurrentSkatTable();
    ASSERT_NE(view_, nullptr);
    // The cast yields null both for an empty slot and for an object of another type, so the one
    // assertion after it covers both.
    panel_ = dynamic_cast<ui::ReceptionPanel*>(ui::WindowObjectTable[ui::kSlotReception]);
    ASSERT_NE(panel_, nullptr);
    ASSERT_NE(panel_->panelDialog(), 0u);
    Paint();
  }
  // Sets the capital in tenths of a unit and clears the separate hundredths digit, so the amount
  // is exact: 100 means 10.00. A test that wants hundredths must write them after this call.
  void SetCapitalTenths(int32_t tenths) {
    settings_.SetI32(Preferences::kCapitalTenths, tenths);
    settings_.SetI16(Preferences::kCapitalHundredths, 0);
  }
  // Rooms count from 1 while their buttons count from kItemFirstRoom, hence the minus one: room 1
  // is the first button, room 3 is kItemFirstRoom + 2. The dispatch lets the click take effect
  // before the test looks at the result.
  void ClickRoom(int room) {
    host::headless::ClickItem(panel_->panelDialog(), ui::kItemFirstRoom + room - 1);
    host::headless::DispatchPending();
  }
  // The rectangle is measured from the panel dialog's corner, whereas lobbyRect, floorRect,
  // boardRect and meterRect are in the table window's coordinates. Keep the two apart when
  // comparing.
  host::Rect Item(int id) { return host::GetItemRect(panel_->panelDialog(), id); }

  uint8_t savedRooms_ = 0;
  ui::ReceptionPanel* panel_ = nullptr;
};

TEST_F(ReceptionTest, TheTableOpensAtTheReceptionWithThePanelInSlot16) {
  OpenReception(ui::kRoomMedium);
  EXPECT_EQ(view_->phase(), ui::kPhaseReception);
  EXPECT_EQ(ui::WindowTable[ui::kSlotReception], window_);
  // The view and the panel refer to each other, so the link is checked from both ends.
  EXPECT_EQ(view_->extra(), panel_);
  EXPECT_EQ(panel_->tableView(), view_);
  EXPECT_TRUE(panel_->controlsShown());
  for (int id = 257; id <= 270; ++id) {
    EXPECT_TRUE(host::IsItemVisible(panel_->panelDialog(), id)) << id;
    EXPECT_TRUE(host::IsItemEnabled(panel_->panelDialog(), id)) << id;
  }
  // Skat is the choice on opening, which ChosenGameKind reports as 0; Doppelkopf is 1 and
  // Schafkopf 2.
  EXPECT_EQ(host::GetItemCheck(panel_->panelDialog(), ui::kItemSkat), 1);
  EXPECT_EQ(host::GetItemCheck(panel_->panelDialog(), ui::kItemDoppelkopf), 0);
}

TEST_F(ReceptionTest, LaysOutAndDrawsAtEveryRoomSize) {
  struct Case {
    int size;
    int lobbyWidth, lobbyHeight, boardWidth, floorHeight;
  };
  // The remaining edges follow from these sizes. For kRoomMedium the board runs from 491 to 491 +
  // 301 = 792 and the floor from 400 to 400 + 156 = 556, so the rules button has to end at 533 and
  // the meter has to start at 503.
  const Case cases[] = {
      {ui::kRoomSmall, 394, 313, 242, 123},
      {ui::kRoomMedium, 491, 400, 301, 156},
      {ui::kRoomLarge, 629, 521, 387, 203},
      {ui::kRoomHuge, 788, 659, 484, 257},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    OpenReception(c.size);
    const host::Rect lobby = panel_->lobbyRect();
    const host::Rect floor = panel_->floorRect();
    const host::Rect board = panel_->boardRect();
    EXPECT_EQ(lobby.left, 0);
    EXPECT_EQ(lobby.top, 0);
    EXPECT_EQ(lobby.Width(), c.lobbyWidth);
    EXPECT_EQ(lobby.Height(), c.lobbyHeight);
    EXPECT_EQ(floor.top, lobby.bottom);
    EXPECT_EQ(floor.Height(), c.floorHeight);
    EXPECT_EQ(board.left, lobby.right);
    EXPECT_EQ(board.top, 0);
    EXPECT_EQ(board.Width(), c.boardWidth);
    // The panel fits the table window.
    const host::Rect client = host::GetClientRect(window_);
    EXPECT_LE(board.right, client.right);
    EXPECT_LE(floor.bottom, client.bottom);
    // The rules button 73 pixels right of the board's edge, 23 above the
    // floor's bottom; every control inside the board, none overlapping.
    EXPECT_EQ(Item(ui::kItemRules).left, 73);
    // An item's bottom can be compared with the floor's, although one is counted from the panel
    // and the other from the window, because the board starts at the window's top.
    EXPECT_EQ(Item(ui::kItemRules).bottom, floor.bottom - 23);
    EXPECT_EQ(panel_->meterRect().left, board.left + 12);
    const host::Rect inside = host::Rect::FromSize(0, 0, board.Width(), board.Height());
    std::vector<host::Rect> buttons;
    // Items 254 to 256 only have to lie inside the board. Those from 257 on are also collected for
    // the overlap and frame checks, so index i in the list is item 257 + i, which the failure
    // message relies on.
    for (int id = 254; id <= 270; ++id) {
      const host::Rect r = Item(id);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= inside.right && r.bottom <= inside.bottom) << id;
      if (id >= 257) buttons.push_back(r);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
      // Starting at i + 1 compares each pair once and no button with itself: 14 buttons give 91
      // pairs.
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(buttons[i].Intersects(buttons[j])) << 257 + i << " and " << 257 + j;
      }
    }
    // The board's inlay frames the column of controls; the capital line,
    // the playing time and the meter stay clear of its frame line.
    const media::BoardInlay inlay = media::ReceptionInlay(board.Width(), board.Height());
    for (const host::Rect& r : buttons) {
      // Strict comparisons: a button that reaches the frame line fails. The text lines and the
      // meter below may end exactly at the line, since right and bottom lie just outside a
      // rectangle.
      EXPECT_TRUE(r.left > inlay.left && r.top > inlay.top && r.right < inlay.right && r.bottom < inlay.bottom)
          << r.left << "," << r.top;
    }
    for (int id : {ui::kItemCapitalLine, ui::kItemPlayingTime}) EXPECT_LE(Item(id).bottom, inlay.top) << id;
    EXPECT_LE(Item(ui::kItemMeterArea).right, inlay.left);
    // The pictures are drawn: the lobby, the floor and the board are not
    // the dialog's plain background.
    const QImage image = host::RenderWindow(window_);
    const QImage blank(image.size(), image.format());
    // Looks at every seventh pixel in both directions and counts those with at least one channel
    // below 0xE8. In the small lobby of 394 by 313 that is 57 times 45, or 2565 samples, of which
    // more than 100 must be coloured.
    auto differs = [&](const host::Rect& r) {
      int coloured = 0;
      for (int y = r.top; y < r.bottom; y += 7) {
        for (int x = r.left; x < r.right; x += 7) {
          const QRgb p = image.pixel(x, y);
          // Neither white nor the dialog's grey.
          if (qRed(p) < 0xE8 || qGreen(p) < 0xE8 || qBlue(p) < 0xE8) ++coloured;
        }
      }
      return coloured;
    };
    EXPECT_GT(differs(lobby), 100);
    EXPECT_GT(differs(floor), 20);
    // The board's strip left of the button column, below the text lines.
    const host::Rect strip{board.left, board.top + board.Height() / 3, board.left + 60, board.bottom};
    EXPECT_GT(differs(strip), 20);
    const std::string name = "ui_reception_size" + std::to_string(c.size) + ".png";
    EXPECT_TRUE(image.save(QString::fromStdString(ui_test::SnapshotPath(name))));
  }
}

TEST_F(ReceptionTest, TheCapitalLineShowsTheCapital) {
  OpenReception(ui::kRoomSmall);
  SetCapitalTenths(12345);
  // Written after SetCapitalTenths, which would reset it to 0. 12345 tenths are 1234.5 and the 6
  // hundredths make it 1234.56.
  settings_.SetI16(Preferences::kCapitalHundredths, 6);
  // The settings were changed after the panel had opened, so the line is refreshed explicitly.
  panel_->ShowCapital();
  // rfind with position 0 is a test for a prefix; what follows the amount, such as the currency,
  // is left open.
  EXPECT_EQ(host::GetItemText(panel_->panelDialog(), ui::kItemCapitalLine).rfind("Eigenes Kapital:  1234.56", 0),
            0u)
      << host::GetItemText(panel_->panelDialog(), ui::kItemCapitalLine);
}

TEST_F(ReceptionTest, LernenEntersTheLearningRoom) {
  OpenReception(ui::kRoomMedium);
  // Both stake settings start out nonzero, so the zeros checked below can only come from entering
  // the room.
  settings_.SetI32(Preferences::kStakePerPoint, 50);
  settings_.SetI16(Preferences::kStakeModifiers + 2, 0x7);
  SetCapitalTenths(5000);
  ClickRoom(ui::kRoomLernen);
  EXPECT_EQ(view_->phase(), ui::kPhaseReady);
  EXPECT_EQ(view_->GetRoom(), ui::kRoomLernen);
  EXPECT_EQ(settings_.PlayMode(), ui::kModeLearning);
  EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 0);
  EXPECT_EQ(settings_.I16(Preferences::kStakeModifiers + 2), 0);
  EXPECT_EQ(settings_.CapitalTenths(), 5000);  // no entrance to pay
  EXPECT_FALSE(panel_->controlsShown());
  EXPECT_FALSE(host::IsItemVisible(panel_->panelDialog(), ui::kItemFirstRoom));
}

TEST_F(ReceptionTest, AnAffordableRoomIsEnteredAndOneStakeIsPaid) {
  for (int room = ui::kRoomFreizeit; room <= ui::kRoomDeath; ++room) {
    SCOPED_TRACE(room);
    OpenReception(ui::kRoomSmall);
    // Large enough that the capital decides nothing here; the outcome rests on the entrance
    // dialog's answer.
    SetCapitalTenths(10'000'000);  // 1,000,000 units
    int asked = 0;
    // Stands in for the entrance dialog, which stores the stake itself and answers by its return
    // value: 1 enters the room, 0 stays at the reception, -1 sends the table to the cemetery. The
    // tests further down use the other two answers.
    ui::ReceptionHooks().showEntranceDialog = [&](int r, ui::TableView* view) {
      ++asked;
      EXPECT_EQ(r, room);
      EXPECT_EQ(view, view_);
      settings_.SetI32(Preferences::kStakePerPoint, 250);  // 2.50
      return 1;
    };
    ClickRoom(room);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view_->phase(), ui::kPhaseReady);
    EXPECT_EQ(view_->GetRoom(), room);
    // The stake is kept in hundredths and the capital in tenths: 250 is 2.50, or 25 tenths,
    // leaving 9,999,975.
    EXPECT_EQ(settings_.CapitalTenths(), 10'000'000 - 25);
    EXPECT_FALSE(panel_->controlsShown());
  }
}

TEST_F(ReceptionTest, WithoutTheDialogTheStakeLiesInTheMiddleOfTheRange) {
  OpenReception(ui::kRoomSmall);
  SetCapitalTenths(100'000);  // 10,000 units
  // No entrance hook is installed, so the panel has to choose a stake by itself.
  ClickRoom(ui::kRoomClub);
  double min = 0;
  double max = 0;
  ui::GetRoomStakeRange(ui::kRoomClub, min, max, 0, view_->IsStakePerPoint());
  const int32_t stake = settings_.I32(Preferences::kStakePerPoint);
  // The range comes in units and the stake in hundredths, hence the factor 100: a range of 0.01 to
  // 0.2 allows stakes from 1 to 20. Any stake between the two ends passes.
  EXPECT_GE(stake, int32_t(min * 100));
  EXPECT_LE(stake, int32_t(max * 100));
  EXPECT_EQ(view_->phase(), ui::kPhaseReady);
  EXPECT_EQ(view_->GetRoom(), ui::kRoomClub);
}

TEST_F(ReceptionTest, ARoomTheCapitalCannotAffordIsRefusedAndTheThirdAttemptEndsInTheCemetery) {
  OpenReception(ui::kRoomMedium);
  SetCapitalTenths(100);  // 10 units: below the minimum stake of Death
  std::vector<int> causes;
  // Collects the causes in a list rather than in one variable, so a second call of the hook would
  // show as well.
  ui::ReceptionHooks().showCemetery = [&](int cause) { causes.push_back(cause); };
  ClickRoom(ui::kRoomDeath);
  EXPECT_EQ(view_->phase(), ui::kPhaseReception);
  ClickRoom(ui::kRoomDeath);
  EXPECT_EQ(view_->phase(), ui::kPhaseReception);
  EXPECT_TRUE(causes.empty());
  ClickRoom(ui::kRoomDeath);
  EXPECT_EQ(view_->phase(), ui::kPhaseCemetery);
  EXPECT_EQ(causes, std::vector<int>{1});
  // Refused attempts cost nothing.
  EXPECT_EQ(settings_.CapitalTenths(), 100);
  // The stay has ended: the buttons stay shown but disabled, and a click on
  // one beeps.
  EXPECT_TRUE(panel_->stayEnded());
  EXPECT_TRUE(host::IsItemVisible(panel_->panelDialog(), ui::kItemFirstRoom));
  EXPECT_FALSE(host::IsItemEnabled(panel_->panelDialog(), ui::kItemFirstRoom));
  // Compared with a reading taken just before the click, so beeps from the refusals above do not
  // matter.
  const int beeps = backend_->beeps();
  const host::Rect r = Item(ui::kItemFirstRoom);
  panel_->Click(r.left + 2, r.top + 2, false);
  EXPECT_EQ(backend_->beeps(), beeps + 1);
  // The command is sent past the disabled button, because the panel itself must also ignore it
  // once the stay has ended.
  panel_->OnCommand(ui::kItemFirstRoom);
  EXPECT_EQ(view_->phase(), ui::kPhaseCemetery);
}

TEST_F(ReceptionTest, AnEntranceRefusedByTheDialogSendsTheTableToTheCemetery) {
  OpenReception(ui::kRoomSmall);
  int cause = 0;
  // An answer of -1 ends in the cemetery on the first click, unlike a capital that is too small,
  // which is turned away twice before.
  ui::ReceptionHooks().showEntranceDialog = [](int, ui::TableView*) { return -1; };
  ui::ReceptionHooks().showCemetery = [&](int c) { cause = c; };
  ClickRoom(ui::kRoomZocker);
  EXPECT_EQ(view_->phase(), ui::kPhaseCemetery);
  EXPECT_EQ(cause, 1);
}

TEST_F(ReceptionTest, ACancelledEntranceStaysAtTheReception) {
  OpenReception(ui::kRoomSmall);
  SetCapitalTenths(10'000'000);
  // An answer of 0 is a cancel: nothing is paid, the phase stays and the buttons remain usable.
  ui::ReceptionHooks().showEntranceDialog = [](int, ui::TableView*) { return 0; };
  ClickRoom(ui::kRoomHoliday);
  EXPECT_EQ(view_->phase(), ui::kPhaseReception);
  EXPECT_EQ(settings_.CapitalTenths(), 10'000'000);
  EXPECT_TRUE(host::IsItemEnabled(panel_->panelDialog(), ui::kItemFirstRoom));
}

TEST_F(ReceptionTest, TheStrongerRoomsRaiseTheComputerOpponents) {
  struct Case {
    int room, before, after;
  };
  // The values lie on both sides of each limit. In rooms 5 and 6 the kinds 12 and 13 become 20
  // while 14 stays; in rooms 7 and 8 the kinds 20 and 23 become 25 while 24 stays; room 4 leaves a
  // 3 as it is.
  const Case cases[] = {{5, 12, 20}, {6, 13, 20}, {5, 14, 14}, {7, 20, 25}, {8, 23, 25}, {7, 24, 24}, {4, 3, 3}};
  OpenReception(ui::kRoomSmall);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // The kinds are 32-bit values in a row, so a seat's offset is four times its number: + 4 and +
    // 8 below are the two opponents.
    for (int seat = 0; seat < 3; ++seat) settings_.SetI32(Preferences::kSeatKinds + 4 * seat, c.before);
    // Starts from the learning mode, so that the normal mode checked below must have been set by
    // PrepareRoom.
    settings_.SetI16(Preferences::kPlayMode, ui::kModeLearning);
    panel_->PrepareRoom(c.room, false);
    EXPECT_EQ(settings_.I32(Preferences::kSeatKinds), c.before);  // the local seat stays
    EXPECT_EQ(settings_.I32(Preferences::kSeatKinds + 4), c.after);
    EXPECT_EQ(settings_.I32(Preferences::kSeatKinds + 8), c.after);
    EXPECT_EQ(settings_.PlayMode(), ui::kModeNormal);
  }
}

TEST_F(ReceptionTest, TheRadioButtonsChooseOneCardGame) {
  OpenReception(ui::kRoomSmall);
  host::headless::ClickItem(panel_->panelDialog(), ui::kItemSchafkopf);
  host::headless::DispatchPending();
  EXPECT_EQ(panel_->ChosenGameKind(), 2);
  EXPECT_EQ(host::GetItemCheck(panel_->panelDialog(), ui::kItemSkat), 0);
  std::vector<int> kinds;
  // The rules button has to hand over the kind chosen by the radio buttons, here 2.
  ui::ReceptionHooks().runRulesDialog = [&](int kind) { kinds.push_back(kind); };
  host::headless::ClickItem(panel_->panelDialog(), ui::kItemRules);
  host::headless::DispatchPending();
  EXPECT_EQ(kinds, std::vector<int>{2});
}

TEST_F(ReceptionTest, TheReturnFlightEndsTheStay) {
  OpenReception(ui::kRoomSmall);
  bool allowed = false;
  // The flag is captured by reference, so one hook first refuses the flight and later allows it.
  // Only an allowed flight ends the stay.
  ui::ReceptionHooks().showReturnFlight = [&](double) { return allowed; };
  host::headless::ClickItem(panel_->panelDialog(), ui::kItemReturnFlight);
  host::headless::DispatchPending();
  EXPECT_FALSE(panel_->stayEnded());
  allowed = true;
  host::headless::ClickItem(panel_->panelDialog(), ui::kItemReturnFlight);
  host::headless::DispatchPending();
  EXPECT_TRUE(panel_->stayEnded());
  EXPECT_FALSE(host::IsItemEnabled(panel_->panelDialog(), ui::kItemFirstRoom + 3));
}

TEST_F(ReceptionTest, TheFirstIdleClipComesAfter150TicksAndOnlyOnce) {
  OpenReception(ui::kRoomSmall);
  std::vector<std::pair<int, int>> clips;  // clip, voice
  ui::Services().playMovie = [&](host::WindowId, int clip, int, int voice, int, int, int) {
    clips.emplace_back(clip, voice);
    return true;
  };
  // The first call only starts the count. At 1150 exactly 150 ticks have passed, which is not
  // enough; the clip needs more than 150 and comes at 1151.
  panel_->OnTimer(1000, 0);
  panel_->OnTimer(1150, 0);
  EXPECT_TRUE(clips.empty());
  panel_->OnTimer(1151, 0);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0], std::make_pair(43, 1425));
  // The next clip waits 900 ticks from the mark set after the first one.
  const int32_t mark = panel_->nextClipMark();
  panel_->OnTimer(mark + 900, 0);
  EXPECT_EQ(clips.size(), 1u);
  panel_->OnTimer(mark + 901, 0);
  ASSERT_EQ(clips.size(), 2u);
  // The panel may pick any of these three clips, so the test must not insist on one.
  EXPECT_TRUE(clips[1].first == 45 || clips[1].first == 46 || clips[1].first == 47) << clips[1].first;
  EXPECT_EQ(clips[1].second, 0);
}

// A control pressed while the greeting's voice line plays (inside its wait)
// is not lost: it is carried out by the first timer step after the line.
TEST_F(ReceptionTest, AClickDuringTheGreetingCountsOnceTheVoiceHasEnded) {
  struct Case {
    int item;
    int kind;  // the card game chosen afterwards
    bool entersLearning;
  };
  for (const Case& c : {Case{ui::kItemSchafkopf, 2, false}, Case{ui::kItemDoppelkopf, 1, false},
                        Case{ui::kItemFirstRoom, 0, true}}) {
    SCOPED_TRACE(c.item);
    OpenReception(ui::kRoomSmall);
    int waits = 0;
    // The panel learns from this depth whether a voice line is being waited for. The counter is 1
    // only while the fake greeting below runs, and 0 before and after it.
    ui::Services().soundWaitDepth = [&] { return waits; };
    ui::Services().playMovie = [&](host::WindowId, int clip, int, int voice, int, int, int) {
      if (clip == 43 && voice == 1425) {
        // The person clicks while the line's pause runs its own loop.
        ++waits;
        host::headless::ClickItem(panel_->panelDialog(), c.item);
        host::headless::DispatchPending();
        // A timer step inside the wait must leave the click pending; the check after it shows that
        // the choice is still Skat.
        panel_->OnTimer(1160, 0);
        EXPECT_EQ(panel_->ChosenGameKind(), 0) << "carried out inside the voice's wait";
        --waits;
      }
      return true;
    };
    panel_->OnTimer(1000, 0);
    panel_->OnTimer(1151, 0);
    // The greeting has returned, but its own timer step does not carry out the click. The item
    // stays in pendingCommand until the step at 1170, after which 0 means that nothing waits.
    EXPECT_EQ(panel_->pendingCommand(), c.item);
    panel_->OnTimer(1170, 0);
    EXPECT_EQ(panel_->pendingCommand(), 0);
    EXPECT_EQ(panel_->ChosenGameKind(), c.kind);
    // Compares two truth values, so it also fails if a radio button were to enter the learning
    // room.
    EXPECT_EQ(view_->phase() == ui::kPhaseReady && view_->GetRoom() == ui::kRoomLernen, c.entersLearning);
    // Reset within the loop, because the lambdas refer to this pass's own counter, which ends with
    // the pass.
    ui::Services() = ui::TableServices{};
  }
}

TEST_F(ReceptionTest, TheGreetingWaitsUntilTheStartUpDialogsHaveClosed) {
  OpenReception(ui::kRoomSmall);
  std::vector<int> clips;
  ui::Services().playMovie = [&](host::WindowId, int clip, int, int, int, int, int) {
    clips.push_back(clip);
    return true;
  };
  // A start-up dialog is active when the greeting is due.
  const host::WindowId dialog = host::CreateWindow("UiTestMain", "Hinweise", host::kWsVisible | host::kWsCaption,
                                                   host::Rect::FromSize(40, 40, 200, 100));
  host::SetActiveWindow(dialog);
  panel_->OnTimer(1000, 0);
  panel_->OnTimer(1200, 0);
  // By now 600 ticks have passed since the first call, far more than the 150 the greeting needs,
  // so only the active dialog can be holding it back. The greeting is postponed and not dropped:
  // it comes at 1601.
  panel_->OnTimer(1600, 0);
  EXPECT_TRUE(clips.empty());
  // Closed: the next tick greets, once.
  host::DestroyWindow(dialog);
  host::SetActiveWindow(ui::MainWindow);
  panel_->OnTimer(1601, 0);
  panel_->OnTimer(1602, 0);
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips[0], 43);
  EXPECT_EQ(std::count(clips.begin(), clips.end(), 43), 1);
}

// ---- A whole stay through the room dialogs ------------------------------------

// The reception with the program's room dialogs, driven by a script of
// steps that act on the modal dialog on top while its loop waits.
class StayTest : public ReceptionTest {
 protected:
  using Step = std::function<void(host::WindowId)>;
  // Everything a stay needs is in place before a test opens the reception: rule records, the
  // dialogs' context, the recording hooks and the settings. Tests that want other start values
  // change the settings first and open the reception afterwards.
  void SetUp() override {
    ReceptionTest::SetUp();
    ASSERT_TRUE(platform::CreateRuleRecords());
    platform::SchafkopfRules(platform::SchafkopfRulesRecord()).SetCurrencyName("Taler");
    ui::RoomDialogContext& rooms = ui::RoomDialogs();
    rooms.settings = &settings_;
    rooms.doppelkopfRules = platform::DoppelkopfRulesRecord();
    rooms.schafkopfRules = platform::SchafkopfRulesRecord();
    rooms.owner = main_;
    ui::InstallRoomDialogs();
    // Set after InstallRoomDialogs, so that this hook is the one that stays. It notes the cause
    // and then still shows the real cemetery, which means a script needs a step to close it.
    ui::ReceptionHooks().showCemetery = [this](int cause) {
      causes_.push_back(cause);
      ui::ShowCemetery(cause);
    };
    ui::Services().playMovie = [this](host::WindowId, int clip, int, int, int, int, int) {
      clips_.push_back(clip);
      return true;
    };
    ui::Services().writeSettings = [this] {
      ++writes_;
      return true;
    };
    // A modal dialog runs its own loop, so the test cannot act after the call that opens it. The
    // idle handler does so from inside that loop, one step at a time.
    backend_->SetIdleHandler([this] { return NextStep(); });
    // A stay in progress: its capital and needs come from the settings.
    SetCapitalTenths(1000);  // 100.00
    settings_.SetI16(Preferences::kDrinkLevel, 1500);
    settings_.SetI16(Preferences::kFoodLevel, 3000);
    settings_.SetI16(Preferences::kDrinkPerDay, 2400);
    settings_.SetI16(Preferences::kFoodPerDay, 2400);
    settings_.SetI32(Preferences::kSeriesEnd, 1);
  }
  void TearDown() override {
    // Taken down in reverse: first the handler, which would still run steps of this object, then
    // the context, which points to the rule records, and the records themselves last, after the
    // table has closed.
    backend_->SetIdleHandler({});
    ui::RoomDialogs() = ui::RoomDialogContext{};
    ReceptionTest::TearDown();
    platform::DisposeRuleRecords();
  }
  // Must be called before the action that opens the dialog. Replaces the former steps and starts
  // at the first one again.
  void Script(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
  }
  static Step Click(int id) {
    // The step runs long after this function has returned, so it keeps its arguments by value.
    return [id](host::WindowId d) { host::headless::ClickItem(d, id); };
  }
  static Step Type(int id, std::string text) {
    return [id, text](host::WindowId d) { host::headless::TypeIntoItem(d, id, text); };
  }
  static Step Choose(int id, int index) {
    return [id, index](host::WindowId d) { host::headless::AcceptEntry(d, id, index); };
  }
  // The modal dialog on top (the table window is a dialog too).
  host::WindowId TopDialog() const {
    const std::vector<host::WindowId> windows = host::GetTopLevelWindows();
    // Walks the list from its end and takes the first visible dialog other than the table. Without
    // that exception a step would go to the table window whenever no modal dialog is open.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      if (*it != window_ && host::IsDialog(*it) && host::IsVisible(*it)) return *it;
    }
    return 0;
  }
  // Returns true if a step was carried out and false if there was nothing to do. Without a dialog
  // the step is kept for later and not used up.
  bool NextStep() {
    if (next_ >= steps_.size()) return false;
    const host::WindowId dialog = TopDialog();
    if (dialog == 0) return false;
    // The index moves on before the step runs, so a step that opens a further dialog finds the
    // following step next and not itself again.
    steps_[next_++](dialog);
    return true;
  }
  void ClickPanel(int id) {
    host::headless::ClickItem(panel_->panelDialog(), id);
    host::headless::DispatchPending();
  }

  std::vector<Step> steps_;
  // Index of the next step and thus also the number of steps done; tests compare it with the
  // script's length to see that the dialogs really appeared.
  size_t next_ = 0;
  std::vector<int> causes_;
  std::vector<int> clips_;
  int writes_ = 0;
};

TEST_F(StayTest, FromTheArrivalThroughARoomAndAMealToTheFlightHome) {
  OpenReception(ui::kRoomMedium);
  // The stay goes on: no fresh start values.
  EXPECT_EQ(settings_.CapitalTenths(), 1000);
  ASSERT_NE(panel_->meter(), nullptr);
  EXPECT_DOUBLE_EQ(panel_->meter()->drink(), 1500.0);
  EXPECT_NE(host::GetItemText(panel_->panelDialog(), ui::kItemCapitalLine).find("100.00 Taler"), std::string::npos);

  // Freizeit with a series that never ends: 0.20 a point, paid once at
  // the entrance.
  ASSERT_TRUE(view_->IsStakePerPoint());
  Script({Type(136, "0,2"), Click(1)});
  ClickRoom(ui::kRoomFreizeit);
  EXPECT_EQ(next_, 2u);
  EXPECT_EQ(view_->phase(), ui::kPhaseReady);
  EXPECT_EQ(view_->GetRoom(), ui::kRoomFreizeit);
  EXPECT_EQ(settings_.I32(Preferences::kStakePerPoint), 20);
  // 0.20 a point is stored as 20 hundredths, which is 2 tenths: 1000 - 2 = 998.
  EXPECT_EQ(settings_.CapitalTenths(), 998);
  EXPECT_EQ(view_->needsMeter(), panel_->meter());
  EXPECT_GE(writes_, 1);
  // Time passes at the table: the needs run down.
  view_->OnTimer(100, 0);
  view_->OnTimer(100 + 216000, 0);  // a tenth of a day
  EXPECT_NEAR(panel_->meter()->drink(), 1500.0 - 240.0, 1e-9);
  EXPECT_EQ(settings_.I16(Preferences::kDrinkLevel), 1260);

  // Back at the reception: water and a salad.
  view_->SetPhase(ui::kPhaseReception, false);
  Script({Choose(212, 4), Choose(213, 12), Click(1)});
  ClickPanel(ui::kItemMeal);
  EXPECT_EQ(next_, 3u);
  // The meal costs 2.00 and 5.00, or 20 and 50 tenths: 998 - 70 = 928, shown as 92.80. Both
  // choices add to the drink level, 500 and 50.
  EXPECT_EQ(settings_.CapitalTenths(), 998 - 20 - 50);
  EXPECT_EQ(settings_.I16(Preferences::kDrinkLevel), 1260 + 500 + 50);
  EXPECT_NE(host::GetItemText(panel_->panelDialog(), ui::kItemCapitalLine).find("92.80 Taler"), std::string::npos);

  // Not yet the fare home; then, rich, the flight ends the stay.
  ClickPanel(ui::kItemReturnFlight);
  EXPECT_FALSE(panel_->stayEnded());
  // With 92.80 the flight is turned down by a message box, and the stay goes on.
  ASSERT_EQ(backend_->messageBoxes().size(), 1u);
  SetCapitalTenths(100000);
  Script({Click(1)});
  ClickPanel(ui::kItemReturnFlight);
  EXPECT_TRUE(panel_->stayEnded());
  EXPECT_FALSE(ui::StayRunning(settings_));
  EXPECT_FALSE(host::IsItemEnabled(panel_->panelDialog(), ui::kItemFirstRoom));
  // Flying home ends the stay without the cemetery.
  EXPECT_TRUE(causes_.empty());
}

// Deals played at the table of a room book their money into the capital.
TEST_F(StayTest, TheDealsOfARoomAreBookedIntoTheCapital) {
  settings_.SetI16(Preferences::kAutoContinue, 0);
  settings_.SetI16(Preferences::kPlayPauseTenths, 0);
  game_.SetComputerSeats(false, true, true);
  OpenReception(ui::kRoomMedium);
  Script({Type(136, "0,2"), Click(1)});
  ClickRoom(ui::kRoomFreizeit);
  ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  // Both parts are joined into hundredths: 10 * 1000 = 10000 at the start, and 9980 after the
  // entrance of 0.20.
  const int32_t afterEntrance = 10 * settings_.CapitalTenths() + settings_.CapitalHundredths();
  EXPECT_EQ(afterEntrance, 10000 - 20);
  auto active = [this](int id) { return host::IsItemVisible(window_, id) && host::IsItemEnabled(window_, id); };
  auto press = [this](int id) {
    host::headless::ClickItem(window_, id);
    host::headless::DispatchPending();
  };
  bool changed = false;
  for (int deal = 0; deal < 3; ++deal) {
    // The first deal is started by a click into the table, the later ones by the button that the
    // finished game shows.
    if (deal == 0) {
      host::headless::Click(window_, {400, 150});
      host::headless::DispatchPending();
    } else {
      press(ui::kItemNewDeal);
    }
    const int32_t before = 10 * settings_.CapitalTenths() + settings_.CapitalHundredths();
    // The person passes and plays the suggested cards.
    for (int steps = 0; steps < 400 && view_->phase() != ui::kPhaseGameOver; ++steps) {
      if (view_->phase() == ui::kPhaseBidding) {
        ASSERT_TRUE(active(ui::kItemPass));
        press(ui::kItemPass);
      } else if (view_->phase() == ui::kPhasePlaying) {
        if (view_->continuePending()) {
          press(ui::kItemContinue);
          continue;
        }
        uint8_t hand[10] = {};
        game_.GetHand(hand, 0);
        const int card = game_.SuggestCard();
        // std::find returns the end if the suggested card is not in the hand, which gives place 10
        // and fails the assertion before handRect is asked.
        const int place = int(std::find(hand, hand + 10, card) - hand);
        ASSERT_LT(place, 10);
        const host::Rect r = view_->handRect(place);
        host::headless::DoubleClick(window_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        host::headless::DispatchPending();
      } else {
        FAIL() << "phase " << int(view_->phase());
      }
    }
    ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
    const int32_t after = 10 * settings_.CapitalTenths() + settings_.CapitalHundredths();
    // Every booking is whole points at 0.20 a point.
    EXPECT_EQ((after - before) % 20, 0) << deal;
    // A single deal may leave the capital as it was, so just one of the three has to change it.
    changed = changed || after != before;
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(view_->needsMeter(), panel_->meter());
}

TEST_F(StayTest, StarvingAtTheTableEndsInTheCemetery) {
  settings_.SetI16(Preferences::kFoodLevel, 1);
  // At 2,160,000 ticks a day, 3000 ticks use up 30000 * 3000 / 2,160,000, or about 41.7, far more
  // than the single unit of food left.
  settings_.SetI16(Preferences::kFoodPerDay, 30000);
  OpenReception(ui::kRoomSmall);
  ClickRoom(ui::kRoomLernen);
  ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  // The script is ready before the timer runs, because the cemetery dialog opens inside OnTimer
  // and has to be closed there.
  Script({Click(1)});
  view_->OnTimer(10, 0);
  view_->OnTimer(10 + 3000, 0);
  EXPECT_EQ(causes_, std::vector<int>{ui::kCauseStarved});
  EXPECT_EQ(view_->phase(), ui::kPhaseCemetery);
  // The reception shows its buttons again, all disabled: the stay is over.
  EXPECT_TRUE(panel_->stayEnded());
  EXPECT_TRUE(host::IsItemVisible(panel_->panelDialog(), ui::kItemMeal));
  EXPECT_FALSE(host::IsItemEnabled(panel_->panelDialog(), ui::kItemMeal));
  EXPECT_FALSE(ui::StayRunning(settings_));
}

TEST_F(StayTest, ARefusedEntranceEndsInTheCemetery) {
  // A series of ten games: the stake is one per game won.
  settings_.SetI32(Preferences::kSeriesEnd, 8);
  settings_.SetI32(Preferences::kSeriesGames, 10);
  OpenReception(ui::kRoomSmall);
  // Set after the opening, so that the stay is already running when the money turns out too little
  // for the Club.
  SetCapitalTenths(100);  // 10.00, the Club asks at least 90
  Script({Click(1), Click(1), Click(1), Click(1)});
  ClickRoom(ui::kRoomClub);
  EXPECT_EQ(causes_, std::vector<int>{ui::kCauseRefused});
  EXPECT_EQ(clips_, (std::vector<int>{49, 49, 48, 50}));
  EXPECT_EQ(view_->phase(), ui::kPhaseCemetery);
  EXPECT_TRUE(panel_->stayEnded());
  EXPECT_FALSE(ui::StayRunning(settings_));
}

TEST_F(StayTest, StarvingAtTheReceptionEndsInTheCemeteryOnce) {
  settings_.SetI16(Preferences::kFoodLevel, 1);
  settings_.SetI16(Preferences::kFoodPerDay, 30000);
  OpenReception(ui::kRoomSmall);
  Script({Click(1)});
  panel_->OnTimer(10, 0);
  panel_->OnTimer(10 + 3000, 0);
  EXPECT_EQ(causes_, std::vector<int>{ui::kCauseStarved});
  EXPECT_EQ(clips_.back(), 51);
  EXPECT_EQ(view_->phase(), ui::kPhaseCemetery);
  EXPECT_TRUE(panel_->deathHandled());
  // Later steps with the food still used up must not open the cemetery again; deathHandled marks
  // that it has been shown.
  panel_->OnTimer(10 + 6000, 0);
  panel_->OnTimer(10 + 9000, 0);
  EXPECT_EQ(causes_, std::vector<int>{ui::kCauseStarved});
}

TEST_F(StayTest, TheTablesCausesReachTheCemetery) {
  OpenReception(ui::kRoomSmall);
  for (int cause : {ui::kCauseLeftRoom, ui::kCauseCannotPay}) {
    // A new script for each cause, as each call opens a dialog of its own. The count of 1 shows
    // that it appeared and was closed.
    Script({Click(1)});
    ui::SendToCemetery(cause);
    EXPECT_EQ(next_, 1u);
  }
  EXPECT_EQ(causes_, (std::vector<int>{ui::kCauseLeftRoom, ui::kCauseCannotPay}));
  EXPECT_EQ(clips_, (std::vector<int>{53, 54}));
}

TEST_F(StayTest, ANewGameAfterTheEndOfAStayStartsAFreshOne) {
  // Ends the stay before the opening, which otherwise would carry on with the 100.00 and the drink
  // level of 1500 from SetUp. The limits below exclude both old values.
  ui::EndStay(&settings_);
  OpenReception(ui::kRoomSmall);
  EXPECT_TRUE(ui::StayRunning(settings_));
  EXPECT_GE(settings_.CapitalTenths(), 300);
  EXPECT_LT(settings_.CapitalTenths(), 500);
  // With 300 to 499 tenths and one hundredth, the new capital lies between 30.01 and 49.91.
  EXPECT_EQ(settings_.CapitalHundredths(), 1);
  EXPECT_LT(panel_->meter()->drink(), 300.0);
}

TEST_F(StayTest, TheStrongerRoomsChooseTheirLeagueOpponentsAndTheLearningRoomForgives) {
  OpenReception(ui::kRoomSmall);
  panel_->PrepareRoom(ui::kRoomZocker, true);
  // Bits 10 to 25 are set here. The Death room below narrows this to bits 18 to 25, so its choice
  // is contained in the Zocker room's.
  EXPECT_EQ(settings_.U32(Preferences::kLeagueKinds), 0x03FFFC00u);
  EXPECT_EQ(settings_.U32(Preferences::kCupKinds), 0x03FFFC00u);
  panel_->PrepareRoom(ui::kRoomDeath, true);
  EXPECT_EQ(settings_.U32(Preferences::kLeagueKinds), 0x03FC0000u);
  // The four-player games keep their opponents in their rule records.
  platform::DoppelkopfRules dk(platform::DoppelkopfRulesRecord());
  for (int seat = 1; seat <= 3; ++seat) dk.SetDefaultSeatKind(seat, 3);
  // One seat gets a higher kind than the others, to show that 9 is kept while the two seats with 3
  // are raised to 12 and 11.
  dk.SetDefaultSeatKind(2, 9);
  // PrepareRoom goes by the card game chosen on the panel, so Doppelkopf is selected before its
  // record can change.
  ClickPanel(ui::kItemDoppelkopf);
  panel_->PrepareRoom(ui::kRoomSlumber, true);
  EXPECT_EQ(dk.DefaultSeatKind(1), 12);
  EXPECT_EQ(dk.DefaultSeatKind(2), 9);
  EXPECT_EQ(dk.DefaultSeatKind(3), 11);
  ClickPanel(ui::kItemSkat);
  // Set to 1 first, so that the 0 below shows that entering the learning room cleared it.
  settings_.SetI16(Preferences::kDiscardedLost, 1);
  ClickRoom(ui::kRoomLernen);
  EXPECT_EQ(settings_.I16(Preferences::kDiscardedLost), 0);
}

TEST(RoomStakeRange, TheRoomsRanges) {
  struct Case {
    int room, kind;
    bool perPoint;
    double min, max;
  };
  // The range depends on the room, on the card game and on whether the stake counts per point:
  // room 8 per point begins at 19 for Skat and at 20 for Schafkopf. Rooms 1 and 9 have no stakes
  // and give 0 for both ends.
  const Case cases[] = {
      {2, 0, false, 30, 100},    {8, 2, false, 25000, 200000}, {2, 0, true, 0.01, 0.2}, {6, 1, true, 18, 50},
      {7, 0, true, 6, 20},       {7, 2, true, 6, 21},          {8, 0, true, 19, 70},    {8, 2, true, 20, 70},
      {1, 0, true, 0, 0},        {9, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that the function also writes the zeros and does not merely leave the
    // arguments alone.
    double min = -1;
    double max = -1;
    ui::GetRoomStakeRange(c.room, min, max, c.kind, c.perPoint);
    EXPECT_DOUBLE_EQ(min, c.min) << c.room << "/" << c.kind;
    EXPECT_DOUBLE_EQ(max, c.max) << c.room << "/" << c.kind;
  }
}

}  // namespace
