#include "ui/info_windows/info_window_support.h"

#include <algorithm>
#include <cstring>

#include "game/card_game.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/ports.h"
#include "ui/info_windows/card_windows.h"
#include "ui/info_windows/score_windows.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/table_view.h"
#include "ui/window_controller.h"

namespace ui::info {

const host::res::DialogTemplate* FindDialogTemplate(int id) {
  for (const host::res::DialogTemplate& dialog : platform::StringResources()->dialogs) {
    if (dialog.id == id) return &dialog;
  }
  for (const host::res::DialogTemplate& dialog : host::res::ProgramResources().dialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

bool FrontIfOpen(int slot) {
  const host::WindowId window = WindowTable[size_t(slot)];
  if (window == 0) return false;
  if (!host::IsWindow(window)) {
    // A window that went without its procedure clearing the entry.
    WindowTable[size_t(slot)] = 0;
    return false;
  }
  platform::BringWindowToFront(window);
  platform::SetCurrentPort(window);
  return true;
}

host::WindowId CreateInfoDialog(int id, host::WindowId owner, host::DialogProc proc) {
  const host::res::DialogTemplate* dialog = FindDialogTemplate(id);
  if (dialog == nullptr) return 0;
  const host::WindowId window = host::CreateDialog(*dialog, owner, std::move(proc));
  // Shown once its procedure has laid it out, in front of the table as one
  // brought back is.
  if (window != 0 && host::IsWindow(window)) {
    host::ShowWindow(window, host::Show::Show);
    platform::BringWindowToFront(window);
  }
  return window;
}

namespace {

// The first information window on screen (not the reception panel, not
// `self`) that a window at `r` would cover, or 0.
host::WindowId OpenWindowCovering(const host::Rect& r, host::WindowId self) {
  for (int s = 1; s < kWindowSlotCount; ++s) {
    const host::WindowId other = WindowTable[s];
    if (s == kSlotReception || other == 0 || other == self || !host::IsWindow(other) || !host::IsVisible(other))
      continue;
    if (host::GetWindowRect(other).Intersects(r)) return other;
  }
  return 0;
}

// An open-cards window shows a whole hand and must not hide the seats at
// the table: it opens beside the main window where the screen has room
// (right, then below, then left), the windows of the seats next to one
// another; on a screen the main window fills, it lies over the middle of
// the table's top, between the seats, under the menu.
void PlaceOpenCardsWindow(host::WindowId window, int slot, const host::Rect& main, const host::Rect& screen) {
  const host::Rect outer = host::GetWindowRect(window);
  const int w = outer.Width();
  const int h = outer.Height();
  const int index = slot == kSlotOpenCards1 ? 0 : slot == kSlotOpenCards2 ? 1 : 2;
  constexpr int kGap = 4;
  auto fitsOnScreen = [&](int x, int y) {
    return x >= screen.left && y >= screen.top && x + w <= screen.right && y + h <= screen.bottom;
  };
  auto place = [&](int x, int y) { host::MoveWindow(window, host::Rect::FromSize(x, y, w, h), false); };
  // Beside the main window, one under the other, below the windows
  // already open there.
  const int besideTop = main.top + 40 + index * (h + kGap);
  const int besideY = std::max(screen.top, std::min(besideTop, screen.bottom - h));
  if (besideTop + h <= screen.bottom) {
    for (int y = besideY; fitsOnScreen(main.right + kGap, y);) {
      const host::WindowId other = OpenWindowCovering(host::Rect::FromSize(main.right + kGap, y, w, h), window);
      if (other == 0) {
        place(main.right + kGap, y);
        return;
      }
      y = host::GetWindowRect(other).bottom + kGap;
    }
  }
  // Below it, side by side from its left edge, right of the windows
  // already open there.
  for (int x = main.left + index * (w + kGap); fitsOnScreen(x, main.bottom + kGap);) {
    const host::WindowId other = OpenWindowCovering(host::Rect::FromSize(x, main.bottom + kGap, w, h), window);
    if (other == 0) {
      place(x, main.bottom + kGap);
      return;
    }
    x = host::GetWindowRect(other).right + kGap;
  }
  if (fitsOnScreen(main.left - kGap - w, besideY) && besideTop + h <= screen.bottom) {
    place(main.left - kGap - w, besideY);
    return;
  }
  const host::Point client = host::ClientToScreen(MainWindow, {0, 0});
  const host::WindowId table = WindowTable[kSlotTable];
  const host::Rect area = table != 0 && host::IsWindow(table) ? host::GetWindowRect(table) : main;
  int x = area.left + (area.Width() - w) / 2;
  int y = client.y + index * 40;
  x = std::max(screen.left, std::min(x, screen.right - w));
  y = std::max(screen.top, std::min(y, screen.bottom - h));
  place(x, y);
}

// The outer size an open-cards window opens with (a full hand of the
// table's game in the layout the options choose), empty without settings.
host::Rect OpenCardsWindowSize() {
  platform::Preferences* settings = platform::ProgramSettings();
  const host::res::DialogTemplate* dialog = FindDialogTemplate(1551);
  if (settings == nullptr || dialog == nullptr) return {};
  const bool skatTable = TableGameKindOfView() == 0;
  SkatOpenCardsView skatProbe;
  OpenCardsView fourProbe;
  OpenCardsView& probe = skatTable ? skatProbe : fourProbe;
  probe.Init(nullptr, 1, settings, nullptr, skatTable ? 10 : 12);
  host::Rect client;
  probe.GetContentRect(client);
  return host::OuterRectForClient(client, host::DialogWindowStyle(*dialog), false);
}

// The height the open-cards windows take below the main window (the
// height of an open one, or of one as it would open): 0 when they open
// beside it on the right, or when the screen has no room for them below it
// either (they then open left of it or over the table).
int OpenCardsRowBelow(const host::Rect& main, const host::Rect& screen) {
  constexpr int kGap = 4;
  host::Rect size = OpenCardsWindowSize();
  for (int slot : {kSlotOpenCards1, kSlotOpenCards2, kSlotOpenCards3}) {
    const host::WindowId open = WindowTable[size_t(slot)];
    if (open != 0 && host::IsWindow(open)) size = host::GetWindowRect(open);
  }
  if (size.IsEmpty()) return 0;
  if (main.right + kGap + size.Width() <= screen.right && main.top + 40 + size.Height() <= screen.bottom) return 0;
  if (main.bottom + kGap + size.Height() > screen.bottom) return 0;
  return size.Height();
}

// The score sheet is wide (its three seat columns end 570 pixels in) and
// opens at that full width where it covers neither the table's cards and
// bubbles nor the open-cards windows: below the main window, past the row
// the open-cards windows take there; else, at the Skat table, inside the
// main window above the two opponents' speech bubbles (over the
// chalkboard and the opponents' heads, where no card lies), when a few of
// its rows show there. Only where neither leaves room (a screen the main
// window fills) is it squeezed between the bubbles below the menu, its rows
// then scrolling sideways, no taller than the main window leaves room for.
void PlaceScoreSheetWindow(host::WindowId window, const host::Rect& main, const host::Rect& screen) {
  constexpr int kMargin = 10;
  constexpr int kGap = 4;
  constexpr int kBelowTitle = 60;
  constexpr int kNarrowest = 200;
  // At least the heading, the latest row and the totals show (the rows
  // scroll up and down).
  constexpr int kLeastLines = 3;
  const host::Rect outer = host::GetWindowRect(window);
  const int w = outer.Width();
  int least = outer.Height();
  if (auto* sheet = dynamic_cast<ScoreTableView*>(WindowObjectTable[kSlotResults])) {
    const int frame = outer.Height() - host::GetClientRect(window).Height();
    least = std::min(least, frame + sheet->BottomMargin() + 15 * kLeastLines);
  }
  auto isFree = [&](const host::Rect& r) {
    return r.Intersect(screen) == r && OpenWindowCovering(r, window) == 0;
  };
  // Below the main window.
  {
    const int reserved = OpenCardsRowBelow(main, screen);
    const int y = main.bottom + kGap + (reserved > 0 ? reserved + kGap : 0);
    const int h = std::min(outer.Height(), screen.bottom - y);
    const int x = std::max(screen.left, std::min(main.left, screen.right - w));
    const host::Rect r = host::Rect::FromSize(x, y, w, h);
    if (h >= least && isFree(r)) {
      host::MoveWindow(window, r, false);
      return;
    }
  }
  int left = main.left + kMargin;
  int right = main.right - kMargin;
  auto* skat = dynamic_cast<SkatTableView*>(WindowObjectTable[kSlotTable]);
  if (skat != nullptr && TableWindow != 0 && host::IsWindow(TableWindow)) {
    const host::Rect leftBubble = skat->SpeechArea(skat->BidSpeechElement(1));
    const host::Rect rightBubble = skat->SpeechArea(skat->BidSpeechElement(2));
    if (!leftBubble.IsEmpty() && !rightBubble.IsEmpty()) {
      // Above the bubbles, centred over the table.
      const host::Rect table = host::GetWindowRect(TableWindow);
      const int top = std::max(host::ClientToScreen(MainWindow, {0, 0}).y, table.top) + kGap;
      const int bottom = host::ClientToScreen(TableWindow, {0, std::min(leftBubble.top, rightBubble.top)}).y - kGap;
      const int h = std::min(outer.Height(), bottom - top);
      const int x = std::max(main.left, std::min(table.left + (table.Width() - w) / 2, main.right - w));
      const host::Rect r = host::Rect::FromSize(x, top, w, h);
      if (h >= least && x + w <= main.right && isFree(r)) {
        host::MoveWindow(window, r, false);
        return;
      }
      const int between = host::ClientToScreen(TableWindow, {leftBubble.right, 0}).x + kGap;
      const int before = host::ClientToScreen(TableWindow, {rightBubble.left, 0}).x - kGap;
      if (before - between >= kNarrowest) {
        left = std::max(left, between);
        right = std::min(right, before);
      }
    }
  }
  const int width = std::max(1, std::min(w, right - left));
  const int height = std::max(60, std::min(outer.Height(), main.Height() - kBelowTitle - kMargin));
  const int x = std::max(left, right - width);
  host::MoveWindow(window, host::Rect::FromSize(x, main.top + kBelowTitle, width, height), false);
}

}  // namespace

void PlaceInfoWindow(host::WindowId window, int slot) {
  platform::Preferences* settings = platform::ProgramSettings();
  if (settings != nullptr && settings->Placement(slot).top != 0) {
    RestoreWindowPlacement(window, slot);
    return;
  }
  const host::Rect screen = host::ScreenRect();
  const host::Rect outer = host::GetWindowRect(window);
  const host::Rect main = MainWindow != 0 && host::IsWindow(MainWindow) ? host::GetWindowRect(MainWindow) : host::Rect{};
  if (slot == kSlotResults && !main.IsEmpty()) {
    PlaceScoreSheetWindow(window, main, screen);
    return;
  }
  if ((slot == kSlotOpenCards1 || slot == kSlotOpenCards2 || slot == kSlotOpenCards3) && !main.IsEmpty()) {
    PlaceOpenCardsWindow(window, slot, main, screen);
    return;
  }
  int x = main.right + 4;
  const bool besideMain = x + outer.Width() <= screen.right;
  if (!besideMain) x = std::max(0, screen.right - outer.Width() - 10);
  static constexpr int kOrder[kWindowSlotCount] = {0, 0, 1, 2, 3, 4, 2, 3, 4, 0, 5, 0, 0, 0, 5, 6, 0, 0};
  int y = std::min(40 + 60 * kOrder[slot], std::max(0, screen.bottom - outer.Height() - 40));
  // The windows already open are not covered: the new one goes below them,
  // and when the main window leaves no room beside it, below the main window
  // (the four-player windows are wide and tall) as long as it fits there.
  auto covers = [&](const host::Rect& r) { return OpenWindowCovering(r, window); };
  auto fits = [&](int left, int top) {
    return left >= screen.left && top >= screen.top && left + outer.Width() <= screen.right &&
           top + outer.Height() <= screen.bottom;
  };
  if (!besideMain && !main.IsEmpty()) {
    for (int left = main.left; left + outer.Width() <= screen.right; left += 20) {
      const host::Rect r = host::Rect::FromSize(left, main.bottom + 4, outer.Width(), outer.Height());
      if (!fits(r.left, r.top)) break;
      if (const host::WindowId other = covers(r)) {
        left = std::max(left, host::GetWindowRect(other).right + 4 - 20);
        continue;
      }
      host::MoveWindow(window, r, false);
      return;
    }
  }
  for (int guard = 0; guard < kWindowSlotCount; ++guard) {
    const host::WindowId other = covers(host::Rect::FromSize(x, y, outer.Width(), outer.Height()));
    if (other == 0 || !fits(x, host::GetWindowRect(other).bottom + 4)) break;
    y = host::GetWindowRect(other).bottom + 4;
  }
  host::MoveWindow(window, host::Rect::FromSize(x, y, outer.Width(), outer.Height()), false);
}

void SizeToClient(host::WindowId window, int width, int height) {
  const host::Rect outer =
      host::OuterRectForClient({0, 0, width, height}, host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
}

TableView* TableViewInSlot0() { return dynamic_cast<TableView*>(WindowObjectTable[kSlotTable]); }

int TableGameKindOfView() {
  TableView* view = TableViewInSlot0();
  return view != nullptr ? view->GetGameKind() : 0;
}

std::string PlayerNameOf(game::CardGame* game, int seat) {
  if (game == nullptr || seat < 0) return {};
  char name[game::kNameFieldSize + 1] = {};
  game->GetPlayerName(name, seat);
  name[game::kNameFieldSize] = '\0';
  return std::string(name, strnlen(name, game::kNameFieldSize));
}

void TextAt(int x, int y, const std::string& text) {
  platform::PenMoveTo(int16_t(x), int16_t(y));
  platform::DrawStringAtPen(text.c_str());
}

void TextRightAt(int right, int y, const std::string& text) {
  TextAt(right - platform::StringWidth(text), y, text);
}

void LineFromTo(int x1, int y1, int x2, int y2) {
  platform::PenMoveTo(int16_t(x1), int16_t(y1));
  platform::PenLineTo(int16_t(x2), int16_t(y2));
}

std::string GameNameEntry(int index) {
  if (index >= 0 && index < 18) return platform::GetIndString(1501, int16_t(11 + index));
  if (index >= 18 && index < 22) return platform::GetIndString(1501, int16_t(161 + index - 18));
  return {};
}

void CloseInfoWindow(int slot, bool savePlacement) {
  const host::WindowId window = WindowTable[size_t(slot)];
  WindowController* view = WindowObjectTable[slot];
  WindowTable[size_t(slot)] = 0;
  WindowObjectTable[slot] = nullptr;
  if (window != 0 && host::IsWindow(window)) {
    if (savePlacement) SaveWindowPlacement(window, slot);
    platform::ReleasePortDC(window);
    host::DestroyWindow(window);
  }
  delete view;
}

}  // namespace ui::info
