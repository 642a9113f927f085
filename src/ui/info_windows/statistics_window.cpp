/*
 * Computes the Skat strength figure from counters at fixed offsets in the settings record, fills
 * the statistics dialog with them, and runs the statistics and card-hints dialogs. A Show function
 * starts the modal dialog; its procedure creates the view on the init message and puts it in the
 * window tables, where later messages find it. CloseModal empties that slot and deletes the view.
 * The recompute_ flag links the parts: Init and a confirmed clearing set it, Rating resets it, and
 * the Skat view's Draw does nothing while it is zero.
 */
#include "ui/info_windows/statistics_window.h"

#include <cstdio>
#include <string>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/window.h"
#include "platform/controls.h"
#include "platform/core/alerts.h"
#include "platform/core/preferences.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "doppelkopf/doppelkopf_game.h"
#include "schafkopf/schafkopf_game.h"
#include "ui/info_windows/four_player_windows.h"
#include "ui/info_windows/info_window_support.h"
#include "ui/info_windows/info_windows.h"
#include "ui/table_view.h"

namespace ui {

using platform::Preferences;

namespace {

// Reads a signed 32-bit counter as float. Above 16,777,216 a float no longer holds every integer,
// so very large counters are rounded before the formula sees them.
float C(const Preferences& s, int offset) { return float(s.I32(offset)); }

// The value items and the counters they show.
struct CounterItem {
  int item;
  int offset;
};
// Item 208 is left out because Draw puts the strength figure there. The offsets have gaps too
// (2616 is followed by 2624), so an offset cannot be derived from its item number.
constexpr CounterItem kCounterItems[] = {
    {200, 2596}, {201, 2600}, {202, 2604}, {203, 2608}, {204, 2612}, {205, 2616}, {206, 2624},
    {207, 2628}, {209, 2636}, {210, 2640}, {211, 2644}, {212, 2648}, {213, 2652}, {214, 2656},
    {215, 2660}, {216, 2664}, {217, 2668}, {218, 2672}, {219, 2676}, {220, 2680}, {221, 2684},
    {222, 2688},
};
// The counts as the computer would have taken them, in parentheses.
constexpr CounterItem kProbeItems[] = {{223, 2872}, {224, 2876}, {225, 2884}, {226, 2888}};

}  // namespace

// Adds four terms, each with a fixed substitute when its divisor counter is zero, so nothing is
// divided by zero. An empty record gives 60 + 6 + 14 + 20 = 100. The sums run in double and are
// narrowed to float after each term.
float ComputeStrengthRating(const Preferences& s) {
  float x = 60.0f;
  if (s.I32(2596) != 0) {
    // With 1000 in 2596 and 500 in 2600, q is 500 / 383.4 = 1.304 and the term becomes 65.2. It
    // replaces the starting 60 instead of being added to it.
    const float q = float(double(C(s, 2600)) / (0.3834 * double(C(s, 2596))));
    x = 50.0f * q;
  }
  if (s.I32(2636) == 0) {
    x += 6.0f;
  } else {
    // With 30 in 2636 and 10 in each of the other two, this adds (40 + 20) / 20 = 3. The full 6 of
    // the empty case is reached when 2640 equals 2636 and 2644 is zero.
    x = float(x + (4.0 * C(s, 2640) + 2.0 * C(s, 2644)) / (2.0 * C(s, 2636) / 3.0));
  }
  if (s.I32(2652) == 0) {
    x += 14.0f;
  } else {
    // With 30 in 2652 and 10 in each of the other two, this adds 139.9 / 10 = 13.99, almost the 14
    // of the empty case.
    x = float(x + (9.33 * C(s, 2656) + 4.66 * C(s, 2660)) / (C(s, 2652) / 3.0));
  }
  // With 50 in 2668 and 10 in each of the five weighted counters, the sum is 200 and the divisor
  // 10, which gives the same 20 as the empty case.
  if (s.I32(2668) == 0) {
    x += 20.0f;
  } else {
    // The fifth place has no term.
    x = float(x + (9.0 * C(s, 2672) + 6.0 * C(s, 2676) + 3.0 * C(s, 2680) + 1.5 * C(s, 2684) +
                   0.5 * C(s, 2692)) /
                      (0.2 * C(s, 2668)));
  }
  return x;
}

// --- StatisticsView ------------------------------------------------------------

StatisticsView::~StatisticsView() {
  if (picture_ != nullptr) platform::ReleaseResource(picture_, 2);
  picture_ = nullptr;
}

// Drops the picture pointer without releasing it, so it must run before the view holds a picture.
void StatisticsView::Init(game::CardGame* game, platform::Preferences* counters, host::WindowId window) {
  Attach(game, counters, window, nullptr);
  recompute_ = 1;
  picture_ = nullptr;
}

// The base HitItem answers 0, so unless a subclass finds an item the click goes on to the control
// test, which beeps on a hit. Point takes the vertical coordinate first.
void StatisticsView::Click(int x, int y, bool) {
  const int r = HitItem(x, y);
  if (r != 0) return;
  if (window_ != 0 && platform::FindControl(platform::Point{y, x}, window_) != 0) platform::Beep(1);
}

void StatisticsView::Key(int code) {
  if (code == 3 || code == 13) Command(1);
}

// Command 2 changes nothing if the question is cancelled. After clearing, the flag must be set
// before the repaint, or Draw would return early and leave the old numbers in the items.
void StatisticsView::Command(int id) {
  if (id == 1) {
    platform::Beep(1);
  } else if (id == 2) {
    if (!platform::AskOkCancel(1503, 18)) return;
    if (settings_ != nullptr) settings_->ClearStatistics();
    recompute_ = 1;
    InvalidateWindow();
  }
}

void StatisticsView::InvalidateItem(int i) {
  if (window_ == 0 || i < 0 || i >= int(counterRects_.size())) return;
  host::InvalidateRect(window_, &counterRects_[size_t(i)], true);
}

// Resets the flag before computing, so later calls return the cached figure. Without settings the
// flag stays set and the last figure is returned, 0 at first.
float StatisticsView::Rating() {
  if (recompute_ == 0 || settings_ == nullptr) return rating_;
  recompute_ = 0;
  rating_ = ComputeStrengthRating(*settings_);
  return rating_;
}

// Right-aligns by measuring the finished text, parentheses included: at x = 200 a text 30 pixels
// wide starts at 170.
void StatisticsView::DrawRating(int x, int y, float value, bool inParentheses) {
  char text[64];
  std::snprintf(text, sizeof text, inParentheses ? "(%.1f)" : "%.1f", double(value));
  platform::PenMoveTo(int16_t(x - platform::StringWidth(text)), int16_t(y - 1));
  platform::DrawStringAtPen(text);
}

void StatisticsView::DrawCounter(int x, int y, int32_t value, bool inParentheses) {
  char text[64];
  std::snprintf(text, sizeof text, inParentheses ? "(%ld)" : "%ld", long(value));
  platform::PenMoveTo(int16_t(x - platform::StringWidth(text)), int16_t(y - 1));
  platform::DrawStringAtPen(text);
}

// --- SkatStatisticsView ------------------------------------------------------------

void SkatStatisticsView::Init(game::CardGame* game, platform::Preferences* counters, host::WindowId window) {
  // The base Init must come first: it attaches the window and sets the flag, without which Draw
  // would leave the items unfilled.
  StatisticsView::Init(game, counters, window);
  Draw({});
}

void SkatStatisticsView::Draw(const host::Rect&) {
  // The flag is tested before Rating is called, because Rating resets it. Later paint messages
  // therefore end here, and the dialog items keep the text they were given.
  if (recompute_ == 0 || settings_ == nullptr || window_ == 0) return;
  const float r = Rating();
  char text[32];
  for (const CounterItem& c : kCounterItems) {
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(settings_->U32(c.offset)));
    host::SetItemText(window_, c.item, text);
  }
  for (const CounterItem& c : kProbeItems) {
    // Shows just the low 16 bits as a signed number: 70000 appears as (4464).
    std::snprintf(text, sizeof text, "(%hd)", static_cast<short>(settings_->I32(c.offset) & 0xFFFF));
    host::SetItemText(window_, c.item, text);
  }
  // The cast cuts the fraction off instead of rounding, so 99.9 is shown as 99.
  std::snprintf(text, sizeof text, "%ld", long(int32_t(r)));
  host::SetItemText(window_, 208, text);
}

