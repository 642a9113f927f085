// The random walk: a person who, from a seed, does at each step any one
// of the things the program lets a person do right now (an enabled menu
// item, a control of any open window or dialog with sensible and with bad
// typed values, a card of the hand at any time, a bound key, a close box,
// "Öffnen" and "Sichern als" of good, cut and missing files), mixed with
// the planned steps of the guest so that the evening moves on. After every
// look it checks what the guest can read of the program: no dialog that
// nothing enabled would close, no message with an empty text or an
// unfilled placeholder, a hand that only shrinks while the cards are
// played, a capital that moves only with a settled game, the restaurant,
// the flight or a file, and a saved game that opens to the state it was
// saved in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "robot_guest.h"

namespace robot {

class Walk {
 public:
  // Installs itself into `guest` (its wanderer, box chooser and checks).
  Walk(Guest& guest, uint32_t seed);
  // The guest's run until `steps` steps of the walk were made.
  bool Run(int steps);
  int steps() const { return steps_; }
  // What the walk did, step by step counts per kind (for the failure text).
  std::string Summary() const;

 private:
  struct Action {
    std::string name;
    std::function<void()> act;
  };
  bool Step();
  std::string Check();
  void CollectItems(host::WindowId dialog, std::vector<Action>& out);
  void CollectMenus(std::vector<Action>& out);
  void CollectCards(std::vector<Action>& out);
  void CollectKeys(std::vector<Action>& out);
  void CollectFiles(std::vector<Action>& out);
  // The file command `command` with the answer of its file dialog queued.
  void FileCommand(int command);
  std::filesystem::path NewFileName();
  void Queue(std::optional<std::filesystem::path> path);
  bool SaveAndReopenStep();
  int Draw(int n) { return n <= 1 ? 0 : int(rng_() % uint32_t(n)); }
  std::string TypedValue();

  Guest& guest_;
  std::mt19937 rng_;
  int steps_ = 0;
  int target_ = 0;
  std::filesystem::path files_;
  std::vector<std::filesystem::path> saved_;
  int fileNumber_ = 0;
  std::vector<std::string> journal_;
  std::map<std::string, int> counts_;

  // The check of a save reopened: 0 idle, 1 "Sichern als" queued, 2 "Öffnen" queued.
  int reopenStage_ = 0;
  std::filesystem::path reopenPath_;
  TableState reopenBefore_;
  bool plainAnswers_ = false;

  // What the checks remember from the last look.
  size_t boxesSeen_ = 0;
  int64_t lastCapital_ = 0;
  bool capitalKnown_ = false;
  int lastPhase_ = -1;
  int lastRows_ = -1;
  int lastHand_ = -1;
  bool moneyEvent_ = false;
  uint32_t moneyUntilMs_ = 0;  // a file or a room's dialog lets the capital move until then
  bool controlHeld_ = false;
  uint32_t stuckSinceMs_ = 0;
  host::WindowId stuckDialog_ = 0;
};

// The seeds and steps of a walk by hand: ROBOT_WALK_SEEDS ("7" or "1-50")
// and ROBOT_WALK_STEPS; none: the given ones.
std::vector<uint32_t> WalkSeeds(std::vector<uint32_t> fallback);
int WalkSteps(int fallback);

}  // namespace robot
