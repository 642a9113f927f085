// The computer seat's reservation: the choice among the solo codes by the
// seat's style, fixture hands for each kind of reservation, the poverty
// exchange and the throw-in, and the choices inside a dealt game.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "brain_fixture.h"
#include "doko_fixture.h"

using namespace dokotest;
using namespace brain;
using R = platform::DoppelkopfRules;

namespace {

constexpr int kFollower = 2;  // seat 0 leads
// Kinds 1 and 2 accept a solo of code 32. Kinds 3, 4 and 5 refuse it unless the call demands a
// compulsory solo; 3 and 4 also give way late in a series if they owe one, while 5 still refuses.
constexpr int kLeichtsinnig = 1, kNormal = 2, kVorsichtig = 3, kSehrVorsichtig = 4, kFifth = 5;
// Place of the Hochzeit among the candidate codes. It is rated beside the solos in the same run of
// words, so one selection can weigh it against them.
constexpr int kHochzeitIndex = 25;

// Five Buben with both Kreuz and a Pik Bube, both Kreuz Damen, Pik As, As
// and 10: a Buben-Solo of code 32 for a careless seat, a Hochzeit for all.
const Names kBubenHochzeit = {"XB", "XB", "PB", "HB", "HB", "XD", "XD", "PA", "PA", "P10", "H9", "K9"};

// Runs the full path from cards to choice: the hand goes into the seat's record, the DecisionBrain
// overload that takes the record rates it, and the choice is read back from the same record. A
// flag of 0 leaves the seat free to choose no solo.
GameChoice Choose(BrainTable& t, int seat, Names hand, int seatKind, int flag = 0) {
  SeatRecord& r = t.Hand(seat, hand, seatKind);
  t.brain.DecisionBrain::ChooseGame(seat, r, flag);
  return r.choice;
}

}  // namespace

// Only the codes are planted here and no hand is rated, so the cases isolate the selection. A
// lower code is stronger, 0 means not rated, and the result is a candidate index or -1. The
// refusal concerns code 32 alone: the same careful seat that turns down 32 takes 40.
TEST(ReservationChoice, StrongestCodeFirstAndCode32OnlyWhereTheStyleAllows) {
  struct Case {
    const char* name;
    int seatKind;
    std::vector<std::pair<int, int16_t>> codes;
    int flag;
    // Candidate index, not a code. For {7, 16} and {3, 16} the codes tie and index 3 wins; for {9,
    // 35} the code counts as 32 once its low three bits are dropped, so a careless seat takes 9.
    int expected;
  };
  const Case cases[] = {
      {"Vorsichtig: the Hochzeit before a code-32 solo", kVorsichtig, {{5, 32}, {kHochzeitIndex, 32}}, 0, kHochzeitIndex},
      {"Leichtsinnig: the solo comes first", kLeichtsinnig, {{5, 32}, {kHochzeitIndex, 32}}, 0, 5},
      {"Normal takes a code-32 solo", kNormal, {{5, 32}}, 0, 5},
      {"Vorsichtig refuses a code-32 solo", kVorsichtig, {{5, 32}}, 0, -1},
      {"Sehr vorsichtig refuses a code-32 solo", kSehrVorsichtig, {{5, 32}}, 0, -1},
      {"the fifth kind refuses a code-32 solo", kFifth, {{5, 32}}, 0, -1},
      {"a compulsory solo takes code 32", kVorsichtig, {{5, 32}}, 1, 5},
      {"code 24 before the Hochzeit", kVorsichtig, {{5, 24}, {kHochzeitIndex, 32}}, 0, 5},
      {"code 40 is taken when nothing is stronger", kVorsichtig, {{5, 40}}, 0, 5},
      {"code 32 before code 40", kLeichtsinnig, {{3, 40}, {5, 32}}, 0, 5},
      {"the lower index on equal codes", kVorsichtig, {{7, 16}, {3, 16}}, 0, 3},
      {"the low three bits do not count", kLeichtsinnig, {{9, 35}}, 0, 9},
      {"no code", kLeichtsinnig, {}, 0, -1},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, because codes planted for one case would otherwise still
    // compete in the next.
    BrainTable t;
    SeatRecord& r = t.brain.seats[kFollower];
    r.seatKind = static_cast<int16_t>(c.seatKind);
    // The codes lie in fourSeatEvaluation, one word per candidate from kCandidateCodeWord on.
    // Words that are not set here count as unrated, which is why the case with an empty list
    // expects -1.
    for (auto [index, code] : c.codes) r.fourSeatEvaluation[kCandidateCodeWord + index] = code;
    EXPECT_EQ(t.brain.SelectReservationCandidate(r, c.flag), c.expected) << c.name;
  }
}

