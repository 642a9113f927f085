/*
 * Plays a deal in two halves: the reservations come first, and trick play starts only when they
 * answer kPlayed, so a void deal goes straight back to the caller.
 */
#include "doppelkopf/headless_deal.h"

namespace doppelkopf {

DealEnd PlayComputerDeal(DoppelkopfGame& game, DealObserver* observer) {
  const DealEnd start = DealAndReserve(game);
  if (start != DealEnd::kPlayed) return start;
  return FinishComputerDeal(game, observer);
}

DealEnd DealAndReserve(DoppelkopfGame& game) {
  const int dealer = DealAndAskSeats(game);
  game.ReservationResult((dealer + 1) % 4);
  if (game.stateWord == kStatePoverty) {
    int taker = -1;
    game.FindPovertyTaker(taker);
    // The exchange needs a second ReservationResult, asked after the search for a taker, to answer
    // 2.
    if (game.ReservationResult((dealer + 1) % 4) == 2) {
      Card cards[12] = {};
      game.ExchangePovertyCards(cards, taker);
    }
  }
  game.ResolveReservations();
  const uint32_t kind = game.Brain()->Game().kind;
  if (kind == kThrowInFlag || kind == kPovertyFlag) {
    // A void deal is closed here, so no trick play may follow.
    game.EndGame();
    return DealEnd::kVoid;
  }
  return DealEnd::kPlayed;
}

DealEnd FinishComputerDeal(DoppelkopfGame& game, DealObserver* observer, int maxCards) {
  return PlayTricksToTheEnd(game, observer, maxCards);
}

}  // namespace doppelkopf
