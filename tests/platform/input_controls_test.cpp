/*
 * Checks the input latches and the helpers that address dialog items, scroll bars, menus and
 * windows by number. RecordEvent turns window messages into one shared set of latches, which the
 * query functions then read, so these tests reset the latches first. The control tests share a
 * fixture that builds a small dialog, makes it the current port and registers a table of windows.
 * Many failures show up as a beep or a message box, which the tests count on the headless backend.
 */
#include <array>

#include "platform/controls.h"
#include "platform/core/string_list.h"
#include "platform/input.h"
#include "window_fixture.h"

namespace platform {
namespace {

using testing::WindowTest;

TEST(RecordEventTest, LatchesByMessage) {
  Latches() = EventLatches{};
  // One message with the answer and latch state expected after it. Rows build on each other: a
  // message that leaves a latch alone must show the value from the row before.
  struct Step {
    uint32_t message;
    intptr_t lParam;
    bool answer;
    uint8_t down, up;
    int32_t x, y;
  };
  // A left press sets the down latch and clears the up latch, and a release does the reverse.
  // Right presses and double clicks move just the position. The command message is answered with
  // false and changes nothing, so 31, 41 stays.
  const Step steps[] = {
      {host::kMsgLButtonDown, host::PackPoint(10, 20), true, 1, 0, 10, 20},
      {host::kMsgMouseMove, host::PackPoint(11, 22), true, 1, 0, 11, 22},
      {host::kMsgLButtonUp, host::PackPoint(12, 23), true, 0, 1, 12, 23},
      {host::kMsgRButtonDown, host::PackPoint(30, 40), true, 0, 1, 30, 40},
      {host::kMsgLButtonDblClk, host::PackPoint(31, 41), true, 0, 1, 31, 41},
      {host::kMsgCommand, host::PackPoint(99, 99), false, 0, 1, 31, 41},
      // Positions are unsigned 16-bit values.
      {host::kMsgMouseMove, host::PackPoint(-1, 5), true, 0, 1, 65535, 5},
      {host::kMsgLButtonDown, host::PackPoint(1, 2), true, 1, 0, 1, 2},
      // Opening a dialog clears the down latch and the position, not the up latch.
      {host::kMsgLButtonUp, host::PackPoint(3, 4), true, 0, 1, 3, 4},
      {host::kMsgLButtonDown, host::PackPoint(5, 6), true, 1, 0, 5, 6},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(RecordEvent(1, s.message, 0, s.lParam), s.answer) << s.message;
    EXPECT_EQ(Latches().leftDown, s.down) << s.message;
    EXPECT_EQ(Latches().leftUp, s.up) << s.message;
    EXPECT_EQ(Latches().x, s.x) << s.message;
    EXPECT_EQ(Latches().y, s.y) << s.message;
  }
  // The last row left the down latch at 1 and the up latch at 0. Setting the latter by hand makes
  // it visible that the dialog message clears one and spares the other.
  Latches().leftUp = 1;
  EXPECT_TRUE(RecordEvent(1, host::kMsgInitDialog, 0, 0));
  EXPECT_EQ(Latches().leftDown, 0);
  EXPECT_EQ(Latches().leftUp, 1);
  EXPECT_EQ(Latches().x, 0);
  Point p{1, 1};
  // Different values for x and y would expose a swap: v comes from y and h from x.
  Latches().x = 7;
  Latches().y = 9;
  GetMousePosition(&p);
  EXPECT_EQ(p.v, 9);
  EXPECT_EQ(p.h, 7);
}

TEST(RecordEventTest, QueriesClearTheirLatch) {
  Latches() = EventLatches{};
  RecordEvent(1, host::kMsgLButtonDown, 0, 0);
  // Asking consumes the latch, so one press is reported once and the second call answers false.
  EXPECT_TRUE(ButtonWentDown());
  EXPECT_FALSE(ButtonWentDown());
  RecordEvent(1, host::kMsgLButtonUp, 0, 0);
  EXPECT_TRUE(ButtonWentUp());
  EXPECT_FALSE(ButtonWentUp());
  // Both latches are clear by now, and the answer is still true.
  EXPECT_TRUE(ButtonStillDown());
  EXPECT_EQ(FindControl(Point{}, 0), 0);
}

TEST(RecordEventTest, FunctionKeysAndModifiersFollowTheKeyState) {
  testing::HeadlessHost h;
  Latches() = EventLatches{};
  host::headless::HoldKey(host::kKeyF9, true);
  host::headless::HoldKey(host::kKeyShift, true);
  EXPECT_FALSE(RecordEvent(1, host::kMsgKeyDown, host::kKeyF9, 0));
  // The index is the key's number less one, so F9 is entry 8 and F5 is entry 4.
  EXPECT_EQ(Latches().functionKeys[8], 1);
  EXPECT_EQ(Latches().functionKeys[4], 0);
  EXPECT_EQ(Latches().shift, 1);
  host::headless::HoldKey(host::kKeyF9, false);
  host::headless::HoldKey(host::kKeyShift, false);
  // Modifiers are refreshed by a mouse message too, so shift drops here, while the function keys
  // wait for the next key-down.
  RecordEvent(1, host::kMsgMouseMove, 0, 0);  // not a key-down: F9 stays
  EXPECT_EQ(Latches().functionKeys[8], 1);
  EXPECT_EQ(Latches().shift, 0);
  // The message names another key, yet it clears F9: a key-down looks up which function keys are
  // held instead of trusting its own key code.
  RecordEvent(1, host::kMsgKeyDown, host::kKeyA, 0);
  EXPECT_EQ(Latches().functionKeys[8], 0);
}

constexpr uint32_t kVis = host::res::kStyleVisible;
// The tests address these items by their ids. Id 999 must stay unused, because a test relies on it
// being missing.
const host::res::DialogItem kItems[] = {
    {204, host::res::ItemKind::ComboBox, "", kVis | host::res::kStyleDropDownList, 4, 24, 80, 60},
    {208, host::res::ItemKind::CheckBox, "Offen", kVis, 4, 44, 60, 10},
    {230, host::res::ItemKind::StaticText, "Reizen:", kVis, 90, 24, 60, 10},
    {231, host::res::ItemKind::PushButton, "Weiter", kVis, 90, 44, 40, 14},
};
const host::res::DialogTemplate kTable{1406, "Skat", host::res::kStyleChild | kVis, 0, 0, 200, 120, "", 8, kItems};

class ControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base class comes first because the dialog is created under its main window.
    WindowTest::SetUp();
    dialog_ = host::CreateDialog(kTable, main_, [](host::WindowId, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
    ASSERT_NE(dialog_, 0u);
    // Calls such as GetControlValue(204) name no window, so the dialog is made the current port
    // before any test runs.
    SetCurrentPort(dialog_);
    table_.fill(0);
    // The table is registered by pointer and length, so the array must outlive the registration.
    // TearDown withdraws it before the fixture is destroyed.
    SetWindowTable(table_.data(), static_cast<int>(table_.size()));
    SetMainWindow(main_);
  }
  void TearDown() override {
    SetWindowTable(nullptr, 0);
    WindowTest::TearDown();
  }
  host::WindowId dialog_ = 0;
  std::array<host::WindowId, 40> table_{};
};

TEST_F(ControlsTest, ComboBoxesByNumber) {
  const host::WindowId combo = host::GetDialogItem(dialog_, 204);
  EXPECT_EQ(GetControlValue(204), 1);  // nothing selected
  EXPECT_EQ(GetControlMaximum(204), 0);
  host::AddEntry(combo, "18");
  host::AddEntry(combo, "20");
  host::AddEntry(combo, "22");
  // Control values count from 1 and selections from 0, so value 3 selects index 2, the entry "22".
  SetControlValue(204, 3);
  EXPECT_EQ(host::GetSelection(combo), 2);
  EXPECT_EQ(GetControlValue(204), 3);
  EXPECT_EQ(GetControlMaximum(204), 3);
  const int beeps = host_.backend().beeps();
  // The maximum of a combo box is its number of entries, 3 here; trying to set it is answered with
  // one beep.
  SetControlMaximum(204, 10);
  EXPECT_EQ(host_.backend().beeps(), beeps + 1);
  ClearComboBox(dialog_, 204);
  EXPECT_EQ(host::EntryCount(combo), 0);
}

TEST_F(ControlsTest, ScrollBarsOfWindowTableSlots) {
  const host::WindowId scroller =
      MakeWindow(host::Rect::FromSize(5, 5, 200, 150), host::kWsOverlapped | host::kWsVisible | host::kWsHScroll | host::kWsVScroll);
  table_[3] = scroller;
  // The number holds the bar and the slot: 0x800 is the horizontal bar and 3 the index into the
  // window table. The range is set before the value because positions are clamped to it.
  SetControlMaximum(0x803, 50);
  SetControlValue(0x803, 17);
  EXPECT_EQ(host::GetScrollPos(scroller, host::ScrollBar::Horizontal), 17);
  EXPECT_EQ(GetControlValue(0x803), 17);
  EXPECT_EQ(GetControlMaximum(0x803), 50);
  SetControlMaximum(0x403, 8);
  SetControlValue(0x403, 30);  // clamped to the range
  EXPECT_EQ(GetControlValue(0x403), 8);
  // The two bars of one window keep separate positions, so the change to 0x403 leaves 17 here.
  EXPECT_EQ(GetControlValue(0x803), 17);
}

TEST_F(ControlsTest, OtherNumbersReportTheFault) {
  EXPECT_EQ(GetControlValue(1010), -1);
  // 0x400 + 45 is 1069, the number in the message below. Slot 45 lies past the 40 entries of the
  // table.
  EXPECT_EQ(GetControlMaximum(0x400 + 45), -1);  // no such window slot
  const auto& boxes = host_.backend().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].request.text, "wrong ctl: 1010");
  EXPECT_EQ(boxes[1].request.text, "wrong max ctl: 1069");
  EXPECT_EQ(boxes[0].request.caption, "Test ausgabe");
}

