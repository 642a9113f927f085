// Card choice in the games in which a seat wants to stay out of tricks:
// Betteln (the declarer must take no trick) and the game after all four
// seats passed (Ramsch or Leaster: every seat plays for itself).
#include <cstdlib>

#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

namespace {

// The all-passed flag wins over the kind bits: a game that carries both is not treated as Betteln,
// so StepDown then uses the game's own order.
bool BettelGame(const GameChoice& g) { return (g.kind & kKindMask) == kBetteln && !(g.kind & kAllPassedFlag); }

// Betteln order within a suit, lowest first.
constexpr int kBettelPositions[8] = {kPos7, kPos8, kPos9, kPosTen, kPosBube, kPosDame, kPosKoenig, kPosAs};

// A position that is not in the table yields 0, the same index as kPos7, so StepDown treats such a
// card as the bottom of its suit.
int BettelIndex(Card c) {
  for (int i = 0; i < 8; ++i)
    if (kBettelPositions[i] == Position(c)) return i;
  return 0;
}

}  // namespace

// ---- counts above and below a card ----

namespace {
// The next lower card of the card's effective suit in the game's order, 0 at
// the bottom.
Card StepDown(const SchafkopfBrainRules& b, Card c) {
  if (BettelGame(b.Game())) {
    // In Betteln the Ten stands between 9 and Bube: a Bube has index 4 and steps down to index 3,
    // the Ten. RawSuit keeps the walk within the printed suit.
    const int i = BettelIndex(c);
    return i > 0 ? MakeCard(RawSuit(c), kBettelPositions[i - 1]) : Card{0};
  }
  // NextLowerCard answers with an int, and zero or a negative number both become card 0, which
  // ends the walks below.
  const int n = b.NextLowerCard(c);
  return n > 0 ? static_cast<Card>(n) : Card{0};
}
}  // namespace

// Walks down from the top card of the effective suit until it meets the card, counting those
// neither played nor held by the seat. An invalid card or a suit without a top card gives 0.
int SchafkopfBrainRules::HigherCardsOut(int seat, Card card) const {
  if (!IsValidCard(card)) return 0;
  const int e = EffectiveSuit(card);
  const int top = TopCardOfSuit(e);
  if (top <= 0) return 0;
  int n = 0;
  // The guard ends the walk after 16 steps even if the card is not met on the way. Starting at the
  // As for a Dame in Betteln, with the As played and the Koenig in another hand, the result is 1.
  for (Card c = static_cast<Card>(top), guard = 0; c && c != card && guard < 16; c = StepDown(*this, c), ++guard)
    n += !IsCardPlayed(c, false) && !HoldsCardCode(seat, c);
  return n;
}

int SchafkopfBrainRules::LowerCardsOut(int seat, Card card) const {
  if (!IsValidCard(card)) return 0;
  const int e = EffectiveSuit(card);
  // With no card of the suit in hand this is 0, which the loop never meets, so the walk then goes
  // to the bottom.
  const Card ownLowest = static_cast<Card>(SuitCount(seat, e) > 0 ? LowestOfSuit(seat, e) : 0);
  int n = 0;
  int guard = 0;
  for (Card c = StepDown(*this, card); c && guard < 16; c = StepDown(*this, c), ++guard) {
    // For a higher card of the seat the count covers only the gap down to its lowest one. In
    // Betteln with 8 and Bube in hand and 7, 9 and Ten out, the Bube gets 2 and the 8 gets 1.
    if (c == ownLowest) break;
    n += !IsCardPlayed(c, false) && !HoldsCardCode(seat, c);
  }
  return n;
}

// The judging seat's style sets how readily a void is assumed: an estimate of 32 is a void for
// style 1 but not for style 2. An invalid judge counts as style 1, and an invalid seat is never
// void.
bool SchafkopfBrainRules::VoidByEstimate(int judge, int seat, int suit) const {
  if (!ValidSeat(seat)) return false;
  const int style = ValidSeat(judge) ? StyleOf(judge) : 1;
  const int threshold = style >= 2 || style < 0 ? 30 : 35;
  return EstimatedSuitHolding(seat, suit) < threshold;
}

