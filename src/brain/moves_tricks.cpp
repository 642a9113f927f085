// The move library, taking tricks and party signals: taking with a sure
// card, with the richest trump, sensibly, by the points still needed, the
// trump suit's valuable cards, and the four-seat signals with the Kreuz Dame
// and the Fuchs.
#include "brain/trick_brain.h"

namespace brain {

namespace {
// Strips the additional bits kept in the same word, so that the result can be compared directly
// with a kind.
constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }

// Tells whether the game has a trump suit of its own whose cards can be walked by code. The range
// check comes first, and callers rely on it when they compute t * 8 after a true result.
bool TrumpSuitGameKind(const TrickBrain& b) {
  const int t = b.Game().trumpSuit;
  if (t < 0 || t > 3) return false;
  if (b.IsFourPlayerGame() == 0) return (b.Game().kind & kSkatKindMask) == kSkatSuit;
  switch (FourSeatKind(b.Game().kind)) {
    case 1: case 2: case 4: case 32: case 64: case 0x2000: case 0x20000: return true;
    default: return false;
  }
}
}  // namespace

// The table has a direction: this is what seat thinks of other, not the reverse. Invalid seats
// give 0, which passes a test for a non-negative opinion but not one for a high opinion.
int TrickBrain::OpinionOf(int seat, int other) const {
  if (!ValidSeat(seat) || !ValidSeat(other)) return 0;
  return seats[seat].opinions[other];
}

// Shows the seat's party by playing the Kreuz Dame before the end phase. It must still be boss, so
// the signal is not spent on a card that can be beaten, and a seat already in the party table has
// nothing left to show.
bool TrickBrain::SignalPartyWithWeakHand(int seat) {
  if (!ValidSeat(seat) || seats[seat].lastWord != -1 || !HoldsCard(seat, kKreuzDame) || IsInPartyTable(seat))
    return false;
  if (trickNumber >= EndPhaseTrick() || !IsBoss(seat, kKreuzDame)) return false;
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  for (int i = first + SuitCount(seat, kTrumpSuit) - 1; i >= first; --i)
    if (HandCard(seat, i) == kKreuzDame) return PlayPlace(seat, i, 34);
  return false;
}

// Plays the Karo As while the Kreuz Dame is boss and a copy of it is in another hand. The other
// conditions confine this to the early part of a game in which catching the Fuchs counts.
bool TrickBrain::PlayFuchsForPartner(int seat) {
  if (!ValidSeat(seat) || seats[seat].seatKind <= 5 || !FuchsCaughtCounts() || seats[seat].partyFlag == 0) return false;
  if (!HoldsCard(seat, kKaroAs) || FourSeatKind(Game().kind) != 1 || trickNumber >= EndPhaseTrick()) return false;
  // There are two Kreuz Damen. One held and one played make 2, so nobody else can have one and the
  // move is dropped; one held and none played make 1, and it goes on.
  if (!IsBoss(seat, kKreuzDame) || HeldCount(seat, kKreuzDame) + PlayedCopies(kKreuzDame) == 2) return false;
  if (fourSeat.words[0] != 0) return false;
  return PlayCardCode(seat, kKaroAs, 43);
}

// Takes with the trump that brings the most points, whatever its strength. The value list is the
// outer loop, so a winning 10 goes before a stronger Dame. Trumps worth nothing are absent from
// the list, and a hand that could win just with those gets false.
bool TrickBrain::TakeWithRichestTrump(int seat, Card card) {
  static constexpr int16_t kOrder[5] = {11, 10, 4, 3, 2};
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  const int n = SuitCount(seat, kTrumpSuit);
  for (int16_t value : kOrder)
    for (int i = 0; i < n; ++i) {
      const Card t = HandCard(seat, first + i);
      // A seat that must follow a plain suit may not take with a trump.
      if (CardPoints(t) == value && CardBeats(t, card) && MayPlayCard(seat, t)) return PlayPlace(seat, first + i, 20);
    }
  return false;
}

