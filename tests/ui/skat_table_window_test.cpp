/*
 * Feeds the table window messages, clicks and keys and checks which calls arrive at the view
 * behind it. Open installs a view that logs commands, keys and suggestions instead of acting on
 * them, while phase changes are logged and still carried out. Input made with the headless helpers
 * is followed by Dispatch before its effect is checked; messages sent directly to the window or
 * its procedure are checked at once. Game, settings and window come from the base fixture, which
 * also closes the table after each test.
 */
#include <vector>

#include "host/headless/headless.h"
#include "host/keys.h"
#include "game/score_sheet.h"
#include "host/loop.h"
#include "table_fixture.h"

namespace ui_test {
namespace {

// A table that records what the window procedure asks of it.
class RecordingTable : public ui::SkatTableViewWin {
 public:
  std::vector<int> commands;
  std::vector<int> keys;
  std::vector<int> phases;
  int suggestions = 0;
  // The base version is not called, so a click or an accepted list entry leaves a log entry and
  // does not move the game on.
  void Command(int id) override { commands.push_back(id); }
  void Key(int code) override { keys.push_back(code); }
  // Unlike the other overrides this one passes the call on, because the drag tests need the view
  // to be really in the playing phase.
  void SetPhase(int phase, bool restoring) override {
    phases.push_back(phase);
    SkatTableViewWin::SetPhase(phase, restoring);
  }
  void Suggest() override { ++suggestions; }
};

class TableWindowTest : public TableTest {
 protected:
  // Ownership of the recorder goes to the table: CloseTable deletes whatever view stands in the
  // table slot, so a test must not delete it.
  void Open(int roomSize = 0) {
    recorder_ = new RecordingTable;
    OpenTable(roomSize, recorder_);
    ASSERT_EQ(view_, recorder_);
    // Phases set while the window opens are dropped, so a test sees just the ones it causes
    // itself.
    recorder_->phases.clear();
  }
  void Dispatch() { host::headless::DispatchPending(); }
  // Not owned, and null in tests that open the table with OpenTable alone; after CloseTable it
  // must not be used.
  RecordingTable* recorder_ = nullptr;
};

TEST_F(TableWindowTest, TheWindowHasItsSlotAndTheContentSize) {
  Open(0);
  EXPECT_EQ(ui::TableWindow, window_);
  EXPECT_EQ(ui::WindowTable[ui::kSlotTable], window_);
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotTable], recorder_);
  EXPECT_EQ(host::GetClientRect(window_), (host::Rect{0, 0, 792, 557}));
  EXPECT_EQ(host::GetParent(window_), main_);
  // A second open brings back the same window.
  EXPECT_EQ(ui::OpenSkatTableWindow(&game_, &settings_, main_, true, false), window_);
}

TEST_F(TableWindowTest, CardsOnTheTableStayAboveTheStatusBarAndTheHandInTheWindow) {
  for (int size : {ui::kRoomMedium, ui::kRoomSmall, ui::kRoomLarge}) {
    SCOPED_TRACE(size);
    // Opening closes the previous table first, so view_ and window_ are new in each round and no
    // rectangle may be carried over.
    OpenTable(size);
    const host::Rect bar = view_->StatusRect();
    // An empty rectangle would make the comparisons below meaningless, hence the hard stop.
    ASSERT_FALSE(bar.IsEmpty());
    // The role text and the game line on the bar stay uncovered by the skat
    // and by every trick card, also the person's own lower one.
    for (int i = 0; i < 2; ++i) EXPECT_LE(view_->skatPlace(i).bottom, bar.top) << "skat place " << i;
    for (int seat = 0; seat < 3; ++seat) {
      EXPECT_LE(view_->trickPlace(seat).bottom, bar.top) << "trick place " << seat;
      EXPECT_GE(view_->trickPlace(seat).top, 0) << "trick place " << seat;
    }
    // The person's card still lies below the other two.
    EXPECT_GT(view_->trickPlace(0).top, view_->trickPlace(1).top);
    // Both rows of the hand lie whole inside the window.
    const host::Rect client = host::GetClientRect(window_);
    // The ten places start at or below the lower edge of the bar, which gives the order from top
    // to bottom: trick cards, bar, hand.
    for (int i = 0; i < 10; ++i) {
      EXPECT_LE(view_->handRect(i).bottom, client.bottom) << "hand place " << i;
      EXPECT_GE(view_->handRect(i).top, bar.bottom) << "hand place " << i;
    }
  }
}