int SchafkopfBrainRules::OutstandingMinusVoids(int seat, int suit) const {
  int n = OutstandingCountOfSuit(suit);
  // Goes from the next seat round to the leader, who is left out. If the seat itself leads, this
  // visits the three other seats. Each likely void takes one off the count.
  if (ValidSeat(leader))
    for (int s = NextSeat(seat), guard = 0; s != leader && guard < 4; s = NextSeat(s), ++guard)
      if (VoidByEstimate(seat, s, suit)) --n;
  // More seats can look void than there are cards outstanding, hence the floor at zero.
  return n < 0 ? 0 : n;
}

int SchafkopfBrainRules::SafeLowCount(int seat, int suit) {
  const int a = OutstandingMinusVoids(seat, suit);
  const int b = CountLowCardsOut(suit);
  // The smaller of the two counts wins, and a negative low count is ignored: 4 and 3 give 3, while
  // 4 and -1 give 4.
  return b >= 0 && b < a ? b : a;
}

// The cards of a suit lie side by side in the hand, and n counts from 0. Out of range gives card
// 0, so a caller may ask for the second card of a singleton.
Card SchafkopfBrainRules::NthOfSuit(int seat, int suit, int n) const {
  if (n < 0 || n >= SuitCount(seat, suit)) return 0;
  return HandCard(seat, SuitFirstIndex(seat, suit) + n);
}

void SchafkopfBrainRules::FillTrumpTable(int seat, TrumpTable& table) const {
  table = TrumpTable{};
  const int n = SuitCount(seat, kTrumpSuit);
  table.count = static_cast<int16_t>(n);
  // The place in hand is kept because RateSuit and the lead rules turn a table index back into a
  // hand index by adding it.
  table.firstIndex = static_cast<int16_t>(SuitFirstIndex(seat, kTrumpSuit));
  // Entries follow the hand order, and the lead rules take the last one as the highest trump.
  for (int i = 0; i < n && i < 12; ++i) {
    const Card c = HandCard(seat, table.firstIndex + i);
    table.lowerOut[i] = static_cast<int16_t>(LowerCardsOut(seat, c));
    table.higherOut[i] = static_cast<int16_t>(HigherCardsOut(seat, c));
  }
}

// Counts the suit's cards from the lowest upwards that an outstanding card can still beat.
int SchafkopfBrainRules::CountUnguardedLow(int seat, int suit) const {
  if (OutstandingCountOfSuit(suit) == 0) return 0;
  const int n = SuitCount(seat, suit);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // Cards run from low to high, so once nothing outstanding beats one card, nothing beats those
    // after it. Higher counts of 3, 1 and 0 give a result of 2.
    if (HigherCardsOut(seat, NthOfSuit(seat, suit, i)) == 0) break;
    ++count;
  }
  return count;
}

int SchafkopfBrainRules::SumUnguardedLow(int seat) const {
  int n = 0;
  for (int s = 0; s < kSuitSlots; ++s) n += CountUnguardedLow(seat, s);
  return n;
}

