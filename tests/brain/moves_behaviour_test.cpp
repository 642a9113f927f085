// Behaviour of single moves at chosen positions: the card each plays, its
// reason code, and the cases in which it must play nothing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "brain/brain_image.h"
#include "brain/four_seat_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cards;
using testcards::Cd;

namespace {

// Seat 0 decides; its hand is given, the other seats hold what is left of a
// fixed deal. The leader is given; cards lie in the trick before seat 0.
struct Seat0 {
  FourSeatBrain b;
  // A zero byte leaves its rule off, so a test starts without optional rules and switches on the
  // ones it needs through Rule().
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  // The order of the steps matters: the game is chosen first, the cards are placed next, and the
  // ranks are counted and the hands analysed last, because both read the cards. Whoever changes a
  // hand afterwards has to count and analyse again.
  explicit Seat0(GameChoice game, std::initializer_list<std::string_view> hand, int kind = 7) {
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    b.SetGame(game);
    b.soloist = -1;
    std::vector<Card> own = Cards(hand);
    for (size_t i = 0; i < own.size() && i < 12; ++i) b.seats[0].hand[i] = own[i];
    b.seats[0].seatKind = static_cast<int16_t>(kind);
    for (int s = 0; s < 4; ++s) {
      b.CountRanksBySuit(b.seats[s]);
      b.AnalyseHand(s, static_cast<int>(own.size()), game);
    }
    b.leader = 0;
    b.trickNumber = 1;
    b.decidingSeat = 0;
  }
  void Rule(int offset) {
    rules[offset] = 1;
    b.AttachRules(rules.data());
  }
  // The cards of the seats before seat 0, the first one leading.
  void Trick(std::initializer_list<std::string_view> before) {
    // With n cards lying before seat 0 the leader sits n places back: one card gives seat 3, three
    // cards give seat 1, and none gives 4 % 4 = 0, seat 0 itself.
    const int n = static_cast<int>(before.size());
    b.leader = static_cast<int16_t>((4 - n) % 4);
    int s = b.leader;
    for (std::string_view c : before) {
      // Earlier cards are not cleared, so a second call replaces them fully if it brings at least
      // as many cards as the first.
      b.trickCards[s] = Cd(c);
      s = (s + 1) % 4;
    }
  }
  int PlaceOf(Card c) const {
    for (int i = 0; i < 12; ++i)
      if (b.seats[0].hand[i] == c) return i;
    return -1;
  }
  int LogCount() const { return platform::LoadI16(b.Log(0), 0); }
  // An entry is two bytes and the second is the reason: with three entries it is read at
  // kLogEntryOffset + 5. At least one move must have been logged, since a count of 0 would point
  // before the first entry.
  int LastReason() const { return b.Log(0)[kLogEntryOffset + 2 * (LogCount() - 1) + 1]; }
  Card LastCard() const { return static_cast<Card>(b.trickCards[0]); }
  // The state as bytes, for comparing before and after a refused move: a move that returns false
  // must leave no trace in the image.
  std::array<uint8_t, kCoreImageSize> Image() const {
    std::array<uint8_t, kCoreImageSize> image{};
    WriteCoreImage(b, image.data());
    return image;
  }
};

const GameChoice kNormal{kKaro, kKindNormal};
const GameChoice kHerzSolo{kHerz, kKindFarbsolo};
const GameChoice kPikSolo{kPik, kKindFarbsolo};

}  // namespace

TEST(Moves, SelectionPlaysTheLowestRankPositionWithEarlierEntriesOnTies) {
  Seat0 p(kHerzSolo, {"K9", "X9", "KA", "XD"});
  // A count of zero has to be answered before either pointer is read, as both are null here.
  EXPECT_FALSE(p.b.PlayLowestNotInSelection(0, 0, nullptr, nullptr));
  const int16_t suits[2] = {kKreuz, kKaro};
  // The Kreuz 9 listed before the Karo 9: equal rank positions, the first wins.
  const int16_t places[2] = {static_cast<int16_t>(p.PlaceOf(Cd("X9"))), static_cast<int16_t>(p.PlaceOf(Cd("K9")))};
  ASSERT_TRUE(p.b.PlayLowestNotInSelection(0, 2, suits, places));
  EXPECT_EQ(p.LastCard(), Cd("X9"));
  EXPECT_EQ(p.LastReason(), 11);

  // With one entry there is nothing to compare. The suit passed is Kreuz while the place holds the
  // Karo As, so the place alone settles the card.
  Seat0 one(kHerzSolo, {"K9", "X9", "KA", "XD"});
  const int16_t single[1] = {static_cast<int16_t>(one.PlaceOf(Cd("KA")))};  // whatever its rank
  ASSERT_TRUE(one.b.PlayHighestNotInSelection(0, 1, suits, single));
  EXPECT_EQ(one.LastCard(), Cd("KA"));
  EXPECT_EQ(one.LastReason(), 12);
}

