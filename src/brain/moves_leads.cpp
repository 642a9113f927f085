// The move library, discards and lead tactics: throwing off a singleton, the
// lowest small card, a card of a given value or a 10 or As least likely to
// run; leading low beside an As or a 10, or high from chosen suits; and the
// discard chain that ties most of them together.
#include "brain/trick_brain.h"

namespace brain {

namespace {
// A 10 or an As. Zero is tested first because it stands for no card and has no rank worth reading.
bool IsFull(Card c) { return c != 0 && (RankIndex(c) == kRankTen || RankIndex(c) == kRankAs); }
}  // namespace

// Throws the last card of a plain suit when that suit still holds clearly more points than the
// trick on the table. It acts just from the last two positions of a trick, such as 3 and 4 with
// four seats, and hands the suit found to PlayTrumpChoice. A false result means nothing was
// played, so the caller goes on to its next idea.
bool TrickBrain::TrumpChoiceByPosition(int seat, int points, int position) {
  // A void pays off through trumps, so the seat needs at least three of them, unless no trump is
  // outstanding.
  if (!(SuitCount(seat, kTrumpSuit) > 2 || OutstandingCountOfSuit(kTrumpSuit) == 0)) return false;
  if (position < SeatCount() - 1) return false;
  const Card lead = LeadCard();
  // With no lead card the led suit counts as trump. That switches off the second-to-last branch
  // below, which needs a plain led suit.
  const int led = lead ? EffectiveSuit(lead) : kTrumpSuit;
  for (int s = 0; s < 4; ++s) {
    // A singleton that is the suit's top card is a trick of its own, not a
    // card to throw for a void.
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) != 1 || IsBoss(seat, HighestOfSuit(seat, s))) continue;
    const int played = PlayedCountOfSuit(s);
    // More than four played cards raise the suit's value by 10, and the cap is 10 for each other
    // seat: 30 with four seats, 20 with three. With 4 points in the trick, v must be at least 10,
    // since 4 + 5 = 9 has to stay below it.
    int v = OutstandingPointsOfSuit(s, seat) + (played > 4 ? 10 : 0);
    const int cap = (SeatCount() - 1) * 10;
    if (v > cap) v = cap;
    // Suits with three or four cards already played are left alone, whatever they are worth.
    if ((played >= 3 && played <= 4) || points + 5 >= v) continue;
    if (position == SeatCount()) return PlayTrumpChoice(seat, s);
    // One seat still follows here and may add points, so up to 11 from the led suit are charged on
    // top. A trick of 4 points then needs v above 4 + 11 + 5 = 20, which the cap of 20 rules out
    // with three seats.
    if (led != kTrumpSuit && SuitLikelyRuns(led)) {
      int w = OutstandingPointsOfSuit(led, seat);
      if (w > 11) w = 11;
      if (points + w + 5 < v) return PlayTrumpChoice(seat, s);
    }
  }
  return false;
}

// Gathers the plain suits in which the seat has one card left and lets PlayLowestNotInSelection
// settle which goes. The two arrays run in parallel: suits[i] is the suit and places[i] the hand
// place of its card. The flag allows a lone 10 to be thrown as well; a lone As is not a candidate
// either way.
bool TrickBrain::DiscardSingleton(int seat, bool flag) {
  if (!ValidSeat(seat)) return false;
  const SeatRecord& r = seats[seat];
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) != 1) continue;
    const Card x = LowestOfSuit(seat, s);
    if (RankIndex(x) == kRankAs) continue;
    const bool ten = RankIndex(x) == kRankTen;
    const int sure = r.evaluations[s].sureTricks;
    // At least two cards of the suit must be outstanding. A 10 needs the flag too, and a
    // sure-trick count other than 1, so that a 10 which would win by itself is kept.
    if (!(OutstandingCountOfSuit(s) > 1 && (!ten || (sure != 1 && flag)))) continue;
    bool opponentMayHold = false;
    for (int16_t o : opponents)
      if (ValidSeat(o) && VoidPercent(o, s) > 30) opponentMayHold = true;
    // One opponent with a void percentage above 30 strikes the suit out: 30 still passes, 31 does
    // not. A 10 without a sure trick is exempt and may go even then.
    if (!((ten && sure == 0) || !opponentMayHold)) continue;
    // Stronger deciders hold on to a lone Dame when the rank counts show no As, 10 or Koenig, and
    // to a lone Koenig when they show no As or 10. In so weak a hand these are the best cards
    // outside the lower ranks.
    if (DeciderAtLeastProLongTerm()) {
      const int high = r.rankCounts[kMaskAs] + r.rankCounts[kMaskTen];
      if (RankIndex(x) == kRankDame && high + r.rankCounts[kMaskKoenig] == 0) continue;
      if (RankIndex(x) == kRankKoenig && high == 0) continue;
    }
    suits[n] = static_cast<int16_t>(s);
    // The index moves on here, after both arrays have been filled, so this line must stay second.
    // Four slots suffice because a suit is entered at most once.
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return n > 0 && PlayLowestNotInSelection(seat, n, suits, places);
}

