// The Doppelkopf table window: dialog 1506 in window slot 0 with its
// DoppelkopfTableViewWin, the window procedure that hands the view its
// mouse, keys, buttons and menu commands, and the Windows class's own
// parts: the relayout of its dialog items (dragging, keys and the quit
// after a series are the shared layer of four_player_table_view_win.h).
#include "ui/doppelkopf_table/doppelkopf_table_window.h"

#include <memory>

#include "doppelkopf/doppelkopf_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "ui/doppelkopf_table/doppelkopf_table_view.h"
#include "ui/info_windows/info_windows.h"
#include "ui/four_player_table/four_player_table_window.h"
#include "ui/skat_table/skat_table_window.h"

namespace ui {

namespace {

// Ties the Doppelkopf view to the table code shared by the four-player games, so little but its
// command routing and start-up stays here. Opening hands DoppelkopfTableProc to the shared open
// function; the messages that later reach this procedure go to the shared one, which gets
// OnCommand as a template argument. OnCommand serves the buttons, announcements, previews and the
// room flag, and leaves other ids to OtherFourPlayerCommand. The view's Init must finish the base
// set-up before it starts the table.
intptr_t OnCommand(host::WindowId window, DoppelkopfTableViewWin* view, uintptr_t wParam) {
  // The translation comes first because the ranges below are tested against the table's own ids,
  // not those of the Skat menu.
  const int id = FourPlayerCommandOf(host::LowWord(wParam));
  const int notification = host::HighWord(wParam);
  if (id >= 100 && id <= 116) {
    view->Command(id);
    if (id == kItemFpNextGame) RedrawWindows(true, true);
    return 1;
  }
  if (id == kItemFpGameCombo) {
    // A combo box notifies about more than a finished choice. The other notifications are consumed
    // with 1 and change nothing.
    if (notification == host::kComboSelEndOk) view->Command(id);
    return 1;
  }
  if (id >= kCmdFpAnnounceFirst && id <= kCmdFpAnnounceFirst + 5) {
    // Six consecutive ids give the announcements 0 to 5; the two separate commands in the switch
    // continue with 6 and 7.
    view->Announce(id - kCmdFpAnnounceFirst);
    return 1;
  }
  if (id >= kCmdFpPreviewFirst && id <= kCmdFpPreviewLast) {
    view->PreviewGameChoice(id);
    return 1;
  }
  switch (id) {
    case kCmdFpSau: view->Announce(6); return 1;
    case kCmdFpSupersau: view->Announce(7); return 1;
    case kCmdFpNextAnnouncement: view->AnnounceNext(0); return 1;
    case kCmdFpRoomFlag: {
      // Kept in the Doppelkopf rules, so it travels with the settings file;
      // the rooms keep it for themselves.
      const platform::DoppelkopfRules rules(platform::DoppelkopfRulesRecord());
      // Without a rules record there is nothing to store the flag in. This case and the rooms end
      // in a beep, and the command still counts as handled.
      if (platform::RoomsMode != 0 || !rules) {
        platform::Beep(1);
        return 1;
      }
      // Toggles the stored value: 0 becomes 1, and a value other than 0 becomes 0.
      rules.SetI16(platform::DoppelkopfRules::kRoomState,
                   rules.I16(platform::DoppelkopfRules::kRoomState) != 0 ? 0 : 1);
      platform::SettingsChanged = 1;
      if (WindowCommands().updateMenus) WindowCommands().updateMenus();
      return 1;
    }
    default:
      break;
  }
  return OtherFourPlayerCommand(view, id);
}

}  // namespace

DoppelkopfTableViewWin* CurrentDoppelkopfTable() { return FourPlayerTableViewOf<DoppelkopfTableViewWin>(TableWindow); }

intptr_t DoppelkopfTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return FourPlayerTableProc<DoppelkopfTableViewWin, OnCommand>(window, message, wParam, lParam);
}

host::WindowId OpenDoppelkopfTableWindow(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings,
                                         host::WindowId parent, bool newGame, bool restoring,
                                         TableView* receptionPanel, DoppelkopfTableViewWin* givenView) {
  return OpenFourPlayerTableWindow(kFourPlayerDialog, DoppelkopfTableProc, game, settings, parent, newGame, restoring,
                                   receptionPanel, givenView);
}

// ---- the Windows class ----------------------------------------------------------

DoppelkopfTableViewWin::DoppelkopfTableViewWin() {
  gameChoiceCodes_.fill(-1);
}

void DoppelkopfTableViewWin::Init(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings,
                                  host::WindowId window, void* document, bool restoring, TableView* receptionPanel,
                                  bool newGame) {
  DoppelkopfTableView::Init(game, settings, window, document, restoring, receptionPanel, newGame);
  // Comes after the base Init, which is handed the game, the settings and the window that starting
  // the table works with.
  StartTable();
}

void DoppelkopfTableViewWin::RegroupControls() {
  // The ids are no closed range: 103, 104 and 113 are left out.
  RefreshItems({100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117});
}

void DoppelkopfTableViewWin::IdleReminder(int32_t now, int32_t delay, int variants) {
  // Names TableView directly, so an override in a class between the two is bypassed.
  TableView::IdleReminder(now, delay, variants);
}

}  // namespace ui
