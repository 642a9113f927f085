// The game document and the commands of the file menu: a new game, opening
// a saved game (checked whole before anything of the running game is
// touched), saving into the document's file or under a new name, and the
// rule fix-ups after a new or loaded game. The table window is not part of
// this build yet: where the commands would drive the table view, they keep
// the table's state in the program-wide flags and the document instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_document.h"
#include "host/types.h"

namespace game {
class CardGame;
}
namespace platform {
class Preferences;
}
namespace ui {
class TableView;
}

namespace frame {

// The live game document with the program's file dialogs: Save As asks for
// a new file name ("Spieldatei" *.dat or any file), Open for an existing
// saved game. Reading and writing are the portable document's
// (game/game_document.h).
class GameDocumentWin : public game::GameDocument {
 public:
  std::string PlatformSave() override;
  std::string PlatformOpen() override;
  // The file the document was read from or written to ("" without one).
  std::string fileName() const { return fileOpen() ? Title() : std::string(); }
  // Closing the table forgets the file: the next save asks for a name.
  void CloseFile() { ForgetFile(); }
};

// The default file name of a saved game of that game kind.
std::string DefaultGameFileName(int gameKind);

// "Spieldatei {*.dat}"
inline constexpr const char* kGameFileFilter = "Spieldatei {*.dat}";

extern uint8_t NotRestoring;

void StartNewGame(bool newGame, bool show);
bool OpenGameCommand();
bool SaveGame();
bool SaveGameAs();
// Applies the saved game the live document reads from `path` (the file
// has already been checked as a whole); false when it is refused.
bool RestoreSavedGame(const std::string& path);
// False on Cancel; yes := the answer was Yes.
// The message of a saved game that cannot be read (or is not there), with
// the file's path.
std::string UnreadableGameFileText(const std::string& path, bool missing);
bool AskSaveGame(bool& yes);
void RunRulesDialog(host::WindowId window, int gameKind, int parameter);
void OpenGameTableWindow(bool newGame, bool show);
void FixUpRuleDefaults();
void FetchServerSnapshot();
// The table view in window slot 0, or null.
ui::TableView* TableViewOfSlot0();

}  // namespace frame