// Throws the lowest small card from a suit without a 10 or As. Rank is the outer loop, so a 9 in
// the last suit goes before a Dame in the first; equal ranks fall to the lower suit index. The
// first match settles the search, even if PlayPlace refuses it.
bool TrickBrain::DiscardLowest(int seat) {
  if (!ValidSeat(seat)) return false;
  auto search = [&](bool withEstimate) {
    for (int r = LowestRankInDeck(); r <= kRankKoenig; ++r)
      for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0) continue;
        // Testing the suit's top card keeps a small card in place when it stands beside a 10 or
        // As.
        if (Position(HighestOfSuit(seat, s)) >= kPosTen || RankIndex(LowestOfSuit(seat, s)) != r) continue;
        if (withEstimate && EstimatesBelow(s, 60)) continue;
        return PlayPlace(seat, SuitFirstIndex(seat, s), 21);
      }
    return false;
  };
  // Late in the game, seat kinds above 5 first pass over suits whose estimates lie below 60. The
  // second search drops that condition, so the estimates change the order of choice but do not
  // block a discard.
  if (seats[seat].seatKind > 5 && trickNumber >= EndPhaseTrick() && search(true)) return true;
  return search(false);
}

// Offers the lowest card of suits in which enough small cards accompany the As. The flag says
// whether 10s are left out when those small cards are counted.
bool TrickBrain::LeadLowBesideAce(int seat, bool flag) {
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s)) continue;
    const Card as = MakeCard(s, kPosAs);
    const int a = HeldCount(seat, as);
    if (a == 0) continue;
    // One companion is enough when the seat has both copies, when a copy has been played or with a
    // single deck. Otherwise a second As is still out in a double deck, and two companions are
    // asked for.
    const int g = (a == 2 || PlayedCopies(as) > 0 || !IsDoubleDeck()) ? 1 : 2;
    // With As, 10 and 9, a double deck and no As played, the flag leaves 3 - 1 - 1 = 1, short of
    // the two required. Without the flag the 10 counts and the suit qualifies.
    const int rest = SuitCount(seat, s) - a - (flag ? HeldCount(seat, MakeCard(s, kPosTen)) : 0);
    if (rest < g) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return n > 0 && PlayLowestNotInSelection(seat, n, suits, places);
}

// Rates a suit by the share of its cards still outstanding, divided by the number held, and takes
// the lowest rating. That rating must also lie between 0.5 and 1, so it works as a test on the
// whole hand: one suit with a small card rated 0.5 or less stops the move.
bool TrickBrain::PlayLeastLikelyToRun(int seat) {
  int bestSuit = -1;
  float best = 1.0f;
  for (int s = 0; s < 4; ++s) {
    const int held = SuitCount(seat, s);
    if (!IsPlainSuitOfGame(s) || held == 0) continue;
    bool small = false;
    const int first = SuitFirstIndex(seat, s);
    // A suit made up of 10s and As alone keeps the rating 1.0 and cannot be chosen, because the
    // comparison with best is strict.
    for (int i = 0; i < held; ++i) small = small || !IsFull(HandCard(seat, first + i));
    float score = 1.0f;
    const int size = SuitSizeInDeck(s, Game().trumpSuit, Game().kind);
    // For a suit of seven cards, a singleton with six outstanding rates 6/7, about 0.86, and
    // passes. Two held with five outstanding rate 5/7/2, about 0.36, and block the move. The size
    // test prevents a division by zero, and the casts prevent integer division.
    if (small && size > 0)
      score = static_cast<float>(OutstandingCountOfSuit(s)) / static_cast<float>(size) / static_cast<float>(held);
    if (score < best) {
      best = score;
      bestSuit = s;
    }
  }
  if (bestSuit == -1 || !(best < 1.0f && best > 0.5f)) return false;
  return PlayPlace(seat, SuitFirstIndex(seat, bestSuit), 22);
}

