// The strong players' card choice: the dispatch, the fallback card, the
// declarer's view of the skat, and fixture positions at the thresholds where
// an off-by-one changes the card.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/system_services.h"
#include "strong_test_support.h"

using namespace brain;
using namespace strong_test;
using skat_player::SkatBrain;

namespace {

constexpr int kPerson = 32;

// A table with three hands and a started game. `cards` per seat; the cards
// of no hand and not in `skat` count as played (and, for the declarer's
// view, as gone).
struct PlayTable {
  SkatBrain b;
  std::vector<uint8_t> settings = std::vector<uint8_t>(5556, 0);

  PlayTable(GameChoice game, int declarer, const std::vector<Card> (&hands)[3], std::vector<Card> skat, int kind,
            int trick = 1) {
    b.InitSkat(settings.data());
    b.NewDeal(false);
    for (int s = 0; s < 3; ++s) LoadSeat(b, s, hands[s], kind);
    const Card s1 = skat.size() > 0 ? skat[0] : Card{0};
    const Card s2 = skat.size() > 1 ? skat[1] : Card{0};
    b.StartSkatGame(game, declarer, s1, s2);
    b.leader = 0;
    if (trick > 1) {
      // The cards of earlier tricks: every card not held and not in the skat.
      for (int c = 1; c <= 32; ++c) {
        bool held = false;
        for (int s = 0; s < 3; ++s) held = held || b.HoldsCard(s, static_cast<Card>(c));
        for (Card k : skat) held = held || k == c;
        if (!held) MarkPlayed(static_cast<Card>(c));
      }
      b.trickNumber = static_cast<int16_t>(trick);
    }
  }
  void MarkPlayed(Card c) {
    const int bit = 1 << (2 * RawSuit(c));
    b.playedMasks[RankIndex(c)] = static_cast<int16_t>(b.playedMasks[RankIndex(c)] | bit);
    b.goneMasks[RankIndex(c)] = static_cast<int16_t>(b.goneMasks[RankIndex(c)] | bit);
  }
  void Lead(int seat) { b.leader = static_cast<int16_t>(seat); }
  void Play(int seat, std::string_view card) {
    b.BeginTurn(seat);
    ASSERT_TRUE(b.PlayCardCode(seat, Cd(card), kPerson)) << card;
  }
};

}  // namespace

// ------------------------------------------------------------------ dispatch

TEST(StrongDispatch, AWordBesideRamschBeepsAndTheSeatStillPlaysItsFirstLegalCard) {
  const std::vector<Card> hands[3] = {Cards({"XB", "HA", "H9", "PA", "P7", "XA", "K10", "K7", "HK", "H7"}),
                                      Cards({"PB", "HD", "H8", "P10", "PK", "PD", "XK", "KA", "K9", "K8"}),
                                      Cards({"KB", "HB", "P9", "P8", "X10", "XD", "X9", "X8", "KK", "KD"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatRamsch | kSkatSuit}, -1, hands, Cards({"X7", "H10"}), 27);
  const uint32_t beeps = platform::BeepsSoFar();
  const uint32_t faults = InternalErrorCount();
  t.b.BeginTurn(0);
  EXPECT_FALSE(t.b.ChooseCardEarly(0)) << "no routine serves the word";
  EXPECT_EQ(platform::BeepsSoFar(), beeps + 1);
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.ComputerMove(0));
  EXPECT_NE(t.b.trickCards[0], 0);
  EXPECT_EQ(t.b.emptyChainCount, 1);
  EXPECT_EQ(InternalErrorCount(), faults + 1);
  // The card is logged with the empty chain's own reason, not with the
  // lowest plain card's (14): the log entries follow the count and the
  // twelve index words, two bytes each (card, reason).
  const uint8_t* log = t.b.Log(0);
  ASSERT_NE(log, nullptr);
  const int entries = log[0] | (log[1] << 8);
  ASSERT_GE(entries, 1);
  EXPECT_EQ(log[26 + 2 * (entries - 1) + 1], SkatBrain::kEmptyChainReason);
  // A second empty chain plays again; the fault is not reported again.
  t.b.BeginTurn(1);
  ASSERT_TRUE(t.b.ComputerMove(1));
  EXPECT_NE(t.b.trickCards[1], 0);
  EXPECT_EQ(t.b.emptyChainCount, 2);
  EXPECT_EQ(InternalErrorCount(), faults + 1);
}

