/*
 * Rates a Skat hand for bidding, chooses the declarer's game once the skat is taken up, and lays
 * two cards away. All of it works on one shared work copy, sit.work: twelve card slots with the
 * skat in the first two, plus counts, masks, flags and the bid limit derived from them.
 * EvaluateBidLimit rates the suit or Grand game first, then Null, then values the result.
 * DeclareGame repeats that with the skat, falls back step by step while the value is below the
 * bid, and hands over to the discard routine of the chosen game. Small helpers turn suits into
 * card positions and keep the ace and ten masks true while cards move.
 */
#include "skat_player/bid_limits.h"

#include <algorithm>
#include <array>

#include "skat_player/bid_values.h"
#include "skat_player/situation_primitives.h"

namespace skat_player {

namespace {

// ------------------------------------------------------------------ reading the work copy

bool ValidSuit(int suit) { return suit >= 0 && suit < 4; }
uint8_t SuitBit(int suit) { return static_cast<uint8_t>(1 << suit); }

// Bit s of each mask stands for suit s, so the Buben tests below read bit 3 for Kreuz and bit 2
// for Pik.
bool HoldsJack(const SkatSeatRecord& w, int suit) { return (w.jackMask >> suit) & 1; }
bool HoldsAce(const SkatSeatRecord& w, int suit) { return (w.aceMask >> suit) & 1; }
bool HoldsTen(const SkatSeatRecord& w, int suit) { return (w.tenMask >> suit) & 1; }
// The ace and ten masks carry one extra bit beside the four suit bits, set when the card belongs
// to the trump suit. It has to be masked off before two masks are compared suit by suit.
bool TrumpAce(const SkatSeatRecord& w) { return (w.aceMask & kTrumpMaskBit) != 0; }
bool TrumpTen(const SkatSeatRecord& w) { return (w.tenMask & kTrumpMaskBit) != 0; }
bool KreuzBube(const SkatSeatRecord& w) { return (w.jackMask & 8) != 0; }
bool PikBube(const SkatSeatRecord& w) { return (w.jackMask & 4) != 0; }
bool KreuzAndPik(const SkatSeatRecord& w) { return (w.jackMask & 12) == 12; }
bool NoSkat(const SkatSeatRecord& w) { return w.cards[0] == 0; }

// Cards of the suit other than its jack.
int NonJackLength(const SkatSeatRecord& w, int suit) {
  // Callers pass a trump suit that may be out of range after a Grand rating; such a suit counts as
  // empty instead of indexing past suitCount.
  if (!ValidSuit(suit)) return 0;
  return std::max(0, w.suitCount[suit] - (HoldsJack(w, suit) ? 1 : 0));
}

bool Holds(const SkatSeatRecord& w, SituationCard card) {
  return std::find(w.cards.begin(), w.cards.end(), card) != w.cards.end();
}

// Re-marks the trump ace and ten after a change of the trump suit.
void RemarkTrump(SkatSituation& sit) {
  // The old trump bits are cleared first, because a bit left from the previous trump suit would
  // claim an ace or ten that the new suit may not have.
  sit.work.aceMask &= static_cast<uint8_t>(~kTrumpMaskBit);
  sit.work.tenMask &= static_cast<uint8_t>(~kTrumpMaskBit);
  MarkTrumpAceTen(sit);
}

// Callers ignore the returned byte and read w.bidLimit afterwards, which this call brings up to
// date for the present flags, trump suit and Null variant.
uint8_t Value(SkatSituation& sit, const SituationTable& table, int playerKind) {
  return ComputeSeatGameValue(sit, table.rules, playerKind, true);
}

// Drops the Hand and announcement bits after the skat was taken up: a Null
// game loses the Hand bit of its variant, any other game keeps its kind bits.
void DropHandBits(SkatSeatRecord& w) {
  if (w.gameFlags & kGameNullChosen) {
    w.nullVariant &= static_cast<uint8_t>(~kNullHandVariant);
  } else {
    // Only the low three bits survive: 10, 26, 58 and 122 all become 2, while 9 and 25 become 1.
    w.gameFlags &= 7;
  }
}

// ------------------------------------------------------------------ discard positions
// Positions (1-based) of the twelve-card work copy with `d` cards already in
// the skat slots; a suit's cards run from LowPos to TopPos.

int TopPos(const SkatSituation& sit, int suit, int d) { return WorkSuitEnd(sit, suit, d); }
// A suit starts right after the end of the suit below it, so an empty suit has its low position
// one above its top position.
int LowPos(const SkatSituation& sit, int suit, int d) { return WorkSuitEnd(sit, suit - 1, d) + 1; }

// Answers 0 outside positions 1 to 12, so callers may look at low + 1 or low + 2 without checking
// the end of the copy first.
SituationCard CardAt(const SkatSituation& sit, int position) {
  return position >= 1 && position <= kCardSlots ? sit.work.cards[position - 1] : 0;
}

// Position of the suit's highest card other than its jack (the jack lies on
// top of its suit in the situation order); 0 when there is none.
int TopNonJackPos(const SkatSituation& sit, int suit, int d) {
  if (!ValidSuit(suit) || sit.work.suitCount[suit] == 0) return 0;
  int top = TopPos(sit, suit, d);
  if (IsSituationJack(CardAt(sit, top))) --top;
  // A suit that holds just its jack ends here: with the jack at position 5, top drops to 4, below
  // the low position 5, and the answer is 0.
  return top >= LowPos(sit, suit, d) ? top : 0;
}

// Null rank 1..8 (7, 8, 9, 10, Bube, Dame, Koenig, As) of a card in Null order.
int NullRankOfNullCard(SituationCard card) { return card == 0 ? 0 : ((card - 1) & 7) + 1; }

// Moves the card at the position into the skat slots and keeps the ace and
// ten bookkeeping in step. `nullOrder` says how the work cards are coded.
bool DiscardAt(SkatSituation& sit, int position, int& discards, bool nullOrder = false) {
  // Refuses an empty position and a third discard without changing anything, so callers can ask
  // twice in a row and let the second request fail. The card is read before the move because its
  // slot holds something else afterwards.
  const SituationCard card = CardAt(sit, position);
  if (!IsSituationCard(card) || discards >= 2) return false;
  // argCard carries a position for this call, not a card code.
  sit.argCard = static_cast<uint8_t>(position);
  MoveCardToSkat(sit);
  ++discards;
  SkatSeatRecord& w = sit.work;
  // The masks are kept by situation suit and rank, so a card coded in Null order is translated
  // before it is compared with the ten and the ace.
  const SituationCard plain = nullOrder ? FromNullOrder(card) : card;
  const int suit = SituationSuit(plain);
  uint8_t bits = SuitBit(suit);
  // A trump ace or ten owns two bits in its mask; clearing the suit bit alone would leave TrumpAce
  // or TrumpTen true for a card already laid away.
  if (suit == w.trumpSuit) bits |= kTrumpMaskBit;
  if ((plain & 7) == kSitTen && (w.tenMask & SuitBit(suit))) {
    w.tenMask &= static_cast<uint8_t>(~bits);
    if (w.tenCount > 0) --w.tenCount;
  } else if ((plain & 7) == kSitAs && (w.aceMask & SuitBit(suit))) {
    w.aceMask &= static_cast<uint8_t>(~bits);
    if (w.aceCount > 0) --w.aceCount;
  }
  return true;
}

// Position of a given card of the work copy, 0 when it is not there.
int PositionOf(const SkatSituation& sit, SituationCard card) {
  for (int i = 0; i < kCardSlots; ++i) {
    if (sit.work.cards[i] == card) return i + 1;
  }
  return 0;
}

// The last resort of every trump-game discard: always lay away two cards,
// the lowest plain card of the shortest suit first, a 10 or an As only when
// nothing else is left, a jack last of all.
void FillTrumpDiscards(SkatSituation& sit, int& discards) {
  // Each turn searches from the start, because the discard before it has moved positions and may
  // have emptied a suit.
  while (discards < 2) {
    int position = 0;
    // Pass 0: plain low cards outside the trump suit; pass 1: a 10 or an As
    // may go too; pass 2: the trump suit's plain cards as well.
    for (int pass = 0; pass < 3 && position == 0; ++pass) {
      int bestLength = 99;
      for (int s = 0; s < 4; ++s) {
        if (s == sit.work.trumpSuit && pass < 2) continue;
        const int low = LowPos(sit, s, discards);
        const int top = TopNonJackPos(sit, s, discards);
        if (top == 0) continue;
        const int rank = CardAt(sit, low) & 7;
        // The lowest card decides for the whole suit: when it is a 10 or an As, nothing smaller is
        // left there and the suit waits for pass 1.
        if (pass == 0 && (rank == kSitTen || rank == kSitAs)) continue;
        // The strict comparison keeps the lower suit on a tie. With plain suits of 3, 2 and 2
        // cards, the first suit of two gives its lowest card.
        if (top - low + 1 < bestLength) {
          bestLength = top - low + 1;
          position = low;
        }
      }
    }
    // Only jacks are left: the lowest one.
    for (int p = discards + 1; p <= kCardSlots && position == 0; ++p) {
      if (IsSituationJack(CardAt(sit, p))) position = p;
    }
    if (position == 0 || !DiscardAt(sit, position, discards)) break;
  }
}

// Takes the last position of the copy each time, which is the top end of the sorted Null order.
// The caller must have converted and sorted the hand before.
void FillNullDiscards(SkatSituation& sit, int& discards) {
  while (discards < 2) {
    if (!DiscardAt(sit, kCardSlots, discards, true)) break;
  }
}

}  // namespace

// ------------------------------------------------------------------ auxiliary routines

int SuitsAfterDiscard(const SkatSeatRecord& record) {
  // Works on lengths alone and leaves the record untouched. Jacks are left out, the trump suit is
  // counted like any other, and without a skat nothing is taken off.
  std::array<int, 4> length{};
  for (int s = 0; s < 4; ++s) length[s] = NonJackLength(record, s);
  if (record.cards[0] != 0) {
    int toTake = 2;
    for (int l = 1; l <= 6 && toTake > 0; ++l) {
      for (int s = 0; s < 4 && toTake > 0; ++s) {
        if (length[s] != l) continue;
        // A single card uses up one of the two discards, and a longer suit takes as many as
        // remain. Lengths 1, 2, 4 and 5 become 0, 1, 4 and 5, so three suits are left; lengths 1,
        // 1, 4 and 6 leave two.
        const int take = (l == 1 || toTake == 1) ? 1 : 2;
        length[s] -= take;
        toTake -= take;
      }
    }
  }
  return static_cast<int>(std::count_if(length.begin(), length.end(), [](int l) { return l > 0; }));
}

// Answers with a gameFlags value for a Grand, or with the caller's fallback when the aces, tens
// and jacks do not carry one. Fewer than three aces give the fallback in every case. A lower style
// accepts weaker hands, and a nonzero retry opens one further case with three aces.
uint8_t GrandCheck(const SkatSituation& sit, uint8_t fallback, int retry) {
  const SkatSeatRecord& w = sit.work;
  const int aces = w.aceCount;
  const int tens = w.tenCount;
  const int jacks = w.jackCount;
  const int style = w.style;
  const bool kp = KreuzAndPik(w);
  const bool kreuz = KreuzBube(w);
  if (aces == 3) {
    // The ten of the one suit without its ace.
    bool tenMissing = false;
    for (int s = 0; s < 4; ++s) {
      // With three aces exactly one suit fails this test, so the flag describes that suit alone.
      if (!HoldsAce(w, s)) tenMissing = !HoldsTen(w, s);
    }
    // Three or more tens with the flag set means exactly three tens, each beside an ace of its own
    // suit; that hand gets the highest value here, 122.
    if (jacks > 1 && tens > 2 && jacks == 4) return tenMissing ? 122 : (style == 1 ? 26 : 10);
    if ((jacks == 2 || jacks == 3) && tens > 2) return (jacks == 3 && tenMissing) ? 10 : 2;
    if ((jacks > 1 && tens == 2) || (tens == 1 && jacks > 2)) return 2;
    // What reaches this point has two or more jacks and no ten, or exactly two jacks and one ten.
    // The second kind becomes a Grand on a retry with more than six trumps, if the style is 1 or
    // 2.
    if (jacks > 1) {
      if (style > 2) return fallback;
      if (jacks == 4) return 2;
      if (retry == 0) return fallback;
      if (tens == 1 && w.trumpCount > 6) return 2;
      return fallback;
    }
    if (tens < 3) return fallback;
    if (style < 3) return 2;
    return jacks == 1 ? 2 : fallback;
  }
  if (aces == 4) {
    if (tens > 2) {
      if (jacks < 2) return 2;
      if (jacks == 2) return kp ? 26 : 10;
      if (kreuz) return style != 4 ? 122 : 58;
      return 26;
    }
    if (tens == 2) {
      if (jacks == 4) return 122;
      if (jacks == 3) return kreuz ? 26 : 10;
      return 2;
    }
    if (tens == 1) return (style == 1 || jacks > 0) ? 2 : fallback;
    return fallback;
  }
  return fallback;
}

// Rates by trump count, jacks included, and leaves its answer in w.gameFlags. Each branch sets a
// result and may mark it undecided, in which case GrandCheck has the last word with the result as
// its fallback. It can also change w.trumpSuit, so callers must read the suit after the call. A
// zero answer means that no suit or Grand game was found.
uint8_t RateSuitGameHand(SkatSituation& sit, int retry, bool ramschOn, bool& bidOnly18, int playerKind, int seat) {
  SkatSeatRecord& w = sit.work;
  bidOnly18 = false;
  // A Grand valuation leaves trump suit 5 behind; the suit rating needs the
  // longest suit again.
  if (!ValidSuit(w.trumpSuit)) {
    PickLongestSuitAsTrump(sit);
    RemarkTrump(sit);
  }
  const int kind = playerKind;
  const bool forehand = seat == sit.leader;
  const bool noSkat = NoSkat(w);
  int result = 0;
  bool undecided = false;
  const int t = w.trumpCount;

  // Short names for the jacks, aces and tens held; S below is the style, where a lower number bids
  // more boldly.
  auto J = [&] { return static_cast<int>(w.jackCount); };
  auto A = [&] { return static_cast<int>(w.aceCount); };
  auto T = [&] { return static_cast<int>(w.tenCount); };
  const int S = w.style;

  if (t < 4) {
    undecided = true;
  } else if (t == 4) {
    // Two aces and a ten weigh 8 and pass, one ace and two tens weigh 7 and fail. With two or more
    // jacks, a mask above 6 means that Kreuz is among them or that the three others are all held:
    // mask 9 passes, mask 6 does not.
    if (ramschOn && noSkat && 3 * A() + 2 * T() > 7 && J() > 1 && w.jackMask > 6) {
      // The hand is rated as a game in suit 0, and bidOnly18 lets EvaluateBidLimit cap the limit
      // at 18 unless a Null game is chosen.
      w.trumpSuit = 0;
      result = 1;
      bidOnly18 = true;
    }
    undecided = true;
  } else if (t == 5) {
    // Repeated while it moves the trump suit to a lower suit of equal length.
    for (int round = 0; round < 4; ++round) {
      result = 0;
      undecided = false;
      const bool trumpAce = TrumpAce(w);
      if (S > 1) {
        if (J() == 0 && noSkat) {
          undecided = true;
        } else if (S != 2) {
          // Styles 3 and above want two jacks here. Three aces still leave a suit game as the
          // fallback, but GrandCheck then decides.
          if (J() < 2) {
            if (A() > 2) result = 1;
            undecided = true;
          } else if (!(S == 3 || trumpAce)) {
            undecided = true;
          }
        }
      }
      if (!undecided) {
        int k = 0;
        for (int s = 0; s < 4; ++s) {
          // Counts side suits that have their ace and at least three cards, a jack of that suit
          // included.
          if (s != w.trumpSuit && w.suitCount[s] > 2 && HoldsAce(w, s)) ++k;
        }
        if (k > 0) {
          if (A() > 1) result = 1;
          undecided = true;
        } else if (A() >= 3) {
          result = GrandCheck(sit, 1, retry);
        } else if (S == 1) {
          result = 1;
        } else if (S == 2 || S == 3) {
          if (J() >= 3) {
            if (S < 3 || A() > 0) {
              result = 1;
              if (noSkat) w.trumpSuit = 0;
            }
          } else if (J() == 2 && (A() == 2 || (A() == 1 && !trumpAce)) && T() > 1 &&
                     (S == 3 ? KreuzAndPik(w) : !HoldsJack(w, 0))) {
            result = 1;
          }
        }
      }
      if (result != 0) break;
      // A lower suit of the same length becomes the trump suit.
      const int length = NonJackLength(w, w.trumpSuit);
      int lower = -1;
      for (int s = w.trumpSuit - 1; s >= 0 && lower < 0; --s) {
        if (NonJackLength(w, s) == length) lower = s;
      }
      if (lower < 0) {
        undecided = true;
        break;
      }
      w.trumpSuit = static_cast<uint8_t>(lower);
      w.trumpCount = static_cast<uint8_t>(J() + length);
      // The trump ace and ten bits must follow the new suit before the next round reads them.
      RemarkTrump(sit);
    }
  } else if (t == 6) {
    const bool trumpAce = TrumpAce(w);
    bool stop = false;
    if ((J() > 2 || (J() == 2 && S < 2)) && trumpAce && A() < 2) {
      // The trump ace is the sole ace here. With fewer than two tens the hand needs more support,
      // and stop keeps the general rules below from accepting it after all.
      if (T() < 2 && SuitsWithNonJackCards(sit) != 2) {
        if (S != 4 && ((((S == 1) || noSkat) && T() > 0) || J() == 4)) result = 1;
        stop = true;
      } else {
        result = 1;
      }
    }
    if (!stop) {
      if (A() < 2) {
        if (J() == 0) {
          if (S < 3 && A() > 0 && (S == 1 || T() > 0)) result = 1;
        } else if (A() == 0) {
          if (S < 3 && ((T() > 2 && KreuzAndPik(w)) || SuitsWithNonJackCards(sit) == 2 ||
                        (retry != 0 && J() > 2 && T() > 0 && KreuzAndPik(w)))) {
            result = 1;
          }
        } else if (T() > 1 || (S != 4 && (T() > 0 || S == 1))) {
          result = 1;
        }
      } else {
        result = 1;
        undecided = true;
        // The low four bits drop the trump marker, then each ace is matched with the ten of its
        // suit. Aces in suits 1 and 3 (1010) with tens in 0, 1 and 3 (1011) match; tens in 0 and 3
        // (1001) leave 1000 and do not.
        const bool everyAceWithTen = (w.tenMask & w.aceMask & 0x0F) == (w.aceMask & 0x0F);
        // Kinds below 9 and kinds 12 and 13 keep the suit game with GrandCheck to follow. Kinds
        // above 13 and, on stricter terms, 9 to 11 can settle on 2 at once.
        if (kind < 9 || kind > 11) {
          if (kind > 13 && (J() > 2 || (KreuzAndPik(w) && forehand)) && A() == 2 && everyAceWithTen &&
              (!noSkat || SuitsAfterDiscard(w) < 4)) {
            result = 2;
            undecided = false;
          }
        } else if (KreuzBube(w) && J() > 2 && A() == 2 && everyAceWithTen && T() > 1 && SuitsAfterDiscard(w) < 4) {
          result = 2;
          undecided = false;
        }
      }
    }
  } else if (t == 7) {
    const bool trumpAce = TrumpAce(w);
    const bool trumpTen = TrumpTen(w);
    const int m2 = SuitsAfterDiscard(w);
    if (J() < 3 && !KreuzAndPik(w)) {
      // An ace that is not the trump ace: with the trump ace held, it takes a second one.
      const bool plainAce = trumpAce ? A() > 1 : A() > 0;
      if (S < 4 || KreuzBube(w) || plainAce) result = 1;
      if (kind > 13) undecided = true;
    } else if (trumpAce) {
      if (A() == 2 && !trumpTen) {
        if (m2 < 3 && kind > 8 && J() > 2) {
          result = (KreuzAndPik(w) && (T() > 0 || A() > 1)) ? 2 : 1;
        } else {
          result = (kind > 13 && ((!noSkat && m2 < 4) || m2 < 3) && (J() > 2 || forehand)) ? 2 : 1;
        }
      } else if (A() == 2) {
        result = 2;
      } else if (A() == 1) {
        // One more suit is tolerated once the skat is in the hand: three suits left after the
        // discard pass with the skat, but without it two is the limit.
        result = (kind > 13 && m2 <= (noSkat ? 2 : 3) && (J() > 2 || forehand)) ? 2 : 1;
      } else if (A() > 2) {
        // Exactly three aces without the trump ten, when not leading: GrandCheck decides, with the
        // suit game as fallback.
        if (retry == 0 && A() != 4 && !trumpTen && !forehand) {
          result = 1;
          undecided = true;
        } else {
          result = 2;
        }
      }
    } else if (A() >= 3) {
      result = S > 2 ? 9 : 25;
    } else if (A() == 0 || kind <= 8 || J() < 3) {
      result = 1;
    } else {
      result = m2 <= 2 ? 2 : 1;
    }
  } else if (t == 8) {
    const bool trumpAce = TrumpAce(w);
    if (J() < 3) {
      if (kind > 13 && (J() == 0 || J() == 1)) {
        result = (trumpAce && forehand) ? 2 : 1;
      } else {
        result = 1;
      }
    } else if (trumpAce) {
      result = A() > 2 ? 10 : 2;
    } else if (TrumpTen(w)) {
      if (A() > 0) result = 2;
      else result = (KreuzBube(w) && SuitsAfterDiscard(w) <= 2) ? 2 : 1;
    } else {
      result = 1;
    }
  } else if (t == 9) {
    // From nine trumps on the results carry bits above the low three. These matter for a game
    // played from the hand, and DropHandBits removes them once the skat has been taken up.
    if (KreuzBube(w) || PikBube(w)) {
      if (KreuzAndPik(w)) {
        const bool plainTen = T() - (TrumpTen(w) ? 1 : 0) > 0;
        if (plainTen) {
          result = J() > 2 ? 2 : ((kind > 13 && forehand) ? 10 : 9);
        } else {
          result = (TrumpAce(w) && J() > 2) ? 26 : 10;
        }
      } else {
        result = J() > 2 ? 2 : ((kind > 13 && forehand) ? 10 : 9);
      }
    } else {
      result = 9;
    }
  } else if (t == 10 || t == 11) {
    result = (KreuzBube(w) && TrumpAce(w)) ? 122 : 26;
  } else {
    undecided = true;  // more trumps than a hand can hold: no rule applies
  }

  uint8_t flags = 0;
  // A retry never takes this shortcut, so even a settled result passes through GrandCheck the
  // second time.
  if (!undecided && retry == 0) {
    flags = static_cast<uint8_t>(result);
  } else if (t == 4 && S < 3 && A() > 2 && T() > 1) {
    // Four trumps with As and 10 but no jack: an empty suit makes a suit game the fallback;
    // otherwise the rated result stands.
    if (TrumpAce(w) && TrumpTen(w) && J() == 0) {
      bool voidSuit = false;
      for (int s = 0; s < 4; ++s) voidSuit = voidSuit || w.suitCount[s] == 0;
      flags = GrandCheck(sit, voidSuit ? 1 : static_cast<uint8_t>(result), retry);
    } else {
      if (KreuzBube(w) && noSkat) w.trumpSuit = 0;
      flags = GrandCheck(sit, 1, retry);
    }
  } else {
    flags = GrandCheck(sit, static_cast<uint8_t>(result), retry);
  }
  // The whole byte is replaced rather than added to, which is why EvaluateNull, which adds its own
  // bit, has to run after this function.
  w.gameFlags = flags;
  return flags;
}

// ------------------------------------------------------------------ Null rating

int NullSuitRisk(const int* r, int n, int style) {
  // Takes the ranks of one suit in ascending order and answers with two numbers packed into one:
  // risk / 4 is the number of dangers, risk % 4 the class. A 0 is no danger, a lone 8 gives 7 (one
  // danger, class 3), a lone As gives 5 (one danger, class 1), and 13 means three dangers and
  // rules the Null out. The discard routines read the same packing.
  constexpr int k7 = 1, k8 = 2, k9 = 3, k10 = 4, kB = 5, kD = 6, kK = 7, kA = 8;
  const int S = style;
  switch (n) {
    case 0: return 0;
    case 1: return r[0] == k7 ? 0 : (r[0] == k8 ? 7 : 5);
    case 2:
      if (r[0] == k7) {
        if (r[1] == k8 || r[1] == k9) return 0;
        return r[1] == k10 ? 7 : 5;
      }
      if (r[0] == k8) {
        if (r[1] == k9) return 11;
        if (r[1] == k10) return S > 2 ? 10 : 11;
        return 5;
      }
      return 9;
    case 3:
      if (r[0] == k7) {
        if (r[1] == k8 || r[1] == k9) {
          if (r[2] == kD) return S == 4 ? 5 : 7;
          if (r[2] == kK || r[2] == kA) return 5;
          return 0;
        }
        if (r[2] == kB) return S <= 2 ? 11 : 9;
        return 9;
      }
      if (r[0] == k8) {
        if (r[1] == k9) return (r[2] == kB || r[2] == k10) ? 10 : 5;
        if (r[1] == k10 && r[2] == kB && S == 1) return 11;
        return 9;
      }
      return 13;
    case 4:
      if (r[0] == k7) {
        if (r[1] == k8) {
          if (r[2] == k9 || r[2] == k10 || r[2] == kB) return 0;
          if (r[2] == kD && r[3] == kK) return 11;
          return 9;
        }
        if (r[1] == k9) {
          if (r[2] == k10 || r[2] == kB) return r[3] == kA ? 7 : 0;
          if (r[2] == kD) return 6;
          return 9;
        }
        if (r[1] == k10 && S != 4) {
          if (r[2] == kB) return r[3] == kA ? 5 : 7;
          return 9;
        }
        return 13;
      }
      if (r[2] == k10 && S != 4) {
        if (r[3] == kB) return 10;
        if (r[3] == kD && S < 3) return 7;
        if (r[3] == kK && S == 1) return 7;
      }
      return 13;
    case 5:
      return (r[0] == k7 && (r[1] == k8 || r[1] == k9) && (r[2] < kD || S <= 2)) ? 0 : 13;
    case 6: return (r[0] == k7 && (r[1] == k8 || r[1] == k9)) ? 0 : 13;
    case 7: return r[0] == k7 ? 0 : 13;
    default: return 0;
  }
}

// Fills nullRisk for each suit, adds the risks up and, when the hand is good enough, sets
// kGameNullPlayable with a variant. On failure the flag is not set and the variant stays plain.
// The risks remain in the work copy for the later Null discard.
void EvaluateNull(SkatSituation& sit, int dealer, int seat) {
  SkatSeatRecord& w = sit.work;
  w.nullRisk = {0, 0, 0, 0};
  // Each suit in Null rank order while keeping the situation codes.
  WorkHandToNullOrder(sit);
  SortWorkHand(sit);
  sit.argCount = kWorkCopyMarker;
  WorkHandFromNullOrder(sit);
  const bool noSkat = NoSkat(w);
  sit.argFlag = noSkat ? 2 : 0;
  w.nullVariant = kNullPlainVariant;

  std::array<std::array<int, 8>, 4> ranks{};
  std::array<int, 4> count{};
  // Before the skat is taken up the first two slots are empty, so reading begins behind them.
  for (int i = noSkat ? kSkatSlots : 0; i < kCardSlots; ++i) {
    const SituationCard card = w.cards[i];
    if (!IsSituationCard(card)) continue;
    const int suit = SituationSuit(card);
    if (count[suit] < 8) ranks[suit][count[suit]++] = NullRankOfNullCard(ToNullOrder(card));
  }
  int dangers = 0;
  bool hopeless = false;
  for (int s = 0; s < 4 && !hopeless; ++s) {
    std::sort(ranks[s].begin(), ranks[s].begin() + count[s]);
    const int risk = NullSuitRisk(ranks[s].data(), count[s], w.style);
    w.nullRisk[s] = static_cast<uint8_t>(risk);
    // The first hopeless suit ends the loop; the suits after it keep risk 0, which then says
    // nothing about them.
    if (risk == 13) hopeless = true;
    dangers += risk / 4;
  }
  // The hand goes back into card-code order in every case.
  SortWorkHand(sit);
  if (hopeless || dangers > 4) return;

  int weight = 0;
  bool rated11 = false;
  bool single7 = false;
  for (int s = 0; s < 4; ++s) {
    const int risk = w.nullRisk[s];
    const int danger = risk / 4;
    // The factors 1, 4 and 16 let one sum show how many dangers belong to each class. Risks 7 and
    // 11 make three dangers and weight 16 + 32 = 48; risks 5 and 9 also make three dangers but
    // weigh 1 + 2 = 3. For the same number of dangers a higher weight is the better hand.
    switch (risk % 4) {
      case 1: weight += danger; break;
      case 2: weight += danger * 4; break;
      case 3: weight += danger * 16; break;
      default: break;
    }
    rated11 = rated11 || risk == 11;
    single7 = single7 || (risk == 7 && count[s] == 1);
  }
  const int S = w.style;
  // The seat after the dealer leads, with the modulo wrapping from the last seat to the first.
  const bool forehand = seat == (dealer + 1) % kSituationSeats;
  bool playable = false;
  uint8_t variant = kNullPlainVariant;
  switch (dangers) {
    case 0:
      playable = true;
      variant = kNullOuvertHandVariant;
      break;
    case 1:
      playable = true;
      variant = (weight < 4 && S == 4 && noSkat) ? kNullPlainVariant : kNullOuvertVariant;
      break;
    case 2:
      // With two dangers, 32 is reached only when both are class 3; 16 means that at least one is.
      if (weight >= 32) {
        playable = true;
        variant = noSkat ? kNullHandVariant : kNullOuvertVariant;
      } else if (weight >= 16 || S == 1 || (S == 2 && weight > 3)) {
        playable = true;
        variant = noSkat ? kNullPlainVariant : kNullOuvertVariant;
      } else if (!noSkat) {
        playable = true;
        variant = kNullOuvertVariant;
      }
      break;
    case 3:
      if (noSkat && S == 4) break;
      // With three dangers, 48 needs all of them in class 3 and 32 needs two.
      if (weight >= 48) {
        playable = true;
        if (S == 1) variant = kNullHandVariant;
        if (S <= 2 && single7) variant = kNullOuvertVariant;
      } else if (weight >= 32) {
        playable = true;
        if (forehand && rated11) variant = kNullOuvertVariant;
      } else if (S == 1 && weight >= 16) {
        playable = true;
      } else if (!noSkat && weight >= 4) {
        playable = true;
      }
      break;
    case 4:
      if (noSkat && S == 4) break;
      if (S == 4 || noSkat || weight < 8) {
        // With four dangers a weight above 47 needs three of them in class 3, since two reach at
        // most 32 + 8 = 40.
        playable = rated11 && weight > 47;
      } else {
        playable = !(weight < 32 && S != 1);
      }
      break;
    default: break;
  }
  if (playable) {
    w.gameFlags |= kGameNullPlayable;
    w.nullVariant = variant;
  }
}

void ReconsiderNullOuvert(SkatSituation& sit, const SituationTable& table, int playerKind, int bid) {
  SkatSeatRecord& w = sit.work;
  if (!(w.gameFlags & kGameNullChosen) || !(w.nullVariant & kNullOuvertVariant)) return;
  // The limits are the worth of the game that remains without Ouvert: 35 for Null Hand, 23 for
  // plain Null. A higher bid would not be covered, so Ouvert stays.
  const int limit = (w.nullVariant & kNullHandVariant) ? 35 : 23;
  if (bid > limit) return;
  for (int s = 0; s < 4; ++s) {
    const int n = w.suitCount[s];
    // A suit of four or five cards without its 7 is reason enough to keep the hand closed; the
    // first one found settles it.
    if ((n == 4 || n == 5) && !Holds(w, MakeSituationCard(s, kSit7))) {
      w.nullVariant &= static_cast<uint8_t>(~kNullOuvertVariant);
      Value(sit, table, playerKind);
      return;
    }
  }
}

// ------------------------------------------------------------------ bid limit and game choice

uint8_t EvaluateBidLimit(SkatSituation& sit, const SituationTable& table, bool ramschOn, int playerKind, int seat) {
  // The order matters: the derived counts and masks feed both ratings, the suit rating replaces
  // gameFlags, and the Null rating adds to them.
  SkatSeatRecord& w = sit.work;
  DeriveWorkState(sit);
  bool bidOnly18 = false;
  RateSuitGameHand(sit, 0, ramschOn, bidOnly18, playerKind, seat);
  EvaluateNull(sit, table.dealer, seat);
  Value(sit, table, playerKind);
  // The playable bit is read after the valuation, so the choice of Null rests on the flags as
  // Value left them.
  if (w.gameFlags & kGameNullPlayable) w.gameFlags |= kGameNullChosen;
  if (bidOnly18 && !(w.gameFlags & kGameNullChosen)) w.bidLimit = 18;
  return w.gameFlags;
}

namespace {

// A declarer short of the bid after the skat: the suit game worth the bid
// with the most trumps (then trump As and 10, then the higher suit), else
// the Grand when it is worth the bid and two Buben or more are held. Leaves
// the work copy as it was and answers false when neither is.
bool GameAtBid(SkatSituation& sit, const SituationTable& table, int playerKind, int bid) {
  SkatSeatRecord& w = sit.work;
  const SkatSeatRecord before = w;
  const uint8_t matadorsBefore = sit.matadors;
  // Each trial starts from the saved record, so one suit's trump count, flags or variant cannot
  // leak into the next. Passing -1 skips the trump change and values the saved cards under the
  // given flags.
  auto valueAs = [&](uint8_t flags, int trump) {
    w = before;
    w.gameFlags = flags;
    w.nullVariant = kNullPlainVariant;
    if (ValidSuit(trump)) {
      w.trumpSuit = static_cast<uint8_t>(trump);
      w.trumpCount = static_cast<uint8_t>(w.jackCount + NonJackLength(w, trump));
      RemarkTrump(sit);
    }
    Value(sit, table, playerKind);
    return w.bidLimit >= bid;
  };
  int best = -1, bestTrumps = -1, bestTop = -1;
  // Going downwards with strict comparisons settles full ties for the higher suit: suits 3 and 1
  // with six trumps and one top card each leave 3 in place.
  for (int s = 3; s >= 0; --s) {
    if (!valueAs(kGameSuit, s)) continue;
    const int top = HoldsAce(w, s) + HoldsTen(w, s);
    if (w.trumpCount > bestTrumps || (w.trumpCount == bestTrumps && top > bestTop)) {
      best = s;
      bestTrumps = w.trumpCount;
      bestTop = top;
    }
  }
  // The later trials have overwritten the work copy, so the winner is valued once more to leave
  // its trump suit, counts and limit behind for the caller.
  if (best >= 0 && valueAs(kGameSuit, best)) return true;
  if (before.jackCount >= 2 && valueAs(kGameGrand, -1)) return true;
  w = before;
  sit.matadors = matadorsBefore;
  return false;
}

}  // namespace

// Turns a Hand game already marked in the flags into a declaration, and answers false without
// changes when there is none. For Null the skat slots are emptied and the cards are left sorted in
// Null order.
bool DeclarePlannedHandGame(SkatSituation& sit) {
  SkatSeatRecord& w = sit.work;
  if ((w.gameFlags & (kGameSuit | kGameGrand)) && (w.gameFlags & kGameHand)) {
    sit.handCode = kHandCodeHand;
    sit.kind = (w.gameFlags & kGameSuit) ? kSkatKindSuit : kSkatKindGrand;
    return true;
  }
  if ((w.gameFlags & kGameNullChosen) && (w.nullVariant & kNullHandVariant)) {
    sit.handCode = kHandCodeHand;
    sit.kind = kSkatKindNull;
    w.cards[0] = 0;
    w.cards[1] = 0;
    WorkHandToNullOrder(sit);
    SortWorkHand(sit);
    return true;
  }
  return false;
}

uint8_t DeclareGame(SkatSituation& sit, const SituationTable& table, bool ramschOn, int playerKind, int seat) {
  SkatSeatRecord& w = sit.work;
  sit.handCode = kHandCodeNormal;

  // 1. A Hand game planned at the bidding is played at once.
  if (DeclarePlannedHandGame(sit)) return sit.kind;

  // 2. Evaluated again with the skat.
  const uint8_t savedFlags = w.gameFlags;
  const uint8_t savedTrump = w.trumpSuit;
  const uint8_t savedStyle = w.style;
  const uint8_t savedLimit = w.bidLimit;
  const int bid = sit.bid;
  EvaluateBidLimit(sit, table, ramschOn, playerKind, seat);
  ReconsiderNullOuvert(sit, table, playerKind, bid);
  // Must come before the valuation, or the limit would still include Hand and announcement levels
  // that ended with taking the skat.
  DropHandBits(w);
  Value(sit, table, playerKind);

  // 3. A second, bolder rating.
  if (w.bidLimit < bid) {
    bool bidOnly18 = false;
    RateSuitGameHand(sit, 1, ramschOn, bidOnly18, playerKind, seat);
    DropHandBits(w);
    Value(sit, table, playerKind);
  }
  // 4. Announcements traded for Hand and Ouvert levels.
  if (w.bidLimit < bid) {
    const uint8_t before = w.gameFlags;
    if (w.gameFlags & kGameSchwarz) {
      w.gameFlags = static_cast<uint8_t>((w.gameFlags & ~(kGameSchwarz | kGameNullChosen)) | kGameHand | kGameOuvert);
    } else if (w.gameFlags & kGameSchneider) {
      w.gameFlags = static_cast<uint8_t>((w.gameFlags & ~(kGameSchneider | kGameNullChosen)) | kGameHand);
    }
    if (w.gameFlags != before) Value(sit, table, playerKind);
  }
  // 5. Still short of the bid.
  if (w.bidLimit < bid) {
    // A plain Null is worth 23, so this way out covers bids up to 23, and just for styles 1 and 2
    // that had chosen Null at the bidding.
    if ((savedFlags & kGameNullChosen) && bid <= 23 && savedStyle <= 2) {
      sit.kind = kSkatKindNull;
      w.gameFlags = savedFlags;
      w.nullVariant = kNullPlainVariant;
      Value(sit, table, playerKind);  // the value of the plain Null now declared
    } else if (savedLimit <= 18) {
      if (!GameAtBid(sit, table, playerKind, bid)) {
        // No game reaches the bid: the declaration ends without a discard, and the caller sees it
        // by kSkatKindNone and the overbid code.
        sit.kind = kSkatKindNone;
        sit.handCode = kHandCodeOverbid;
        return sit.kind;
      }
    } else {
      // Bolder styles, one step at a time, until the value reaches the bid.
      for (int style = savedStyle - 1; style >= 1 && w.bidLimit < bid; --style) {
        w.style = static_cast<uint8_t>(style);
        EvaluateBidLimit(sit, table, ramschOn, playerKind, seat);
        DropHandBits(w);
        Value(sit, table, playerKind);
      }
      w.style = savedStyle;
      if (w.bidLimit < bid) {
        // Back to the plan of the bidding, valued on the twelve cards.
        w.gameFlags = savedFlags;
        w.trumpSuit = savedTrump;
        CountSuitsAcesTens(sit);
        CountJacks(sit);
        // Read before the trump suit is changed: it is the limit of the last attempt, and kNoBid
        // there allows the longest suit to replace the planned one.
        const uint8_t currentLimit = w.bidLimit;
        PickLongestSuitAsTrump(sit);
        const int candidate = w.jackCount + NonJackLength(w, savedTrump);
        // The planned suit gives way just when it was a suit game, the last attempt had no bid and
        // the longest suit has strictly more trumps. With seven trumps against six the longest
        // suit stays; with equal numbers the plan does.
        const bool keepLongest = (savedFlags & kGameSuit) && currentLimit == kNoBid && w.trumpCount > candidate;
        if (!keepLongest && ValidSuit(savedTrump)) {
          w.trumpSuit = savedTrump;
          w.trumpCount = static_cast<uint8_t>(candidate);
        } else if (!keepLongest) {
          w.trumpSuit = savedTrump;
          // A planned trump outside 0 to 3 is a Grand, where the jacks are the only trumps.
          w.trumpCount = w.jackCount;
        }
        DropHandBits(w);
        RemarkTrump(sit);
        Value(sit, table, playerKind);
        if (w.bidLimit < bid && !GameAtBid(sit, table, playerKind, bid)) {
          sit.kind = kSkatKindNone;
          sit.handCode = kHandCodeOverbid;
          return sit.kind;
        }
      }
    }
  }

  // 6. The discard, by the game chosen.
  const bool null = (w.gameFlags & kGameNullChosen) != 0;
  if (null) {
    sit.kind = kSkatKindNull;
    // The Null discards look at positions, so the cards have to be in Null order before the suit
    // ends are computed.
    WorkHandToNullOrder(sit);
    SortWorkHand(sit);
    if (playerKind > 8) {
      DiscardForNull(sit);
    } else {
      DiscardForNullSimple(sit);
    }
  } else if (w.gameFlags & kGameSuit) {
    sit.kind = kSkatKindSuit;
    DiscardForSuitGame(sit, playerKind);
  } else {
    sit.kind = kSkatKindGrand;
    DiscardForGrand(sit, playerKind);
  }

  // 7. The skat is out of play and its points count for the declarer.
  for (int i = 0; i < kSkatSlots; ++i) {
    const SituationCard card = w.cards[i];
    sit.argCard = card;
    MarkCardGone(sit);
    // After a Null discard the cards carry Null codes, while the trick cards are kept in situation
    // codes.
    sit.trickCard[i] = null ? FromNullOrder(card) : card;
  }
  // The two skat cards are booked like a trick whose third card is empty.
  sit.trickCard[2] = 0;
  sit.argCount = 1;
  sit.argSide = 0;
  BookTrickPoints(sit);
  return sit.kind;
}

// ------------------------------------------------------------------ discards

void DiscardOne(SkatSituation& sit, int suit, uint8_t suitBit, int& discards) {
  (void)suitBit;  // the masks are kept in step from the card itself
  // Takes the highest card below the jack. When the suit has none, the discard count stays as it
  // was, and callers use that to leave their loops.
  const int top = TopNonJackPos(sit, suit, discards);
  if (top > 0) DiscardAt(sit, top, discards);
}

// Works through the risks stored by EvaluateNull, class 1 first, and does not rate a suit again
// after a card has left it. Whatever is still open goes to FillNullDiscards.
void DiscardForNullSimple(SkatSituation& sit) {
  SkatSeatRecord& w = sit.work;
  if (w.cards[0] == 0) return;  // no skat in the work copy: nothing to lay away
  int d = 0;
  for (int cls = 1; cls <= 3 && d < 2; ++cls) {
    for (int s = 0; s < 4 && d < 2; ++s) {
      const int risk = w.nullRisk[s];
      if (risk == 0 || risk % 4 != cls || w.suitCount[s] == 0) continue;
      // Two dangers ask for the two top cards, other risks for one: risk 9 gives up both, risk 5
      // its highest. If one card is already laid away, the second request is refused by DiscardAt.
      if (risk / 4 == 2) DiscardAt(sit, TopPos(sit, s, d), d, true);
      if (w.suitCount[s] > 0) DiscardAt(sit, TopPos(sit, s, d), d, true);
    }
  }
  FillNullDiscards(sit, d);
}

// A finer choice than the simple version: it looks at pairs of class 1 suits before going class by
// class. It too needs the risks from EvaluateNull and a hand sorted in Null order.
void DiscardForNull(SkatSituation& sit) {
  SkatSeatRecord& w = sit.work;
  if (w.cards[0] == 0) return;
  int d = 0;
  auto danger = [&](int s) { return w.nullRisk[s] / 4; };
  auto cls = [&](int s) { return w.nullRisk[s] == 0 ? 0 : w.nullRisk[s] % 4; };
  std::array<int, 4> classOne{};
  int classOneCount = 0;
  for (int s = 0; s < 4; ++s) {
    if (cls(s) == 1) classOne[classOneCount++] = s;
  }
  bool excluded[4] = {false, false, false, false};

  // 1. A single card beside a longer dangerous suit.
  if (classOneCount >= 2) {
    const int a = classOne[0];
    const int b = classOne[1];
    const bool aSingle = w.suitCount[a] == 1 && w.suitCount[b] >= 2;
    const bool bSingle = w.suitCount[b] == 1 && w.suitCount[a] >= 2;
    if (danger(a) + danger(b) >= 3 && (aSingle || bSingle)) {
      const int single = aSingle ? a : b;
      const int other = aSingle ? b : a;
      const int singlePos = std::max(LowPos(sit, single, 0), TopPos(sit, single, 0) - (danger(single) - 1));
      // Steps down from the top by one less than the number of dangers, but not below the suit's
      // lowest card. In a suit of 10 and Dame with two dangers this is the 10.
      const int otherPos = std::max(LowPos(sit, other, 0), TopPos(sit, other, 0) - (danger(other) - 1));
      const int singleRank = NullRankOfNullCard(CardAt(sit, singlePos));
      const int otherRank = NullRankOfNullCard(CardAt(sit, otherPos));
      if (singleRank == 3) {  // the 9
        // A lone 9 is kept when the other suit's card is not lower: beside 10 and Dame, rank 3
        // against 4, both cards of the other suit go.
        if (singleRank <= otherRank) {
          DiscardAt(sit, TopPos(sit, other, d), d, true);
          DiscardAt(sit, TopPos(sit, other, d), d, true);
        }
      } else {
        DiscardAt(sit, TopPos(sit, single, d), d, true);
        DiscardAt(sit, TopPos(sit, other, d) - 1, d, true);
      }
    }
  }
  // 2. With three or more such suits only the two shortest are opened.
  if (d < 2 && classOneCount >= 3) {
    int found = 0;
    for (int length = 1; length <= 5 && found < 2; ++length) {
      for (int i = 0; i < classOneCount; ++i) {
        const int s = classOne[i];
        if (found >= 2) {
          if (w.suitCount[s] >= length) excluded[s] = true;
        } else if (w.suitCount[s] == length) {
          ++found;
        }
      }
    }
  }
  // 3. By class, the dangerous suits first in each.
  bool finished = false;
  for (int c = 1; c <= 3 && d < 2 && !finished; ++c) {
    for (int s = 0; s < 4 && d < 2 && !finished; ++s) {
      if (cls(s) != c || excluded[s] || w.suitCount[s] == 0) continue;
      if (danger(s) >= 2) {
        DiscardAt(sit, TopPos(sit, s, d), d, true);
        if (w.suitCount[s] > 0) DiscardAt(sit, TopPos(sit, s, d), d, true);
        // A suit with two or more dangers claims the remaining discards, while a suit with one
        // danger gives up a card and lets the search go on.
        finished = true;
      } else {
        DiscardAt(sit, TopPos(sit, s, d), d, true);
      }
    }
  }
  // 4. The highest cards of the hand.
  FillNullDiscards(sit, d);
}

// Tries to empty side suits so that the declarer can trump them, then takes cards from the suits
// that have their ace. The trump suit is left alone until FillTrumpDiscards.
void DiscardForSuitGame(SkatSituation& sit, int playerKind) {
  SkatSeatRecord& w = sit.work;
  if (w.cards[0] == 0) return;
  const int trump = ValidSuit(w.trumpSuit) ? w.trumpSuit : -1;
  std::array<int, 4> length{};
  for (int s = 0; s < 4; ++s) length[s] = NonJackLength(w, s);
  int d = 0;
  // Counts the side suits that need no more work: those with their ace from the start, and each
  // one emptied later. At three all side suits are dealt with.
  int done = 0;
  for (int s = 0; s < 4; ++s) {
    if (s != trump && HoldsAce(w, s)) ++done;
  }

  // Phase 1: empty the short suits without their ace, shortest first.
  bool chosen[4] = {false, false, false, false};
  bool passed[4] = {false, false, false, false};
  int remembered = -1;
  bool rememberedUsed = false;
  while (done < 3 && d < 2) {
    const int s = ShortestSuitIndex(length);
    if (chosen[s]) break;  // every suit has been looked at
    chosen[s] = true;
    if (s == trump || HoldsAce(w, s)) {
      passed[s] = true;
      // Remembers an ace with one small card. Being short, it comes up before the longer suits
      // that make use of it.
      if (playerKind > 23 && s != trump && NonJackLength(w, s) == 2 && !HoldsTen(w, s)) remembered = s;
      continue;
    }
    while (d < 2 && NonJackLength(w, s) > 0) {
      const int before = d;
      // A suit of three or more cannot be emptied with two discards, so the first goes to the
      // remembered suit and leaves its ace alone: with As and 7 there, the 7 is laid away.
      if (remembered >= 0 && !rememberedUsed && NonJackLength(w, s) >= 3) {
        rememberedUsed = true;
        DiscardAt(sit, LowPos(sit, remembered, d), d);
        continue;
      }
      DiscardOne(sit, s, SuitBit(s), d);
      if (d == before) break;  // a hand out of step with its counts
    }
    if (NonJackLength(w, s) == 0) ++done;
  }

  // Phase 2: the suits passed over, by their lengths.
  if (d < 2) {
    for (int s = 0; s < 4; ++s) {
      // The suits passed over get their true length again; from here on length is a sort key, in
      // which 8 means once more later and 11 means finished.
      if (passed[s]) length[s] = NonJackLength(w, s);
    }
    bool marked[4] = {false, false, false, false};
    for (int round = 0; round < 16 && d < 2; ++round) {
      if (*std::min_element(length.begin(), length.end()) >= 10) break;
      const int s = ShortestSuitIndex(length);
      if (s == trump) continue;
      bool leave = false;
      for (int before = -1; d < 2 && !leave && d != before;) {
        before = d;
        const int n = NonJackLength(w, s);
        if (n == 0) break;
        const int low = LowPos(sit, s, d);
        const int top = TopNonJackPos(sit, s, d);
        const SituationCard lowest = CardAt(sit, low);
        const SituationCard second = CardAt(sit, low + 1);
        const int lowRank = lowest & 7;
        switch (n) {
          case 1:
          case 2:
            // A 10 or an As as lowest card is spared on the first visit and goes when the marked
            // suit comes up again.
            if ((lowRank == kSitTen || lowRank == kSitAs) && !marked[s]) {
              marked[s] = true;
              leave = true;
            } else {
              DiscardAt(sit, low, d);
            }
            break;
          case 3:
            if (marked[s]) {
              DiscardAt(sit, (second & 7) == kSitKoenig ? top : low, d);
            } else if (lowRank == kSitKoenig && (second & 7) == kSitTen && (CardAt(sit, low + 2) & 7) == kSitAs) {
              DiscardAt(sit, top, d);  // Koenig, 10, As: the As goes
              marked[s] = true;
              leave = true;
            } else if (second == lowest + 1 || (second & 7) == kSitDame) {
              DiscardAt(sit, low + 1, d);
            } else {
              DiscardAt(sit, low, d);
            }
            break;
          case 4: {
            const SituationCard third = CardAt(sit, low + 2);
            if (HoldsTen(w, s)) {
              DiscardAt(sit, top, d);
            } else if (marked[s] && ((CardAt(sit, top) & 7) != kSitKoenig || (third & 7) == kSitDame)) {
              DiscardAt(sit, top, d);
            } else {
              DiscardAt(sit, low + 2, d);
            }
            marked[s] = true;
            break;
          }
          case 5:
            DiscardAt(sit, top, d);
            marked[s] = true;
            break;
          default:  // 6 or 7: the sixth card from the bottom
            // With six cards this is the top one, with seven the one just below the top.
            DiscardAt(sit, low + 5, d);
            marked[s] = true;
            break;
        }
      }
      // A marked suit comes up again; an emptied one never.
      length[s] = (marked[s] && NonJackLength(w, s) > 0) ? 8 : 11;
    }
  }
  FillTrumpDiscards(sit, d);
}

// Moves between two phases: emptying suits without their ace, and picking single cards by the
// shape of each suit. Phase 2 can send control back to phase 1 with the starting lengths, so the
// restarts and the rounds are both capped, and FillTrumpDiscards completes what is left.
void DiscardForGrand(SkatSituation& sit, int playerKind) {
  SkatSeatRecord& w = sit.work;
  if (w.cards[0] == 0) return;
  const int kind = playerKind;
  std::array<int, 4> length{};
  for (int s = 0; s < 4; ++s) length[s] = NonJackLength(w, s);
  const std::array<int, 4> initial = length;
  bool firstPass = true;
  bool longSuit = false;
  bool phase2 = false;
  bool phase2Entered = false;
  int d = 0;

  // 1. Point banking: a strong hand without jacks lays away its loose tens
  //    and then the aces of its guarded suits.
  const bool banking = ((kind > 18 && w.jackCount == 0) || (kind > 23 && w.jackCount == 1 && !KreuzBube(w))) &&
                       w.aceCount > 2 && w.tenCount > 2;
  if (banking) {
    for (int s = 0; s < 4 && d < 2; ++s) {
      // The position is looked up for each card, since a discard shifts the others.
      if (HoldsTen(w, s) && !HoldsAce(w, s)) DiscardAt(sit, PositionOf(sit, MakeSituationCard(s, kSitTen)), d);
    }
    for (int l = 7; l >= 1 && d < 2; --l) {
      for (int s = 0; s < 4 && d < 2; ++s) {
        if (NonJackLength(w, s) == l && HoldsAce(w, s) && HoldsTen(w, s)) {
          DiscardAt(sit, PositionOf(sit, MakeSituationCard(s, kSitAs)), d);
        }
      }
    }
  }

  // Counts the suits settled so far, starting with those that have their ace; phase 1 ends when
  // all four are.
  int done = w.aceCount;
  bool marked[4] = {false, false, false, false};
  bool longSeen[4] = {false, false, false, false};
  for (int restart = 0; restart < 4 && d < 2; ++restart) {
    // 2. Phase 1: empty the suits without their ace, shortest first.
    if (!phase2) {
      bool chosen[4] = {false, false, false, false};
      bool passed[4] = {false, false, false, false};
      while (done < 4 && d < 2) {
        const int s = ShortestSuitIndex(length);
        if (chosen[s]) break;
        chosen[s] = true;
        if (HoldsAce(w, s)) {
          passed[s] = true;
          continue;
        }
        // With one suit lacking its ace and three or more cards in it, kinds above 13 go to phase
        // 2 before breaking into that suit. This happens once, because firstPass is cleared.
        if (kind > 13 && w.aceCount == 3 && initial[s] >= 3 && firstPass) {
          firstPass = false;
          phase2 = true;
          break;
        }
        const bool allowed = kind < 14 || !(initial[s] > 4 && !phase2Entered);
        if (!allowed || NonJackLength(w, s) == 0) {
          ++done;
          continue;
        }
        // A suit of four or more is skipped once and sets longSuit, which changes the choices in
        // phase 2; on a later visit it can be opened.
        if (kind > 13 && NonJackLength(w, s) >= 4 && !longSeen[s]) {
          longSeen[s] = true;
          longSuit = true;
          firstPass = false;
          ++done;
          continue;
        }
        for (int before = -1; d < 2 && d != before && NonJackLength(w, s) > 0;) {
          before = d;
          DiscardOne(sit, s, SuitBit(s), d);
        }
        if (NonJackLength(w, s) == 0) ++done;
      }
      if (d >= 2) break;
      for (int s = 0; s < 4; ++s) {
        // Suits with their ace and suits not yet looked at return with their present length; the
        // others keep their used-up key.
        if (passed[s] || !chosen[s]) length[s] = NonJackLength(w, s);
      }
      phase2 = true;
    }
    phase2Entered = true;

    // 3. Phase 2: the suits left, by their lowest card.
    bool again = false;
    for (int round = 0; round < 16 && d < 2 && !again; ++round) {
      if (*std::min_element(length.begin(), length.end()) >= 10) break;
      const int s = ShortestSuitIndex(length);
      const int n = NonJackLength(w, s);
      if (n == 0) {
        length[s] = 11;
        continue;
      }
      const int low = LowPos(sit, s, d);
      const int top = TopNonJackPos(sit, s, d);
      const SituationCard lowest = CardAt(sit, low);
      const SituationCard second = CardAt(sit, low + 1);
      const int rank = lowest & 7;
      int pick = 0;  // position to discard, 0 = none
      if (rank == kSitTen || rank == kSitAs) {
        // On a second visit a lowest 10 goes but an As stays. A suit with just its As keeps
        // returning with key 8, and the limit of 16 rounds ends that.
        if (marked[s] && rank == kSitTen) pick = low;
        marked[s] = true;
      } else {
        // Looks for an unbroken run of codes up to the As, such as Koenig, 10, As. A run of three
        // is spared once and gives up its As on the next visit; a run of another length gives it
        // up at once.
        bool run = (CardAt(sit, top) & 7) == kSitAs && top - low + 1 == n;
        for (int p = low; run && p < top; ++p) run = CardAt(sit, p + 1) == CardAt(sit, p) + 1;
        if (run) {
          if (n == 3 && !marked[s]) {
            marked[s] = true;
          } else {
            pick = top;
          }
        } else if (n == 4 && (CardAt(sit, low + 2) & 7) == kSitTen) {
          pick = top;
        } else if ((kind > 18 && second == lowest + 1) || (longSuit && n == 3 && (second & 7) != kSitTen)) {
          pick = low + 1;
        } else {
          pick = low;
        }
      }
      if (pick != 0 && !firstPass) {
        // With the first pass over, tens, aces and (without a long suit)
        // cards of suits not dealt as doubletons stay: back to phase 1.
        const int pickRank = CardAt(sit, pick) & 7;
        if (pickRank == kSitTen || pickRank == kSitAs || (!longSuit && initial[s] != 2)) {
          // Nothing is discarded on this way back; the lengths start afresh, and done is set so
          // that phase 1 has a suit left to work on.
          length = initial;
          done = longSuit ? w.aceCount : 3;
          phase2 = false;
          again = true;
          continue;
        }
      }
      if (pick != 0) DiscardAt(sit, pick, d);
      length[s] = (marked[s] && NonJackLength(w, s) > 0) ? 8 : 11;
    }
    if (!again) break;
  }
  // Also covers the case where the restarts run out with fewer than two cards laid away.
  FillTrumpDiscards(sit, d);
}

}  // namespace skat_player