TEST(Moves, NoMovePlaysFromASuitTheSeatDoesNotHold) {
  Seat0 p(kHerzSolo, {"K9", "KA", "XD"});
  const auto before = p.Image();
  EXPECT_FALSE(p.b.PlayHighestCard(0, kPik));
  // The Kreuz Dame is trump in a Herz solo, so this hand has no Kreuz card; the same Dame is the
  // single trump of the next call.
  EXPECT_FALSE(p.b.PlaySecondHighestCard(0, kKreuz));
  EXPECT_FALSE(p.b.PlaySecondHighestCard(0, kTrumpSuit)) << "a single trump has no second highest";
  EXPECT_EQ(before, p.Image());
  ASSERT_TRUE(p.b.PlaySecondHighestCard(0, kKaro));
  EXPECT_EQ(p.LastCard(), Cd("K9"));
  EXPECT_EQ(p.LastReason(), 2);
}

// The reason code tells which branch chose the card: 3 for the Karo 9, 5 for the ten when neither
// a 9 nor a Bube is held, and 4 for the Bube, which goes before the ten and the Karo As.
TEST(Moves, TrumpChoiceOfTheNormalGame) {
  Seat0 nine(kNormal, {"K9", "KK", "PD", "XD", "P9"});
  ASSERT_TRUE(nine.b.PlayTrumpChoice(0, kTrumpSuit));
  EXPECT_EQ(nine.LastCard(), Cd("K9"));
  EXPECT_EQ(nine.LastReason(), 3);

  Seat0 ten(kNormal, {"K10", "KA", "PD", "XD", "P9"});
  ASSERT_TRUE(ten.b.PlayTrumpChoice(0, kTrumpSuit));
  EXPECT_EQ(ten.LastCard(), Cd("K10"));
  EXPECT_EQ(ten.LastReason(), 5);

  Seat0 bube(kNormal, {"K10", "KA", "HB", "XD", "P9"});
  ASSERT_TRUE(bube.b.PlayTrumpChoice(0, kTrumpSuit));
  EXPECT_EQ(bube.LastCard(), Cd("HB"));
  EXPECT_EQ(bube.LastReason(), 4);

  Seat0 none(kNormal, {"P9", "PA"});
  EXPECT_FALSE(none.b.PlayTrumpChoice(0, kTrumpSuit));
}

TEST(Moves, TrumpAtAPlaceMayBeLedEarlyOrFromTheBottom) {
  Seat0 p(kNormal, {"K9", "KK", "PD", "XD"});
  EXPECT_TRUE(p.b.MayPlayTrumpAt(0, kTrumpSuit, 0, 0));
  p.b.trickNumber = 2;
  EXPECT_TRUE(p.b.MayPlayTrumpAt(0, kTrumpSuit, 0, 3));
}

