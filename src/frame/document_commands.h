// The game document and the commands of the file menu, in the form the
// program needs until the saved-game file and the table window are built:
// a new game marks a game as open and leaves the main window showing, the
// Open and Save As commands ask for a file with the program's filter, and
// the rule fix-ups run as they will with the table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/types.h"

namespace game {
class CardGame;
}
namespace platform {
class Preferences;
}

namespace frame {

// The live game document: the games it is bound to, the game kind of the
// open table and the file it was read from or written to.
class GameDocumentWin {
 public:
  void Bind(game::CardGame* skat, game::CardGame* doppelkopf, game::CardGame* schafkopf,
            platform::Preferences* settings);
  void SetGameKind(int kind) { gameKind_ = kind; }
  int gameKind() const { return gameKind_; }
  const std::string& fileName() const { return fileName_; }
  // The Open dialog; the chosen path, or nothing on Cancel.
  std::optional<std::string> AskFileToOpen(host::WindowId owner);
  std::optional<std::string> AskFileToSave(host::WindowId owner);
  void CloseFile() {}
  game::CardGame* skat() const { return skat_; }

 private:
  game::CardGame* skat_ = nullptr;
  game::CardGame* doppelkopf_ = nullptr;
  game::CardGame* schafkopf_ = nullptr;
  platform::Preferences* settings_ = nullptr;
  int gameKind_ = 0;
  std::string fileName_;
};

// "Spieldatei {*.dat}"
inline constexpr const char* kGameFileFilter = "Spieldatei {*.dat}";

extern uint8_t NotRestoring;

void StartNewGame(bool newGame, bool show);
bool OpenGameCommand();
bool SaveGame();
bool SaveGameAs();
// False on Cancel; yes := the answer was Yes.
bool AskSaveGame(bool& yes);
void RunRulesDialog(host::WindowId window, int gameKind, int parameter);
void OpenGameTableWindow(bool newGame, bool show);
void FixUpRuleDefaults();
void FetchServerSnapshot();

}  // namespace frame
