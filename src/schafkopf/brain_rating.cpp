// Hand rating and the choice of game of a Schafkopf computer seat. A rating
// is 8, 16, 24, 32 or 40 (8 the strongest) or 0 (not to be played).
#include <cstring>

#include "schafkopf/schafkopf_brain.h"

namespace schafkopf {

using namespace brain;

namespace {

// Each suit has its own bit in the rank masks, so 80 = 64 + 16 means that the Eichel and the Gras
// card of a rank are held.
constexpr int kBitSchellen = 1, kBitHerz = 4, kBitGras = 16, kBitEichel = 64;

// One step up the scale, with 8 as the end. The default also turns 0 into 32, which
// RatingCommonLastStep relies on to lift a leading hand without losers into a playable game.
int Stronger(int r) {
  switch (r) {
    case 8: return 8;
    case 16: return 8;
    case 24: return 16;
    case 32: return 24;
    default: return 32;
  }
}

// One step down the scale. A 32 drops to 0 and not to 40, so 40 arises only where EvaluateSoloA
// returns it directly.
int Weaker(int r) {
  switch (r) {
    case 8: return 16;
    case 16: return 24;
    case 24: return 32;
    default: return 0;
  }
}

bool Has(int mask, int bit) { return (mask & bit) != 0; }

// The candidates in index order: the game of each rating slot.
struct Candidate {
  // The value 4 marks games that name no trump suit.
  int suit;
  uint32_t kind;
};
// The position in this table is the slot number in ratings, and ChooseGame addresses many slots by
// plain numbers, so entries cannot be moved without changing it too. The Farbsolo suits stand in
// the order 0, 2, 3, 1, unlike the other suit games, and must be looked up through CandidateIndex.
// Slot 0 is no game.
constexpr Candidate kCandidates[kRatingCount] = {
    {4, 0},
    {0, kFarbsolo}, {2, kFarbsolo}, {3, kFarbsolo}, {1, kFarbsolo},
    {4, kWenz}, {4, kGeier},
    {0, kFarbWenz}, {1, kFarbWenz}, {2, kFarbWenz}, {3, kFarbWenz},
    {0, kFarbGeier}, {1, kFarbGeier}, {2, kFarbGeier}, {3, kFarbGeier},
    {0, kReinesFarbsolo}, {1, kReinesFarbsolo}, {2, kReinesFarbsolo}, {3, kReinesFarbsolo},
    {4, kBetteln},
    {4, kWenzKoenig}, {4, kGeierWenz}, {4, kWenzGeier}, {4, kKoenigSolo}, {4, kGeierWenzKoenig},
    {0, kPartnerCardGame},
};

// The search starts at 1 to pass over the empty slot 0. For games without a choice of suit the
// suit argument is ignored, and an unknown kind gives -1.
int CandidateIndex(int suit, uint32_t kind) {
  for (int i = 1; i < kRatingCount; ++i) {
    const Candidate& c = kCandidates[i];
    if (c.kind != kind) continue;
    const bool suitKind = kind == kFarbsolo || kind == kFarbWenz || kind == kFarbGeier || kind == kReinesFarbsolo;
    if (!suitKind || c.suit == suit) return i;
  }
  return -1;
}

}  // namespace

// Spreads the seat kinds over five styles in rotation: kind 5 gives 5, kind 7 gives (7 - 1) % 5 +
// 1 = 2. An invalid seat or a kind below 1 plays style 2.
int SchafkopfBrainBase::Style(int seat) const {
  const int k = ValidSeat(seat) ? seats[seat].seatKind : 0;
  return k >= 1 ? (k - 1) % 5 + 1 : 2;
}

bool SchafkopfBrainBase::LeadFlagOrRule(int seat) const {
  return (ValidSeat(seat) && seats[seat].leadFlag != 0) || seat == leader || EvaluatorRuleSwitch() != 0;
}

// Both sums read what the last analysis left in the seat record, so they belong to the candidate
// last passed to PrepareCandidate. The seat is not checked here and must be valid.
int SchafkopfBrainBase::SumSure(int seat) const { return SumSuitEvaluations(seats[seat].evaluations).sureTricks; }
int SchafkopfBrainBase::SumSureLeading(int seat) const {
  return SumSuitEvaluations(seats[seat].evaluations).likelyTricks;
}

// Sorts, counts and rates the hand for a candidate game. The trump record of
// the evaluation stays zero: the raters count the trumps themselves (the
// trump count, the extra tricks of the trump ranks), so S and W are the
// tricks of the plain suits alone.
void SchafkopfBrainBase::PrepareCandidate(int seat, const GameChoice& candidate) {
  // The candidate stays set as the current game and the record of the previous candidate is
  // overwritten. ChooseGame therefore saves the real game first and puts it back at the end.
  SetGame(candidate);
  AnalyseForCandidate(seats[seat], seat, candidate);
}

// Corrects a rating that was based on trumps by the number of losers, the cards that are neither
// trumps nor sure plain tricks. Eight cards with 6 trumps and 1 sure trick leave 1 loser. With
// flag set, a playable rating skips this count, and isB then only lowers an 8 to 16.
int SchafkopfBrainBase::RatingCommonLastStep(int seat, int r, int trumps, bool flag, bool isB, bool isD) {
  if (flag && r != 0) return isB && r == 8 ? 16 : r;
  // A leading seat may go on with 0, because a hand without losers still becomes 32 below.
  if (!SeatLeads(seat) && r == 0) return 0;
  int n = CardsPerHand() - trumps - SumSure(seat);
  if (n < 0) n = 0;
  switch (n) {
    // Without losers the rating gains a step, but 16 stays 16, so 8 comes only from an 8.
    case 0: return r == 16 ? 16 : Stronger(r);
    case 1: return r == 8 ? 16 : r;
    case 2:
      // With two losers, isD lets only 8 and 16 survive, as 16 and 24. Without it a 24 also
      // survives, as 32.
      if (isD) return r == 8 || r == 16 ? Weaker(r) : 0;
      return Weaker(r);
    default: return 0;
  }
}

// Rates the games with a single trump rank. r is the number of such cards held and x the tricks
// expected from them; x plus the plain tricks gives the total that picks the rating.
int SchafkopfBrainBase::EvaluateSoloA(int seat, const GameChoice& candidate, bool flag) {
  PrepareCandidate(seat, candidate);
  const SeatRecord& rec = seats[seat];
  const uint32_t k = candidate.kind & kKindMask;
  const int slot = k == kWenz ? kMaskBube : k == kGeier ? kMaskDame : kMaskKoenig;
  const int r = rec.rankCounts[slot], m = rec.rankMasks[slot];
  if (r < 2) return 0;
  const bool leads = SeatLeads(seat);
  const bool bold = Bold(seat);
  const int style = Style(seat);
  int x;
  // Without the Eichel card the highest trump is in another hand, which costs one expected trick
  // and makes two trumps too few. With it, two trumps count fully only if the second is the Gras
  // card.
  if (!Has(m, kBitEichel)) {
    if (r == 2) return 0;
    x = r - 1;
  } else if (r == 2) {
    x = Has(m, kBitGras) ? 2 : 1;
  } else {
    x = leads || Has(m, kBitGras) || bold ? r : r - 1;
  }
  // A seat that does not lead adds its sure tricks only. For example, Eichel and Gras (x = 2) with
  // 5 sure tricks make 7, which rates 24 because there are fewer than three trumps.
  if (!leads) {
    int s = SumSure(seat) + x;
    if (s > 8) s = 8;
    switch (s) {
      case 8: return r >= 3 ? 8 : 16;
      case 7: return r < 3 ? 24 : 16;
      case 6: {
        if (r >= 3) return 24;
        bool longSuit = false;
        for (int i = 0; i < 4; ++i) longSuit = longSuit || rec.counts[i] >= 4;
        // Two trumps and six tricks normally give 32. From expert level on, a plain suit of four
        // or more cards makes only a bold seat keep that; the others get 40 with flag set and 0
        // without.
        if (SeatAtLeastExpert(seat) && longSuit) return bold ? 32 : (flag ? 40 : 0);
        return 32;
      }
      case 5: return x >= 3 && style == 1 ? 32 : 0;
      default: return 0;
    }
  }
  // The leading seat adds the likely tricks, and its totals are rated more generously: 7 gives 16
  // here, whatever the number of trumps.
  int t = SumSureLeading(seat) + x;
  if (t > 8) t = 8;
  if (t == 8) return 8;
  if (t == 7) return 16;
  if (t == 6) return x >= 2 ? 24 : 32;
  int tens = 0;
  for (int i = 0; i < 8; ++i) tens += rec.hand[i] && Position(rec.hand[i]) == kPosTen;
  // Five tricks are enough only with three of them from trumps, and then for style 1, or for style
  // 2 with two tens. Failing that, flag can still bring the marginal 40 with two trump tricks.
  if (t == 5 && x >= 3 && (style == 1 || (style == 2 && tens >= 2))) return 32;
  if (flag && t >= 5 && x >= 2) return 40;
  return 0;
}

// Rates the games with two trump ranks, where first stands above second. The rating goes by the
// total t, then by the number c1 of the higher rank, then by whether its two best cards, Eichel
// and Gras, are held.
int SchafkopfBrainBase::EvaluateSoloB(int seat, const GameChoice& candidate, bool flag) {
  PrepareCandidate(seat, candidate);
  const SeatRecord& rec = seats[seat];
  const uint32_t k = candidate.kind & kKindMask;
  const int first = k == kGeierWenz ? kMaskDame : kMaskBube;
  const int second = k == kWenzKoenig ? kMaskKoenig : k == kGeierWenz ? kMaskBube : kMaskDame;
  const int c1 = rec.rankCounts[first], m1 = rec.rankMasks[first];
  const int c2 = rec.rankCounts[second], m2 = rec.rankMasks[second];
  const int t = c1 + c2;
  const bool lfr = LeadFlagOrRule(seat);
  const bool e = Has(m1, kBitEichel), g = Has(m1, kBitGras);
  int r = 0;
  switch (t) {
    case 0: case 1: case 2: r = 0; break;
    // Three trumps need the two highest cards and the lead flag, the lead or the rule switch.
    // Unless flag is set, the last step keeps a 32 only with one loser at most, so of the five
    // plain cards in an eight-card hand at least four must be sure tricks.
    case 3: r = lfr && e && g ? (Bold(seat) || Has(m1, kBitHerz) ? 32 : 0) : 0; break;
    case 4:
      if (c1 == 2) r = e && (Has(m2, kBitEichel) || Has(m2, kBitGras)) ? 32 : 0;
      else if (c1 == 3) r = e ? 24 : 32;
      else if (c1 == 4) r = 24;
      else r = 0;
      break;
    case 5:
      if (c1 == 1) r = e ? 24 : 32;
      else if (c1 == 2) r = e && g ? 16 : (e || g) ? 24 : 32;
      else if (c1 == 3) r = e && g ? 16 : 24;
      else if (c1 == 4) r = lfr ? 8 : 16;
      else r = 0;
      break;
    case 6:
      if (c1 == 1 || c1 == 2) r = e ? 16 : 24;
      else if (c1 == 3) r = e && g ? (lfr ? 8 : 16) : (e ? 16 : 24);
      else if (c1 == 4) r = 8;
      else r = 0;
      break;
    case 7: r = e && lfr ? 8 : 16; break;
    // Eight trumps leave no plain cards, so the loser count is skipped.
    default: return 8;
  }
  return RatingCommonLastStep(seat, r, t, flag, true, false);
}

// Ober, Unter and Koenig are all trumps here, so the total is the sum of the three rank counts,
// and at least five are needed.
int SchafkopfBrainBase::EvaluateSoloC(int seat, const GameChoice& candidate, bool flag) {
  PrepareCandidate(seat, candidate);
  const SeatRecord& rec = seats[seat];
  const int o = rec.rankCounts[kMaskDame], u = rec.rankCounts[kMaskBube], kk = rec.rankCounts[kMaskKoenig];
  const int mo = rec.rankMasks[kMaskDame], mu = rec.rankMasks[kMaskBube];
  const int t = o + u + kk;
  const bool egh = Has(mo, kBitEichel) && Has(mo, kBitGras) && Has(mo, kBitHerz);
  const bool eg = Has(mo, kBitEichel) && Has(mo, kBitGras);
  if (t < 5) return 0;
  // A hand of trumps only has no plain losers and is rated by its Obers alone. A single Ober gives
  // 16 if it is Eichel, 24 for Gras or Herz, and 32 for Schellen.
  if (t >= 8) {
    if (o == 4 || (o == 3 && egh)) return 8;
    if (o == 3 || o == 2) return 16;
    if (o == 1) return Has(mo, kBitEichel) ? 16 : Has(mo, kBitSchellen) ? 32 : 24;
    return 32;
  }
  int r = 0;
  switch (o) {
    case 4: r = 8; break;
    case 3: r = t == 7 ? (egh ? 8 : 16) : (egh ? 16 : 24); break;
    case 2:
      // With two Obers and fewer than seven trumps, only Eichel and Gras with at least two Unter
      // will do. With seven trumps weaker pairs are allowed too, and three Unter, or the Eichel
      // and Gras Unter, improve such a pair by a step.
      if (t < 7) {
        r = eg ? (u >= 3 ? 24 : u == 2 ? 32 : 0) : 0;
      } else if (eg) {
        r = u >= 3 ? 16 : u == 2 ? 24 : 32;
      } else if (Has(mo, kBitEichel)) {
        r = u >= 3 || (Has(mu, kBitEichel) && Has(mu, kBitGras)) ? 24 : 32;
      } else {
        r = u >= 3 || (Has(mu, kBitEichel) && Has(mu, kBitGras)) ? 32 : 0;
      }
      break;
    case 1: r = Has(mo, kBitEichel) && u >= 3 ? (t == 7 ? 24 : 32) : 0; break;
    default: r = 0; break;
  }
  return RatingCommonLastStep(seat, r, t, flag, false, false);
}

// Trumps are taken from the trump count of the analysed hand, because the cards of the solo suit
// join the Obers and Unter. The Obers carry most of the rating; the Unter matter only with six
// trumps and two Obers.
int SchafkopfBrainBase::EvaluateSoloD(int seat, const GameChoice& candidate, bool flag) {
  PrepareCandidate(seat, candidate);
  const SeatRecord& rec = seats[seat];
  const int t = rec.counts[kTrumpSuit];
  const int o = rec.rankCounts[kMaskDame], u = rec.rankCounts[kMaskBube];
  const int mo = rec.rankMasks[kMaskDame], mu = rec.rankMasks[kMaskBube];
  const bool egh = Has(mo, kBitEichel) && Has(mo, kBitGras) && Has(mo, kBitHerz);
  const bool eg = Has(mo, kBitEichel) && Has(mo, kBitGras);
  if (t < 5) return 0;
  if (t >= 8) return o == 4 ? 8 : o == 3 ? (egh ? 8 : 16) : 32;
  int r = 0;
  if (t == 5) {
    r = o == 4 ? 24 : 0;
  } else if (t == 6) {
    if (o == 4) r = 8;
    else if (o == 3) r = egh ? 16 : eg ? 24 : 32;
    else if (o == 2)
      r = (eg && u >= 1) || (!Has(mo, kBitSchellen) && Has(mu, kBitEichel) && Has(mu, kBitGras)) ? 32 : 0;
  } else {
    if (o == 4) r = 8;
    else if (o == 3) r = egh ? 16 : 24;
    else if (o == 2) r = Has(mo, kBitSchellen) ? 0 : 32;
  }
  // The last step can revive a 0: a leading hand of eight with 7 trumps, one Ober and one sure
  // trick has 8 - 7 - 1 = 0 losers and becomes 32.
  return RatingCommonLastStep(seat, r, t, flag, false, true);
}

// Obers and Unter play no part in this rating; the number of trumps and the As and 10 of the suit
// set it. The losers are counted here instead of in RatingCommonLastStep, since tens and voids
// also matter.
int SchafkopfBrainBase::EvaluateSoloE(int seat, const GameChoice& candidate, bool) {
  PrepareCandidate(seat, candidate);
  const SeatRecord& rec = seats[seat];
  const int t = rec.counts[kTrumpSuit];
  const int suit = candidate.trumpSuit;
  const bool a = HoldsCardCode(seat, MakeCard(suit, kPosAs)), z = HoldsCardCode(seat, MakeCard(suit, kPosTen));
  int r;
  if (t < 4) return 0;
  if (t == 4) r = a && z ? 16 : 32;
  else if (t == 5) r = a && z ? 16 : (a || z) ? 24 : 32;
  else if (t == 6) r = a ? 16 : 24;
  else if (t == 7) r = 16;
  else return 8;
  if (!SeatLeads(seat) && r == 0) return 0;
  // A 10 that is guarded but lacks its As counts as a trick. Five trumps, one such 10 and one sure
  // trick leave 8 - 5 - 2 = 1 loser.
  const int s = SumSure(seat) + CountTensWithoutAce(seat, candidate);
  int n = CardsPerHand() - t - s;
  if (n < 0) n = 0;
  bool voidPlain = false, longSuit = false;
  for (int i = 0; i < 4; ++i) {
    if (i == suit) continue;
    voidPlain = voidPlain || rec.counts[i] == 0;
    longSuit = longSuit || rec.counts[i] > 2;
  }
  switch (n) {
    case 0:
      if (r == 16) return 16;
      // Four trumps beside an empty plain suit are not raised, even without losers.
      return t < 5 && voidPlain ? r : Stronger(r);
    case 1: return r == 8 ? 16 : r;
    // Every loser beyond the first costs a step: with two the rating is one
    // step weaker, with three two steps (and only with a long plain suit or
    // a void to ruff in). Kept at the table's value, four trumps without
    // their As and 10 beside two losers would pass as a playable solo that
    // is lost more often than won.
    case 2: return Weaker(r);
    // Only a 16 survives two steps, as 32. With five trumps including As and 10 and three plain
    // cards that take no trick, a 2-1-0 split passes because of the void, while 1-1-1 gives 0.
    case 3: return longSuit || voidPlain ? Weaker(Weaker(r)) : 0;
    default: return 0;
  }
}

// Rates the games in which one rank and one suit are trumps together. The number of cards of the
// rank, and whether they are its highest ones, sets the rating for each trump length.
int SchafkopfBrainBase::EvaluateSoloF(int seat, const GameChoice& candidate, bool flag) {
  PrepareCandidate(seat, candidate);
  const SeatRecord& rec = seats[seat];
  const uint32_t k = candidate.kind & kKindMask;
  const int slot = k == kFarbWenz ? kMaskBube : kMaskDame;
  const int t = rec.counts[kTrumpSuit];
  const int rc = rec.rankCounts[slot], m = rec.rankMasks[slot];
  const bool e = Has(m, kBitEichel), eg = e && Has(m, kBitGras), egh = eg && Has(m, kBitHerz);
  if (t < 5) return 0;
  if (t >= 8) {
    switch (rc) {
      case 1: return e ? 16 : 24;
      case 2: return 16;
      case 3: return egh ? 8 : 16;
      case 4: return 8;
      default: return 32;
    }
  }
  int r = 0;
  if (t <= 6) {
    switch (rc) {
      case 1: r = e ? 32 : 0; break;
      case 2: r = eg ? 24 : 32; break;
      case 3: r = egh ? 16 : 24; break;
      case 4: r = 8; break;
      default: r = 0; break;
    }
  } else {
    switch (rc) {
      case 1: r = e ? 24 : 0; break;
      case 2: r = eg ? 16 : (e || Has(m, kBitGras)) ? 24 : 32; break;
      case 3: r = egh ? 8 : 16; break;
      case 4: r = 8; break;
      default: r = 0; break;
    }
  }
  // Five trumps with exactly the Eichel and Gras card of the rank start at 24. Without flag, one
  // sure trick leaves 8 - 5 - 1 = 2 losers and gives 32; no sure trick leaves three losers and
  // gives 0.
  return RatingCommonLastStep(seat, r, t, flag, false, false);
}

// A suit counts if it has the 10, not the As, and at least one more card that can be given up
// first. Cards are sorted by RawSuit, so an Ober or Unter guards the 10 of its own suit.
int SchafkopfBrainBase::CountTensWithoutAce(int seat, const GameChoice& candidate) const {
  int n = 0;
  for (int suit = 0; suit < 4; ++suit) {
    if (suit == candidate.trumpSuit) continue;
    int cards = 0;
    for (int i = 0; i < 8; ++i) cards += seats[seat].hand[i] && RawSuit(seats[seat].hand[i]) == suit;
    if (cards >= 2 && HoldsCardCode(seat, MakeCard(suit, kPosTen)) && !HoldsCardCode(seat, MakeCard(suit, kPosAs))) ++n;
  }
  return n;
}

// Scores each suit by the danger that it takes a trick. 0 is harmless, 12 forbids the game
// outright, and the values between are added up as weights at the end.
int SchafkopfBrainBase::EvaluateBetteln(int seat, bool) {
  PrepareCandidate(seat, GameChoice{4, kBetteln});
  const SeatRecord& rec = seats[seat];
  // Betteln ranks 0 = 7 .. 7 = As; the ranks of each suit, lowest first.
  static constexpr int8_t kRank[8] = {0, 1, 2, 4, 5, 6, 3, 7};
  // Only the first n[s] entries of each row are filled, so a row must not be read beyond its
  // count.
  int ranks[4][8];
  int n[4] = {};
  for (int i = 0; i < 8; ++i) {
    const Card c = rec.hand[i];
    if (!c) continue;
    const int s = RawSuit(c);
    ranks[s][n[s]++] = kRank[PositionIndex(c)];
  }
  // An insertion sort puts each suit in ascending order; the tests below rely on r[0] being the
  // lowest card.
  for (int s = 0; s < 4; ++s)
    for (int a = 1; a < n[s]; ++a)
      for (int b = a; b > 0 && ranks[s][b] < ranks[s][b - 1]; --b) std::swap(ranks[s][b], ranks[s][b - 1]);
  // Betteln ranks: 0 seven, 1 eight, 2 nine, 3 ten, 4 Unter, 5 Ober, 6 Koenig, 7 As.
  auto faceOrTen = [](int r) { return r >= 3 && r <= 6; };  // Unter, Ober, Koenig or 10
  int value[4];
  for (int s = 0; s < 4; ++s) {
    const int cnt = n[s];
    const int* r = ranks[s];
    int v = 0;
    switch (cnt) {
      case 0: case 8: v = 0; break;
      // A lone 7 is harmless. A lone 8, 9 or 10 scores 7, 6 or 5, which weigh the same but are
      // treated differently below, and anything higher forbids the game.
      case 1: v = r[0] == 0 ? 0 : r[0] == 1 ? 7 : r[0] == 2 ? 6 : r[0] == 3 ? 5 : 12; break;
      case 2:
        if (r[1] == 6 || r[1] == 3 || r[1] == 7) v = 12;
        else v = r[0] == 0 ? 0 : (r[0] == 1 || r[0] == 2) ? 11 : 9;
        break;
      case 3: case 4:
        // Three or four cards need the 7. For example, 7, 9, Koenig are ranks 0, 2, 6 and score 0;
        // 7, Unter, Koenig score 11; 7, 9, As score 6.
        if (r[0] != 0) v = 12;
        else if (r[2] <= 6 && r[2] != 3) v = faceOrTen(r[1]) ? 11 : 0;
        else v = faceOrTen(r[1]) ? 9 : (cnt == 3 ? 6 : 5);
        break;
      // Longer suits need the 7 and a low second card: 8, 9 or Unter with five cards, 8 or 9 with
      // six. With seven cards the 7 alone is enough.
      case 5: v = r[0] == 0 && (r[1] == 1 || r[1] == 2 || r[1] == 4) ? 0 : 12; break;
      case 6: v = r[0] == 0 && (r[1] == 1 || r[1] == 2) ? 0 : 12; break;
      default: v = r[0] == 0 ? 0 : 12; break;
    }
    value[s] = v;
  }
  const bool bold = Bold(seat);
  int l = 0, k = 0;
  for (int s = 0; s < 4; ++s) {
    if (value[s] == 12) return 0;
    // Integer division makes weights of the scores: 5, 6 and 7 weigh 1, 9 and 11 weigh 2. A bold
    // seat ignores 7 and 11, while 5 and 9 are also counted in k, which worsens or forbids the
    // result.
    if (!(bold && (value[s] == 7 || value[s] == 11))) l += value[s] / 4;
    k += value[s] == 5 || value[s] == 9;
  }
  // A lone 8 beside harmless suits weighs 1 and rates 16, or 8 for a bold seat. A lone 10 also
  // weighs 1 but sets k and rates 24.
  switch (l) {
    case 0: return 8;
    case 1: return k > 0 ? 24 : 16;
    case 2: return k == 0 ? (bold ? 24 : 32) : 0;
    case 3: return k == 0 ? 32 : 0;
    default: return 0;
  }
}

// Answers yes or no; the rating scale is used only inside. ChooseCalledSuit receives call early,
// so the caller may use it only when the result is true.
bool SchafkopfBrainBase::EvaluateRufspiel(int seat, CalledCard* call) {
  PrepareCandidate(seat, GameChoice{RuleTrumpSuit(), kRufspiel});
  const SeatRecord& rec = seats[seat];
  const int t = rec.counts[kTrumpSuit];
  const int o = rec.rankCounts[kMaskDame], u = rec.rankCounts[kMaskBube];
  if (t < 4 || !ChooseCalledSuit(seat, call)) return false;
  if (o >= 2) return true;
  const int style = Style(seat);
  const bool bold = Bold(seat);
  int r = 0;
  switch (t) {
    // From here on the hand has at most one Ober, so the Unter, the style and boldness decide.
    case 4:
      if (o == 0) {
        if ((u <= 1 && style == 1) || (u == 2 && bold)) r = 32;
        else if (u >= 3) r = 24;
        else return false;
      } else {
        r = u <= 1 && style != 1 ? 32 : 24;
      }
      break;
    case 5:
      if (o == 0) {
        if (u >= 2) r = 24;
        else if (bold) r = 32;
        else return false;
      } else {
        const bool lowOber = Has(rec.rankMasks[kMaskDame], kBitSchellen) || Has(rec.rankMasks[kMaskDame], kBitHerz);
        r = (style == 4 || style == 5) && lowOber ? 32 : 24;
      }
      break;
    case 6:
      if (o == 0) {
        if (u >= 2 || bold) return true;
        r = 16;
      } else {
        return true;
      }
      break;
    default: return true;
  }
  const int s = SeatLeads(seat) ? SumSureLeading(seat) : SumSure(seat);
  switch (s) {
    // Without a plain trick the rating loses a step: 24 still passes as 32, but 32 becomes 0 and
    // the game is declined.
    case 0: r = Weaker(r); break;
    case 1: break;
    case 2: r = Stronger(r); break;
    default: return false;
  }
  return r != 0;
}

// A result of -1 means that there is no slot for the question, while 0 means that the game is not
// to be played. Flag bits in kind are masked off first.
int SchafkopfBrainBase::StoredGameRating(int seat, int suit, uint32_t kind) const {
  if (!ValidSeat(seat)) return -1;
  const uint32_t k = kind & kKindMask;
  const bool suitKind = k == kReinesFarbsolo || k == kFarbsolo || k == kFarbWenz || k == kFarbGeier;
  if (suitKind && (suit < 0 || suit > 3)) return -1;
  const int i = CandidateIndex(suit, k);
  return i < 0 ? -1 : ratings[seat][i];
}

// The ratings of all seats are cleared before the arguments are checked, so a rejected call leaves
// only zeros.
void SchafkopfBrainBase::SetOnlyGameRating(int seat, int suit, uint32_t kind, int rating) {
  std::memset(ratings, 0, sizeof ratings);
  if (!ValidSeat(seat)) return;
  const uint32_t k = kind & kKindMask;
  const bool suitKind = k == kReinesFarbsolo || k == kFarbsolo || k == kFarbWenz || k == kFarbGeier;
  if (suitKind && (suit < 0 || suit > 3)) return;
  const int i = CandidateIndex(suit, k);
  if (i >= 0) ratings[seat][i] = static_cast<int16_t>(rating);
}

// Rates the allowed solos, takes a Sie if the hand has one, otherwise the strongest accepted solo,
// and only then considers a Rufspiel. Rating changes both the current game and the analysis of the
// hand, so each way out after it restores savedGame and analyses the hand again. The result is
// left in rec.choice.
void SchafkopfBrainBase::ChooseGame(int seat, bool flag) {
  if (!ValidSeat(seat)) return;
  const GameChoice savedGame = Game();
  SeatRecord& rec = seats[seat];
  // In this mode Farbsolo is rated even if the allowed mask lacks it, and no Rufspiel is offered.
  const bool usa = RuleSet() == 1 && RuleWord(704) != 0;
  decidingSeat = -1;
  // The allowed kinds form a 32-bit mask, with rule word 68 as the low half and 70 as the high
  // half. Without rules the mask is empty.
  const uint32_t allowed = schafRules_ != nullptr
                               ? static_cast<uint32_t>(RuleWord(68) & 0xffff) |
                                     (static_cast<uint32_t>(RuleWord(70) & 0xffff) << 16)
                               : 0;
  int16_t* rt = ratings[seat];
  std::memset(rt, 0, sizeof ratings[seat]);
  auto rate = [&](int index) {
    const Candidate& c = kCandidates[index];
    const bool ok = (allowed & c.kind) != 0 || (usa && c.kind == kFarbsolo);
    if (!ok) return;
    const GameChoice g{c.suit, c.kind};
    int r = 0;
    switch (c.kind) {
      case kWenz: case kGeier: case kKoenigSolo: r = EvaluateSoloA(seat, g, flag); break;
      case kWenzKoenig: case kGeierWenz: case kWenzGeier: r = EvaluateSoloB(seat, g, flag); break;
      case kGeierWenzKoenig: r = EvaluateSoloC(seat, g, flag); break;
      case kBetteln: r = EvaluateBetteln(seat, flag); break;
      case kReinesFarbsolo: r = EvaluateSoloE(seat, g, flag); break;
      case kFarbsolo:
        r = EvaluateSoloD(seat, g, flag);
        // The next candidate overwrites rec.counts, so the trump count of each Farbsolo suit is
        // kept here for the tie-break.
        std::memcpy(farbsoloCounts[seat][c.suit], rec.counts, sizeof rec.counts);
        break;
      case kFarbWenz: case kFarbGeier: r = EvaluateSoloF(seat, g, flag); break;
      default: break;
    }
    rt[index] = static_cast<int16_t>(r);
  };
  for (int index : {6, 5, 23, 20, 21, 22, 24, 19}) rate(index);
  for (int suit = 0; suit < 4; ++suit) {
    rate(15 + suit);
    rate(CandidateIndex(suit, kFarbsolo));
    rate(7 + suit);
    rate(11 + suit);
  }
  const uint32_t leadMark = rec.leadFlag != 0 ? kAssessedFlag : 0;
  if (HoldsAllOberAndUnter(seat)) {
    rec.choice = GameChoice{0, kSie | leadMark};
    SetGame(GameChoice{0, kSie});
    AnalyseHand(seat, kHandPlaces, rec.choice);
    SetGame(savedGame);
    return;
  }
  // This slot is only stored; the search below ends at 24 and does not choose it.
  rt[25] = static_cast<int16_t>(RuleSet() == 1 && SeatHoldsCard(seat, PartnerCard(0)) &&
                                        SeatHoldsCard(seat, PartnerCard(1))
                                    ? 32
                                    : 0);
  rec.fourSeatWord = 1;
  rec.partyFlag = static_cast<int16_t>(HoldsCardCode(seat, kEichelOber));
  const int style = Style(seat);
  int chosen = -1, chosenRating = 0;
  // Rating comes before slot: all slots are searched for an 8, then for a 16 and so on, and the
  // lowest slot wins a tie.
  for (int r = 8; r <= 40 && chosen < 0; r += 8) {
    for (int i = 1; i <= 24; ++i) {
      if ((rt[i] & ~7) != r) continue;
      // A 32 is the only rating that needs extra consent, from flag, a bold seat or the late stage
      // of the agreed games.
      bool accept = flag || Bold(seat) || r != 32;
      if (!accept && agreedGames > 0 && SeatLeads(seat)) {
        // With 20 games agreed, a leading seat of style 3 accepts once 10 are played (10 / 20 =
        // 0.5), one of style 4 once 15 are played (0.25). Requiring agreedGames above 0 prevents a
        // division by zero.
        const double left = static_cast<double>(agreedGames - gamesPlayed) / agreedGames;
        accept = (style == 3 && left <= 0.5) || (style == 4 && left <= 0.25);
      }
      if (!accept) continue;
      chosen = i;
      chosenRating = r;
      break;
    }
  }
  if (chosen == 1) {
    // Farbsolo tie-break: among the Farbsolo suits rated like the first,
    // the ones with most trumps, and of those the first whose As the hand
    // lacks (the first of them when all those As are held).
    int best = -1;
    int candidates[4];
    int count = 0;
    for (int suit = 0; suit < 4; ++suit) {
      const int i = CandidateIndex(suit, kFarbsolo);
      if ((rt[i] & ~7) != chosenRating) continue;
      const int trumps = farbsoloCounts[seat][suit][kTrumpSuit];
      // A longer suit restarts the list. With equal ratings and trump counts of 5, 6, 6, 4 for
      // suits 0 to 3, suits 1 and 2 remain.
      if (best < 0 || trumps > best) {
        best = trumps;
        count = 0;
      }
      if (trumps == best) candidates[count++] = suit;
    }
    int pick = count > 0 ? candidates[0] : 0;
    for (int i = 0; i < count; ++i)
      if (!HoldsCardCode(seat, MakeCard(candidates[i], kPosAs))) {
        pick = candidates[i];
        break;
      }
    chosen = CandidateIndex(pick, kFarbsolo);
  }
  if (chosen > 0) {
    const Candidate& c = kCandidates[chosen];
    GameChoice g{c.suit, c.kind};
    // Only the strongest rating is raised to a Tout, never a Betteln, and only if rule word 30 is
    // set.
    if (chosenRating == 8 && c.kind != kBetteln && RuleWord(30) != 0) g.kind |= kToutFlag;
    g.kind |= leadMark;
    rec.choice = g;
    // The added flags stay in rec.choice; the analysis is given the bare kind.
    SetGame(GameChoice{g.trumpSuit, g.kind & kKindMask});
    AnalyseHand(seat, kHandPlaces, GameChoice{g.trumpSuit, g.kind & kKindMask});
    SetGame(savedGame);
    return;
  }
  CalledCard call;
  if (!usa && EvaluateRufspiel(seat, &call)) {
    rec.choice = GameChoice{RuleTrumpSuit(), kRufspiel};
    // The call is recorded only for an accepted Rufspiel. Otherwise the kind stays 0, which stands
    // for no game.
    callRecords[seat].call = call;
  } else {
    rec.choice = GameChoice{RuleTrumpSuit(), 0};
  }
  SetGame(savedGame);
  // Even a seat that offers no game has its hand arranged as for a Rufspiel, replacing the state
  // left by the last rated candidate.
  AnalyseHand(seat, kHandPlaces, GameChoice{RuleTrumpSuit(), kRufspiel});
}

}  // namespace schafkopf