TEST(Moves, LeastLikelyToRunNeedsAScoreAboveOneHalf) {
  struct Case {
    int played;  // Pik cards already out of play (of 8)
    bool plays;
  };
  // The seat holds one of the eight Pik cards, so 3 played leave 4 with the others, 2 leave 5 and
  // 0 leave 7. The answer changes between 4 and 5.
  for (const Case c : {Case{3, false}, Case{2, true}, Case{0, true}}) {
    Seat0 p(kHerzSolo, {"P9", "HA", "XD"});
    const Card gone[3] = {Cd("PK"), Cd("PK"), Cd("PA")};
    for (int i = 0; i < c.played; ++i) {
      // A rank has one mask with two bits for a suit, one for each copy. The first Pik Koenig sets
      // bit 2 * kPik; the second finds it set and sets the bit above.
      int16_t& mask = p.b.playedMasks[RankIndex(gone[i])];
      const int low = 1 << (2 * kPik);
      mask = static_cast<int16_t>((mask & low) ? mask | (low << 1) : mask | low);
    }
    SCOPED_TRACE(c.played);
    EXPECT_EQ(p.b.PlayLeastLikelyToRun(0), c.plays);
    if (c.plays) {
      EXPECT_EQ(p.LastCard(), Cd("P9"));
      EXPECT_EQ(p.LastReason(), 22);
    }
  }
  Seat0 trumpsOnly(kHerzSolo, {"HA", "XD"});
  EXPECT_FALSE(trumpsOnly.b.PlayLeastLikelyToRun(0)) << "a suit the seat does not hold never takes part";
}

TEST(Moves, LowestWithoutAceSkipsTheSuitOfTheAs) {
  Seat0 p(kHerzSolo, {"PA", "P9", "K9", "XD"});
  ASSERT_TRUE(p.b.PlayLowestOfSuitWithoutAce(0));
  EXPECT_EQ(p.LastCard(), Cd("K9"));
  EXPECT_EQ(p.LastReason(), 23);
}

TEST(Moves, DiscardOfAValueAtTheDoppelkopfTablePlaysThatValue) {
  Seat0 p(kNormal, {"PK", "P10", "XD"});
  // Naming seat 1 as the opponent is not enough. The same call succeeds once that seat is also
  // held to be 70 percent likely to be out of Pik.
  p.b.opponents[0] = 1;
  EXPECT_FALSE(p.b.DiscardCardValue(0, kRankKoenig, false)) << "nobody is known short in Pik";
  p.b.knowledge[1].voidPercent[kPik] = 70;
  ASSERT_TRUE(p.b.DiscardCardValue(0, kRankKoenig, false));
  EXPECT_EQ(p.LastCard(), Cd("PK"));
  EXPECT_EQ(p.LastReason(), 25);
}

TEST(Moves, LowestFromNineBSkipsEveryRankWhoseKaroCardIsTrump) {
  // Karo 9 and Karo Koenig are trumps in the normal game, so both ranks drop out and none of the
  // three plain cards is left. In the Herz solo Karo is a plain suit and the Pik 9 qualifies.
  Seat0 p(kNormal, {"P9", "PK", "H9", "XD"});
  EXPECT_FALSE(p.b.PlayLowestOfSuitFromNineB(0));
  Seat0 solo(kHerzSolo, {"P9", "PK", "XD"});
  ASSERT_TRUE(solo.b.PlayLowestOfSuitFromNineB(0));
  EXPECT_EQ(solo.LastCard(), Cd("P9"));
  EXPECT_EQ(solo.LastReason(), 24);
}

TEST(Moves, PointsStillNeededChooseTheTakingMove) {
  // Seat 0 is Re; its side has taken `taken` points; a Pik 9 is led.
  struct Case {
    int taken;
    bool plays;
    int reason;
  };
  // Re needs 121 points and the led 9 adds nothing. From 109 even the As reaches only 120; from
  // 110 it reaches exactly 121 while the ten stops at 120; from 113 the ten is enough with 123.
  for (const Case c : {Case{109, false, 0}, Case{110, true, 19}, Case{113, true, 17}}) {
    Seat0 p(kNormal, {"P10", "PA", "XD"});
    p.b.seats[0].partyFlag = 1;
    p.b.partyTable[0] = 0;
    p.b.reList[0] = 0;
    p.b.pointsTaken[0] = static_cast<int16_t>(c.taken);
    p.b.seats[0].evaluations[kPik].sureTricks = 1;
    p.Trick({"P9"});
    SCOPED_TRACE(c.taken);
    EXPECT_EQ(p.b.PlayForPointsNeeded(0, kPik, Cd("P9")), c.plays);
    if (c.plays) { EXPECT_EQ(p.LastReason(), c.reason); }
  }
}

