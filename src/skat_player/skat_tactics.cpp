// Skat versions of the core's move tactics: the core's moves were written
// for a four-seat game with a double deck; these replace them through their
// virtual slots for three seats and one deck.
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;
using play::DryRun;
using play::PositionOf;

namespace {
// Supplies Skat rules for choosing trump leads, plain-suit leads and throws, mostly by scoring the
// four suits and playing from the best one. The scores combine cards still out, estimated voids
// and the seat's style, while separate paths handle the declarer, the partner and the last tricks.
// Most methods return true once a card is played, so a caller can chain them, and two hand over to
// the core's own move when their tests find nothing. The trump substitution is different: it plays
// nothing and returns a card code or -1.
constexpr int kReasonSafest = 15;
constexpr int kReasonDistribution = 26;
constexpr int kReasonMiddleTrump = 27;
constexpr int kReasonTrumpSuitValue = 29;

// The core's own version of a Skat-replaced tactic, when the core has one.
template <class B>
bool CoreSafestSuitCard(B& b, int seat, bool flag) {
  // The qualified name bypasses virtual dispatch; a plain call would come back to the Skat
  // override and recurse. The template parameter lets the requires test yield false, instead of a
  // compile error, when the core lacks this signature.
  if constexpr (requires { b.brain::TrickBrain::PlaySafestSuitCard(seat, flag); })
    return b.brain::TrickBrain::PlaySafestSuitCard(seat, flag);
  else
    return false;
}
template <class B>
bool CoreLeadHighFromChosenSuitsA(B& b, int seat, bool flag) {
  // Works like the helper above: a direct core call if it exists, otherwise false.
  if constexpr (requires { b.brain::TrickBrain::LeadHighFromChosenSuitsA(seat, flag); })
    return b.brain::TrickBrain::LeadHighFromChosenSuitsA(seat, flag);
  else
    return false;
}

bool IsSuitGame(const SkatBrain& b) { return (b.Game().kind & kSkatKindMask) == kSkatSuit; }
}  // namespace

// Plays a trump-suit card from the top down. With flag false the As and the 10 are skipped, so the
// search starts at the König.
bool SkatBrain::LeadTrumpSuitValue(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  const int trump = TrumpSuitOfGame();
  if (!IsSuitGame(*this) || trump < 0) return SuitChoice(seat, kTrumpSuit);
  const int T = HeldCount(seat, kTrumpSuit);
  bool jackOut = false;
  for (int s = 0; s < 4; ++s) {
    const Card j = MakeCard(s, kPosBube);
    jackOut = jackOut || (!CardGone(j) && !HoldsCard(seat, j));
  }
  const bool bothTop = HoldsCard(seat, MakeCard(trump, kPosAs)) && HoldsCard(seat, MakeCard(trump, kPosTen));
  // A Bube still out would beat the As or the 10. Three trumps without both of those, or four or
  // more, clear the flag; three trumps including both leave it as it was.
  if (TrumpsOut() <= 1 && TrickPosition(seat) == 2 && jackOut && (T > 3 || (T > 2 && !bothTop))) flag = false;
  // The 10 stands directly below the As, as in Skat trick order. Buben are absent, so a hand with
  // only those reaches SuitChoice below.
  static constexpr int kFromAs[7] = {kPosAs, kPosTen, kPosKoenig, kPosDame, kPos9, kPos8, kPos7};
  for (int i = flag ? 0 : 2; i < 7; ++i) {
    const Card c = MakeCard(trump, kFromAs[i]);
    if (HoldsCard(seat, c) && MayPlayCard(seat, c)) return PlayCardCode(seat, c, kReasonTrumpSuitValue);
  }
  return SuitChoice(seat, kTrumpSuit);
}

// ------------------------------------------------------------------ the safest suit

bool SkatBrain::PlaySafestSuitCard(int seat) { return PlaySafestSuitCard(seat, false); }

