// Small situation-specific rules shared by the SkatBrain's role routines.
// Each plays one card for the seat and answers true, or plays nothing and
// answers false.
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;
using play::DryRun;
using play::PositionOf;

namespace {
// Codes handed on with the played card. They do not steer the choice in these rules, and several
// rules share one. The second-highest code is also defined in skat_grand_defence.cpp, so the two
// must be changed together.
constexpr int kReasonSecondHighest = 2;
constexpr int kReasonSingleAce = 10;
constexpr int kReasonKeepSingletons = 11;
constexpr int kReasonLowestOutside = 13;
constexpr int kReasonTakeCheaply = 20;
constexpr int kReasonShortSuit = 21;
constexpr int kReasonChoice = 35;
constexpr int kReasonLowestJack = 39;
constexpr int kReasonUnder = 47;
constexpr int kReasonLongSuit = 54;
constexpr int kReasonSingleton = 55;
constexpr int kReasonNonRunning = 57;

// For a defender the points of both defenders are added, for the declarer just their own. Without
// a valid declarer the answer is 0.
int SidePoints(const SkatBrain& b, int seat) {
  const int declarer = b.Declarer();
  if (!b.ValidSeat(seat) || !b.ValidSeat(declarer)) return 0;
  if (seat == declarer) return b.pointsTaken[declarer];
  int points = 0;
  for (int s = 0; s < 3; ++s)
    if (s != declarer) points += b.pointsTaken[s];
  return points;
}
}  // namespace

int SkatBrain::TimesLed(int seat) const {
  int n = 0;
  // trickNumber counts from 1, so trickNumber - 1 tricks are finished. The current trick is left
  // out, and a seat on its first lead still gets 0.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) n += history[t].leader == seat;
  return n;
}

// ------------------------------------------------------------------ declarer's suits

int SkatBrain::DeclarerRuffableSuits(int seat, int* suit1, int* suit2) {
  // Both outputs start at -1, so a caller can tell an unfilled suit from suit 0. Either pointer
  // may be null.
  if (suit1) *suit1 = -1;
  if (suit2) *suit2 = -1;
  const int declarer = Declarer();
  if (!ValidSeat(seat) || !ValidSeat(declarer)) return 0;
  const int kind = seats[seat].seatKind;
  // A negative estimate means the trump count is not known; the length comparison with L is then
  // skipped.
  const int estimate = EstimatedSuitCount(declarer, kTrumpSuit);
  const bool limited = estimate >= 0;
  // The tricks left minus the declarer's estimated trumps are the places left for plain cards: 8
  // tricks and 4 trumps give L = 4.
  const int L = TricksLeft() - estimate;
  int count = 0;
  // `count` adds up outstanding cards, not suits. One suit with two cards out ends the search,
  // while a suit with a single card out lets it look for another.
  for (int s = 0; s < 4 && count <= 1; ++s) {
    if (!IsPlainSuit(s)) continue;
    // A suit the declarer is rated void in, beyond the threshold for this kind of seat, counts as
    // having no card out and is passed over.
    const int n = ExceedsStyleThreshold(kind, knowledge[declarer].voidPercent[s], 80, 85, 90, 95)
                      ? 0
                      : OutstandingCountOfSuit(s);
    // One or two cards out qualify at once. Longer suits need n >= L: with L = 4, a suit with
    // three out fails and one with four out passes.
    if (n > 0 && (n < 3 || (limited && n >= L))) {
      count += n;
      if (suit1 && *suit1 < 0) *suit1 = s;
      else if (suit2 && *suit2 < 0) *suit2 = s;
    }
  }
  // Second chance, for the seat just before the declarer. The first suit the partner led is
  // excluded, and the first other plain suit with three or four cards out is named.
  if (count == 0 && DeclarerSitsAfter(seat)) {
    const int partner = PartnerOf(seat);
    int partnerSuit = -1;
    for (int t = 0; t < trickNumber - 1 && t < kMaxTricks && partnerSuit < 0; ++t)
      if (history[t].leader == partner && history[t].cards[partner])
        partnerSuit = EffectiveSuit(static_cast<Card>(history[t].cards[partner]));
    for (int s = 0; s < 4; ++s) {
      const int out = OutstandingCountOfSuit(s);
      if (IsPlainSuit(s) && s != partnerSuit && (out == 3 || out == 4)) {
        // Here the result is a fixed 2 and no longer the number of cards out.
        count = 2;
        if (suit1) *suit1 = s;
        break;
      }
    }
  }
  return count;
}

// ------------------------------------------------------------------ leads

bool SkatBrain::LeadFromLongSuit(int seat, bool flag, int minimumWithPlayed, int minimumHeld) {
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    const int held = HeldCount(seat, s);
    // Adding the cards this seat has already played from the suit gives its original length, so a
    // suit shortened by earlier tricks still counts as long.
    if (held < minimumHeld || held == 0 || held + playedCounts[seat][s] < minimumWithPlayed) continue;
    const Card as = MakeCard(s, kPosAs), ten = MakeCard(s, kPosTen);
    // g says that the previous seat probably has the suit. It is dropped when this seat has
    // already played the As and the ten is the one card still out.
    bool g = LikelyHoldsSuit(PreviousSeat(seat), s);
    if (trickNumber >= 2 && CardGone(as) && !CardGone(ten) && !HoldsCard(seat, ten) && OutstandingCountOfSuit(s) == 1 &&
        PlayedCardEarlier(seat, as))
      g = false;
    if (flag && g && !SuitLikelyRuns(s)) continue;
    const Card highest = HighestOf(seat, s);
    // A ten at the top with the As still in play is held back if g is set, and a lower card is led
    // in its place.
    if (play::IsTen(highest) && !CardGone(as) && g) {
      // A bare ten ends the whole search, including the suits not yet looked at.
      if (held == 1) return false;
      // Index 2 is the third highest card. With ten, Koenig, Dame and a small card, the Dame is
      // led instead of the Koenig.
      if (held == 4 && RankIndex(NthHighestOf(seat, s, 2)) == kRankDame)
        return PlayReason(seat, NthHighestOf(seat, s, 2), kReasonLongSuit);
      return PlayReason(seat, NthHighestOf(seat, s, 1), kReasonSecondHighest);
    }
    return PlayReason(seat, highest, kReasonLongSuit);
  }
  return false;
}