// --- Procedures ---------------------------------------------------------------------

namespace {

// Takes the pointer out of the table before clearing the slot and deletes the view last, so a
// lookup through the slot never meets a deleted view.
void CloseModal(host::WindowId window, int slot) {
  platform::ReleasePortDC(window);
  host::EndDialog(window, 0);
  WindowController* view = WindowObjectTable[slot];
  WindowTable[size_t(slot)] = 0;
  WindowObjectTable[slot] = nullptr;
  delete view;
}

}  // namespace

intptr_t StatisticsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  // Null until the init message has filled the slot, and also when the slot holds another kind of
  // view; the cases below test for that.
  auto* view = dynamic_cast<StatisticsView*>(WindowObjectTable[kSlotStatistics]);
  switch (message) {
    case host::kMsgInitDialog: {
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      WindowTable[kSlotStatistics] = window;
      TableView* table = info::TableViewInSlot0();
      Preferences* settings = table != nullptr && table->settings() != nullptr ? table->settings()
                                                                             : platform::ProgramSettings();
      StatisticsView* made = nullptr;
      // Each branch stores the view in its slot before initialising it, so that code reached from
      // the initialisation can already find it. The four-player kinds also need a game object of
      // the matching class, which supplies the rules bytes.
      if (info::TableGameKindOfView() == 0) {
        made = new SkatStatisticsView;
        WindowObjectTable[kSlotStatistics] = made;
        made->Init(table != nullptr ? table->game() : nullptr, settings, window);
      } else if (auto* doko = table != nullptr ? dynamic_cast<doppelkopf::DoppelkopfGame*>(table->game()) : nullptr;
                 doko != nullptr && info::TableGameKindOfView() == 1) {
        auto* view = new DoppelkopfStatisticsView;
        made = view;
        WindowObjectTable[kSlotStatistics] = made;
        view->InitRecord(doko, doko->RulesBytes(), settings, window);
      } else if (auto* schaf = table != nullptr ? dynamic_cast<schafkopf::SchafkopfGame*>(table->game()) : nullptr;
                 schaf != nullptr && info::TableGameKindOfView() == 2) {
        auto* view = new SchafkopfStatisticsView;
        made = view;
        WindowObjectTable[kSlotStatistics] = made;
        view->InitRecord(schaf, schaf->SchafRulesBytes(), settings, window);
      }
      // Matters when no branch applied: the slot then gets null and the dialog runs without a
      // view.
      WindowObjectTable[kSlotStatistics] = made;
      return 1;
    }
    // The paint bracket runs even without a view, because a region that is never validated would
    // bring the paint message back again and again.
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      platform::BeginDrawingToDC(&dc);
      if (view != nullptr) view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      return 1;
    }
    case host::kMsgCommand: {
      const int id = host::LowWord(wParam);
      if (id == 1 || id == 2) {
        CloseModal(window, kSlotStatistics);
        return 1;
      }
      // The button's id is translated to the view's command 2. The dialog's own id 2 closes the
      // window above and never reaches the view.
      if (id == kStatisticsClearButton) {
        if (view != nullptr) view->Command(2);
        return 1;
      }
      return 0;
    }
    case host::kMsgDestroy:
      platform::ReleasePortDC(window);
      return 0;
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonUp:
    case host::kMsgLButtonDblClk:
      if (view != nullptr) {
        const host::Point p = host::UnpackPoint(lParam);
        view->Click(p.x, p.y, message == host::kMsgLButtonDblClk);
      }
      return 0;
    default:
      return 0;
  }
}

