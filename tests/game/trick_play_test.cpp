// Trick play of the Skat game: a person's card and its legality test, the
// computer seats around it, the end of the game, claims, the suggestion and
// the statistics probe, the copy of a game's state, and short self-play runs
// of whole deals with every invariant checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "brain/brain_image.h"
#include "game/auction.h"
#include "game/internal_fault.h"
#include "game/self_play.h"
#include "game/skat_bridge.h"
#include "game_fixture.h"
#include "skat_player/game_value.h"
#include "skat_player/situation_primitives.h"
#include "skat_player/skat_brain.h"

namespace game {
namespace {

using testing::GameFixture;
namespace sp = skat_player;

// Flattens what the tests compare into one vector: the situation bytes, then the brain's core
// image, its Skat block and its logs, each written at the sum of the sizes before it. If a part is
// added, both the total size and the later offsets must follow.
std::vector<uint8_t> Models(SkatGame& g) {
  std::vector<uint8_t> bytes(sp::kSituationSize + brain::kCoreImageSize + sp::kSkatBlockSize + brain::kLogsImageSize);
  std::memcpy(bytes.data(), g.situation().data(), sp::kSituationSize);
  brain::WriteCoreImage(*g.brain(), bytes.data() + sp::kSituationSize);
  sp::WriteSkatBlock(*g.brain(), bytes.data() + sp::kSituationSize + brain::kCoreImageSize);
  brain::WriteLogs(*g.brain(), bytes.data() + sp::kSituationSize + brain::kCoreImageSize + sp::kSkatBlockSize);
  return bytes;
}

// Deals until a computer declarer announces a game of the wanted kind.
bool DeclareA(SkatGame& g, uint8_t kind) {
  // The three seats stay computer seats after the return, so a test that needs a person has to
  // call SetComputerSeats again, as ContinueTrickLeavesAPersonsLeadAlone does.
  g.SetComputerSeats(true, true, true);
  for (int tries = 0; tries < 400; ++tries) {
    g.NewDeal(false);
    const AuctionResult a = RunAuction(g, [](const AuctionTurn&) { return 0; });
    const DealOutcome o = FinishAuction(g, a);
    if (o == DealOutcome::kDeclared && g.situation().kind == kind) return true;
  }
  // Reached only after 400 deals without the wanted kind. The callers assert the result, since the
  // situation then belongs to some other outcome.
  return false;
}

// The result goes to PlayHumanCard. In Null the record's number is passed on as it stands; in the
// other kinds it is converted to deck order first.
int DeckCardOf(const SkatGame& g, uint8_t recordCard) {
  return g.situation().kind == kKindNull ? recordCard : SkatGame::CardToDeckOrder(recordCard);
}

// The hook holds a pointer to this object, so the object must stay where it is, and the destructor
// has to empty the hook before the tags go away. An earlier hook is not put back. Each tag becomes
// a string of its own, because a string_view does not own its text.
struct FaultCounter {
  FaultCounter() {
    SetInternalFaultHook([this](std::string_view tag) { tags.emplace_back(tag); });
  }
  ~FaultCounter() { SetInternalFaultHook({}); }
  std::vector<std::string> tags;
};

TEST(TrickPlay, AnIllegalCardOfTheLocalSeatChangesNothing) {
  GameFixture f{11};
  SkatGame& g = f.game;
  g.SetComputerSeats(false, true, true);
  bool checked = false;
  for (int deal = 0; deal < 60 && !checked; ++deal) {
    g.NewDeal(false);
    const DealOutcome o = FinishAuction(g, RunAuction(g, [](const AuctionTurn&) { return 0; }));
    // Ramsch is let through beside a declared game because it has tricks to play as well; after
    // the other outcomes the next deal is tried.
    if (o != DealOutcome::kDeclared && o != DealOutcome::kRamsch) continue;
    sp::SkatSituation& sit = g.situation();
    while (!g.IsGameOver() && !checked) {
      int flag = 0;
      g.ContinueTrick(flag);
      // Seat 0 is to move: find a card it holds but may not play.
      const sp::SkatSeatRecord hand = sit.Seat(0);
      int legal = 0;
      for (int i = 0; i < 10; ++i) {
        const uint8_t c = hand.HandCard(i);
        if (c == 0) continue;
        // Taken afresh before each try, so that a difference can only come from the one card
        // offered next.
        const std::vector<uint8_t> before = Models(g);
        // A true result means the card has been played, so the search must stop here; going on
        // would offer a second card for the same turn. A refused card falls through to the
        // comparison.
        if (g.PlayHumanCard(DeckCardOf(g, c))) {
          legal = c;
          break;
        }
        EXPECT_EQ(Models(g), before);
        checked = true;
      }
      ASSERT_NE(legal, 0) << "seat 0 found no legal card";
      g.EndTrick();
    }
  }
  // Without this the test would pass even if none of the 60 deals had ever given seat 0 a card it
  // may not play.
  EXPECT_TRUE(checked);
}

TEST(TrickPlay, ContinueTrickLeavesAPersonsLeadAlone) {
  GameFixture f{5};
  SkatGame& g = f.game;
  ASSERT_TRUE(DeclareA(g, kKindSuit));
  g.SetComputerSeats(false, false, true);
  g.situation().leader = 1;
  // Starts at 1 so that the 0 expected afterwards shows that the call itself wrote it.
  int flag = 1;
  EXPECT_TRUE(g.ContinueTrick(flag));
  EXPECT_EQ(flag, 0);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g.situation().trickCard[static_cast<size_t>(s)], 0);
  // A computer seat 1 leads and seat 2 follows before the person.
  g.SetComputerSeats(false, true, true);
  // The leader is still seat 1, now played by the computer. The call therefore fills places 1 and
  // 2 and stops at the person, whose place 0 stays empty.
  g.ContinueTrick(flag);
  EXPECT_NE(g.situation().trickCard[1], 0);
  EXPECT_NE(g.situation().trickCard[2], 0);
  EXPECT_EQ(g.situation().trickCard[0], 0);
}

TEST(TrickPlay, EndOfTheGameByKind) {
  GameFixture f{5};
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  // Trick 4 is far from the last one, so up to the change to 11 only the rules of the game kind
  // can end the game.
  sit.trickNumber = 4;
  sit.kind = sp::kSkatKindNull;
  EXPECT_FALSE(g.IsGameOver());
  sit.tookTrick[0] = 1;
  EXPECT_TRUE(g.IsGameOver());  // the Null declarer took a trick
  sit.kind = sp::kSkatKindSuit;
  // With Schwarz announced, one trick for the defenders is not enough to end the game: at 0 points
  // it goes on, at 4 points it is over. The declarer's own trick, still set from the Null part, no
  // longer matters.
  g.setGameMask(kMaskHerz | kMaskHand | kMaskSchneider | kMaskSchwarz | kMaskOuvert);
  sit.tookTrick[1] = 1;
  sit.points[1] = 0;
  EXPECT_FALSE(g.IsGameOver());  // a defenders' trick of 7, 8 and 9
  sit.points[1] = 4;
  EXPECT_TRUE(g.IsGameOver());
  // The same tricks and points under a plain Herz game leave it running, which ties the early end
  // to the announcements.
  g.setGameMask(kMaskHerz);
  EXPECT_FALSE(g.IsGameOver());
  sit.trickNumber = 11;
  EXPECT_TRUE(g.IsGameOver());
}

TEST(TrickPlay, ADefendersClaimGivesTheDeclarerTheGameItsBidNeeds) {
  GameFixture f{5};
  SkatGame& g = f.game;
  ASSERT_TRUE(DeclareA(g, kKindSuit));
  sp::SkatSituation& sit = g.situation();
  const int d = sit.declarer;
  const int defender = NextSeat(d);
  // 45 and 30 leave 45 of the 120 points open. The claim is expected to lift the declarer to 61,
  // which takes 16 of them, and not to hand over the whole rest.
  sit.points[0] = 45;
  sit.points[1] = 30;
  sit.tookTrick = {1, 1, 0};
  // The lowest suit game is worth 9 times 2, or 18, so a plain game covers this bid and 61 points
  // suffice. The flags are set to a bare suit game in both the work copy and the seat's record, so
  // that nothing left from the auction asks for more.
  g.setCurrentBid(18);
  sit.work.gameFlags = sp::kGameSuit;
  sit.Seat(d).gameFlags = sp::kGameSuit;
  EXPECT_FALSE(g.FinishByClaim(defender));
  EXPECT_EQ(sit.points[0], 61);
  EXPECT_EQ(sit.trickNumber, 10);
  EXPECT_TRUE(g.finishedByClaim());
}

TEST(TrickPlay, TheDeclarersClaimGivesTheDefendersATrick) {
  GameFixture f{5};
  SkatGame& g = f.game;
  ASSERT_TRUE(DeclareA(g, kKindGrand));
  sp::SkatSituation& sit = g.situation();
  // The defenders' entry starts at 0, so the 1 expected below must come from the claim.
  sit.tookTrick = {1, 0, 0};
  EXPECT_TRUE(g.ClaimRest(sit.declarer, 1));
  EXPECT_EQ(sit.points[0], 0);
  EXPECT_EQ(sit.tookTrick[1], 1);
}

TEST(TrickPlay, SuggestionAndStatisticsProbeLeaveBothModelsAsTheyWere) {
  GameFixture f{9};
  SkatGame& g = f.game;
  ASSERT_TRUE(DeclareA(g, kKindSuit));
  sp::SkatSituation& sit = g.situation();
  for (int trick = 0; trick < 4 && !g.IsGameOver(); ++trick) {
    g.StartTrick(true);
    int seat = sit.leader;
    for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) {
      if (seat == 0) {
        // The check runs whenever the turn reaches seat 0, so depending on the leader there may be
        // no, one or two cards on the table already.
        const std::vector<uint8_t> before = Models(g);
        const int card = g.SuggestCard();
        EXPECT_EQ(Models(g), before);
        ASSERT_NE(card, 0);
        // SuggestCard answers in deck order while MayPlayCard wants the core number, so the card
        // passes through the situation's order on the way.
        const uint8_t c = SkatGame::CardToSituationOrder(static_cast<uint8_t>(card));
        EXPECT_TRUE(g.brain()->MayPlayCard(0, SkatGame::SituationToCoreCard(c)));
      }
      g.PlayComputerSeatNext(seat);
    }
    g.EndTrick();
    // The next round of the loop calls StartTrick again for this same trick, so a second call must
    // do no harm.
    g.StartTrick(true);
    const std::vector<uint8_t> before = Models(g);
    // Compared apart from the two models, so that a probe that changes who plays seat 0 has to
    // change it back.
    const bool seat0 = g.isComputerSeat(0);
    g.TrickStatisticsProbe();
    EXPECT_EQ(Models(g), before);
    EXPECT_EQ(g.isComputerSeat(0), seat0);
  }
}

