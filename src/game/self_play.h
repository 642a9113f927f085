// Whole Skat deals between computer players without any window: the deal,
// the auction, the declaration, trick play and scoring, with a check of the
// game's invariants after every card. The self-play program (bench/) and the
// tests run it; a table with a person uses the same game operations.
//
// Checked on every deal: each card is held by its seat, legal and played
// once; the card points come to 120; the situation record and the SkatBrain
// agree on the hands, the trick winners and the points; no internal fault
// was reported; and the card suggestion and the statistics probe leave both
// models exactly as they were.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/skat_game.h"

namespace platform {
class Preferences;
}

namespace game {

struct SelfPlayOptions {
  uint32_t seed = 1;
  std::array<int, 3> kinds{10, 10, 10};  // player kinds of seats 0..2
  bool firstLegalCard = false;  // every seat plays its first legal card (the floor)
  bool checks = true;           // the invariant checks after every card
  bool probes = true;           // run the suggestion and statistics probes once per deal
  bool seat0Person = false;     // seat 0 plays as a person (first legal card via PlayHumanCard)
};

struct SeatFigures {
  int64_t score = 0;     // sum of the values booked to the seat
  int declared = 0;      // deals it declared
  int declaredWon = 0;   // of them won
};

struct SelfPlayFigures {
  int deals = 0;          // deals scored (passed deals included)
  int passed = 0;
  int ramsch = 0;
  int givenUp = 0;
  int64_t computerDecisions = 0;
  double decisionSeconds = 0.0;  // time spent choosing computer cards
  std::array<SeatFigures, 3> seats{};
};

class SelfPlay {
 public:
  explicit SelfPlay(const SelfPlayOptions& options);
  ~SelfPlay();

  // Plays one complete deal. False on the first broken invariant; failure()
  // then says which.
  bool PlayDeal();

  const std::string& failure() const { return failure_; }
  const SelfPlayFigures& figures() const { return figures_; }
  SkatGame& game() { return *game_; }
  platform::Preferences& settings() { return *settings_; }

 private:
  bool PlayTricks();
  bool PlaySeat(int seat);
  bool CheckAgreement(const char* when);
  bool CheckSeatAgreement(int seat, uint32_t playedBit);
  bool CheckProbes();
  bool Fail(const std::string& why);

  SelfPlayOptions options_;
  std::unique_ptr<platform::Preferences> settings_;
  std::unique_ptr<SkatGame> game_;
  uint32_t random_;  // the seed state of the game's generator
  uint32_t playedMask_ = 0;
  std::array<uint32_t, 3> handMasks_{};  // the hands at the last full check
  int faults_ = 0;
  int dealIndex_ = 0;
  std::string failure_;
  SelfPlayFigures figures_;
};

// Every deal played in the six seatings of three kinds, so that the luck of
// the cards cancels out: deal d is the first deal of a fresh table seeded
// with seed + d, once for each order of the kinds over the seats.
struct SeatingsKind {
  int kind = 0;
  double meanScore = 0.0;      // mean score per deal and seat of the kind
  double standardError = 0.0;  // of that mean, over the deals
};
struct SeatingsResult {
  bool ok = true;
  std::string failure;
  int deals = 0;
  int games = 0;  // deals x 6
  std::vector<SeatingsKind> kinds;  // each distinct kind once, in the given order
  int64_t totalScore = 0;           // all seats of all games
};
SeatingsResult PlaySeatings(const SelfPlayOptions& base, int deals);

// The rule settings a self-play table uses (Ramsch, Kontra and Re on, the
// bid list of Grand-Ouvert 36, statistics off).
void SetSelfPlayRules(platform::Preferences& settings);

}  // namespace game
