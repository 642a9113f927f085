// The Skat table window: dialog 1406 in window slot 0 with its
// SkatTableViewWin, and the dialog procedure that maps the window's
// messages, the menu commands the main window passes on, and the main
// window's keys and activation onto the view's operations.
#pragma once

#include <cstdint>
#include <functional>

#include "host/types.h"

namespace game {
class SkatGame;
}
namespace platform {
class Preferences;
}

namespace ui {

class SkatTableViewWin;
class TableView;

// Commands of the table window that open other windows or dialogs, go to
// the competition or the rooms; the higher layers install the handler
// (true: handled).
struct TableWindowCommands {
  std::function<bool(int id)> command;
  // The movie list's idle step for every message but commands.
  std::function<void(host::WindowId, uint32_t)> movieIdle;
  // A finished sound: the sound player and the movie list are told.
  std::function<void(uintptr_t, intptr_t)> soundDone;
  // The table forgets the competition's window link when it closes.
  std::function<void()> disconnectServer;
  // Menu initialisation: the program's own menu items.
  std::function<void()> updateMenus;
  // The information windows (last trick, played cards, open cards ...)
  // close when the table is left; the open-cards windows at a new deal.
  std::function<void()> closeInfoWindows;
  std::function<void()> closeOpenCardsWindows;
};
TableWindowCommands& WindowCommands();

// Creates dialog 1406 as a child of `parent` with its view (slot 0 of the
// window tables, TableWindow), sizes it to the room size's content and
// shows it. Answers the window, 0 when the template is missing. A view
// made by the caller may be handed in (the window table then owns it).
host::WindowId OpenSkatTableWindow(game::SkatGame* game, platform::Preferences* settings,
                                   host::WindowId parent, bool newGame, bool loading,
                                   TableView* receptionPanel = nullptr, SkatTableViewWin* view = nullptr);
// The view of the open table window, or null.
SkatTableViewWin* CurrentSkatTable();

intptr_t SkatTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t EmptyTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Called first for every message of the table window.
void PreDispatchTableMessage(host::WindowId window, uint32_t message);
// After a change of match day: the table's title.
void UpdateTableTitle();

// Commands of the table menu that the dispatch maps itself.
enum TableMenuCommand : int {
  kCmdSuggest = 701,
  kCmdSortedDisplay = 702,
  kCmdDealNow = 703,
  kCmdKontraRe = 704,
  kCmdReplay = 705,
  kCmdClaim = 706,
  kCmdGiveUp = 707,
  kCmdTinyCards = 1202,
};

}  // namespace ui
