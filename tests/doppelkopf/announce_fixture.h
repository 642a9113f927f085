// A brain of a Doppelkopf deal set up card by card, for the announcement
// tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "brain/announce_support.h"
#include "doko_fixture.h"

namespace annotest {

using namespace doppelkopf;
using namespace brain;

constexpr Card kPikDame = 21, kHerzDame = 13, kKaroDame = 5;
constexpr Card kKaroTen = 7, kKaroKoenig = 6, kKaroNeun = 3;
constexpr Card kKreuzAs = 32, kPikAs = 24, kHerzAs = 16, kKreuzTen = 31, kPikNeun = 19, kHerzNeun = 11;

// A brain of a normal game set up card by card: hands, the cards already
// played (counted for whoever is named), the trick number and the parties.
struct Deal {
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  DoppelkopfRulesBrain b;
  explicit Deal(bool withoutNines = false) {
    platform::DoppelkopfRules::SetDefaults(rules.data());
    if (withoutNines) platform::StoreI16(rules.data(), platform::DoppelkopfRules::kWithoutNines, 1);
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    b.SetGame(GameChoice{0, kKindNormal});
    b.trickNumber = 1;
    b.leader = 0;
    b.decidingSeat = 0;
    for (int s = 0; s < 4; ++s) {
      b.seats[s].seatKind = 6;
      b.isComputer[s] = b.computerSeat[s] = 1;
    }
  }
  void Hand(int seat, std::initializer_list<Card> cards) {
    SeatRecord& r = b.seats[seat];
    std::fill(std::begin(r.hand), std::end(r.hand), Card{0});
    int i = 0;
    for (Card c : cards) r.hand[i++] = c;
    b.ArrangeHand(r.hand, kHandPlaces, 0, kKindNormal, true, true);
    b.CountSuitsForGame(r.hand, kHandPlaces, 0, kKindNormal, r.counts);
  }
  // n cards of the seat's hand count as played (their places emptied).
  void Filler(int seat, int n) {
    SeatRecord& r = b.seats[seat];
    for (int i = kHandPlaces - 1; i >= 0 && n > 0; --i)
      if (r.hand[i] != 0) r.hand[i] = 0, --n;
  }
  void MarkPlayed(Card c, int bySeat) {
    const int low = 1 << (2 * RawSuit(c));
    int16_t& mask = b.playedMasks[RankIndex(c)];
    mask = static_cast<int16_t>((mask & low) ? mask | (low << 1) : mask | low);
    ++b.playedCounts[bySeat][b.EffectiveSuit(c)];
  }
  void Parties(int re1, int re2) {
    for (int s = 0; s < 4; ++s) b.seats[s].partyFlag = s == re1 || s == re2;
  }
};

// A hand of n plain cards of Pik, Herz and Kreuz,
// for seats whose cards do not matter beyond their number.
inline std::vector<Card> PlainCards(int n) {
  std::vector<Card> v;
  const Card pool[] = {19, 22, 23, 11, 14, 27, 30, 31, 19, 22, 23, 11};
  for (int i = 0; i < n; ++i) v.push_back(pool[i % 12]);
  return v;
}

inline void SetCount(Deal& p, int seat, int cards) {
  SeatRecord& r = p.b.seats[seat];
  std::fill(std::begin(r.hand), std::end(r.hand), Card{0});
  const auto v = PlainCards(cards);
  for (int i = 0; i < cards; ++i) r.hand[i] = v[i];
}

}  // namespace annotest