// Plays a 10 or As of the suit without asking whether it wins the trick. Type 1 games spend the 10
// first, the others the As.
bool TrickBrain::PlayFullCard(int seat, int suit) {
  const int n = SuitCount(seat, suit);
  if (n == 0) return false;
  const int first = SuitFirstIndex(seat, suit);
  auto find = [&](int rank) {
    for (int i = 0; i < n; ++i)
      if (RankIndex(HandCard(seat, first + i)) == rank) return first + i;
    return -1;
  };
  const int ten = find(kRankTen), as = find(kRankAs);
  if (IsFourPlayerGame() == 1) {
    if (ten != -1) return PlayPlace(seat, ten, 17);
    if (as != -1) return PlayPlace(seat, as, 18);
    return false;
  }
  if (as != -1) return PlayPlace(seat, as, 18);
  if (ten != -1) return PlayPlace(seat, ten, 17);
  return false;
}

// Takes the trick with the top card of the suit if it can be relied on. For trumps that means a
// boss; a top trump that wins without being boss leaves the choice to TakeWithHighTrump.
bool TrickBrain::TakeWithSureCard(int seat, int suit, Card card) {
  if (suit == kTrumpSuit) {
    const Card top = HighestOfSuit(seat, kTrumpSuit);
    if (!top) return false;
    // A Herz 10 on top is first checked against the second one, which could still beat it.
    if (top == kHerzTen && !HerzTenSafeFromSecond(seat, top)) return false;
    if (IsBoss(seat, top) && !CardBeats(card, top)) return PlayPlace(seat, SuitLastIndex(seat, kTrumpSuit), 19);
    if (CardBeats(card, top)) return false;
    return TakeWithHighTrump(seat, card);
  }
  if (suit < 0 || suit > 3 || SuitCount(seat, suit) == 0) return false;
  // Card codes are compared directly here, which orders cards by strength within one suit, so card
  // has to belong to suit.
  if (seats[seat].evaluations[suit].sureTricks != 0 && card < HighestOfSuit(seat, suit))
    return PlayPlace(seat, SuitLastIndex(seat, suit), 19);
  return false;
}

// Takes the trick as cheaply as is sensible. It first looks for a stronger partner sitting next,
// then handles trumps, then plain suits, where the choice depends on whether an opponent can still
// play. A false result means no card was worth spending.
bool TrickBrain::TakeTrickSensibly(int seat, Card card) {
  if (!ValidSeat(seat) || !IsValidCard(card)) return false;
  const int s = EffectiveSuit(card);
  bool near;
  if (!IsSoloGame()) {
    const int a = opponents[0], b = opponents[1];
    // Near means that the two opponents sit side by side. In a solo the party flag answers
    // instead.
    near = ValidSeat(a) && ValidSeat(b) && (PreviousSeat(a) == b || PreviousSeat(b) == a);
  } else {
    near = seats[seat].partyFlag == 0;
  }
  const int position = TrickPosition(seat);
  if (near && position != 4) {
    const int next = NextSeat(seat);
    // The next seat is a partner believed to beat the card, and the trick is already safe. So
    // strength is shown at once with the highest card, or PlayTrumpChoice decides if the suit can
    // be established.
    if (IsPartnerSeat(next) && BelievedTopCard(next, s) > card && cardSafe && HoldsTopCardOfSuit(s))
      return !CanEstablishSuit(s) ? PlayHighestCard(seat, s) : PlayTrumpChoice(seat, s);
  }
  const int n = SuitCount(seat, s);
  const int first = SuitFirstIndex(seat, s);
  if (s == kTrumpSuit) {
    for (int i = 0; i < n; ++i) {
      const Card t = HandCard(seat, first + i);
      if (CardBeats(card, t)) continue;
      bool coveredAfter = true;
      // Walks from the next seat round to the leader, that is, over the seats still to play. Each
      // one that is no partner must be more than 79 percent void in trumps: 80 passes, 79 does
      // not. The step limit ends the walk even if the leader is not met.
      for (int j = NextSeat(seat), step = 0; j != leader && step < SeatCount(); j = NextSeat(j), ++step)
        if (!IsPartnerSeat(j) && VoidPercent(j, kTrumpSuit) <= 79) coveredAfter = false;
      // The lowest winning trump is taken. A special point card waits unless this is position 4 or
      // the seats behind are probably out of trumps.
      if (position == 4 || !IsSpecialPointCard(t) || coveredAfter) return PlayPlace(seat, first + i, 20);
    }
    return false;
  }
  const bool skatLike = IsFourPlayerGame() != 1;
  for (int i = 0; i < n; ++i) {
    const Card x = HandCard(seat, first + i);
    // An equal code does not count as higher, since the first of two identical cards wins.
    if (x <= card) continue;
    const int last = first + n - 1;
    if (!OpponentStillToPlay()) {
      const int xPlace = first + i;
      if (xPlace == last) return PlayPlace(seat, xPlace, 20);
      int j = xPlace;
      if (skatLike) {
        const int h = CountHigherCardsOut(seat, x);
        while (j + 1 <= last && CountHigherCardsOut(seat, HandCard(seat, j + 1)) == h) ++j;
        if (j == last) return PlayPlace(seat, j, 20);
      }
      const Card above = HandCard(seat, j + 1);
      // With Koenig and As held and the 10 still out, the As is boss and the Koenig is not. The
      // Koenig therefore takes the trick and the As is kept.
      if ((IsBoss(seat, above) || CardPoints(above) < 10) && !IsBoss(seat, HandCard(seat, j)))
        return PlayPlace(seat, j, 20);
      return PlayPlace(seat, j + 1, 20);
    }
    // With an opponent still to come, a 10 is not risked unless the hand also has the top card of
    // the suit.
    if (skatLike && CardPoints(x) == 10 && !HoldsTopCardOfSuit(s)) return false;
    return PlayPlace(seat, first + i, 20);
  }
  return false;
}