TEST_F(ControlsTest, DialogItems) {
  // 300 characters go in and 255 come back.
  SetDialogItemText(dialog_, std::string(300, 'x'), 230);
  EXPECT_EQ(GetDialogItemText(dialog_, 230).size(), 255u);
  // The overload below is given no buffer size, so the array has room for the 255 characters and
  // the terminator.
  char buffer[256];
  SetDialogItemText(dialog_, "Reizen: 18", 230);
  GetDialogItemText(dialog_, buffer, 230);
  EXPECT_STREQ(buffer, "Reizen: 18");

  SetDialogItemCheck(dialog_, 208, true);
  EXPECT_EQ(IsDialogItemChecked(dialog_, 208), 1);
  SetCheckBoxCheck(dialog_, 208, false);
  EXPECT_EQ(IsCheckBoxChecked(dialog_, 208), 0);

  EXPECT_TRUE(IsItemActive(dialog_, 231));
  DisableDialogItem(dialog_, 231);
  EXPECT_FALSE(IsItemEnabled(dialog_, 231));
  EXPECT_FALSE(IsItemActive(dialog_, 231));
  // Enabled again first, so that being hidden is the sole reason for the next answer.
  SetButtonEnabled(dialog_, 231, true);
  HideItem(dialog_, 231);
  EXPECT_FALSE(IsItemActive(dialog_, 231));
  ShowItem(dialog_, 231);
  EXPECT_TRUE(IsItemVisibleAndEnabled(dialog_, 231));

  static const host::res::StringEntry strings[] = {{1605, "Passe"}};
  host::res::Bundle bundle{};
  bundle.strings = strings;
  SetStringResources(&bundle);
  // List 1501 with index 5 resolves to the string id 1605.
  SetItemTextFromList(dialog_, 231, 1501, 5);
  EXPECT_EQ(GetDialogItemText(dialog_, 231), "Passe");
  // The bundle is a local variable, so the global pointer to it is withdrawn before it goes out of
  // scope.
  SetStringResources(nullptr);
}

