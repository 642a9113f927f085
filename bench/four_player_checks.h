// The checks the four-player self-play runs share: the first broken check
// of a run, the --kinds option, and an observer of every card and trick of
// a computer deal that checks that each card was held, not played more
// often than the deck holds it, followed suit when it could, and that the
// game and the computer player name the same trick winner.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "brain/card.h"
#include "four_player/four_player_deal.h"

namespace bench {

// The first broken check of the run ("" none).
inline std::string& FirstFailure() {
  static std::string failure;
  return failure;
}

inline void Fail(const std::string& what) {
  if (FirstFailure().empty()) FirstFailure() = what;
}

// "K1,K2,K3,K4": four seat kinds 1..29 that are not multiples of 5.
inline bool ParseSeatKinds(const char* text, int kinds[4]) {
  char tail = 0;
  if (std::sscanf(text, "%d,%d,%d,%d%c", &kinds[0], &kinds[1], &kinds[2], &kinds[3], &tail) != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (kinds[i] < 1 || kinds[i] > 29 || kinds[i] % 5 == 0) return false;
  return true;
}

// Game: the game class; kCopies: how often the deck holds each card.
template <class Game, int kCopies>
struct CardChecks : doppelkopf::BasicDealObserver<Game> {
  uint8_t handBefore[12] = {};
  int playedCopies[33] = {};
  int deal = 0;

  // Before the deal's first card.
  void ResetCards() { std::memset(playedCopies, 0, sizeof playedCopies); }
  void BeforeCard(const Game& g, int seat) override { std::memcpy(handBefore, g.deck + 12 * seat, 12); }
  void AfterCard(const Game& g, int seat, int card) override {
    // The place of a fault, put into words only when one is found.
    const auto where = [&] { return "deal " + std::to_string(deal) + " seat " + std::to_string(seat); };
    if (card <= 0 || card > 32) return Fail(where() + ": no card played");
    CountCard();
    int before = 0, after = 0;
    for (int i = 0; i < 12; ++i) {
      before += handBefore[i] == card;
      after += g.deck[12 * seat + i] == card;
    }
    if (before != after + 1 || before > kCopies) return Fail(where() + ": card " + std::to_string(card) + " was not held");
    if (++playedCopies[card] > kCopies)
      return Fail(where() + ": card " + std::to_string(card) + (kCopies == 1 ? " played twice" : " played a third time"));
    const auto& b = *g.Brain();
    const int leader = b.leader;
    if (seat != leader) {
      const int led = b.EffectiveSuit(static_cast<brain::Card>(b.trickCards[leader]));
      bool couldFollow = false;
      for (uint8_t c : handBefore) couldFollow = couldFollow || (c != 0 && b.EffectiveSuit(c) == led);
      if (couldFollow && b.EffectiveSuit(static_cast<brain::Card>(card)) != led)
        Fail(where() + ": card " + std::to_string(card) + " does not follow suit");
    }
  }
  void AfterTrick(const Game& g, int expected) override { CheckWinner(g, expected); }

 protected:
  // A card was played (before its checks).
  virtual void CountCard() {}
  void CheckWinner(const Game& g, int expected) {
    if (g.lastTrickWinner != expected)
      Fail("deal " + std::to_string(deal) + ": the game and the computer player name different winners");
  }
};

}  // namespace bench