TEST(StrongDispatch, TheDeclarerReasonsWithTheSkatGoneButTheCoreMasksKeepOnlyPlayedCards) {
  const std::vector<Card> hands[3] = {Cards({"XB", "HB", "HA", "H10", "HK", "H9", "PA", "P7", "XA", "K10"}),
                                      Cards({"PB", "HD", "H8", "H7", "P10", "PK", "PD", "XK", "KA", "K9"}),
                                      Cards({"KB", "P9", "P8", "X10", "XD", "X9", "X8", "KK", "KD", "K8"})};
  const Card skat1 = Cd("X7"), skat2 = Cd("K7");
  PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {skat1, skat2}, 27);
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.ComputerMove(0));
  const Card played = static_cast<Card>(t.b.trickCards[0]);
  ASSERT_NE(played, 0);
  auto inMask = [](const int16_t* masks, Card c) { return (masks[RankIndex(c)] & (1 << (2 * RawSuit(c)))) != 0; };
  EXPECT_TRUE(inMask(t.b.playedMasks, played));
  EXPECT_FALSE(inMask(t.b.playedMasks, skat1));
  EXPECT_FALSE(inMask(t.b.playedMasks, skat2));
  EXPECT_TRUE(inMask(t.b.goneMasks, played));
  EXPECT_TRUE(inMask(t.b.goneMasks, skat1));
  EXPECT_TRUE(inMask(t.b.goneMasks, skat2));
}

TEST(StrongDispatch, OnlyTheFirstThreeTricksAskTheRuleScriptOfAFollower) {
  for (int trick : {3, 4}) {
    const std::vector<Card> hands[3] = {Cards({"XB", "PB", "HA", "H10", "K7"}), Cards({"HB", "H9", "P7", "P8", "X7"}),
                                        Cards({"KB", "H8", "X8", "X9", "K8"})};
    PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, trick);
    t.Lead(0);
    t.Play(0, "XB");
    MoveRecorder probe;
    t.b.BeginTurn(1);
    ASSERT_TRUE(t.b.ComputerMove(1));
    EXPECT_EQ(probe.FirstCall("RunRuleScript") == 0, trick <= 3) << "trick " << trick;
  }
}

TEST(StrongDispatch, TheNinthTrickOfAGrandIsPlayedWithTheSuitGameLateRoutine) {
  // The Grand declarer, third with a Bube and the Pik Koenig, and fewer open
  // points than twice the trick's: the late routine trumps (here through the
  // core's take move), the middle routine of the Grand declarer discards.
  for (int trick : {9, 7}) {
    const std::vector<Card> hands[3] = {Cards({"KB", "PK"}), Cards({"XK", "PA"}), Cards({"XD", "P7"})};
    PlayTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, hands, {}, 5, trick);
    t.b.pointsTaken[1] = 110;
    t.Lead(1);
    t.Play(1, "XK");
    t.Play(2, "XD");
    MoveRecorder probe;
    skat_player::moves::ActiveProbe() = [](void* brain, const skat_player::moves::MoveCall& call) -> int {
      MoveRecorder::Active()->calls.push_back(call);
      if (std::string_view(call.name) == "TryTakeTrickPlain")
        return static_cast<SkatBrain*>(brain)->PlayCardCode(call.args[0], Cd("KB"), 30) ? 1 : 0;
      return 0;
    };
    t.b.BeginTurn(0);
    ASSERT_TRUE(t.b.ComputerMove(0));
    EXPECT_EQ(t.b.trickCards[0], trick == 9 ? Cd("KB") : Cd("PK")) << "trick " << trick;
  }
}

// ------------------------------------------------------------------ the declarer with two cards left

