// The parts of a deal at a four-player table whose seats are all computers
// that the Doppelkopf and the Schafkopf game run alike, in the order the
// table views and the competition server drive a game: the deal with the
// compulsory-solo check and every seat's first answer, and the tricks from
// wherever they stand to the end of the game. An observer may look at every
// card and every trick. Each game's own headless_deal.h adds the steps
// between the two (reservations, bidding).
#pragma once

namespace doppelkopf {

// What a deal came to.
enum class DealEnd { kPlayed, kVoid, kStuck, kPaused };

template <class Game>
class BasicDealObserver {
 public:
  virtual ~BasicDealObserver() = default;
  // Before a seat plays: its hand in the deck places.
  virtual void BeforeCard(const Game& game, int seat) {}
  // After the seat's card lies in the trick (card 0: it played none).
  virtual void AfterCard(const Game& game, int seat, int card) {}
  // After the trick was closed with its winner.
  virtual void AfterTrick(const Game& game, int expectedWinner) {}
};

// Deals, checks for a compulsory solo and asks every seat from the one
// after the dealer for its reservation or bid. Answers the dealer.
template <class Game>
int DealAndAskSeats(Game& game) {
  game.NewDeal(false);
  int forced = -1;
  game.CheckCompulsorySolo(forced);
  int dealer = 0;
  game.GetDealer(dealer);
  for (int i = 1; i <= 4; ++i) game.AskReservation((dealer + i) % 4);
  return dealer;
}

// Trick play from wherever it stands (also in the middle of a trick) to the
// end of the game. With maxCards >= 0 it stops with kPaused once that many
// cards have been played; kStuck when a seat played no card.
template <class Game>
DealEnd PlayTricksToTheEnd(Game& game, BasicDealObserver<Game>* observer, int maxCards) {
  auto& brain = *game.Brain();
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