TEST(Moves, PointsGapOfElevenTriesOnlyTheAs) {
  Seat0 p(kNormal, {"PK", "PA", "XD"});
  p.b.seats[0].partyFlag = 1;
  p.b.partyTable[0] = 0;
  p.b.reList[0] = 0;
  p.b.pointsTaken[0] = 110;
  p.Trick({"H9", "H9", "HK"});  // seat 0 plays last
  // The gap is 121 - 106 - 4 = 11, exactly the value of the As; the Koenig would bring 4.
  p.b.pointsTaken[0] = static_cast<int16_t>(110 - 4);  // 4 points lie in the trick
  ASSERT_TRUE(p.b.PlayByPointsGap(0));
  EXPECT_EQ(p.LastCard(), Cd("PA"));
  EXPECT_EQ(p.LastReason(), 25);

  Seat0 twelve(kNormal, {"PK", "PA", "XD"});
  twelve.b.seats[0].partyFlag = 1;
  twelve.b.partyTable[0] = 0;
  twelve.b.reList[0] = 0;
  // Here the gap is 121 - 109 = 12, and no single card is worth more than 11.
  twelve.b.pointsTaken[0] = 109;
  EXPECT_FALSE(twelve.b.PlayByPointsGap(0));
}

TEST(Moves, SpecialPointsOfTheTrick) {
  Seat0 p(kNormal, {"XD"});
  p.Trick({"PA", "PA", "P10"});  // 32 points, no special card
  int flags = 0;
  EXPECT_TRUE(p.b.TrickSpecialPoints(&flags));
  EXPECT_EQ(flags, 16);
  p.Trick({"PA", "PA", "H9"});  // 22 points
  EXPECT_FALSE(p.b.TrickSpecialPoints(&flags));
  EXPECT_EQ(p.b.SpecialTrumpAce(2), 0);
  EXPECT_EQ(p.b.SpecialTrumpAce(1), kKaroAs);
  EXPECT_EQ(p.b.SpecialTrumpAce(3), kKaroAs);
  EXPECT_FALSE(p.b.PlaySpecialPointCardA(0, 0));
  EXPECT_FALSE(p.b.PlaySpecialPointCardA(0, 4)) << "no Kreuz Bube in hand";
}

TEST(Moves, CashingAcesEndsAfterTheFifthTrick) {
  Seat0 p(kNormal, {"PA", "HA", "XD", "KB"});
  p.Trick({"P9"});
  p.b.trickNumber = 6;
  EXPECT_FALSE(p.b.TakeTrickToCashAces(0, Cd("P9")));
}

TEST(Moves, RichestTrumpThatWins) {
  Seat0 aces(kPikSolo, {"PA", "P10", "XD"});
  aces.Trick({"P9"});
  ASSERT_TRUE(aces.b.TakeWithRichestTrump(0, Cd("P9")));
  EXPECT_EQ(aces.LastCard(), Cd("PA"));
  EXPECT_EQ(aces.LastReason(), 20);
  Seat0 bube(kPikSolo, {"KB", "H9"});
  bube.Trick({"P9"});
  ASSERT_TRUE(bube.b.TakeWithRichestTrump(0, Cd("P9")));
  EXPECT_EQ(bube.LastCard(), Cd("KB"));
}

TEST(Moves, FullCardAtTheDoppelkopfTableIsTheTen) {
  Seat0 p(kNormal, {"P10", "PA", "XD"});
  ASSERT_TRUE(p.b.PlayFullCard(0, kPik));
  EXPECT_EQ(p.LastCard(), Cd("P10"));
  EXPECT_EQ(p.LastReason(), 17);
}

TEST(Moves, TakingTriesNothingWhenTheSeatCannotBeatTheCard) {
  Seat0 p(kNormal, {"P9", "K9"});
  p.Trick({"XD"});
  // Taken after Trick(), so the comparison covers just what TryTakeTrick does. The Karo 9 is a
  // trump but ranks below the Kreuz Dame.
  const auto before = p.Image();
  EXPECT_FALSE(p.b.TryTakeTrick(0, Cd("XD"), true));
  EXPECT_EQ(before, p.Image());
}

