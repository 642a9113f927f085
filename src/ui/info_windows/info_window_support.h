// What the information windows share: finding their dialog templates,
// opening a modeless window or bringing the open one to the front, sizing a
// window to a client area, the table view they read, and text at the pen.
#pragma once

#include <cstdint>
#include <string>

#include "host/dialog.h"
#include "host/resource_types.h"
#include "host/types.h"

namespace game {
class CardGame;
}

namespace ui {

class TableView;

namespace info {

const host::res::DialogTemplate* FindDialogTemplate(int id);

// When the slot holds a window: brings it to the front, makes it the
// current port and answers true.
bool FrontIfOpen(int slot);

// Creates the modeless dialog `id` owned by `owner`; 0 when the template
// is missing or the dialog cannot be made.
host::WindowId CreateInfoDialog(int id, host::WindowId owner, host::DialogProc proc);

// The stored placement of the slot (RestoreWindowPlacement); a window
// opened for the first time stands right of the main window where the
// screen has room, else at the screen's right edge, the windows of later
// slots a little lower, so that they do not cover one another whole. The
// open-cards windows open beside the main window (right, below, left) next
// to one another, or over the top middle of the table when the main window
// fills the screen, so that they hide no seat.
void PlaceInfoWindow(host::WindowId window, int slot);

// Sizes the window so that its client area is width x height.
void SizeToClient(host::WindowId window, int width, int height);

// The table view in window slot 0, or null.
TableView* TableViewInSlot0();
// The table's game kind (0 Skat, 1 Doppelkopf, 2 Schafkopf); 0 without a table.
int TableGameKindOfView();

// The seat's name from the game (terminated, Windows-1252).
std::string PlayerNameOf(game::CardGame* game, int seat);

// Text with its baseline at (x, y) in the current port; right-aligned with
// its right end at `right`.
void TextAt(int x, int y, const std::string& text);
void TextRightAt(int right, int y, const std::string& text);
void LineFromTo(int x1, int y1, int x2, int y2);

// The name of a game-name entry (0..21: the suits, Grand, the Null games,
// the announcements, Ramsch, "Alle passen", the German suits).
std::string GameNameEntry(int index);

// Closes one information window the way its close box does: saves the
// placement, takes the entries out of the window tables, destroys the
// window and its view.
void CloseInfoWindow(int slot, bool savePlacement);

}  // namespace info
}  // namespace ui
