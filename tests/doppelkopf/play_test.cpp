// The Doppelkopf computer player's game flow and card play: the close of a
// trick (Hochzeit, special points), the compulsory solo, the party reading
// after scripted tricks, and fixture positions for the key plays of the
// soloist, the defence and the normal game.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "brain/brain_types.h"
#include "play_fixture.h"

using namespace dokoplay;
using R = platform::DoppelkopfRules;
using brain::kKindFarbsolo;
using brain::kKindHochzeit;
using brain::kTrumpSuit;

namespace {

constexpr uint32_t kDamenSolo = brain::kKindDamenSolo;
constexpr uint32_t kFleischloser = 128;

std::vector<int16_t> PartyTable(const DoppelkopfBrain& b) { return {b.partyTable, b.partyTable + 5}; }

}  // namespace

// ---- the close of a trick ----

TEST(DoppelkopfTrickClose, HochzeitFindsItsPartnerOrTurnsIntoASoloAfterTheFourthTrick) {
  struct Case {
    const char* name;
    std::vector<const char*> tricks;
    int settledAfter;  // trick whose close settles the Hochzeit
    std::vector<int16_t> parties;
    bool solo;
  };
  const std::vector<Case> cases = {
      {"partner takes the second trick",
       {"HA H9 H9 CQ", "SA S9 DJ S9"},
       2,
       {0, 2, 1, 3, -1},
       false},
      {"the marrying player takes four tricks",
       {"HA H9 H9 CQ", "CQ D9 D9 DK", "HT DT DA SJ", "SA S9 SK ST"},
       4,
       {0, -1, 1, 2, 3},
       true},
      {"another seat takes the fourth trick, too late",
       {"HA H9 H9 CQ", "CQ D9 D9 DK", "HT DT DA SJ", "SA DJ SK ST"},
       4,
       {0, -1, 1, 2, 3},
       true},
  };
  for (const Case& c : cases) {
    Board t;
    t.Hands("CQ CQ HT SA", "HA D9 DT S9 DJ", "H9 D9 DA SK DJ", "H9 DK SJ ST S9");
    t.Start(1, 0, GameChoice{0, kKindHochzeit});
    ASSERT_TRUE(t.b.IsUnresolvedHochzeit()) << c.name;
    for (size_t i = 0; i < c.tricks.size(); ++i) {
      const std::vector<Card> cards = Cards(c.tricks[i]);
      const int first = t.b.leader;
      for (int k = 0; k < 4; ++k) t.b.PlayCardCode((first + k) % 4, cards[k], brain::kPersonReason);
      const bool changed = t.Close();
      EXPECT_EQ(changed, static_cast<int>(i) + 1 == c.settledAfter) << c.name << " trick " << i + 1;
    }
    EXPECT_FALSE(t.b.IsUnresolvedHochzeit()) << c.name;
    EXPECT_EQ(PartyTable(t.b), c.parties) << c.name;
    EXPECT_EQ(t.b.IsSoloGame(), c.solo) << c.name;
    if (c.solo) {
      EXPECT_EQ(t.b.soloist, 0) << c.name;
      EXPECT_EQ(t.b.Game().kind, kKindFarbsolo) << c.name;
    } else {
      EXPECT_EQ(t.b.soloist, -1) << c.name;
      EXPECT_EQ(t.b.hochzeitWord, c.settledAfter) << c.name;
      EXPECT_EQ(t.b.seats[2].partyFlag, 1) << c.name;
    }
  }
}