TEST(Moves, PartnerToTrumpNeedsAnOpinionOfFortyThree) {
  for (int opinion : {42, 43}) {
    Seat0 p(kNormal, {"P9", "PA", "XD"});
    p.b.seats[0].opinions[2] = static_cast<int16_t>(opinion);
    // One bit stands for one suit: seat 2 is marked as out of Pik, so it could trump the Pik As
    // that seat 0 leads.
    p.b.knowledge[2].voidBits = 1 << kPik;
    SCOPED_TRACE(opinion);
    EXPECT_EQ(p.b.LeadForPartnerToTrump(0), opinion >= 43);
    if (opinion >= 43) {
      EXPECT_EQ(p.LastCard(), Cd("PA"));
      EXPECT_EQ(p.LastReason(), 1);
    }
  }
}

TEST(Moves, HighTrumpPassesOverAnUnsafeHerzTen) {
  Seat0 dame(kNormal, {"XD", "H10", "P9"});
  dame.Rule(platform::DoppelkopfRules::kSecondHerzTenWins);
  dame.Trick({"K9"});  // a seat after seat 0 may still hold the other Herz 10
  ASSERT_TRUE(dame.b.TakeWithHighTrump(0, Cd("K9")));
  EXPECT_EQ(dame.LastCard(), Cd("XD"));
  EXPECT_EQ(dame.LastReason(), 39);
  Seat0 bube(kNormal, {"KB", "H10", "P9"});
  bube.Rule(platform::DoppelkopfRules::kSecondHerzTenWins);
  bube.Trick({"K9"});
  // The Bube does not count as high enough to stand in for the Herz 10, so the move gives up
  // rather than play either trump.
  EXPECT_FALSE(bube.b.TakeWithHighTrump(0, Cd("K9")));
}

TEST(Moves, SmallTrumpPassesOverTheFuchs) {
  Seat0 fuchs(kNormal, {"KA", "KB", "P9"});
  fuchs.Rule(platform::DoppelkopfRules::kFuchsCaught);
  EXPECT_FALSE(fuchs.b.PlaySmallTrumpNoSpecial(0, true)) << "the next trump is not a small one";
  Seat0 plain(kNormal, {"KA", "KB", "P9"});
  ASSERT_TRUE(plain.b.PlaySmallTrumpNoSpecial(0, true));
  EXPECT_EQ(plain.LastCard(), Cd("KA"));
  EXPECT_EQ(plain.LastReason(), 38);
}

TEST(Moves, EndgameTrumpsOnlyInTheLastThreeTricks) {
  Seat0 p(kNormal, {"K9", "XD", "P9"});
  p.b.trickNumber = 9;
  EXPECT_FALSE(p.b.PlayEndgameTrumps(0));
  // Of twelve tricks the last three are 10, 11 and 12; the trick 9 tried above is the last one
  // before them.
  p.b.trickNumber = 12;
  ASSERT_TRUE(p.b.PlayEndgameTrumps(0));
  EXPECT_EQ(p.LastCard(), Cd("K9"));
}

TEST(Moves, KreuzDameSignalWithNoTrumpLeftElsewhere) {
  // Every trump not in seat 0's hand has been played: the share of trumps
  // is whole, not a division by zero.
  Seat0 p(kNormal, {"XD", "PD", "P9"});
  // Setting all bits marks both copies in every suit as played, seat 0's own cards included.
  for (int r : {kRankDame, kRankBube, kRankTen, kRankAs, kRank9, kRankKoenig}) p.b.playedMasks[r] = -1;
  p.Trick({"P10"});
  p.b.opponents[0] = 3;  // the leader; the seats after seat 0 are with it
  p.b.partners[0] = 1;
  p.b.partners[1] = 2;
  ASSERT_EQ(p.b.OutstandingCountOfSuit(kTrumpSuit), 0);
  EXPECT_TRUE(p.b.SignalPartyB(0, Cd("P10")));
  EXPECT_EQ(p.LastCard(), kKreuzDame);
  EXPECT_EQ(p.LastReason(), 34);
}

TEST(Moves, TrumpControlWithoutListedOpponents) {
  Seat0 p(kNormal, {"XD", "PD", "P9"});
  p.b.seats[0].evaluations[kTrumpSuit].sureTricks = 0;
  for (int16_t& o : p.b.opponents) o = -1;
  EXPECT_FALSE(p.b.EstimateTrumpControl(true, kTrumpSuit));
  p.b.seats[0].evaluations[kTrumpSuit].sureTricks = 1;
  EXPECT_FALSE(p.b.EstimateTrumpControl(false, kTrumpSuit));
}