TEST_F(TableWindowTest, ACombinationBoxBidsOnlyWhenTheSelectionIsAccepted) {
  Open();
  host::ShowItem(window_, ui::kItemBidList, true);
  host::ShowItem(window_, ui::kItemGameList, true);
  // Highlighting only moves the mark inside the open list. Entries 2 and 3 are marked here and the
  // command log has to stay empty.
  host::headless::HighlightEntry(window_, ui::kItemBidList, 2);
  host::headless::HighlightEntry(window_, ui::kItemGameList, 3);
  Dispatch();
  EXPECT_TRUE(recorder_->commands.empty());
  // Each acceptance is dispatched by itself, which fixes the order of the two commands compared
  // below.
  host::headless::AcceptEntry(window_, ui::kItemBidList, 2);
  Dispatch();
  host::headless::AcceptEntry(window_, ui::kItemGameList, 3);
  Dispatch();
  EXPECT_EQ(recorder_->commands, (std::vector<int>{ui::kItemBidList, ui::kItemGameList}));
}

// The game list, once chosen from with the mouse, has the focus and the
// keys of a list: the arrows step through its entries (without wrapping)
// and Return accepts the entry shown. The characters stay the table's:
// Return still starts the game there, '+' is still the table's key.
TEST_F(TableWindowTest, TheGameListTakesTheArrowsOnceChosenFromAndLeavesTheCharactersToTheTable) {
  Open();
  host::ShowItem(window_, ui::kItemGameList, true);
  const host::WindowId list = host::GetDialogItem(window_, ui::kItemGameList);
  const int entries = host::EntryCount(list);
  // The steps below climb to index 3, which takes at least four entries.
  ASSERT_GE(entries, 4);
  host::headless::AcceptEntry(window_, ui::kItemGameList, 1);
  Dispatch();
  EXPECT_EQ(host::GetFocus(), list);
  // Accepting entry 1 has itself logged a command; it is removed so that the later check sees only
  // what the keys cause.
  recorder_->commands.clear();
  struct Step {
    uint16_t key;
    int selection;
  };
  // Starting from entry 1: Down 2, Right 3, Up 2, Left 1, Up 0, and the last Up stays at 0 instead
  // of wrapping to the end.
  const Step steps[] = {{host::kKeyDown, 2}, {host::kKeyRight, 3}, {host::kKeyUp, 2},
                        {host::kKeyLeft, 1}, {host::kKeyUp, 0},    {host::kKeyUp, 0}};
  for (const Step& step : steps) {
    host::headless::PressKey(step.key);
    Dispatch();
    EXPECT_EQ(host::GetSelection(list), step.selection) << step.key;
  }
  // The selection is at 0, so entries - 1 presses reach the last entry and the remaining three
  // must leave it there.
  for (int i = 0; i < entries + 2; ++i) host::headless::PressKey(host::kKeyDown);
  Dispatch();
  EXPECT_EQ(host::GetSelection(list), entries - 1);
  EXPECT_TRUE(recorder_->keys.empty()) << "the arrows are the list's, not the card cursor's";
  EXPECT_TRUE(recorder_->commands.empty()) << "stepping through the list only shows the entry";
  // Return takes two ways: its key press makes the list accept the entry, which logs the command,
  // and its character '\r' goes to the view. Plus leaves only its character.
  host::headless::PressKey(host::kKeyReturn, '\r');
  host::headless::PressKey(host::kKeyPlus, '+');
  Dispatch();
  EXPECT_EQ(recorder_->commands, (std::vector<int>{ui::kItemGameList}));
  EXPECT_EQ(recorder_->keys, (std::vector<int>{'\r', '+'}));
}