bool SkatBrain::GrandLongSuitLead(int seat) {
  // Early tricks only, and only for a suit of four or more cards whose As is neither in hand nor
  // gone.
  if (trickNumber > 4) return false;
  for (int s = 0; s < 4; ++s) {
    const Card as = MakeCard(s, kPosAs);
    if (!IsPlainSuit(s) || HeldCount(seat, s) <= 3 || HoldsCard(seat, as) || CardGone(as)) continue;
    const int out = OutstandingCountOfSuit(s);
    if (out > 1) {
      const Card top = HighestOf(seat, s);
      const int above = CountHigherCardsOut(seat, top);
      int steps = 0;
      // Walks down while the same number of higher cards is out, since such cards are equally
      // strong. With ten, Koenig, Dame and 7 against As, 9 and 8, the first three have one card
      // above them and the 7 has three, so steps ends at 2 and the Dame is led.
      while (steps + 1 < HeldCount(seat, s) && CountHigherCardsOut(seat, NthHighestOf(seat, s, steps + 1)) == above)
        ++steps;
      if (steps >= 1) return PlayReason(seat, NthHighestOf(seat, s, steps), kReasonChoice);
      return SuitChoice(seat, s);
    }
    // The As is known to be out, so a single outstanding card is the As itself.
    if (out == 1) return SuitChoice(seat, s);
  }
  return false;
}

bool SkatBrain::LeadBareTen(int seat) {
  // The ten must be the seat's only card of the suit, and no card of the suit may have been played
  // yet.
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) == 1 && play::IsTen(HighestOf(seat, s)) && PlayedCountOfSuit(s) == 0 &&
        PlayHigh(seat, s))
      return true;
  return false;
}

bool SkatBrain::LeadBareAce(int seat) {
  // Unlike the bare ten, the bare As may be led after up to two cards of the suit have gone,
  // provided the suit is still likely to run.
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) == 1 && play::IsAs(HighestOf(seat, s)) && SuitLikelyRuns(s) &&
        PlayedCountOfSuit(s) <= 2 && PlayReason(seat, HighestOf(seat, s), kReasonSingleAce))
      return true;
  return false;
}

// Looks back for a plain As this seat led itself and decides whether to go on with that suit. The
// earliest such trick is examined first, and a suit that is used up in hand or outside is passed
// over.
bool SkatBrain::ContinueAceSuit(int seat) {
  if (!DeclarerSitsAfter(seat)) return false;
  const int partner = PartnerOf(seat);
  const int declarer = Declarer();
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const TrickRecord& r = history[t];
    const Card led = static_cast<Card>(r.cards[seat]);
    if (r.leader != seat || !play::IsAs(led) || IsTrump(led)) continue;
    const int s = RawSuit(led);
    if (!IsPlainSuit(s) || HeldCount(seat, s) == 0 || OutstandingCountOfSuit(s) == 0) continue;
    const Card seven = MakeCard(s, kPos7);
    // The partner gave the seven under the As; this sign alone is enough to continue.
    if (partner >= 0 && r.cards[partner] == seven && OutstandingCountOfSuit(s) >= CountHigherCardsOut(seat, seven))
      return PlayHigh(seat, s);
    // High cards in the other plain suits compete with the continuation, so they are counted
    // before the weaker cases are tried.
    int aces = 0, tens = 0;
    for (int o = 0; o < 4; ++o) {
      if (o == s || !IsPlainSuit(o)) continue;
      aces += HoldsCard(seat, MakeCard(o, kPosAs));
      tens += HoldsCard(seat, MakeCard(o, kPosTen));
    }
    const bool followsPartner = partner >= 0 && PreviousSeat(seat) == partner;
    // With no As or ten elsewhere the suit is simply continued. With tens but no As, just one card
    // may be out, and the seat needs exactly two tens or a trick before the fifth.
    if (aces + tens == 0 ||
        (aces == 0 && OutstandingCountOfSuit(s) == 1 && followsPartner && (tens == 2 || trickNumber < 5)))
      return PlayHigh(seat, s);
    // With one other As and no ten, the suit is continued unless the declarer has since discarded
    // a plain card of another suit on it. A ruff does not set the flag, because trumps are
    // excluded from the test.
    if (tens == 0 && aces == 1) {
      bool ruffedOrShown = false;
      for (int later = t + 1; later < trickNumber - 1 && later < kMaxTricks; ++later) {
        const TrickRecord& q = history[later];
        if (!ValidSeat(q.leader) || !q.cards[q.leader] || EffectiveSuit(static_cast<Card>(q.cards[q.leader])) != s)
          continue;
        const Card theirs = static_cast<Card>(q.cards[declarer]);
        if (theirs && EffectiveSuit(theirs) != s && !IsTrump(theirs)) ruffedOrShown = true;
      }
      if (!ruffedOrShown) return PlayHigh(seat, s);
    }
  }
  return false;
}

