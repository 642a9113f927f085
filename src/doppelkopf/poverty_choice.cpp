// The poverty exchange when the person takes the poor seat's cards and
// chooses at the table which cards go back.
#include <cstring>

#include "doppelkopf/doppelkopf_game.h"

namespace doppelkopf {

using namespace brain;

int DoppelkopfGame::PovertyGivenCards(Card out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = 0;
  if (!brain_ || poorSeat < 0 || poorSeat > 3) return 0;
  const int wanted = povertyCardCount < 0 ? 0 : povertyCardCount > 4 ? 4 : povertyCardCount;
  DoppelkopfRulesBrain& b = *brain_;
  const GameChoice saved = b.Game();
  b.SetGame(GameChoice{0, kKindNormal});
  Card hand[kHandPlaces];
  std::memcpy(hand, b.seats[poorSeat].hand, sizeof hand);
  b.ArrangeHand(hand, kHandPlaces, 0, kKindNormal, true, true, true);
  int n = 0;
  // The sorted hand ends with its highest trump: the trumps from the end,
  // then the plain cards from the front (the lowest first).
  for (int i = kHandPlaces - 1; i >= 0 && n < wanted; --i)
    if (hand[i] != 0 && b.IsTrump(hand[i])) out[n++] = hand[i];
  for (int i = 0; i < kHandPlaces && n < wanted; ++i)
    if (hand[i] != 0 && !b.IsTrump(hand[i])) out[n++] = hand[i];
  b.SetGame(saved);
  return n;
}

bool DoppelkopfGame::ExchangeChosenPovertyCards(const Card* returned, int count) {
  if (!brain_ || poorSeat < 0 || poorSeat > 3 || povertyTaker < 0 || povertyTaker > 3 || poorSeat == povertyTaker)
    return false;
  Card given[4] = {};
  const int n = PovertyGivenCards(given);
  if (count != n || returned == nullptr) return false;
  DoppelkopfRulesBrain& b = *brain_;
  Card* poor = b.seats[poorSeat].hand;
  Card* taker = b.seats[povertyTaker].hand;
  // A given card that comes straight back cancels one equal returned card.
  bool givenBack[4] = {}, returnedCancelled[4] = {};
  for (int r = 0; r < n; ++r)
    for (int g = 0; g < n; ++g)
      if (!givenBack[g] && !returnedCancelled[r] && given[g] == returned[r]) {
        givenBack[g] = returnedCancelled[r] = true;
        break;
      }
  // Every other returned card must lie in the taker's hand (as many copies
  // as are returned).
  Card newTaker[kHandPlaces];
  std::memcpy(newTaker, taker, sizeof newTaker);
  int nextGiven = 0;
  for (int r = 0; r < n; ++r) {
    if (returnedCancelled[r]) continue;
    int place = -1;
    for (int i = 0; i < kHandPlaces && place < 0; ++i)
      if (newTaker[i] == returned[r]) place = i;
    if (place < 0) return false;
    while (nextGiven < n && givenBack[nextGiven]) ++nextGiven;
    newTaker[place] = given[nextGiven++];
  }
  // The poor seat: the returned cards where its handed-over cards lay.
  Card newPoor[kHandPlaces];
  std::memcpy(newPoor, poor, sizeof newPoor);
  bool placed[4] = {};
  for (int g = 0; g < n; ++g)
    for (int i = 0; i < kHandPlaces; ++i)
      if (newPoor[i] == given[g] && !placed[g]) {
        newPoor[i] = returned[g];
        placed[g] = true;
        break;
      }
  for (int g = 0; g < n; ++g)
    if (!placed[g]) return false;
  std::memcpy(poor, newPoor, sizeof newPoor);
  std::memcpy(taker, newTaker, sizeof newTaker);
  for (int s : {static_cast<int>(poorSeat), static_cast<int>(povertyTaker)}) {
    b.CountRanksBySuit(b.seats[s]);
    b.AnalyseHand(s, kHandPlaces, b.Game());
    std::memcpy(deck + 12 * s, b.seats[s].hand, 12);
    SortHand(s);
  }
  b.povertyExchanged = true;
  return true;
}

}  // namespace doppelkopf