TEST(DoppelkopfTrickClose, SpecialPointsOfTheTrick) {
  struct Case {
    const char* name;
    int rule;  // rule switched on (0 none)
    int trick;
    bool sau;
    bool solo;
    const char* cards;  // seats 0..3, seat 0 leads
    std::vector<std::pair<int, int>> entries;
  };
  const std::vector<Case> cases = {
      {"Fuchs makes the last trick", R::kKaroAsLastTrick, 12, false, false, "DA H9 S9 C9", {{0, 2}}},
      {"not after a Sau", R::kKaroAsLastTrick, 12, true, false, "DA H9 S9 C9", {}},
      {"not in an earlier trick", R::kKaroAsLastTrick, 11, false, false, "DA H9 S9 C9", {}},
      {"a Fuchs that did not win", R::kKaroAsLastTrick, 12, false, false, "DA CQ S9 C9", {}},
      {"Kreuz Bube makes the last trick", R::kKreuzBubeLastTrick, 12, false, false, "CJ H9 S9 C9", {{0, 4}}},
      {"a trick of forty points", R::kFortyPointTrick, 3, false, false, "DA ST SA HT", {{3, 16}}},
      {"a Herz trick nobody trumped", R::kHerzTrickNotTrumped, 2, false, false, "H9 HK HA HK", {{2, 32}}},
      {"a trumped Herz trick", R::kHerzTrickNotTrumped, 2, false, false, "H9 HK D9 HK", {}},
      {"none in a solo", R::kFortyPointTrick, 3, false, true, "DA ST SA HT", {}},
  };
  for (const Case& c : cases) {
    Board t;
    for (int off : {R::kKaroAsLastTrick, R::kKreuzBubeLastTrick, R::kFortyPointTrick, R::kHerzTrickNotTrumped})
      t.Rule(off, off == c.rule ? 1 : 0);
    const std::vector<Card> cards = Cards(c.cards);
    t.Hands(std::string(c.cards).substr(0, 2), std::string(c.cards).substr(3, 2), std::string(c.cards).substr(6, 2),
            std::string(c.cards).substr(9, 2));
    if (c.solo) t.Start(0, 0, GameChoice{0, kKindFarbsolo});
    else t.Start(0);
    if (c.sau) t.b.sauHolder = 0;
    t.b.trickNumber = static_cast<int16_t>(c.trick);
    for (int s = 0; s < 4; ++s) t.b.PlayCardCode(s, cards[s], brain::kPersonReason);
    t.Close();
    std::vector<std::pair<int, int>> entries;
    for (int i = 0; i < t.b.specialCount; ++i) entries.emplace_back(t.b.specialEntries[i][0], t.b.specialEntries[i][1]);
    EXPECT_EQ(entries, c.entries) << c.name;
  }
}

// ---- fixing the game ----

TEST(DoppelkopfGameFlow, CompulsorySoloIsAMarkedFarbsoloInTheLongestSuitAndLeadsTheFirstTrick) {
  struct Case {
    const char* hand;
    int suit;
  };
  const std::vector<Case> cases = {
      {"SA SA ST SK S9 HA HK H9 DA DK CQ CJ", 2},  // Pik longest
      {"SA ST SK S9 CA CT CK C9 HA DA CQ HJ", 2},  // Pik and Kreuz equal: the lower suit
      {"HA HT HK H9 H9 SA DA DT CQ CJ SQ SJ", 1},  // Damen and Buben do not count
  };
  for (const Case& c : cases) {
    Board t;
    t.Hands(c.hand, "", "", "");
    t.b.AssessHand(0);
    EXPECT_EQ(t.b.seats[0].choice.trumpSuit, c.suit) << c.hand;
    EXPECT_EQ(t.b.seats[0].choice.kind & brain::kGameKindBits, kKindFarbsolo) << c.hand;
    EXPECT_NE(t.b.seats[0].choice.kind & kCompulsoryMark, 0u) << c.hand;
    t.Start(2, 0, t.b.seats[0].choice);
    EXPECT_EQ(t.b.leader, 0) << "the declarer of a compulsory solo leads";
  }
}