// Looks for a trick in which the partner led a plain ten and this seat put the As on it. The suit
// goes back while at most four of its cards have been played.
bool SkatBrain::ReturnSuitAfterTen(int seat) {
  if (!DeclarerSitsAfter(seat)) return false;
  const int partner = PartnerOf(seat);
  if (partner < 0) return false;
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const TrickRecord& r = history[t];
    const Card led = static_cast<Card>(r.cards[partner]);
    if (r.leader != partner || !play::IsTen(led) || IsTrump(led)) continue;
    const int s = RawSuit(led);
    if (IsPlainSuit(s) && r.cards[seat] == MakeCard(s, kPosAs) && HeldCount(seat, s) > 0 && PlayedCountOfSuit(s) <= 4 &&
        PlayHigh(seat, s))
      return true;
  }
  return false;
}

// Takes the partner's plain leads from the oldest on and returns the first suit still held. After
// trick 4, or with more than four cards of the suit played, the rule stays out.
bool SkatBrain::ReturnPartnersSuit(int seat) {
  if (!DeclarerSitsAfter(seat) || trickNumber > 4) return false;
  const int partner = PartnerOf(seat);
  if (partner < 0) return false;
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t) {
    const TrickRecord& r = history[t];
    const Card led = static_cast<Card>(r.cards[partner]);
    if (r.leader != partner || !led || IsTrump(led)) continue;
    const int s = RawSuit(led);
    if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && PlayedCountOfSuit(s) <= 4 && PlayHigh(seat, s)) return true;
  }
  return false;
}

bool SkatBrain::LeadPartnersVoid(int seat) {
  if (trickNumber <= 3) return false;
  const int partner = PartnerOf(seat);
  // With three seats, the one that is neither this seat nor the partner is the opponent. For the
  // declarer there is no partner, and the next line leaves before the value is used.
  const int opponent = NextSeat(seat) == partner ? PreviousSeat(seat) : NextSeat(seat);
  if (partner < 0) return false;
  // The partner must be certainly void, at 100, and the opponent at most 20 percent likely to be
  // void, so the partner is free to ruff or discard while the opponent probably has to follow.
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && knowledge[partner].voidPercent[s] == 100 &&
        knowledge[opponent].voidPercent[s] <= 20 && PlayHigh(seat, s))
      return true;
  return false;
}

bool SkatBrain::LeadLongSuitFromTop(int seat, bool flag) {
  int remembered = -1, most = -1;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || HeldCount(seat, s) == 0) continue;
    const Card as = MakeCard(s, kPosAs);
    const bool asHeld = HoldsCard(seat, as), asPlayed = CardGone(as);
    // Only suits whose As is held or already gone are looked at here; the others are left to the
    // fallback at the end.
    if (!asHeld && !asPlayed) continue;
    const int total = HeldCount(seat, s) + playedCounts[seat][s];
    // Either case leads at once, even if a longer suit would follow later in the loop: a suit of
    // fewer than three cards in all, or, with the flag, a little-played doubtful suit in which the
    // As is gone and the ten is held.
    if (total < 3 || (flag && !SuitLikelyRuns(s) && asPlayed && PlayedCountOfSuit(s) <= 2 &&
                      HoldsCard(seat, MakeCard(s, kPosTen))))
      return PlayReason(seat, HighestOf(seat, s), kReasonLongSuit);
    // Remembers the suit with the greatest original length. The strict comparison leaves equal
    // lengths with the lower suit number.
    if ((asPlayed || HoldsTopCardOfSuit(s)) && total > most) {
      most = total;
      remembered = s;
    }
  }
  if (remembered >= 0) return PlayReason(seat, HighestOf(seat, remembered), kReasonLongSuit);
  // The demands are relaxed step by step, from five cards in all with four still held down to
  // three in all with one held.
  return LeadFromLongSuit(seat, flag, 5, 4) || LeadFromLongSuit(seat, flag, 4, 3) || LeadFromLongSuit(seat, flag, 3, 2) ||
         LeadFromLongSuit(seat, flag, 3, 1);
}

// A suit of which this seat has played nothing and holds one card was a singleton from the start.
// Tens are left out, but an As may be led here.
bool SkatBrain::LeadUnplayedSingleton(int seat) {
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) == 1 && !play::IsTen(HighestOf(seat, s)) && playedCounts[seat][s] == 0 &&
        PlayedCountOfSuit(s) <= 1 && PlayReason(seat, HighestOf(seat, s), kReasonSingleton))
      return true;
  return false;
}

bool SkatBrain::LeadLowFromShortSuit(int seat) {
  if (trickNumber > 5) return false;
  // All two-card suits are tried before the first three-card suit, so the shorter one wins
  // whatever its suit number.
  for (int length = 2; length <= 3; ++length)
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuit(s) || HeldCount(seat, s) != length) continue;
      if (HoldsCard(seat, MakeCard(s, kPosAs)) || HoldsCard(seat, MakeCard(s, kPosTen))) continue;
      const Card low = LowestOf(seat, s);
      // The card must rank below the Koenig, and the suit's estimate must lie below 33.
      if (PositionOf(low) < kPosKoenig && moves::EstimatesBelow(false, *this, s, 33) &&
          PlayReason(seat, low, kReasonShortSuit))
        return true;
    }
  return false;
}

bool SkatBrain::LeadLowestOutsideSuit(int seat, int excludedSuit) {
  // The rank is the outer loop, so the lowest card over all allowed suits is found first and ties
  // go to the lower suit number. Stopping at the Koenig keeps tens and Aces from being led.
  for (int pos = kPos7; pos <= kPosKoenig; ++pos)
    for (int s = 0; s < 4; ++s)
      if (s != excludedSuit && IsPlainSuit(s) && HeldCount(seat, s) > 0 && PositionOf(LowestOf(seat, s)) == pos &&
          PlayReason(seat, LowestOf(seat, s), kReasonLowestOutside))
        return true;
  return false;
}

