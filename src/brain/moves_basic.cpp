// The move library, basic moves: highest, second highest and lowest card,
// the trump choice, the selection moves, the single-As moves, the safe-card
// and sure-card moves, the play convention, the early trump leads and the
// moves that take a trick with a high or middle trump.
//
// Every move either plays exactly one card of its seat through PlayCard with
// its reason code and answers true, or changes nothing and answers false.
#include "brain/trick_brain.h"

namespace brain {

namespace {
// Chooses single cards to lead or to take a trick with. The moves read the seat's sorted hand
// through small bounds-checked helpers, weigh what is known of the partner, the opponents and the
// cards still out, and usually end in one shared step that refuses an empty place. The trumps lie
// side by side from low to high, so a first index plus an offset walks them upwards. Several moves
// fall back on others when their own card does not fit.
constexpr uint32_t FourSeatKind(uint32_t kind) { return kind & kGameKindBits; }
bool IsFullCard(Card c) { return c != 0 && (RankIndex(c) == kRankTen || RankIndex(c) == kRankAs); }
}  // namespace

// ---- helpers of the moves ----

bool TrickBrain::IsBoss(int seat, Card c) const { return IsValidCard(c) && CountHigherCardsOut(seat, c) == 0; }

// An empty place and a bad seat or place both read as 0, so a caller can look beside a run without
// checking the ends.
Card TrickBrain::HandCard(int seat, int place) const {
  if (!ValidSeat(seat) || place < 0 || place >= kHandPlaces) return 0;
  return seats[seat].hand[place];
}

int TrickBrain::SuitCount(int seat, int suit) const {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return 0;
  return seats[seat].counts[suit];
}

// The cards of a suit lie side by side with the lowest first, so the first index gives the lowest
// card and the last index the highest.
Card TrickBrain::LowestOfSuit(int seat, int suit) const {
  return SuitCount(seat, suit) > 0 ? HandCard(seat, SuitFirstIndex(seat, suit)) : Card{0};
}

Card TrickBrain::HighestOfSuit(int seat, int suit) const {
  return SuitCount(seat, suit) > 0 ? HandCard(seat, SuitLastIndex(seat, suit)) : Card{0};
}

bool TrickBrain::IsPlainSuitOfGame(int suit) const { return suit >= 0 && suit <= 3 && suit != Game().trumpSuit; }

// Kinds 1 to 29 that are not multiples of 5 fold into styles 0 to 3: kind 7 gives (7 - 1) % 5 = 1.
// Other kinds give -1.
int TrickBrain::StyleOf(int seat) const {
  const int kind = ValidSeat(seat) ? seats[seat].seatKind : 0;
  return kind >= 1 && kind <= 29 && kind % 5 != 0 ? (kind - 1) % 5 : -1;
}

bool TrickBrain::PlayPlace(int seat, int place, int reason) {
  if (!ValidSeat(seat) || place < 0 || place >= kHandPlaces || seats[seat].hand[place] == 0) return false;
  return PlayCard(seat, place, reason);
}

Card TrickBrain::LeadCard() const { return ValidSeat(leader) ? static_cast<Card>(trickCards[leader]) : Card{0}; }

// A rank mask has two bits per suit, one for each copy. Either bit alone means one copy, both mean
// two.
int TrickBrain::RankCopies(int seat, int maskSlot, int suit) const {
  if (!ValidSeat(seat)) return 0;
  const int bits = (seats[seat].rankMasks[maskSlot] >> (2 * suit)) & 3;
  return bits == 3 ? 2 : bits != 0 ? 1 : 0;
}

// ---- highest, second highest, trump choice ----

bool TrickBrain::PlayHighestCard(int seat, int suit) {
  // A seat is never asked to play from a suit it does not hold.
  if (SuitCount(seat, suit) < 1) return false;
  return PlayPlace(seat, SuitLastIndex(seat, suit), 1);
}

bool TrickBrain::PlaySecondHighestCard(int seat, int suit) {
  if (SuitCount(seat, suit) < 2) return false;
  return PlayPlace(seat, SuitLastIndex(seat, suit) - 1, 2);
}

// Holds back a boss trump if the one below it is not a boss and a listed opponent is believed to
// hold a trump that beats that lower one. Up to trick 3, and for the lowest trump at offset 0,
// nothing is held back.
bool TrickBrain::MayPlayTrumpAt(int seat, int suit, int first, int offset) {
  if (trickNumber <= 3 || suit != kTrumpSuit || SuitCount(seat, kTrumpSuit) <= 1 || offset == 0) return true;
  const Card c = HandCard(seat, first + offset);
  const Card below = HandCard(seat, first + offset - 1);
  if (!IsBoss(seat, c) || IsBoss(seat, below) || !below) return true;
  for (int16_t o : opponents) {
    if (!ValidSeat(o) || EstimatedSuitHolding(o, kTrumpSuit) == 0) continue;
    const int top = BelievedTopCard(o, kTrumpSuit);
    if (top > 0 && top != below && CardBeats(static_cast<Card>(top), below)) return false;
  }
  return true;
}

// A plain suit gives up its lowest card. For trumps the first step that fits plays, so the order
// of the steps is the order of preference; a card held back by MayPlayTrumpAt lets the next step
// try.
bool TrickBrain::PlayTrumpChoice(int seat, int suit) {
  if (!ValidSeat(seat) || suit < 0 || suit >= kSuitSlots) return false;
  if (suit != kTrumpSuit && suit != Game().trumpSuit) {
    if (SuitCount(seat, suit) == 0) return false;
    return PlayPlace(seat, SuitFirstIndex(seat, suit), 9);
  }
  const int n = SuitCount(seat, kTrumpSuit);
  if (n == 0) return false;
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  const Card low = HandCard(seat, first);
  if (SeatCount() == 3) {
    int chosen = first;
    if ((Game().kind & kSkatKindMask) != kSkatNull && n >= 2) {
      // Trumps with the same number of higher cards out are equally strong, so the cheaper one can
      // go. In a Skat suit game no trump lies between the trump As and the Karo Bube: the Bube
      // goes for 2 points and the As keeps its 11.
      const int c0 = CountHigherCardsOut(seat, low);
      for (int i = 1; i < n; ++i) {
        const Card c = HandCard(seat, first + i);
        const int ci = CountHigherCardsOut(seat, c);
        if (ci == c0) {
          if (CardPoints(c) < CardPoints(low)) {
            chosen = first + i;
            break;
          }
          continue;
        }
        if (c0 == 1 && ci == 0 && i < n - 1 && CardPoints(c) < CardPoints(low)) chosen = first + i;
        break;
      }
    }
    return PlayPlace(seat, chosen, 9);
  }
  switch (FourSeatKind(Game().kind)) {
    case 1: case 4: case 32: case 64: case 0x2000: case 0x20000: break;
    default: return PlayPlace(seat, first, 9);
  }
  const int threshold = TrumpPlanThreshold();
  const int deck = SuitSizeInDeck(kTrumpSuit, Game().trumpSuit, Game().kind);
  // Gives the lowest place that holds either card and may be played, or -1.
  auto firstPassing = [&](Card a, Card b) {
    for (int i = 0; i < n; ++i) {
      const Card c = HandCard(seat, first + i);
      if ((c == a || c == b) && MayPlayTrumpAt(seat, kTrumpSuit, first, i)) return first + i;
    }
    return -1;
  };
  if (!CurrentTrumpRank(RankIndex(low)) && Position(low) < kPosTen && !(low == kHerzTen && herzTenRule_))
    return PlayPlace(seat, first, 3);
  if (threshold < deck && (HoldsCard(seat, kKaroBube) || HoldsCard(seat, Card{12}))) {
    const int place = firstPassing(kKaroBube, Card{12});
    if (place >= 0) return PlayPlace(seat, place, 4);
  }
  // A Ten as lowest trump goes ahead of card 20, at the step below, unless the party is strong in
  // trumps or the seat holds more than four.
  if (RankIndex(low) != kRankTen || OwnPartyStrongInTrumps() || n > 4) {
    if (threshold < deck && HoldsCard(seat, Card{20})) {
      const int place = firstPassing(Card{20}, Card{20});
      if (place >= 0) return PlayPlace(seat, place, 6);
    }
  }
  if (RankIndex(low) == kRankTen) return PlayPlace(seat, first, 5);
  if (RankIndex(low) == kRankAs && !FuchsCaughtCounts() && MayPlayTrumpAt(seat, kTrumpSuit, first, 0))
    return PlayPlace(seat, first, 7);
  if (threshold < deck) {
    // The Kreuz Bube goes here only from a pair, so that one stays in the hand.
    if (HeldCount(seat, kKreuzBube) >= 2) {
      const int place = firstPassing(kKreuzBube, kKreuzBube);
      if (place >= 0) return PlayPlace(seat, place, 9);
    } else if (HoldsCard(seat, Card{5})) {
      const int place = firstPassing(Card{5}, Card{5});
      if (place >= 0) return PlayPlace(seat, place, 8);
    }
  }
  // Where a caught Fuchs counts, the first trump that is neither the Karo As nor a boss goes in
  // its place. If there is none, the lowest trump goes after all.
  if (FuchsCaughtCounts() && RankIndex(low) == kRankAs) {
    for (int i = 0; i < n; ++i) {
      const Card c = HandCard(seat, first + i);
      if (c != kKaroAs && !IsBoss(seat, c)) return PlayPlace(seat, first + i, 33);
    }
  }
  return PlayPlace(seat, first, 9);
}

// Looks at trumps alone and passes over Tens and Asse, so a seat whose trumps are all of these
// ranks gets false.
bool TrickBrain::PlayLowestCard(int seat) {
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  for (int i = 0; i < SuitCount(seat, kTrumpSuit); ++i) {
    const Card c = HandCard(seat, first + i);
    if (RankIndex(c) != kRankTen && RankIndex(c) != kRankAs) return PlayPlace(seat, first + i, 9);
  }
  return false;
}

// Takes the first plain suit whose single card is its As, whatever has been played of that suit;
// PlayPlainAce asks about that as well.
bool TrickBrain::PlaySingleAce(int seat) {
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) != 1) continue;
    const Card c = LowestOfSuit(seat, s);
    if (RankIndex(c) == kRankAs) return PlayPlace(seat, SuitFirstIndex(seat, s), 10);
  }
  return false;
}

