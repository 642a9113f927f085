// The solo codes of the computer seats' reservation: the code step, the
// raters of each solo kind on fixture hands and the compulsory-solo pressure.
#include <gtest/gtest.h>

#include "brain_fixture.h"

using namespace dokotest;
using namespace brain;
using R = platform::DoppelkopfRules;

namespace {

// Seat 2 does not lead the first trick (seat 0 does); seat 0 leads.
constexpr int kFollower = 2;
constexpr int kLeader = 0;

// Here kNormal is a kind of computer seat, while in scoring_test.cpp it is a GameChoice; both are
// in unnamed namespaces, so they do not clash.
constexpr int kLeichtsinnig = 1, kNormal = 2, kVorsichtig = 3;

enum class Rater { A, B, C, D, E, F, Fleisch };

// The expected value is a solo code: 8 is the strongest, then 16, 24, 32 and 40 in falling
// strength, and 0 means no solo. The flag is handed to the rater unchanged, and its effect differs
// from rater to rater.
struct SoloCase {
  const char* name;
  Names hand;
  int seatKind;
  int seat;
  Rater rater;
  GameChoice candidate;
  int flag;
  int expected;
};

// Deals the hand through the fixture, which returns the seat's record, then calls one rater
// directly. The raters for rank solos also need the mask and count of the ranks that are trumps,
// so those slots are picked from the kind of the candidate. The candidate is copied, so the case
// table stays as it is whatever the rater does.
int Rate(BrainTable& t, const SoloCase& c) {
  SeatRecord& r = t.Hand(c.seat, c.hand, c.seatKind);
  GameChoice g = c.candidate;
  const int16_t* m = r.rankMasks;
  const int16_t* n = r.rankCounts;
  const uint32_t k = g.kind;
  switch (c.rater) {
    case Rater::A: {
      // Any kind other than Buben-Solo and Damen-Solo falls through to the Koenig slot, so a new
      // case for this rater must be one of these three kinds.
      const int slot = k == kKindBubenSolo ? kMaskBube : k == kKindDamenSolo ? kMaskDame : kMaskKoenig;
      return t.brain.EvaluateSoloA(m[slot], n[slot], r, g, c.flag, c.seat);
    }
    case Rater::B: {
      const int hi = k == kKindDameBubenSolo ? kMaskDame : kMaskBube;
      // For the Bube-Koenig-Solo of the cases below this gives Bube as the higher rank and Koenig
      // as the lower.
      const int lo = k == kKindBubeKoenigSolo ? kMaskKoenig : k == kKindDameBubenSolo ? kMaskBube : kMaskDame;
      return t.brain.EvaluateSoloB(m[hi], n[hi], m[lo], n[lo], r, g, c.flag, c.seat);
    }
    case Rater::C: return t.brain.EvaluateSoloC(r, g, c.flag, c.seat);
    case Rater::D: return t.brain.EvaluateSoloD(r, g, c.flag, c.seat);
    case Rater::E: return t.brain.EvaluateSoloE(r, g, c.flag, c.seat);
    case Rater::F: {
      const int slot = k == kKindFarbBubenSolo ? kMaskBube : kMaskDame;
      return t.brain.EvaluateSoloF(m[slot], n[slot], r, g, c.flag, c.seat);
    }
    case Rater::Fleisch:
      // The analysis for the candidate has to run before the proposal, which rates the hand under
      // that game; the other raters are called here without this step.
      t.brain.AnalyseForCandidate(r, c.seat, g);
      return t.brain.ProposeGameKind(r, g, c.flag, c.seat);
  }
  // No case expects -1, so a rater value the switch does not handle would show up as a failed
  // check.
  return -1;
}

// Each case gets a new table, so no rule or hand carries over to the next. The rule is set before
// Rate deals the hand, and a failed case does not stop those after it.
void RunCases(const std::vector<SoloCase>& cases, bool withoutNines = false) {
  for (const SoloCase& c : cases) {
    BrainTable t;
    if (withoutNines) t.SetRule(R::kWithoutNines, 1);
    EXPECT_EQ(Rate(t, c), c.expected) << c.name;
  }
}

// These candidates have 4 in the place where the Farbsolo candidates further down have a suit.
const GameChoice kBuben{4, kKindBubenSolo}, kDamen{4, kKindDamenSolo}, kKoenig{4, kKindKoenigSolo};
const GameChoice kFleischloser{4, 128};

}  // namespace