// Returns how well the suit suits a lead and stores in index the hand place of the card to lead.
// An empty suit returns 0 with index -1, which LeadByRating refuses to play.
float SchafkopfBrainRules::RateSuit(int seat, int suit, int16_t* index, const TrumpTable& table) const {
  *index = -1;
  if (suit == kTrumpSuit) {
    if (table.count == 0) return 0.0f;
    // The run counts trumps from the lowest while more cards are out below than above. It stops at
    // the first that fails, even if a later one would pass.
    int i = 0;
    while (i < table.count && table.lowerOut[i] > table.higherOut[i]) ++i;
    *index = table.firstIndex;
    if (i > 1) {
      *index = static_cast<int16_t>(table.firstIndex + 1);
      // A run of two or more leads the second trump and loses one point for each jump of more than
      // 2 between neighbours. Lower counts 3, 4, 7 in a run of three have one such jump, so the
      // rating is 2.
      float r = static_cast<float>(i);
      for (int k = 1; k < i; ++k)
        if (std::abs(table.lowerOut[k] - table.lowerOut[k - 1]) > 2) r -= 1.0f;
      return r;
    }
    return static_cast<float>(i);
  }
  const int n = SuitCount(seat, suit);
  if (n == 0) return 0.0f;
  const int first = SuitFirstIndex(seat, suit);
  *index = static_cast<int16_t>(first);
  auto low = [&](Card c) { return Position(c) <= kPos9; };
  auto full = [&](Card c) { return Position(c) == kPosTen || Position(c) == kPosAs; };
  // For a singleton c1 is card 0, which is harmless because case 1 looks at c0 alone.
  const Card c0 = NthOfSuit(seat, suit, 0), c1 = NthOfSuit(seat, suit, 1);
  float r;
  switch (n) {
    // A lone 7, 8 or 9 is a good lead, while a lone higher card rates below zero and LeadByRating
    // never picks it.
    case 1: r = low(c0) ? 1.0f : -1.0f; break;
    case 2:
      // Beside a 7 or 8 the upper card is the one to lead; beside a 9 or Koenig the index stays on
      // the lower card. An As or Ten as upper card costs a point: 8 and Koenig rate 2, 8 and As
      // rate 1.
      if (Position(c0) == kPos7 || Position(c0) == kPos8) {
        r = full(c1) ? 1.0f : 2.0f;
        *index = static_cast<int16_t>(first + 1);
      } else if (Position(c0) == kPos9 || Position(c0) == kPosKoenig) {
        r = full(c1) ? 1.0f : 2.0f;
      } else {
        r = 0.0f;
      }
      break;
    // The middle card decides: 7, 9, Koenig rates 2; 7, Bube, As rates 1; a Ten or As in the
    // middle rates 0.
    case 3: r = low(c1) ? 2.0f : full(c1) ? 0.0f : 1.0f; break;
    case 4: r = Position(c0) <= kPos8 ? 1.0f : 0.0f; break;
    case 5: r = Position(c0) == kPos7 ? 1.0f : 0.0f; break;
    case 6: r = 0.0f; break;
    default: r = -1.0f; break;
  }
  // With more than two cards of the suit still out the lowest card is led after all. With 8 and
  // Koenig in hand and three cards out, the index goes back to the 8 while the rating stays 2.
  if (*index >= 0 && OutstandingCountOfSuit(suit) > 2) *index = static_cast<int16_t>(first);
  return r;
}

// The table must come from FillTrumpTable for the same seat and hand, since RateSuit takes the
// trump counts from it and not from the hand.
void SchafkopfBrainRules::RateAll(int seat, SuitRatings& out, const TrumpTable& table) const {
  for (int s = 0; s < kSuitSlots; ++s) out.rating[s] = RateSuit(seat, s, &out.index[s], table);
}

// Leads a high trump from a short trump holding. The first form needs a top trump that nothing
// outstanding beats; the second needs one that exactly one card beats, and then leads the trump
// below it.
bool SchafkopfBrainRules::LeadTrumpIfFew(int seat, bool second, const TrumpTable& table) {
  const int n = table.count;
  if (n == 0) return false;
  const int top = n - 1;
  if (!second) {
    if (table.higherOut[top] != 0) return false;
  } else {
    if (table.higherOut[top] != 1) return false;
    // If the next trump also has just that one card above it, the two are equals and the second
    // form does not apply.
    if (n >= 2 && table.higherOut[top - 1] == 1) return false;
  }
  const bool bothPlayed = IsCardPlayed(CardOfRuleTrumpSuit(kPosAs), false) && IsCardPlayed(CardOfRuleTrumpSuit(kPosTen), false);
  // Until both the As and the Ten of the rule trump suit are played, the seat may hold at most a
  // third of the outstanding number, rounded down: 3 trumps against 9 pass, 3 against 8 do not.
  if (!bothPlayed && n > OutstandingCountOfSuit(kTrumpSuit) / 3) return false;
  const int place = table.firstIndex + (second && n >= 2 ? top - 1 : top);
  return PlayPlace(seat, place, kReasonGiveLeadAway);
}

bool SchafkopfBrainRules::LeadLoneSafeSuit(int seat, const SuitRatings& ratings) {
  // RateSuit gives a lone plain card 1 or -1, so a rating of exactly 0 here comes from a lone
  // trump with no more cards below it than above. The first match decides, whether or not the move
  // succeeds.
  for (int s = 0; s < kSuitSlots; ++s)
    if (SuitCount(seat, s) == 1 && ratings.rating[s] == 0.0f && OutstandingCountOfSuit(s) > 2)
      return PlayPlace(seat, SuitFirstIndex(seat, s), kReasonLoneSafeSuit);
  return false;
}