// Scores the plain suits and leads from the best. Suits that are skipped keep score 0 but remain
// in the comparison, so the threshold further down has to reject them.
bool SkatBrain::PlaySafestSuitCard(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  const int kind = seats[seat].seatKind;
  const int partner = PartnerOf(seat);
  const bool declarer = seat == Declarer();
  const int others = SeatCount() - 1;
  double score[4] = {};
  bool top[4] = {};
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || HeldCount(seat, s) == 0) continue;
    top[s] = HoldsTopCardOfSuit(s);
    // A suit without the top card goes on only when flag is false and the estimate is not below
    // 70.
    if (!top[s] && !(!flag && !moves::EstimatesBelow(false, *this, s, 70))) continue;
    const int h = OutstandingCountOfSuit(s);
    // Seats likely to hold the suit (the seat itself included); -1 while the
    // sides are not settled.
    int n = 0;
    bool allOpponents = true;
    for (int q = 0; q < 3; ++q) {
      const bool holds = q == seat ? HeldCount(seat, s) > 0 : knowledge[q].voidPercent[s] < 35;
      n += holds;
      if (q != seat && q != partner && !holds) allOpponents = false;
    }
    if (!ValidSeat(Declarer())) n = -1;
    bool any = false;
    allOpponents = moves::OpponentsLikelyHoldSuit(allOpponents, *this, &n, &any, s);
    bool o = allOpponents;
    if (!allOpponents) {
      if (flag) {
        const bool partnerThird = partner >= 0 && TrickPosition(partner) == 3;
        // With flag set, a suit that fails the opponents test survives only while the sides are
        // unsettled, and then needs three cards out or a partner in last place who is likely void
        // here and still likely to hold trumps.
        const bool goesOn =
            n == -1 && (h >= 3 || (partnerThird &&
                                   ExceedsStyleThreshold(kind, knowledge[partner].voidPercent[s], 60, 65, 70, 75) &&
                                   BelowStyleThreshold(kind, knowledge[partner].voidPercent[kTrumpSuit], 45, 40, 40, 35)));
        if (!goesOn) continue;
      }
      n = 3;
      o = moves::EstimatesBelow(false, *this, s, 55);
    }
    // Takes the seat itself out of the count, leaving the other likely holders. An unsettled -1
    // becomes -2, which is below any h, so the suit counts as running.
    n -= 1;
    const bool running = n < h || (o && h > 0 && n == 2) || (h >= 2 && n == 3) ||
                         (trickNumber >= 6 && !declarer && o && h == 1);
    if (top[s]) {
      if (running) {
        // A suit nobody else holds divides by one, not by zero.
        const int divisor = n > 0 ? n : 1;
        // Cards out per other seat, scaled by 3 and divided by the likely holders. With 5 out, two
        // other seats and two holders this is 5 / 2 * 3 / 2 = 3.75, and a single card lifts it to
        // 5.75.
        score[s] = static_cast<double>(h) / (others > 0 ? others : 1) * 3.0 / divisor;
        if (HeldCount(seat, s) == 1) score[s] += 2.0;
        const bool full = HoldsCard(seat, MakeCard(s, kPosAs)) || HoldsCard(seat, MakeCard(s, kPosTen));
        // A suit with an As or 10 is dropped when the partner plays next, under these conditions.
        if (!flag && !o && IsSuitGame(*this) && full && partner >= 0 && NextSeat(seat) == partner) score[s] = 0.0;
      }
    } else {
      // Kept tiny so that a suit without the top card cannot reach the 0.6 threshold: 5 cards out
      // give 0.025. Such suits are ranked only among themselves and chosen in the second pass.
      score[s] = h / 200.0;
    }
  }
  int bestSuit = -1;
  for (int s = 0; s < 4; ++s)
    if (HeldCount(seat, s) > 0 && IsPlainSuit(s) && (bestSuit < 0 || score[s] > score[bestSuit])) bestSuit = s;
  if (bestSuit < 0) return false;
  Card pick = HighestOf(seat, bestSuit);
  // The score times 100 must exceed 60, whatever the style. Otherwise the best small score is
  // used, with the highest card if it is the top one and the lowest if not.
  if (!ExceedsStyleThreshold(kind, static_cast<float>(score[bestSuit] * 100.0), 60, 60, 60, 60)) {
    int below = -1;
    for (int s = 0; s < 4; ++s)
      if (HeldCount(seat, s) > 0 && IsPlainSuit(s) && score[s] < 1.0 && (below < 0 || score[s] > score[below])) below = s;
    if (below < 0 || score[below] <= 0.0001) {
      // With no usable score, seat kinds above 15 give up so that the caller can try something
      // else; the others fall back on the core's version.
      if (kind > 15) return false;
      return CoreSafestSuitCard(*this, seat, flag);
    }
    pick = top[below] ? HighestOf(seat, below) : LowestOf(seat, below);
  }
  return PlayReason(seat, pick, kReasonSafest);
}