TEST(StrongDeclarerPlay, WithTwoCardsLeftTheDeclarerThrowsThePlainCardOnlyBelowHalfTheOpenPoints) {
  // Trick 9, Herz game, no trump out: the declarer (seat 0, third) holds one
  // trump and the Pik Koenig, below the Pik As still out. The trick holds
  // the Kreuz Koenig and Kreuz Dame (7 points). Open points: 120 minus all
  // points taken minus the two cards in the hand (4 + 0).
  struct Case {
    int taken;  // points taken by the three seats together
    bool throws;
  };
  // open = 120 - taken - 4; the plain card goes when 2 x 7 < open.
  const Case cases[] = {{101, true}, {102, false}, {110, false}};
  for (const Case& c : cases) {
    const std::vector<Card> hands[3] = {Cards({"H7", "PK"}), Cards({"XK", "PA"}), Cards({"XD", "P7"})};
    PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 5, 9);
    t.b.pointsTaken[0] = static_cast<int16_t>(c.taken);
    t.Lead(1);
    t.Play(1, "XK");
    t.Play(2, "XD");
    MoveRecorder probe;
    probe.answers = {{"TryTakeTrickPlain", 0}};
    t.b.BeginTurn(0);
    ASSERT_EQ(t.b.TrumpsOut(), 0);
    const bool played = t.b.DeclarerVoidLate(t.b.TrickWinningCard());
    if (c.throws) {
      EXPECT_TRUE(played);
      EXPECT_EQ(t.b.trickCards[0], Cd("PK")) << "open " << 120 - c.taken - 4;
      EXPECT_FALSE(probe.Called("TryTakeTrickPlain"));
    } else {
      EXPECT_EQ(probe.FirstCall("TryTakeTrickPlain"), 0) << "the declarer trumps first, open " << 120 - c.taken - 4;
    }
  }
}

TEST(StrongDeclarerPlay, WithTheTopCardOfThePlainSuitTheDeclarerTrumps) {
  const std::vector<Card> hands[3] = {Cards({"H7", "PA"}), Cards({"XK", "PK"}), Cards({"XD", "P7"})};
  PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 5, 9);
  t.Lead(1);
  t.Play(1, "XK");
  t.Play(2, "XD");
  MoveRecorder probe;
  probe.answers = {{"TryTakeTrickPlain", 0}};
  t.b.BeginTurn(0);
  t.b.DeclarerVoidLate(t.b.TrickWinningCard());
  EXPECT_EQ(probe.FirstCall("TryTakeTrickPlain"), 0);
  EXPECT_NE(t.b.trickCards[0], Cd("PA"));
}

// ------------------------------------------------------------------ defenders

TEST(StrongDefenderPlay, ThirdDefenderTakesAtSevenPointsWithFourTrumpsAndDiscardsBelow) {
  // Herz game, the declarer (seat 1) leads a Pik card, his partner-less
  // opponent seat 2 throws the Karo Dame, seat 0 (void in Pik, four trumps)
  // plays third behind the declarer's winning card.
  struct Case {
    const char* lead;
    int points;
  };
  const Case cases[] = {{"PK", 7}, {"PD", 6}};
  for (const Case& c : cases) {
    // Five trumps out, the top ones among them, against the defender's
    // four: his side is not strong.
    const std::vector<Card> hands[3] = {Cards({"HB", "KB", "H9", "H8", "K7", "X7"}),
                                        Cards({c.lead, "P9", "HA", "H10", "XB", "KA"}),
                                        Cards({"KD", "K8", "PB", "H7", "X8", "X9"})};
    PlayTable t(GameChoice{kHerz, kSkatSuit}, 1, hands, {}, 27, 5);
    t.Lead(1);
    t.Play(1, c.lead);
    t.Play(2, "KD");
    MoveRecorder probe;
    probe.answers = {{"PreferTrump", 0}, {"TryTakeTrickPlain", 0}, {"ChooseDiscard", 0},
                     {"PlayDryRunChoice", 0}, {"PlayLowestPlainCard", 0}};
    t.b.BeginTurn(0);
    t.b.cardSafe = 0;
    ASSERT_EQ(t.b.TrickPoints(false), c.points);
    ASSERT_FALSE(t.b.OwnPartyStrongInTrumps());
    t.b.PlayWhenVoid(t.b.TrickWinningCard());
    const int take = probe.FirstCall("TryTakeTrickPlain");
    const int discard = probe.FirstCall("ChooseDiscard");
    if (c.points >= 7) {
      ASSERT_NE(take, -1);
      EXPECT_TRUE(discard == -1 || take < discard) << c.points << " points";
    } else {
      ASSERT_NE(discard, -1);
      EXPECT_TRUE(take == -1 || discard < take) << c.points << " points";
    }
  }
}