TEST(SoloCodes, StepMovesOneCodeAndBringsOthersToTheScale) {
  // Just the sign of the direction counts: 16 with 3 moves one step to 8, and 8 with -2 one step
  // to 16. Upwards the scale stops at 8, and 0 enters it at 32. Downwards 32 drops to 0, and so
  // does 40, which no step leads to.
  const struct {
    int code, direction, expected;
  } table[] = {{8, 1, 8},   {16, 1, 8},  {24, 1, 16}, {32, 1, 24}, {40, 1, 32}, {0, 1, 32},
               {8, -1, 16}, {16, -1, 24}, {24, -1, 32}, {32, -1, 0}, {40, -1, 0}, {0, -1, 0},
               {24, 0, 24}, {16, 3, 8},  {8, -2, 16}};
  for (const auto& row : table)
    EXPECT_EQ(StepSuitGameCode(row.code, row.direction), row.expected) << row.code << " " << row.direction;
}

TEST(SoloCodes, RankSolos) {
  // Five Damen with both Kreuz and both Pik: every Dame is a trick (e = 5);
  // Kreuz As, As and 10 are three sure tricks, the low Karo and Herz none.
  const Names fiveDamen = {"XD", "XD", "PD", "PD", "HD", "XA", "XA", "X10", "K9", "KK", "H9", "HK"};
  // Three Damen (e = 3) and four likely tricks: a lead with the flag set.
  const Names threeDamen = {"XD", "XD", "PD", "XA", "XA", "X10", "PA", "K9", "K9", "KK", "H9", "HK"};
  // Four Buben and four Koenige without Kreuz or Pik Koenige, three single
  // Asse and a Karo 9.
  const Names bubeKoenig = {"KB", "KB", "HB", "HB", "KK", "KK", "HK", "HK", "XA", "PA", "HA", "K9"};
  // Differs from the hand above by a Herz 9 in place of the Herz As. That leaves Asse in two suits
  // and a second low card, which takes the code from 32 to 0 for the leading seat.
  const Names bubeKoenigTwoAsse = {"KB", "KB", "HB", "HB", "KK", "KK", "HK", "HK", "XA", "PA", "H9", "K9"};
  // Eight Buben and two Koenige make ten trumps. The next hand has a Pik Koenig instead of the
  // Karo 9, so eleven, and moves one step up from 16 to 8.
  const Names tenBubenKoenige = {"XB", "XB", "PB", "PB", "HB", "HB", "KB", "KB", "XK", "XK", "K9", "H9"};
  const Names elevenBubenKoenige = {"XB", "XB", "PB", "PB", "HB", "HB", "KB", "KB", "XK", "XK", "PK", "H9"};
  // Five Damen, four Buben and three Koenige: the whole hand is trumps. The next hand swaps the
  // Karo Dame for a Kreuz Dame, and this alone lifts the code from 16 to 8.
  const Names dbkWithoutKreuzDame = {"PD", "PD", "HD", "HD", "KD", "XB", "XB", "PB", "PB", "XK", "XK", "PK"};
  const Names dbkWithKreuzDame = {"XD", "PD", "PD", "HD", "HD", "XB", "XB", "PB", "PB", "XK", "XK", "PK"};
  const GameChoice bk{4, kKindBubeKoenigSolo}, dbk{4, kKindDameBubeKoenigSolo};
  // Many cases come in pairs that change one input, so a failure points at that input. Five Damen
  // give 32 for a Normal seat and 0 for a Vorsichtig one; three Damen in the lead give 40 with the
  // flag and 0 without it.
  RunCases({
      {"Damen-Solo, five Damen, Normal", fiveDamen, kNormal, kFollower, Rater::A, kDamen, 0, 32},
      {"Damen-Solo, five Damen, Vorsichtig", fiveDamen, kVorsichtig, kFollower, Rater::A, kDamen, 0, 0},
      {"Damen-Solo, two Damen", {"XD", "XD", "XA", "XA", "X10", "X10", "PA", "PA", "P10", "P10", "HA", "HA"},
       kLeichtsinnig, kLeader, Rater::A, kDamen, 1, 0},
      {"Buben-Solo without Buben", fiveDamen, kLeichtsinnig, kFollower, Rater::A, kBuben, 0, 0},
      {"Damen-Solo led with the flag", threeDamen, kNormal, kLeader, Rater::A, kDamen, 1, 40},
      {"Damen-Solo led without the flag", threeDamen, kNormal, kLeader, Rater::A, kDamen, 0, 0},
      {"Bube-Koenig-Solo of ten cards", tenBubenKoenige, kVorsichtig, kFollower, Rater::B, bk, 0, 16},
      {"Bube-Koenig-Solo of eleven cards", elevenBubenKoenige, kVorsichtig, kFollower, Rater::B, bk, 0, 8},
      {"Bube-Koenig-Solo led, Asse in three suits, one loser", bubeKoenig, kNormal, kLeader, Rater::B, bk, 0, 32},
      {"the same not led", bubeKoenig, kNormal, kFollower, Rater::B, bk, 0, 0},
      {"the same led with Asse in two suits", bubeKoenigTwoAsse, kNormal, kLeader, Rater::B, bk, 0, 0},
      {"Dame-Bube-Koenig-Solo, five Damen without a Kreuz Dame", dbkWithoutKreuzDame, kNormal, kFollower,
       Rater::C, dbk, 0, 16},
      {"Dame-Bube-Koenig-Solo, five Damen with a Kreuz Dame", dbkWithKreuzDame, kNormal, kFollower, Rater::C, dbk,
       0, 8},
      {"Koenig-Solo of eight Koenige and four Asse",
       {"XK", "XK", "PK", "PK", "HK", "HK", "KK", "KK", "XA", "XA", "PA", "PA"}, kNormal, kFollower, Rater::A,
       kKoenig, 0, 8},
  });
}