TEST_F(ControlsTest, MovingItems) {
  const Rect before = host::GetItemRect(dialog_, 231);
  MoveItemTo(dialog_, 231, 20, 30);
  Rect moved = host::GetItemRect(dialog_, 231);
  EXPECT_EQ(moved, Rect::FromSize(20, 30, before.Width(), before.Height()));
  MoveItemBy(dialog_, 231, 5, -4);
  // Moving keeps the size and is relative to the current place: 20, 30 becomes 25, 26.
  EXPECT_EQ(host::GetItemRect(dialog_, 231), moved.Offset(5, -4));

  Rect screen;
  ASSERT_TRUE(GetDialogItemScreenRect(dialog_, 231, &screen));
  EXPECT_EQ(screen, host::GetWindowRect(host::GetDialogItem(dialog_, 231)));
  Rect inMain;
  ASSERT_TRUE(GetItemRectInMainWindow(dialog_, 231, &inMain));
  const host::Point origin = host::ClientToScreen(main_, host::Point{0, 0});
  // The main window's coordinates start at its client area, so the screen position of that corner
  // is subtracted.
  EXPECT_EQ(inMain, screen.Offset(-origin.x, -origin.y));

  const int beeps = host_.backend().beeps();
  EXPECT_FALSE(GetDialogItemScreenRect(dialog_, 999, &screen));
  MoveItemTo(dialog_, 999, 0, 0);
  // One beep for the failed query and one for the failed move.
  EXPECT_EQ(host_.backend().beeps(), beeps + 2);
}

