// Small counts over a seat's hand and the played cards that the
// announcement decisions read.
#pragma once

#include "brain/decision_brain.h"

namespace brain::announce {

// Copies of a card in the seat's hand.
inline int Held(const DecisionBrain& b, int seat, Card c) {
  if (!b.ValidSeat(seat)) return 0;
  return HandPlacesHolding(b.seats[seat].hand, c);
}

// Cards of a position (kPosDame, kPosAs, ...) in the seat's hand.
inline int HeldOfPosition(const DecisionBrain& b, int seat, int position) {
  if (!b.ValidSeat(seat)) return 0;
  return HandCardsOfPosition(b.seats[seat].hand, position);
}

// Copies of a card already played.
inline int Played(const DecisionBrain& b, Card c) {
  const int bits = (b.playedMasks[RankIndex(c)] >> (2 * RawSuit(c))) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

inline int TrumpsHeld(const DecisionBrain& b, int seat) {
  if (!b.ValidSeat(seat)) return 0;
  int n = 0;
  const uint64_t trumps = b.TrumpCardBits();
  if (trumps == CardBrain::kNoTrumpCardBits) {
    for (Card h : b.seats[seat].hand) n += h != 0 && b.IsTrump(h);
    return n;
  }
  // The game's trump bits read once (a hand byte may alias any field).
  for (Card h : b.seats[seat].hand) {
    const unsigned index = h - 1u;
    if (index < 32u) n += static_cast<int>((trumps >> index) & 1u);
    else if (h != 0) n += b.IsTrump(h);
  }
  return n;
}

// Trumps held plus the trumps the seat has already played.
inline int TrumpsHeldAndPlayed(const DecisionBrain& b, int seat) {
  return TrumpsHeld(b, seat) + (b.ValidSeat(seat) ? b.playedCounts[seat][kTrumpSuit] : 0);
}

// Cards of a plain suit (not trump) in the seat's hand.
inline int PlainHeld(const DecisionBrain& b, int seat, int suit) {
  if (!b.ValidSeat(seat)) return 0;
  int n = 0;
  for (Card h : b.seats[seat].hand) n += h != 0 && !b.IsTrump(h) && RawSuit(h) == suit;
  return n;
}

// The copy mask of a position in the hand: two bits per suit, the first
// copy the lower bit, Kreuz highest, read as a number.
inline int PositionMask(const DecisionBrain& b, int seat, int position) {
  if (!b.ValidSeat(seat)) return 0;
  int mask = 0;
  for (Card h : b.seats[seat].hand) {
    if (h == 0 || Position(h) != position) continue;
    const int low = 1 << (2 * RawSuit(h));
    mask |= (mask & low) ? low << 1 : low;
  }
  return mask;
}

inline Card LeadCardOf(const DecisionBrain& b) {
  return b.ValidSeat(b.leader) ? static_cast<Card>(b.trickCards[b.leader]) : Card{0};
}

inline int CardsInTrick(const DecisionBrain& b) {
  int n = 0;
  for (int s = 0; s < b.SeatCount(); ++s) n += b.trickCards[s] != 0;
  return n;
}

inline int Style(int seatKind) { return seatKind >= 1 ? (seatKind - 1) % 5 : -1; }

}  // namespace brain::announce
