// The Doppelkopf table window: dialog 1506 as a child of the main window
// in window slot 0 with its DoppelkopfTableViewWin, and its procedure.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace doppelkopf {
class DoppelkopfGame;
}
namespace platform {
class Preferences;
}

namespace ui {

class DoppelkopfTableViewWin;
class TableView;

// Creates dialog 1506 with its view (slot 0, TableWindow), sizes it to the
// room size's content and shows it; 0 when the template is missing. A view
// made by the caller may be handed in (the window table then owns it).
host::WindowId OpenDoppelkopfTableWindow(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings,
                                         host::WindowId parent, bool newGame, bool restoring,
                                         TableView* receptionPanel = nullptr,
                                         DoppelkopfTableViewWin* view = nullptr);
// The view of the open Doppelkopf table window, or null.
DoppelkopfTableViewWin* CurrentDoppelkopfTable();

intptr_t DoppelkopfTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