// Three passes of falling strength: As and ten together, then the ten behind an As this seat
// played itself, then the ten behind an As that is gone in whatever way.
bool SkatBrain::CashAceTen(int seat) {
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HoldsCard(seat, MakeCard(s, kPosAs)) && HoldsCard(seat, MakeCard(s, kPosTen)) &&
        PlayedCountOfSuit(s) < 4 && PlayHigh(seat, s))
      return true;
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && PlayedCardEarlier(seat, MakeCard(s, kPosAs)) && HoldsCard(seat, MakeCard(s, kPosTen)) &&
        OutstandingCountOfSuit(s) > 1 && PlayHigh(seat, s))
      return true;
  const int T = HeldCount(seat, kTrumpSuit);
  // The last pass is for a seat weak in trumps: at most four of them, with two or more higher ones
  // out above its best.
  if (T <= 4 && CountHigherCardsOut(seat, HighestOf(seat, kTrumpSuit)) > 1) {
    for (int s = 0; s < 4; ++s)
      if (IsPlainSuit(s) && CardGone(MakeCard(s, kPosAs)) && HoldsCard(seat, MakeCard(s, kPosTen)) &&
          OutstandingCountOfSuit(s) > 1 && PlayHigh(seat, s))
        return true;
  }
  return false;
}

bool SkatBrain::LeadFullOfNonRunningSuit(int seat) {
  const int partner = PartnerOf(seat);
  // For a defender from trick 4 on, and only if the partner probably has no trump left.
  if (trickNumber <= 3 || seat == Declarer() || seats[seat].seatKind <= 15 || partner < 0 ||
      LikelyHoldsSuit(partner, kTrumpSuit))
    return false;
  // The suit found here is just the condition: its As is held with at least one more card, the ten
  // is still out and more than two cards are outstanding. The card led comes from another suit.
  for (int s = 0; s < 4; ++s) {
    const Card ten = MakeCard(s, kPosTen);
    if (!IsPlainSuit(s) || !HoldsCard(seat, MakeCard(s, kPosAs)) || HeldCount(seat, s) <= 1 ||
        OutstandingCountOfSuit(s) <= 2 || HoldsCard(seat, ten) || CardGone(ten))
      continue;
    // The lead goes to a different plain suit that holds an As or ten and is not expected to run.
    for (int o = 0; o < 4; ++o)
      if (o != s && IsPlainSuit(o) && (HoldsCard(seat, MakeCard(o, kPosAs)) || HoldsCard(seat, MakeCard(o, kPosTen))) &&
          !SuitLikelyRuns(o) && PlayHigh(seat, o))
        return true;
  }
  return false;
}

bool SkatBrain::LeadToVoidSuit(int seat, bool flag) {
  // Needs one of the first six tricks and at least one As in hand.
  if (trickNumber >= 7 || seats[seat].seatKind <= 15 || seats[seat].rankCounts[kMaskAs] < 1) return false;
  const bool declarer = seat == Declarer();
  int target = -1, singleton = -1, threeCard = -1, cashable = 0;
  // Sorts the plain suits into singletons, suits whose As waits while the ten is still out, and
  // other candidates. A bare As or ten fits none of these and is passed over.
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    const int n = HeldCount(seat, s);
    if (n == 0) continue;
    const Card as = MakeCard(s, kPosAs), ten = MakeCard(s, kPosTen);
    const bool asHeld = HoldsCard(seat, as), tenHeld = HoldsCard(seat, ten);
    if (n == 1 && !asHeld && !tenHeld) {
      if (singleton < 0) singleton = s;
    } else if ((n == 2 || (flag && n == 3)) && asHeld && !tenHeld && !CardGone(ten)) {
      ++cashable;
      if (n == 3) threeCard = s;
    } else if ((n == 2 || n == 3 || (n > 3 && !asHeld)) && target < 0) {
      target = s;
    } else if (n > 3 && asHeld && target < 0 &&
               (DeclarerSitsAfter(seat) || (declarer && OutstandingCountOfSuit(s) >= 2))) {
      target = s;
    }
  }
  // A singleton replaces any other target, and the three-card As suit is used only if nothing else
  // was found.
  if (singleton >= 0) target = singleton;
  if (target < 0) target = threeCard;
  if (target < 0) return false;
  if (cashable > 0 && SuitLikelyRuns(target))
    return HoldsCard(seat, MakeCard(target, kPosAs)) ? PlayHigh(seat, target) : SuitChoice(seat, target);
  const int T = HeldCount(seat, kTrumpSuit);
  if (declarer) {
    if (TrumpsOut() == 0 && threeCard >= 0 && T == 1 && flag && HoldsTopCardOfSuit(target) &&
        !CardGone(MakeCard(threeCard, kPosAs)) && HoldsCard(seat, MakeCard(threeCard, kPosKoenig)) &&
        PlayedCountOfSuit(threeCard) <= 1 && SidePoints(*this, NextSeat(seat)) < 46)
      return SuitChoice(seat, threeCard);
    if (OutstandingCountOfSuit(target) < 3 && HoldsTopCardOfSuit(target) && HeldCount(seat, target) > 3)
      return PlayHigh(seat, target);
    return SuitChoice(seat, target);
  }
  const int declarerSeat = Declarer();
  const int declarerPoints = ValidSeat(declarerSeat) ? pointsTaken[declarerSeat] : 0;
  // A defender goes ahead without trumps, with one trump and two cashable Aces, or with the
  // declarer below 31 points. With the declarer next, the side's points plus 11 for each cashable
  // As must stay below 60: 30 points and two Aces give 52 and pass.
  if (T == 0 || (T == 1 && cashable == 2) || declarerPoints < 31 ||
      (SidePoints(*this, seat) + 11 * cashable < 60 && DeclarerSitsAfter(seat)))
    return SuitChoice(seat, target);
  return false;
}