// Pins both sides of each threshold in a series of 12: Vorsichtig changes its mind between 5 and 6
// games played, Sehr vorsichtig between 8 and 9. A shift by one game in the comparison fails one
// case of the pair.
TEST(ReservationChoice, CarefulSeatsOwingACompulsorySoloTakeCode32LateInTheSeries) {
  struct Case {
    const char* name;
    // A leadFlag of 1 means that the seat still owes its compulsory solo. With 0 the seat refuses,
    // unless the soloist-leads rule is on, which opens the same late acceptance.
    int seatKind, gamesPlayed, leadFlag;
    int16_t soloistLeads;
    bool taken;
  };
  const Case cases[] = {
      {"Vorsichtig, 6 of 12 played", kVorsichtig, 6, 1, 0, true},
      {"Vorsichtig, 5 of 12 played", kVorsichtig, 5, 1, 0, false},
      {"Sehr vorsichtig, 9 of 12 played", kSehrVorsichtig, 9, 1, 0, true},
      {"Sehr vorsichtig, 8 of 12 played", kSehrVorsichtig, 8, 1, 0, false},
      {"owes no compulsory solo", kVorsichtig, 6, 0, 0, false},
      {"owes none, but the soloist leads", kVorsichtig, 6, 0, 1, true},
      {"the fifth kind never", kFifth, 11, 1, 0, false},
  };
  for (const Case& c : cases) {
    BrainTable t;
    t.SetRule(R::kCompulsorySoloRule, 1);
    t.SetRule(R::kSoloistLeads, c.soloistLeads);
    // The limit and the count of games played work together, so both must be in place before the
    // selection is asked.
    t.brain.gamesInRound = 12;
    t.brain.gamesPlayed = static_cast<int16_t>(c.gamesPlayed);
    SeatRecord& r = t.brain.seats[kFollower];
    r.seatKind = static_cast<int16_t>(c.seatKind);
    r.leadFlag = static_cast<int16_t>(c.leadFlag);
    // One candidate of code 32 and nothing else: the answer 5 or -1 then shows only whether the
    // style accepted it, with no ranking involved.
    r.fourSeatEvaluation[kCandidateCodeWord + 5] = 32;
    EXPECT_EQ(t.brain.SelectReservationCandidate(r, 0), c.taken ? 5 : -1) << c.name;
  }
  // Without a game limit there is no late series.
  BrainTable t;
  t.SetRule(R::kCompulsorySoloRule, 1);
  // The value -1 stands for a series without a limit. The seat is a Vorsichtig one that owes its
  // solo, as in the accepted cases above, yet it must refuse.
  t.brain.gamesInRound = -1;
  SeatRecord& r = t.brain.seats[kFollower];
  r.seatKind = kVorsichtig;
  r.leadFlag = 1;
  r.fourSeatEvaluation[kCandidateCodeWord + 5] = 32;
  EXPECT_EQ(t.brain.SelectReservationCandidate(r, 0), -1);
}