TEST(SoloCodes, Fleischloser) {
  // Eight Asse and four Zehnen: the hand has no card that can lose, so even a seat that does not
  // lead gets the best code.
  const Names allAsse = {"XA", "XA", "X10", "X10", "PA", "PA", "P10", "P10", "HA", "HA", "KA", "KA"};
  // Two Karo nines replace the Karo Asse. Ten sure tricks remain, worth 24 when not led and 8 when
  // the seat leads.
  const Names threeSuits = {"XA", "XA", "X10", "X10", "PA", "PA", "P10", "P10", "HA", "HA", "K9", "K9"};
  // A Herz Koenig instead of one Karo 9 leaves a single card outside the three suits, and the code
  // falls from 24 to 0.
  const Names singleKaro = {"XA", "XA", "X10", "X10", "PA", "PA", "P10", "P10", "HA", "HA", "HK", "K9"};
  RunCases({
      {"both Asse everywhere, not led", allAsse, kNormal, kFollower, Rater::Fleisch, kFleischloser, 0, 8},
      {"three controlled suits, ten sure tricks, two cards beside", threeSuits, kNormal, kFollower, Rater::Fleisch,
       kFleischloser, 0, 24},
      {"three controlled suits, one card beside", singleKaro, kNormal, kFollower, Rater::Fleisch, kFleischloser, 0,
       0},
      {"three controlled suits led: graded by the likely tricks", threeSuits, kNormal, kLeader, Rater::Fleisch,
       kFleischloser, 0, 8},
  });
}

TEST(SoloCodes, Farbsolo) {
  // Six Damen (three suits) and Kreuz and Pik Bube, both Kreuz and Pik Asse:
  // as Herz solo one trump more (t' 9) than as Karo solo (t' 8).
  const Names damen = {"XD", "XD", "PD", "PD", "HD", "HD", "XB", "PB", "XA", "XA", "PA", "PA"};
  // Nine trumps (eight Buben, Karo 9) with no Dame or Herz 10.
  const Names bubenOnly = {"XB", "XB", "PB", "PB", "HB", "HB", "KB", "KB", "K9", "XA", "XA", "X10"};
  // The first hand has no Karo, so as Karo solo its trumps are six Damen and two Buben. As Pik
  // solo the two Pik Asse join them, which makes ten and leaves just the two Kreuz Asse beside.
  const GameChoice karo{kKaro, kKindFarbsolo}, herz{kHerz, kKindFarbsolo}, pik{kPik, kKindFarbsolo};
  // For this rater the flag makes the result weaker: the same Herz solo gets 24 without it and 32
  // with it.
  RunCases({
      {"Karo, eight trumps", damen, kNormal, kFollower, Rater::D, karo, 1, 0},
      {"Herz, the same cards", damen, kNormal, kFollower, Rater::D, herz, 0, 24},
      {"Herz with the flag", damen, kNormal, kFollower, Rater::D, herz, 1, 32},
      {"Pik, ten trumps, no card lost", damen, kNormal, kFollower, Rater::D, pik, 0, 24},
      {"a code of 0 stays 0 for a seat that leads", bubenOnly, kNormal, kLeader, Rater::D, karo, 0, 0},
  });
}

