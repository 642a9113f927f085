#include "doppelkopf/headless_deal.h"

namespace doppelkopf {

DealEnd PlayComputerDeal(DoppelkopfGame& game, DealObserver* observer) {
  const DealEnd start = DealAndReserve(game);
  if (start != DealEnd::kPlayed) return start;
  return FinishComputerDeal(game, observer);
}

DealEnd DealAndReserve(DoppelkopfGame& game) {
  game.NewDeal(false);
  int forced = -1;
  game.CheckCompulsorySolo(forced);
  int dealer = 0;
  game.GetDealer(dealer);
  for (int i = 1; i <= 4; ++i) game.AskReservation((dealer + i) % 4);
  game.ReservationResult((dealer + 1) % 4);
  if (game.stateWord == kStatePoverty) {
    int taker = -1;
    game.FindPovertyTaker(taker);
    if (game.ReservationResult((dealer + 1) % 4) == 2) {
      Card cards[12] = {};
      game.ExchangePovertyCards(cards, taker);
    }
  }
  game.ResolveReservations();
  const uint32_t kind = game.Brain()->Game().kind;
  if (kind == kThrowInFlag || kind == kPovertyFlag) {
    game.EndGame();
    return DealEnd::kVoid;
  }
  return DealEnd::kPlayed;
}

DealEnd FinishComputerDeal(DoppelkopfGame& game, DealObserver* observer, int maxCards) {
  DoppelkopfRulesBrain& brain = *game.Brain();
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
      game.RecordThinkingTime(seat, -1);
    }
    const int expected = brain.CurrentTrickWinner(brain.PreviousSeat(brain.leader));
    bool changed = false;
    game.EndOfTrick(changed);
    if (observer) observer->AfterTrick(game, expected);
  }
  game.EndGame();
  return DealEnd::kPlayed;
}

}  // namespace doppelkopf