TEST(DoppelkopfGameFlow, PartiesAtTheStartOfPlay) {
  // A normal game: each seat knows its own party, the table nothing yet.
  Board normal;
  normal.Hands("CQ HA", "CQ H9", "HK", "SK");
  normal.Start(1);
  EXPECT_EQ(PartyTable(normal.b), (std::vector<int16_t>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(normal.b.seats[0].partyFlag, 1);
  EXPECT_EQ(normal.b.seats[1].partyFlag, 1);
  EXPECT_EQ(normal.b.seats[2].partyFlag, 0);
  EXPECT_EQ(normal.b.reSeats[0], 0);
  EXPECT_EQ(normal.b.reSeats[1], 1);
  // A Fleischloser: the soloist against the rest, everyone void in trumps.
  Board solo;
  solo.Hands("SA", "HA", "CA", "DA");
  solo.Start(0, 2, GameChoice{4, kFleischloser});
  EXPECT_EQ(PartyTable(solo.b), (std::vector<int16_t>{2, -1, 0, 1, 3}));
  EXPECT_EQ(solo.b.soloist, 2);
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(solo.b.ProbablyVoid(s, kTrumpSuit)) << s;
}

// ---- party reading after scripted tricks ----

TEST(DoppelkopfPartyReading, TrumpShownByTheConventionLeadersPartner) {
  struct Case {
    const char* name;
    int kind;
    bool fuchsRule;
    int secondTrick;  // the number the second trick is played as
    const char* trick2;  // seats 1, 2, 3, 0
    Card shown;
    int certainty;
  };
  const std::vector<Case> cases = {
      {"a rich trick", 11, true, 2, "DJ HT DT D9", C("HT"), 85},
      {"a poor trick won by a Dame", 11, true, 2, "DJ SQ S9 SK", C("SQ"), 75},
      {"a poor trick won by a Bube", 11, true, 2, "DJ HJ S9 SK", C("HJ"), 65},
      {"a plain suit led", 11, true, 2, "S9 SA S9 SK", 0, 0},
      {"without the conventions", 6, true, 2, "DJ HT DT D9", 0, 0},
      {"without the Fuchs rule no partner is known", 11, false, 2, "DJ HT DT D9", 0, 0},
      {"after the fifth trick", 11, true, 6, "DJ HT DT D9", 0, 0},
  };
  for (const Case& c : cases) {
    Board t(c.kind);
    t.Rule(R::kFuchsCaught, c.fuchsRule ? 1 : 0);
    // Seats 1 and 2 hold the Kreuz Damen; seat 1 leads one in the first
    // trick and seat 2 gives its Fuchs to it.
    t.Hands("DK D9 SK", "CQ DJ S9 DK", "CQ DA HT SQ HJ SA", "D9 DT S9 H9");
    t.Start(1);
    t.Trick("CQ DA D9 DK");
    ASSERT_EQ(t.b.leader, 1) << c.name;
    int fox = -1;
    EXPECT_EQ(t.b.FindConventionLead(&fox), c.kind >= 11 ? 1 : -1) << c.name;
    EXPECT_EQ(fox, c.kind >= 11 && c.fuchsRule ? 2 : -1) << c.name;
    t.b.trickNumber = static_cast<int16_t>(c.secondTrick);
    t.Trick(c.trick2);
    EXPECT_EQ(t.b.partnerShownTrump[2][0], c.shown) << c.name;
    EXPECT_EQ(t.b.partnerShownCertainty[2], c.certainty) << c.name;
  }
}

TEST(DoppelkopfPartyReading, ConventionLeadsCountOnlyInTheFirstTwoTricks) {
  Board t(11);
  t.Hands("D9 D9 DK", "HT S9 S9 H9", "DK D9 S9", "DK D9 S9");
  t.Start(1);
  t.b.trickNumber = 3;
  t.Trick("HT D9 DK D9");
  int fox = -1;
  EXPECT_EQ(t.b.FindConventionLead(&fox), -1);
  Board early(11);
  early.Hands("D9 D9 DK", "HT S9 S9 H9", "DK D9 S9", "DK D9 S9");
  early.Start(1);
  early.Trick("HT D9 DK D9");
  EXPECT_EQ(early.b.FindConventionLead(&fox), 1);
}

TEST(DoppelkopfPartyReading, OvertrumpFarAboveTheTrickIsRecorded) {
  struct Case {
    const char* trick;  // seats 1, 2, 3, 0 (seat 0 plays last)
    Card beaten, played;
  };
  const std::vector<Case> cases = {
      {"D9 DK DJ CQ", C("DJ"), C("CQ")},  // the Kreuz Dame over a Karo Bube
      {"D9 DK DJ HJ", 0, 0},              // just above
      {"S9 SK SA CQ", 0, 0},              // no trump led
      {"D9 CQ DJ HT", 0, 0},              // the Herz 10 just over the Kreuz Dame
  };
  for (const Case& c : cases) {
    Board t;
    t.Hands("CQ HJ HT", "D9 S9", "DK SK CQ", "DJ SA");
    t.Start(1);
    t.b.decidingSeat = 0;
    t.Trick(c.trick);
    EXPECT_EQ(t.b.overtrumpShown[0][0], c.beaten) << c.trick;
    EXPECT_EQ(t.b.overtrumpShown[0][1], c.played) << c.trick;
  }
}

// ---- the soloist ----

TEST(DoppelkopfSoloistPlay, LastTwoCardsOneTrumpLastInTheTrick) {
  struct Case {
    const char* name;
    const char* hands[4];  // seat 0 the soloist (plain card, trump)
    Card expected;
  };
  const std::vector<Case> cases = {
      {"the top card of its suit: trump now, the As takes the last trick",
       {"HA DA", "SK HK", "S9 H9", "S9 H9"},
       C("DA")},
      {"the richer last trick: keep the trump", {"H9 DA", "SK HA", "S9 HK", "S9 H9"}, C("H9")},
      {"this trick is at least as rich: trump now", {"HK DA", "SA HA", "ST H9", "SK H9"}, C("DA")},
  };
  for (const Case& c : cases) {
    Board t(3);
    t.Hands(c.hands[0], c.hands[1], c.hands[2], c.hands[3]);
    t.Start(1, 0, GameChoice{0, kKindFarbsolo});
    t.b.leader = 1;
    t.b.trickNumber = 11;
    int taken = 240;
    for (const auto& r : t.b.seats)
      for (Card card : r.hand) taken -= brain::CardPoints(card);
    const int points[4] = {taken, 0, 0, 0};
    t.OthersPlayed(points);
    for (int s : {1, 2, 3}) t.Play(s, std::string(c.hands[s]).substr(0, 2));
    EXPECT_EQ(t.Move(0), c.expected) << c.name;
  }
}

TEST(DoppelkopfSoloistPlay, WithoutTrumpsTheSoloistDiscards) {
  // A Damensolo whose soloist holds no Dame and no Herz.
  Board t(6);
  t.Hands("SA ST S9 CA CK C9 DA D9", "HA H9 HK SQ", "H9 HT CQ", "HK DQ");
  t.Start(1, 0, GameChoice{4, kDamenSolo});
  t.b.leader = 1;
  t.Play(1, "HA");
  t.Play(2, "H9");
  t.Play(3, "HK");
  const Card c = t.Move(0);
  EXPECT_FALSE(t.b.IsTrump(c));
  EXPECT_NE(brain::RawSuit(c), brain::kHerz);
  EXPECT_LT(brain::CardPoints(c), 10) << "no full card thrown into the opponents' trick";
}

// ---- the defence ----

TEST(DoppelkopfDefence, PartnersSureTrickGetsTheFullCardAnOpponentsTrickTheSmallOne) {
  struct Case {
    const char* name;
    const char* soloistHand;
    const char* soloistCard;
    Card expected;
  };
  const std::vector<Case> cases = {
      {"the partner's As stands: the 10 goes on it", "S9 HQ CQ DQ", "S9", C("ST")},
      {"the soloist trumped: the smallest", "HQ CQ DQ H9", "HQ", C("S9")},
  };
  for (const Case& c : cases) {
    Board t(6);
    // A Damensolo of seat 2; seat 1 leads the Pik As, seat 3 (a defender)
    // follows, seat 0 (the third defender) plays last.
    t.Hands("CA CT C9", "SA HA H9", c.soloistHand, "ST SK S9 HK");
    t.Start(1, 2, GameChoice{4, kDamenSolo});
    t.b.leader = 1;
    t.Play(1, "SA");
    t.Play(2, c.soloistCard);
    EXPECT_EQ(t.Move(3), c.expected) << c.name;
  }
}

TEST(DoppelkopfDefence, EssenerPlanShowsTheAsseThenTheSignalPair) {
  // Against a Fleischloser of seat 2: one As each in Karo and Herz, no Pik.
  const char* hand = "DA D9 DK DQ HA H9 HK HQ CK C9 CQ CJ";
  for (int kind : {6, 10, 11, 16}) {
    Board t(kind);
    t.Hands(hand, "SA ST SK", "SA SK S9", "ST S9 SQ");
    t.Start(1, 2, GameChoice{4, kFleischloser});
    t.b.BuildEssenerPlan(0);
    const std::vector<uint8_t> plan(t.b.EssenerPlan(0), t.b.EssenerPlan(0) + 6);
    if (kind <= 10) {
      EXPECT_EQ(plan, std::vector<uint8_t>(6, 0)) << "kind " << kind << " builds no plan";
    } else {
      EXPECT_EQ(plan, (std::vector<uint8_t>{C("D9"), C("H9"), C("C9"), C("CJ"), 0, 0})) << "kind " << kind;
    }
  }
}

TEST(DoppelkopfDefence, EssenerPlanShowsBothSingleAsseWhenThePairSuitHoldsOne) {
  // One As each in Karo and Herz; the signal pair comes from the long Karo
  // suit, whose As the first discard shows. The Herz As, too short to show
  // under the strict count, is shown next under the plain count, before
  // the pair.
  Board t(11);
  t.Hands("D9 DJ DQ DK DA H9 HT HA S9 ST C9 CT", "SA SK", "SA SK SQ", "S9 ST SQ");
  t.Start(1, 2, GameChoice{4, kFleischloser});
  t.b.BuildEssenerPlan(0);
  const std::vector<uint8_t> plan(t.b.EssenerPlan(0), t.b.EssenerPlan(0) + 6);
  EXPECT_EQ(plan, (std::vector<uint8_t>{C("D9"), C("H9"), C("DJ"), C("DQ"), 0, 0}));
}

TEST(DoppelkopfDefence, LateDiscardOfAnAsSuitFollowsAPartnersShownSuit) {
  // Against a Fleischloser of seat 2, seat 0 holds Pik 10, As and Herz
  // Koenig, As. With nothing known it throws the Herz Koenig; when another
  // seat's discards have shown Pik for certain (signal with certainty 100,
  // read only from a seat that keeps the discard convention), it starts
  // Pik from the 10.
  struct Case {
    const char* name;
    int signalSeat;
    int certainty;
    int signalSeatKind;
    Card expected;
  };
  const std::vector<Case> cases = {
      {"nothing shown", -1, 0, 11, C("HK")},
      {"Pik shown for certain", 1, 100, 11, C("ST")},
      {"Pik shown but not for certain", 1, 50, 11, C("HK")},
      {"shown by a seat without the convention", 1, 100, 6, C("HK")},
      {"its own signal does not count", 0, 100, 11, C("HK")},
  };
  for (const Case& c : cases) {
    Board t(11);
    if (c.signalSeat >= 0) t.Kind(c.signalSeat, c.signalSeatKind);
    t.Hands("ST SA HK HA", "C9 CK CT", "SK S9 SJ", "CA CQ CJ");
    t.Start(0, 2, GameChoice{4, kFleischloser});
    if (c.signalSeat >= 0) {
      t.b.SetAiWord(c.signalSeat, 2 + brain::kPik, 1);
      t.b.SetAiWord(c.signalSeat, 6 + brain::kPik, c.certainty);
    }
    t.b.decidingSeat = 0;
    ASSERT_TRUE(t.b.PlayLowestOfSuitFromNine(0)) << c.name;
    EXPECT_EQ(t.b.trickCards[0], c.expected) << c.name;
  }
}

TEST(DoppelkopfDefence, EssenerDiscardsArePlayedOnlyWithTheConvention) {
  const char* hand = "DA D9 DK DQ HA H9 HK HQ CK C9 CQ CJ";
  struct Case {
    int kind;
    bool plays;
  };
  for (const Case& c : std::vector<Case>{{11, true}, {16, false}}) {
    Board t(c.kind);
    t.Hands(hand, "SA ST SK", "SA SK S9", "ST S9 SQ");
    t.Start(2, 2, GameChoice{4, kFleischloser});
    t.Play(2, "SA");
    t.Play(3, "S9");
    const Card card = t.Move(0);
    EXPECT_FALSE(t.b.IsTrump(card));
    if (c.plays) {
      EXPECT_EQ(card, C("D9")) << "the first planned discard";
      EXPECT_EQ(t.LastReason(0), kReasonEssener);
      EXPECT_EQ(t.b.EssenerPlan(0)[0], DoppelkopfStrategyBrain::kPlanUsed);
      EXPECT_EQ(t.b.EssenerPlan(0)[1], C("H9")) << "the next one is kept";
    } else {
      EXPECT_EQ(t.b.EssenerPlan(0)[0], C("D9")) << "the plan is kept but not played";
    }
  }
}

// ---- the normal game ----

TEST(DoppelkopfNormalGame, ReSeatOfTheProfiClassesShowsItsPartyWithADame) {
  // Both Herz 10s: a Profi Re seat leads a Dame as its sure card in the
  // first two tricks, the Pik Dame when it announces Re, the Kreuz Dame when
  // it does not; later, or of another class, no such lead.
  const char* strong = "HT HT CQ SQ DA DK DJ HJ SA CA H9 S9";  // eight trumps
  const char* weak = "HT HT CQ DK D9 SA CA HK H9 S9 C9 SK";    // five, two black Asse
  struct Case {
    const char* hand;
    int kind;
    int trick;
    Card dame;  // 0: no Dame lead
    bool announces;
  };
  const std::vector<Case> cases = {
      {strong, 16, 1, C("SQ"), true}, {strong, 19, 2, C("SQ"), true}, {weak, 16, 1, C("CQ"), false},
      {strong, 16, 3, 0, false},      {strong, 6, 1, 0, false},       {strong, 11, 1, 0, false},
  };
  for (const Case& c : cases) {
    Board t(c.kind);
    t.Hands(c.hand, "CQ D9", "D9", "DK");
    t.Start(0);
    t.b.trickNumber = static_cast<int16_t>(c.trick);
    const Card card = t.Move(0);
    const bool dameLead = t.LastReason(0) == kReasonSureCard && brain::Position(card) == brain::kPosDame;
    const std::string where = "kind " + std::to_string(c.kind) + " trick " + std::to_string(c.trick);
    if (c.dame) { EXPECT_EQ(card, c.dame) << where; }
    EXPECT_EQ(dameLead, c.dame != 0) << where;
    int kind = -1, weight = 0;
    t.b.FindAnnouncement(0, &kind, &weight);
    if (c.dame) { EXPECT_EQ(kind, c.announces ? 1 : -1) << where; }
  }
}

TEST(DoppelkopfNormalGame, LastPlayerGivesPointsToItsPartnersTrick) {
  for (int kind : {1, 6, 16, 26}) {
    Board t(kind);
    // Parties known: seats 0 and 2 Re, 1 and 3 Kontra. Seat 3 leads the
    // Herz As; seat 1, void in Herz, plays last.
    t.Hands("H9 CQ", "SA ST CA CK DJ DQ HJ", "HK CQ", "HA H9 S9");
    t.Start(3);
    const int16_t parties[5] = {0, 2, 1, 3, -1};
    std::copy(parties, parties + 5, t.b.partyTable);
    t.b.leader = 3;
    t.Play(3, "HA");
    t.Play(0, "H9");
    t.Play(2, "HK");
    const Card card = t.Move(1);
    EXPECT_FALSE(t.b.IsTrump(card)) << "kind " << kind;
    EXPECT_GE(brain::CardPoints(card), 10) << "kind " << kind;
  }
}

TEST(DoppelkopfNormalGame, ThirdInATrumpTrickKeepsItsKaroAsFromTheOpponentAfterIt) {
  // Parties known: seats 0 and 3 Re, 1 and 2 Kontra. Re leads a small
  // trump, the Kontra partner ducks; seat 2, third with the Re seat 3 still
  // to play, would put its lowest trump, the Karo As, on the trick. It is
  // not worth giving an opponent that can still overtrump: seat 2 takes
  // with a trump above instead.
  for (bool fuchsRule : {false, true}) {
    Board t(6);
    t.Rule(R::kFuchsCaught, fuchsRule ? 1 : 0);
    t.Rule(R::kKaroAsLastTrick, 0);
    t.Hands("CQ DK HA SA", "D9 CA HT ST", "DA CJ SQ HQ SK S9 CK C9 HK H9", "CQ HT DT DJ");
    t.Start(0);
    const int16_t parties[5] = {0, 3, 1, 2, -1};
    std::copy(parties, parties + 5, t.b.partyTable);
    t.Play(0, "DK");
    t.Play(1, "D9");
    const Card card = t.Move(2);
    EXPECT_TRUE(t.b.IsTrump(card)) << fuchsRule;
    EXPECT_NE(card, C("DA")) << fuchsRule;
  }
}

// ---- every card legal ----

namespace {
// A brain whose rules name a card the seat may not play and then claim to
// have played.
struct FaultyBrain : DoppelkopfBrain {
  bool PlayOpeningPhase() override {
    const int seat = decidingSeat;
    for (Card c : seats[seat].hand)
      if (c && !MayPlayCard(seat, c)) PlayCardCode(seat, c, 9);
    return true;
  }
};
}  // namespace

TEST(DoppelkopfLegalCard, AnIllegalOrMissingCardFallsBackToALegalOneReportedOnce) {
  std::vector<uint8_t> rules(R::kSize, 0);
  R::SetDefaults(rules.data());
  FaultyBrain b;
  b.Initialise();
  b.AttachRules(rules.data());
  b.NewDeal(false);
  const std::vector<Card> hands[4] = {Cards("H9 SA CA"), Cards("HA S9"), Cards("HK C9 SK"), Cards("HT")};
  for (int s = 0; s < 4; ++s) {
    b.seats[s].seatKind = 6;
    for (size_t i = 0; i < hands[s].size(); ++i) b.seats[s].hand[i] = hands[s][i];
  }
  b.leader = 1;
  b.BeginPlayPhase(-1, false, false);
  b.leader = 1;
  ASSERT_TRUE(b.PlayCardCode(1, C("HA"), brain::kPersonReason));
  const uint32_t faults = brain::InternalErrorCount();
  for (int seat : {2, 0}) {
    b.BeginTurn(seat);
    ASSERT_TRUE(b.ComputerMove(seat));
    EXPECT_EQ(brain::RawSuit(static_cast<Card>(b.trickCards[seat])), brain::kHerz) << "seat " << seat;
  }
  EXPECT_EQ(b.refusedCardCount, 4) << "two cards of another suit refused at each seat";
  EXPECT_EQ(b.emptyChainCount, 2);
  EXPECT_EQ(brain::InternalErrorCount(), faults + 2) << "each fault reported once";
}

// ---- every game kind played out ----

TEST(DoppelkopfWholeDeals, EveryGameKindAndSeatKindPlaysLegalCardsFromItsOwnRules) {
  const std::vector<GameChoice> games = {
      {0, brain::kKindNormal},         {0, kKindHochzeit},       {2, brain::kKindReinesFarbsolo},
      {1, kKindFarbsolo},              {4, brain::kKindBubenSolo}, {4, kDamenSolo},
      {3, brain::kKindFarbBubenSolo},  {0, brain::kKindFarbDamenSolo}, {4, kFleischloser},
      {4, brain::kKindBubeKoenigSolo}, {4, brain::kKindDameBubenSolo}, {4, brain::kKindBubeDamenSolo},
      {4, brain::kKindKoenigSolo},     {4, brain::kKindDameBubeKoenigSolo},
  };
  const int kindSets[][4] = {{1, 7, 13, 19}, {22, 28, 4, 16}, {26, 11, 2, 9}, {29, 24, 18, 12}, {3, 8, 14, 23}, {27, 21, 17, 6}};
  std::mt19937 random(42);
  // Three deals of every game kind for each set of seat kinds.
  std::vector<std::pair<GameChoice, const int*>> tables;
  for (int round = 0; round < 3; ++round)
    for (const GameChoice& game : games)
      for (const auto& kinds : kindSets) tables.emplace_back(game, kinds);
  for (const auto& [game, kinds] : tables) {
    Board t;
    for (int s = 0; s < 4; ++s) t.Kind(s, kinds[s]);
    std::vector<Card> deck;
    for (int copy = 0; copy < 2; ++copy)
      for (int suit = 0; suit < 4; ++suit)
        for (int p = brain::kPos9; p <= brain::kPosAs; ++p) deck.push_back(brain::MakeCard(suit, p));
    std::shuffle(deck.begin(), deck.end(), random);
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 12; ++i) t.b.seats[s].hand[i] = deck[12 * s + i];
    const int declarer = game.kind == brain::kKindNormal ? -1 : static_cast<int>(random() % 4);
    t.Start(static_cast<int>(random() % 4), declarer, game);
    const std::string where = "kind " + std::to_string(game.kind) + " seats " + std::to_string(kinds[0]);
    for (int trick = 1; trick <= 12; ++trick) {
      const int first = t.b.leader;
      for (int i = 0; i < 4; ++i) {
        const int seat = (first + i) % 4;
        const brain::SeatRecord before = t.b.seats[seat];
        const Card led = static_cast<Card>(t.b.trickCards[first]);
        const Card card = t.Move(seat);
        ASSERT_NE(card, 0) << where;
        bool held = false, couldFollow = false;
        for (Card c : before.hand) {
          held = held || c == card;
          couldFollow = couldFollow || (c && led && t.b.EffectiveSuit(c) == t.b.EffectiveSuit(led));
        }
        EXPECT_TRUE(held) << where;
        if (seat != first && couldFollow) { EXPECT_EQ(t.b.EffectiveSuit(card), t.b.EffectiveSuit(led)) << where; }
      }
      t.Close();
    }
    int points = 0;
    for (int16_t p : t.b.pointsTaken) points += p;
    EXPECT_EQ(points, 240) << where;
    EXPECT_EQ(t.b.refusedCardCount + t.b.emptyChainCount, 0) << where << ": a rule named no legal card";
  }
}

// ---- the Fleischloser judgement ----

TEST(DoppelkopfFleischloserJudgement, ProfiSeatLeadingTheFirstTrick) {
  struct Case {
    const char* name;
    int kind;
    bool leads;
    const char* hand;
    int code;  // -1: the base evaluation
  };
  const char* nine = "HA HA H9 H9 HJ HJ HQ HQ HK CK DQ SJ";
  const std::vector<Case> cases = {
      {"nine cards with both Asse", 16, true, nine, 8},
      {"eight cards and an As outside", 17, true, "HA HA H9 H9 HJ HJ HQ HQ CA C9 D9 S9", 8},
      {"eight cards, two points of losers", 16, true, "HA HA H9 H9 HJ HJ HQ HQ C9 D9 S9 SJ", 32},
      {"eight cards, more losers", 16, true, "HA HA H9 H9 HJ HJ HQ HQ CK D9 S9 SJ", -1},
      {"below the Profi classes", 11, true, nine, -1},
      {"not leading the first trick", 16, false, nine, -1},
      {"one As and one Zehn of nine", 16, true, "HA HT H9 H9 HJ HJ HQ HQ HK CK DQ SJ", 8},
      {"Sehr vorsichtig wants both Zehnen", 19, true, "HA HT H9 H9 HJ HJ HQ HQ HK CK DQ SJ", -1},
  };
  for (const Case& c : cases) {
    Board t(c.kind);
    t.Hands(c.hand, "", "", "");
    t.b.leader = static_cast<int16_t>(c.leads ? 0 : 1);
    GameChoice fleischloser{4, kFleischloser};
    const int code = t.b.ProposeGameKind(t.b.seats[0], fleischloser, 0, 0);
    // The base evaluation, of the hand as the judgement left it analysed.
    const int base = t.b.CardBrain::ProposeGameKind(t.b.seats[0], fleischloser, 0, 0);
    EXPECT_EQ(code, c.code >= 0 ? c.code : base) << c.name;
  }
}

TEST(DoppelkopfGameFlow, BothKreuzDamenOfOneSeatMakeASilentSoloOnlyWithoutAKnownPartner) {
  for (bool poverty : {false, true}) {
    Board t;
    t.Hands("CQ CQ H9 S9", "D9 D9 HK SK", "DK DK HA SA", "DT DT HT ST");
    t.Start(0);
    if (poverty) {
      // The poor seat 0 got both Kreuz Damen back from its taker, seat 1.
      t.b.SetGame(GameChoice{0, brain::kKindNormal | kPovertyFlag});
      const int16_t parties[5] = {0, 1, 2, 3, -1};
      std::copy(parties, parties + 5, t.b.partyTable);
      t.b.seats[1].partyFlag = 1;
    }
    t.Trick("CQ D9 DK DT");
    t.Trick("CQ D9 DK DT");
    EXPECT_EQ(t.b.IsSoloGame(), !poverty) << (poverty ? "poverty" : "normal game");
    EXPECT_EQ(t.b.soloist, poverty ? -1 : 0);
    if (poverty) { EXPECT_EQ(PartyTable(t.b), (std::vector<int16_t>{0, 1, 2, 3, -1})); }
  }
}