TEST(StrongDefenderPlay, SecondDefenderOffersAFullTrickToTheTrumpRulesFirst) {
  // Seat 1, second behind the declarer's lead with its partner still to
  // play, void in the led suit and with trumps: a led 10 (more than 7
  // points) goes to the trump rules, which with no opponent after smear the
  // highest trump-suit card; a led Koenig goes to the discard rules first.
  struct Case {
    const char* lead;
    bool trumpFirst;
  };
  const Case cases[] = {{"P10", true}, {"PK", false}};
  for (const Case& c : cases) {
    const std::vector<Card> hands[3] = {Cards({c.lead, "P9", "HA", "H10", "KA", "XA"}),
                                        Cards({"HB", "H9", "H8", "K7", "X7", "K9"}),
                                        Cards({"XB", "PB", "P7", "HK", "X8", "KD"})};
    PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, 5);
    t.Lead(0);
    t.Play(0, c.lead);
    MoveRecorder probe;
    probe.answers = {{"OpponentsLikelyHoldSuit", 1}, {"ChooseDiscard", 0}, {"PlaySmallTrumpNoSpecial", 0},
                     {"PlayDryRunChoice", 0},        {"TakeWithMiddleTrump", 0}, {"TakeWithHighTrump", 0},
                     {"TakeWithSureCard", 0},        {"PlayLowestPlainCard", 0}, {"DiscardSingleton", 0}};
    t.b.BeginTurn(1);
    t.b.cardSafe = 0;
    ASSERT_FALSE(t.b.OwnPartyStrongInTrumps());
    t.b.PlayWhenVoid(t.b.TrickWinningCard());
    const Card played = static_cast<Card>(t.b.trickCards[1]);
    if (c.trumpFirst) {
      EXPECT_TRUE(played && t.b.IsTrump(played)) << c.lead << ": the trump rules play";
      EXPECT_EQ(probe.FirstCall("ChooseDiscard"), -1) << c.lead;
    } else {
      EXPECT_NE(probe.FirstCall("ChooseDiscard"), -1) << c.lead << ": the discard rules come first";
      EXPECT_FALSE(played && t.b.IsTrump(played)) << c.lead;
    }
  }
}

TEST(StrongGrandDefence, ADryRunPlainCardWorthMoreThanNineTriesTheTrumpFirst) {
  // Grand, trick 5; seat 1 leads with the declarer (seat 0) before it. Every
  // earlier lead rule finds nothing (the probe refuses the core's moves and
  // estimates every suit short); the dry run's lowest plain card decides.
  struct Case {
    const char* dryRunCard;
    bool trumpFirst;
  };
  const Case cases[] = {{"HA", true}, {"P10", true}, {"PK", false}};
  for (const Case& c : cases) {
    // Seat 1 holds the only Herz left (its As), the Pik 10 and Koenig below
    // the declarer's Pik As, and low Karo cards below Karo As and 10.
    const std::vector<Card> hands[3] = {Cards({"XB", "PA", "XA", "X10", "X9", "K9"}),
                                        Cards({"KB", "HA", "P10", "PK", "K7", "K8"}),
                                        Cards({"PB", "HB", "KA", "K10", "X8", "P9"})};
    PlayTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, hands, {}, 27, 5);
    t.Lead(1);
    MoveRecorder probe;
    static Card target;
    target = Cd(c.dryRunCard);
    probe.answers = {{"EstimatesBelow", 1}, {"RunRuleScript", 0}};
    // Refuse every move except the lowest plain card, which picks `target`.
    skat_player::moves::ActiveProbe() = [](void* brain, const skat_player::moves::MoveCall& call) -> int {
      MoveRecorder* r = MoveRecorder::Active();
      r->calls.push_back(call);
      const std::string_view name = call.name;
      if (name == "EstimatesBelow") return 1;
      if (name == "PlayLowestPlainCard") {
        auto* b = static_cast<SkatBrain*>(brain);
        return b->PlayCardCode(call.args[0], target, 14) ? 1 : 0;
      }
      return 0;
    };
    t.b.BeginTurn(1);
    t.b.GrandDefenderLead();
    const int low = probe.FirstCall("PlayLowestPlainCard");
    ASSERT_NE(low, -1) << c.dryRunCard;
    bool trumpAfter = false;
    for (size_t i = static_cast<size_t>(low) + 1; i < probe.calls.size(); ++i)
      if (std::string_view(probe.calls[i].name) == "PlayTrumpChoice" && probe.calls[i].args[1] == kTrumpSuit)
        trumpAfter = true;
    EXPECT_EQ(trumpAfter, c.trumpFirst) << c.dryRunCard;
    EXPECT_EQ(t.b.trickCards[1], target) << "with the trump refused the plain card goes";
  }
}

