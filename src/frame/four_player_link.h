// What opening the Doppelkopf and the Schafkopf table share around the
// table window: the frame's services and the four-player media before the
// window opens, the reception riding on the table in rooms mode, and the
// table's procedure and timer step that the frame routes to it.
#pragma once

#include <functional>

#include "frame/program.h"
#include "host/types.h"

namespace game {
class CardGame;
}
namespace platform {
class Preferences;
}
namespace ui {
class FourPlayerTableView;
class ReceptionPanel;
}

namespace frame {

// Before a four-player table window opens: installs the frame's services
// into the table layer and makes the game kind's picture library and menu
// current. Answers the reception panel that rides on the table in rooms
// mode, null outside rooms mode.
ui::ReceptionPanel* PrepareFourPlayerTable(int gameKind);

// After the table window was opened with `panel`: the reception is set up
// over the table's game and entered into its window slot (its controls
// show when the table sits at the reception), and the frame routes the
// table's messages to `proc` and every timer tick to the view
// `currentView` answers. Answers the window; when no window or view came
// of it the panel is freed.
host::WindowId ConnectFourPlayerTable(host::WindowId window, const std::function<ui::FourPlayerTableView*()>& currentView,
                                      game::CardGame* game, platform::Preferences* settings, ui::ReceptionPanel* panel,
                                      bool newGame, TableProc proc);

}  // namespace frame
