// The robot guest: plays the real program (frame, window procedures,
// competition server, tables) on the headless backend as a person would,
// only through what a person can do: clicks on enabled controls and on the
// cards where they are drawn, keys, and menu commands that are enabled.
// Where it must choose (bid, game, card, answer) it takes a seeded choice
// among what is enabled.
//
// A watchdog fails the run when the program waits for the person while
// nothing enabled would move it on, or when a stretch of virtual time
// passes without progress; the run also fails on an internal-fault box
// and on a negative capital outside the cemetery.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/message_box.h"
#include "host/types.h"

namespace platform {
class Preferences;
}
namespace ui {
class TableView;
class SkatTableViewWin;
class ReceptionPanel;
class SchafkopfTableView;
class FourPlayerTableView;
}  // namespace ui
namespace host::headless {
class HeadlessBackend;
}

namespace robot {

// What the person chooses at a room's entrance ("Eintritt").
struct Entrance {
  int room = 4;   // 1 Lernen .. 8 Death
  int mode = 2;   // 1 "3/4-Personen", 2 "Liga", 8 "Pokal"
  int size = 4;   // "Spieler:" of a league, "Spieltage:" of a cup
  int games = 4;  // "Spiele pro Paarung:"
};

// What the person does once a pairing (or a series) is over.
enum class AfterPairing {
  NextPairing,  // "Nächste Paarung..." when enabled, else "Nächster Spieltag..."
  Wait,         // nothing: the scenario decides
};

struct Options {
  uint32_t seed = 1;
  bool rooms = true;     // the rooms world ("Spielräume") on
  int gameKind = 0;      // 0 Skat, 1 Doppelkopf, 2 Schafkopf
  double capital = 50000.0;
  // Further changes to the settings file the program starts with.
  std::function<void(platform::Preferences&)> settings;
  // Virtual time without progress before the watchdog fails the run.
  uint32_t stallMs = 4 * 60 * 1000;
  // How long a run may take in virtual time at most.
  uint32_t limitMs = 6 * 60 * 60 * 1000;
  // The share of deals in which the person bids at all (0..100).
  int bidPercent = 35;
  // At the four-seat tables the person plays as a careful player would:
  // no reservation, no solo and no bid of its own where the question
  // offers the plain answer, and the card that the table's computer player
  // would play for the person's seat (read from the game, clicked as ever).
  // Where that names nothing, the first enabled answer or entry. Off: a
  // seeded answer among the enabled ones and a seeded legal card.
  bool carefulFourSeatPlay = false;
  // At the Skat table the person uses the keyboard: the table's keys for
  // the bid, the skat, the discard, the game's begin and the cards (the
  // cursor and Return), and the menus' shortcuts (F2 deals). The game list
  // alone, which no key of the table reaches, is chosen with the mouse.
  // At the Doppelkopf table: Return, the cursor, the rules' answer keys
  // ("g" Gesund, "n" Nein, "w" Weiter, "f" confirm) and F2.
  bool keysOnly = false;
};

// The options of a scenario with its own seed; ROBOT_SEED shifts every
// scenario's seed (to play other evenings by hand).
Options Seeded(uint32_t seed);

// A state of the person's table as a saved game must keep it.
struct TableState {
  int phase = -1;
  int rows = -1;         // rows on the table's score sheet
  int gameNumber = -1;   // the running game of the pairing (from the competition)
  int matchDay = -1;
  int pairing = -1;      // the person's pairing, -1 none
  int64_t capitalCents = 0;
  int handCards = -1;
  bool operator==(const TableState&) const = default;
};
std::string Describe(const TableState& s);

class Guest {
 public:
  explicit Guest(Options options);
  ~Guest();
  Guest(const Guest&) = delete;
  Guest& operator=(const Guest&) = delete;

  // Starts the program as its entry does (the start-up dialogs answered).
  bool Start();
  // Runs the program with the guest as the person until `done` holds;
  // false when the watchdog or a check failed (see failure()), when the
  // program ended, or when the time limit passed.
  bool RunUntil(const std::function<bool()>& done, const std::string& goal);
  // Handles what the last action queued, without waiting for more.
  bool Settle();

  // What the person wants at the reception: the room and what is chosen
  // at its entrance; none: stay.
  void WantRoom(const Entrance& entrance) { entrance_ = entrance; wantRoom_ = true; }
  void StayAtReception() { wantRoom_ = false; }
  // The card game the person ticks at the reception before the next room
  // (0 Skat, 1 Doppelkopf, 2 Schafkopf).
  void ChooseGame(int kind) {
    options_.gameKind = kind;
    kindChosen_ = false;
  }
  void SetAfterPairing(AfterPairing a) { afterPairing_ = a; }
  // After each change of match day the person looks at the competition's
  // windows ("Spieltagsergebnisse" and "Ligatabelle", or "Pokaltabelle").
  void LookAtResults(bool on) { lookAtResults_ = on; }
  int resultLooks() const { return resultLooks_; }
  // Whether the next own card in trick play is one that does not follow
  // suit, when the hand holds one.
  void RevokeNextCard() { revoke_ = true; }
  bool revokePending() const { return revoke_; }
  // Answers to question boxes by a part of their text (first match); the
  // others get their first button.
  void AnswerBox(std::string textPart, host::Answer answer);
  void ClearBoxAnswers() { boxAnswers_.clear(); }