TEST_F(ControlsTest, InvalidatingItemsAndTheirRectangles) {
  host::UpdateWindow(dialog_);
  const host::WindowId button = host::GetDialogItem(dialog_, 231);
  // Both windows start with nothing left to paint, so the update areas found below come from the
  // calls under test.
  host::ValidateRect(button);
  host::ValidateRect(dialog_);
  Rect dirty;
  InvalidateDialogItem(dialog_, 231);
  EXPECT_TRUE(host::GetUpdateRect(button, &dirty));
  EXPECT_FALSE(host::GetUpdateRect(dialog_, &dirty));
  // This marks the dialog's whole client area, not just the part under the item.
  RefreshItemArea(dialog_, 231);
  EXPECT_TRUE(host::GetUpdateRect(dialog_, &dirty));
  EXPECT_EQ(dirty, host::GetClientRect(dialog_));
  EXPECT_FALSE(host::GetUpdateRect(button, &dirty));  // painted at once

  Rect screen, inDialog;
  ASSERT_TRUE(GetItemScreenRect(dialog_, 231, &screen));
  ASSERT_TRUE(GetItemRectInDialog(dialog_, 231, &inDialog));
  const Rect outer = host::GetWindowRect(dialog_);
  const host::SystemMetrics& m = host::Metrics();
  // The position is worked out from the dialog's outer corner less the system's sizing frame, and
  // for the top also the caption height, without asking for the client origin.
  EXPECT_EQ(inDialog.left, screen.left - outer.left - m.sizingFrameWidth);
  EXPECT_EQ(inDialog.top, screen.top - outer.top - m.sizingFrameHeight - m.captionHeight);
  EXPECT_EQ(inDialog.Width(), screen.Width());
}