// Plays only the Herz or Karo Bube, so Kreuz and Pik stay in hand. direction false prefers Herz
// and true prefers Karo; the other one is used when the preferred one is not held.
bool SkatBrain::PlayMiddleTrump(int seat, bool conditionFlag, bool direction) {
  if (!ValidSeat(seat)) return false;
  const uint32_t kind = Game().kind & kSkatKindMask;
  if (kind == kSkatNull) return false;
  // Outside a suit game the seat needs conditionFlag or about half as many trumps as are out. The
  // division rounds down, so 3 out asks for 1.
  if (!IsSuitGame(*this) && !(conditionFlag || HeldCount(seat, kTrumpSuit) >= TrumpsOut() / 2)) return false;
  const Card herz = MakeCard(kHerz, kPosBube), karo = MakeCard(kKaro, kPosBube);
  const bool h = HoldsCard(seat, herz), k = HoldsCard(seat, karo);
  if (!h && !k) return false;
  Card pick;
  if (!direction) pick = h ? herz : karo;
  else pick = k ? karo : herz;
  return PlayReason(seat, pick, kReasonMiddleTrump);
}

// Passing true opens the As-led choices of the shared method, including its last step.
bool SkatBrain::DiscardFullLeastLikelyToRun(int seat) { return ChooseByDistribution(seat, true); }

bool SkatBrain::LeadHighFromChosenSuitsA(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  const int declarer = Declarer();
  // Only a defender facing a known declarer uses the Skat rules; anyone else goes straight to the
  // core's version.
  if (seat != declarer && ValidSeat(declarer)) {
    // A void gives -1, which matches no rank and keeps HighestOf away from an empty suit.
    auto topRank = [&](int s) { return HeldCount(seat, s) > 0 ? RankIndex(HighestOf(seat, s)) : -1; };
    for (int s = 0; s < 4; ++s)
      if (IsPlainSuit(s) && (topRank(s) == kRankTen || topRank(s) == kRankAs) &&
          !moves::EstimatesBelow(false, *this, s, 40) && PlayHigh(seat, s))
        return true;
    const int unplaced = UnplacedCardCount(seat);
    if (unplaced == 1 || trickNumber > 7) {
      // Lower top cards are led only near the end or with one card unplaced. A Bube can head a
      // plain suit only where Buben are not trumps, as in Null.
      static constexpr int kRanks[3] = {kRankKoenig, kRankDame, kRankBube};
      for (int r : kRanks)
        for (int s = 0; s < 4; ++s)
          if (IsPlainSuit(s) && topRank(s) == r && !moves::EstimatesBelow(false, *this, s, 40) && PlayHigh(seat, s))
            return true;
    }
    // With no card unplaced the estimate is not needed: a void of exactly 100 percent for the
    // declarer is required instead.
    if (unplaced == 0) {
      static constexpr int kRanks[5] = {kRankAs, kRankTen, kRankKoenig, kRankDame, kRankBube};
      for (int r : kRanks)
        for (int s = 0; s < 4; ++s)
          if (IsPlainSuit(s) && topRank(s) == r && knowledge[declarer].voidPercent[s] == 100 && PlayHigh(seat, s))
            return true;
    }
  }
  return CoreLeadHighFromChosenSuitsA(*this, seat, flag);
}

