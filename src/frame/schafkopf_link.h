// The link between the program frame and the Schafkopf table: the
// program's Schafkopf game object (it records into the game document and
// gives the window title), opening the Schafkopf table window with or
// without the reception, and the Schafkopf game's part of saving and
// opening a game.
#pragma once

#include <string>

#include "game/game_document.h"
#include "host/types.h"
#include "schafkopf/schafkopf_game.h"

namespace frame {

// The Schafkopf game the program keeps in its document.
class DocumentSchafkopfGame : public schafkopf::SchafkopfGame {
 public:
  // Links the document and starts the game over the program's rule records.
  void AttachDocument(game::Settings* settings, game::GameDocument* document);
  void GetTitle(std::string& out) override;
  void RelinkDocument(game::GameDocument* document) { document_ = document; }

 private:
  game::GameDocument* document_ = nullptr;
};

// The program's Schafkopf game object, or null.
schafkopf::SchafkopfGame* ProgramSchafkopfGame();

// Opens the Schafkopf table window (with the reception in rooms mode) over
// the program's Schafkopf game and installs its procedure and timer step.
host::WindowId OpenSchafkopfTable(bool newGame, bool restoring);

// The table's state into the document before a save; the phase, -1 when
// the table is not a Schafkopf table.
int CaptureSchafkopfTable(game::GameDocument& document);
// After a saved game was read: the Schafkopf game takes the document's
// state; false (the game unchanged) when the state is not sound.
bool RestoreSchafkopfFromDocument(const game::GameDocument& document);

}  // namespace frame