// ------------------------------------------------------------------ Ramsch

TEST(StrongRamschPlay, AVoidSeatThrowsAnAsAndNoBubeIntoAFullTrick) {
  // Seat 2 cannot follow Pik; it holds two Buben, a single Herz As and Karo
  // As and 10. The trick holds 21 points.
  const std::vector<Card> hands[3] = {Cards({"P10", "P9", "H7", "K7", "XK"}), Cards({"PA", "P8", "H8", "K8", "X7"}),
                                      Cards({"XB", "PB", "HA", "KA", "K10"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatRamsch}, -1, hands, {}, 27, 6);
  t.Lead(0);
  t.Play(0, "P10");
  t.Play(1, "PA");
  t.b.BeginTurn(2);
  ASSERT_GE(t.b.TrickPoints(false), 8);
  ASSERT_TRUE(t.b.RamschVoid(t.b.TrickWinningCard()));
  const Card c = static_cast<Card>(t.b.trickCards[2]);
  EXPECT_NE(RankIndex(c), kRankBube) << "no Bube into a trick of 8 points or more";
  EXPECT_EQ(RankIndex(c), kRankAs);
}

TEST(StrongRamschPlay, ASingletonDameIsLedBeforeTheLowCardOfALongSuit) {
  const std::vector<Card> hands[3] = {Cards({"HD", "K7", "K8", "K9", "KK"}), Cards({"HA", "H7", "KA", "P7", "X7"}),
                                      Cards({"H10", "H8", "K10", "P8", "X8"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatRamsch}, -1, hands, {}, 27, 6);
  t.Lead(0);
  MoveRecorder probe;
  probe.answers = {{"PlayTrumpChoice", 0}};
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.RamschLead());
  EXPECT_EQ(t.b.trickCards[0], Cd("HD"));
}

// ------------------------------------------------------------------ Skat tactics

TEST(StrongTactics, TheMiddleTrumpIsNeverAnUpperBube) {
  const std::vector<Card> hands[3] = {Cards({"XB", "PB", "HB", "KB", "H7"}), Cards({"HA", "H8", "KA", "P7", "X7"}),
                                      Cards({"H10", "H9", "K10", "P8", "X8"})};
  PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, 6);
  t.Lead(0);
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.PlayMiddleTrump(0, true, 0));
  EXPECT_EQ(t.b.trickCards[0], Cd("HB"));
  PlayTable u(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, 6);
  u.Lead(0);
  u.b.BeginTurn(0);
  ASSERT_TRUE(u.b.PlayMiddleTrump(0, true, 1));
  EXPECT_EQ(u.b.trickCards[0], Cd("KB"));
  const std::vector<Card> upper[3] = {Cards({"XB", "PB", "H9", "H8", "H7"}), hands[1], hands[2]};
  PlayTable v(GameChoice{kHerz, kSkatSuit}, 0, upper, {}, 27, 6);
  v.Lead(0);
  v.b.BeginTurn(0);
  EXPECT_FALSE(v.b.PlayMiddleTrump(0, true, 0));
  EXPECT_EQ(v.b.trickCards[0], 0);
}