TEST(SoloCodes, FarbsoloOfTheUpperClassesUnderCompulsoryPressure) {
  // Eleven trumps, four Damen and one Herz 10 (DH 5), no Kreuz or Pik Bube.
  const Names hand = {"XD", "PD", "PD", "HD", "H10", "KB", "KB", "HB", "KA", "KA", "K10", "PA"};
  // The two runs differ in gamesPlayed alone: with 7 of 12 games played 5 are left, less than
  // half, while with 0 played there is no hurry and the hand gets no solo.
  for (bool pressed : {false, true}) {
    BrainTable t;
    t.SetRule(R::kCompulsorySoloRule, 1);
    t.SetRule(R::kCompulsorySoloCount, 1);
    t.brain.gamesInRound = 12;
    t.brain.gamesPlayed = pressed ? 7 : 0;
    t.brain.leader = 1;  // the seat still leads: it owes its compulsory solo
    SeatRecord& r = t.Hand(kFollower, hand, 17);
    // Set after the hand is dealt, on the record that Hand returns; it marks the seat as still
    // owing its compulsory solo.
    r.leadFlag = 1;
    GameChoice karo{kKaro, kKindFarbsolo};
    // Checked before the code, so that a wrong code can be told from pressure that did not arise.
    EXPECT_EQ(t.brain.MustPlayCompulsorySolo(r, kFollower), pressed);
    // Under pressure 32, then one step stronger: no card is lost.
    EXPECT_EQ(t.brain.EvaluateSoloD(r, karo, 0, kFollower), pressed ? 24 : 0) << pressed;
  }
}

TEST(SoloCodes, ReinesFarbsoloAndFarbBubenSolo) {
  // In a Reines Farbsolo the Damen and Buben of other suits are no trumps, so the seven Kreuz
  // cards are the trumps and the Herz 9 is the one loser.
  const Names sevenKreuz = {"XA", "XA", "X10", "XK", "XK", "XD", "XD", "PA", "PA", "P10", "P10", "H9"};
  // The Pik Zehnen give way to a second Herz 9 and a Karo 9, so the trumps stay the same while the
  // losers rise from one to three.
  const Names sevenKreuzFewTricks = {"XA", "XA", "X10", "XK", "XK", "XD", "XD", "PA", "PA", "H9", "H9", "K9"};
  const Names tenKreuz = {"XA", "XA", "X10", "X10", "XK", "XK", "XD", "XD", "XB", "XB", "H9", "H9"};
  // Four Buben and seven Karo cards are the eleven trumps, with the Kreuz As beside them.
  const Names elevenKaroBuben = {"XB", "PB", "PB", "HB", "KA", "KA", "K10", "K10", "KK", "KK", "K9", "XA"};
  const GameChoice reinKreuz{kKreuz, kKindReinesFarbsolo}, karoBuben{kKaro, kKindFarbBubenSolo};
  // Here the flag helps: three losers go from 16 to 8 with it, while a hand already at 8 stays
  // there because the scale ends.
  RunCases({
      {"seven trumps with both Asse and a Zehn, one loser", sevenKreuz, kNormal, kFollower, Rater::E, reinKreuz, 0,
       8},
      {"the same with the flag", sevenKreuz, kNormal, kFollower, Rater::E, reinKreuz, 1, 8},
      {"seven trumps, three losers", sevenKreuzFewTricks, kNormal, kFollower, Rater::E, reinKreuz, 0, 16},
      {"three losers with the flag", sevenKreuzFewTricks, kNormal, kFollower, Rater::E, reinKreuz, 1, 8},
      {"ten trumps", tenKreuz, kVorsichtig, kFollower, Rater::E, reinKreuz, 0, 16},
      {"eleven trumps with a Kreuz Bube", elevenKaroBuben, kVorsichtig, kFollower, Rater::F, karoBuben, 0, 8},
  });
  // Without nines: nine trumps of ten cards (t' 10) and a lone Kreuz As.
  const Names tenCards = {"XB", "XB", "PB", "PB", "HB", "KA", "KA", "K10", "KK", "XA"};
  RunCases({{"led: no loser, one step stronger", tenCards, kNormal, kLeader, Rater::F, karoBuben, 0, 16},
            {"not led: one loser", tenCards, kNormal, kFollower, Rater::F, karoBuben, 0, 24}},
           true);
}

