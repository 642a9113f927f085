// Ramsch: every seat plays for itself and tries to take as few card points
// as possible; the four Buben are the only trumps.
#include "skat_player/skat_play_internal.h"

namespace skat_player {

using namespace brain;

namespace {
// Chooses a card for the seat in decidingSeat when there are no partners: one method opens a
// trick, another follows suit and hands a trump lead to its helper, and a third throws a card
// without following. They try options in falling order of preference; a true result ends the
// search, and false passes on to the next option. Leading and throwing both start from a survey
// that rates how well each plain suit can stay under the cards still out, so a change to its
// figures shifts both.
constexpr int kReasonChoice = 35;
constexpr int kReasonUnder = 47;

// Asks for the four Buben by card, because they belong to the trump suit and a count by plain suit
// would miss them.
int JacksPlayed(const SkatBrain& b) {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += b.CardGone(MakeCard(s, kPosBube));
  return n;
}
}  // namespace

// Index 4 of the three arrays holds the sum over the four plain suits. For a held suit, danger 0
// means the lowest card can still be beaten, which is the test the callers use.
SkatBrain::RamschSurvey SkatBrain::RamschSuitSurvey(int seat) const {
  RamschSurvey survey;
  if (!ValidSeat(seat)) return survey;
  for (int s = 0; s < 4; ++s) {
    const int n = HeldCount(seat, s);
    const int out = OutstandingCountOfSuit(s);
    if (n == 0) {
      // A void gets a nonzero danger, so callers that test for danger 0 skip it without checking
      // the held count first.
      survey.danger[s] = 9;
    } else {
      const Card lowest = LowestOf(seat, s);
      const int above = CountHigherCardsOut(seat, lowest);
      survey.beatable[s] = above >= 1 ? 1 : 0;
      // One point when at least two higher cards are out, and a second when the next card up has
      // more than two above it. With 5 higher cards out over the lowest and 4 over the second,
      // ducks is 2; with only 2 over the second it stays 1. It never exceeds 2.
      survey.ducks[s] = above >= 2 ? 1 : 0;
      if (n > 1 && out > 2 && CountHigherCardsOut(seat, NthLowestOf(seat, s, 1)) > 2) ++survey.ducks[s];
      survey.danger[s] = (above == 0 || out == 0) ? n : 0;
    }
    survey.beatable[4] += survey.beatable[s];
    survey.ducks[4] += survey.ducks[s];
    survey.danger[4] += survey.danger[s];
  }
  return survey;
}

// Runs from the most to the least favoured lead. The later loops repeat earlier suits with looser
// tests, so their order sets the priority.
bool SkatBrain::RamschLead() {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int J = HeldCount(d, kTrumpSuit);
  const int o = TrumpsOut();
  if (J > 0 && SuitLikelyRuns(kTrumpSuit) && o > 1 && SuitChoice(d, kTrumpSuit)) return true;
  const RamschSurvey survey = RamschSuitSurvey(d);
  for (int s = 0; s < 4; ++s) {
    // A single card that can still be beaten goes first, as leading it empties the suit. The rank
    // list leaves out the 10 and the As, the two costliest cards.
    if (survey.danger[s] != 0 || HeldCount(d, s) != 1) continue;
    const Card c = LowestOf(d, s);
    const int r = RankIndex(c);
    if ((r == kRank7 || r == kRank8 || r == kRank9 || r == kRankDame || r == kRankKoenig) &&
        PlayReason(d, c, kReasonChoice))
      return true;
  }
  // With one trump left outside and that one higher than the seat's lowest Bube, a trump lead can
  // lose the trick to it.
  if (J > 0 && o == 1 && CountHigherCardsOut(d, LowestOf(d, kTrumpSuit)) > 0 && SuitChoice(d, kTrumpSuit)) return true;
  // Equal counts of higher cards out mean no outstanding card lies between the two, so the second
  // is no likelier to win and is led instead. With 7 and 8 held the 8 goes; with 7 and 9 held and
  // the 8 still out, the 7 goes.
  auto lowOrSecond = [&](int s) {
    Card pick = LowestOf(d, s);
    if (HeldCount(d, s) >= 2) {
      const Card second = NthLowestOf(d, s, 1);
      if (CountHigherCardsOut(d, second) == CountHigherCardsOut(d, pick)) pick = second;
    }
    return PlayReason(d, pick, kReasonChoice);
  };
  for (int s = 0; s < 4; ++s)
    if (survey.danger[s] == 0 && survey.ducks[s] > 0 && OutstandingCountOfSuit(s) > 2 &&
        PlayReason(d, LowestOf(d, s), kReasonChoice))
      return true;
  for (int s = 0; s < 4; ++s)
    if (survey.danger[s] == 0 && survey.ducks[s] > 0 && lowOrSecond(s)) return true;
  for (int s = 0; s < 4; ++s)
    if (survey.danger[s] == 0 && survey.beatable[s] > 0 && lowOrSecond(s)) return true;
  // Danger 0 already implies beatable, so these are the suits of the loop before. This pass offers
  // the plain lowest card where the second lowest was chosen there and refused.
  for (int s = 0; s < 4; ++s)
    if (survey.danger[s] == 0 && PlayReason(d, LowestOf(d, s), kReasonChoice)) return true;
  return moves::TryBasicLeadMoves(*this) || moves::PlayLowestPlainCard(*this, d) || SuitChoice(d, kTrumpSuit);
}

bool SkatBrain::RamschFollowTrump(Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int J = HeldCount(d, kTrumpSuit);
  int othersPlayed = 0;
  // Counts the Buben gone from the other hands; the seat's own are left out.
  for (int s = 0; s < 4; ++s) {
    const Card b = MakeCard(s, kPosBube);
    if (!HoldsCard(d, b) && CardGone(b)) ++othersPlayed;
  }
  // Only a pair of Buben, with fewer than two others gone, leaves a real choice; otherwise the
  // lowest goes.
  if (J != 2 || othersPlayed >= 2) return PlayLowestJack(d);
  const Card high = HighestOf(d, kTrumpSuit);
  const bool canBeat = best && !CardBeats(best, high);
  const bool last = TrickPosition(d) == 3;
  // Cases where the higher Bube goes although it wins. In last place over the Karo Bube either
  // card wins, so the higher is spent. Holding the Kreuz Bube also counts, unless the other is not
  // Karo and the Pik Bube is best: Kreuz and Herz against Pik then plays Herz, which stays under.
  const bool exception = (last && best == MakeCard(kKaro, kPosBube)) ||
                         (HoldsCard(d, kKreuzBube) &&
                          !(!HoldsCard(d, kKaroBube) && best == MakeCard(kPik, kPosBube)));
  if (canBeat && !exception) return PlayLowestJack(d);
  return PlayReason(d, high, kReasonChoice);
}

bool SkatBrain::RamschFollow(Card led, Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d) || !led) return false;
  const int s = EffectiveSuit(led);
  if (s == kTrumpSuit) return RamschFollowTrump(best);
  const int held = HeldCount(d, s);
  // With a single card, or nothing on the table to compare with, there is nothing to weigh and
  // SuitChoice decides.
  if (held > 1 && best) {
    const int p = TrickPoints(false);
    const int o = OutstandingCountOfSuit(s);
    const int position = TrickPosition(d);
    const Card lowest = LowestOf(d, s);
    const Card second = NthLowestOf(d, s, 1);
    const Card highest = HighestOf(d, s);
    if (position == 3) {
      // A trump already holds this plain-suit trick, so in last place the highest card can go
      // without winning.
      if (IsTrump(best)) return PlayHigh(d, s);
      const int secondSeat = NextSeat(leader);
      if (p < 7 && o > 0 && LikelyHoldsSuit(secondSeat, s)) {
        if (CardBeats(best, highest)) return PlayReason(d, highest, kReasonUnder);
        const bool differ = CountHigherCardsOut(d, lowest) != CountHigherCardsOut(d, second);
        if (!CardBeats(best, lowest)) {
          // Even the lowest card takes this trick. With two cards, the unbeatable one is spent
          // while the trick is cheap, and the lower one, which can still be beaten, is kept.
          if (held == 2 && o > 2 && p <= 4 && CountHigherCardsOut(d, lowest) > 0 && CountHigherCardsOut(d, second) == 0)
            return PlayReason(d, second, kReasonChoice);
          if (CardPoints(lowest) < 4 && differ) return PlayReason(d, second, kReasonChoice);
          return PlayReason(d, lowest, kReasonChoice);
        }
        // The lowest card ducks; the next one up only when it ducks too.
        if (differ && CardBeats(best, second)) return PlayReason(d, second, kReasonChoice);
        return PlayReason(d, lowest, kReasonChoice);
      }
    } else if (position == 2 && p < 10 && o > 1 && SuitLikelyRuns(s)) {
      if (CardBeats(best, highest)) return PlayReason(d, highest, kReasonChoice);
      const bool as = HoldsCard(d, MakeCard(s, kPosAs));
      // Counts the cards below the As, and the branch needs two or three of them. With As, 10 and
      // 8, count is 2 and index 1 selects the 10.
      const int count = held - (as ? 1 : 0);
      if (count != 1 && count < 4 && count > 0) {
        int index = as ? 1 : 0;  // from the top: the highest card below the As
        if (count > 2) ++index;
        Card chosen = NthHighestOf(d, s, index);
        const Card below = NthHighestOf(d, s, index + 1);
        // A gap above 2 means at least three outstanding cards lie between the two candidates.
        // With 10 and 8 held and As, König, Dame and 9 out, the counts are 1 and 4; the gap of 3
        // and the 10 on top move the choice down to the 8.
        if (chosen && below && CountHigherCardsOut(d, below) - CountHigherCardsOut(d, chosen) > 2) {
          if ((count == held || count != 2 || PlayedCountOfSuit(s) > 1) &&
              (CardBeats(best, below) || play::IsTen(chosen)))
            chosen = below;
        } else if (below && (RankIndex(chosen) != kRankKoenig || p > 2) && count == held) {
          chosen = below;
        }
        if (chosen && PlayReason(d, chosen, kReasonChoice)) return true;
      }
    }
    if (FollowUnder(d, best)) return true;
  }
  return SuitChoice(d, s);
}

