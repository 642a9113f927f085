// Menus by command id, the controls of the portable code (combo boxes and
// scroll bars addressed by one number), dialog items and window geometry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/menu.h"
#include "host/types.h"
#include "platform/core/geometry.h"
#include "platform/resources.h"

namespace platform {

// Where the scroll-bar numbers find their windows: 0x800 + slot names the
// horizontal and 0x400 + slot the vertical scroll bar of the window in slot
// `slot` of the program's window table. The table (not owned) is handed in
// by the layer that keeps it.
void SetWindowTable(const host::WindowId* table, int count);
host::WindowId WindowInSlot(int slot);

// The main window, whose client origin GetItemRectInMainWindow uses.
void SetMainWindow(host::WindowId window);
host::WindowId MainWindow();

// Menus; ids below 100 are left alone by EnableMenuCommand.
void EnableMenuCommand(host::MenuId menu, int id, bool enabled);
void CheckMenuCommand(host::MenuId menu, int id, bool checked);
// Inserts an item with id n + 1 before the item with id n + 1.
void InsertMenuCommand(host::MenuId menu, std::string_view text, int n);
void RemoveMenuCommand(host::MenuId menu, int id);
int CountMenuCommands(host::MenuId menu);

// Controls: numbers below 1000 are combo boxes of the current port's
// window; 0x800 + slot and 0x400 + slot scroll bars (see above).
int32_t GetControlValue(int16_t n);
void SetControlValue(int16_t n, int32_t value);
int32_t GetControlMaximum(int16_t n);
void SetControlMaximum(int16_t n, int32_t maximum);
void ClearComboBox(host::WindowId dialog, int id);

// Dialog items.
void EnableDialogItem(host::WindowId dialog, int id);
void DisableDialogItem(host::WindowId dialog, int id);
void SetDialogItemEnabled(host::WindowId dialog, int id, bool enabled);
inline void EnableItem(host::WindowId d, int id) { EnableDialogItem(d, id); }
inline void DisableItem(host::WindowId d, int id) { DisableDialogItem(d, id); }
inline void SetButtonEnabled(host::WindowId d, int id, bool on) { SetDialogItemEnabled(d, id, on); }
inline void SetItemEnabled(host::WindowId d, int id, bool on) { SetDialogItemEnabled(d, id, on); }
void SetDialogItemCheck(host::WindowId dialog, int id, bool checked);
int IsDialogItemChecked(host::WindowId dialog, int id);
inline void SetButtonCheck(host::WindowId d, int id, bool on) { SetDialogItemCheck(d, id, on); }
inline void SetCheckBoxCheck(host::WindowId d, int id, bool on) { SetDialogItemCheck(d, id, on); }
inline int IsButtonChecked(host::WindowId d, int id) { return IsDialogItemChecked(d, id); }
inline int IsCheckBoxChecked(host::WindowId d, int id) { return IsDialogItemChecked(d, id); }
void SetDialogItemText(host::WindowId dialog, std::string_view text, int id);
// At most 255 characters; the buffer holds at least 256 bytes.
void GetDialogItemText(host::WindowId dialog, char* buffer, int id);
std::string GetDialogItemText(host::WindowId dialog, int id);
void SetItemTextFromList(host::WindowId dialog, int id, int16_t list, int16_t index);
void HideItem(host::WindowId dialog, int id);
void ShowItem(host::WindowId dialog, int id);
bool IsItemActive(host::WindowId dialog, int id);
inline bool IsItemVisibleAndEnabled(host::WindowId d, int id) { return IsItemActive(d, id); }
bool IsItemEnabled(host::WindowId dialog, int id);
void InvalidateDialogItem(host::WindowId dialog, int id);
void RefreshItemArea(host::WindowId dialog, int id);
bool GetDialogItemScreenRect(host::WindowId dialog, int id, Rect* rect);
bool GetItemScreenRect(host::WindowId dialog, int id, Rect* rect);
bool GetItemRectInMainWindow(host::WindowId dialog, int id, Rect* rect);
bool GetItemRectInDialog(host::WindowId dialog, int id, Rect* rect);
void MoveItemTo(host::WindowId dialog, int id, int x, int y);
void MoveItemBy(host::WindowId dialog, int id, int dx, int dy);
void OffsetDialogItem(host::WindowId dialog, int id, int dx, int dy);

// Window geometry.
bool GetPortRect(host::WindowId window, Rect* rect);
Rect GetClientArea(host::WindowId window, Rect* rect = nullptr);
void SizeWindow(host::WindowId window, int width, int height);
void CenterWindow(host::WindowId window);
// Centres `window` on the top-level window of `over` (on the screen when
// there is none), kept inside the screen.
void CenterWindowOn(host::WindowId window, host::WindowId over);
int DialogFrameWidth(bool withScrollBar);
int DialogFrameHeight(bool withScrollBar, bool withMenu);

// Calls of the portable code that answer fixed values here.
int16_t FlushVolume();
bool YieldForEvents(uint16_t mask, void* record, int32_t sleep, void* region);
void PutFileDialogStub();
void GetFileDialogStub();
void CustomPutFileDialogStub();
void CustomGetFileDialogStub();
int16_t SoundChannelInitStub();
int16_t SoundChannelCloseStub();
int16_t SoundChannelCommandStub();
int16_t SoundChannelStopStub();
int16_t FindVolumeByName(std::string_view name);
int16_t QuerySystemFeature(uint32_t selector, int32_t* out);

}  // namespace platform