// ------------------------------------------------------------------ following

bool SkatBrain::FollowHoldingAce(int seat, int position, int u, Card best) {
  // Applies to the second or third player in a plain suit. The next check demands As and at least
  // one more card, with the ten neither held nor gone: the question is whether to play the As now
  // or keep it for the ten.
  if (!ValidSeat(seat) || u < 0 || u > 3 || (position != 2 && position != 3)) return false;
  const Card as = MakeCard(u, kPosAs), ten = MakeCard(u, kPosTen);
  if (HeldCount(seat, u) < 2 || !HoldsCard(seat, as) || HoldsCard(seat, ten) || CardGone(ten)) return false;
  const bool declarer = seat == Declarer();
  const int declarerSeat = Declarer();
  const int partner = PartnerOf(seat);
  const Card second = NthHighestOf(seat, u, 1);
  const bool secondBeats = best && second && CardBeats(second, best);
  // Becomes false as soon as a plain suit with an estimate below 55 lacks its top card in this
  // hand.
  bool controls = true;
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && moves::EstimatesBelow(false, *this, s, 55) && !HoldsTopCardOfSuit(s)) controls = false;
  const int pc = PlayedCountOfSuit(u);
  const int h = OutstandingCountOfSuit(u);
  const int pp = SidePoints(*this, seat);
  const int p = TrickPoints(false);
  const int T = HeldCount(seat, kTrumpSuit);
  const int o = TrumpsOut();
  const int aces = seats[seat].rankCounts[kMaskAs];
  const bool partnerWins = partner >= 0 && CurrentTrickWinner(PreviousSeat(seat)) == partner;
  const int kind = seats[seat].seatKind;
  bool t = false;
  bool g = true;  // with the own side's trumps sufficient the rule may go on after four cards of the suit
  // For the declarer this asks about the suit's estimate, for a defender whether the declarer led
  // the trick.
  auto tFlag = [&] { return declarer ? !moves::EstimatesBelow(false, *this, u, 55) : leader == declarerSeat; };
  auto playSecond = [&] { return secondBeats && moves::PlaySecondHighestCard(*this, seat, u); };
  auto partnerChoice = [&] { return partnerWins && controls && SuitChoice(seat, u); };

  bool E = moves::EstimatesBelow(false, *this, kTrumpSuit, 55);
  // The last player with three or more trumps against a single one out, and at most one card
  // unplaced, is treated as if the trump estimate were high enough.
  if (position == 3 && T >= 3 && o == 1 && UnplacedCardCount(seat) <= 1) E = false;

  enum class Next { kStep5, kStep6, kDone };
  Next next = Next::kStep5;
  if (!E) {
    if (position == 2) {
      t = tFlag();
      if (t && (playSecond() || partnerChoice())) return true;
    } else {
      if (playSecond() || partnerChoice()) return true;
      t = true;
    }
    // A seat with trumps settles the matter here; without trumps it goes straight to the point
    // count of step 6.
    if (T > 0) return SuitChoice(seat, u);
    next = Next::kStep6;
  } else {
    // True when this seat has more trumps than are out, or when its party is strong in them.
    const bool s = !(T <= o && !OwnPartyStrongInTrumps());
    if (!s) {
      if (!declarer && h > 0 && partner >= 0 && !LikelyHoldsSuit(partner, u)) {
        // Two cards out are enough to go on. With one out, a declarer estimated to hold the suit
        // also suffices for the higher seat kinds; otherwise it depends on the partner probably
        // having a trump.
        g = (kind > 15 && EstimatedSuitCount(declarerSeat, u) >= 1) || h >= 2 ? true
                                                                                : LikelyHoldsSuit(partner, kTrumpSuit);
      } else {
        const int held = HeldCount(seat, u);
        if (held > 3) return false;
        // Holding back from three cards needs at most one trump out and at least three cards of
        // the suit out; from four cards the rule has already given up.
        if (held == 3 && !(o <= 1 && h >= 3)) return false;
        if (held == 3 && pp >= 46) return false;
        if (!declarer && kind > 15 && EstimatedSuitCount(declarerSeat, u) >= 1) {
          g = true;
        } else {
          g = false;
          const int declarerPoints = ValidSeat(declarerSeat) ? pointsTaken[declarerSeat] : 0;
          // With fewer cards out than the seat's position the hand goes high at once. The
          // exception is the last player from trick 5 on with two cards out: one As and 40
          // declarer points give 51, below 53, so waiting stays open, while 43 points give 54 and
          // end it.
          if (!(h == 2 && position == 3 && trickNumber >= 5 && aces * 11 + declarerPoints < 53) && h < position)
            return PlayHigh(seat, u);
        }
      }
    }
  }
  if (next == Next::kStep5) {
    if (position == 2) {
      t = tFlag();
      if (t) {
        // From the second place the rule gives up once four cards of the suit are gone, or three
        // if the seat's estimated length is below two.
        if (pc >= 4 || (pc == 3 && EstimatedSuitLength(seat, u) < 2)) return false;
        if (playSecond() || partnerChoice()) return true;
      }
    } else {
      if (!g && pc > 3) return false;
      // TimesLed covers finished tricks only, so 0 means that this is the partner's first lead of
      // the game.
      if (partner >= 0 && leader == partner && pc <= 3 && TimesLed(partner) == 0 && PlayHigh(seat, u)) return true;
      if (playSecond() || partnerChoice()) return true;
      t = true;
    }
  }
  // Step 6.
  if (!t) return false;
  if (declarer) {
    if (p >= 7) return PlayHigh(seat, u);
  } else {
    // Defenders win with 60 points. The points in the trick are counted only if the partner is
    // winning it or the card is safe; otherwise the side must have the 60 already.
    if ((partnerWins || cardSafe) ? p + pp >= 60 : pp >= 60) {
      if (SuitChoice(seat, u)) return true;
    }
    // Counts 11 for each As in hand: 35 points, 14 in the trick and one As make exactly 60, so the
    // high card is played.
    if (aces * 11 + p + pp >= 60) return PlayHigh(seat, u);
  }
  // Step 7.
  if (E || T == 0) return false;
  return SuitChoice(seat, u);
}

