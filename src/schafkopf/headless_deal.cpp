/*
 * Runs one deal between computer seats: the bidding is settled first, and the tricks follow only
 * if it produced a game; otherwise the game is ended at once.
 */
#include "schafkopf/headless_deal.h"

namespace schafkopf {

DealEnd PlayComputerDeal(SchafkopfGame& game, DealObserver* observer) {
  const DealEnd start = DealAndBid(game);
  if (start != DealEnd::kPlayed) return start;
  return FinishComputerDeal(game, observer);
}

DealEnd DealAndBid(SchafkopfGame& game) {
  const int dealer = doppelkopf::DealAndAskSeats(game);
  game.ResolveComputerBids();
  game.ReservationResult((dealer + 1) % 4);
  // ResolveBidding comes after this, so it finds the first bidder's choice declared.
  game.declaredChoice = game.Brain()->seats[game.FirstBidder()].choice;
  if (!game.ResolveBidding()) {
    game.EndGame();
    return DealEnd::kVoid;
  }
  return DealEnd::kPlayed;
}

DealEnd FinishComputerDeal(SchafkopfGame& game, DealObserver* observer, int maxCards) {
  return doppelkopf::PlayTricksToTheEnd(game, observer, maxCards);
}

}  // namespace schafkopf