// ---- selection moves ----

bool TrickBrain::PlayLowestNotInSelection(int seat, int n, const int16_t* suits, const int16_t* places) {
  (void)suits;
  if (n < 1 || !places) return false;
  // The entries are hand places. The lowest position index wins, and on a tie the earlier entry
  // stays.
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (PositionIndex(HandCard(seat, places[i])) < PositionIndex(HandCard(seat, places[best]))) best = i;
  return PlayPlace(seat, places[best], 11);
}

bool TrickBrain::PlayHighestNotInSelection(int seat, int n, const int16_t* suits, const int16_t* places) {
  (void)suits;
  if (n < 1 || !places) return false;
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (PositionIndex(HandCard(seat, places[i])) > PositionIndex(HandCard(seat, places[best]))) best = i;
  return PlayPlace(seat, places[best], 12);
}

bool TrickBrain::PlayCardIfHeld(int seat, Card code) { return PlayCardCode(seat, code, 35); }

// Leads a suit the partner is marked void in, so that the partner can trump it. Without a known
// partner the seat with the best opinion stands in, but it needs 43: a best of 41 clears the
// starting bar of 30 and still ends the move.
bool TrickBrain::LeadForPartnerToTrump(int seat) {
  if (!ValidSeat(seat)) return false;
  int p = partners[0];
  if (p == -1) {
    int best = 30;
    for (int s = 0; s < SeatCount(); ++s)
      if (s != seat && seats[seat].opinions[s] > best) {
        best = seats[seat].opinions[s];
        p = s;
      }
    if (p == -1 || best < 43) return false;
  }
  if (!ValidSeat(p)) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || (knowledge[p].voidBits & (1 << s)) == 0 || SuitCount(seat, s) == 0) continue;
    const int played = PlayedCountOfSuit(s);
    // With four cards of the suit already played, the partner must sit just before the leader and
    // so play last.
    if (played < 4 || (played == 4 && p == PreviousSeat(seat))) return PlayHighestCard(seat, s);
  }
  return false;
}