// Chooses the way of taking by the points missing after those already in the trick. A need of 20
// with 14 on the table leaves 6, so a full card must go in. At a gap of 0 or less, or above 11, it
// plays nothing, since one card brings at most 11.
bool TrickBrain::PlayForPointsNeeded(int seat, int suit, Card card) {
  const int gap = PointsNeeded(seat) - TrickPoints(false);
  const bool last = TrickPosition(decidingSeat) == SeatCount();
  if (gap >= 1 && gap <= 4) {
    // Playing last there is no risk of being beaten, so the richest winning trump may go. If there
    // is none, the sure card is tried. The position is that of decidingSeat, while the cards come
    // from seat.
    if (last && TakeWithRichestTrump(seat, card)) return true;
    return TakeWithSureCard(seat, suit, card);
  }
  if (gap >= 5 && gap <= 10) return PlayFullCard(seat, suit);
  if (gap == 11) {
    if (last && TakeTrickSensibly(seat, card)) return true;
    return TakeWithSureCard(seat, suit, card);
  }
  return false;
}

// For a seat without partners, holding three or four cards of the suit. The highest card is kept
// back for a later trick.
bool TrickBrain::LeadSecondHighestOfSuit(int seat, int suit) {
  if (suit < 0 || suit > 3 || !DeciderAtLeastExpert() || partners[0] != -1 || partners[1] != -1) return false;
  const int n = SuitCount(seat, suit);
  if (n != 3 && n != 4) return false;
  if (OpponentTrickIsSure()) return false;
  // Enough cards must be out for the seats still to play in a four-seat trick: from position 2
  // that is at least two.
  if (OutstandingCountOfSuit(suit) < 4 - TrickPosition(seat)) return false;
  return PlaySecondHighestCard(seat, suit);
}

// Zero means there is no trump suit, and callers must test for it before comparing or playing.
Card TrickBrain::TrumpSuitAce() const {
  const int t = Game().trumpSuit;
  return t >= 0 && t <= 3 ? MakeCard(t, kPosAs) : Card{0};
}

// The low two flag bits ask for the trump suit's As, the next two for the Kreuz Bube. The As has
// priority, and if it cannot be played the Bube is not tried.
bool TrickBrain::PlaySpecialPointCardA(int seat, int flags) {
  if ((flags & 3) != 0) return TrumpSuitAce() != 0 && PlayCardCode(seat, TrumpSuitAce(), 28);
  if ((flags & 0xc) != 0) return PlayCardCode(seat, kKreuzBube, 28);
  return false;
}