bool SchafkopfBrainRules::LeadByRating(int seat, const SuitRatings& ratings) {
  auto play = [&](int s) { return ratings.index[s] >= 0 && PlayPlace(seat, ratings.index[s], kReasonGiveLeadAway); };
  // Ratings are whole numbers held as floats, so the exact comparisons work. Plain suits reach 2
  // at most, so the second round is for long trump runs; ratings of 0 and below are never led.
  for (int s = 0; s < kSuitSlots; ++s)
    if (ratings.rating[s] == 2.0f && play(s)) return true;
  for (int s = 0; s < kSuitSlots; ++s)
    if (ratings.rating[s] > 2.0f && play(s)) return true;
  for (int s = 0; s < kSuitSlots; ++s)
    if (ratings.rating[s] == 1.0f && play(s)) return true;
  return false;
}

// Sheds the highest card that still loses to best. If even the lowest card is not beaten, the
// lowest is played.
bool SchafkopfBrainRules::PlayHighestBelow(int seat, int suit, Card best) {
  const int n = SuitCount(seat, suit);
  if (n == 0) return false;
  const int first = SuitFirstIndex(seat, suit);
  for (int i = 0; i < n; ++i) {
    const Card c = HandCard(seat, first + i);
    // The first card that best does not beat marks the limit, and the one before it goes. In
    // Betteln with 7, 9 and Koenig under a Ten, the Koenig stops the loop and the 9 is played.
    if (best && !CardBeats(best, c)) return PlayPlace(seat, i == 0 ? first : first + i - 1, kReasonLowestCard);
  }
  // Reached when best beats the whole holding or when there is no best card: the highest of the
  // suit goes.
  return PlayPlace(seat, first + n - 1, kReasonLowestCard);
}

bool SchafkopfBrainRules::PlaySuitByRunOut(int seat, int suit, Card best) {
  TrumpTable table;
  FillTrumpTable(seat, table);
  SuitRatings ratings;
  RateAll(seat, ratings, table);
  // Suits are sorted by length minus rating: first a difference of 1, then 2, then more. 8 and As
  // rate 1 and come first; a lone As rates -1 and comes second; a lone 7 has difference 0 and is
  // passed over.
  for (int pass = 0; pass < 3; ++pass) {
    // Within a pass the suit whose top card ranks highest is emptied first; on equal rank the
    // lower suit number goes first.
    for (int rank = 8; rank >= LowestRankInDeck(); --rank) {
      for (int s = 0; s < 4; ++s) {
        const int n = SuitCount(seat, s);
        if (n == 0) continue;
        const float d = static_cast<float>(n) - ratings.rating[s];
        const bool inPass = pass == 0 ? d == 1.0f : pass == 1 ? d == 2.0f : d > 2.0f;
        if (!inPass || Position(HighestOfSuit(seat, s)) != rank) continue;
        if (PlayHighestCard(seat, s)) return true;
      }
    }
  }
  // A suit of -1, passed when there is no best card, or the trump suit switches this fallback off.
  if (suit >= 0 && suit <= 3 && SuitCount(seat, suit) > 0) return PlayHighestBelow(seat, suit, best);
  return false;
}

// Throws a card of the given rank from a suit in which some other seat looks void, judged by a
// fixed limit of 35 and not by the style as in VoidByEstimate.
bool SchafkopfBrainRules::ThrowRankToVoid(int seat, int rank) {
  for (int s = 0; s < 4; ++s) {
    if (s == Game().trumpSuit && !BettelGame(Game())) continue;
    const int n = SuitCount(seat, s);
    const int first = SuitFirstIndex(seat, s);
    for (int i = 0; i < n; ++i) {
      const Card c = HandCard(seat, first + i);
      if (Position(c) != rank) continue;
      bool otherVoid = false;
      for (int o = 0; o < 4; ++o)
        if (o != seat && seats[o].partyFlag != seats[seat].partyFlag && EstimatedSuitHolding(o, s) < 35) otherVoid = true;
      // The loop above looks only at seats of the other party. In Betteln and after four passes
      // any other seat counts, whatever its party flag.
      if (BettelGame(Game()) || (Game().kind & kAllPassedFlag))
        for (int o = 0; o < 4; ++o)
          if (o != seat && EstimatedSuitHolding(o, s) < 35) otherVoid = true;
      if (!otherVoid) continue;
      // An As passes one more test than the other ranks: PlayedCardEarlier must agree.
      if (rank == kPosAs && !PlayedCardEarlier(seat, c)) continue;
      if (PlayPlace(seat, first + i, kReasonThrowRank)) return true;
    }
  }
  return false;
}