// The cheap card is measured against the card led, not against the best card so far; only the
// two-card case below looks at the best card.
bool SkatBrain::FollowTakeCheaply(int seat, Card led, int position) {
  if (!led) return false;
  const int s = EffectiveSuit(led);
  const Card best = TrickWinningCard();
  if (position == 3 && HeldCount(seat, s) == 2) {
    const Card higher = HighestOf(seat, s);
    // The last player with two cards uses the higher one if the best card does not beat it and
    // something higher is still out that could take it later.
    if (best && !CardBeats(best, higher) && CountHigherCardsOut(seat, higher) > 0)
      return PlayReason(seat, higher, kReasonTakeCheaply);
  }
  if (s == kTrumpSuit) return false;
  Card pick = 0;
  int index = -1;
  for (int n = 0; n < HeldCount(seat, s); ++n) {
    const Card c = NthLowestOf(seat, s, n);
    // The cards come in rising order, so the first one above the lead is the cheapest.
    if (c > led) {
      pick = c;
      index = n;
      break;
    }
  }
  if (!pick) return false;
  // If nothing higher is out above the cheapest card, the cards above it are just as sure, so the
  // highest is played.
  if (CountHigherCardsOut(seat, pick) == 0) return PlayReason(seat, HighestOf(seat, s), kReasonTakeCheaply);
  const bool opponentAfter = position == 2 && (seat == Declarer() || DeclarerSitsAfter(seat));
  // With an opponent still to come, or as last player, the cheapest card above the lead is used as
  // it is.
  if (opponentAfter || position == 3) return PlayReason(seat, pick, kReasonTakeCheaply);
  const int above = CountHigherCardsOut(seat, pick);
  Card topOfRun = pick;
  // Reached in second place with the partner to follow. The pick climbs through equally strong
  // cards: with 9, Dame and Koenig in hand and As and ten the higher cards out, each has two above
  // it, so the Koenig goes.
  for (int n = index + 1; n < HeldCount(seat, s); ++n) {
    const Card c = NthLowestOf(seat, s, n);
    if (CountHigherCardsOut(seat, c) != above) break;
    topOfRun = c;
  }
  return PlayReason(seat, topOfRun, kReasonTakeCheaply);
}

bool SkatBrain::FollowUnder(int seat, Card card) {
  const int s = LedSuit();
  if (!card || s < 0) return false;
  // Goes from the top down, so the first card that `card` beats is the highest one that stays
  // under it. If the whole holding is higher, nothing is played.
  for (int n = 0; n < HeldCount(seat, s); ++n) {
    const Card c = NthHighestOf(seat, s, n);
    if (CardBeats(card, c)) return PlayReason(seat, c, kReasonUnder);
  }
  return false;
}

bool SkatBrain::PlayLowestJack(int seat) {
  // Takes the Bube with the lowest suit number; the order of the loop is the ranking.
  for (int s = 0; s < 4; ++s) {
    const Card jack = MakeCard(s, kPosBube);
    if (HoldsCard(seat, jack)) return PlayReason(seat, jack, kReasonLowestJack);
  }
  return false;
}

bool SkatBrain::LeadFromNonRunningSuit(int seat, bool flag) {
  const int declarer = Declarer();
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || HeldCount(seat, s) == 0 || SuitLikelyRuns(s)) continue;
    // Without the flag, a suit consisting of just ten and As is left alone.
    if (!flag && PositionOf(LowestOf(seat, s)) >= kPosTen) continue;
    // Low is possible in a suit game alone, while the declarer probably still has trumps. In Grand
    // TrumpSuitOfGame answers -1, so the highest card is led.
    const bool low = TrumpSuitOfGame() >= 0 && ValidSeat(declarer) && LikelyHoldsSuit(declarer, kTrumpSuit);
    return PlayReason(seat, low ? LowestOf(seat, s) : HighestOf(seat, s), kReasonNonRunning);
  }
  return false;
}

bool SkatBrain::CashAceAgainstShortDeclarer(int seat) {
  const int declarer = Declarer();
  if (seats[seat].seatKind <= 15 || seat == declarer || !ValidSeat(declarer)) return false;
  for (int s = 0; s < 4; ++s) {
    // The As must be held and the ten not yet gone, with at most four cards of the suit
    // outstanding.
    if (!IsPlainSuit(s) || !HoldsCard(seat, MakeCard(s, kPosAs)) || CardGone(MakeCard(s, kPosTen)) ||
        OutstandingCountOfSuit(s) > 4)
      continue;
    const int estimate = EstimatedSuitCount(declarer, s);
    // An estimate of exactly one card means the declarer must follow now but could ruff the next
    // round. At 0 the As might be ruffed at once, so it is not led; an unknown estimate falls back
    // on whether the suit is likely to run.
    if ((estimate < 0 ? SuitLikelyRuns(s) : estimate == 1) && PlayHigh(seat, s)) return true;
  }
  return false;
}

bool SkatBrain::ThrowFromShortSuit(int seat, bool flag) {
  if (!flag) return false;
  // The suit must have had at most two cards in all, not consist entirely of sure tricks, and end
  // in a card of at most 3 points, which excludes Koenig, ten and As.
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && seats[seat].evaluations[s].sureTricks != HeldCount(seat, s) &&
        HeldCount(seat, s) + playedCounts[seat][s] <= 2 && CardPoints(LowestOf(seat, s)) <= 3 && SuitChoice(seat, s))
      return true;
  return false;
}