// Unlike the tests above, these cases let the brain rate real cards. The first two use one hand
// with two styles: its Buben-Solo has code 32, which Leichtsinnig accepts, while Vorsichtig passes
// over it to the Hochzeit.
TEST(ReservationChoice, FixtureHandsOfEachReservation) {
  struct Case {
    const char* name;
    Names hand;
    int seatKind;
    // Rules that differ from the table's defaults. Several hands appear with and without a rule,
    // so that the pair shows the rule, and not the cards, deciding the outcome.
    std::vector<std::pair<int, int32_t>> rules;
    // The trump suit is 4 for solos without a trump suit, the suit itself for suit solos, and 0
    // for the normal game and Hochzeit. Poverty and throw-in are no kinds of their own: they are
    // marks, 0x8000 and 0x10000, added to the normal game.
    GameChoice expected;
  };
  // A solo goes before poverty: the hand with H10, H10, XD and XD has four trumps, which the limit
  // of 4 makes poor, but its Kreuz Farbsolo of code 24 is played instead.
  const Case cases[] = {
      {"Leichtsinnig plays the Buben-Solo", kBubenHochzeit, kLeichtsinnig, {}, {4, kKindBubenSolo}},
      {"Vorsichtig announces the Hochzeit", kBubenHochzeit, kVorsichtig, {}, {0, kKindHochzeit}},
      {"a plain hand plays the normal game",
       {"XD", "PD", "HD", "KD", "XB", "HB", "KA", "K10", "XA", "X10", "PA", "H9"}, kNormal, {}, {0, kKindNormal}},
      {"eight Koenige and four Asse: Koenig-Solo when the rules allow it",
       {"XK", "XK", "PK", "PK", "HK", "HK", "KK", "KK", "XA", "XA", "PA", "PA"}, kNormal, {{R::kSoloKinds, 0x1ffe}},
       {4, kKindKoenigSolo}},
      {"the same under the default solo kinds",
       {"XK", "XK", "PK", "PK", "HK", "HK", "KK", "KK", "XA", "XA", "PA", "PA"}, kNormal, {}, {0, kKindNormal}},
      {"five Damen, Buben and Koenige: Dame-Bube-Koenig-Solo",
       {"PD", "PD", "HD", "HD", "KD", "XB", "XB", "PB", "PB", "XK", "XK", "PK"}, kNormal, {{R::kSoloKinds, 0x1ffe}},
       {4, kKindDameBubeKoenigSolo}},
      {"ten Kreuz: reines Farbsolo",
       {"XA", "XA", "X10", "X10", "XK", "XK", "XD", "XD", "XB", "XB", "PA", "PA"}, kNormal, {{R::kSoloKinds, 0x1ffe}},
       {kKreuz, kKindReinesFarbsolo}},
      {"four Damen and seven Kreuz: Farb-Damen-Solo in Kreuz",
       {"XD", "PD", "PD", "HD", "XA", "XA", "X10", "X10", "XK", "XK", "X9", "PA"}, kNormal, {{R::kSoloKinds, 0x1ffe}},
       {kKreuz, kKindFarbDamenSolo}},
      {"both Asse of every suit: Fleischloser",
       {"XA", "XA", "X10", "X10", "PA", "PA", "P10", "P10", "HA", "HA", "KA", "KA"}, kNormal, {}, {4, 128}},
      {"a poor hand with a Farbsolo of code 24 plays the solo",
       {"H10", "H10", "XD", "XD", "XA", "XA", "X10", "X10", "XK", "XK", "X9", "X9"}, kNormal,
       {{R::kPovertyRule, 1}, {R::kPovertyTrumpLimit, 4}}, {kKreuz, kKindFarbsolo}},
      {"a poor hand without a solo declares poverty",
       {"K9", "XD", "HB", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"}, kNormal, {{R::kPovertyRule, 1}},
       {0, kKindNormal | 0x8000}},
      {"poverty is not declared when the rules do not have it",
       {"K9", "XD", "HB", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"}, kNormal, {}, {0, kKindNormal}},
      {"six nines throw the hand in",
       {"K9", "K9", "H9", "H9", "P9", "X9", "XA", "PA", "HA", "XK", "PK", "HK"}, kNormal,
       {{R::kThrowInRule, 1}, {R::kThrowInNeedsBoth, 0}}, {0, kKindNormal | 0x10000}},
  };
  for (const Case& c : cases) {
    BrainTable t;
    // The solo kinds are a 32-bit rule and need SetRule32; the other rules are 16-bit words. Rules
    // must be set before the choice, since they decide which candidates are rated at all.
    for (auto [offset, value] : c.rules) {
      if (offset == R::kSoloKinds) t.SetRule32(offset, value);
      else t.SetRule(offset, static_cast<int16_t>(value));
    }
    const GameChoice chosen = Choose(t, kFollower, c.hand, c.seatKind);
    EXPECT_EQ(chosen.trumpSuit, c.expected.trumpSuit) << c.name;
    EXPECT_EQ(chosen.kind, c.expected.kind) << c.name;
    // The word is set after any choice, including the plain normal game, so it tells a seat that
    // has decided from one that has not yet been asked.
    EXPECT_EQ(t.brain.seats[kFollower].fourSeatEvaluation[kChoiceMadeWord], 1) << c.name;
  }
}

// Looks at what a choice leaves behind in the record besides the choice itself. The trump count
// shows the re-sorting: the five Buben are the trumps of the solo, while the normal game would
// count eight, adding both Kreuz Damen and the Karo 9.
TEST(ReservationChoice, CodesPartyAndCompulsoryMark) {
  BrainTable t;
  SeatRecord& r = t.Hand(kFollower, kBubenHochzeit, kLeichtsinnig);
  // Must come before ChooseGame, which reads the flag when it marks the choice. The call itself
  // still passes 0, so the solo is chosen freely and only then counted as the owed one.
  r.leadFlag = 1;  // the seat owes a compulsory solo
  t.brain.DecisionBrain::ChooseGame(kFollower, r, 0);
  const int16_t* codes = &r.fourSeatEvaluation[kCandidateCodeWord];
  // The Hochzeit keeps its rating although the solo was chosen: the selection does not clear the
  // codes that lost.
  EXPECT_EQ(codes[kHochzeitIndex], 32);
  EXPECT_EQ(r.partyFlag, 1);
  // The lust solo of a seat that owes its compulsory solo is that solo.
  EXPECT_EQ(r.choice.kind, kKindBubenSolo | 0x4000);
  // The rules' default solo kinds leave the other rank solos and the suit
  // variants unrated.
  for (int i : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24}) EXPECT_EQ(codes[i], 0) << i;
  // The hand is left sorted for the solo: Buben are the trumps.
  EXPECT_EQ(r.counts[kTrumpSuit], 5);
}

// AssessHand demands a solo where ChooseGame with flag 0 may settle for the normal game or a
// Hochzeit. The three hands cover no rated solo, a tempting Hochzeit and a solo that rates by
// itself.
TEST(ReservationChoice, ACompulsorySoloIsAlwaysASolo) {
  // Nothing rates as a solo: the longest suit beside the trumps (Kreuz)
  // becomes a Farbsolo with the compulsory mark.
  BrainTable t;
  // Kreuz has five cards beside the trumps (XK, XK, X9, X9, XA), Pik and Herz two each. The Kreuz
  // Dame is left out of the suit, being a trump in the normal game.
  SeatRecord& r = t.Hand(kFollower, {"K9", "XK", "XK", "X9", "X9", "XA", "PK", "P9", "HK", "H9", "XD", "HB"}, kNormal);
  t.brain.AssessHand(kFollower);
  EXPECT_EQ(r.choice.trumpSuit, kKreuz);
  EXPECT_EQ(r.choice.kind, kKindFarbsolo | doppelkopf::kCompulsoryMark);
  // A Hochzeit is no compulsory solo either.
  BrainTable h;
  // The same hand and style announce a Hochzeit in the fixture test, so the difference here comes
  // from the compulsion alone.
  SeatRecord& q = h.Hand(kFollower, kBubenHochzeit, kVorsichtig);
  h.brain.AssessHand(kFollower);
  EXPECT_NE(q.choice.kind & kGameKindBits, kKindHochzeit);
  EXPECT_TRUE(q.choice.kind & doppelkopf::kCompulsoryMark);
  // A hand that rates a solo plays it, marked.
  BrainTable s;
  SeatRecord& p = s.Hand(kFollower, {"XK", "XK", "PK", "PK", "HK", "HK", "KK", "KK", "XA", "XA", "PA", "PA"}, kNormal);
  // The Koenig-Solo is not among the default kinds. Without this rule the hand would have no such
  // candidate to rate.
  s.SetRule32(R::kSoloKinds, 0x1ffe);
  s.brain.AssessHand(kFollower);
  EXPECT_EQ(p.choice.kind, kKindKoenigSolo | doppelkopf::kCompulsoryMark);
}

TEST(Poverty, PoorHandsAndTheTrumpLimit) {
  struct Case {
    const char* name;
    Names hand;
    int16_t rule, limit;
    bool poor;
  };
  // The trumps are K9, XD and HB. The next hand swaps X9 for KK to reach four, and the last also
  // swaps one XK for KA to reach five, so the cases differ by one trump at a time.
  const Names threeTrumps = {"K9", "XD", "HB", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"};
  const Names fourTrumps = {"K9", "XD", "HB", "KK", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"};
  const Names fiveTrumps = {"K9", "XD", "HB", "KK", "KA", "XK", "P9", "PK", "H9", "HK", "HA", "HA"};
  const Case cases[] = {
      {"rule off", threeTrumps, 0, 3, false},
      {"exactly the limit", threeTrumps, 1, 3, true},
      {"one trump more", fourTrumps, 1, 3, false},
      {"a limit above four counts as four", fourTrumps, 1, 9, true},
      {"five trumps are never poor", fiveTrumps, 1, 9, false},
  };
  for (const Case& c : cases) {
    BrainTable t;
    t.SetRule(R::kPovertyRule, c.rule);
    // Limits above four are cut to four: with 9, four trumps still count as poor and five do not.
    t.SetRule(R::kPovertyTrumpLimit, c.limit);
    t.Hand(1, c.hand);
    EXPECT_EQ(t.brain.PovertyCheck(1), c.poor) << c.name;
  }
  // A seat whose choice is a solo is judged by the normal game's trumps,
  // and its record is left as it was.
  BrainTable t;
  t.SetRule(R::kPovertyRule, 1);
  SeatRecord& r = t.Hand(1, threeTrumps);
  // With Herz as trump this hand holds six trumps (XD, HB, HA, HA, HK, H9), above the limit. The
  // check can succeed only if it counts by the normal game, where there are three.
  r.choice = GameChoice{kHerz, kKindFarbsolo};
  t.brain.AnalyseForCandidate(r, 1, r.choice);
  // Copied after the solo analysis, so that the comparison below catches hand order, counts or
  // ratings that the check changed and did not put back.
  const SeatRecord before = r;
  EXPECT_TRUE(t.brain.PovertyCheck(1));
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
}

TEST(Poverty, TheTrumpsAreGivenHighestFirst) {
  BrainTable t;
  t.SetRule(R::kPovertyRule, 1);
  t.SetRule(R::kPovertyTrumpLimit, 4);
  t.Hand(1, {"K9", "XD", "HB", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"});
  // Filled with ones so that the zero expected in the last place must have been written by the
  // call; it ends the list when fewer than four trumps are given.
  Card cards[4] = {1, 1, 1, 1};
  EXPECT_EQ(t.brain.DecisionBrain::GivePovertyCards(1, cards), 3);
  EXPECT_EQ(cards[0], testcards::Cd("XD"));
  EXPECT_EQ(cards[1], testcards::Cd("HB"));
  EXPECT_EQ(cards[2], testcards::Cd("K9"));
  EXPECT_EQ(cards[3], 0);
}

// The limits follow from the counts. Six own trumps and 3 offered make nine, too few. Seven and 3
// make ten, which suffices only with enough high cards, such as five from Herz 10 and Damen. Eight
// and 3 make eleven, enough with Buben and low trumps; eight and 2 do not.
TEST(Poverty, WhoTakesIt) {
  struct Case {
    const char* name;
    Names hand;
    int offered;
    bool takes;
  };
  const Case cases[] = {
      {"a solo hand takes whatever the offer",
       {"XD", "XD", "PD", "PD", "HD", "HD", "H10", "KA", "KA", "K10", "K10", "KK"}, 0, true},
      {"fewer than ten trumps together", {"KB", "KB", "HB", "HB", "PB", "K9", "XA", "XA", "PA", "PA", "HA", "HK"}, 3,
       false},
      {"Herz 10s and Damen make seven",
       {"H10", "H10", "XD", "PD", "HD", "KD", "KD", "XA", "PA", "P9", "HK", "HA"}, 3, true},
      {"Herz 10 and four high Damen make five",
       {"H10", "XD", "PD", "HD", "HD", "KB", "KB", "XA", "PA", "P9", "HK", "HA"}, 3, true},
      {"eleven trumps together", {"KB", "KB", "HB", "HB", "PB", "K9", "K9", "KK", "XA", "PA", "HA", "HK"}, 3, true},
      {"only ten trumps together", {"KB", "KB", "HB", "HB", "PB", "K9", "K9", "KK", "XA", "PA", "HA", "HK"}, 2, false},
  };
  for (const Case& c : cases) {
    BrainTable t;
    t.SetRule(R::kPovertyRule, 1);
    // Kind 17 is an arbitrary marker outside the named styles. The check after the call requires
    // the seat's kind to be the same as before it.
    SeatRecord& r = t.Hand(3, c.hand, 17);
    EXPECT_EQ(t.brain.DecisionBrain::WillTakePoverty(3, c.offered), c.takes) << c.name;
    EXPECT_EQ(r.seatKind, 17) << c.name;
  }
}

// Three trumps arrive, so three cards go back: both plain Asse, then the Pik 10. The Herz Koenig
// stays because the number is already met.
TEST(Poverty, TheTakerGivesBackAsseThenZehnen) {
  BrainTable t;
  t.SetRule(R::kPovertyRule, 1);
  const Names poor = {"K9", "XD", "HB", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"};
  const Names rich = {"XA", "PA", "P10", "HK", "XD", "PD", "PD", "HD", "KB", "KB", "K10", "KA"};
  t.Hand(1, poor);
  t.Hand(3, rich);
  Card returned[12] = {};
  // This form lists the returned cards for the caller and keeps the trump count in the brain; the
  // DecisionBrain form in the next test reports that count through a pointer instead.
  t.brain.ExchangePoverty(1, 3, returned);
  EXPECT_EQ(t.brain.povertyTrumpsReturned, 0);
  EXPECT_TRUE(t.brain.povertyExchanged);
  EXPECT_EQ(CardCounts(t.brain.seats[1].hand),
            CardCounts({"X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA", "XA", "PA", "P10"}));
  EXPECT_EQ(CardCounts(t.brain.seats[3].hand),
            CardCounts({"HK", "XD", "PD", "PD", "HD", "KB", "KB", "K10", "KA", "XD", "HB", "K9"}));
  EXPECT_EQ(CardCounts(returned, 4), CardCounts({"XA", "PA", "P10"}));
  // Both hands are counted again: the poor seat holds no trump now.
  EXPECT_EQ(t.brain.seats[1].counts[kTrumpSuit], 0);
  // Eight own trumps and the three received, since no trump went back.
  EXPECT_EQ(t.brain.seats[3].counts[kTrumpSuit], 11);
}

TEST(Poverty, ATakerWithoutPlainCardsGivesBackItsLowTrumps) {
  BrainTable t;
  t.SetRule(R::kPovertyRule, 1);
  t.Hand(1, {"PD", "HB", "KK", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"});
  // All twelve cards are trumps, so the usual plain Asse and Zehnen are missing and the return has
  // to come out of the trumps.
  t.Hand(3, {"XD", "XD", "PD", "HD", "HD", "KD", "KB", "PB", "H10", "KA", "K10", "K9"});
  int trumps = -1;
  // The count starts at -1 so that a call that never writes it cannot pass. Three is the number of
  // trumps that go back to the poor seat.
  t.brain.DecisionBrain::ExchangePoverty(1, 3, &trumps);
  EXPECT_EQ(trumps, 3);
  // Karo 9, Karo Bube and Pik Bube go back; no Zehn and no As of trump.
  EXPECT_EQ(CardCounts(t.brain.seats[1].hand),
            CardCounts({"X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA", "K9", "KB", "PB"}));
  // The Karo Koenig received from the poor seat stays with the taker, although two of the taker's
  // own Buben leave.
  EXPECT_EQ(CardCounts(t.brain.seats[3].hand),
            CardCounts({"XD", "XD", "PD", "HD", "HD", "KD", "PD", "HB", "H10", "KA", "K10", "KK"}));
}

TEST(Poverty, ThePersonsChoiceOfCardsToGiveBack) {
  const Names poor = {"K9", "XD", "HB", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"};
  const Names taker = {"XA", "PA", "P10", "HK", "XD", "PD", "PD", "HD", "KB", "KB", "K10", "KA"};
  // The poor seat's three trumps, highest first and ended by a zero, the same form in which
  // GivePovertyCards hands them out.
  const Card given[4] = {testcards::Cd("XD"), testcards::Cd("HB"), testcards::Cd("K9"), 0};
  {
    // Giving back a received Kreuz Dame while holding the other copy: the
    // taker keeps its own copy, the received one goes straight back.
    BrainTable t;
    t.Hand(1, poor);
    t.Hand(3, taker);
    // Cards are compared by value, and the two copies of the Kreuz Dame look alike. The taker
    // holds two of them for a moment, so returning one is legal and leaves it with one.
    const Card back[4] = {testcards::Cd("XD"), testcards::Cd("XA"), testcards::Cd("PA"), 0};
    EXPECT_TRUE(t.brain.ExchangeChosenPovertyCards(1, given, 3, 3, back));
    EXPECT_EQ(CardCounts(t.brain.seats[3].hand),
              CardCounts({"HB", "K9", "P10", "HK", "XD", "PD", "PD", "HD", "KB", "KB", "K10", "KA"}));
    EXPECT_EQ(CardCounts(t.brain.seats[1].hand),
              CardCounts({"XD", "XA", "PA", "X9", "XK", "XK", "P9", "PK", "H9", "HK", "HA", "HA"}));
  }
  {
    // A card the taker does not hold twice cannot go back twice: refused,
    // nothing changes.
    BrainTable t;
    t.Hand(1, poor);
    t.Hand(3, taker);
    // Both records are saved, because a refusal must leave neither hand half exchanged.
    const SeatRecord poorBefore = t.brain.seats[1], takerBefore = t.brain.seats[3];
    // The taker has one Kreuz As and the received cards add none, so the second entry cannot be
    // met even though the first one can.
    const Card back[4] = {testcards::Cd("XA"), testcards::Cd("XA"), testcards::Cd("PA"), 0};
    EXPECT_FALSE(t.brain.ExchangeChosenPovertyCards(1, given, 3, 3, back));
    EXPECT_EQ(std::memcmp(&poorBefore, &t.brain.seats[1], sizeof poorBefore), 0);
    EXPECT_EQ(std::memcmp(&takerBefore, &t.brain.seats[3], sizeof takerBefore), 0);
  }
}

// Five is the threshold for Koenige and for nines. With needsBoth at 0 either count is enough;
// with 1, five Koenige and four nines still fall short.
TEST(ThrowIn, KoenigeAndNines) {
  const Names fiveKoenigeFourNines = {"XK", "XK", "PK", "PK", "HK", "K9", "K9", "H9", "H9", "XA", "PA", "HA"};
  const Names fiveNines = {"K9", "K9", "H9", "H9", "P9", "XA", "PA", "HA", "XK", "PK", "HK", "XD"};
  const Names fiveOfEach = {"XK", "XK", "PK", "PK", "HK", "K9", "K9", "H9", "H9", "P9", "XA", "PA"};
  // The rule-off case uses the hand with five of each, which would throw in under either setting,
  // so only the rule can be what stops it.
  const struct {
    const char* name;
    Names hand;
    int16_t rule, needsBoth;
    bool throwsIn;
  } cases[] = {
      {"rule off", fiveOfEach, 0, 1, false},
      {"five Koenige and four nines, both needed", fiveKoenigeFourNines, 1, 1, false},
      {"five Koenige and four nines, either", fiveKoenigeFourNines, 1, 0, true},
      {"five nines, either", fiveNines, 1, 0, true},
      {"five of each, both needed", fiveOfEach, 1, 1, true},
  };
  for (const auto& c : cases) {
    BrainTable t;
    t.SetRule(R::kThrowInRule, c.rule);
    t.SetRule(R::kThrowInNeedsBoth, c.needsBoth);
    t.Hand(0, c.hand);
    EXPECT_EQ(t.brain.ThrowInCheck(0), c.throwsIn) << c.name;
  }
}

namespace {

// Deals the given hands to seats 0..2 and the rest of the deck to seat 3,
// with seat 3 dealing (seat 0 answers first).
void DealHands(Table& t, Names s0, Names s1, Names s2) {
  DoppelkopfGame& g = t.game;
  // NewDeal comes first because the dealer and the deck are then overwritten with the fixture's
  // own; in the other order its deal would replace them.
  g.NewDeal(false);
  g.dealer = 3;
  // Copies left of each card, indexed by the card's own value from 1 to 32. Place 0 stays unused
  // because 0 means no card.
  int left[33] = {};
  for (int s = 0; s < 4; ++s)
    for (int p = kPos9; p <= kPosAs; ++p) left[MakeCard(s, p)] = 2;
  int place = 0;
  // Each hand needs exactly twelve cards: seat s owns the deck places from 12 * s on, so a shorter
  // or longer hand would shift the seats after it.
  for (Names hand : {s0, s1, s2}) {
    for (Card c : testcards::Cards(hand)) {
      // A fatal assertion returns from this helper only, and needs it to return void. The calling
      // test runs on afterwards.
      ASSERT_GT(left[c], 0) << "card " << int(c) << " dealt a third time";
      g.deck[place++] = c;
      --left[c];
    }
  }
  for (int c = 1; c <= 32; ++c)
    for (; left[c] > 0; --left[c]) g.deck[place++] = static_cast<uint8_t>(c);
  ASSERT_EQ(place, 48);
  // The seats take their hands from the deck here, so the deck must be complete. The reservations
  // are asked after that, and the result is evaluated last, once all four seats have answered.
  g.LoadHands(0, false);
  for (int s = 0; s < 4; ++s) g.AskReservation(s);
  g.ReservationResult(0);
}

}  // namespace

TEST(ReservationInTheGame, TheComputerSeatsSoloIsPlayed) {
  Table t;
  // Set before DealHands, because the reservations are already asked inside it and a later change
  // of style would not affect them.
  t.game.SetSeatKind(1, 1);  // Leichtsinnig
  DealHands(t, {"XA", "XA", "X10", "X10", "HA", "HA", "H10", "H10", "KA", "KA", "K10", "K10"}, kBubenHochzeit,
            {"XK", "XK", "PK", "PK", "HK", "HK", "KK", "KK", "X9", "X9", "P9", "P9"});
  DoppelkopfGame& g = t.game;
  // Seat 0 leads and would play a Fleischloser (code 8), seat 1 a
  // Buben-Solo; seat 0 answers first and plays.
  EXPECT_EQ(g.Brain()->seats[0].choice.kind, 128u);
  EXPECT_EQ(g.Brain()->seats[1].choice.kind, kKindBubenSolo);
  g.ResolveReservations();
  EXPECT_EQ(g.Brain()->soloist, 0);
  // The kind is masked before comparing, since a choice can carry marks such as the compulsory one
  // above the bits of the game kind.
  EXPECT_EQ(g.Brain()->Game().kind & kGameKindBits, 128u);
}

TEST(ReservationInTheGame, APovertyIsTakenAndExchanged) {
  Table t;
  // The rule has to be on before the deal, as seat 1 answers its reservation while the hands are
  // being dealt.
  t.SetRule(R::kPovertyRule, 1);
  // Seat 1 is poor (three trumps); seat 2 holds both Herz 10s and three
  // high Damen and takes the poverty.
  DealHands(t, {"X9", "X9", "XK", "P9", "P9", "PK", "H9", "HK", "KK", "KK", "PB", "PB"},
            {"K9", "XD", "HB", "XK", "XA", "PK", "PA", "PA", "H9", "HA", "HA", "X10"},
            {"H10", "H10", "XD", "PD", "HD", "KD", "KB", "KB", "XA", "X10", "HK", "KA"});
  DoppelkopfGame& g = t.game;
  // Fatal, because the poor seat, the card count and the taker checked below have a meaning only
  // once the game has reached this state.
  ASSERT_EQ(g.stateWord, kStatePoverty);
  EXPECT_EQ(g.poorSeat, 1);
  EXPECT_EQ(g.povertyCardCount, 3);
  EXPECT_EQ(CardCounts(g.povertyFlags, 4), CardCounts({"XD", "HB", "K9"}));
  int taker = -1;
  // The taker is returned through the argument. Seat 2 has eight trumps of its own, eleven with
  // the three offered.
  g.FindPovertyTaker(taker);
  EXPECT_EQ(taker, 2);
  ASSERT_EQ(g.ReservationResult(0), 2);
  Card back[12] = {};
  // The exchange comes before the reservations are resolved, so that the game is settled on the
  // exchanged hands.
  g.ExchangePovertyCards(back, taker);
  g.ResolveReservations();
  // The taker gave back its plain cards: As, Zehn, Koenig.
  EXPECT_EQ(CardCounts(back, 4), CardCounts({"XA", "X10", "HK"}));
  EXPECT_EQ(CardCounts(g.deck + 12, 12),
            CardCounts({"XK", "XA", "PK", "PA", "PA", "H9", "HA", "HA", "X10", "XA", "X10", "HK"}));
  // The exchange reaches the game's deck too, not just the brain's records: places 12 to 23 belong
  // to seat 1 and 24 to 35 to seat 2.
  EXPECT_EQ(CardCounts(g.deck + 24, 12),
            CardCounts({"H10", "H10", "XD", "PD", "HD", "KD", "KB", "KB", "KA", "XD", "HB", "K9"}));
  // Both Kreuz Damen are now with seat 2, yet seats 1 and 2 are the Re pair: here the poverty
  // makes the partners, not the cards held.
  int re[2];
  g.GetReSeats(re);
  EXPECT_EQ(re[0], 1);
  EXPECT_EQ(re[1], 2);
  // The table takes the poor seat as void in trumps, the taker as short in
  // the plain suits.
  const KnowledgeRecord& poor = g.Brain()->knowledge[1];
  EXPECT_EQ(poor.voidPercent[kTrumpSuit], 100);
  EXPECT_TRUE(poor.voidBits & 32);
  for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(g.Brain()->knowledge[2].voidPercent[suit], 23) << suit;
}

TEST(ReservationChoice, SeededDealsKeepTheCardsAndTheCodeScale) {
  // Every rule that widens the choice: all solo kinds, poverty up to four
  // trumps, throw-in by either count.
  std::mt19937 random(2026);
  // These counters keep the test from passing emptily: if no deal led to an exchange or a solo,
  // the checks on them would never have run.
  int exchanges = 0, solos = 0;
  for (int deal = 0; deal < 400; ++deal) {
    BrainTable t;
    t.SetRule32(R::kSoloKinds, 0x1ffe);
    t.SetRule(R::kPovertyRule, 1);
    t.SetRule(R::kPovertyTrumpLimit, 4);
    t.SetRule(R::kThrowInRule, 1);
    t.SetRule(R::kThrowInNeedsBoth, 0);
    std::vector<Card> deck;
    for (int s = 0; s < 4; ++s)
      for (int p = kPos9; p <= kPosAs; ++p) deck.insert(deck.end(), 2, MakeCard(s, p));
    // The shuffle's result for a given seed can differ between standard libraries. The test
    // therefore checks rules that hold for any deal and loose lower bounds, not exact hands or
    // totals.
    std::shuffle(deck.begin(), deck.end(), random);
    for (int seat = 0; seat < 4; ++seat) {
      SeatRecord& r = t.brain.seats[seat];
      std::copy(deck.begin() + 12 * seat, deck.begin() + 12 * seat + 12, r.hand);
      // Runs through kinds 1 to 29, shifted by one per seat, so that neighbouring seats differ and
      // a seat's style changes from deal to deal.
      r.seatKind = static_cast<int16_t>(1 + (deal + seat) % 29);
      // The cards were copied straight into the record, so its layout and rank counts have to be
      // built here before a choice can rely on them.
      t.brain.AnalyseHand(seat, kHandPlaces, t.brain.Game());
      t.brain.CountRanksBySuit(r);
    }
    int poor = -1;
    for (int seat = 0; seat < 4; ++seat) {
      SeatRecord& r = t.brain.seats[seat];
      const std::vector<int> before = CardCounts(r.hand);
      t.brain.ChooseGame(seat, false);
      // Compares how often each card occurs, not the order: choosing may re-sort the hand but must
      // not lose or double a card.
      EXPECT_EQ(CardCounts(r.hand), before) << deal << " " << seat;
      // A seat that chooses no solo keeps the Karo Farbsolo's layout: its
      // hand order, counts and suit ratings as that analysis gives them.
      if ((r.choice.kind & kGameKindBits) == kKindNormal) {
        // The analysis is repeated on a copy, so the seat's own record stays as the choice left it
        // and can serve as the other side of the comparison.
        SeatRecord fresh = r;
        t.brain.AnalyseForCandidate(fresh, seat, DecisionBrain::ReservationCandidate(1));
        EXPECT_TRUE(std::equal(std::begin(fresh.hand), std::end(fresh.hand), r.hand)) << deal << " " << seat;
        EXPECT_TRUE(std::equal(std::begin(fresh.counts), std::end(fresh.counts), r.counts)) << deal << " " << seat;
        EXPECT_TRUE(std::equal(std::begin(fresh.rankMasks), std::end(fresh.rankMasks), r.rankMasks)) << deal << " " << seat;
        EXPECT_TRUE(std::equal(std::begin(fresh.evaluations), std::end(fresh.evaluations), r.evaluations))
            << deal << " " << seat;
      }
      for (int i = 0; i < kCandidateCount; ++i) {
        // Ratings are 0 or a multiple of eight up to 40, leaving the low three bits clear.
        const int code = r.fourSeatEvaluation[kCandidateCodeWord + i];
        EXPECT_TRUE(code == 0 || code == 8 || code == 16 || code == 24 || code == 32 || code == 40)
            << deal << " " << seat << " candidate " << i << " code " << code;
      }
      const uint32_t kind = r.choice.kind & kGameKindBits;
      EXPECT_TRUE(kind == kKindNormal || kind == kKindHochzeit || t.brain.IsKindPredicate(kind))
          << deal << " " << seat << " kind " << r.choice.kind;
      // Only the first poor seat of a deal goes on to the exchange; later ones are ignored.
      if ((r.choice.kind & 0x8000) && poor < 0) poor = seat;
      solos += t.brain.IsKindPredicate(r.choice.kind) && r.choice.kind != 0x10000;
    }
    if (poor < 0) continue;
    // Back to the normal game, so that the trumps in the exchange and in the count below are
    // judged by it.
    t.brain.SetGame(GameChoice{0, kKindNormal});
    // The other seats are asked in turn after the poor one, wrapping round: for poor seat 2 the
    // order is 3, 0, 1.
    for (int i = 1; i < 4; ++i) {
      const int taker = (poor + i) % 4;
      Card given[4] = {};
      const int offered = t.brain.DecisionBrain::GivePovertyCards(poor, given);
      if (!t.brain.DecisionBrain::WillTakePoverty(taker, offered)) continue;
      std::vector<int> both = CardCounts(t.brain.seats[poor].hand);
      const std::vector<int> other = CardCounts(t.brain.seats[taker].hand);
      // The two hands are added up before and after the exchange. Equal sums mean that cards only
      // moved between them, whichever seat holds them now.
      for (int c = 0; c < 33; ++c) both[c] += other[c];
      int returned = -1;
      t.brain.DecisionBrain::ExchangePoverty(poor, taker, &returned);
      std::vector<int> after = CardCounts(t.brain.seats[poor].hand);
      const std::vector<int> takerAfter = CardCounts(t.brain.seats[taker].hand);
      for (int c = 0; c < 33; ++c) after[c] += takerAfter[c];
      EXPECT_EQ(after, both) << deal;
      int poorCards = 0, takerCards = 0, poorTrumps = 0;
      for (int p = 0; p < kHandPlaces; ++p) {
        const Card c = t.brain.seats[poor].hand[p];
        poorCards += c != 0;
        takerCards += t.brain.seats[taker].hand[p] != 0;
        // An empty place is 0 and is ruled out before IsTrump is asked about it.
        poorTrumps += c != 0 && t.brain.IsTrump(c);
      }
      EXPECT_EQ(poorCards, 12) << deal;
      EXPECT_EQ(takerCards, 12) << deal;
      // The poor seat gives away all its own trumps, so the trumps it holds now must be the ones
      // that the exchange reports as returned.
      EXPECT_EQ(poorTrumps, returned) << deal;
      ++exchanges;
      // One exchange per deal: the seats after the first willing taker are not asked.
      break;
    }
  }
  // The run met both.
  EXPECT_GT(exchanges, 20);
  EXPECT_GT(solos, 20);
}