bool SchafkopfBrainRules::PlayTrumpChoiceOverSuits(int seat) {
  // The trump suit is asked first, then the plain suits downwards, so this serves as the last
  // resort when the finer rules found nothing.
  for (int s = kTrumpSuit; s >= 0; --s)
    if (SuitCount(seat, s) > 0 && PlayTrumpChoice(seat, s)) return true;
  return false;
}

bool SchafkopfBrainRules::DiscardTrumpStep(int seat, Card best) {
  // The step is for a trick that no trump holds yet; with an empty trick or no trump in hand there
  // is nothing to decide.
  if (!best || IsTrump(best) || SuitCount(seat, kTrumpSuit) == 0) return false;
  TrumpTable table;
  FillTrumpTable(seat, table);
  SuitRatings ratings;
  RateAll(seat, ratings, table);
  float sum = 0.0f;
  for (float r : ratings.rating) sum += r;
  // Ratings of opposite sign can cancel, so a zero sum does not require every suit to be rated 0.
  if (sum == 0.0f) return false;
  const int l = EffectiveSuit(LeadCard());
  const int points = TrickPoints(false);
  const int trumps = SuitCount(seat, kTrumpSuit);
  // More than a third of the outstanding trumps counts as many: against 9 out it takes 4. A
  // holding more than 2 above its trump rating counts too.
  const bool manyTrumps = trumps * 3 > OutstandingCountOfSuit(kTrumpSuit) ||
                          static_cast<float>(trumps) - ratings.rating[kTrumpSuit] > 2.0f;
  // Points expected from a seat's best card in the led suit; no believed card adds nothing.
  auto believed = [&](int s) {
    const int top = BelievedTopCard(s, l);
    return top > 0 ? CardPoints(static_cast<Card>(top)) : 0;
  };
  switch (TrickPosition(seat)) {
    case 2:
      // Two seats are still to play, so their expected points are added before the limit of 12: 4
      // in the trick plus 3 and 4 makes 11, and the seat trumps.
      if (SuitLikelyRuns(l) && points + believed(NextSeat(seat)) + believed(NextSeat(NextSeat(seat))) <= 12)
        return PlayHighestCard(seat, kTrumpSuit);
      return false;
    case 3:
      if (!manyTrumps || points > 12) return false;
      if (SuitLikelyRuns(l) && points + believed(NextSeat(seat)) <= 12) return PlayHighestCard(seat, kTrumpSuit);
      // If the led suit is unlikely to run, the limit falls from 12 to 6 points already in the
      // trick.
      if (!SuitLikelyRuns(l) && points <= 6) return PlayHighestCard(seat, kTrumpSuit);
      return false;
    case 4: return manyTrumps && points <= 12 && PlayHighestCard(seat, kTrumpSuit);
    default: return false;
  }
}

// Tries the discards from the most urgent to the least; each rule returns at once when it has
// played, so the order is the priority.
bool SchafkopfBrainRules::DiscardAvoidingTricks(int seat, Card best) {
  if (PlayPlainAce(seat, false)) return true;
  if (DiscardTrumpStep(seat, best)) return true;
  const int s = best ? EffectiveSuit(best) : -1;
  if (PlaySuitByRunOut(seat, s, best) || ThrowRankToVoid(seat, kPosAs)) return true;
  const bool bettel = BettelGame(Game());
  // Outside Betteln the Ten goes right after the As. In Betteln it ranks below the Bube and so
  // waits until Koenig, Dame and Bube have been tried.
  if (!bettel && ThrowRankToVoid(seat, kPosTen)) return true;
  if (ThrowRankToVoid(seat, kPosKoenig)) return true;
  if (bettel && (ThrowRankToVoid(seat, kPosDame) || ThrowRankToVoid(seat, kPosBube) || ThrowRankToVoid(seat, kPosTen)))
    return true;
  if (ThrowRankToVoid(seat, kPos9) || ThrowRankToVoid(seat, kPos8)) return true;
  return PlayTrumpChoiceOverSuits(seat);
}

