// The Schafkopf table window: dialog 1508 as a child of the main window in
// window slot 0 with its SchafkopfTableViewWin, and its procedure.
#pragma once

#include <cstdint>

#include "host/types.h"

namespace schafkopf {
class SchafkopfGame;
}
namespace platform {
class Preferences;
}

namespace ui {

class SchafkopfTableViewWin;
class TableView;

// Creates dialog 1508 with its view (slot 0, TableWindow), sizes it to the
// room size's content and shows it; 0 when the template is missing.
host::WindowId OpenSchafkopfTableWindow(schafkopf::SchafkopfGame* game, platform::Preferences* settings,
                                        host::WindowId parent, bool newGame, bool restoring,
                                        TableView* receptionPanel = nullptr, SchafkopfTableViewWin* view = nullptr);
// The view of the open Schafkopf table window, or null.
SchafkopfTableViewWin* CurrentSchafkopfTable();

intptr_t SchafkopfTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace ui