// A defender's card asked for with flag 1 is chosen on the table renumbered
// one seat down and put back: it must be the card the same routines choose
// for that seat when asked with flag 0 from the seat before it, and leave
// the situation and the computer player in the same state.
TEST(TrickPlay, ADefendersSecondCallSeesTheTableOneSeatDownAndPutsItBack) {
  struct Case {
    uint8_t kind;
    int playerKind;
  };
  for (const Case c : {Case{kKindSuit, 10}, Case{kKindGrand, 10}, Case{kKindNull, 10}, Case{kKindSuit, 20}}) {
    SCOPED_TRACE(c.kind);
    GameFixture f{21};
    SkatGame& g = f.game;
    for (int s = 0; s < 3; ++s) g.SetSeatKind(c.playerKind, s);
    ASSERT_TRUE(DeclareA(g, c.kind));
    sp::SkatSituation& sit = g.situation();
    // DefenderCard changes both the situation and the brain. The situation is saved by plain
    // assignment, the brain in this second one through CopyBrain.
    auto spare = bridge::NewBrain(g.settings());
    int compared = 0;
    while (!g.IsGameOver()) {
      g.StartTrick(true);
      int seat = sit.leader;
      for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) {
        if (seat == sit.declarer) {
          g.PlayComputerSeatNext(seat);
          continue;
        }
        const sp::SkatSituation before = sit;
        bridge::CopyBrain(*spare, *g.brain());
        // With flag 0 the argument is the seat before the one that plays, with flag 1 the playing
        // seat itself. For seat 2 the calls are (1, 0) and (2, 1), and both must fill
        // trickCard[2].
        g.DefenderCard(PreviousSeat(seat), 0);
        const std::vector<uint8_t> byFirstCall = Models(g);
        const uint8_t card = sit.trickCard[static_cast<size_t>(seat)];
        // Situation and brain are rewound together; if only one were, the second call would choose
        // from a mixed state. The second call's card then stays on the table as the real move.
        sit = before;
        bridge::CopyBrain(*g.brain(), *spare);
        g.DefenderCard(seat, 1);
        ASSERT_NE(card, 0);
        EXPECT_EQ(sit.trickCard[static_cast<size_t>(seat)], card) << "trick " << int(sit.trickNumber);
        EXPECT_EQ(Models(g), byFirstCall) << "trick " << int(sit.trickNumber);
        EXPECT_EQ(sit.leader, before.leader);
        EXPECT_EQ(sit.declarer, before.declarer);
        ++compared;
      }
      g.EndTrick();
    }
    EXPECT_GT(compared, 1);
  }
}