bool SchafkopfBrainRules::LeadAllPassed(int seat) {
  TrumpTable table;
  FillTrumpTable(seat, table);
  const int u = SumUnguardedLow(seat);
  SuitRatings ratings;
  RateAll(seat, ratings, table);
  float r = 0.0f;
  for (float x : ratings.rating) r += x;
  if (LeadTrumpIfFew(seat, false, table)) return true;
  auto smallTrump = [&] {
    // Leads the second-lowest trump if at most 3 outstanding trumps lie between it and the lowest.
    return table.count > 1 && table.lowerOut[1] <= 3 && PlayPlace(seat, table.firstIndex + 1, kReasonSmallTrump);
  };
  // Both branches try the same three moves. Two or more unguarded cards, or none with a rating sum
  // above 1, put the lone card last; otherwise it comes first.
  if ((u == 0 && r > 1.0f) || (u > 0 && u != 1)) {
    if (smallTrump() || LeadByRating(seat, ratings) || LeadLoneSafeSuit(seat, ratings)) return true;
  } else if (LeadLoneSafeSuit(seat, ratings) || smallTrump() || LeadByRating(seat, ratings)) {
    return true;
  }
  // The form that leaves one higher trump out is kept until the other leads have failed.
  if (table.count > 1 && LeadTrumpIfFew(seat, true, table)) return true;
  return PlayTrumpChoiceOverSuits(seat);
}

bool SchafkopfBrainRules::FollowAllPassed(int seat, Card lead) {
  const int s = EffectiveSuit(lead);
  const Card best = TrickWinningCard();
  const int points = TrickPoints(false);
  if (s == kTrumpSuit) {
    const int u = SumUnguardedLow(seat);
    const int position = TrickPosition(seat);
    if (position <= 3) {
      if (u > 0 && SafeLowCount(seat, kTrumpSuit) == 3) {
        // While neither the As nor the Ten of the rule trump suit has been played, the seat tries
        // to stay under the best card; after that it plays its highest trump only on fewer than 6
        // points.
        const bool open = !IsCardPlayed(CardOfRuleTrumpSuit(kPosAs), false) && !IsCardPlayed(CardOfRuleTrumpSuit(kPosTen), false);
        if (open) {
          if (PlayHighestBelow(seat, kTrumpSuit, best) || PlayHighestCard(seat, kTrumpSuit)) return true;
        } else if (points < 6 && PlayHighestCard(seat, kTrumpSuit)) {
          return true;
        }
      }
    } else if (u == 0) {
      // Last to play with no unguarded low card: above 9 points the seat ducks if it can,
      // otherwise it uses its highest trump.
      if (points > 9) {
        if (PlayHighestBelow(seat, kTrumpSuit, best) || PlayHighestCard(seat, kTrumpSuit)) return true;
      } else if (((CountUnguardedLow(seat, kTrumpSuit) == 0 && SuitCount(seat, kTrumpSuit) >= 2) || points < 11) &&
                 PlayHighestCard(seat, kTrumpSuit)) {
        return true;
      }
    }
    return PlayHighestBelow(seat, kTrumpSuit, best) || PlayTrumpChoice(seat, kTrumpSuit);
  }
  // A plain card cannot win once the trick is trumped, so the highest one can go without taking
  // it.
  if (best && IsTrump(best)) return PlayHighestCard(seat, s);
  if (SuitCount(seat, s) > 1) {
    const Card second = NthOfSuit(seat, s, 1);
    const int l = OutstandingMinusVoids(seat, s);
    const int h = SafeLowCount(seat, s);
    const int secondPlace = SuitFirstIndex(seat, s) + 1;
    // Once likely voids are taken off, no card of the suit is expected from the others. The second
    // card is played unless a higher one is still out, in which case the seat ducks.
    if (l == 0) {
      if (HigherCardsOut(seat, second) > 0) return PlayHighestBelow(seat, s, best);
      return PlayPlace(seat, secondPlace, kReasonSecondLowest);
    }
    if (l == 1) {
      if (points > 9) return PlayHighestBelow(seat, s, best);
      return PlayPlace(seat, secondPlace, kReasonSecondLowest);
    }
    // The second card would take the lead but can still be beaten. It is risked only up to 14
    // points, with exactly one higher card out and a low count other than 3.
    if (HigherCardsOut(seat, second) > 0 && best && !CardBeats(best, second)) {
      if (points <= 14 && h != 3 && HigherCardsOut(seat, second) < 2)
        return PlayPlace(seat, secondPlace, kReasonSecondLowest);
      return PlayPlace(seat, SuitFirstIndex(seat, s), kReasonLowestCard);
    }
    return PlayPlace(seat, secondPlace, kReasonSecondLowest);
  }
  return PlayTrumpChoice(seat, s);
}