bool SkatBrain::RamschVoid(Card best) {
  const int d = decidingSeat;
  if (!ValidSeat(d)) return false;
  const int J = HeldCount(d, kTrumpSuit);
  const RamschSurvey survey = RamschSuitSurvey(d);
  const int p = TrickPoints(false);
  const int position = TrickPosition(d);
  // A Bube may take a cheap trick here. The ducks total must be at least 1, so that the seat has a
  // suit to lead low from if it wins.
  if (J > 0 && survey.ducks[4] >= 1 && p < 8) {
    const int played = JacksPlayed(*this);
    const Card high = HighestOf(d, kTrumpSuit);
    const int ledSuit = LedSuit();
    if (position == 3 && (J > 1 || played > 1 || CountHigherCardsOut(d, high) <= 1)) {
      if (PlayReason(d, high, kReasonChoice)) return true;
    } else if (position == 2 && p <= 4 && ledSuit >= 0 && ledSuit < 4 && SuitLikelyRuns(ledSuit) &&
               OutstandingPointsOfSuit(ledSuit, d) < 10 && (J > 1 || played > 1)) {
      if (PlayReason(d, high, kReasonChoice)) return true;
    }
  }
  auto throwHigh = [&](int s) { return PlayReason(d, HighestOf(d, s), kReasonChoice); };
  for (int s = 0; s < 4; ++s) {
    // For a single card, danger 0 with ducks 0 means exactly one higher card is out.
    if (HeldCount(d, s) != 1 || survey.danger[s] != 0 || survey.ducks[s] == HeldCount(d, s)) continue;
    const int r = RankIndex(HighestOf(d, s));
    if ((r == kRankDame || r == kRankKoenig || r == kRankTen || r == kRankAs) && throwHigh(s)) return true;
  }
  static constexpr int kTops[4] = {kRankAs, kRankTen, kRankKoenig, kRankDame};
  // Rank is the outer loop, so an As in a later suit goes before a 10 in an earlier one. Suits of
  // one or two cards come first because they empty soonest.
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 4; ++s)
      if (survey.danger[s] == 0 && HeldCount(d, s) > 0 && HeldCount(d, s) <= 2 &&
          survey.ducks[s] != HeldCount(d, s) && RankIndex(HighestOf(d, s)) == kTops[i] && throwHigh(s))
        return true;
  for (int i = 0; i < 2; ++i)
    for (int s = 0; s < 4; ++s)
      if (survey.danger[s] == 0 && HeldCount(d, s) == 3 && survey.ducks[s] != 3 &&
          RankIndex(HighestOf(d, s)) == kTops[i] && throwHigh(s))
        return true;
  // From here on the survey no longer counts: the costliest top card goes from a suit of any
  // length, then any plain card, and a Bube only when no plain card could be played.
  for (int i = 0; i < 4; ++i)
    for (int s = 0; s < 4; ++s)
      if (HeldCount(d, s) > 0 && RankIndex(HighestOf(d, s)) == kTops[i] && throwHigh(s)) return true;
  for (int s = 0; s < 4; ++s)
    if (HeldCount(d, s) > 0 && throwHigh(s)) return true;
  return J > 0 && PlayReason(d, HighestOf(d, kTrumpSuit), kReasonChoice);
}

}  // namespace skat_player