// Item 207 is clicked like the others but is missing from the expected list: its click must not
// arrive as a command.
TEST_F(TableWindowTest, ButtonsReachTheViewAndHandspielDoesNot) {
  Open();
  for (int id : {201, 202, 203, 205, 206, 207, 212, 213, 214, 215}) {
    host::ShowItem(window_, id, true);
    host::headless::ClickItem(window_, id);
    Dispatch();
  }
  EXPECT_EQ(recorder_->commands, (std::vector<int>{201, 202, 203, 205, 206, 212, 213, 214, 215}));
}

TEST_F(TableWindowTest, ArrowKeysBecomeTheViewsKeyCodesAlsoFromTheMainWindow) {
  Open();
  const uint16_t arrows[] = {host::kKeyLeft, host::kKeyRight, host::kKeyUp, host::kKeyDown};
  // Left, Right, Up and Down arrive as 28, 29, 30 and 31. The same four are expected a second time
  // from the direct calls below.
  for (uint16_t key : arrows) host::SendMessage(window_, host::kMsgKeyDown, key, 0);
  // The main window hands its keys to the table procedure with the table
  // window as the window.
  for (uint16_t key : arrows) ui::SkatTableProc(ui::TableWindow, host::kMsgKeyDown, key, 0);
  host::SendMessage(window_, host::kMsgKeyDown, host::kKeyF5, 0);  // other keys: ignored here
  // A character message is passed on with its own code, so 'w' follows the arrow codes unchanged.
  ui::SkatTableProc(ui::TableWindow, host::kMsgChar, 'w', 1);
  EXPECT_EQ(recorder_->keys, (std::vector<int>{28, 29, 30, 31, 28, 29, 30, 31, 'w'}));
}

// The three announcements build on each other: Ouvert includes Schwarz, and Schwarz includes
// Schneider. Ticking one ticks those below it, clearing one clears those above it.
TEST_F(TableWindowTest, AnnouncementBoxesTickAndClearEachOther) {
  Open();
  const auto check = [this](int id) { return host::GetItemCheck(window_, id); };
  for (int id : {208, 209, 210}) host::ShowItem(window_, id, true);
  // The procedure is called directly here, without a click, so the box gets its new state by hand
  // before the command that reports it.
  host::SetItemCheck(window_, ui::kItemOuvert, 1);
  ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(ui::kItemOuvert, 0), 0);
  EXPECT_EQ(check(ui::kItemSchwarz), 1);
  EXPECT_EQ(check(ui::kItemSchneider), 1);
  host::SetItemCheck(window_, ui::kItemSchneider, 0);
  ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(ui::kItemSchneider, 0), 0);
  EXPECT_EQ(check(ui::kItemOuvert), 0);
  EXPECT_EQ(check(ui::kItemSchwarz), 0);
  // Schwarz pulls in Schneider below it but leaves Ouvert above it clear, so ticking works
  // downwards only.
  host::SetItemCheck(window_, ui::kItemSchwarz, 1);
  ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(ui::kItemSchwarz, 0), 0);
  EXPECT_EQ(check(ui::kItemSchneider), 1);
  EXPECT_EQ(check(ui::kItemOuvert), 0);
  // The procedure settles the boxes itself; the view's Command is not involved.
  EXPECT_TRUE(recorder_->commands.empty());
}

