/*
 * Routes control, menu and dialog requests to the host's window calls. A control number alone
 * decides whether a value belongs to a combo box of the current port window or to a scroll bar of
 * a window in the registered table, while the dialog functions take the dialog and item id
 * directly. The window table and the main window are shared state and have to be set before scroll
 * bars or main-window coordinates are used. Many calls on missing items or windows beep or return
 * false instead of stopping the program.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cstring>

#include "host/dialog.h"
#include "host/window.h"
#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/ports.h"

namespace platform {
namespace {

// Borrowed, not copied: the caller's array has to stay alive and in place while it is registered,
// and later changes to its entries are seen at once.
const host::WindowId* gWindowTable = nullptr;
int gWindowTableCount = 0;
host::WindowId gMainWindow = 0;

enum class ControlKind { Combo, HorizontalBar, VerticalBar, Other };

// Window-table slots a scroll-bar number may name.
constexpr int kScrollSlots = 40;

// The number ranges are 0..999 for combo boxes, 1024..1063 for vertical bars and 2048..2087 for
// horizontal bars; negative numbers and the gaps are Other. For example, 0x803 is the horizontal
// bar of the window in slot 3. `window` and `slot` are written for bars only, and the window may
// be 0 when the slot is empty.
ControlKind KindOf(int16_t n, host::WindowId* window, int* slot) {
  if (n >= 0 && n < 1000) return ControlKind::Combo;
  if (n >= 0x800 && n < 0x800 + kScrollSlots) {
    *slot = n - 0x800;
    *window = WindowInSlot(*slot);
    return ControlKind::HorizontalBar;
  }
  if (n >= 0x400 && n < 0x400 + kScrollSlots) {
    *slot = n - 0x400;
    *window = WindowInSlot(*slot);
    return ControlKind::VerticalBar;
  }
  return ControlKind::Other;
}

// The number carries no dialog, so the dialog has to be the current port window when a combo value
// is read or set.
host::WindowId ComboItem(int16_t n) { return host::GetDialogItem(CurrentPortWindow(), n); }

host::WindowId Item(host::WindowId dialog, int id) { return host::GetDialogItem(dialog, id); }

}  // namespace

void SetWindowTable(const host::WindowId* table, int count) {
  gWindowTable = table;
  gWindowTableCount = table == nullptr ? 0 : count;
}

// Slots outside the registered table give 0, as does every slot before a table is set.
host::WindowId WindowInSlot(int slot) {
  return slot >= 0 && slot < gWindowTableCount ? gWindowTable[slot] : 0;
}

void SetMainWindow(host::WindowId window) { gMainWindow = window; }
host::WindowId MainWindow() { return gMainWindow; }

void EnableMenuCommand(host::MenuId menu, int id, bool enabled) {
  // Ids below 100 are ignored here without a sound; checking and removing have no such limit.
  if (id < 100) return;
  host::EnableMenuItem(menu, id, enabled);
}

void CheckMenuCommand(host::MenuId menu, int id, bool checked) { host::CheckMenuItem(menu, id, checked); }

void InsertMenuCommand(host::MenuId menu, std::string_view text, int n) {
  // `n` counts from 0 while the host gets n + 1 for both numbers, so n = 4 goes in as 5.
  host::InsertMenuItem(menu, n + 1, text, n + 1);
}

void RemoveMenuCommand(host::MenuId menu, int id) { host::RemoveMenuItem(menu, id); }

int CountMenuCommands(host::MenuId menu) { return host::CountMenuItems(menu); }

int32_t GetControlValue(int16_t n) {
  host::WindowId window = 0;
  int slot = 0;
  switch (KindOf(n, &window, &slot)) {
    case ControlKind::Combo: {
      const int selection = host::GetSelection(ComboItem(n));
      // Combo values count from 1: entry 0 reads as 1. No selection also reads as 1, so callers
      // can't tell it from the first entry.
      return selection < 0 ? 1 : selection + 1;
    }
    case ControlKind::HorizontalBar:
      return host::GetScrollPos(window, host::ScrollBar::Horizontal);
    case ControlKind::VerticalBar:
      return host::GetScrollPos(window, host::ScrollBar::Vertical);
    case ControlKind::Other:
      break;
  }
  DebugMessage("wrong ctl:", n);
  return -1;
}

// Takes the same one-based combo values that GetControlValue returns. Numbers of no known kind are
// dropped silently, whereas the getters log them and return -1.
void SetControlValue(int16_t n, int32_t value) {
  host::WindowId window = 0;
  int slot = 0;
  switch (KindOf(n, &window, &slot)) {
    case ControlKind::Combo:
      host::SetSelection(ComboItem(n), value - 1);
      break;
    case ControlKind::HorizontalBar:
      host::SetScrollPos(window, host::ScrollBar::Horizontal, value, true);
      break;
    case ControlKind::VerticalBar:
      host::SetScrollPos(window, host::ScrollBar::Vertical, value, true);
      break;
    case ControlKind::Other:
      break;
  }
}

int32_t GetControlMaximum(int16_t n) {
  host::WindowId window = 0;
  int slot = 0;
  int minimum = 0;
  int maximum = 0;
  switch (KindOf(n, &window, &slot)) {
    case ControlKind::Combo:
      // With one-based values the entry count is also the highest value that can be selected.
      return host::EntryCount(ComboItem(n));
    case ControlKind::HorizontalBar:
      host::GetScrollRange(window, host::ScrollBar::Horizontal, &minimum, &maximum);
      return maximum;
    case ControlKind::VerticalBar:
      host::GetScrollRange(window, host::ScrollBar::Vertical, &minimum, &maximum);
      return maximum;
    case ControlKind::Other:
      break;
  }
  DebugMessage("wrong max ctl:", n);
  return -1;
}

void SetControlMaximum(int16_t n, int32_t maximum) {
  host::WindowId window = 0;
  int slot = 0;
  switch (KindOf(n, &window, &slot)) {
    case ControlKind::HorizontalBar:
      // The lower end of the range is set to 0 along with the maximum, so an earlier minimum is
      // lost.
      host::SetScrollRange(window, host::ScrollBar::Horizontal, 0, maximum, false);
      break;
    case ControlKind::VerticalBar:
      host::SetScrollRange(window, host::ScrollBar::Vertical, 0, maximum, false);
      break;
    // A combo box gets its maximum from its entries and can't be given one.
    case ControlKind::Combo:
    case ControlKind::Other:
      Beep(1);
      break;
  }
}

void ClearComboBox(host::WindowId dialog, int id) { host::ClearEntries(Item(dialog, id)); }

void EnableDialogItem(host::WindowId dialog, int id) { host::EnableItem(dialog, id, true); }
void DisableDialogItem(host::WindowId dialog, int id) { host::EnableItem(dialog, id, false); }
void SetDialogItemEnabled(host::WindowId dialog, int id, bool enabled) {
  host::EnableItem(dialog, id, enabled);
}

void SetDialogItemCheck(host::WindowId dialog, int id, bool checked) {
  host::SetItemCheck(dialog, id, checked ? 1 : 0);
}

int IsDialogItemChecked(host::WindowId dialog, int id) {
  // Any positive state counts as checked, so a state of 2 also gives 1.
  return host::GetItemCheck(dialog, id) > 0 ? 1 : 0;
}

void SetDialogItemText(host::WindowId dialog, std::string_view text, int id) {
  host::SetItemText(dialog, id, text);
}

std::string GetDialogItemText(host::WindowId dialog, int id) {
  std::string text = host::GetItemText(dialog, id);
  // The cut at 255 bytes is what bounds the copy in the buffer overload below.
  if (text.size() > 255) text.resize(255);
  return text;
}

// `buffer` needs room for 256 bytes: up to 255 of text and the terminating zero, which the size +
// 1 copies. A null buffer is left alone.
void GetDialogItemText(host::WindowId dialog, char* buffer, int id) {
  if (buffer == nullptr) return;
  const std::string text = GetDialogItemText(dialog, id);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void SetItemTextFromList(host::WindowId dialog, int id, int16_t list, int16_t index) {
  host::SetItemText(dialog, id, GetIndString(list, index));
}

void HideItem(host::WindowId dialog, int id) { host::ShowItem(dialog, id, false); }
void ShowItem(host::WindowId dialog, int id) { host::ShowItem(dialog, id, true); }

bool IsItemActive(host::WindowId dialog, int id) {
  return host::IsItemVisible(dialog, id) && host::IsItemEnabled(dialog, id);
}

bool IsItemEnabled(host::WindowId dialog, int id) { return host::IsItemEnabled(dialog, id); }

void InvalidateDialogItem(host::WindowId dialog, int id) {
  const host::WindowId item = Item(dialog, id);
  if (item != 0) host::InvalidateRect(item, nullptr, false);
}

void RefreshItemArea(host::WindowId dialog, int id) {
  const host::WindowId item = Item(dialog, id);
  if (item == 0 || !host::IsVisible(item)) return;
  // The whole dialog is invalidated, not just the item, but only the item is updated at once.
  // Hidden or missing items cause no repaint.
  host::InvalidateRect(dialog, nullptr, false);
  host::UpdateWindow(item);
}

// On failure `rect` keeps its old contents, so callers must test the result; the functions below
// that build on this one pass the failure on.
bool GetItemScreenRect(host::WindowId dialog, int id, Rect* rect) {
  const host::WindowId item = Item(dialog, id);
  if (item == 0 || rect == nullptr) return false;
  *rect = host::GetWindowRect(item);
  return true;
}

bool GetDialogItemScreenRect(host::WindowId dialog, int id, Rect* rect) {
  const bool ok = GetItemScreenRect(dialog, id, rect);
  if (!ok) Beep(1);
  return ok;
}

bool GetItemRectInMainWindow(host::WindowId dialog, int id, Rect* rect) {
  if (!GetItemScreenRect(dialog, id, rect)) return false;
  // The main window's client origin in screen coordinates is subtracted: with the origin at x =
  // 300, an item at 340 ends up at 40. The size stays the same.
  const host::Point origin = host::ClientToScreen(gMainWindow, host::Point{0, 0});
  *rect = rect->Offset(-origin.x, -origin.y);
  return true;
}

bool GetItemRectInDialog(host::WindowId dialog, int id, Rect* rect) {
  if (!GetItemScreenRect(dialog, id, rect)) return false;
  const Rect outer = host::GetWindowRect(dialog);
  // The offset is worked out from the outer window corner, one sizing frame and the caption. With
  // the dialog at top 100, a frame of 4 and a caption of 19, an item at screen y 173 gives 50.
  const host::SystemMetrics& m = host::Metrics();
  *rect = rect->Offset(-outer.left - m.sizingFrameWidth,
                       -outer.top - (m.sizingFrameHeight + m.captionHeight));
  return true;
}

void MoveItemTo(host::WindowId dialog, int id, int x, int y) {
  const host::WindowId item = Item(dialog, id);
  if (item == 0) {
    Beep(1);
    return;
  }
  // Only the position changes; the present width and height are carried over.
  const Rect r = host::GetItemRect(dialog, id);
  if (!host::MoveItem(dialog, id, Rect::FromSize(x, y, r.Width(), r.Height()))) Beep(1);
}

// Does the same move as MoveItemBy, but a missing item or a failed move stays silent.
void OffsetDialogItem(host::WindowId dialog, int id, int dx, int dy) {
  if (Item(dialog, id) == 0) return;
  const Rect r = host::GetItemRect(dialog, id);
  host::MoveItem(dialog, id, r.Offset(dx, dy));
}

void MoveItemBy(host::WindowId dialog, int id, int dx, int dy) {
  if (Item(dialog, id) == 0) {
    Beep(1);
    return;
  }
  const Rect r = host::GetItemRect(dialog, id);
  if (!host::MoveItem(dialog, id, r.Offset(dx, dy))) Beep(1);
}

bool GetPortRect(host::WindowId window, Rect* rect) {
  if (rect == nullptr || !host::IsWindow(window)) {
    Beep(1);
    return false;
  }
  *rect = host::GetClientRect(window);
  return true;
}

// Unlike GetPortRect, a window that doesn't exist gives an empty rectangle without a beep, and
// that rectangle is also written to `rect`.
Rect GetClientArea(host::WindowId window, Rect* rect) {
  const Rect client = host::IsWindow(window) ? host::GetClientRect(window) : Rect{};
  if (rect != nullptr) *rect = client;
  return client;
}

void SizeWindow(host::WindowId window, int width, int height) {
  host::SetWindowSize(window, width, height);
}

// Half the spare space goes on either side: a 400 wide window on a 1024 wide screen starting at 0
// is placed at x = 312. A window larger than the screen gets a negative offset and sticks out on
// both sides.
void CenterWindow(host::WindowId window) {
  const Rect r = host::GetWindowRect(window);
  const int x = ScreenRect.left + (ScreenRect.Width() - r.Width()) / 2;
  const int y = ScreenRect.top + (ScreenRect.Height() - r.Height()) / 2;
  host::SetWindowPosition(window, x, y);
}

void CenterWindowOn(host::WindowId window, host::WindowId over) {
  const host::WindowId top = over != 0 ? host::GetTopLevel(over) : 0;
  // Centering falls back to the screen when there is no usable owner, or when the owner's
  // top-level window is the window itself.
  if (top == 0 || top == window || !host::IsWindow(top)) {
    CenterWindow(window);
    return;
  }
  const Rect r = host::GetWindowRect(window);
  const Rect o = host::GetWindowRect(top);
  int x = o.left + (o.Width() - r.Width()) / 2;
  int y = o.top + (o.Height() - r.Height()) / 2;
  // With an empty screen rectangle the limits would drag the window to its corner, so they are
  // skipped.
  if (ScreenRect.Width() > 0 && ScreenRect.Height() > 0) {
    // The right limit is applied first and the left one last, so the left edge wins for windows
    // that are too wide. On a screen from 0 to 1024, a 400 wide window wanted at 900 moves to 624,
    // while a 1200 wide one starts at 0.
    x = std::max(ScreenRect.left, std::min(x, ScreenRect.right - r.Width()));
    y = std::max(ScreenRect.top, std::min(y, ScreenRect.bottom - r.Height()));
  }
  host::SetWindowPosition(window, x, y);
}

int DialogFrameWidth(bool withScrollBar) {
  const host::SystemMetrics& m = host::Metrics();
  return 2 * m.dialogFrameWidth + (withScrollBar ? 2 * m.vScrollWidth : 0);
}

// The frame counts twice, for top and bottom, and the caption once; menu and horizontal scroll bar
// add their heights only on request.
int DialogFrameHeight(bool withScrollBar, bool withMenu) {
  const host::SystemMetrics& m = host::Metrics();
  return 2 * m.dialogFrameHeight + m.captionHeight + (withMenu ? m.menuHeight : 0) +
         (withScrollBar ? m.hScrollHeight : 0);
}

int16_t FlushVolume() { return 0; }
// Returns at once without handling messages, so a loop around it gets no events from here.
bool YieldForEvents(uint16_t, void*, int32_t, void*) { return false; }
void PutFileDialogStub() {}
void GetFileDialogStub() {}
void CustomPutFileDialogStub() {}
void CustomGetFileDialogStub() {}
int16_t SoundChannelInitStub() { return 0; }
int16_t SoundChannelCloseStub() { return 0; }
int16_t SoundChannelCommandStub() { return 0; }
int16_t SoundChannelStopStub() { return 0; }
int16_t FindVolumeByName(std::string_view) { return -1; }
// The output pointer is not written, so callers must look at the -1 before using the value.
int16_t QuerySystemFeature(uint32_t, int32_t*) { return -1; }

}  // namespace platform