intptr_t CardHintsProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::RecordEvent(window, message, wParam, lParam);
  // The view is used only if the slot belongs to this window, so messages that arrive before the
  // init case has registered it find null.
  WindowController* view = WindowTable[kSlotHints] == window ? WindowObjectTable[kSlotHints] : nullptr;
  switch (message) {
    case host::kMsgInitDialog:
      WindowTable[kSlotHints] = window;
      RestoreWindowPlacement(window, kSlotHints);
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      // The hints view belongs to the four-player tables; a Skat table
      // makes none.
      WindowObjectTable[kSlotHints] = nullptr;
      if (const int kind = info::TableGameKindOfView(); kind == 1 || kind == 2) {
        TableView* table = info::TableViewInSlot0();
        auto* hints = new CardHintsView;
        WindowObjectTable[kSlotHints] = hints;
        hints->InitHints(table != nullptr ? table->game() : nullptr,
                         table != nullptr && table->settings() != nullptr ? table->settings()
                                                                          : platform::ProgramSettings(),
                         window);
      }
      return 1;
    case host::kMsgCommand: {
      const int id = host::LowWord(wParam);
      // Without a view the window still closes, so that its modal loop
      // always ends.
      if (id == 1 || id == 2 || id == 200) {
        // The placement is saved while the window is still registered and open; CloseModal gives
        // up both.
        SaveWindowPlacement(window, kSlotHints);
        CloseModal(window, kSlotHints);
        return 1;
      }
      if ((id == 201 || id == 203) && view != nullptr) {
        // Other notifications of the two combo boxes are answered as handled without reaching the
        // view.
        if (host::HighWord(wParam) == host::kComboSelChange) view->Command(id);
        return 1;
      }
      return 0;
    }
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      platform::BeginDrawingToDC(&dc);
      if (view != nullptr) view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      return 1;
    }
    case host::kMsgChar:
      if (view != nullptr) view->Key(int(uint8_t(wParam)));
      return 0;
    case host::kMsgDestroy:
      SaveWindowPlacement(window, kSlotHints);
      platform::ReleasePortDC(window);
      return 0;
    default:
      return 0;
  }
}

// --- Show operations --------------------------------------------------------------------

void ShowStatisticsWindow() {
  // An open window is brought to the front instead of starting a second modal dialog, which would
  // overwrite the slot of the first.
  if (info::FrontIfOpen(kSlotStatistics)) return;
  const int kind = info::TableGameKindOfView();
  if (kind < 0 || kind > 2) return;
  platform::RunModalDialog(MainWindow, kStatisticsDialog, StatisticsProc);
}

void ShowCardHintsWindow() {
  if (info::FrontIfOpen(kSlotHints)) return;
  platform::RunModalDialog(MainWindow, kCardHintsDialog, CardHintsProc);
}

}  // namespace ui