TEST_F(ControlsTest, MenusByCommandId) {
  // The literal is split after \xD6 because a hex escape takes in all hex digits that follow, and
  // the two letters f would count as such. "Tief" has an id below 100 for the check further down.
  static const host::res::MenuEntry file[] = {{"&Neu", 101, 0, {}}, {"&\xD6""ffnen", 102, 0, {}}, {"&Beenden", 105, 0, {}}, {"Tief", 5, 0, {}}};
  static const host::res::MenuEntry bar[] = {{"&Datei", 0, host::res::kMenuPopup, file}};
  const host::MenuId menu = host::CreateMenu(host::res::MenuTemplate{"Test", bar});
  ASSERT_NE(menu, 0u);
  EnableMenuCommand(menu, 5, false);
  EXPECT_TRUE(host::IsMenuItemEnabled(menu, 5));  // ids below 100 are left alone
  EnableMenuCommand(menu, 101, false);
  EXPECT_FALSE(host::IsMenuItemEnabled(menu, 101));
  CheckMenuCommand(menu, 105, true);
  EXPECT_TRUE(host::IsMenuItemChecked(menu, 105));
  const int count = CountMenuCommands(menu);
  InsertMenuCommand(menu, "Letztes Spiel", 101);  // id 102, before the item 102
  EXPECT_EQ(CountMenuCommands(menu), count + 1);
  // Inserting adds one to the number given, but removing uses it as it is. This takes out "&Neu"
  // with id 101, not the new entry, and the count returns to its start.
  RemoveMenuCommand(menu, 101);
  EXPECT_FALSE(host::HasMenuItem(menu, 101));
  EXPECT_EQ(CountMenuCommands(menu), count);
}

TEST_F(ControlsTest, WindowGeometry) {
  const host::SystemMetrics& m = host::Metrics();
  EXPECT_EQ(DialogFrameWidth(false), 2 * m.dialogFrameWidth);
  // The flag adds two scroll bar widths, whereas the height below gains a single scroll bar
  // height.
  EXPECT_EQ(DialogFrameWidth(true), 2 * m.dialogFrameWidth + 2 * m.vScrollWidth);
  EXPECT_EQ(DialogFrameHeight(false, false), 2 * m.dialogFrameHeight + m.captionHeight);
  EXPECT_EQ(DialogFrameHeight(true, true), 2 * m.dialogFrameHeight + m.captionHeight + m.menuHeight + m.hScrollHeight);

  const host::WindowId w = MakeWindow(host::Rect::FromSize(0, 0, 300, 200));
  CenterWindow(w);
  const Rect r = host::GetWindowRect(w);
  // Half of the space left over on the screen goes to each side.
  EXPECT_EQ(r.left, (ScreenRect.Width() - 300) / 2);
  EXPECT_EQ(r.top, (ScreenRect.Height() - 200) / 2);
  SizeWindow(w, 320, 240);
  EXPECT_EQ(host::GetWindowRect(w).Width(), 320);
  Rect client;
  EXPECT_TRUE(GetPortRect(w, &client));
  EXPECT_EQ(client, host::GetClientRect(w));
  EXPECT_EQ(GetClientArea(w), client);
  const int beeps = host_.backend().beeps();
  // A number that belongs to no window gives false and one beep.
  EXPECT_FALSE(GetPortRect(123456, &client));
  EXPECT_EQ(host_.backend().beeps(), beeps + 1);
}

TEST(FixedAnswersTest, StubsKeepTheirValues) {
  EXPECT_EQ(FlushVolume(), 0);
  EXPECT_FALSE(YieldForEvents(0xFFFF, nullptr, 5, nullptr));
  EXPECT_EQ(FindVolumeByName("CD"), -1);
  int32_t out = 3;
  EXPECT_EQ(QuerySystemFeature(0x71756963, &out), -1);
  // Or-ing the four results gives 0 just when all of them are 0.
  EXPECT_EQ(SoundChannelInitStub() | SoundChannelCloseStub() | SoundChannelCommandStub() | SoundChannelStopStub(), 0);
}

}  // namespace
}  // namespace platform