// With Shift held the suggestion names seat 0's card of the current trick
// as the computer player recorded it; before seat 0 has a card there, and
// without Shift, it is computed as usual.
TEST(TrickPlay, WithShiftHeldTheSuggestionNamesTheRecordedCard) {
  GameFixture f{9};
  SkatGame& g = f.game;
  bool shift = false;
  // The query holds a reference to the local flag, so the test presses and releases Shift simply
  // by assigning to it.
  g.SetShiftHeldQuery([&shift] { return shift; });
  ASSERT_TRUE(DeclareA(g, kKindSuit));
  sp::SkatSituation& sit = g.situation();
  int checked = 0;
  for (int trick = 0; trick < 5 && !g.IsGameOver(); ++trick) {
    g.StartTrick(true);
    int seat = sit.leader;
    for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) {
      if (seat == 0) {
        shift = false;
        const int computed = g.SuggestCard();
        shift = true;
        EXPECT_EQ(g.SuggestCard(), computed) << "nothing recorded yet";
      }
      g.PlayComputerSeatNext(seat);
    }
    // trickCard is indexed by seat, not by order of play, so place 0 is seat 0's card whoever led.
    // It is read before EndTrick closes the trick.
    const int played = SkatGame::CardToDeckOrder(sit.trickCard[0]);
    shift = true;
    const std::vector<uint8_t> before = Models(g);
    EXPECT_EQ(g.SuggestCard(), played);
    EXPECT_EQ(Models(g), before);
    ++checked;
    g.EndTrick();
  }
  EXPECT_GT(checked, 0);
}