bool SkatBrain::LeadTacticSequence(int seat) {
  if (!ValidSeat(seat)) return false;
  if (LeadHighFromChosenSuitsA(seat, false)) return true;
  const int declarer = Declarer();
  const int T = HeldCount(seat, kTrumpSuit);
  // This test fails only for a trumpless defender from trickNumber 7 on. The next block covers
  // part of that case, so the full card is still offered there, but after the check for giving
  // points.
  if ((seat == declarer || trickNumber < 7 || T > 0) && moves::GiveFullToPartner(*this, seat)) return true;
  // The last term asks that the trumps out cover the remaining count: trickNumber 7 needs 2 out, 8
  // needs 1, and 9 needs none.
  if (seat != declarer && T == 0 && trickNumber >= 7 && leader == declarer &&
      9 - trickNumber - TrumpsOut() <= 0) {
    bool declarerHoldsNone = true;
    for (int s = 0; s < 4; ++s)
      if (HeldCount(seat, s) > 0 && LikelyHoldsSuit(declarer, s)) declarerHoldsNone = false;
    if (declarerHoldsNone && seats[seat].rankCounts[kMaskAs] == 0 && seats[seat].rankCounts[kMaskTen] == 0 &&
        moves::PlayMostPointsOfSuit(*this, seat))
      return true;
    if (moves::GiveFullToPartner(*this, seat)) return true;
  }
  return moves::PlayMostPointsOfSuit(*this, seat);
}

// Replaces a losing trump with its neighbour in the hand when that one wins at almost no extra
// cost. With 7 and 9 of trumps held and the 8 best in the trick, the 9 is returned. -1 means keep
// the card.
int SkatBrain::SubstituteTrump(int seat, Card card, Card best) {
  const uint32_t kind = Game().kind & kSkatKindMask;
  if (kind == kSkatNull || Game().kind == kSkatRamsch || !ValidSeat(seat)) return -1;
  if (!card || !best || !IsTrump(card) || !IsTrump(best) || !CardBeats(best, card)) return -1;
  int place = -1;
  // Stops one place early so that place + 1 stays inside the hand.
  for (int i = 0; i + 1 < kHandPlaces && place < 0; ++i)
    if (seats[seat].hand[i] == card) place = i;
  if (place < 0) return -1;
  const Card next = seats[seat].hand[place + 1];
  if (!next || !IsTrump(next)) return -1;
  const int below = NextLowerCard(next);
  // No unplayed card may lie between the two, which also confirms that the neighbour is the higher
  // one.
  if (below < 0 || HighestUnplayedAtOrBelow(static_cast<Card>(below)) != card) return -1;
  // The neighbour must not be beaten by the best card and may cost at most one point more.
  if (CardBeats(best, next) || CardPoints(next) > CardPoints(card) + 1) return -1;
  return next;
}

// ------------------------------------------------------------------ throwing a full card