bool SchafkopfBrainRules::PlayAllPassed() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  if (d == leader) return LeadAllPassed(d);
  // The leader's slot in the trick holds the led card, whose suit must be followed; a discard
  // looks at the winning card instead.
  if (CanFollowLead(d)) return FollowAllPassed(d, static_cast<Card>(trickCards[leader]));
  return DiscardAvoidingTricks(d, TrickWinningCard());
}

// ---- playing under a card ----

bool SchafkopfBrainLayer3::PlayUnderOrLowest(int seat, Card best) {
  if (!IsValidCard(best)) return false;
  const int s = EffectiveSuit(best);
  const Card own = LowestOfSuit(seat, s);
  if (!own) return false;
  // The lower of the own lowest card and best. If nothing is out below that, no one else can go
  // under it and PlayTrumpChoice decides.
  const Card from = CardBeats(own, best) ? own : best;
  if (LowerCardsOut(seat, from) == 0) return PlayTrumpChoice(seat, s);
  // Equal higher counts mean that no outstanding card lies between the two. With a Dame as best
  // and only the As out above it, an own Koenig also counts 1 and is played.
  const int target = HigherCardsOut(seat, best);
  const int n = SuitCount(seat, s);
  const int first = SuitFirstIndex(seat, s);
  for (int i = 0; i < n; ++i) {
    const Card c = HandCard(seat, first + i);
    if (HigherCardsOut(seat, c) == target) return PlayPlace(seat, first + i, kReasonHigherNoGap);
  }
  // No card is level with best; nothing is played and the caller goes on to its next rule.
  return false;
}

// ---- Betteln ----

bool SchafkopfBrainTactics::PlayBettelDeclarer() {
  const int d = Decider();
  if (d == leader) return LeadBettel();
  const Card best = BestCard();
  if (CanFollowLead(d)) {
    const int s = EffectiveSuit(best);
    // The declarer gets rid of its highest card that still stays under the trick.
    return PlayHighestBelow(d, s, best) || PlayTrumpChoice(d, s);
  }
  return DiscardAvoidingTricks(d, best);
}

bool SchafkopfBrainTactics::LeadBettel() {
  const int d = Decider();
  TrumpTable table;
  FillTrumpTable(d, table);
  SuitRatings ratings;
  RateAll(d, ratings, table);
  if (LeadByRating(d, ratings)) return true;
  // No suit rated for a lead: the lowest card of the longest suit.
  int best = -1;
  // The strict comparison keeps the lower suit number on equal length: lengths 2, 3, 3, 0 choose
  // suit 1.
  for (int s = 0; s < 4; ++s)
    if (SuitCount(d, s) > 0 && (best < 0 || SuitCount(d, s) > SuitCount(d, best))) best = s;
  return best >= 0 && PlayTrumpChoice(d, best);
}

bool SchafkopfBrainTactics::PlayBettelOpponent() {
  const int d = Decider();
  if (d == leader) return LeadAgainstBettel();
  if (CanFollowLead(d)) return FollowAgainstBettel(Lead());
  return DiscardAgainstBettel(BestCard());
}

bool SchafkopfBrainTactics::LeadAgainstBettel() {
  const int d = Decider();
  TrumpTable table;
  FillTrumpTable(d, table);
  SuitRatings ratings;
  RateAll(d, ratings, table);
  for (int s = 0; s < 4; ++s) {
    // The first round wants a suit that is likely to run, has cards out and is rated above 0. The
    // later loops drop first the run test and then the rating, so a seat with plain cards still
    // finds a lead.
    if (OutstandingCountOfSuit(s) == 0 || !SuitLikelyRuns(s) || SuitCount(d, s) == 0 || ratings.rating[s] <= 0.0f)
      continue;
    // With the declarer estimated almost empty in the suit the choice is final: the result is
    // returned even if nothing was played.
    if (EstimatedSuitHolding(soloist, s) < 2) return PlayTrumpChoice(d, s);
    if (ratings.index[s] >= 0 && PlayPlace(d, ratings.index[s], kReasonGiveLeadAway)) return true;
  }
  for (int s = 0; s < 4; ++s)
    if (SuitCount(d, s) > 0 && ratings.rating[s] > 0.0f && PlayTrumpChoice(d, s)) return true;
  for (int s = 0; s < 4; ++s)
    if (SuitCount(d, s) > 0 && PlayTrumpChoice(d, s)) return true;
  return false;
}

