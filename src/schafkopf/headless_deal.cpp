#include "schafkopf/headless_deal.h"

namespace schafkopf {

DealEnd PlayComputerDeal(SchafkopfGame& game, DealObserver* observer) {
  const DealEnd start = DealAndBid(game);
  if (start != DealEnd::kPlayed) return start;
  return FinishComputerDeal(game, observer);
}

DealEnd DealAndBid(SchafkopfGame& game) {
  game.NewDeal(false);
  int forced = -1;
  game.CheckCompulsorySolo(forced);
  int dealer = 0;
  game.GetDealer(dealer);
  for (int i = 1; i <= 4; ++i) game.AskReservation((dealer + i) % 4);
  game.ResolveComputerBids();
  game.ReservationResult((dealer + 1) % 4);
  game.declaredChoice = game.Brain()->seats[game.FirstBidder()].choice;
  if (!game.ResolveBidding()) {
    game.EndGame();
    return DealEnd::kVoid;
  }
  return DealEnd::kPlayed;
}

DealEnd FinishComputerDeal(SchafkopfGame& game, DealObserver* observer, int maxCards) {
  SchafkopfBrain& brain = *game.Brain();
  int cards = 0;
  while (!game.IsGameOver()) {
    if (game.trickClosed) {
      game.StartTrick(true);
      game.trickClosed = 0;
    }
    const int leader = game.TrickLeader();
    for (int i = 0; i < 4; ++i) {
      const int seat = (leader + i) % 4;
      if (game.PlayedCardOf(seat) != 0) continue;
      if (maxCards >= 0 && cards >= maxCards) return DealEnd::kPaused;
      ++cards;
      if (observer) observer->BeforeCard(game, seat);
      int card = 0;
      if (game.ComputerPlays(seat)) card = game.TakePlayedCard(seat);
      if (observer) observer->AfterCard(game, seat, card);
      if (card == 0) return DealEnd::kStuck;
    }
    const int expected = brain.CurrentTrickWinner(brain.PreviousSeat(brain.leader));
    bool changed = false;
    game.EndOfTrick(changed);
    if (observer) observer->AfterTrick(game, expected);
  }
  game.EndGame();
  return DealEnd::kPlayed;
}

}  // namespace schafkopf
