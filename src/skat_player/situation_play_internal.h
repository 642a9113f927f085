// Shared helpers of the situation card play: reading a sorted seat record
// by suit, the gone masks, the trick in progress, and playing a card with the
// jack bookkeeping kept in step. Internal to the situation play sources.
#pragma once

#include <algorithm>

#include "skat_player/situation.h"
#include "skat_player/situation_play.h"
#include "skat_player/situation_primitives.h"

namespace skat_player::play {

inline constexpr int kHandSlots = kCardSlots - kSkatSlots;
inline constexpr int kGrandTrump = kNoTrumpSuit;  // 5: only the jacks are trumps

inline int RankOf(SituationCard c) { return c & 7; }
inline bool IsJack(SituationCard c) { return IsSituationJack(c); }
inline int SuitOf(SituationCard c) { return SituationSuit(c); }
inline bool IsTenOrAce(SituationCard c) { return !IsJack(c) && RankOf(c) >= kSitTen; }
inline uint8_t Bit(int suit) { return static_cast<uint8_t>(suit >= 0 && suit < 8 ? 1 << suit : 0); }

// The mover: the seat to play, its record and the view it plays with.
struct Mover {
  SkatSituation& sit;
  SkatSeatRecord& rec;
  bool useA;     // gone marks: goneA (declarer) or goneB (defenders)
  int trump;     // 0..3, or 5 when only the jacks are trumps
  int depth = 0; // guard against rule chains that call each other

  int me() const { return sit.currentSeat; }
  int leader() const { return sit.leader; }
  // 0 leads, 1 second, 2 last.
  int position() const { return (me() - leader() + 3) % 3; }
  SituationCard led() const { return sit.trickCard[SkatSituation::ValidSeat(leader())]; }
  SituationCard second() const { return sit.trickCard[SituationNextSeat(SkatSituation::ValidSeat(leader()))]; }
  int nextSeat() const { return SituationNextSeat(me()); }

  SituationCard card(int i) const { return i >= 0 && i < kHandSlots ? rec.HandCard(i) : 0; }
  int handSize() const {
    int n = 0;
    for (int i = 0; i < kHandSlots; ++i) n += rec.HandCard(i) != 0;
    return n;
  }

  // ---- gone marks
  const std::array<uint8_t, 8>& goneMask() const { return useA ? sit.goneA : sit.goneB; }
  bool gone(int suit, int rank) const { return suit >= 0 && suit < 4 && ((goneMask()[rank & 7] >> suit) & 1); }
  bool goneCard(SituationCard c) const { return c != 0 && gone(SuitOf(c), RankOf(c)); }
  int jacksGone() const { return useA ? sit.jacksGoneA : sit.jacksGoneB; }
  bool jackGone(int suit) const { return gone(suit, kSitBube); }
  int goneNoJack(int suit) const { return CountGoneInSuitNoJack(sit, useA, suit); }
  int goneInSuit(int suit) const { return CountGoneInSuit(sit, useA, suit); }

  // ---- the record by suit (non-jack cards of a suit lie below its jack)
  int find(SituationCard c) const {
    for (int i = 0; i < kHandSlots; ++i) {
      if (c != 0 && rec.HandCard(i) == c) return i;
    }
    return -1;
  }
  bool holds(SituationCard c) const { return find(c) >= 0; }
  bool holdsRank(int suit, int rank) const { return holds(MakeSituationCard(suit, rank)); }
  // Hand index of the suit's lowest non-jack card, -1 without one.
  int low(int suit) const {
    for (int i = 0; i < kHandSlots; ++i) {
      const SituationCard c = rec.HandCard(i);
      if (c != 0 && !IsJack(c) && SuitOf(c) == suit) return i;
    }
    return -1;
  }
  int top(int suit) const {
    for (int i = kHandSlots - 1; i >= 0; --i) {
      const SituationCard c = rec.HandCard(i);
      if (c != 0 && !IsJack(c) && SuitOf(c) == suit) return i;
    }
    return -1;
  }
  int len(int suit) const {
    int n = 0;
    for (int i = 0; i < kHandSlots; ++i) {
      const SituationCard c = rec.HandCard(i);
      n += c != 0 && !IsJack(c) && SuitOf(c) == suit;
    }
    return n;
  }
  // The non-jack card k places above the suit's lowest (-1 when there is none).
  int nth(int suit, int k) const {
    const int lo = low(suit);
    if (lo < 0 || k < 0 || k >= len(suit)) return -1;
    return lo + k;
  }
  uint8_t jackMask() const {
    uint8_t m = 0;
    for (int i = 0; i < kHandSlots; ++i) {
      const SituationCard c = rec.HandCard(i);
      if (c != 0 && IsJack(c)) m |= Bit(SuitOf(c));
    }
    return m;
  }
  int jacks() const { return __builtin_popcount(jackMask()); }
  int jacksOut() const { return std::max(0, 4 - jacks() - jacksGone()); }
  bool holdsJack(int suit) const { return suit >= 0 && suit < 4 && ((jackMask() >> suit) & 1); }
  int lowestJack() const {
    for (int i = 0; i < kHandSlots; ++i) {
      if (rec.HandCard(i) != 0 && IsJack(rec.HandCard(i))) return i;
    }
    return -1;
  }
  int highestJack() const {
    for (int i = kHandSlots - 1; i >= 0; --i) {
      if (rec.HandCard(i) != 0 && IsJack(rec.HandCard(i))) return i;
    }
    return -1;
  }
  int aces() const {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += holdsRank(s, kSitAs);
    return n;
  }