TEST(TrickPlay, TheStatisticsProbeCountsWhatTheComputerWouldHaveTaken) {
  // The first Grand of this seed gives seat 0 tricks to count.
  GameFixture f{10};
  // The setting is written before Start receives the preferences, which is why the test starts a
  // game of its own instead of using the fixture's. It still draws from the fixture's random
  // source.
  f.prefs.SetI16(pref::kStatisticsOn, 1);
  SkatGame g;
  g.SetRandomSource([&f] { return f.random(); });
  g.Start(&f.prefs, true);
  ASSERT_TRUE(DeclareA(g, kKindGrand));
  int32_t counted = 0;
  for (int trick = 0; trick < 10 && !g.IsGameOver(); ++trick) {
    g.StartTrick(true);  // runs the probe
    int seat = g.situation().leader;
    for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) g.PlayComputerSeatNext(seat);
    g.EndTrick();
  }
  // Only the sums are tested: something must have been counted, no matter in which of the three
  // places.
  for (int offset : {2872, 2876, 2880}) counted += f.prefs.I32(offset);
  int32_t real = 0;
  for (int offset : {2612, 2616, 2620}) real += f.prefs.I32(offset);
  EXPECT_GT(counted, 0);
  EXPECT_GT(real, 0);
}

TEST(TrickPlay, CardsLeftFollowTheHands) {
  GameFixture f{5};
  SkatGame& g = f.game;
  ASSERT_TRUE(DeclareA(g, kKindGrand));
  int16_t left[4] = {};
  g.GetCardsLeft(left);
  EXPECT_EQ(left[0], 10);
  EXPECT_EQ(left[1], 10);
  EXPECT_EQ(left[2], 12);
  EXPECT_EQ(left[3], 10);
  g.StartTrick(true);
  int seat = g.situation().leader;
  for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) g.PlayComputerSeatNext(seat);
  g.EndTrick();
  g.GetCardsLeft(left);
  EXPECT_EQ(left[0], 9);
  EXPECT_EQ(left[3], 9);
  int c0 = 0, c1 = 0, c2 = 0;
  g.GetLastTrick(c0, c1, c2);
  EXPECT_NE(c0, 0);
  EXPECT_NE(c1, 0);
  EXPECT_NE(c2, 0);
}