  // What a person does by hand (each through the enabled menu / key).
  bool Menu(int command);               // false when the item is disabled
  void Key(uint16_t key, char character = 0);
  // A button of the reception panel (e.g. "Mahlzeit"), when it is shown
  // and enabled.
  bool PressAtReception(int id);
  bool SaveAs(const std::filesystem::path& path);
  bool Open(const std::filesystem::path& path);
  // "Sichern als" into `path`, then "Öffnen" of it, each followed by a
  // settled table; on a refusal or a stuck table failure() says which step.
  bool SaveAndReopen(const std::filesystem::path& path);

  // Reading the program (for the checks; never to drive it).
  ui::TableView* table() const;
  ui::SkatTableViewWin* skatTable() const;
  ui::ReceptionPanel* reception() const;
  int phase() const;
  TableState State() const;
  double capital() const;
  bool inCompetition() const;
  int competitionMode() const;
  bool seasonOver() const;
  host::headless::HeadlessBackend& backend() const;

  // Every box the program showed, as "caption: text".
  const std::vector<std::string>& boxes() const { return boxTexts_; }
  bool SawBox(const std::string& textPart) const;
  int actions() const { return actions_; }
  // Virtual time since the watchdog's signature last changed, and the time
  // after which the watchdog fires.
  uint32_t msWithoutProgress() const;
  uint32_t stallMs() const { return options_.stallMs; }
  int gamesSeen() const { return gamesSeen_; }
  int pairingsSeen() const { return pairingsSeen_; }
  const std::string& failure() const { return failure_; }
  void Fail(const std::string& why);
  // A line in the guest's journal of its last steps (shown on failure).
  void Note(const std::string& what);
  // What the table waits for now: window, phase, enabled controls and menu items.
  std::string Situation() const;
  // A check made after every step (fails the run with its message).
  void AddCheck(std::function<std::string()> check) { checks_.push_back(std::move(check)); }
  std::filesystem::path folder() const;
  // A scenario's own answer to a modal dialog (true when it acted).
  void SetDialogHook(std::function<bool(host::WindowId, const std::string& caption)> hook) {
    dialogHook_ = std::move(hook);
  }
  // A step of the person's own (the random walk): asked first whenever the
  // person may act, also with a modal dialog open; false leaves the step to
  // the planned behaviour above.
  void SetWanderer(std::function<bool()> step) { wanderer_ = std::move(step); }
  // The answer to a message box before the planned ones (none: planned).
  void SetBoxChooser(std::function<std::optional<host::Answer>(const host::MessageBoxRequest&)> chooser) {
    boxChooser_ = std::move(chooser);
  }
  // A double click on the person's card at hand place `i` where no card
  // drawn above it covers it, whatever the table waits for; false when
  // the place holds no card.
  bool ClickOwnCard(int i);
  // The guest's own helper window (no window of the program).
  host::WindowId helper() const { return helper_; }

 private:
  class Folders;
  void Look();
  bool AnswerDialog(host::WindowId dialog);
  bool ActAtReception();
  bool ActAtSkatTable();
  bool ActAtSkatTableByKeys();
  void TableKey(uint16_t key, char character = 0);
  bool ActAtFourSeatTable();
  bool ChooseSchafkopfGame(ui::SchafkopfTableView& v);
  bool ActAtDoppelkopfTableByKeys(ui::FourPlayerTableView& v);
  bool Press(host::WindowId dialog, int id);
  bool ClickCardPlace(const host::Rect& place, const std::vector<host::Rect>& above);
  bool PlayOwnCard();
  bool AfterSeries();
  host::Answer OnBox(const host::MessageBoxRequest& request);
  uint64_t Progress() const;
  int Draw(int n) { return n <= 1 ? 0 : int(rng_() % uint32_t(n)); }
  // A choice at the four-seat tables: seeded, or the first one when the
  // person plays carefully (so that its evening does not hang on the seed).
  int Choose(int n) { return options_.carefulFourSeatPlay ? 0 : Draw(n); }

  Options options_;
  std::unique_ptr<Folders> folders_;
  host::headless::HeadlessBackend* backend_ = nullptr;
  host::WindowId helper_ = 0;
  std::mt19937 rng_;
  std::string failure_;
  bool wantRoom_ = false;
  Entrance entrance_;
  AfterPairing afterPairing_ = AfterPairing::NextPairing;
  bool revoke_ = false;
  std::vector<std::pair<std::string, host::Answer>> boxAnswers_;
  std::vector<std::string> boxTexts_;
  std::vector<std::string> journal_;
  std::vector<std::function<std::string()>> checks_;
  uint64_t lastProgress_ = 0;
  uint32_t lastProgressMs_ = 0;
  host::WindowId refusedOk_ = 0;  // the dialog whose OK was pressed last
  int actions_ = 0;
  int gamesSeen_ = 0;
  int pairingsSeen_ = 0;
  int lastPhase_ = -1;
  bool askedNextPairing_ = false;
  bool lookAtResults_ = false;
  bool kindChosen_ = false;
  bool comboAnswered_ = false;
  int resultLooks_ = 0;
  int lastMatchDay_ = -1;
  int bidLimit_ = 0;
  bool inLook_ = false;
  // The capital (in cents) the last stay ended with in the cemetery; a
  // negative one is left as it was until the next stay starts afresh.
  std::optional<int64_t> endedStayCapital_;
  int lastAction_ = 0;
  uint32_t lastActionMs_ = 0;
  uint64_t lastProgressAtAction_ = 0;
  std::function<bool(host::WindowId, const std::string&)> dialogHook_;
  std::function<bool()> wanderer_;
  std::function<std::optional<host::Answer>(const host::MessageBoxRequest&)> boxChooser_;
};

}  // namespace robot