bool SchafkopfBrainTactics::FollowAgainstBettel(Card lead) {
  const int d = Decider();
  const int s = EffectiveSuit(lead);
  const Card best = BestCard();
  const Card own = LowestOfSuit(d, s);
  const int declarer = soloist;
  // Card 0 stands for a declarer that has not played yet, which the cases below test.
  const Card declarerCard = ValidSeat(declarer) ? static_cast<Card>(trickCards[declarer]) : Card{0};
  // True when the seat can stay under the declarer's card and so leave the trick to it.
  const bool declarerBeatsOwn = declarerCard && own && CardBeats(declarerCard, own);
  int partnersVoid = 0;
  for (int p = 0; p < 4; ++p)
    if (p != d && p != declarer && VoidByEstimate(d, p, s)) ++partnersVoid;
  switch (Position()) {
    case 2:
      if (leader == declarer) {
        if (declarerBeatsOwn) {
          if (!SafetyFlag()) {
            if (PlayTrumpChoice(d, s)) return true;
          } else {
            const int below = LowerCardsOut(d, lead);
            // With the safety flag set, ducking needs either no lower card out and no void
            // partner, or lower cards out. A single lower card is not enough if both partners look
            // void.
            if (((below == 0 && partnersVoid == 0) || (below > 0 && (below != 1 || partnersVoid < 2))) &&
                PlayTrumpChoice(d, s))
              return true;
          }
        }
      } else {
        const int after = NextSeat(d);
        // A likely void partner behind cannot go under or over in the suit, so the seat also tries
        // PlayTrumpChoice before giving its highest card.
        if (after != declarer && VoidByEstimate(d, after, s)) {
          if (PlayUnderOrLowest(d, best) || PlayTrumpChoice(d, s)) return true;
        } else if (PlayUnderOrLowest(d, best)) {
          return true;
        }
      }
      break;
    case 3:
      // The declarer holds the trick so far, and the seat tries to keep it there. If the last seat
      // looks void, a lower card must still be out for that.
      if (declarerCard && CurrentTrickWinner(PreviousSeat(d)) == declarer) {
        if (declarerBeatsOwn) {
          if (!VoidByEstimate(d, NextSeat(d), s)) {
            if (PlayUnderOrLowest(d, best) || PlayTrumpChoice(d, s)) return true;
          } else if (LowerCardsOut(d, lead) > 0 && PlayTrumpChoice(d, s)) {
            return true;
          }
        }
      } else if (!declarerCard && PlayUnderOrLowest(d, best)) {
        return true;
      }
      break;
    case 4:
      if (CurrentTrickWinner(PreviousSeat(d)) == declarer && declarerBeatsOwn && PlayTrumpChoice(d, s)) return true;
      break;
    default: break;
  }
  // Where no case has ducked, the seat uses the trick to get rid of its highest card of the suit.
  return PlayHighestCard(d, s);
}

bool SchafkopfBrainTactics::DiscardAgainstBettel(Card best) {
  const int d = Decider();
  if (PlayPlainAce(d, false)) return true;
  if (DiscardTrumpStep(d, best)) return true;
  // Passing -1 for an empty best keeps PlaySuitByRunOut from falling back on a suit that does not
  // exist.
  if (PlaySuitByRunOut(d, best ? EffectiveSuit(best) : -1, best) || DiscardFullLeastLikelyToRun(d)) return true;
  if (DiscardCardValue(d, kRankKoenig, false) || DiscardCardValue(d, kRank9, false) || DiscardCardValue(d, kRank8, false))
    return true;
  return PlayTrumpChoiceOverSuits(d);
}

}  // namespace schafkopf