// The four basic leads collect (suit, first place) candidates and play the
// lowest of them.
bool TrickBrain::PlayLowestOfCandidates(int seat, int n, const int16_t* suits, const int16_t* places) {
  return n > 0 && PlayLowestNotInSelection(seat, n, suits, places);
}

// Collects plain suits in which the seat has neither As nor Ten. Under herzTenRule_ the Herz Ten
// is a trump and does not spoil its suit.
bool TrickBrain::LeadLowWithoutAceOrTen(int seat) {
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || RankCopies(seat, kMaskAs, s) > 0) continue;
    if (RankCopies(seat, kMaskTen, s) > 0 && !(herzTenRule_ && s == kHerz)) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return PlayLowestOfCandidates(seat, n, suits, places);
}

bool TrickBrain::LeadLowBesideGuardedTen(int seat) {
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    const int held = SuitCount(seat, s);
    if (!IsPlainSuitOfGame(s) || held == 0 || RankCopies(seat, kMaskAs, s) > 0) continue;
    const int t = RankCopies(seat, kMaskTen, s);
    bool ok;
    if (t == 0 || (herzTenRule_ && s == kHerz)) {
      ok = true;
    } else if (seats[seat].evaluations[s].sureTricks == 0) {
      const int playedAs = PlayedCopies(MakeCard(s, kPosAs)), playedTen = PlayedCopies(MakeCard(s, kPosTen));
      // The 4 stands for two Asse and two Tens; less the played ones and the own Tens, it leaves
      // those still out. With one Ten held and one As and one Ten played, 4 - 1 - 1 - 1 = 1 asks
      // for three cards; with none played, 3 are out and two cards are enough.
      const int need = 4 - playedAs - playedTen - t == 1 ? 3 : t + 1;
      ok = held >= need;
    } else {
      // With both Tens held, or one already played, a single card besides the Tens is enough. A
      // lone Ten whose twin is unplayed needs two.
      ok = (t == 2 || PlayedCopies(MakeCard(s, kPosTen)) > 0) ? held > t : held >= t + 2;
    }
    if (!ok) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return PlayLowestOfCandidates(seat, n, suits, places);
}

// One As with a Ten needs two further cards: As, Ten and two small ones just reach 1 + 1 + 2 = 4.
bool TrickBrain::LeadLowBesideAceAndTen(int seat) {
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    const int a = RankCopies(seat, kMaskAs, s), t = RankCopies(seat, kMaskTen, s);
    if (!IsPlainSuitOfGame(s) || a != 1 || t == 0 || SuitCount(seat, s) < a + t + 2) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return PlayLowestOfCandidates(seat, n, suits, places);
}

// With both Asse held, one card beyond the Asse and Tens is enough, and as the lowest of the suit
// it is the one led.
bool TrickBrain::LeadLowBesideBothAces(int seat) {
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    const int a = RankCopies(seat, kMaskAs, s), t = RankCopies(seat, kMaskTen, s);
    if (!IsPlainSuitOfGame(s) || a != 2 || SuitCount(seat, s) <= a + t) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return PlayLowestOfCandidates(seat, n, suits, places);
}

// Rank is the outer loop, so the lowest rank across the plain suits wins and a tie goes to the
// lower suit slot. Ranks above the King are left alone.
bool TrickBrain::PlayLowestNineToKing(int seat) {
  for (int r = LowestRankInDeck(); r <= kRankKoenig; ++r)
    for (int s = 0; s < 4; ++s) {
      const Card c = LowestOfSuit(seat, s);
      if (IsPlainSuitOfGame(s) && c && !IsTrump(c) && RankIndex(c) == r)
        return PlayPlace(seat, SuitFirstIndex(seat, s), 13);
    }
  return false;
}