// Unlike variant A, this one requires that the special card is not beaten by card, and it goes on
// to the Kreuz Bube if the As falls short.
bool TrickBrain::PlaySpecialPointCardB(int seat, int flags, Card card) {
  const Card ace = TrumpSuitAce();
  if ((flags & 3) != 0 && ace != 0 && !CardBeats(card, ace)) return PlayCardCode(seat, ace, 28);
  if ((flags & 0xc) != 0 && !CardBeats(card, kKreuzBube)) return PlayCardCode(seat, kKreuzBube, 28);
  return false;
}

bool TrickBrain::PlaySpecialPointCardC(int seat, Card card, int mask) {
  Card a = SpecialTrumpAce(mask);
  // Zero means the mask yields no such card, so it is tested before CardBeats reads it. The Kreuz
  // Bube is the fallback for a missing As as well as for a beaten one.
  if (a == 0 || CardBeats(card, a)) {
    a = SpecialKreuzBube(mask);
    if (a == 0 || CardBeats(card, a)) return false;
  }
  return PlayCardCode(seat, a, 28);
}

// Where the second Herz 10 beats the first, a seat with two trumps brings its own out while no
// copy has been played. At position 4 of a four-seat trick nobody is left to lay the other one
// over it; position 3 also requires that trumps are unlikely to go round.
bool TrickBrain::LeadHighTrumpFromTwo(int seat) {
  if (SuitCount(seat, kTrumpSuit) != 2 || !SecondHerzTenWins() || !herzTenRule_) return false;
  if (!HoldsCard(seat, kHerzTen) || PlayedCopies(kHerzTen) != 0) return false;
  const int position = TrickPosition(seat);
  if (position == 3 && !SuitLikelyRuns(kTrumpSuit)) return PlayHighestCard(seat, kTrumpSuit);
  if (position == 4) return PlayHighestCard(seat, kTrumpSuit);
  return false;
}

