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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/skat_game.h"
#include "platform/core/result_digest.h"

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
  // Seats that play their first legal card (the floor) while bidding and
  // declaring as their kind.
  std::array<bool, 3> floorSeats{};
  // The 1999 international rules: a lost Hand game counts double, Grand
  // Ouvert 24, no Ramsch, no Kontra; otherwise the house rules of
  // SetSelfPlayRules.
  bool internationalRules = false;
};

// What one deal came to, for the figures by game kind.
struct DealSummary {
  std::array<uint8_t, 32> deck{};  // the deal as dealt (places 30 and 31 the skat)
  int dealer = 0;
  int declarer = -1;    // -1: passed or Ramsch
  int gameMask = 0;     // of the booked row
  int value = 0;        // booked to the declarer
  bool won = false;
  bool givenUp = false;
  std::array<int, 3> scores{};  // booked to seats 0..2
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
  // The next PlayDeal deals exactly this deck with this dealer, without the
  // automatic redeal (a deal shared by several tables).
  void SetNextDeal(const std::array<uint8_t, 32>& deck, int dealer);
  const DealSummary& lastDeal() const { return lastDeal_; }
  // A digest of every deal played so far: the deck and dealer, the bids,
  // the game announced, every card in play order and the booked row.
  uint64_t digest() const { return digest_.value; }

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
  platform::ResultDigest digest_;
  DealSummary lastDeal_;
  bool nextDealSet_ = false;
  std::array<uint8_t, 32> nextDeck_{};
  int nextDealer_ = 0;
};

// Every deal played in each distinct seating of the three players, so that
// the luck of the cards cancels out. A player is a kind, or a kind whose
// cards are the floor's. Deal d is made once, by a table seeded with
// seed + d, before any seating: the automatic redeal of a deal that every
// computer would pass looks at every kind of the line-up on every hand, so
// it does not depend on who sits where, and every seating gets the same
// deck and dealer.
enum GameClass { kClassSuit, kClassGrand, kClassGrandOuvert, kClassNull, kClassHand, kClassGivenUp, kGameClassCount };
const char* GameClassName(int gameClass);  // "suit", "grand", ...
// The classes a booked game counts in (Hand besides its kind; a declarer
// that gave up counts only there).
std::vector<int> GameClassesOf(const DealSummary& deal);

struct GameClassFigures {
  int declared = 0;
  int won = 0;
  int64_t result = 0;  // sum of the values booked to the declarer
};
struct SeatingsKind {
  int kind = 0;
  bool floor = false;
  double meanScore = 0.0;      // mean score per deal and seat of the player
  double standardError = 0.0;  // of that mean, over the deals
  int64_t seatDeals = 0;       // seats it held, over all games
  int declared = 0;
  int declaredWon = 0;
  std::array<GameClassFigures, kGameClassCount> games{};
};
// The paired difference of two players' mean scores per deal, over the deals.
struct SeatingsPair {
  size_t first = 0, second = 0;  // indices into kinds
  double meanDifference = 0.0;
  double standardError = 0.0;
};
struct SeatingsResult {
  bool ok = true;
  std::string failure;
  int deals = 0;
  int games = 0;     // deals x seatings
  int seatings = 0;  // distinct seatings of the line-up
  int redeals = 0;   // deals redealt before the seatings
  std::vector<SeatingsKind> kinds;  // each distinct player once, in the given order
  std::vector<SeatingsPair> pairs;
  int64_t totalScore = 0;           // all seats of all games
};
// Called after every game with the deal index, the seating (which entry of
// the line-up sits at seats 0..2) and the table that played it.
using SeatingsObserver = std::function<void(int deal, const std::array<int, 3>& seating, const SelfPlay& play)>;
SeatingsResult PlaySeatings(const SelfPlayOptions& base, int deals, const SeatingsObserver& observe = {});

// The deal that every seating of deal d gets, and how often it was redealt.
struct PreparedDeal {
  std::array<uint8_t, 32> deck{};
  int dealer = 0;
  int redeals = 0;
};
PreparedDeal PrepareSeatingsDeal(const SelfPlayOptions& base, int deal);

// The rule settings a self-play table uses: the house rules (Ramsch, Kontra
// and Re on, the bid list of Grand-Ouvert 36) or the 1999 international
// rules (lost Hand doubled, Grand Ouvert 24, no Ramsch, no Kontra); Grand
// counts 24 and statistics are off in both.
void SetSelfPlayRules(platform::Preferences& settings, bool internationalRules = false);

// The digest of a fixed set of seeded tables over every class of computer
// player, both rule sets and a person's seat (see SelfPlay::digest). A
// change meant to keep behaviour (speed, refactoring) leaves it unchanged.
uint64_t SeededResultsDigest();

}  // namespace game
