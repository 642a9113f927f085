// Runs one deal of a Schafkopf table whose seats are all computers, in the
// order the table views and the competition server drive a game: the deal,
// the bidding, the tricks and the end of the game. An observer may look at
// every card and every trick.
#pragma once

#include "four_player/four_player_deal.h"
#include "schafkopf/schafkopf_game.h"

namespace schafkopf {

using doppelkopf::DealEnd;
using DealObserver = doppelkopf::BasicDealObserver<SchafkopfGame>;

DealEnd PlayComputerDeal(SchafkopfGame& game, DealObserver* observer = nullptr);

// The deal and the bidding; kVoid when all four passed and the deal is
// dealt anew (it is booked as a game without points).
DealEnd DealAndBid(SchafkopfGame& game);

// Trick play from wherever it stands to the end of the game. With
// maxCards >= 0 it stops with kPaused once that many cards were played.
DealEnd FinishComputerDeal(SchafkopfGame& game, DealObserver* observer = nullptr, int maxCards = -1);

}  // namespace schafkopf