bool TrickBrain::PlayLowestPlainCard(int seat) {
  for (int r = LowestRankInDeck(); r <= kRankTen; ++r)
    for (int s = 0; s < 4; ++s) {
      const Card c = LowestOfSuit(seat, s);
      if (IsPlainSuitOfGame(s) && c && !IsTrump(c) && RankIndex(c) == r)
        return PlayPlace(seat, SuitFirstIndex(seat, s), 14);
    }
  // An As goes only if no plain suit has a lowest card up to the Ten.
  for (int s = 0; s < 4; ++s) {
    const Card c = LowestOfSuit(seat, s);
    if (IsPlainSuitOfGame(s) && c && !IsTrump(c) && RankIndex(c) == kRankAs)
      return PlayPlace(seat, SuitFirstIndex(seat, s), 14);
  }
  return false;
}

// The As must be the seat's one card of the suit, with no copy of it and at most two cards of the
// suit played. Herz is tried last, and with noHerz not at all.
bool TrickBrain::PlayPlainAce(int seat, bool noHerz) {
  auto qualifies = [&](int s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) != 1) return false;
    const Card as = MakeCard(s, kPosAs);
    return LowestOfSuit(seat, s) == as && PlayedCopies(as) == 0 && PlayedCountOfSuit(s) <= 2;
  };
  for (int s = 0; s < 4; ++s)
    if (s != kHerz && qualifies(s)) return PlayPlace(seat, SuitFirstIndex(seat, s), 10);
  if (!noHerz && qualifies(kHerz)) return PlayPlace(seat, SuitFirstIndex(seat, kHerz), 10);
  return false;
}

// Leads high into a suit the partner probably lacks, on condition that the partner plays last and
// probably still has trumps, so that the partner can decide whether to ruff.
bool TrickBrain::LeadHighForPartner(int seat) {
  const int p = partners[0];
  if (IsSoloGame() || !ValidSeat(p) || !ValidSeat(seat) || TrickPosition(p) != SeatCount()) return false;
  const int k = seats[seat].seatKind;
  if (!BelowStyleThreshold(k, VoidPercent(p, kTrumpSuit), 45, 40, 40, 35)) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || !HoldsTopCardOfSuit(s)) continue;
    if (ExceedsStyleThreshold(k, VoidPercent(p, s), 60, 65, 70, 75)) return PlayHighestCard(seat, s);
  }
  return false;
}

// Rates each plain suit by the cards still out per seat expected to hold it, and plays the highest
// card of the best one. More cards out per holder make it likelier that the others must follow
// suit.
bool TrickBrain::PlaySafestSuitCard(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  const int d = decidingSeat;
  const int k = seats[seat].seatKind;
  const int p = partners[0];
  int bestSuit = -1;
  float best = 0.0f;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || !HoldsTopCardOfSuit(s)) continue;
    const int out = OutstandingCountOfSuit(s);
    int f = -1;
    bool all = false;
    // f counts the seats expected to hold the suit, the deciding seat included, and stays -1 while
    // the parties are unknown.
    if (ArePartiesKnown()) {
      f = SuitCount(d, s) > 0 ? 1 : 0;
      for (int i = 0; i < SeatCount(); ++i)
        if (i != d && VoidPercent(i, s) < 35) ++f;
      all = true;
      for (int16_t o : opponents)
        if (ValidSeat(o) && VoidPercent(o, s) >= 35) all = false;
    }
    // With known parties, one probably void opponent rules the suit out. With unknown parties the
    // suit needs three cards out, or a partner who plays last and can probably ruff, and is then
    // rated as if three seats held it.
    if (!all) {
      const bool r = flag && ValidSeat(p) && TrickPosition(p) == SeatCount() &&
                     ExceedsStyleThreshold(k, VoidPercent(p, s), 60, 65, 70, 75) &&
                     BelowStyleThreshold(k, VoidPercent(p, kTrumpSuit), 45, 40, 40, 35);
      if (f != -1 || (out < 3 && !r)) continue;
      f = 3;
    }
    float score = 0.0f;
    if (f > 0 && (out >= f || (all && out > 1 && f == 3) || (out > 2 && f == 4))) {
      // With four seats this comes to out / f: 6 cards out among 4 holders give 1.5, and 2.0 if
      // the hand lacks a copy of the As.
      score = static_cast<float>(out) / static_cast<float>(SeatCount() - 1) * 3.0f / static_cast<float>(f);
      if (RankCopies(seat, kMaskAs, s) < (IsDoubleDeck() ? 2 : 1)) score += 0.5f;
    }
    if (score > best) {
      best = score;
      bestSuit = s;
    }
  }
  // The score times 100 must exceed 60: compared on the score itself so
  // that a score of exactly 0.6 does not pass through rounding.
  if (bestSuit == -1 || !(best > 0.6f)) return false;
  return PlayPlace(seat, SuitLastIndex(seat, bestSuit), 15);
}