TEST_F(TableWindowTest, MenuCommandsOfTheTableMapOntoTheView) {
  Open();
  std::vector<int> passedOn;
  // The hook's result decides the procedure's answer: true for 802 becomes 1, false for 999
  // becomes 0. Dealing and suggesting are handled without asking it, so neither id shows up in
  // passedOn.
  ui::WindowCommands().command = [&](int id) {
    passedOn.push_back(id);
    return id == 802;
  };
  ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(ui::kCmdDealNow, 0), 0);
  EXPECT_EQ(recorder_->phases, (std::vector<int>{ui::kPhaseBidding}));
  ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(ui::kCmdSuggest, 0), 0);
  EXPECT_EQ(recorder_->suggestions, 1);
  EXPECT_EQ(ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(802, 0), 0), 1);
  // Without a reception panel an unknown command stays unhandled.
  EXPECT_EQ(ui::SkatTableProc(window_, host::kMsgCommand, host::MakeWParam(999, 0), 0), 0);
  EXPECT_EQ(passedOn, (std::vector<int>{802, 999}));
}

TEST_F(TableWindowTest, PaintDrawsTheViewAndColoursAreWhiteAndHollow) {
  Open();
  EXPECT_EQ(ui::SkatTableProc(window_, host::kMsgCtlColorDialog, 0, 0),
            host::BrushCode(host::Brush::Solid(host::kWhite)));
  // A hollow brush paints nothing, so the background behind a text item stays visible.
  EXPECT_EQ(ui::SkatTableProc(window_, host::kMsgCtlColorStatic, 0, 0), host::BrushCode(host::Brush::Hollow()));
  Paint();
  const QImage image = host::WindowImage(window_);
  // The table area shows the room, not the white dialog background.
  EXPECT_NE(image.pixel(400, 100), qRgb(255, 255, 255));
}

TEST_F(TableWindowTest, DraggingACardOntoTheRightTrickPlacePlaysIt) {
  Open();
  // Deals until a suit game is declared and leaves the trick places empty, ready for a first card.
  ASSERT_TRUE(Declare(game::kKindSuit));
  recorder_->SetPhase(ui::kPhasePlaying, true);
  struct Played {
    int index;
    bool dropped;
  };
  std::vector<Played> played;
  // Replaces the action at the end of a drag with a log entry, so both drags below can start from
  // the same card 3.
  recorder_->playCardAt = [&](host::Point, int index, bool dropped) { played.push_back({index, dropped}); };
  // Turns the pressed point into a hand index, which DragCard needs to know which card is taken
  // up.
  recorder_->onClick = [&](int x, int y, bool) {
    for (int i = 0; i < 10; ++i) {
      if (recorder_->handRect(i).Contains({x, y})) recorder_->DragCard({x, y}, host::kMsgLButtonDown, i);
    }
  };
  const host::Rect card = recorder_->handRect(3);
  const host::Point start{card.left + 20, card.top + 20};
  const host::Rect target = recorder_->trickPlace(2);
  // The pointer travels as far as the card has to, plus 10 pixels each way. With the card's left
  // edge at 100 and the target's at 300, the press is at 120 and the release at 330, so the card
  // would land at 310, just off the exact place.
  const host::Point drop{start.x + (target.left - card.left) + 10, start.y + (target.top - card.top) + 10};
  host::headless::MouseDown(window_, start);
  // Dispatched before the release, because the drag can only be observed while the button is down.
  Dispatch();
  EXPECT_TRUE(recorder_->dragActive());
  EXPECT_EQ(recorder_->draggedIndex(), 3);
  host::headless::MouseMove(window_, {start.x + 5, start.y - 40});
  host::headless::MouseUp(window_, drop);
  Dispatch();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].index, 3);
  EXPECT_TRUE(played[0].dropped);
  EXPECT_FALSE(recorder_->dragActive());
  // A drag that ends elsewhere only selects the card.
  host::headless::MouseDown(window_, start);
  // Released 3 and 2 pixels from the press, far from a trick place: the hook is still called, but
  // with dropped false.
  host::headless::MouseUp(window_, {start.x + 3, start.y + 2});
  Dispatch();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FALSE(played[1].dropped);
}