TEST(SoloCodes, CompulsorySoloPressure) {
  // The leadFlag tells whether the seat still owes a compulsory solo, a gamesInRound of -1 means
  // no limit, and answers holds one reservation answer per seat.
  struct Case {
    const char* name;
    int seatKind, solosPlayed, leadFlag, gamesInRound, gamesPlayed, seat;
    int16_t answers[4];
    int16_t checkMask;
    bool ruleOn, expected;
  };
  // With 12 games, 7 played leaves 5, less than half, and this is enough for pressure. With 6
  // played exactly half are left, and then the reservations of earlier seats decide: seat 2 is
  // pressed when seat 1 has one, but seat 1 is not pressed by that of the leader. The last three
  // cases add check bits to this half-way state.
  const Case cases[] = {
      {"kind 15", 15, 0, 1, 12, 7, 2, {}, 0, true, false},
      {"compulsory solo played", 16, 1, 1, 12, 7, 2, {}, 0, true, false},
      {"rule off", 16, 0, 1, 12, 7, 2, {}, 0, false, false},
      {"no game limit", 16, 0, 1, -1, 7, 2, {}, 0, true, false},
      {"owes none", 16, 0, 0, 12, 7, 2, {}, 0, true, false},
      {"less than half the series left", 16, 0, 1, 12, 7, 2, {}, 0, true, true},
      {"half left, one reservation before it", 16, 0, 1, 12, 6, 2, {0, 1, 0, 0}, 0, true, true},
      {"half left, no reservation before it", 16, 0, 1, 12, 6, 2, {}, 0, true, false},
      {"half left, second in the trick", 16, 0, 1, 12, 6, 1, {1, 0, 0, 0}, 0, true, false},
      {"one check bit, the leader without reservation", 16, 0, 1, 12, 6, 2, {0, 1, 0, 0}, 4, true, true},
      {"one check bit, the leader with reservation", 16, 0, 1, 12, 6, 2, {1, 0, 0, 0}, 8, true, false},
      {"both check bits", 16, 0, 1, 12, 6, 2, {0, 1, 0, 0}, 12, true, false},
  };
  for (const Case& c : cases) {
    BrainTable t;
    t.SetRule(R::kCompulsorySoloRule, c.ruleOn ? 1 : 0);
    t.SetRule(R::kCompulsorySoloCount, 1);
    // The hand is the same in every case, so the differing answers come from the other fields.
    SeatRecord& r = t.Hand(c.seat, {"XA", "XA", "PA", "PA", "HA", "HA", "KA", "KA", "X9", "P9", "H9", "K9"}, c.seatKind);
    r.leadFlag = static_cast<int16_t>(c.leadFlag);
    t.brain.fourSeat.solosPlayed[c.seat] = static_cast<int16_t>(c.solosPlayed);
    t.brain.gamesInRound = static_cast<int16_t>(c.gamesInRound);
    t.brain.gamesPlayed = static_cast<int16_t>(c.gamesPlayed);
    // The answers are written after the hand is dealt and before the question is put, like the
    // other state of the series.
    std::copy(std::begin(c.answers), std::end(c.answers), t.brain.reservationAnswers);
    t.brain.compulsoryCheckMask = c.checkMask;
    EXPECT_EQ(t.brain.MustPlayCompulsorySolo(r, c.seat), c.expected) << c.name;
  }
}

TEST(HandEvaluation, TrumpRanksArePassedOverAndTheRuleSwitchTrustsLikelyTricks) {
  // Pik As, As, 10, 10, Koenig, Koenig and 9 of the normal game: the
  // expected rank steps past Dame and Bube (trumps), so the 9 counts too.
  {
    BrainTable t;
    // These are seven of the eight Pik cards that are not trumps, so just one 9 is left outside
    // the hand.
    SeatRecord& r = t.Hand(kFollower, {"PA", "PA", "P10", "P10", "PK", "PK", "P9", "XD", "XD", "HD", "KB", "HB"});
    EXPECT_EQ(r.evaluations[kPik].sureTricks, 7);
    EXPECT_EQ(r.evaluations[kPik].likelyTricks, 7);
    // Four of the seven tricks are full, which matches the two Asse and two Zehnen.
    EXPECT_EQ(r.evaluations[kPik].sureFullTricks, 4);
  }
  // A lone As is likely but not sure, unless the rule switch (the soloist
  // leads) counts the likely tricks as sure.
  for (int16_t rule : {0, 1}) {
    BrainTable t;
    // The rule has to be set before the hand is dealt, because the evaluations are read straight
    // from the record that Hand returns.
    t.SetRule(R::kSoloistLeads, rule);
    SeatRecord& r = t.Hand(kFollower, {"XA", "P9", "PK", "H9", "HK", "XD", "XD", "HD", "KB", "HB", "PB", "K9"});
    EXPECT_EQ(r.evaluations[kKreuz].likelyTricks, 1);
    // The rule value doubles as the expected count: 0 sure tricks without the switch and 1 with
    // it, while the likely tricks stay at 1 both times.
    EXPECT_EQ(r.evaluations[kKreuz].sureTricks, rule);
    EXPECT_EQ(r.evaluations[kKreuz].sureFullTricks, rule);
  }
}