bool TrickBrain::PlaySureCard(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || !HoldsTopCardOfSuit(s)) continue;
    const int first = SuitFirstIndex(seat, s), last = SuitLastIndex(seat, s);
    // No other seat can follow suit, so the lowest card does the work of the highest and the
    // higher ones are kept.
    if (!IsSoloGame() && SuitLikelyRuns(kTrumpSuit) && OutstandingCountOfSuit(s) == 0 &&
        (flag || Position(HandCard(seat, first)) < kPosTen))
      return PlayPlace(seat, first, 16);
    if (!SuitLikelyRuns(s) && SuitCount(seat, s) >= 2 && IsBoss(seat, HandCard(seat, last - 1))) {
      if (IsSoloGame() || SuitLikelyRuns(kTrumpSuit)) {
        bool highest = false;
        // Late in the soloist's game, with one trump out, the top card goes instead if an opponent
        // still has cards above its known trumps and may hold the suit.
        if (seat == soloist && TricksLeft() <= 4 && OutstandingCountOfSuit(kTrumpSuit) == 1 &&
            OutstandingCountOfSuit(s) >= 1) {
          for (int16_t o : opponents)
            if (ValidSeat(o) && CardsAboveKnownTrumps(o) > 0 && EstimatedSuitCount(o, s) != 0) highest = true;
        }
        return PlayPlace(seat, highest ? last : last - 1, 16);
      }
      // Two top cards in a row lift the limit below, so the highest may go even as a Ten or As.
      flag = true;
    }
    if (flag || Position(HandCard(seat, last)) < kPosTen) return PlayPlace(seat, last, 16);
  }
  return false;
}

// Winning one of the first four tricks gives the seat the lead for its Asse. a counts suits with a
// single As that are likely to run, b suits with both Asse. Without such a single As, or with a
// partner who surely wins, the trick is left alone.
bool TrickBrain::TakeTrickEarly(int seat, Card card) {
  if (trickNumber >= 5 || !DeciderAtLeastExpert() || IsSoloGame() || !ValidSeat(seat)) return false;
  if (TrickPosition(seat) == SeatCount() || !CanBeatCard(card)) return false;
  int a = 0, b = 0;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s)) continue;
    const int copies = HeldCount(seat, MakeCard(s, kPosAs));
    if (copies == 1 && SuitLikelyRuns(s)) ++a;
    if (copies == 2) ++b;
  }
  if (a == 0 || (PartnerWinsTrick() && PartnerTrickIsSure())) return false;
  if (HoldsTopCardOfSuit(kTrumpSuit) && (a > 1 || b > 0)) return PlayHighestCard(seat, kTrumpSuit);
  if (PartnerWinsTrick() && CardClassForGame(card) == 3) return false;
  const int last = SuitLastIndex(seat, kTrumpSuit);
  // With the Herz Ten directly above the Kreuz Dame, the Dame goes and the Ten is saved.
  if (SuitCount(seat, kTrumpSuit) > 1 && HandCard(seat, last) == kHerzTen && herzTenRule_ && !IsInPartyTable(seat) &&
      HandCard(seat, last - 1) == kKreuzDame)
    return PlaySecondHighestCard(seat, kTrumpSuit);
  return TakeWithHighTrump(seat, card);
}

bool TrickBrain::LeadHighestTrumpForPartner(int seat) {
  const int p = partners[0];
  if (!ValidSeat(seat) || seats[seat].seatKind <= 5 || IsSoloGame() || !IsInPartyTable(seat) || !ValidSeat(p))
    return false;
  if (SuitCount(seat, kTrumpSuit) == 0) return false;
  // If both copies of the Karo As and of card 7 are held or played, the partner cannot have one,
  // and the lead is not made.
  if (HeldCount(seat, kKaroAs) + PlayedCopies(kKaroAs) == 2 && HeldCount(seat, Card{7}) + PlayedCopies(Card{7}) == 2)
    return false;
  if (!MayStillRuff(p) || SureCardsInSuit(seat, kTrumpSuit) < 1) return false;
  const Card highest = HighestOfSuit(seat, kTrumpSuit);
  if (trickNumber > 2) {
    // Trick 1 is in slot 0, so in trick 3 this reads slot 1, the trick before. If the seat led a
    // trump there that beats its present highest, it does not lead trumps again.
    const TrickRecord& prev = history[trickNumber - 2];
    const Card led = static_cast<Card>(prev.cards[seat]);
    if (prev.leader == seat && IsTrump(led) && led != highest && CardBeats(led, highest)) return false;
  }
  // While no Herz Ten has been played, the other one could still beat this one.
  if (SecondHerzTenWins() && herzTenRule_ && PlayedCopies(kHerzTen) == 0 && highest == kHerzTen) return false;
  return PlayHighestCard(seat, kTrumpSuit);
}

// Plays the k-th trump from the top: with the last trump at place 7 and k = 3 that is 7 + 1 - 3 =
// 5. A k outside 1 to n would leave the trumps and is refused.
bool TrickBrain::LeadLowestSureTrump(int seat) {
  if (!ValidSeat(seat) || seat != soloist) return false;
  int k = 0, partnerCount = 0;
  CountTrumpStrength(seat, -1, &k, &partnerCount);
  const int n = SuitCount(seat, kTrumpSuit);
  if (k <= 0 || k > n) return false;
  return PlayPlace(seat, SuitLastIndex(seat, kTrumpSuit) + 1 - k, 1);
}