TEST_F(TableWindowTest, WhileWeiterIsPendingNothingIsDraggedUnlessTheLocalSeatLeads) {
  Open();
  ASSERT_TRUE(Declare(game::kKindSuit));
  recorder_->SetPhase(ui::kPhasePlaying, true);
  recorder_->setContinuePending(true);
  const host::Point p{recorder_->handRect(0).left + 5, recorder_->handRect(0).top + 5};
  recorder_->DragCard(p, host::kMsgLButtonDown, 0);
  // Who leads depends on the deal, so both outcomes are covered. If the local seat leads, the
  // press also sends the continue command once and the drag begins; otherwise neither happens.
  EXPECT_EQ(recorder_->dragActive(), game_.LocalSeatLeadsNext());
  if (game_.LocalSeatLeadsNext()) {
    EXPECT_EQ(recorder_->commands, (std::vector<int>{ui::kItemContinue}));
  } else {
    EXPECT_TRUE(recorder_->commands.empty());
  }
}

TEST_F(TableWindowTest, OutsideThePlayACardGoesStraightToThePlay) {
  Open();
  std::vector<bool> dropped;
  recorder_->playCardAt = [&](host::Point, int, bool d) { dropped.push_back(d); };
  recorder_->SetPhaseByte(ui::kPhaseDeclaring);
  // The card is given by index 2, so the point need not lie on it. The hook is called during the
  // press itself, with dropped false, and no drag is left open.
  recorder_->DragCard({10, 10}, host::kMsgLButtonDown, 2);
  EXPECT_EQ(dropped, (std::vector<bool>{false}));
  EXPECT_FALSE(recorder_->dragActive());
}

TEST_F(TableWindowTest, ClosingTheTableClosesItsChildWindowsAndResetsTheScoreSheet) {
  Open();
  host::WindowClass c;
  c.name = "UiTestInfo";
  c.proc = host::DefaultWindowProc;
  host::RegisterClass(c);
  // Created without naming the table as parent, so it can only disappear with the table if the
  // table's procedure looks it up in the slot.
  const host::WindowId info = host::CreateWindow("UiTestInfo", "Letzter Stich", host::kWsOverlapped,
                                                 host::Rect::FromSize(50, 60, 200, 100));
  ui::WindowTable[ui::kSlotLastTrick] = info;
  // The slot takes over this controller; the test does not delete it and expects the slot to be
  // null after closing.
  ui::WindowObjectTable[ui::kSlotLastTrick] = new ui::WindowController;
  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayToTheEnd();
  // The sheet must have rows before closing, or the zero afterwards would prove nothing.
  ASSERT_GT(game::sheet::RowCount(static_cast<const uint8_t*>(game_.scoreSheet())), 0);
  CloseTable();
  EXPECT_FALSE(host::IsWindow(info));
  EXPECT_EQ(ui::WindowTable[ui::kSlotLastTrick], 0u);
  EXPECT_EQ(ui::WindowObjectTable[ui::kSlotLastTrick], nullptr);
  // The game belongs to the fixture and outlives the window, so its sheet can still be read here.
  EXPECT_EQ(game::sheet::RowCount(static_cast<const uint8_t*>(game_.scoreSheet())), 0);
}

TEST_F(TableWindowTest, WithoutAViewTheProcedureOnlyUpdatesTheMenus) {
  int updates = 0;
  ui::WindowCommands().updateMenus = [&] { ++updates; };
  // No table has been opened in this test and the window is 0. The menu message runs the update
  // hook once; the arrow key after it must return 0 without reaching for a view.
  EXPECT_EQ(ui::SkatTableProc(0, host::kMsgInitMenu, 0, 0), 0);
  EXPECT_EQ(ui::SkatTableProc(0, host::kMsgKeyDown, host::kKeyLeft, 0), 0);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(ui::SkatTableProc(0, host::kMsgCtlColorDialog, 0, 0), host::BrushCode(host::Brush::Solid(host::kWhite)));
}

}  // namespace
}  // namespace ui_test
