// The link between the program frame and the Doppelkopf table: the
// program's Doppelkopf game object (it records into the game document and
// gives the window title), opening the Doppelkopf table window with or
// without the reception, the change of the table to another card game at
// the reception, and the four-player game's part of saving and opening a
// game.
#pragma once

#include <string>

#include "doppelkopf/doppelkopf_game.h"
#include "game/game_document.h"
#include "host/types.h"

namespace frame {

// The Doppelkopf game the program keeps in its document.
class DocumentDoppelkopfGame : public doppelkopf::DoppelkopfGame {
 public:
  // Links the document and starts the game over the program's rule record.
  void AttachDocument(game::Settings* settings, game::GameDocument* document, uint8_t* rules);
  void GetTitle(std::string& out) override;
  void RelinkDocument(game::GameDocument* document) { document_ = document; }

 private:
  game::GameDocument* document_ = nullptr;
};

// The program's Doppelkopf game object, or null.
doppelkopf::DoppelkopfGame* ProgramDoppelkopfGame();

// Opens the Doppelkopf table window (with the reception in rooms mode)
// over the program's Doppelkopf game and installs its procedure and timer
// step. Answers the window, 0 when it could not be made.
host::WindowId OpenDoppelkopfTable(bool newGame, bool restoring);

// The picture library and the menu of the card game the table shows
// (0 Skat: three players, otherwise four).
void UseGameKindMedia(int gameKind);
// At the end of the program: the menu of the game not shown goes too.
void ForgetGameKindMenus();

// The table's state into the document before a save: the phase of the
// Doppelkopf table and the game's stored state. Answers the phase, -1
// when the table is not a Doppelkopf table.
int CaptureDoppelkopfTable(game::GameDocument& document);
// After a saved game was read: the Doppelkopf game takes the document's
// state; false (the game unchanged) when the state is not sound.
bool RestoreDoppelkopfFromDocument(const game::GameDocument& document);

// The reception changes the table over to another card game and enters
// the room there; installed into the reception's hooks by
// ConnectTableServices.
bool RequestGameSwitch(int gameKind, int roomCommand);
// Runs a requested change (the main window's command kCmdSwitchTableGame).
void RunPendingGameSwitch();
inline constexpr int kCmdSwitchTableGame = 1090;

}  // namespace frame