bool TrickBrain::LeadTrumpWhenOpponentsShort(int seat) {
  if (SuitCount(seat, kTrumpSuit) == 0) return false;
  const int d = decidingSeat;
  // hold means that opponents must be reckoned to have trumps; while the parties are unknown it is
  // taken as true.
  bool hold;
  if (ArePartiesKnown()) {
    if (OutstandingCountOfSuit(kTrumpSuit) == 0) {
      hold = false;
    } else if (IsSoloGame()) {
      hold = true;
    } else {
      hold = false;
      for (int16_t o : opponents)
        if (ValidSeat(o) && VoidPercent(o, kTrumpSuit) < 20) hold = true;
    }
  } else {
    hold = true;
  }
  const int specialLast = HeldSpecialPointFlags(d) & 6;
  if (hold) {
    if (DeciderAtLeastExpert() && !IsSoloGame() && !SuitLikelyRuns(kTrumpSuit)) {
      if (SuitCount(d, kTrumpSuit) == 2 && PlaySureCard(d, true)) return true;
      if (SuitCount(d, kTrumpSuit) == 1 && OutstandingCountOfSuit(kTrumpSuit) == 1) return false;
    }
    // With two tricks left, a single trump is not spent while specialLast is set, so it stays for
    // the last trick.
    if (EstimateTrumpControl(false, kTrumpSuit) &&
        !(TricksLeft() == 2 && SuitCount(seat, kTrumpSuit) == 1 && specialLast != 0)) {
      if (seat == soloist && DeciderAtLeastProLongTerm()) return LeadLowestSureTrump(seat);
      return PlayHighestCard(seat, kTrumpSuit);
    }
    return false;
  }
  // With no opposing trumps to draw, the move applies only to a hand with exactly one plain card
  // left.
  int plain = 0;
  for (int s = 0; s < 4; ++s) plain += SuitCount(seat, s);
  if (plain != 1) return false;
  // If even the lowest trump is a boss, the trumps can wait, so the plain card is tried and no
  // trump is led.
  if (IsBoss(seat, LowestOfSuit(seat, kTrumpSuit))) return PlaySureCard(d, true);
  if (DeciderAtLeastExpert() && PlaySureCard(d, true)) return true;
  if (SuitCount(seat, kTrumpSuit) == 1 && specialLast != 0) return false;
  return PlayHighestCard(seat, kTrumpSuit);
}

// Leads the seat's one trump if it counts as sure, unless a copy of it was already played or a
// second Herz Ten could beat it. An expert also wants it to be a Ten or As, or the party to be
// strong in trumps.
bool TrickBrain::PlayLastSureTrump(int seat) {
  if (SuitCount(seat, kTrumpSuit) != 1 || SureCardsInSuit(seat, kTrumpSuit) != 1) return false;
  const Card t = LowestOfSuit(seat, kTrumpSuit);
  if (PlayedCopies(t) != 0 || (t == kHerzTen && SecondHerzTenWins() && herzTenRule_)) return false;
  if (!SuitLikelyRuns(kTrumpSuit)) return false;
  if (DeciderAtLeastExpert() && !IsFullCard(t) && !OwnPartyStrongInTrumps()) return false;
  return PlayPlace(seat, SuitFirstIndex(seat, kTrumpSuit), 1);
}

// Applies while no opponent is listed. Without flag, a seat with several trumps, the lowest a Ten
// or As, declines unless it has the Karo Bube or card 12.
bool TrickBrain::LeadTrumpWhenNoOpponents(int seat, bool flag) {
  for (int16_t o : opponents)
    if (o != -1) return false;
  const int n = SuitCount(seat, kTrumpSuit);
  if (n == 0) return false;
  if (!flag && n > 1 && !HoldsCard(seat, kKaroBube) && !HoldsCard(seat, Card{12}) &&
      IsFullCard(LowestOfSuit(seat, kTrumpSuit)))
    return false;
  return PlayTrumpChoice(seat, kTrumpSuit);
}

// mask has two bits per raw suit: 3 admits suit 0, 0xf0 suits 2 and 3. The result is a hand place,
// or -1 if no trump fits.
int TrickBrain::FindTrumpOfRank(int seat, int rank, int mask, bool fromLowest) const {
  const int n = SuitCount(seat, kTrumpSuit);
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  for (int k = 0; k < n; ++k) {
    const int place = fromLowest ? first + k : first + n - 1 - k;
    const Card c = HandCard(seat, place);
    if (c && RankIndex(c) == rank && ((mask >> (2 * RawSuit(c))) & 3) != 0) return place;
  }
  return -1;
}