// The counterpart to LeadLowBesideAce for suits without the As: a 10 needs at least two
// companions, so that it stays covered after the low card has gone.
bool TrickBrain::LeadLowBesideTen(int seat) {
  int16_t suits[4], places[4];
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    const int held = SuitCount(seat, s);
    if (!IsPlainSuitOfGame(s) || held == 0 || HoldsCard(seat, MakeCard(s, kPosAs))) continue;
    // With herzTenRule_ set, the Herz 10 is not asked for, and a Herz holding of one card already
    // qualifies.
    const bool herz = s == kHerz && herzTenRule_;
    if (!herz && !(HoldsCard(seat, MakeCard(s, kPosTen)) && held > 2)) continue;
    suits[n] = static_cast<int16_t>(s);
    places[n++] = static_cast<int16_t>(SuitFirstIndex(seat, s));
  }
  return n > 0 && PlayLowestNotInSelection(seat, n, suits, places);
}

// Scans by rank first like DiscardLowest, but accepts a suit topped by a 10, as long as its lowest
// card is a Koenig or less. A lone 10 is therefore not thrown here.
bool TrickBrain::PlayLowestOfSuitWithoutAce(int seat) {
  for (int r = LowestRankInDeck(); r <= kRankKoenig; ++r)
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || HoldsCard(seat, MakeCard(s, kPosAs))) continue;
      const Card low = LowestOfSuit(seat, s);
      if (!IsTrump(low) && RankIndex(low) == r) return PlayPlace(seat, SuitFirstIndex(seat, s), 23);
    }
  return false;
}

// What the other seats' discards have shown of the suit for certain: the
// signal words of every other seat that keeps the discard convention
// (switch 0), counted where their certainty reaches 100.
int TrickBrain::SumOtherSeatsValue(int seat, int suit) {
  if (!ValidSeat(seat) || suit < 0 || suit > 3) return 0;
  int sum = 0;
  for (int i = 0; i < SeatCount(); ++i) {
    // The seat's own signals are left out because they tell it nothing new, and seats without the
    // convention because their discards carry no message.
    if (i == seat || !AiSwitch(i, 0)) continue;
    // Signals sit at words 2 to 5 and their certainties at 6 to 9, so suit 2 reads words 4 and 8.
    // The range check on suit keeps the two blocks from running into each other.
    const int signal = AiWord(i, 2 + suit);
    if (signal != 0 && AiWord(i, 6 + suit) >= 100) sum += signal;
  }
  return sum;
}

// Picks a low discard in three passes, each reached when the one before found no card. The first
// spares guarded pairs, the second looks at suits with an As, and the third takes whatever small
// card remains.
bool TrickBrain::PlayLowestOfSuitFromNine(int seat) {
  if (!DeciderAtLeastExpertAnnounce() || !ValidSeat(seat)) return false;
  // SuitCount has to be tested before this is called, since an empty suit has no lowest card to
  // rank.
  auto lowestRank = [&](int s) { return RankIndex(LowestOfSuit(seat, s)); };
  for (int r = LowestRankInDeck(); r <= kRankKoenig; ++r)
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || lowestRank(s) != r) continue;
      const Card high = HighestOfSuit(seat, s);
      // Two cards topped by a boss of which no copy has been played stay together. With As and 9,
      // throwing the 9 would leave the As bare while its twin may still be out.
      if (SuitCount(seat, s) == 2 && IsBoss(seat, high) && PlayedCopies(high) == 0) continue;
      return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
    }
  // This pass reaches up to the 10, so a holding of just 10 and As is considered here, though the
  // other two stop at the Koenig. It needs a positive signal from other seats or more than two
  // cards.
  for (int r = LowestRankInDeck(); r <= kRankTen; ++r)
    for (int s = 0; s < 4; ++s) {
      if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0 || lowestRank(s) != r) continue;
      if (!HoldsCard(seat, MakeCard(s, kPosAs))) continue;
      if (SumOtherSeatsValue(seat, s) > 0 || SuitCount(seat, s) > 2) return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
    }
  for (int r = LowestRankInDeck(); r <= kRankKoenig; ++r)
    for (int s = 0; s < 4; ++s)
      if (IsPlainSuitOfGame(s) && SuitCount(seat, s) > 0 && lowestRank(s) == r)
        return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
  return false;
}