// The low singletons of little-played suits are kept (each may become a
// void to ruff in); the lowest card of the other plain suits goes. The
// core's selection move plays among the places it is given, so it is given
// the places outside the singletons.
bool SkatBrain::KeepSingletons(int seat) {
  bool kept[4] = {};
  int selected = 0;
  for (int s = 0; s < 4; ++s) {
    const Card c = HighestOf(seat, s);
    // An As or ten is not worth keeping for a void, and a suit with more than one card played no
    // longer counts as little played.
    if (IsPlainSuit(s) && HeldCount(seat, s) == 1 && !play::IsAs(c) && !play::IsTen(c) && PlayedCountOfSuit(s) <= 1) {
      kept[s] = true;
      ++selected;
    }
  }
  if (selected == 0) return false;
  int16_t suits[4] = {};
  int16_t places[4] = {};
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (kept[s] || !IsPlainSuit(s) || HeldCount(seat, s) == 0) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n] = static_cast<int16_t>(SuitFirstIndex(seat, s));
    ++n;
  }
  // If the singletons are the seat's only plain cards there is nothing else to throw, and the next
  // rule must decide.
  if (n == 0) return false;
  if (moves::PlayLowestNotInSelection(*this, seat, n, static_cast<const int16_t*>(suits), static_cast<const int16_t*>(places))) return true;
  // Without the core's move: the lowest of those cards by position.
  Card pick = 0;
  for (int i = 0; i < n; ++i) {
    const Card c = LowestOf(seat, suits[i]);
    if (c && (!pick || PositionOf(c) < PositionOf(pick))) pick = c;
  }
  return pick && PlayReason(seat, pick, kReasonKeepSingletons);
}

// ------------------------------------------------------------------ discards

bool SkatBrain::DiscardLowFromSuit(int seat, int highestPosition) {
  // A first pass throws a 9 or lower from suits without As and ten, a second does so where the As
  // is gone, and a third returns to the first kind of suit with the caller's higher limit.
  auto low = [&](int s) { return PositionOf(LowestOf(seat, s)) <= kPos9; };
  auto noHigh = [&](int s) { return !HoldsCard(seat, MakeCard(s, kPosAs)) && !HoldsCard(seat, MakeCard(s, kPosTen)); };
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && noHigh(s) && low(s) && SuitChoice(seat, s)) return true;
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && CardGone(MakeCard(s, kPosAs)) && low(s) && SuitChoice(seat, s))
      return true;
  for (int s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && HeldCount(seat, s) > 0 && noHigh(s) && PositionOf(LowestOf(seat, s)) <= highestPosition &&
        SuitChoice(seat, s))
      return true;
  return false;
}

// A lone ten whose As is still with another player would fall to that As, so it is offered as a
// discard.
bool SkatBrain::DiscardBareTen(int seat) {
  for (int s = 0; s < 4; ++s) {
    const Card as = MakeCard(s, kPosAs);
    if (IsPlainSuit(s) && HeldCount(seat, s) == 1 && play::IsTen(HighestOf(seat, s)) && !CardGone(as) &&
        !HoldsCard(seat, as) && SuitChoice(seat, s))
      return true;
  }
  return false;
}

bool SkatBrain::DiscardFromTenSuit(int seat, int highestPosition) {
  for (int s = 0; s < 4; ++s) {
    const int n = HeldCount(seat, s);
    if (!IsPlainSuit(s) || n <= 1 || !HoldsCard(seat, MakeCard(s, kPosTen))) continue;
    const bool asPlayed = CardGone(MakeCard(s, kPosAs));
    // With ten and one small card, the small one may go only after the As is gone; before that the
    // discard would leave the ten bare. Three or more cards are used while the As is not gone,
    // since the ten keeps a guard.
    if ((n == 2 ? asPlayed : !asPlayed) && PositionOf(LowestOf(seat, s)) <= highestPosition && SuitChoice(seat, s))
      return true;
  }
  return false;
}

bool SkatBrain::DiscardFromAceSuit(int seat, int highestPosition) {
  for (int s = 0; s < 4; ++s) {
    const int n = HeldCount(seat, s);
    if (!IsPlainSuit(s) || n <= 1 || !HoldsCard(seat, MakeCard(s, kPosAs))) continue;
    // Throwing from As and one other card leaves the As bare, which is accepted only once the ten
    // is gone. Longer suits need no such test.
    if (n == 2 && !CardGone(MakeCard(s, kPosTen))) continue;
    if (PositionOf(LowestOf(seat, s)) <= highestPosition && SuitChoice(seat, s)) return true;
  }
  return false;
}