bool TrickBrain::PlayMiddleTrump(int seat, bool force, bool fromLowest) {
  if (!ValidSeat(seat)) return false;
  const int t = Game().trumpSuit;
  const int trumpMask = t >= 0 && t <= 3 ? 3 << (2 * t) : 0;
  int place = -1;
  // A later pick counts only while place is still -1, so the order of the calls is the order of
  // preference.
  auto pick = [&](int rank, int mask) {
    if (place == -1) place = FindTrumpOfRank(seat, rank, mask, fromLowest);
  };
  switch (FourSeatKind(Game().kind)) {
    case 2: pick(kRankKoenig, trumpMask); pick(kRankDame, trumpMask); break;
    case 32: pick(kRankBube, 3); pick(kRankKoenig, trumpMask); break;
    case 64: pick(kRankDame, 3); pick(kRankKoenig, trumpMask); break;
    case 256: case 512: case 1024: {
      const RankList ranks = TrumpRanksForKind(Game().kind);
      if (ranks.count >= 2) {
        pick(ranks.ranks[0], 3);
        pick(ranks.ranks[1], 0xf0);
      }
      break;
    }
    case 4096: pick(kRankBube, 0xff); break;
    case 1: case 4: case 0x2000: case 0x20000: {
      // Unless forced, the seat needs a quarter of the trumps still out, rounded down: with 11
      // out, 11 / 4 = 2 are enough.
      if (trumpMask != 0 && (force || SuitCount(seat, kTrumpSuit) >= OutstandingCountOfSuit(kTrumpSuit) / 4)) {
        pick(kRankBube, 0x3f);
        // The Kreuz Bube comes after the other Buben and only where catching it does not count. A
        // single one is also kept if it counts in the last trick, except in a solo.
        if (place == -1 && !KreuzBubeCaughtCounts() && HoldsCard(seat, kKreuzBube) &&
            (HeldCount(seat, kKreuzBube) >= 2 || !KreuzBubeLastTrickCounts() || IsSoloGame()))
          pick(kRankBube, 0xc0);
      }
      // A Dame of raw suit 0 or 1 replaces the Bube in a search from the top; in a search from the
      // bottom it only fills in when no Bube was found.
      if ((place == -1 || !fromLowest) && herzTenRule_) {
        const int dame = FindTrumpOfRank(seat, kRankDame, 0xf, fromLowest);
        if (dame != -1) place = dame;
      }
      break;
    }
    default: break;
  }
  if (place == -1) return false;
  return PlayPlace(seat, place, 27);
}

// Needs two sure or three likely trump tricks. The fallback names the lowest trump as the card to
// beat, which rules out no higher trump.
bool TrickBrain::EarlyTrumpLead(int seat) {
  if (trickNumber < 1 || trickNumber > 3) return false;
  int sure = 0, likely = 0, own = 0, draws = 0;
  CountTrumpTricks(seat, &sure, &likely, &own, &draws);
  if (sure <= 1 && likely <= 2) return false;
  if (PlayMiddleTrump(seat, true, false)) return true;
  return TakeWithHighTrumpAbove(seat, LowestTrumpCard(Game().trumpSuit, Game().kind), true);
}

bool TrickBrain::LeadHighTrump(int seat, bool flagA, bool flagB) {
  if (SuitCount(seat, kTrumpSuit) == 0) return false;
  bool listed = false, shortOne = false;
  for (int16_t o : opponents) {
    if (!ValidSeat(o)) continue;
    listed = true;
    if (VoidPercent(o, kTrumpSuit) < 10) shortOne = true;
  }
  // With opponents listed, trumps must be out and at least one opponent less than 10 percent
  // likely void in them; otherwise the lead would draw little or nothing.
  if (listed && (OutstandingCountOfSuit(kTrumpSuit) == 0 || !shortOne)) return false;
  int sure = 0, likely = 0, own = 0, longest = 0;
  CountTrumpTricks(seat, &sure, &likely, &own, &longest);
  // Without flags one sure trick is enough. flagA asks for two with longest below 4, and flagB
  // refuses only when no trick is sure and longest is above 3.
  const bool go = flagA ? (sure > 1 && longest < 4) : flagB ? !(sure < 1 && longest > 3) : sure > 0;
  if (!go || !(longest > 0 || own > 2) || !(longest <= own || own > 3)) return false;
  if (sure == 0 && IsFullCard(HighestOfSuit(seat, kTrumpSuit))) return false;
  if (!IsSoloGame()) return PlayHighestCard(seat, kTrumpSuit);
  if (!(sure > 0 || longest < own)) return false;
  if (seat == soloist && longest > 1 && sure > 1) return PlaySecondHighestCard(seat, kTrumpSuit);
  return PlayHighestCard(seat, kTrumpSuit);
}

// Starts from the lowest class 3 trump that card does not beat, so higher ones are kept. A plain
// card rules out none of them.
bool TrickBrain::TakeWithHighTrumpAbove(int seat, Card card, bool bossAllowed) {
  const int n = SuitCount(seat, kTrumpSuit);
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  int chosen = -1;
  for (int i = 0; i < n; ++i) {
    const Card t = HandCard(seat, first + i);
    if (CardClassForGame(t) != 3) continue;
    if (t == kHerzTen && !HerzTenSafeFromSecond(seat, t)) continue;
    if (IsTrump(card) && CardBeats(card, t)) continue;
    chosen = first + i;
    break;
  }
  if (chosen == -1) return false;
  if (!IsSoloGame() && DeciderAtLeastExpert()) {
    // rest counts the trumps from the chosen one to the top: first 4, n 6 and chosen 7 give 3. As
    // both cases need at least two, the step up stays within the trumps.
    const int rest = first + n - chosen;
    if (rest >= 2 && rest <= 4 && HandCard(seat, chosen + 1) == 13) ++chosen;
    else if (rest >= 5 && rest <= 8) ++chosen;
  }
  if (!bossAllowed && IsBoss(seat, HandCard(seat, chosen))) return false;
  return PlayPlace(seat, chosen, 39);
}