// A two-pass relative of PlayLowestOfSuitFromNine that has no level requirement of its own.
// Experts first spare a guarded pair in a double deck; if that leaves nothing, the second search
// gives the pair up. With a single deck both searches look at the same cards.
bool TrickBrain::PlayLowestOfSuitFromNineC(int seat) {
  auto search = [&](bool exception) {
    for (int r = LowestRankInDeck(); r <= kRankKoenig; ++r)
      for (int s = 0; s < 4; ++s) {
        if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0) continue;
        const Card low = LowestOfSuit(seat, s);
        if (IsTrump(low) || RankIndex(low) != r) continue;
        const Card high = HighestOfSuit(seat, s);
        if (exception && IsDoubleDeck() && SuitCount(seat, s) == 2 && IsBoss(seat, high) && PlayedCopies(high) == 0)
          continue;
        return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
      }
    return false;
  };
  if (DeciderAtLeastExpert() && search(true)) return true;
  return search(false);
}

// Gives the plain card worth most below the 10, running down from the Koenig. As and 10 lie
// outside the loop and are not given away. Hand places are scanned directly, so empty ones must be
// skipped.
bool TrickBrain::PlayMostPointsOfSuit(int seat) {
  if (!ValidSeat(seat)) return false;
  auto search = [&](bool exception) {
    for (int r = kRankKoenig; r >= LowestRankInDeck(); --r)
      for (int i = 0; i < kHandPlaces; ++i) {
        const Card c = HandCard(seat, i);
        if (!c || IsTrump(c) || RankIndex(c) != r) continue;
        // In a double deck a boss with no copy played is saved for the second search, which takes
        // it when nothing else is left.
        if (exception && IsDoubleDeck() && IsBoss(seat, c) && PlayedCopies(c) == 0) continue;
        return PlayPlace(seat, i, 58);
      }
    return false;
  };
  return search(true) || search(false);
}

// Tries the discards in order and stops at the first that plays a card. The order carries the
// tactics: before the end phase a singleton goes first to make a void, while in the end phase low
// cards and the As and 10 holdings come first. Moving a step changes which card is sacrificed.
bool TrickBrain::ChooseDiscard(int seat, bool flag) {
  const bool early = trickNumber < EndPhaseTrick();
  const bool solo = IsSoloGame();
  // Here a lone 10 may go at once if the game is no solo and the flag is off. In a solo the same
  // permission comes further down, after the cheaper discards have failed.
  if (early && DiscardSingleton(seat, !solo && !flag)) return true;
  if (DiscardLowest(seat)) return true;
  if (GameSpecificCardCheck(seat, Card{3})) return true;
  if (LeadLowBesideAce(seat, true)) return true;
  if (PlayLeastLikelyToRun(seat)) return true;
  if (early && solo && !flag && DiscardSingleton(seat, true)) return true;
  if (LeadLowBesideTen(seat)) return true;
  if (!early && DiscardSingleton(seat, !flag)) return true;
  // Without the flag this is looser than the first call, since 10s now count as companions of the
  // As. With it, the call repeats the same test.
  if (LeadLowBesideAce(seat, flag)) return true;
  // With a single deck and no flag the chain ends without a card, rather than break up the
  // holdings the steps above have spared.
  if (!flag && !IsDoubleDeck()) return false;
  if (PlayLowestOfSuitWithoutAce(seat)) return true;
  return PlayLowestOfSuitFromNineC(seat);
}