bool SkatBrain::ChooseByDistribution(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  if (moves::DiscardCardValue(*this, seat, kRankTen, flag) || moves::DiscardCardValue(*this, seat, kRankAs, flag))
    return true;
  const int kind = seats[seat].seatKind;
  const int declarer = Declarer();
  const bool isDeclarer = seat == declarer;
  double ratio[4] = {1.0, 1.0, 1.0, 1.0};
  for (int s = 0; s < 4; ++s) {
    const int n = HeldCount(seat, s);
    if (!IsPlainSuit(s) || n == 0) continue;
    const int size = SuitSizeInDeck(s, Game().trumpSuit, Game().kind);
    ratio[s] = size > 0 ? static_cast<double>(OutstandingCountOfSuit(s)) / size : 1.0;
    if (kind > 15 && !moves::EstimatesBelow(false, *this, s, 55)) ratio[s] /= 4.0;
    const Card top = HighestOf(seat, s);
    const Card as = MakeCard(s, kPosAs);
    if (play::IsTen(top) && !CardGone(as) && !HoldsCard(seat, as)) {
      // A 10 exposed to an outstanding As moves to the front. A ratio of 0.8 becomes 0.028 for a
      // single 10 and 0.048 for a long suit with one higher card out over its second card. As the
      // ratio is at most 1, the single one ranks first.
      if (n == 1) ratio[s] = ratio[s] / 100.0 + 0.02;
      else if (n >= 3 && CountHigherCardsOut(seat, NthHighestOf(seat, s, 1)) == 1) ratio[s] = ratio[s] / 100.0 + 0.04;
    }
  }
  auto topIs = [&](int s, int rank) { return HeldCount(seat, s) > 0 && RankIndex(HighestOf(seat, s)) == rank; };
  // Returns -1 when no suit qualifies; ties go to the lower suit index.
  auto lowestWhere = [&](auto&& test) {
    int pick = -1;
    for (int s = 0; s < 4; ++s)
      if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && test(s) && (pick < 0 || ratio[s] < ratio[pick])) pick = s;
    return pick;
  };
  auto play = [&](Card c) { return c && PlayReason(seat, c, kReasonDistribution); };

  // 3. A 10 on top, or a 10 second from the top.
  {
    int pick = -1;
    double value = 1.0;
    Card card = 0;
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuit(s) || HeldCount(seat, s) == 0) continue;
      double r = ratio[s];
      Card c = 0;
      if (topIs(s, kRankTen)) {
        c = HighestOf(seat, s);
      } else if (HeldCount(seat, s) > 1 && RankIndex(NthHighestOf(seat, s, 1)) == kRankTen) {
        c = flag ? HighestOf(seat, s) : NthHighestOf(seat, s, 1);
        // Capped just under the 0.6 limit, so a 10 in second place always qualifies here, while a
        // 10 on top at 0.75 does not.
        if (r >= 0.6) r = 0.59;
      }
      if (c && r < 1.0 && (pick < 0 || r < value)) {
        pick = s;
        value = r;
        card = c;
      }
    }
    if (pick >= 0 && value < 0.6 && play(card)) return true;
  }
  // 4. A 10 on top.
  {
    const int s = lowestWhere([&](int q) { return topIs(q, kRankTen); });
    // A suit under 0.55 would already have passed the step above, so this is reached only when the
    // card chosen there was refused.
    if (s >= 0 && ratio[s] < 0.55) {
      const int partner = PartnerOf(seat);
      const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(seat)) == partner;
      // Holds the 10 back and gives the next card down when the partner is not winning and
      // cardSafe is unset.
      if (HeldCount(seat, s) > 1 && !partnerWins && !cardSafe) return play(NthHighestOf(seat, s, 1));
      return play(HighestOf(seat, s));
    }
  }
  auto fullTop = [&](int q) { return topIs(q, kRankTen) || topIs(q, kRankAs); };
  // 5. A defender late in the game against a declarer who has shown a void.
  if (!isDeclarer && ValidSeat(declarer) && trickNumber >= 7 && moves::EstimatesBelow(false, *this, kTrumpSuit, 40) &&
      TrumpsOut() >= TricksLeft() - 2 && HasShownVoid(declarer)) {
    const int s = lowestWhere(fullTop);
    if (s >= 0 && ratio[s] < 0.6) return play(HighestOf(seat, s));
  }
  // 6. The declarer with an As for every trick left.
  if (isDeclarer && seats[seat].rankCounts[kMaskAs] == TricksLeft()) {
    const int s = lowestWhere(fullTop);
    if (s >= 0 && ratio[s] < 0.6) return play(HighestOf(seat, s));
  }
  // 7. An As on top of a long suit.
  if (flag) {
    // If the declarer plays after this seat, the suit must have five cards instead of four, and
    // strong own trumps rule the throw out. Four held from a suit of seven leave at most three
    // out, about 0.43, which is under the 0.5 limit.
    int m = 4;
    if (DeclarerSitsAfter(seat)) {
      if (OwnPartyStrongInTrumps()) return false;
      m = 5;
    }
    const int s = lowestWhere([&](int q) { return HeldCount(seat, q) >= m && topIs(q, kRankAs); });
    if (s >= 0 && ratio[s] < 0.5) return play(HighestOf(seat, s));
  }
  return false;
}

}  // namespace skat_player
