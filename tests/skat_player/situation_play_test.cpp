// The situation card play: the cards the routines choose in the positions
// their rules name, and that every call plays exactly one legal card.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "skat_player/situation.h"
#include "skat_player/situation_play.h"
#include "skat_player/situation_primitives.h"

namespace skat_player {
namespace {

constexpr int kKaro = 0, kHerz = 1, kPik = 2, kKreuz = 3;

SituationCard C(int suit, int rank) { return MakeSituationCard(suit, rank); }
// A card in Null order: rank 1 (7) .. 8 (As).
SituationCard N(int suit, int nullRank) { return static_cast<SituationCard>(suit * 8 + nullRank); }

SkatSeatRecord Hand(const std::vector<SituationCard>& cards) {
  SkatSeatRecord r{};
  int i = 0;
  for (SituationCard c : cards) r.HandCard(i++) = c;
  std::sort(r.cards.begin() + kSkatSlots, r.cards.begin() + kSkatSlots + i);
  CountRecordSuitsAcesTens(r);
  CountRecordJacks(r);
  return r;
}

void Gone(SkatSituation& sit, SituationCard c) {
  sit.argCard = c;
  MarkCardGone(sit);
}

// A trick card of a seat that has already played (marked gone, as playing does).
void InTrick(SkatSituation& sit, int seat, SituationCard c, bool null = false) {
  if (null) {
    sit.trickCardNull[seat] = c;
    sit.trickCard[seat] = FromNullOrder(c);
  } else {
    sit.trickCard[seat] = c;
  }
  Gone(sit, c);
}

SkatSituation Deal(uint8_t kind, int declarer, int leader, int current) {
  SkatSituation sit = EmptySituation();
  sit.kind = kind;
  sit.declarer = static_cast<uint8_t>(declarer);
  sit.leader = static_cast<uint8_t>(leader);
  sit.currentSeat = static_cast<uint8_t>(current);
  sit.trickNumber = 1;
  return sit;
}

// The declarer's record in `work`, with the game.
void Declarer(SkatSituation& sit, SkatSeatRecord r, int trump, uint8_t flags) {
  r.trumpSuit = static_cast<uint8_t>(trump);
  r.gameFlags = flags;
  sit.work = r;
}

int CardsIn(const SkatSeatRecord& r) {
  int n = 0;
  for (int i = 0; i < 10; ++i) n += r.HandCard(i) != 0;
  return n;
}

TEST(SituationDeclarerPlay, LeadsSideSuitWhenOpponentsHoldNoTrump) {
  SkatSituation sit = Deal(kSkatKindSuit, 0, 0, 0);
  Declarer(sit, Hand({C(kKreuz, kSitAs), C(kKreuz, kSitTen), C(kHerz, kSit7), C(kHerz, kSitKoenig)}), kKreuz, kGameSuit);
  for (int j = 0; j < 4; ++j) Gone(sit, C(j, kSitBube));
  for (int r : {kSit7, kSit8, kSit9, kSitDame, kSitKoenig}) Gone(sit, C(kKreuz, r));
  sit.trickNumber = 5;
  PlaySuitGameAsDeclarer(sit);
  EXPECT_EQ(sit.trickCard[0], C(kHerz, kSit7));
  EXPECT_EQ(CardsIn(sit.work), 3);
}

TEST(SituationDeclarerPlay, LeadsLowestTrumpWhenOnlyTrumpsAreLeft) {
  SkatSituation sit = Deal(kSkatKindSuit, 0, 0, 0);
  Declarer(sit, Hand({C(kKreuz, kSitAs), C(kKreuz, kSitTen)}), kKreuz, kGameSuit);
  for (int j = 0; j < 4; ++j) Gone(sit, C(j, kSitBube));
  for (int r : {kSit7, kSit8, kSit9, kSitDame, kSitKoenig}) Gone(sit, C(kKreuz, r));
  sit.trickNumber = 8;
  PlaySuitGameAsDeclarer(sit);
  EXPECT_EQ(sit.trickCard[0], C(kKreuz, kSitTen));
}

TEST(SituationDeclarerPlay, GrandDeclarerWithMoreJacksLeadsTheHighest) {
  SkatSituation sit = Deal(kSkatKindGrand, 1, 1, 1);
  Declarer(sit, Hand({C(kKreuz, kSitBube), C(kPik, kSitBube), C(kHerz, kSitBube), C(kKaro, kSitAs), C(kKaro, kSit7)}),
           kNoTrumpSuit, kGameGrand);
  PlayGrandAsDeclarer(sit);
  EXPECT_EQ(sit.trickCard[1], C(kKreuz, kSitBube));
  EXPECT_EQ(sit.work.trumpSuit, kNoTrumpSuit);
  EXPECT_EQ(sit.work.jackCount, 2);  // a jack played through the routines keeps its count in step
}

// The declarer plays last holding As and Koenig of the led suit, its 10 out.
class DeclarerLastWithAce : public ::testing::TestWithParam<std::pair<int, SituationCard>> {};

TEST_P(DeclarerLastWithAce, TakesWithTheAceNearSixtyPoints) {
  SkatSituation sit = Deal(kSkatKindSuit, 0, 1, 0);
  Declarer(sit,
           Hand({C(kKreuz, kSitBube), C(kPik, kSitBube), C(kHerz, kSitAs), C(kHerz, kSitKoenig), C(kKaro, kSit7),
                 C(kKaro, kSit8)}),
           kKreuz, kGameSuit);
  Gone(sit, C(kHerz, kSitBube));
  Gone(sit, C(kKaro, kSitBube));
  for (int r = kSit7; r <= kSitAs; ++r) Gone(sit, C(kKreuz, r));
  InTrick(sit, 1, C(kHerz, kSitDame));
  InTrick(sit, 2, C(kHerz, kSit9));
  sit.points[0] = static_cast<uint8_t>(GetParam().first);
  PlaySuitGameAsDeclarer(sit);
  EXPECT_EQ(sit.trickCard[0], GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Points, DeclarerLastWithAce,
                         ::testing::Values(std::make_pair(48, C(kHerz, kSitAs)),     // 48 + 3 in the trick
                                           std::make_pair(20, C(kHerz, kSitKoenig))));  // far from 61: keep the As

TEST(SituationDefenderPlay, GivesABlankTenToThePartnersTrick) {
  SkatSituation sit = Deal(kSkatKindSuit, 0, 0, 2);
  Declarer(sit, Hand({C(kKreuz, kSitBube)}), kKreuz, kGameSuit);
  sit.work2 = Hand({C(kPik, kSitTen), C(kKaro, kSit7), C(kKaro, kSit8), C(kKaro, kSitKoenig), C(kKreuz, kSit7)});
  InTrick(sit, 0, C(kHerz, kSit7));
  InTrick(sit, 1, C(kHerz, kSitAs));
  PlaySuitGameAsDefender(sit);
  EXPECT_EQ(sit.trickCard[2], C(kPik, kSitTen));
  EXPECT_NE(sit.voidMask[2] & (1 << kHerz), 0);
}

TEST(SituationDefenderPlay, GrandLeadIntoTheDeclarersVoidWhenJacksAreOut) {
  SkatSituation sit = Deal(kSkatKindGrand, 0, 1, 1);
  Declarer(sit, Hand({C(kKaro, kSit7)}), kNoTrumpSuit, kGameGrand);
  sit.work2 = Hand({C(kKaro, kSit8), C(kKaro, kSit9), C(kHerz, kSit9), C(kHerz, kSitKoenig)});
  for (int j = 0; j < 4; ++j) Gone(sit, C(j, kSitBube));
  sit.voidMask[0] = 1 << kHerz;
  PlayGrandAsDefender(sit);
  EXPECT_EQ(sit.trickCard[1], C(kHerz, kSitKoenig));
}

TEST(SituationDefenderPlay, SmearsTheTrumpTenAtFiftyTwoPoints) {
  SkatSituation sit = Deal(kSkatKindSuit, 0, 0, 2);
  Declarer(sit, Hand({C(kKreuz, kSitBube)}), kKreuz, kGameSuit);
  sit.work2 = Hand({C(kKreuz, kSitTen), C(kKreuz, kSit7), C(kKaro, kSit7), C(kKaro, kSit8), C(kPik, kSit7),
                    C(kPik, kSit8)});
  InTrick(sit, 0, C(kHerz, kSit7));
  InTrick(sit, 1, C(kHerz, kSitAs));
  sit.points[1] = 52;
  PlaySuitGameAsDefender(sit);
  EXPECT_EQ(sit.trickCard[2], C(kKreuz, kSitTen));
}

// Against an announced Schwarz a defender smearing on its partner's trick
// keeps the cards that still promise the defenders a trick: the Karo As
// beside an outstanding Karo 10 is kept, the Pik As over a gone Pik 10 goes.
// Once the defenders have a trick, the trump top beside the trump jack is
// smeared first.
TEST(SituationDefenderPlay, AgainstSchwarzTheSmearKeepsTheHopeOfATrick) {
  struct Case {
    const char* name;
    std::initializer_list<SituationCard> hand;
    int jacksGone;
    bool defendersHaveATrick;
    SituationCard expected;
  };
  const Case cases[] = {
      {"no trick yet", {C(kKaro, kSitAs), C(kKaro, kSitKoenig), C(kPik, kSitAs), C(kPik, kSit7), C(kKreuz, kSit7)}, 0,
       false, C(kPik, kSitAs)},
      {"a trick taken",
       {C(kKaro, kSitAs), C(kKaro, kSitKoenig), C(kPik, kSitAs), C(kPik, kSit7), C(kKreuz, kSitAs), C(kKreuz, kSitBube)},
       3, true, C(kKreuz, kSitAs)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkatSituation sit = Deal(kSkatKindSuit, 0, 0, 2);
    sit.trickNumber = 6;
    Declarer(sit, Hand({C(kKreuz, kSit8)}), kKreuz, kGameSuit | kGameHand | kGameSchneider | kGameSchwarz);
    sit.work2 = Hand(c.hand);
    Gone(sit, C(kPik, kSitTen));
    for (int j = 0; j < c.jacksGone; ++j) Gone(sit, C(j, kSitBube));
    sit.tookTrick[1] = c.defendersHaveATrick ? 1 : 0;
    sit.points[1] = c.defendersHaveATrick ? 10 : 0;
    InTrick(sit, 0, C(kHerz, kSit7));
    InTrick(sit, 1, C(kHerz, kSitAs));
    PlaySuitGameAsDefender(sit);
    EXPECT_EQ(sit.trickCard[2], c.expected);
  }
}

// A defender whose rules have run out against an announced Grand asks
// whether the declarer could claim the rest and keeps the suit that stops
// the claim; with no such suit (or no check) it plays its first card.
struct FakeClaim {
  bool safe;
  int code;
  int calls = 0;
  static bool Check(void* self, int* code) {
    auto* f = static_cast<FakeClaim*>(self);
    ++f->calls;
    if (code) *code = f->code;
    return f->safe;
  }
};

TEST(SituationDefenderPlay, AgainstAnAnnouncedGameTheLastResortKeepsTheSuitThatStopsTheClaim) {
  struct Case {
    const char* name;
    bool install;
    bool safe;
    int code;
    SituationCard expected;
  };
  const Case cases[] = {
      {"Karo stops the claim", true, false, kKaro, C(kHerz, kSit8)},
      {"the Buben stop it", true, false, 28, C(kKaro, kSit9)},
      {"the declarer can claim", true, true, -1, C(kKaro, kSit9)},
      {"no check installed", false, false, kKaro, C(kKaro, kSit9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkatSituation sit = Deal(kSkatKindGrand, 0, 2, 2);
    sit.trickNumber = 5;
    Declarer(sit, Hand({C(kKreuz, kSitAs)}), kNoTrumpSuit, kGameGrand | kGameHand | kGameSchneider | kGameSchwarz);
    sit.work2 = Hand({C(kKaro, kSitKoenig), C(kKaro, kSit9), C(kHerz, kSitDame), C(kHerz, kSit8), C(kPik, kSitKoenig),
                      C(kPik, kSit7)});
    FakeClaim fake{c.safe, c.code};
    if (c.install) {
      ScopedDeclarerClaimCheck check({&FakeClaim::Check, &fake});
      PlayGrandAsDefender(sit);
      EXPECT_EQ(fake.calls, 1);
    } else {
      PlayGrandAsDefender(sit);
    }
    EXPECT_EQ(sit.trickCard[2], c.expected);
    EXPECT_EQ(ActiveDeclarerClaimCheck().check, nullptr);
  }
}

// Against Null Ouvert the defender reads the declarer's open cards: with
// the declarer's Herz 10 alone in Herz, it leads its Herz 7 under it rather
// than its single Karo 7 (a suit the declarer lacks). Against a plain Null
// the same hand leads the short Karo.
TEST(SituationNullPlay, AgainstNullOuvertTheDefenderLeadsUnderTheOpenSingleton) {
  for (const bool ouvert : {true, false}) {
    SCOPED_TRACE(ouvert);
    SkatSituation sit = Deal(kSkatKindNull, 0, 1, 1);
    sit.nullFirstLeadSuit = 7;
    sit.work = Hand({N(kHerz, 4), N(kPik, 1), N(kPik, 2), N(kKreuz, 1), N(kKreuz, 2), N(kKreuz, 3), N(kKreuz, 4),
                     N(kKreuz, 5), N(kKreuz, 6), N(kKreuz, 7)});
    sit.work.nullVariant = ouvert ? 2 : 0;
    sit.work2 = Hand({N(kKaro, 1), N(kHerz, 1), N(kHerz, 2), N(kHerz, 3), N(kPik, 7), N(kPik, 8)});
    PlayNullAsDefender(sit);
    EXPECT_EQ(sit.trickCardNull[1], ouvert ? N(kHerz, 1) : N(kKaro, 1));
    EXPECT_EQ(CardsIn(sit.work2), 5);
  }
}

TEST(SituationNullPlay, DeclarerLeadsASingleEight) {
  SkatSituation sit = Deal(kSkatKindNull, 0, 0, 0);
  Declarer(sit, Hand({N(kKaro, 2), N(kHerz, 1), N(kHerz, 3), N(kPik, 1), N(kPik, 3), N(kPik, 6)}), kNoTrumpSuit,
           kGameNullChosen | kGameNullPlayable);
  PlayNullAsDeclarer(sit);
  EXPECT_EQ(sit.trickCardNull[0], N(kKaro, 2));
  EXPECT_EQ(sit.trickCard[0], N(kKaro, 2));  // the game converts it to the situation order afterwards
  EXPECT_EQ(CardsIn(sit.work), 5);
}

TEST(SituationNullPlay, DeclarerDiscardsTheTopOfTheShortestUnsafeSuit) {
  SkatSituation sit = Deal(kSkatKindNull, 0, 1, 0);
  // Herz Koenig alone and Pik 9, Dame are unsafe; Karo 7, 8 is safe.
  Declarer(sit, Hand({N(kKaro, 1), N(kKaro, 2), N(kHerz, 7), N(kPik, 3), N(kPik, 6)}), kNoTrumpSuit,
           kGameNullChosen | kGameNullPlayable);
  InTrick(sit, 1, N(kKreuz, 1), true);
  InTrick(sit, 2, N(kKreuz, 2), true);
  PlayNullAsDeclarer(sit);
  EXPECT_EQ(sit.trickCardNull[0], N(kHerz, 7));
}

TEST(SituationNullPlay, DeclarerFollowsWithItsHighestCardBelow) {
  SkatSituation sit = Deal(kSkatKindNull, 0, 2, 0);
  Declarer(sit, Hand({N(kHerz, 1), N(kHerz, 3), N(kHerz, 6), N(kPik, 1)}), kNoTrumpSuit,
           kGameNullChosen | kGameNullPlayable);
  InTrick(sit, 2, N(kHerz, 4), true);
  PlayNullAsDeclarer(sit);
  EXPECT_EQ(sit.trickCardNull[0], N(kHerz, 3));
}

TEST(SituationRamschPlay, LeadsItsOnlyJackWhileJacksAreOut) {
  SkatSituation sit = Deal(kSkatKindRamsch, 0, 1, 1);
  sit.work2 = Hand({C(kHerz, kSitBube), C(kKaro, kSit7), C(kPik, kSit8), C(kPik, kSitAs)});
  PlayRamschCard(sit);
  EXPECT_EQ(sit.trickCard[1], C(kHerz, kSitBube));
  EXPECT_EQ(sit.work2.jackCount, 0);
}

TEST(SituationRamschPlay, DiscardsTheHighestCardOfADangerousSuit) {
  SkatSituation sit = Deal(kSkatKindRamsch, 0, 0, 1);
  sit.work2 = Hand({C(kHerz, kSit7), C(kHerz, kSitAs), C(kPik, kSit9)});
  InTrick(sit, 0, C(kKreuz, kSit8));
  PlayRamschCard(sit);
  EXPECT_EQ(sit.trickCard[1], C(kHerz, kSitAs));
  EXPECT_NE(sit.voidMask[1] & (1 << kKreuz), 0);
}

// Second to play with only cards above the led 8: nearly played out, the
// lower card goes; otherwise the higher.
class RamschPlayUnder : public ::testing::TestWithParam<std::pair<bool, SituationCard>> {};

TEST_P(RamschPlayUnder, ByHowFarTheSuitIsPlayedOut) {
  SkatSituation sit = Deal(kSkatKindRamsch, 0, 0, 1);
  sit.work2 = Hand({C(kHerz, kSitTen), C(kHerz, kSitAs), C(kKaro, kSit7)});
  for (int r : {kSit7, kSit9, kSitDame}) Gone(sit, C(kHerz, r));
  if (GetParam().first) Gone(sit, C(kHerz, kSitKoenig));
  InTrick(sit, 0, C(kHerz, kSit8));
  PlayRamschCard(sit);
  EXPECT_EQ(sit.trickCard[1], GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, RamschPlayUnder,
                         ::testing::Values(std::make_pair(true, C(kHerz, kSitTen)),
                                           std::make_pair(false, C(kHerz, kSitAs))));

// Over many random positions every routine plays exactly one card, and it
// follows suit.
// ------------------------------------------------------------------ the declarer's rules, one row each

SituationCard Ka(int r) { return C(kKaro, r); }
SituationCard He(int r) { return C(kHerz, r); }
SituationCard Pi(int r) { return C(kPik, r); }
SituationCard Kr(int r) { return C(kKreuz, r); }

// A trick in progress: the leader's card, then the next seat's.
struct TrickRow {
  const char* rule;
  std::vector<SituationCard> hand;   // the mover's cards
  int leader;                        // the mover is seat 0: leader 1 plays it last, 2 second
  std::vector<SituationCard> trick;  // the cards already in the trick, from the leader on
  std::vector<SituationCard> gone;   // cards out of play besides the trick
  uint8_t voids[3];                  // void masks shown so far
  SituationCard expected;
  int mover = 0;                     // the seat to play, when not the declarer (seat 0)
};

void SetUpTrick(SkatSituation& sit, const TrickRow& row) {
  for (SituationCard c : row.gone) Gone(sit, c);
  const bool null = sit.kind == kSkatKindNull;
  for (size_t k = 0; k < row.trick.size(); ++k)
    InTrick(sit, (row.leader + static_cast<int>(k)) % 3, row.trick[k], null);
  for (int s = 0; s < 3; ++s) sit.voidMask[s] = row.voids[s];
  sit.trickNumber = 4;
}

// The declarer (seat 0) plays the row's trick in Kreuz or in Grand.
void CheckDeclarerRow(const TrickRow& row, uint8_t kind) {
  SCOPED_TRACE(row.rule);
  const bool grand = kind == kSkatKindGrand;
  SkatSituation sit = Deal(kind, 0, row.leader, 0);
  Declarer(sit, Hand(row.hand), grand ? kNoTrumpSuit : kKreuz, grand ? kGameGrand : kGameSuit);
  SetUpTrick(sit, row);
  grand ? PlayGrandAsDeclarer(sit) : PlaySuitGameAsDeclarer(sit);
  EXPECT_EQ(sit.trickCard[0], row.expected);
}

// The declarer (seat 0) in Kreuz, following a trick. Every card not in its
// hand and not gone is still out with the defenders.
TEST(SituationDeclarerRules, EachRuleChoosesItsCard) {
  const uint8_t kKreuzVoid = 1 << kKreuz;
  const TrickRow rows[] = {
      // DeclarerFollowTrump
      {"last: beats the second card with its highest trump-suit card",
       {Kr(kSitKoenig), Kr(kSit8), He(kSit7), He(kSit8)}, 1, {Kr(kSit7), Kr(kSitDame)}, {}, {}, Kr(kSitKoenig)},
      {"last: cannot beat, plays its lowest trump",
       {Kr(kSit9), Kr(kSit8), He(kSit7)}, 1, {Kr(kSit7), Kr(kSitDame)}, {}, {}, Kr(kSit8)},
      {"second: a trump 10 led takes the highest jack",
       {He(kSitBube), Ka(kSitBube), Kr(kSit7), Kr(kSitKoenig), He(kSit7)}, 2, {Kr(kSitTen)}, {}, {}, He(kSitBube)},
      {"second: the seat after it is void in trumps, so it beats the lead",
       {Kr(kSitKoenig), Kr(kSit7), He(kSit7)}, 2, {Kr(kSit9)}, {}, {0, kKreuzVoid, 0}, Kr(kSitKoenig)},
      {"second: the seat after it may still beat, so it plays low",
       {Kr(kSitKoenig), Kr(kSit7), He(kSit7)}, 2, {Kr(kSit9)}, {}, {}, Kr(kSit7)},
      // DeclarerOvertrump
      {"a trump As beaten by the lowest jack",
       {Ka(kSitBube), Kr(kSit8), He(kSit7)}, 1, {Kr(kSit7), Kr(kSitAs)}, {}, {}, Ka(kSitBube)},
      {"a jack beaten by a higher jack",
       {Kr(kSitBube), He(kSitBube), Kr(kSit7)}, 1, {Pi(kSitBube), Kr(kSit8)}, {}, {}, Kr(kSitBube)},
      {"a jack no jack of the hand beats: the lowest trump",
       {He(kSitBube), Ka(kSitBube), Kr(kSit7)}, 1, {Pi(kSitBube), Kr(kSit8)}, {}, {}, Kr(kSit7)},
      // DeclarerTrumpIn (last, void, more than six points in the trick)
      {"ruffs with the highest trump-suit card below its sure trumps",
       {Kr(kSitBube), Kr(kSitAs), Kr(kSit9), Pi(kSit7), Pi(kSit8)}, 1, {He(kSitAs), He(kSit7)},
       {Pi(kSitBube), He(kSitBube), Ka(kSitBube)}, {}, Kr(kSit9)},
      {"with no sure trump, ruffs with its highest trump-suit card",
       {Kr(kSitAs), Kr(kSit9), Kr(kSit8), Pi(kSit7), Pi(kSit8)}, 1, {He(kSitAs), He(kSit7)}, {}, {}, Kr(kSitAs)},
      // DeclarerRuffSecond
      {"a low card led while its As or 10 is out: the highest trump-suit card",
       {Kr(kSitKoenig), Kr(kSit8), Pi(kSit7), Pi(kSitAs)}, 2, {He(kSit8)}, {}, {}, Kr(kSitKoenig)},
      {"a low card led with As and 10 gone and the last seat able to follow: no ruff, a discard",
       {Kr(kSitKoenig), Kr(kSit8), Pi(kSit7), Pi(kSitAs)}, 2, {He(kSit8)}, {He(kSitAs), He(kSitTen)}, {},
       Pi(kSit7)},
      // DeclarerCannotFollow (last)
      {"the second seat ruffed a rich trick: overtrumps it",
       {Kr(kSitKoenig), Kr(kSit7), Pi(kSit7)}, 1, {He(kSitAs), Kr(kSitDame)}, {}, {}, Kr(kSitKoenig)},
      {"a poor trick: throws a low singleton whose As is out",
       {Kr(kSitBube), Kr(kSit9), Pi(kSit8), Ka(kSitAs), Ka(kSitKoenig), Ka(kSit7)}, 1, {He(kSit7), He(kSit8)}, {}, {},
       Pi(kSit8)},
      {"a poor trick: throws the low card beside a bare As",
       {Kr(kSitBube), Kr(kSit9), Pi(kSit8), Pi(kSitAs), Ka(kSitAs), Ka(kSitTen)}, 1, {He(kSit7), He(kSit8)}, {}, {},
       Pi(kSit8)},
      {"a poor trick the second seat ruffed low: no ruff, the lowest card of a long suit",
       {Kr(kSitAs), Ka(kSit7), Ka(kSit8), Ka(kSitDame), Ka(kSitKoenig)}, 1, {He(kSit7), Kr(kSit7)}, {}, {},
       Ka(kSit7)},
  };
  for (const TrickRow& row : rows) CheckDeclarerRow(row, kSkatKindSuit);
}

// The same rules in Grand, where the jacks are the only trumps.
TEST(SituationDeclarerRules, InGrandTheJacksAreTheTrumps) {
  const TrickRow rows[] = {
      {"DeclarerRuffSecond: a 10 led is ruffed with the lowest jack",
       {Pi(kSitBube), Ka(kSitBube), Pi(kSit7), Pi(kSit8)}, 2, {He(kSitTen)}, {}, {}, Ka(kSitBube)},
      {"DeclarerFollowTrump: last, beats a jack with a higher one",
       {Kr(kSitBube), Ka(kSitBube), Pi(kSit7)}, 1, {He(kSitBube), Pi(kSitBube)}, {}, {}, Kr(kSitBube)},
      {"DeclarerCannotFollow: the second seat ruffed a rich trick, no jack of the hand beats: a discard",
       {Ka(kSitBube), Pi(kSit7), Pi(kSitAs)}, 1, {He(kSitAs), He(kSitBube)}, {}, {}, Pi(kSit7)},
  };
  for (const TrickRow& row : rows) CheckDeclarerRow(row, kSkatKindGrand);
}

// ------------------------------------------------------------------ the defenders' rules, one row each

// A defender (seat 1 or 2, the partner the other one) against the declarer
// in seat 0 playing Kreuz; every card not in the defender's hand and not
// gone is still out.
TEST(SituationDefenderRules, EachRuleChoosesItsCard) {
  const TrickRow rows[] = {
      // DefenderSecondOnPartnerTrump (the partner led a trump, the declarer plays last)
      {"every jack gone and the partner's trump the boss: its top trump goes on",
       {Kr(kSitDame), Kr(kSit9), He(kSit7)}, 1, {Kr(kSitKoenig)},
       {Kr(kSitBube), Pi(kSitBube), He(kSitBube), Ka(kSitBube), Kr(kSitAs), Kr(kSitTen)}, {}, Kr(kSitDame), 2},
      {"jacks still out: a low trump",
       {Kr(kSitDame), Kr(kSit9), He(kSit7)}, 1, {Kr(kSitKoenig)}, {Kr(kSitAs), Kr(kSitTen)}, {}, Kr(kSit9), 2},
      // DefenderSecondOnDeclarerTrump (the declarer led a trump, the partner plays last)
      {"a jack above the Karo led, a higher jack held: the highest jack",
       {Pi(kSitBube), Ka(kSitBube), Kr(kSit7), He(kSit7)}, 0, {He(kSitBube)}, {}, {}, Pi(kSitBube), 1},
      {"a trump-suit card led, no jack held: beats it with its top",
       {Kr(kSitKoenig), Kr(kSit8), He(kSit7)}, 0, {Kr(kSit9)}, {}, {}, Kr(kSitKoenig), 1},
      {"a trump As led, jacks held: the lowest jack",
       {Pi(kSitBube), He(kSitBube), Kr(kSit8), He(kSit7)}, 0, {Kr(kSitAs)}, {}, {}, He(kSitBube), 1},
      {"a trump-suit card its top cannot beat, jacks held: the lowest trump-suit card",
       {Ka(kSitBube), Kr(kSitDame), Kr(kSit8), He(kSit7)}, 0, {Kr(kSitKoenig)}, {}, {}, Kr(kSit8), 1},
      // DefenderTrumpIn (void, last, the declarer wins a trick of 7 points or more)
      {"jacks still out: ruffs with its top trump-suit card",
       {Kr(kSitDame), Kr(kSit8), Pi(kSit7)}, 2, {He(kSitKoenig), He(kSitAs)}, {}, {}, Kr(kSitDame), 1},
      {"every jack gone and its top the boss: the lowest trump-suit card is enough",
       {Kr(kSitTen), Kr(kSit8), Pi(kSit7)}, 2, {He(kSitKoenig), He(kSitAs)},
       {Kr(kSitBube), Pi(kSitBube), He(kSitBube), Ka(kSitBube), Kr(kSitAs)}, {}, Kr(kSit8), 1},
      // DefenderOvertakeJack (void, last, the declarer ruffed a rich trick with a jack)
      {"the lowest higher jack is not the Herz Bube: the highest jack",
       {Kr(kSitBube), Pi(kSitBube), Pi(kSit7)}, 2, {He(kSitTen), He(kSitBube)}, {}, {}, Kr(kSitBube), 1},
      {"the lowest higher jack is the Herz Bube: the lowest jack",
       {Kr(kSitBube), He(kSitBube), He(kSit7)}, 2, {Pi(kSitTen), Ka(kSitBube)}, {}, {}, He(kSitBube), 1},
      // DefenderTakeWithAce (second on the declarer's lead, the partner after it)
      {"As and 10 of the led suit: takes with the As",
       {Pi(kSitAs), Pi(kSitTen), He(kSit7)}, 0, {Pi(kSit7)}, {}, {}, Pi(kSitAs), 1},
      // DefenderVoidSecond (void, second, the declarer led)
      {"a jack led: a free low card",
       {He(kSit7), He(kSitAs), Pi(kSit8), Pi(kSitKoenig)}, 0, {Kr(kSitBube)}, {}, {}, He(kSit7), 1},
      {"an As led: ruffs it",
       {Kr(kSitKoenig), Kr(kSit8), Pi(kSit7)}, 0, {He(kSitAs)}, {}, {}, Kr(kSitKoenig), 1},
      {"a low card led while higher ones are out: smears a blank 10 for the partner",
       {Pi(kSitTen), Kr(kSit8), Ka(kSit7)}, 0, {He(kSit8)}, {}, {}, Pi(kSitTen), 1},
  };
  for (const TrickRow& row : rows) {
    SCOPED_TRACE(row.rule);
    SkatSituation sit = Deal(kSkatKindSuit, 0, row.leader, row.mover);
    Declarer(sit, Hand({Ka(kSit9)}), kKreuz, kGameSuit);
    sit.work2 = Hand(row.hand);
    SetUpTrick(sit, row);
    PlaySuitGameAsDefender(sit);
    EXPECT_EQ(sit.trickCard[row.mover], row.expected);
  }
}

// The Null defenders (seat 1 or 2) against the declarer in seat 0; cards in
// Null order, ranks 1 (7) to 8 (As).
TEST(SituationNullDefenderRules, EachRuleChoosesItsCard) {
  const TrickRow rows[] = {
      // NullDefenderLead
      {"a 7 whose suit has one card left outside: leads the 7",
       {N(kHerz, 1), N(kHerz, 7), N(kPik, 3), N(kPik, 4)}, 1, {},
       {N(kHerz, 2), N(kHerz, 3), N(kHerz, 4), N(kHerz, 5), N(kHerz, 6)}, {}, N(kHerz, 1), 1},
      {"otherwise the lowest card of its shortest suit",
       {N(kHerz, 3), N(kHerz, 7), N(kHerz, 8), N(kPik, 4), N(kKreuz, 2), N(kKreuz, 5), N(kKreuz, 6)}, 1, {}, {},
       {}, N(kPik, 4), 1},
      // NullDefenderFollow (the declarer led, the partner plays last)
      {"its lowest card is under the declarer's and above the 8: plays it",
       {N(kHerz, 3), N(kHerz, 7), N(kPik, 1)}, 0, {N(kHerz, 4)}, {}, {}, N(kHerz, 3), 1},
      {"its lowest under the declarer's is an 8: the highest, the partner may still stay under",
       {N(kHerz, 2), N(kHerz, 7), N(kPik, 1)}, 0, {N(kHerz, 4)}, {}, {}, N(kHerz, 7), 1},
      // NullDefenderLastCard (the declarer led, the partner followed)
      {"the partner is over the declarer's card: its highest card",
       {N(kHerz, 1), N(kHerz, 8), N(kPik, 1)}, 0, {N(kHerz, 3), N(kHerz, 7)}, {}, {}, N(kHerz, 8), 2},
      {"the declarer's card is the highest: its lowest card, which stays under",
       {N(kHerz, 2), N(kHerz, 8), N(kPik, 1)}, 0, {N(kHerz, 6), N(kHerz, 1)}, {}, {}, N(kHerz, 2), 2},
      {"the declarer's card is the highest and it holds none under: its highest",
       {N(kHerz, 7), N(kHerz, 8), N(kPik, 1)}, 0, {N(kHerz, 6), N(kHerz, 1)}, {}, {}, N(kHerz, 8), 2},
      // NullDefenderDiscard (void in the led suit)
      {"the shortest suit with its lowest card above the 8: its highest card",
       {N(kPik, 4), N(kPik, 8), N(kKaro, 1), N(kKaro, 2), N(kKaro, 3)}, 0, {N(kHerz, 3)}, {}, {}, N(kPik, 8), 1},
      {"a short suit led by a 7 is kept: the next shortest suit's highest",
       {N(kPik, 1), N(kPik, 8), N(kKaro, 4), N(kKaro, 6), N(kKaro, 7)}, 0, {N(kHerz, 3)}, {}, {}, N(kKaro, 7), 1},
  };
  for (const TrickRow& row : rows) {
    SCOPED_TRACE(row.rule);
    SkatSituation sit = Deal(kSkatKindNull, 0, row.leader, row.mover);
    sit.nullFirstLeadSuit = 7;
    Declarer(sit, Hand({N(kKaro, 5)}), kNoTrumpSuit, kGameNullChosen | kGameNullPlayable);
    sit.work2 = Hand(row.hand);
    SetUpTrick(sit, row);
    sit.trickNumber = 1;
    PlayNullAsDefender(sit);
    EXPECT_EQ(sit.trickCardNull[row.mover], row.expected);
  }
}

// Ramsch: each seat for itself, the jacks the only trumps.
TEST(SituationRamschRules, EachRuleChoosesItsCard) {
  const TrickRow rows[] = {
      // RamschFollowJack
      {"two jacks both under the led one: the highest",
       {He(kSitBube), Ka(kSitBube), Pi(kSit7)}, 0, {Pi(kSitBube)}, {}, {}, He(kSitBube), 1},
      {"one jack: that jack", {Ka(kSitBube), Pi(kSit7)}, 0, {Kr(kSitBube)}, {}, {}, Ka(kSitBube), 1},
      {"three jacks: the lowest",
       {Kr(kSitBube), He(kSitBube), Ka(kSitBube), Pi(kSit7)}, 0, {Pi(kSitBube)}, {}, {}, Ka(kSitBube), 1},
      // RamschFollowSuit
      {"a single card of the suit: plays it", {Pi(kSitAs), He(kSit7)}, 0, {Pi(kSit8)}, {}, {}, Pi(kSitAs), 1},
      {"last in a poor trick, its top under the best card: the top",
       {Pi(kSit7), Pi(kSit9), He(kSit7)}, 1, {Pi(kSitDame), Pi(kSit8)}, {}, {}, Pi(kSit9), 0},
      {"last in a rich trick: the highest card that stays under",
       {Pi(kSit7), Pi(kSit9), Pi(kSitAs), He(kSit7)}, 1, {Pi(kSitTen), Pi(kSitKoenig)}, {}, {}, Pi(kSit9), 0},
      {"second on a 10: the highest card that stays under",
       {Pi(kSit7), Pi(kSitKoenig), Pi(kSitAs), He(kSit7)}, 0, {Pi(kSitTen)}, {}, {}, Pi(kSitKoenig), 1},
  };
  for (const TrickRow& row : rows) {
    SCOPED_TRACE(row.rule);
    SkatSituation sit = Deal(kSkatKindRamsch, 0, row.leader, row.mover);
    sit.work2 = Hand(row.hand);
    SetUpTrick(sit, row);
    PlayRamschCard(sit);
    EXPECT_EQ(sit.trickCard[row.mover], row.expected);
  }
}

TEST(SituationPlay, EveryRoutinePlaysOneLegalCard) {
  uint32_t state = 7;
  auto next = [&state](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
  };
  for (int round = 0; round < 3000; ++round) {
    std::array<SituationCard, 32> deck{};
    for (int i = 0; i < 32; ++i) deck[i] = C(i / 8, i % 8);
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[next(i + 1)]);
    const int kindPick = next(4);
    const uint8_t kind = kindPick == 0 ? kSkatKindSuit : kindPick == 1 ? kSkatKindGrand : kindPick == 2 ? kSkatKindNull : kSkatKindRamsch;
    const bool null = kind == kSkatKindNull;
    const int size = 1 + next(10);
    const int leader = next(3), declarer = next(3);
    const int position = next(3);
    const int current = (leader + position) % 3;
    SkatSituation sit = Deal(kind, declarer, leader, current);
    sit.trickNumber = static_cast<uint8_t>(11 - size);
    SkatSeatRecord mover{};
    int d = 0;
    for (int i = 0; i < size; ++i) mover.HandCard(i) = null ? ToNullOrder(deck[d++]) : deck[d++];
    std::sort(mover.cards.begin() + 2, mover.cards.begin() + 2 + size);
    CountRecordSuitsAcesTens(mover);
    CountRecordJacks(mover);
    for (int k = 0; k < position; ++k) InTrick(sit, (leader + k) % 3, null ? ToNullOrder(deck[d + k]) : deck[d + k], null);
    for (int k = 0; k < 6; ++k) Gone(sit, null ? ToNullOrder(deck[d + 2 + k]) : deck[d + 2 + k]);
    const int trump = next(4);
    const bool asDeclarer = current == declarer && kind != kSkatKindRamsch;
    SkatSeatRecord declarerRecord = asDeclarer ? mover : Hand({deck[31]});
    declarerRecord.trumpSuit = static_cast<uint8_t>(kind == kSkatKindSuit ? trump : kNoTrumpSuit);
    declarerRecord.gameFlags = kind == kSkatKindSuit ? kGameSuit : kind == kSkatKindGrand ? kGameGrand : kGameNullChosen;
    // Every other Null round is a Null Ouvert, which the defenders play
    // against the declarer's open cards.
    if (null && (round & 1) != 0) declarerRecord.nullVariant = 2;
    sit.work = declarerRecord;
    if (!asDeclarer) sit.work2 = mover;
    const SkatSeatRecord& record = asDeclarer ? sit.work : sit.work2;
    const SkatSeatRecord before = record;
    switch (kind) {
      case kSkatKindSuit: asDeclarer ? PlaySuitGameAsDeclarer(sit) : PlaySuitGameAsDefender(sit); break;
      case kSkatKindGrand: asDeclarer ? PlayGrandAsDeclarer(sit) : PlayGrandAsDefender(sit); break;
      case kSkatKindNull: asDeclarer ? PlayNullAsDeclarer(sit) : PlayNullAsDefender(sit); break;
      default: PlayRamschCard(sit); break;
    }
    ASSERT_EQ(CardsIn(record), size - 1) << "round " << round;
    const SituationCard played = null ? sit.trickCardNull[current] : sit.trickCard[current];
    ASSERT_NE(played, 0) << "round " << round;
    // The card came from the hand and was allowed there.
    SkatSituation check = sit;
    check.trickCard[current] = 0;
    check.trickCardNull[current] = 0;
    ASSERT_TRUE(SituationMayPlay(check, before, played)) << "round " << round;
  }
}

}  // namespace
}  // namespace skat_player