bool SkatBrain::DiscardWithoutTrumps(int seat) {
  if (!ValidSeat(seat) || HeldCount(seat, kTrumpSuit) > 0) return false;
  if (moves::DiscardSingleton(*this, seat, false)) return true;
  const int declarer = Declarer();
  const bool isDeclarer = seat == declarer;
  const int unplaced = UnplacedCardCount(seat);
  // Two cards remain in trick 9, and with none unplaced the seat can judge what the declarer has.
  // The code reads places 0 and 1, so the remaining cards must lie at the front of the hand.
  if (seats[seat].seatKind > 15 && unplaced == 0 && trickNumber == 9 && !isDeclarer && ValidSeat(declarer)) {
    const Card a = seats[seat].hand[0], b = seats[seat].hand[1];
    if (a && b && EffectiveSuit(a) != EffectiveSuit(b)) {
      const int sa = EffectiveSuit(a), sb = EffectiveSuit(b);
      const bool ha = LikelyHoldsSuit(declarer, sa), hb = LikelyHoldsSuit(declarer, sb);
      if (ha && hb) {
        // The declarer probably has both suits; the card whose suit the declarer has not played so
        // far is thrown, the first one having priority.
        if (sa < 4 && playedCounts[declarer][sa] == 0 && PlayReason(seat, a, kReasonChoice)) return true;
        if (sb < 4 && playedCounts[declarer][sb] == 0 && PlayReason(seat, b, kReasonChoice)) return true;
      } else if (ha != hb) {
        // Only one of the suits is probably with the declarer: that card is kept and the other
        // goes.
        if (PlayReason(seat, ha ? b : a, kReasonChoice)) return true;
      } else {
        // Neither suit is probably with the declarer, so the card with fewer points goes, and the
        // first one on a tie.
        return PlayReason(seat, CardPoints(b) < CardPoints(a) ? b : a, kReasonChoice);
      }
    }
  }
  if (unplaced == 1) {
    if (isDeclarer) {
      if (moves::PlayLowestOfSuitFromNineB(*this, seat)) return true;
    } else if (trickNumber == 8) {
      const int o = TrumpsOut();
      // True if this seat plays last or the declarer sits directly before it. In trick 8 one trump
      // out is then acceptable, otherwise two; none out is fine in both cases.
      const bool close = TrickPosition(seat) == 3 || PreviousSeat(seat) == declarer;
      if ((o == 0 || (o == 1 && close) || (o == 2 && !close)) && moves::PlayLowestOfSuitFromNineB(*this, seat))
        return true;
    }
  }
  // The limit rises from 9 over Dame to Koenig, so the valuable guards of tens and Aces are given
  // up last.
  return DiscardLowFromSuit(seat, kPosDame) || DiscardFromTenSuit(seat, kPos9) || DiscardFromAceSuit(seat, kPos9) ||
         DiscardFromTenSuit(seat, kPosDame) || DiscardFromAceSuit(seat, kPosDame) ||
         DiscardFromTenSuit(seat, kPosKoenig) || DiscardFromAceSuit(seat, kPosKoenig) ||
         DiscardLowFromSuit(seat, kPosKoenig);
}

bool SkatBrain::GameSpecificCardCheck(int seat, Card highestPosition) {
  if (!ValidSeat(seat) || seat == Declarer()) return false;
  bool selected[4] = {};
  bool any = false;
  for (int s = 0; s < 4; ++s) {
    // Marks suits of three or more cards with the ten but not the As and an estimate of at least
    // 50; discards from these are avoided.
    selected[s] = IsPlainSuit(s) && HoldsCard(seat, MakeCard(s, kPosTen)) && !HoldsCard(seat, MakeCard(s, kPosAs)) &&
                  HeldCount(seat, s) > 2 && !moves::EstimatesBelow(false, *this, s, 50);
    any = any || selected[s];
  }
  if (!any) return false;
  Card outside = 0;
  for (int s = 0; s < 4; ++s) {
    const Card c = LowestOf(seat, s);
    // The lowest card by rank outside the marked suits; on equal ranks the lower suit number keeps
    // it.
    if (!selected[s] && IsPlainSuit(s) && c && (!outside || PositionOf(c) < PositionOf(outside))) outside = c;
  }
  const Card beside = DryRun(*this, seat, [&] { return moves::LeadLowBesideAce(*this, seat, false); });
  // Without a card from the core's move there is nothing to compare, and the limit is not applied.
  if (!beside) return outside && PlayReason(seat, outside, kReasonKeepSingletons);
  // The parameter is a position despite its type, and the limit is exclusive: a card exactly at
  // highestPosition is already refused.
  if (!outside || PositionOf(outside) >= highestPosition) return false;
  return PlayReason(seat, CardPoints(beside) < CardPoints(outside) ? beside : outside, kReasonKeepSingletons);
}

bool SkatBrain::TrumpLedSuitAgain(int seat, int trumpsOut, int trickPoints, bool suitRuns, bool trumpsRun) {
  const int led = LedSuit();
  // Requires a plain suit on the table with more than one card played, and both the suit and the
  // trumps expected to run.
  if (!suitRuns || !trumpsRun || led < 0 || led > 3 || PlayedCountOfSuit(led) <= 1) return false;
  const int next = NextSeat(seat);
  bool ledBefore = false;
  // The next seat must have led this same suit in a finished trick; without that sign no trump is
  // spent.
  for (int t = 0; t < trickNumber - 1 && t < kMaxTricks; ++t)
    ledBefore = ledBefore || (history[t].leader == next && history[t].cards[next] &&
                              EffectiveSuit(static_cast<Card>(history[t].cards[next])) == led);
  if (!ledBefore) return false;
  const int T = HeldCount(seat, kTrumpSuit);
  if (trickPoints > 9) {
    // For a trick of 10 or more points the seat needs more trumps than are out, or a party strong
    // in them.
    if (trumpsOut >= T && !OwnPartyStrongInTrumps()) return false;
    int sure = 0, likely = 0, own = 0, draws = 0;
    CountTrumpTricks(seat, &sure, &likely, &own, &draws);
    // With fewer likely than sure trump tricks the highest trump is used. Otherwise a seat with
    // two or more Buben spends the lowest. If neither plays, the general trump choice below
    // decides.
    if (likely < sure) {
      if (PlayReason(seat, HighestOf(seat, kTrumpSuit), kReasonChoice)) return true;
    } else if (seats[seat].rankCounts[kMaskBube] > 1 && PlayLowestJack(seat)) {
      return true;
    }
  }
  return SuitChoice(seat, kTrumpSuit);
}

}  // namespace skat_player
