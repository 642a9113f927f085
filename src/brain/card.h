// Card codes and the three position orders of the program.
//
// A card is one byte: 0 = no card, otherwise suit x 8 + position with the
// suits Karo, Herz, Pik, Kreuz (0..3) and the position 1..8 in the core order
// 7, 8, 9, Bube, Dame, Koenig, 10, As. The game objects, Null play and the
// card views count positions in the natural order 7, 8, 9, 10, Bube, Dame,
// Koenig, As; the Skat situation record in the order 7, 8, 9, Dame, Koenig,
// 10, As, Bube. The converters below move a code between these orders within
// its suit and leave 0 as 0.
#pragma once

#include <cstdint>

namespace brain {

using Card = uint8_t;

inline constexpr int kKaro = 0;
inline constexpr int kHerz = 1;
inline constexpr int kPik = 2;
inline constexpr int kKreuz = 3;
inline constexpr int kTrumpSuit = 4;  // effective suit of every trump

// Positions in the core order.
inline constexpr int kPos7 = 1;
inline constexpr int kPos8 = 2;
inline constexpr int kPos9 = 3;
inline constexpr int kPosBube = 4;
inline constexpr int kPosDame = 5;
inline constexpr int kPosKoenig = 6;
inline constexpr int kPosTen = 7;
inline constexpr int kPosAs = 8;

// Rank indexes (code & 7): the key of the played masks and trump-rank lists.
inline constexpr int kRankAs = 0;
inline constexpr int kRank7 = 1;
inline constexpr int kRank8 = 2;
inline constexpr int kRank9 = 3;
inline constexpr int kRankBube = 4;
inline constexpr int kRankDame = 5;
inline constexpr int kRankKoenig = 6;
inline constexpr int kRankTen = 7;

constexpr Card MakeCard(int suit, int position) { return static_cast<Card>(suit * 8 + position); }
constexpr int RawSuit(Card c) { return (c - 1) >> 3; }
constexpr int PositionIndex(Card c) { return (c - 1) & 7; }  // 0 = seven .. 7 = As
constexpr int Position(Card c) { return ((c - 1) & 7) + 1; }
constexpr int RankIndex(Card c) { return c & 7; }
// The set bits of a 16-bit value, without the library call std::popcount
// becomes on processors the build does not assume to count bits.
constexpr int BitCount16(uint32_t v) {
  v &= 0xffffu;
  v = v - ((v >> 1) & 0x5555u);
  v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
  v = (v + (v >> 4)) & 0x0f0fu;
  return static_cast<int>((v + (v >> 8)) & 0x1fu);
}
constexpr bool IsValidCard(int c) { return c >= 1 && c <= 32; }

// Frequently named cards.
inline constexpr Card kKaroAs = 8;
inline constexpr Card kHerzTen = 15;
inline constexpr Card kKaroBube = 4;
inline constexpr Card kKreuzBube = 28;
inline constexpr Card kKreuzDame = 29;
inline constexpr Card kKreuzKoenig = 30;

// Card points: As 11, 10 10, Koenig 4, Dame 3, Bube 2, 9, 8, 7 nothing.
constexpr int CardPoints(Card c) {
  constexpr int8_t kByRank[8] = {11, 0, 0, 0, 2, 3, 4, 10};
  return c == 0 ? 0 : kByRank[RankIndex(c)];
}

namespace detail {
// Position maps indexed by position - 1.
inline constexpr int8_t kCoreToNatural[8] = {1, 2, 3, 5, 6, 7, 4, 8};
inline constexpr int8_t kNaturalToCore[8] = {1, 2, 3, 7, 4, 5, 6, 8};
inline constexpr int8_t kCoreToSituation[8] = {1, 2, 3, 8, 4, 5, 6, 7};
inline constexpr int8_t kSituationToCore[8] = {1, 2, 3, 5, 6, 7, 8, 4};
constexpr Card MapPosition(Card c, const int8_t (&map)[8]) {
  return c == 0 ? Card{0} : MakeCard(RawSuit(c), map[PositionIndex(c)]);
}
}  // namespace detail

// Core order -> natural order (the game decks, the card views, Null play).
constexpr Card ToNaturalOrder(Card c) { return detail::MapPosition(c, detail::kCoreToNatural); }
constexpr Card FromNaturalOrder(Card c) { return detail::MapPosition(c, detail::kNaturalToCore); }
// Null play ranks the cards in the natural order.
constexpr Card ToNullOrder(Card c) { return ToNaturalOrder(c); }
constexpr Card FromNullOrder(Card c) { return FromNaturalOrder(c); }
// Core order <-> the order of the Skat situation record.
constexpr Card ToSituationOrder(Card c) { return detail::MapPosition(c, detail::kCoreToSituation); }
constexpr Card FromSituationOrder(Card c) { return detail::MapPosition(c, detail::kSituationToCore); }
// Natural order <-> situation order.
constexpr Card NaturalToSituationOrder(Card c) { return ToSituationOrder(FromNaturalOrder(c)); }
constexpr Card SituationToNaturalOrder(Card c) { return ToNaturalOrder(FromSituationOrder(c)); }

// Rank of a card within its suit in the Null order, 0 = seven .. 7 = As.
constexpr int NullRank(Card c) { return PositionIndex(ToNaturalOrder(c)); }

}  // namespace brain