TEST(TrickPlay, ARemoteSeatsWrongCardIsReportedAndPlayed) {
  GameFixture f{5};
  SkatGame& g = f.game;
  for (int deal = 0; deal < 50; ++deal) {
    ASSERT_TRUE(DeclareA(g, kKindSuit));
    sp::SkatSituation& sit = g.situation();
    while (!g.IsGameOver()) {
      g.StartTrick(true);
      const int leader = sit.leader;
      // The leader has no suit to follow, so the seat after it is the first that can hold a
      // forbidden card.
      g.PlayComputerSeatNext(leader);
      const int next = NextSeat(leader);
      const sp::SkatSeatRecord hand = sit.Seat(next);
      for (int i = 0; i < 10; ++i) {
        const uint8_t c = hand.HandCard(i);
        if (c == 0 || g.brain()->MayPlayCard(next, SkatGame::SituationToCoreCard(c))) continue;
        // Set up just before the one call, so the single tag expected can only stem from this
        // card.
        FaultCounter faults;
        g.PlaySeatCard(SkatGame::CardToDeckOrder(c), next);
        ASSERT_EQ(faults.tags.size(), 1u);
        EXPECT_EQ(faults.tags[0], "Richtige Karte");
        // The card is reported yet still played, and both models must agree on it: the situation
        // in its own numbering, the brain in the core's.
        EXPECT_EQ(sit.trickCard[static_cast<size_t>(next)], c);
        EXPECT_EQ(g.brain()->trickCards[next], SkatGame::SituationToCoreCard(c));
        return;
      }
      g.PlayComputerSeatNext(next);
      g.PlayComputerSeatNext(NextSeat(next));
      g.EndTrick();
    }
  }
  FAIL() << "no seat ever held a card that did not follow";
}

TEST(TrickPlay, CopyStateToGivesTheOtherGameItsOwnComputerPlayer) {
  GameFixture a{5};
  ASSERT_TRUE(DeclareA(a.game, kKindSuit));
  a.game.StartTrick(true);
  a.game.PlayComputerSeatNext(a.game.situation().leader);
  // Another seed gives this game a state of its own, and the heap allocation lets the test destroy
  // it before the first game ends.
  auto other = std::make_unique<GameFixture>(6);
  a.game.CopyStateTo(other->game);
  EXPECT_EQ(other->game.dealer(), a.game.dealer());
  EXPECT_EQ(other->game.currentBid(), a.game.currentBid());
  EXPECT_EQ(other->game.gameMask(), a.game.gameMask());
  EXPECT_EQ(other->game.gamesDealt(), a.game.gamesDealt());
  for (int s = 0; s < 3; ++s) EXPECT_EQ(other->game.bidLimit(s), a.game.bidLimit(s));
  std::vector<uint8_t> logs(brain::kLogsImageSize), copied(brain::kLogsImageSize);
  brain::WriteLogs(*a.game.brain(), logs.data());
  brain::WriteLogs(*other->game.brain(), copied.data());
  EXPECT_EQ(copied, logs);
  for (int s = 0; s < 3; ++s) {
    // Equal contents are not enough: the logs must lie at different addresses. Destroying the copy
    // and writing the first game's logs again then shows that nothing was shared.
    if (a.game.brain()->Log(s) != nullptr) { EXPECT_NE(a.game.brain()->Log(s), other->game.brain()->Log(s)); }
  }
  other.reset();
  std::vector<uint8_t> after(brain::kLogsImageSize);
  brain::WriteLogs(*a.game.brain(), after.data());
  EXPECT_EQ(after, logs);
}

// Whole deals with every invariant checked after each card.
struct SelfPlayCase {
  std::array<int, 3> kinds;
  uint32_t seed;
  bool firstLegal;
  bool person;
};

class SelfPlayRun : public ::testing::TestWithParam<SelfPlayCase> {};