// Walks up the ranks and throws a suit's lowest card if the suit has no sure trick or more cards
// than sure tricks. Three cards with two sure ones give up the lowest; two cards that are both
// sure stay. For a given rank just the first suit with that lowest card is judged.
bool TrickBrain::PlayLowestOfSuitFromNineB(int seat) {
  if (!ValidSeat(seat)) return false;
  const SeatRecord& rec = seats[seat];
  auto firstSuitWithLowest = [&](int r) {
    for (int s = 0; s < 4; ++s)
      if (IsPlainSuitOfGame(s) && SuitCount(seat, s) > 0 && RankIndex(LowestOfSuit(seat, s)) == r) return s;
    return -1;
  };
  // The simple form plays a 10 as soon as its rank comes up. The other form puts a 10 without a
  // sure trick aside until something cheaper has been looked for.
  const bool simple = !DeciderAtLeastExpert() || IsFourPlayerGame() == 1;
  bool tenSeen = false;
  for (int r = simple ? LowestRankInDeck() : 1; r <= kRankTen; ++r) {
    if (IsTrump(static_cast<Card>(r))) continue;
    const int s = firstSuitWithLowest(r);
    if (s == -1) continue;
    const int k = rec.evaluations[s].sureTricks, u = SuitCount(seat, s);
    if (simple) {
      if (k == 0 || (u > 1 && u > k)) return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
    } else if (k == 0) {
      if (r != kRankTen) return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
      tenSeen = true;
    } else if (u > 1 && u > k) {
      return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
    }
  }
  // The simple form does not set tenSeen and so ends here. The two loops below are for a 10 that
  // was put aside.
  if (!tenSeen) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0) continue;
    // Before the 10 goes, a suit is sought in which the held cards are all sure, nothing is
    // outstanding and the lowest card costs no points.
    if (SuitCount(seat, s) == rec.evaluations[s].sureTricks && CardPoints(LowestOfSuit(seat, s)) == 0 &&
        OutstandingCountOfSuit(s) == 0)
      return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
  }
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0) continue;
    if (RankIndex(LowestOfSuit(seat, s)) == kRankTen && rec.evaluations[s].sureTricks == 0)
      return PlayPlace(seat, SuitFirstIndex(seat, s), 24);
  }
  return false;
}

// Looks for a card of the given rank in a suit that will probably not go round again. Such a suit
// has nothing outstanding, has an opponent with a void percentage above 65, or, with the flag, is
// met by a seat that plays last to the trick.
bool TrickBrain::DiscardCardValue(int seat, int rank, bool flag) {
  if (!ValidSeat(seat)) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s)) continue;
    const int n = SuitCount(seat, s);
    const int first = SuitFirstIndex(seat, s);
    int place = -1;
    for (int i = 0; i < n && place == -1; ++i)
      if (RankIndex(HandCard(seat, first + i)) == rank) place = first + i;
    if (place == -1) continue;
    bool likely = (flag && TrickPosition(seat) == SeatCount()) || OutstandingCountOfSuit(s) == 0;
    for (int16_t o : opponents)
      if (ValidSeat(o) && VoidPercent(o, s) > 65) likely = true;
    if (!likely) continue;
    const Card x = HandCard(seat, place);
    if (rank != kRankAs) {
      // For ranks below the As the game type decides whether the next higher card of the suit goes
      // instead. From 10 and As, type 0 gives the As; type 2 does so if MayDiscard agrees. The
      // bound keeps place + 1 inside the suit.
      const bool hasNext = place + 1 < first + n;
      switch (IsFourPlayerGame()) {
        case 0: return PlayPlace(seat, hasNext ? place + 1 : place, 25);
        case 2:
          return PlayPlace(seat, hasNext && MayDiscard(HandCard(seat, place + 1)) ? place + 1 : place, 25);
        default: return PlayPlace(seat, place, 25);
      }
    }
    // An As without the flag must also pass PlayedCardEarlier. If it fails, the search moves on to
    // the next suit instead of ending.
    if (flag || PlayedCardEarlier(seat, x)) return PlayPlace(seat, place, 25);
  }
  return false;
}

