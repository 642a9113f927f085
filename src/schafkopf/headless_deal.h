// Runs one deal of a Schafkopf table whose seats are all computers, in the
// order the table views and the competition server drive a game: the deal,
// the bidding, the tricks and the end of the game. An observer may look at
// every card and every trick.
#pragma once

#include "schafkopf/schafkopf_game.h"

namespace schafkopf {

class DealObserver {
 public:
  virtual ~DealObserver() = default;
  virtual void BeforeCard(const SchafkopfGame& game, int seat) {}
  // After the seat's card lies in the trick (card 0: it played none).
  virtual void AfterCard(const SchafkopfGame& game, int seat, int card) {}
  virtual void AfterTrick(const SchafkopfGame& game, int expectedWinner) {}
};

enum class DealEnd { kPlayed, kVoid, kStuck, kPaused };

DealEnd PlayComputerDeal(SchafkopfGame& game, DealObserver* observer = nullptr);

// The deal and the bidding; kVoid when all four passed and the deal is
// dealt anew (it is booked as a game without points).
DealEnd DealAndBid(SchafkopfGame& game);

// Trick play from wherever it stands to the end of the game. With
// maxCards >= 0 it stops with kPaused once that many cards were played.
DealEnd FinishComputerDeal(SchafkopfGame& game, DealObserver* observer = nullptr, int maxCards = -1);

}  // namespace schafkopf
