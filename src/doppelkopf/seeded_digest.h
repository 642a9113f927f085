// Digests of seeded four-player series: every card dealt and played, every
// trick's winner, the game each deal came to and every booked score row.
// A change meant to keep the computer players' behaviour (speed,
// refactoring) leaves them unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "brain/card_brain.h"
#include "four_player/four_player_deal.h"
#include "four_player/four_player_game.h"
#include "platform/core/result_digest.h"

namespace doppelkopf {

// Adds every card (with its seat) and every trick's winner.
template <class Game>
class DigestObserver : public BasicDealObserver<Game> {
 public:
  explicit DigestObserver(platform::ResultDigest& digest) : digest_(digest) {}
  void AfterCard(const Game&, int seat, int card) override {
    digest_.Add(seat);
    digest_.Add(card);
  }
  void AfterTrick(const Game&, int expectedWinner) override { digest_.Add(expectedWinner); }

 private:
  platform::ResultDigest& digest_;
};

// Before a deal is played: nothing of the previous one must carry over into
// the digest but the score list, so only the row count is noted.
// After it: the dealt cards, the outcome, the game kind and the new row.
inline void DigestDealEnd(const FourPlayerGame& game, const brain::CardBrain* brain, DealEnd end, int rowsBefore,
                          platform::ResultDigest& digest) {
  digest.Add(game.savedDeck, kDeckPlaces);
  digest.Add(game.dealer);
  digest.Add(static_cast<int32_t>(end));
  digest.Add(brain != nullptr ? static_cast<int32_t>(brain->Game().kind) : -1);
  const int rows = game.RowCount();
  digest.Add(rows - rowsBefore);
  if (rows > rowsBefore && rows > 0) digest.Add(game.Row(rows - 1), score_list::kRowBytes);
  for (int s = 0; s < 4; ++s) digest.Add(game.Total(s));
}

// Puts a named rule set into a Doppelkopf rules record that holds the
// defaults: "defaults", "nines", "poverty", "throwin", "special", "solos" or
// "all" (every option at once, with Bock games and a compulsory solo in
// series of 24 games). False for any other name.
bool ApplyNamedRuleSet(const std::string& name, uint8_t* rules);

// The Doppelkopf digest over a fixed set of seat kinds, seeds and rule sets.
uint64_t SeededResultsDigest();

}  // namespace doppelkopf