// Walks down from the top while the trumps are equally strong and plays the lowest of that run.
// With flag set and 0, 0 and 1 higher cards out from the top, the third breaks the run and the
// second highest goes.
bool TrickBrain::TakeWithHighTrumpOrNext(int seat, Card card, bool flag) {
  const int n = SuitCount(seat, kTrumpSuit);
  if (n < 2 || (flag && !HerzTenSafeFromSecond(seat, kHerzTen))) return TakeWithHighTrump(seat, card);
  const int first = SuitFirstIndex(seat, kTrumpSuit), last = first + n - 1;
  int chosen = -1;
  bool classThree = false, stopped = false;
  int reference = 0;
  for (int j = last; j >= first; --j) {
    const Card c = HandCard(seat, j);
    if (CardClassForGame(c) != 3 || (IsTrump(card) && CardBeats(card, c))) {
      chosen = j == last ? last : j + 1;
      stopped = true;
      break;
    }
    classThree = true;
    const int higher = CountHigherCardsOut(seat, c);
    if (flag) {
      if (j == last) {
        reference = higher;
        if (higher != 0) {
          chosen = last;
          stopped = true;
          break;
        }
      } else if (higher != reference) {
        chosen = j + 1;
        stopped = true;
        break;
      }
    } else {
      if (seats[seat].partyFlag == 0) {
        chosen = last;
        stopped = true;
        break;
      }
      // Both cards are measured by the Kreuz Dame's count, which puts them into one run.
      if (c == kHerzTen || c == kKreuzDame) {
        reference = CountHigherCardsOut(seat, kKreuzDame);
      } else if (j == last) {
        reference = higher;
      } else if (higher != reference) {
        chosen = j + 1;
        stopped = true;
        break;
      }
    }
  }
  // A top trump that fails at once, or a walk down all trumps without a break, plays nothing.
  if (!classThree || !stopped) return false;
  if (HerzTenSafeFromSecond(seat, kHerzTen)) return PlayPlace(seat, chosen, 39);
  if (HandCard(seat, chosen) != kHerzTen) return PlayCardCode(seat, HandCard(seat, chosen), 39);
  return TakeWithHighTrump(seat, card);
}

// Tries the top trump. A Herz Ten that a second one could beat is passed over for the next class 3
// trump below; if there is none, or card beats it, nothing is played.
bool TrickBrain::TakeWithHighTrump(int seat, Card card) {
  const int n = SuitCount(seat, kTrumpSuit);
  if (n == 0) return false;
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  int place = first + n - 1;
  if (CardClassForGame(HandCard(seat, place)) != 3) return false;
  if (HandCard(seat, place) == kHerzTen && !HerzTenSafeFromSecond(seat, kHerzTen)) {
    --place;
    while (place >= first && CardClassForGame(HandCard(seat, place)) != 3) --place;
    if (place < first) return false;
  }
  if (IsTrump(card) && CardBeats(card, HandCard(seat, place))) return false;
  return PlayPlace(seat, place, 39);
}

// A hand with many high trumps tries one of them first. Otherwise the walk goes upwards, so the
// lowest class 2 trump that card does not beat is played.
bool TrickBrain::TakeWithMiddleTrump(int seat, Card card) {
  if (HasManyHighTrumps(seat) && TakeWithHighTrumpAbove(seat, card, true)) return true;
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  for (int i = 0; i < SuitCount(seat, kTrumpSuit); ++i) {
    const Card t = HandCard(seat, first + i);
    if (CardClassForGame(t) != 2) continue;
    if (IsTrump(card) && CardBeats(card, t)) continue;
    return PlayPlace(seat, first + i, 41);
  }
  return false;
}

bool TrickBrain::TakeWithHighOrMiddleTrump(Card card) {
  const int d = decidingSeat;
  const int p = partners[0];
  if (!ValidSeat(d) || trickNumber < EndPhaseTrick() - 2 || seats[d].seatKind <= 5 || IsSoloGame() || !ValidSeat(p))
    return false;
  int e = EstimatedSuitCount(p, kTrumpSuit);
  if (e == -1 && seats[d].seatKind < 8) e = EstimatedSuitHolding(p, kTrumpSuit);
  // e is the number of trumps the partner is thought to hold. With e = 3, at most 5 tricks left
  // and more than one card above the partner's known trumps, a high trump is tried before a middle
  // one; otherwise the order is reversed.
  if (e != -1 && TricksLeft() <= e + 2 && CardsAboveKnownTrumps(p) > 1)
    return TakeWithHighTrump(d, card) || TakeWithMiddleTrump(d, card);
  return TakeWithMiddleTrump(d, card) || TakeWithHighTrump(d, card);
}

// Trumps are sorted upwards, so the first one outside class 1 ends the search. Special point cards
// are passed over, and without allowFull so are cards worth ten points or more.
bool TrickBrain::PlaySmallTrumpNoSpecial(int seat, bool allowFull) {
  const int first = SuitFirstIndex(seat, kTrumpSuit);
  for (int i = 0; i < SuitCount(seat, kTrumpSuit); ++i) {
    const Card t = HandCard(seat, first + i);
    if (CardClassForGame(t) != 1) return false;
    if (!IsSpecialPointCard(t) && (allowFull || CardPoints(t) < 10)) return PlayPlace(seat, first + i, 38);
  }
  return false;
}

}  // namespace brain
