// The link between the program frame and the Skat table window: the
// frame's services the table calls (sound, movies, menus, the settings
// file, the other windows), and opening the table window with its
// procedure and timer step installed.
#pragma once

#include "host/types.h"

namespace frame {

// Whether opening a game opens the Skat table window; the program turns it
// on before it starts (the frame's own tests run without a table).
void SetSkatTableWindowEnabled(bool on);
bool SkatTableWindowEnabled();

// Installs the frame's services into the table layer.
void ConnectTableServices();
// Opens the Skat table window over the game object (or brings it to the
// top); installs SkatTableProc and the table's timer step. Answers the
// window, 0 when it could not be made.
host::WindowId OpenSkatTable(bool newGame, bool loading);
// "Zur Rezeption" chosen while the table waits inside one of its steps (a
// deal shown, the end of an auction) is kept until that wait is over; the
// timer runs it then, outside every wait.
void RunDeferredReception();
// At the end of the program, before the objects the table shows go: the
// table window and its view, and the table's procedure and timer step.
void CloseSkatTableAtShutDown();

}  // namespace frame