TEST(StrongTactics, TheTrumpSuitValueFallsBackToTheCoreChoiceInGrand) {
  const std::vector<Card> hands[3] = {Cards({"XB", "HA", "H10", "H7", "K7"}), Cards({"HK", "H8", "KA", "P7", "X7"}),
                                      Cards({"HD", "H9", "K10", "P8", "X8"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, hands, {}, 27, 6);
  t.Lead(0);
  MoveRecorder probe;
  probe.answers = {{"PlayTrumpChoice", 0}};
  t.b.BeginTurn(0);
  EXPECT_FALSE(t.b.LeadTrumpSuitValue(0, true));
  ASSERT_EQ(probe.calls.size(), 1u);
  EXPECT_STREQ(probe.calls[0].name, "PlayTrumpChoice");
  EXPECT_EQ(probe.calls[0].args[1], kTrumpSuit);
  // In a Herz game the As goes first with the flag, the Koenig downwards without.
  PlayTable h(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, 6);
  h.Lead(0);
  h.b.BeginTurn(0);
  ASSERT_TRUE(h.b.LeadTrumpSuitValue(0, true));
  EXPECT_EQ(h.b.trickCards[0], Cd("HA"));
  PlayTable k(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, 6);
  k.Lead(0);
  k.b.BeginTurn(0);
  ASSERT_TRUE(k.b.LeadTrumpSuitValue(0, false));
  EXPECT_EQ(k.b.trickCards[0], Cd("H7"));
}

TEST(StrongTactics, ABareTenWhoseAsIsOutIsThrownFirst) {
  // Seat 1 cannot follow the Kreuz lead; its Pik 10 stands alone with the
  // Pik As out, beside a Karo Koenig-Dame and a Herz 10 guarded by the 9.
  const std::vector<Card> hands[3] = {Cards({"XA", "PA", "K7", "H7", "XD"}), Cards({"P10", "KK", "KD", "H10", "H9"}),
                                      Cards({"X7", "P7", "K8", "H8", "X8"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, hands, {}, 27, 6);
  t.Lead(0);
  t.Play(0, "XA");
  MoveRecorder probe;
  probe.answers = {{"DiscardCardValue", 0}, {"EstimatesBelow", 1}};
  t.b.BeginTurn(1);
  ASSERT_TRUE(t.b.ChooseByDistribution(1, false));
  EXPECT_EQ(t.b.trickCards[1], Cd("P10"));
}

TEST(StrongDispatch, AComputedCardTheSeatMayNotPlayIsRefused) {
  // Seat 1 can follow the Pik lead; a move that names its Bube is refused
  // and changes nothing, a legal card goes through.
  const std::vector<Card> hands[3] = {Cards({"P7", "H7", "K7"}), Cards({"HB", "PA", "K8"}), Cards({"P8", "H8", "K9"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatGrand}, 0, hands, {}, 27, 8);
  t.Lead(0);
  t.Play(0, "P7");
  t.b.BeginTurn(1);
  const uint32_t faults = InternalErrorCount();
  EXPECT_FALSE(t.b.PlayCardCode(1, Cd("HB"), 20));
  EXPECT_EQ(t.b.trickCards[1], 0);
  EXPECT_TRUE(t.b.HoldsCard(1, Cd("HB")));
  EXPECT_EQ(t.b.refusedCardCount, 1);
  EXPECT_EQ(InternalErrorCount(), faults + 1);
  EXPECT_TRUE(t.b.PlayCardCode(1, Cd("PA"), 20));
  EXPECT_EQ(t.b.trickCards[1], Cd("PA"));
}

TEST(StrongMends, TheDeclarersEndingsHaveNoPartnerToIndex) {
  // The two- and three-trump endings ask for the partner's trump strength;
  // the declarer has no partner (seat -1). They decide from his own cards.
  const std::vector<Card> hands[3] = {Cards({"XB", "HA"}), Cards({"HB", "H7"}), Cards({"P8", "H8"})};
  PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, hands, {}, 27, 9);
  t.Lead(1);
  t.Play(1, "H7");
  t.b.BeginTurn(0);
  ASSERT_EQ(t.b.PartnerOf(0), -1);
  const Card best = t.b.TrickWinningCard();
  const bool two = t.b.TwoTrumpEnding(0, best, false);
  if (two) {
    EXPECT_TRUE(t.b.IsTrump(static_cast<Card>(t.b.trickCards[0])));
  }
  EXPECT_FALSE(t.b.ThreeTrumpEnding(0, best, false)) << "only two tricks are left";
}

TEST(StrongMends, TheSafestSuitScoreNeverDividesByAHolderCountBelowOne) {
  // In Ramsch there are no settled sides: the count of likely holders is
  // -1, which after its decrement would turn the running top suit's score
  // negative. The score divides by at least one, so the Pik As stays the
  // safest card.
  const std::vector<Card> hands[3] = {Cards({"PA", "P10", "K7", "X7"}), Cards({"PK", "H7", "K8", "X8"}),
                                      Cards({"PD", "H8", "K9", "X9"})};
  PlayTable t(GameChoice{kTrumpSuit, kSkatRamsch}, -1, hands, {}, 27, 7);
  t.Lead(0);
  MoveRecorder probe;
  probe.answers = {{"OpponentsLikelyHoldSuit", 1}, {"EstimatesBelow", 0}};
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.PlaySafestSuitCard(0, false));
  EXPECT_EQ(t.b.trickCards[0], Cd("PA"));
}

// At a Skat table the seats stand in no party list, yet the top trump that
// the last seat puts on a trump lead still tells how many trumps lie behind
// it: four or more above the led card out elsewhere give 80 for trump,
// three 65, two 35 (a trick of at most 4 points), fewer nothing.
TEST(StrongKnowledge, TheTopTrumpLastOnATrumpLeadTellsTheTrumpsBehindIt) {
  struct Case {
    const char* what;
    std::vector<Card> hands[3];
    int trumpVoid;  // seat 2's trump void percentage afterwards
  } cases[] = {
      {"eight trumps out",
       {Cards({"H7", "HA", "H10", "HK", "PB", "HB", "XA", "X10", "XK", "XD"}),
        Cards({"H8", "HD", "H9", "KB", "X9", "X8", "X7", "PA", "P10", "PK"}),
        Cards({"XB", "PD", "P9", "P8", "P7", "KA", "K10", "KK", "KD", "K9"})},
       80},
      {"three out",
       {Cards({"H7", "HK", "XA", "X10", "XK", "XD", "X9", "X8", "X7", "PA"}),
        Cards({"H8", "HD", "H9", "P10", "PK", "PD", "P9", "P8", "P7", "KA"}),
        Cards({"XB", "PB", "HB", "KB", "HA", "H10", "K10", "KK", "KD", "K9"})},
       65},
      {"two out",
       {Cards({"H7", "H9", "XA", "X10", "XK", "XD", "X9", "X8", "X7", "PA"}),
        Cards({"H8", "HD", "P10", "PK", "PD", "P9", "P8", "P7", "KA", "K10"}),
        Cards({"XB", "PB", "HB", "KB", "HA", "H10", "HK", "KK", "KD", "K9"})},
       35},
      {"one out",
       {Cards({"H7", "H9", "XA", "X10", "XK", "XD", "X9", "X8", "X7", "PA"}),
        Cards({"H8", "P10", "PK", "PD", "P9", "P8", "P7", "KA", "K10", "KK"}),
        Cards({"XB", "PB", "HB", "KB", "HA", "H10", "HK", "HD", "KD", "K9"})},
       0},
  };
  for (const Case& c : cases) {
    PlayTable t(GameChoice{kHerz, kSkatSuit}, 0, c.hands, Cards({"K8", "K7"}), 27);
    t.Lead(0);
    t.Play(0, "H7");
    t.Play(1, "H8");
    t.Play(2, "XB");
    EXPECT_EQ(t.b.knowledge[2].voidPercent[kTrumpSuit], c.trumpVoid) << c.what;
    EXPECT_EQ(t.b.knowledge[1].voidPercent[kTrumpSuit], 0) << c.what << ": the seat that followed low";
  }
}