// Brings out the valuable cards of the trump suit itself, starting at the As or 10. If that does
// not apply or plays nothing, PlayTrumpChoice picks the trump.
bool TrickBrain::LeadTrumpSuitValue(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  const int t = Game().trumpSuit;
  bool toChoice = false;
  if (TrumpSuitGameKind(*this)) {
    if (IsFourPlayerGame() != 0 && FourSeatKind(Game().kind) == kKindReinesFarbsolo) {
      const int sure = SureCardsInSuit(seat, kTrumpSuit);
      if (sure == 1 && SuitCount(seat, kTrumpSuit) == 2 && LeadHighestTrumpIfSafe(seat)) return true;
      // In this solo, several sure trumps, more than two trumps or a top card below 10 points
      // leave the choice to PlayTrumpChoice and skip the walk below.
      if (sure > 1 || CardPoints(HighestOfSuit(seat, kTrumpSuit)) < 10 || SuitCount(seat, kTrumpSuit) > 2)
        toChoice = true;
    }
    if (!toChoice) {
      // The As is offered just with the flag, and not while the seat may announce the Sau or its
      // first partner holds the Supersau. Otherwise the walk starts at the 10.
      const bool fromAce = !MayAnnounceSau(seat) && flag && (supersauHolder == -1 || supersauHolder != partners[0]);
      const int start = t * 8 + (fromAce ? kPosAs : kPosTen);
      for (int code = start; code >= t * 8 + LowestRankInDeck(); --code) {
        const Card c = static_cast<Card>(code);
        // These cards share the suit's codes but rank among the higher trumps, so they are not
        // counted as plain values of the suit.
        if (CurrentTrumpRank(RankIndex(c)) || (c == kHerzTen && herzTenRule_)) continue;
        if (HoldsCard(seat, c)) return PlayCardCode(seat, c, 29);
      }
    }
  }
  if (!toChoice && LeadHighTrumpFromTwo(seat)) return true;
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// Takes the trick with a trump, by two different rules. If no opponent follows, or trumps are
// unlikely to go round, values and low winners are used freely. Otherwise the second half saves
// As, 10 and Koenig and weighs special cards against the points in the trick. A true worth lets
// the first half spend strong trumps too.
bool TrickBrain::TryTakeTrick(int seat, Card card, bool worth) {
  if (!ValidSeat(seat) || !CanBeatCard(card)) return false;
  const int n = SuitCount(seat, kTrumpSuit);
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  const int t = Game().trumpSuit;
  int flags = 0;
  if (!OpponentStillToPlay() || !SuitLikelyRuns(kTrumpSuit)) {
    const bool sau = MayAnnounceSau(seat) || sauHolder == seat;
    if (TrumpSuitGameKind(*this) && !(IsFourPlayerGame() != 0 && FourSeatKind(Game().kind) == kKindReinesFarbsolo)) {
      for (int code = t * 8 + (sau ? kPosTen : kPosAs); code >= t * 8 + LowestRankInDeck(); --code) {
        const Card c = static_cast<Card>(code);
        // Codes fall in strength as the loop runs down, so once one is beaten the rest are too. A
        // plain card on the table stops nothing, as a trump beats it.
        if (IsTrump(card) && CardBeats(card, c)) break;
        if (CurrentTrumpRank(RankIndex(c)) || (c == kHerzTen && herzTenRule_) || (sau && RankIndex(c) == kRankAs))
          continue;
        if (HoldsCard(seat, c)) return PlayCardCode(seat, c, 29);
      }
    }
    const int points = TrickPoints(false);
    bool w = worth || TrickSpecialPoints(&flags) || points >= ScalePointThreshold(9);
    // Even an ordinary trick can be worth strong trumps if the own party has many. At position 4
    // this needs more than 5 points and a further reason: 9 points are one in themselves, while 7
    // need more than two higher cards out or a high announcement.
    if (!w && !cardSafe && DeciderAtLeastExpert() &&
        (TrickPosition(seat) != 4 ||
         (points > 5 && (CountHigherCardsOut(seat, card) > 2 || points > 8 || PartyAnnouncedHigh(seat)))))
      w = OwnPartyStrongInTrumps();
    int remembered = -1;
    for (int i = 0; i < n; ++i) {
      const Card c = HandCard(seat, first + i);
      if (CardBeats(card, c)) continue;
      // While the Sau is still possible, the Karo As is put aside and used just when no other
      // winning trump was played.
      if (c == kKaroAs && sau) {
        if (remembered == -1) remembered = first + i;
        continue;
      }
      if (w || IsSoloGame()) return PlayPlace(seat, first + i, 30);
      // In a trick of no special worth, the Kreuz Dame and boss trumps are saved if the seat has
      // at least three trumps and no more than one is sure.
      if ((c != kKreuzDame && !IsBoss(seat, c)) || n < 3 || SureCardsInSuit(seat, kTrumpSuit) > 1)
        return PlayPlace(seat, first + i, 30);
    }
    return remembered != -1 && PlayPlace(seat, remembered, 30);
  }
  const Card lead = LeadCard();
  const int led = lead ? EffectiveSuit(lead) : kTrumpSuit;
  if (TrickSpecialPoints(&flags)) {
    const bool ledOpen = led == kTrumpSuit || !SuitLikelyRuns(led);
    // With special points at stake the strong trumps go in early, provided the led suit is trump
    // or unlikely to go round. A hand without the top trump also needs seat kind 6 or more and a
    // trick worth taking.
    if (!HoldsTopCardOfSuit(kTrumpSuit)) {
      if (seats[seat].seatKind >= 6 && TrickWorthTaking() && ledOpen && PlayHighestCard(seat, kTrumpSuit)) return true;
    } else if (ledOpen && TakeWithSureCard(seat, kTrumpSuit, card)) {
      return true;
    }
  }
  int remembered = -1;
  const bool singleDeck = !IsDoubleDeck();
  for (int i = 0; i < n; ++i) {
    const Card c = HandCard(seat, first + i);
    if (CardBeats(card, c)) continue;
    const int rank = RankIndex(c);
    // As, 10 and Koenig could be lost to a seat behind, so they are passed over. The Herz 10 is
    // exempt when it ranks as a high trump.
    if ((rank == kRankAs || rank == kRankTen || rank == kRankKoenig) && !(c == kHerzTen && herzTenRule_)) continue;
    if (IsSpecialPointCard(c)) {
      if (remembered == -1) remembered = first + i;
      continue;
    }
    const int p = TrickPoints(false);
    // An ordinary trump is used if no special card was put aside, if the trick has points, or if
    // trumps are very short. In an empty trick the remembered special card goes instead. If just
    // special cards can win, the loop ends without playing one.
    if (remembered == -1 || p != 0 || n == 1 || (n == 2 && PlayedCopies(c) == 0)) {
      // A rich trick can justify a higher trump than the lowest winner. Position 3 asks for 8
      // points with a single deck and 15 with a double one, and for more trumps above the mark in
      // the double deck.
      if (DeciderAtLeastExpert() && p >= ScalePointThreshold(10) && !IsSoloGame() &&
          (!SuitLikelyRuns(led) || PlayedCountOfSuit(led) > 2 || !DeciderAtLeastProLongTerm())) {
        const int position = TrickPosition(seat);
        const int above = TrumpRankInHand(seat, Card{5});
        if (position == 2 && IsInPartyTable(seat) && (partners[0] == -1 || partners[0] == leader)) {
          if (singleDeck) {
            if (above > 1 && TakeWithHighTrump(decidingSeat, card)) return true;
            if (p > 9 && HoldsTopCardOfSuit(kTrumpSuit) && PlayHighestCard(seat, kTrumpSuit)) return true;
          } else if (above > 2 && TakeWithHighTrump(decidingSeat, card)) {
            return true;
          }
        } else if (position == 3) {
          if (singleDeck) {
            if (above > 1 && p > 7 && (TakeWithHighTrump(seat, card) || TakeWithHighTrumpAbove(seat, card, true)))
              return true;
            if (p > 9 && HoldsTopCardOfSuit(kTrumpSuit) && PlayHighestCard(seat, kTrumpSuit)) return true;
          } else if (above > 2 && p > 14 &&
                     (TakeWithHighTrump(seat, card) || TakeWithHighTrumpAbove(seat, card, true))) {
            return true;
          }
        }
      }
      // The first Herz 10 can be beaten by the second, so the special card put aside earlier takes
      // its place.
      if (c == kHerzTen && herzTenRule_ && SecondHerzTenWins() && PlayedCopies(kHerzTen) == 0 && remembered != -1)
        return PlayPlace(seat, remembered, 30);
      return PlayPlace(seat, first + i, 30);
    }
    return PlayPlace(seat, remembered, 30);
  }
  return false;
}

bool TrickBrain::TryTakeTrickPlain(int seat, Card card) { return TryTakeTrick(seat, card, false); }

// Takes with the lowest winning trump whose own points cover the need. In a rich trick a trump
// also qualifies if the count of higher cards differs from the trumps above it in this hand: with
// five trumps, the one at index 2 has two above it.
bool TrickBrain::TakeTrickToWin(int seat, Card card) {
  const int need = PointsNeeded(seat);
  const int n = SuitCount(seat, kTrumpSuit);
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  for (int i = 0; i < n; ++i) {
    const Card t = HandCard(seat, first + i);
    if (CardBeats(card, t)) continue;
    const int above = n - 1 - i;
    if (CardPoints(t) >= need ||
        (TrickPoints(false) >= ScalePointThreshold(15) && CountHigherCardsOut(seat, t) != above))
      return PlayPlace(seat, first + i, 31);
  }
  return false;
}

// Shows the party with the Kreuz Dame, depending on how the seat's trumps compare with those still
// out. Long trumps need high cards and a contested trick; short ones may signal more readily.
bool TrickBrain::SignalPartyB(int seat, Card card) {
  if (!HoldsCard(seat, kKreuzDame) || IsInPartyTable(seat) || trickNumber >= EndPhaseTrick()) return false;
  if (CardBeats(card, kKreuzDame)) return false;
  const int out = OutstandingCountOfSuit(kTrumpSuit);
  // With no trump left elsewhere every trump is ours.
  const double ratio = out > 0 ? static_cast<double>(SuitCount(seat, kTrumpSuit)) / out : 1.0;
  bool decided = false;
  // Five trumps against fifteen out give 0.33: two high trumps are required, and position 4 is
  // excluded because it needs 0.42. Five against twelve give 0.417, which reaches the 0.34 branch,
  // but still not from position 4.
  if (ratio > 0.25) {
    const int k = HeldCount(seat, 13) + HeldCount(seat, 21) + HeldCount(seat, kKreuzDame) +
                  (herzTenRule_ ? HeldCount(seat, kHerzTen) : 0);
    if (k < 2) return false;
    if (TrickPosition(seat) == 4 && ratio < 0.42) return false;
    if (ratio >= 0.34) {
      // The signal is also meant to win the trick, so it is dropped when the partner has it, when
      // it is already safe or when an opponent can still follow.
      if (PartnerWinsTrick() || OpponentStillToPlay() || cardSafe) return false;
      decided = true;
    }
  }
  // Without that decision, a special point card in hand or fewer than three trumps must justify
  // the signal. Three trumps against fifteen out give 0.2 and so depend on a special card.
  if (decided || HeldSpecialPointFlags(seat) != 0 || SuitCount(seat, kTrumpSuit) < 3)
    return PlayCardCode(seat, kKreuzDame, 34);
  return false;
}

// Decides between taking a trick with a trump and following cheaply. The long first part applies
// outside a solo when the card can be beaten and is neither a high Dame nor the Herz 10. The other
// cases go to the short rules at the end, and PlayTrumpChoice is the last resort in both.
bool TrickBrain::FollowWithTrumpOrWanted(int seat, Card card) {
  if (!ValidSeat(seat)) return false;
  const int n = SuitCount(seat, kTrumpSuit);
  if (!IsSoloGame() && !(RankIndex(card) == kRankDame && card != 5) && card != kHerzTen && CanBeatCard(card)) {
    // A card is done when its last-trick bonus does not apply or when its copies are all in this
    // hand or played. Until then it may pay to win tricks with higher trumps.
    const bool fuchsDone = !FuchsLastTrickCounts() || HeldCount(seat, kKaroAs) + PlayedCopies(kKaroAs) == MaskBitsPerSuit();
    const bool kbDone = !KreuzBubeLastTrickCounts() || HeldCount(seat, kKreuzBube) + PlayedCopies(kKreuzBube) == 2;
    bool lowestTen = false;
    const bool partnerWins = PartnerWinsTrick();
    if (!partnerWins) {
      const int m = seats[seat].rankCounts[kMaskDame] + HeldCount(seat, kHerzTen);
      if (m < 3) {
        if (CardBeats(card, Card{12}) && HeldCount(seat, 20) + HeldCount(seat, kKreuzBube) + m >= 4 &&
            TryTakeTrickPlain(seat, card))
          return true;
      } else {
        if (TrickPosition(decidingSeat) == 4 && TryTakeTrickPlain(seat, card)) return true;
        // The card to beat is raised to the Kreuz Bube if it is lower, except when just the Fuchs
        // is still open. That way the trump chosen is not one the Kreuz Bube could beat.
        const Card target = (kbDone && !fuchsDone) ? card : CardBeats(card, kKreuzBube) ? card : kKreuzBube;
        if (!(kbDone && fuchsDone) && TryTakeTrickPlain(seat, target)) return true;
      }
      const int first = SuitFirstIndex(seat, kTrumpSuit);
      // If even the lowest trump is a 10, following low would give away points. So the first Bube
      // that wins is a reason to take the trick.
      if (n > 1 && RankIndex(HandCard(seat, first)) == kRankTen) {
        lowestTen = true;
        for (int i = 1; i < n; ++i) {
          const Card c = HandCard(seat, first + i);
          if (RankIndex(c) == kRankBube && !CardBeats(card, c)) {
            if (TryTakeTrickPlain(seat, card)) return true;
            break;
          }
        }
      }
    }
    if (!partnerWins && cardSafe && n <= 6) {
      if (DeciderAtLeastExpert() && ValidSeat(partners[0])) {
        const int top = BelievedTopCard(partners[0], kTrumpSuit);
        const int next = NextSeat(seat);
        // The partner's trump cannot be relied on here, or the next seat is believed to have the
        // same one, so special cards are not risked. The test for a positive value guards the
        // cast, since an unknown card is not a code to compare.
        if ((top == kHerzTen && lowestTen) || (top > 0 && !IsBoss(decidingSeat, static_cast<Card>(top))) ||
            (next != partners[0] && BelievedTopCard(next, kTrumpSuit) == top))
          return PlayTrumpChoice(seat, kTrumpSuit);
      }
      if (n <= 4 && SpecialCardInDanger()) {
        // The lowest trump of the game serves as the card to beat, so that the beat test does not
        // hold back a special card. It is to be brought home in a trick that is already safe.
        if (PlaySpecialPointCardC(seat, LowestTrumpCard(Game().trumpSuit, Game().kind), SpecialDangerFlags()))
          return true;
      } else if (HoldsCard(seat, kKaroAs)) {
        if (PlayCardIfHeld(seat, kKaroAs)) return true;
      } else if (PlayTrumpChoice(seat, kTrumpSuit)) {
        return true;
      }
    }
    return PlayTrumpChoice(seat, kTrumpSuit);
  }
  if (DeciderAtLeastExpert() && TrickPosition(seat) == 3) {
    const int opinion = OpinionOf(seat, NextSeat(seat));
    // A good opinion of the seat playing last allows valuable trumps to be put in the trick. The
    // false flag makes the search start at the 10 and keeps the As back.
    if (opinion > 40 && LeadTrumpSuitValue(decidingSeat, false)) return true;
    if (n == 2 && !IsSoloGame() && FuchsCaughtCounts() && IsSpecialPointCard(LowestOfSuit(seat, kTrumpSuit)) &&
        opinion >= 0 && PlayCardIfHeld(seat, kKaroAs))
      return true;
  }
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// Handles short trump holdings before the general rules. With the flag on and the trick neither
// safe nor with the partner, it may play the highest of two to four trumps. If that does not
// happen, cashing aces is tried, then FollowWithTrumpOrWanted.
bool TrickBrain::FollowWithTwoTrumps(int seat, Card card, bool flag) {
  const int n = SuitCount(seat, kTrumpSuit);
  if (flag && !cardSafe && !PartnerWinsTrick() && n > 0) {
    const int first = SuitFirstIndex(seat, kTrumpSuit), last = first + n - 1;
    if (n == 2) {
      const Card high = HandCard(seat, last), low = HandCard(seat, first);
      // The higher of two trumps must win. It goes if fewer than four higher cards than the lower
      // one are out, or if no copy of it has been played.
      if (!CardBeats(card, high) && (CountHigherCardsOut(seat, low) < 4 || PlayedCopies(high) == 0) &&
          PlayHighestCard(seat, kTrumpSuit))
        return true;
    } else if (n == 3 || n == 4) {
      const int s = SureCardsInSuit(decidingSeat, kTrumpSuit);
      if (s > 2) {
        if (PlayHighestCard(seat, kTrumpSuit)) return true;
      } else if (last - s >= first) {
        // Steps down past the sure trumps to the first one that is not sure; the bound above keeps
        // it inside the suit. With s = 2 the highest goes if this card is beaten and one or two
        // higher cards are out. With s = 1 there must be none, and with s = 0 the test cannot
        // succeed.
        const Card f = HandCard(seat, last - s);
        const int h = CountHigherCardsOut(seat, f);
        if (CardBeats(card, f) && (h == s - 1 || (h == s && s > 1)) && PlayHighestCard(seat, kTrumpSuit)) return true;
      }
    }
  }
  if (TakeTrickToCashAces(seat, card)) return true;
  return FollowWithTrumpOrWanted(seat, card);
}

}  // namespace brain
