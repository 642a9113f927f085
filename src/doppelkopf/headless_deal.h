// Runs one deal of a Doppelkopf table whose seats are all computers, in the
// order the table views and the competition server drive a game: the deal,
// the reservations (with a poverty's exchange), the tricks and the end of
// the game. An observer may look at every card and every trick.
#pragma once

#include "doppelkopf/doppelkopf_game.h"
#include "four_player/four_player_deal.h"

namespace doppelkopf {

using DealObserver = BasicDealObserver<DoppelkopfGame>;

DealEnd PlayComputerDeal(DoppelkopfGame& game, DealObserver* observer = nullptr);

// The deal up to the start of play: the deal itself and the reservations.
// kVoid when the deal ends there (a throw-in, a poverty nobody took).
DealEnd DealAndReserve(DoppelkopfGame& game);

// Trick play from wherever it stands (also in the middle of a trick) to the
// end of the game. With maxCards >= 0 it stops with kPaused once that many
// cards have been played.
DealEnd FinishComputerDeal(DoppelkopfGame& game, DealObserver* observer = nullptr, int maxCards = -1);

}  // namespace doppelkopf