TEST_P(SelfPlayRun, KeepsEveryInvariant) {
  SelfPlayOptions options;
  options.kinds = GetParam().kinds;
  options.seed = GetParam().seed;
  options.firstLegalCard = GetParam().firstLegal;
  options.seat0Person = GetParam().person;
  SelfPlay play(options);
  const int deals = 150;
  for (int i = 0; i < deals; ++i) ASSERT_TRUE(play.PlayDeal()) << play.failure();
  const SelfPlayFigures& fig = play.figures();
  EXPECT_EQ(fig.deals, deals);
  int declared = 0;
  for (const SeatFigures& s : fig.seats) declared += s.declared;
  EXPECT_GT(declared, 0);
  // Each deal ends in exactly one way, so declared games, Ramsch and passed deals must add up to
  // 150.
  EXPECT_EQ(declared + fig.ramsch + fig.passed, deals);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SelfPlayRun,
    ::testing::Values(SelfPlayCase{{9, 10, 11}, 1, false, false}, SelfPlayCase{{12, 13, 9}, 2, false, false},
                      SelfPlayCase{{1, 5, 8}, 3, false, false},   // no card play of their own
                      SelfPlayCase{{14, 16, 18}, 4, false, false},  // strong bidders, situation card play
                      SelfPlayCase{{10, 11, 12}, 5, true, false},   // the floor: first legal card
                      SelfPlayCase{{0, 10, 11}, 6, false, true}));  // a person at seat 0

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(BrainBridge, TheWorkCopyGoesIntoTheBrainAndItsDecisionComesBack) {
  testing::GameFixture f{5};
  SkatGame& g = f.game;
  g.NewDeal(false);
  sp::SkatSituation& sit = g.situation();
  sit.kind = kKindGrand;
  sit.work = sit.Seat(1);
  for (auto& c : sit.work.cards) c = SkatGame::CardToSituationOrder(c);
  // Two further deck cards go into places 0 and 1, which makes the twelve cards counted below.
  sit.work.cards[0] = SkatGame::CardToSituationOrder(g.deck()[30]);
  sit.work.cards[1] = SkatGame::CardToSituationOrder(g.deck()[31]);
  sit.work.gameFlags = sp::kGameSuit | sp::kGameHand;
  sit.work.trumpSuit = 3;
  sit.leader = 2;
  g.LoadWorkIntoBrain(1, 1);
  EXPECT_EQ(g.brain()->leader, 2);
  g.LoadWorkIntoBrain(2, 1);
  const brain::SeatRecord& r = g.brain()->seats[1];
  EXPECT_EQ(r.choice.trumpSuit, 3);
  EXPECT_EQ(r.choice.kind, sp::kWordSuit | sp::kWordHand);
  uint32_t inBrain = 0, inWork = 0;
  for (int i = 0; i < sp::kCardSlots; ++i) {
    // Card n sets bit n - 1, so the order of the places does not matter. Empty places are skipped
    // because 0 would give a negative shift, and a duplicate would show as a count below 12.
    if (r.hand[i] != 0) inBrain |= 1u << (r.hand[i] - 1);
    const uint8_t c = sit.work.cards[static_cast<size_t>(i)];
    if (c != 0) inWork |= 1u << (SkatGame::SituationToCoreCard(c) - 1);
  }
  EXPECT_EQ(inBrain, inWork);
  EXPECT_EQ(__builtin_popcount(inBrain), 12);
  // The brain's decision for the seat: a Grand.
  g.brain()->seats[1].choice = brain::GameChoice{4, sp::kWordGrand};
  g.ReadBrainDecision(1, 1);
  // The earlier suit and Hand flags must be gone, not merely joined by Grand; likewise the brain's
  // trump value 4 comes back as kNoTrumpSuit.
  EXPECT_EQ(sit.work.gameFlags, sp::kGameGrand);
  EXPECT_EQ(sit.work.trumpSuit, sp::kNoTrumpSuit);
  EXPECT_EQ(sit.work.aceMask & sp::kTrumpMaskBit, 0);
}

TEST(BrainBridge, PlayStartsWithEverySeatsTenCards) {
  testing::GameFixture f{5};
  SkatGame& g = f.game;
  for (int tries = 0; tries < 50; ++tries) {
    g.SetComputerSeats(true, true, true);
    g.NewDeal(false);
    if (FinishAuction(g, RunAuction(g)) == DealOutcome::kDeclared) break;
  }
  const sp::SkatSituation& sit = g.situation();
  ASSERT_EQ(sit.trickNumber, 1);
  for (int s = 0; s < 3; ++s) {
    int n = 0;
    for (int i = 0; i < brain::kHandPlaces; ++i) n += g.brain()->seats[s].hand[i] != 0;
    EXPECT_EQ(n, 10) << "seat " << s;
  }
  EXPECT_EQ(g.brain()->Declarer(), sit.declarer);
  EXPECT_EQ(g.brain()->leader, sit.leader);
  // Card points of the Skat already belong to the declarer's side before the first trick, so both
  // models start from the same sum.
  EXPECT_EQ(g.brain()->skatPoints, sit.points[0]);
}

}  // namespace
}  // namespace game