  // ---- trumps of the deal
  bool trumpGame() const { return trump >= 0 && trump <= 3; }
  bool isTrump(SituationCard c) const { return c != 0 && (IsJack(c) || (trumpGame() && SuitOf(c) == trump)); }
  bool isTrumpSuitCard(SituationCard c) const { return c != 0 && !IsJack(c) && trumpGame() && SuitOf(c) == trump; }
  int trumpSuitLen() const { return trumpGame() ? len(trump) : 0; }
  int trumpsHeld() const { return jacks() + trumpSuitLen(); }
  bool sideSuit(int suit) const { return suit != trump; }
  uint8_t trumpVoidBit() const { return Bit(trump); }
  bool voidIn(int seat, int suit) const {
    return suit >= 0 && suit < 8 && ((sit.voidMask[SkatSituation::ValidSeat(seat)] >> suit) & 1);
  }
  bool voidInTrumps(int seat) const { return (sit.voidMask[SkatSituation::ValidSeat(seat)] & trumpVoidBit()) != 0; }
  void noteVoid(int suit) { sit.voidMask[SkatSituation::ValidSeat(me())] |= Bit(suit); }
  // Beats: the card that wins between an earlier card a and a later card b.
  bool beats(SituationCard b, SituationCard a) const {
    if (b == 0) return false;
    if (a == 0) return true;
    const bool ta = isTrump(a), tb = isTrump(b);
    if (tb && !ta) return true;
    if (ta && !tb) return false;
    if (ta && tb) {
      if (IsJack(a) || IsJack(b)) {
        if (IsJack(a) && IsJack(b)) return SuitOf(b) > SuitOf(a);
        return IsJack(b);
      }
      return RankOf(b) > RankOf(a);
    }
    return SuitOf(a) == SuitOf(b) && RankOf(b) > RankOf(a);
  }
  // The card that wins the trick so far.
  SituationCard trickBest() const {
    SituationCard best = 0;
    int seat = SkatSituation::ValidSeat(leader());
    for (int k = 0; k < 3; ++k, seat = SituationNextSeat(seat)) {
      const SituationCard c = sit.trickCard[seat];
      if (c != 0 && (best == 0 || beats(c, best))) best = c;
    }
    return best;
  }
  int trickWinnerSeat() const {
    SituationCard best = 0;
    int who = -1;
    int seat = SkatSituation::ValidSeat(leader());
    for (int k = 0; k < 3; ++k, seat = SituationNextSeat(seat)) {
      const SituationCard c = sit.trickCard[seat];
      if (c != 0 && (best == 0 || beats(c, best))) {
        best = c;
        who = seat;
      }
    }
    return who;
  }

  // ---- playing
  bool play(int handIndex) {
    const SituationCard c = card(handIndex);
    if (c == 0) return false;
    if (IsJack(c)) {
      rec.jackCount = rec.jackCount > 0 ? static_cast<uint8_t>(rec.jackCount - 1) : 0;
      rec.jackMask &= static_cast<uint8_t>(~Bit(SuitOf(c)));
    }
    return PlayHandCard(sit, rec, handIndex).card != 0;
  }
  // Plays the first legal card; answers false only with an empty hand.
  bool playAnyLegal() { return play(FirstLegalHandIndex(sit, rec)); }
  // Plays the card when it is legal; otherwise the first legal card.
  bool playSafe(int handIndex) {
    const SituationCard c = card(handIndex);
    if (c != 0 && SituationMayPlay(sit, rec, c)) return play(handIndex);
    return playAnyLegal();
  }
};

// The highest card of a suit that is neither gone nor held by the mover:
// its rank, or -1 when every card of the suit above `below` is gone or held.
inline bool IsBoss(const Mover& m, SituationCard c) {
  if (c == 0 || IsJack(c)) return false;
  for (int r = RankOf(c) + 1; r <= kSitAs; ++r) {
    if (!m.gone(SuitOf(c), r)) return false;
  }
  return true;
}

}  // namespace skat_player::play