// Gives away a 10 or As in danger of not winning a trick. DiscardCardValue gets the first try,
// with the 10 before the As early on and the As before the 10 in the end phase. If both fail,
// suits are compared by their outstanding share, where lower means more urgent.
bool TrickBrain::DiscardFullLeastLikelyToRun(int seat) {
  if (!ValidSeat(seat)) return false;
  if (trickNumber < EndPhaseTrick()) {
    if (DiscardCardValue(seat, kRankTen, false) || DiscardCardValue(seat, kRankAs, false)) return true;
  } else if (DiscardCardValue(seat, kRankAs, false) || DiscardCardValue(seat, kRankTen, false)) {
    return true;
  }
  float scores[4];
  for (int s = 0; s < 4; ++s) {
    const int held = SuitCount(seat, s);
    const int size = SuitSizeInDeck(s, Game().trumpSuit, Game().kind);
    if (!IsPlainSuitOfGame(s) || held == 0 || size <= 0) {
      // A score of 1.0 marks a suit as barred; choose skips it.
      scores[s] = 1.0f;
      continue;
    }
    float score = static_cast<float>(OutstandingCountOfSuit(s)) / static_cast<float>(size);
    if (held == 1) {
      const Card c = LowestOfSuit(seat, s);
      // Scaling moves lone full cards ahead of longer suits. With 6 of 7 outstanding, a lone 10
      // scores about 0.029 and an unplayed double-deck As about 0.049, against 0.86 unscaled. The
      // offsets 0.02 and 0.04 keep the 10 ahead of the As; a suit with nothing outstanding scores
      // 0 and still comes first.
      if (RankIndex(c) == kRankTen) score = score / 100.0f + 0.02f;
      else if (IsDoubleDeck() && RankIndex(c) == kRankAs && PlayedCopies(c) == 0) score = score / 100.0f + 0.04f;
    }
    scores[s] = score;
  }
  auto choose = [&](bool aceToo) {
    int suit = -1;
    float best = 1.0f;
    for (int s = 0; s < 4; ++s) {
      if (scores[s] >= 1.0f || SuitCount(seat, s) == 0) continue;
      const int top = RankIndex(HighestOfSuit(seat, s));
      if (!(top == kRankTen || (aceToo && top == kRankAs))) continue;
      if (scores[s] < best) {
        best = scores[s];
        suit = s;
      }
    }
    return suit;
  };
  // Suits topped by a 10 have priority. The As is considered just when no such suit was found.
  int suit = choose(false);
  if (suit == -1) suit = choose(true);
  if (suit == -1) return false;
  int place = SuitLastIndex(seat, suit);
  if (SuitCount(seat, suit) > 1 && RankIndex(HandCard(seat, place)) == kRankTen) {
    int listed = 0;
    // The card below the 10 goes instead while at least one listed opponent is not likely void.
    // The count above 1 guarantees that this place still belongs to the suit.
    if (CountOpponentsVoidLikely(seat, suit, &listed) < listed) --place;
  }
  return PlayPlace(seat, place, 26);
}

// Leads a strong card in two stages: first the 10 from a suit that also has the As, then a high
// card from a suit with at least two sure tricks, one of them with a full card.
bool TrickBrain::GiveFullToPartner(int seat) {
  if (!ValidSeat(seat)) return false;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s)) continue;
    const Card ten = MakeCard(s, kPosTen);
    if (!HoldsCard(seat, ten) || !HoldsCard(seat, MakeCard(s, kPosAs))) continue;
    if (!IsBoss(seat, ten)) return PlayCardCode(seat, ten, 37);
    // Just the first suit with both As and 10 is examined. If its 10 is already boss, the search
    // moves to the second stage.
    break;
  }
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s) || SuitCount(seat, s) == 0) continue;
    const SuitEvaluation& e = seats[seat].evaluations[s];
    if (e.sureTricks < 2 || e.sureFullTricks < 1) continue;
    const Card as = MakeCard(s, kPosAs);
    // An As on top is held back and the second-highest card played, unless PlayedCardEarlier
    // reports the As. Another top card is played straight away.
    if (HighestOfSuit(seat, s) != as || PlayedCardEarlier(seat, as)) return PlayHighestCard(seat, s);
    if (SuitCount(seat, s) > 1) return PlaySecondHighestCard(seat, s);
  }
  return false;
}

