/*
 * Drawing, layout and placement code shared by the program's windows, built around the
 * WindowController view and two tables indexed by window slot. A controller does nothing useful
 * until Attach has linked it to a game, settings and a window; its drawing methods then take
 * pictures from the settings and paint on that window's own context. The free functions below walk
 * the slot tables to repaint windows, and load or store positions through the program settings.
 * Delay keeps messages flowing during long waits, so window handlers can run again inside it.
 */
#include "ui/window_controller.h"

#include <optional>

#include "game/card_game.h"
#include "host/draw.h"
#include "host/loop.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"
#include "platform/ports.h"

namespace ui {

std::array<host::WindowId, kWindowSlotCount> WindowTable{};
WindowObjects WindowObjectTable;
host::WindowId TableWindow = 0;

host::WindowId MainWindow = 0;
host::MenuId MainMenu = 0;
const host::res::AcceleratorTable* MainAccelerators = nullptr;
uint8_t Quitting = 0;
uint8_t GameOpen = 0;
uint8_t GameChanged = 0;
uint8_t DeferredSave = 0;
uint8_t TableGameKind = 1;
uint8_t OpenWithSettings = 0;
int32_t DelayDepth = 0;

namespace {

using platform::Preferences;

// The string list of the player-kind suffixes.
constexpr int16_t kStrengthList = 1503;

// Maps a player kind to its place in the suffix list. Kinds come in blocks of two or four with
// gaps between them, and a kind in a gap (5, 8, 13, 18, 23, 28) or out of range gives 0, meaning
// no suffix. Kind 21 gives 60 + (21 - 19) = 62.
int StrengthItem(int kind) {
  if (kind >= 1 && kind <= 4) return 32 + (kind - 1);
  if (kind == 6 || kind == 7) return 36 + (kind - 6);
  if (kind >= 9 && kind <= 12) return 38 + (kind - 9);
  if (kind >= 14 && kind <= 17) return 42 + (kind - 14);
  if (kind >= 19 && kind <= 22) return 60 + (kind - 19);
  if (kind >= 24 && kind <= 27) return 64 + (kind - 24);
  if (kind >= 29 && kind <= 32) return 68 + (kind - 29);
  return 0;
}

std::optional<int> desktopWidthOverride;

// Draws on the window's own context so that the current port stays.
host::DrawContext& ContextOf(host::WindowId window) { return host::GetDrawContext(window); }

// Only the rectangle's top-left corner is used, so its size neither scales nor clips the picture
// here.
void DrawPictureAt(host::WindowId window, platform::Picture* picture, const host::Rect& rect) {
  if (picture == nullptr || window == 0) return;
  platform::DrawPictureOn(window, picture, rect.left, rect.top);
}

}  // namespace

struct WindowController::SavedClip {
  host::WindowId window = 0;
  bool hadClip = false;
  host::Region region;
};

// Must stay in this file, where SavedClip is a complete type; the header only declares it. The
// game, settings and extra pointers are not owned and are left alone.
WindowController::~WindowController() { delete savedClip_; }

// Can be called again to reuse a controller. A clip record left from the previous window is
// dropped without being put back, so call RestoreClip first if one is pending.
void WindowController::Attach(game::CardGame* game, platform::Preferences* settings,
                              host::WindowId window, void* extra) {
  Initialize();
  game_ = game;
  settings_ = settings;
  window_ = window;
  extra_ = extra;
  smallCards_ = false;
  fullSize_ = false;
  ClearSelection();
  delete savedClip_;
  savedClip_ = nullptr;
  clipSaved_ = false;
}

// Item 0 never reaches the string list; it becomes an empty string here.
void WindowController::StrengthName(std::string& out, int kind) {
  const int item = StrengthItem(kind);
  out = item == 0 ? std::string() : platform::GetIndString(kStrengthList, int16_t(item));
}

int DesktopWidth() {
  return desktopWidthOverride ? *desktopWidthOverride : host::ScreenRect().Width();
}

// A width of zero or less removes the override, and DesktopWidth follows the real screen again.
void SetDesktopWidthForTesting(int width) {
  if (width <= 0) {
    desktopWidthOverride.reset();
  } else {
    desktopWidthOverride = width;
  }
}

// With the setting on, a medium room 792 wide on an 800 desktop loses 20, as 800 < 852; on a 1024
// desktop it loses nothing.
int ContentHeightReduction(const platform::Preferences& settings, int contentWidth) {
  const int roomSize = settings.I16(Preferences::kRoomSize);
  if (roomSize == kRoomSmall || settings.I16(Preferences::kTaskbarReduce) == 0) return 0;
  if (DesktopWidth() >= contentWidth + 60) return 0;
  return roomSize == kRoomMedium ? 20 : 25;
}

// Without settings, or with a room size not listed, the medium 792 x 556 applies. The reduction
// depends on the width, so it comes after the switch: a large room on a 1024 desktop gets 724 - 25
// = 699 when the setting is on.
void WindowController::GetContentRect(host::Rect& rect) {
  int width = 792;
  int height = 556;
  const int roomSize = settings_ != nullptr ? settings_->I16(Preferences::kRoomSize) : kRoomMedium;
  switch (roomSize) {
    case kRoomSmall: width = 636; height = 436; break;
    case kRoomLarge: width = 1016; height = 724; break;
    case kRoomHuge: width = 1272; height = 916; break;
    default: break;
  }
  if (settings_ != nullptr) height -= ContentHeightReduction(*settings_, width);
  rect = {0, 0, width, height};
}

void WindowController::InvalidateWindow() {
  if (window_ != 0) host::InvalidateRect(window_, nullptr, true);
}

void WindowController::EraseArea(const host::Rect& rect) {
  if (window_ == 0) return;
  ContextOf(window_).FillRect(rect, host::kWhite);
}

void WindowController::DrawPictureItem(int item, const host::Rect& rect) {
  if (window_ == 0 || settings_ == nullptr) return;
  if (item == 0) {
    EraseArea(rect);
  } else if (item >= 1 && item <= 32) {
    DrawPictureAt(window_, settings_->SmallCardPicture(item), rect);
  } else if (item == 33) {
    DrawPictureAt(window_, settings_->SmallCardPicture(0), rect);
  } else {
    return;
  }
  host::DrawContext& dc = ContextOf(window_);
  // The frame is drawn after the picture, which would otherwise cover it. A cleared selection is
  // -1, which no item reaching this point can equal.
  if (item == selectedItem_) {
    dc.FrameRect(rect, host::kBlack, 3);
  } else if (item == 0 || item == 33) {
    dc.FrameRect(rect, host::kBlack, 1);
  }
}

void WindowController::DrawCardItem(int item, const host::Rect& rect) {
  if (window_ == 0 || settings_ == nullptr) return;
  const int roomSize = settings_->I16(Preferences::kRoomSize);
  if (item < 1) {
    EraseArea(rect);
  } else if (item <= 32) {
    // Rectangles 100 to 111 wide take the larger face only in the small room; from 112 on every
    // room does. A width of 104 in the medium room therefore gets the small picture. smallCards_
    // overrides all of this.
    const bool big = !smallCards_ && rect.Width() >= 100 &&
                     (rect.Width() >= 112 || roomSize == kRoomSmall);
    platform::Picture* picture = nullptr;
    if (big) {
      picture = fullSize_ ? settings_->BigCardPicture(item) : settings_->CardPicture(item);
    } else {
      picture = settings_->SmallCardPicture(item);
    }
    DrawPictureAt(window_, picture, rect);
  } else if (item == 33) {
    DrawPictureAt(window_, smallCards_ ? settings_->SmallCardPicture(0) : settings_->CardPicture(0),
                  rect);
  } else if (item == 34) {
    // nothing
  }
  // Items 35..37, the settings' further table pictures, are drawn once the
  // settings object hands them out.
  if ((item < 1 || item > 32) && rect.Height() < rect.Width() + 30) {
    ContextOf(window_).FrameRect(rect, host::kBlack, 1);
  }
}

bool WindowController::ClaimRest(int seat, int flag) {
  return game_ != nullptr && game_->ClaimRest(seat, flag);
}

// Works on the current port, not on this window. There is room for one saved clip, so pair each
// call with RestoreClip before making the next.
void WindowController::SaveClipExcludingWindow() {
  const host::WindowId port = platform::CurrentPortWindow();
  if (port == 0 || window_ == 0) return;
  host::DrawContext& dc = ContextOf(port);
  if (savedClip_ == nullptr) savedClip_ = new SavedClip;
  savedClip_->window = port;
  // Read the clip before ExcludeClipRect changes it below.
  savedClip_->hadClip = dc.GetClipRegion(&savedClip_->region);
  clipSaved_ = true;
  // This window's client area in the port's coordinates.
  const host::Rect client = host::GetClientRect(window_);
  // Going through screen coordinates relates the two client areas: with this window's origin at
  // (300, 200) and the port's at (100, 50), the excluded rectangle moves by (200, 150).
  const host::Point origin = host::ClientToScreen(window_, {0, 0});
  const host::Point portOrigin = host::ClientToScreen(port, {0, 0});
  dc.ExcludeClipRect(client.Offset(origin.x - portOrigin.x, origin.y - portOrigin.y));
}

// Goes back to the port recorded at save time, since the current port may have changed since. If
// that window has closed, only the record is discarded.
void WindowController::RestoreClip() {
  const host::WindowId port =
      (savedClip_ != nullptr && savedClip_->window != 0) ? savedClip_->window : window_;
  if (port != 0 && host::IsWindow(port)) {
    host::DrawContext& dc = ContextOf(port);
    if (clipSaved_ && savedClip_ != nullptr && savedClip_->hadClip) {
      dc.SetClipRegion(savedClip_->region);
    } else if (window_ != 0) {
      dc.SetClipRect(host::GetClientRect(window_));
    }
  }
  delete savedClip_;
  savedClip_ = nullptr;
  clipSaved_ = false;
}

// --- Delay ------------------------------------------------------------------

void Delay(int32_t ticks) {
  const int32_t start = platform::TickCount();
  // The loop below stops 25 ticks early, so a wait of 25 or less would not run it at all; short
  // waits are handled here.
  if (ticks < 30) {
    int32_t finalTicks = 0;
    platform::DelayTicks(ticks, finalTicks);
    return;
  }
  const host::WindowId port = platform::CurrentPortWindow();
  // A counter, not a flag, because a message handled in the loop may itself call Delay.
  ++DelayDepth;
  // The time is checked only between messages. For 60 ticks the loop ends at the first check after
  // 35 have passed.
  while (platform::TickCount() - start + 25 < ticks) {
    host::Message message;
    // Breaking out instead of returning lets the depth count and the port be put back below.
    if (!host::GetMessage(&message)) break;  // the quit stays pending for the outer loop
    host::ProcessMessage(message, MainAccelerators, MainWindow);
  }
  --DelayDepth;
  // Handlers run by the loop may have switched the port or closed its window.
  if (port != 0 && host::IsWindow(port)) platform::SetCurrentPort(port);
}

// --- Placements ---------------------------------------------------------------

void RestoreWindowPlacement(host::WindowId window, int slot) {
  Preferences* settings = platform::ProgramSettings();
  if (settings == nullptr || window == 0 || slot < 0 || slot >= Preferences::kPlacementCount) return;
  const host::Rect stored = settings->Placement(slot);
  // SaveWindowPlacement moves slot 0 to the origin, so its top is 0 and this function leaves that
  // window where it is.
  if (stored.top == 0) return;
  // Allows a corner slightly off the screen: 5 pixels on each side and 30 at the bottom. Only the
  // top-left corner is tested.
  host::Rect screen = host::ScreenRect().Inflate(5, 5);
  screen.bottom += 25;
  host::Point place{stored.left, stored.top};
  if (!screen.Contains(place)) place = {10, 40};
  // The window keeps its present size; the stored width and height are not applied.
  const host::Rect outer = host::GetWindowRect(window);
  host::MoveWindow(window, host::Rect::FromSize(place.x, place.y, outer.Width(), outer.Height()),
                   false);
}

void SaveWindowPlacement(host::WindowId window, int slot) {
  Preferences* settings = platform::ProgramSettings();
  if (settings == nullptr || slot < 0 || slot >= Preferences::kPlacementCount) return;
  if (window == 0 || !host::IsWindow(window)) return;
  host::Rect rect = host::GetWindowRect(window);
  if (slot == 0) rect = rect.Offset(-rect.left, -rect.top);
  settings->SetPlacement(slot, rect);
}

void RedrawWindows(bool withResults, bool withTables) {
  if (platform::QuitRequested()) return;
  for (int slot = 1; slot < kWindowSlotCount; ++slot) {
    const host::WindowId window = WindowTable[slot];
    // Starting at slot 1 is not enough to skip the table, because the reception slot can hold the
    // same window.
    if (window == 0 || window == WindowTable[kSlotTable]) continue;
    if ((slot == kSlotResults || slot == kSlotMatchDay) && !withResults) continue;
    if ((slot == kSlotLeagueTable || slot == kSlotCupTable) && !withTables) continue;
    if (!host::InvalidateRect(window, nullptr, true)) platform::Beep(1);
  }
}

void InvalidateAllWindows() {
  const host::WindowId port = platform::CurrentPortWindow();
  for (int slot = 0; slot < kWindowSlotCount; ++slot) {
    const host::WindowId window = WindowTable[slot];
    // The window check guards against a table entry whose window has already been destroyed.
    if (window == 0 || WindowObjectTable[slot] == nullptr || !host::IsWindow(window)) continue;
    platform::SetCurrentPort(window);
    host::InvalidateRect(window, nullptr, true);
  }
  if (port != 0 && host::IsWindow(port)) platform::SetCurrentPort(port);
}

void GameEventHook(int, int) {}
void ServerResultHook(void*) {}
void TableDrawHook() {}

}  // namespace ui