// Collects the top cards of suitable plain suits and leaves the pick to PlayHighestNotInSelection.
// With the flag, suits whose two highest cards are identical come first, and m remembers the best
// point value among them. The filter admits suits with no likely trick, or a singleton with one
// likely but no sure trick.
bool TrickBrain::LeadHighFromChosenSuits(int seat, bool flag, bool filter) {
  if (!ValidSeat(seat)) return false;
  int16_t aSuits[4], aPlaces[4], bSuits[4], bPlaces[4];
  int na = 0, nb = 0, m = 0;
  for (int s = 0; s < 4; ++s) {
    const int held = SuitCount(seat, s);
    if (!IsPlainSuitOfGame(s) || held == 0) continue;
    const SuitEvaluation& e = seats[seat].evaluations[s];
    if (filter && !(e.likelyTricks == 0 || (held == 1 && e.sureTricks == 0 && e.likelyTricks == 1))) continue;
    const int last = SuitLastIndex(seat, s);
    if (!flag) {
      aSuits[na] = static_cast<int16_t>(s);
      aPlaces[na++] = static_cast<int16_t>(last);
    } else if (held < 2 || HandCard(seat, last) != HandCard(seat, last - 1)) {
      bSuits[nb] = static_cast<int16_t>(s);
      bPlaces[nb++] = static_cast<int16_t>(last);
    } else {
      aSuits[na] = static_cast<int16_t>(s);
      aPlaces[na++] = static_cast<int16_t>(last);
      if (CardPoints(HandCard(seat, last)) > m) m = CardPoints(HandCard(seat, last));
    }
  }
  // The unpaired suits wait until here because m is not final before the last suit has been seen.
  // Beside a pair of Koenigs, worth 4, a single 10 is added and a single Dame, worth 3, is not.
  // Without a pair m stays 0, so worthless top cards drop out.
  if (flag)
    for (int i = 0; i < nb; ++i)
      if (CardPoints(HandCard(seat, bPlaces[i])) > m) {
        aSuits[na] = bSuits[i];
        aPlaces[na++] = bPlaces[i];
      }
  return na > 0 && PlayHighestNotInSelection(seat, na, aSuits, aPlaces);
}

bool TrickBrain::LeadHighFromChosenSuitsA(int seat, bool flag) { return LeadHighFromChosenSuits(seat, flag, true); }

bool TrickBrain::LeadHighFromChosenSuitsB(int seat, bool flag) { return LeadHighFromChosenSuits(seat, flag, false); }

// Goes from strict to loose: filtered suits with the pair rule, filtered suits without it, then
// GiveFullToPartner. Dropping the filter altogether is kept for the double deck.
bool TrickBrain::LeadTacticSequence(int seat) {
  if (LeadHighFromChosenSuitsA(seat, true) || LeadHighFromChosenSuitsA(seat, false) || GiveFullToPartner(seat))
    return true;
  return IsDoubleDeck() && (LeadHighFromChosenSuitsB(seat, true) || LeadHighFromChosenSuitsB(seat, false));
}

// When all listed opponents are likely void in trumps, leading comes before discarding; otherwise
// the order is reversed. No listed opponent gives 0 == 0 and thus also the leading order.
bool TrickBrain::LeadOrDiscardFull(int seat) {
  int listed = 0;
  const int k = CountOpponentsVoidLikely(seat, kTrumpSuit, &listed);
  if (k == listed) return LeadTacticSequence(seat) || DiscardFullLeastLikelyToRun(seat);
  return DiscardFullLeastLikelyToRun(seat) || LeadTacticSequence(seat);
}

// No ranking takes place here. The flag is passed on and decides whether 10s are left out of the
// small cards.
bool TrickBrain::RankSuitsByVoids(int seat, bool flag) { return LeadLowBesideAce(seat, flag); }

// Writes the plain suits in which no seat other than the deciding one has its void bit set, and
// returns how many there are. The caller's array needs room for four entries; those past the
// returned count are not written.
int TrickBrain::ListUnvoidedSuits(int16_t* suits) const {
  int n = 0;
  for (int s = 0; s < 4; ++s) {
    if (!IsPlainSuitOfGame(s)) continue;
    bool anyVoid = false;
    for (int i = 0; i < SeatCount(); ++i)
      if (i != decidingSeat && (knowledge[i].voidBits & (1 << s)) != 0) anyVoid = true;
    if (!anyVoid) suits[n++] = static_cast<int16_t>(s);
  }
  return n;
}

}  // namespace brain
