/*
 * Deals, bids, plays and scores Schafkopf games on seeded or hand-built tables, then checks the
 * brain's state, the score rows and the saved bytes. A Table from the fixture carries the game,
 * its rule bytes and the brain behind B(). Some tests let computer seats run through DealAndBid
 * and then FinishComputerDeal, while others write brain fields directly and call a single step
 * such as CloseTrick. Rules are set before the deal, and bidding has to be settled before cards
 * are played. The random generator is shared, so a comparison of two tables seeds it again before
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "brain/brain_image.h"
#include "platform/core/byte_record.h"
#include "schaf_fixture.h"
#include "schafkopf/saved_schafkopf.h"

using namespace schaftest;

namespace {

TEST(SchafkopfGame, EveryHandHoldsEightCardsInItsFirstPlacesAndTheShuffleKeepsTheGaps) {
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    Table t(seed);
    t.game.NewDeal(false);
    // Card codes run from 1 to 32 and index this array directly; slot 0 stays unused because 0
    // marks an empty place.
    int seen[33] = {};
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) {
        // Each seat owns a block of 12 places, so seat 2, place 3 is entry 27.
        const uint8_t c = t.game.savedDeck[12 * s + i];
        if (i < 8) {
          // These two checks must stop the test rather than just report, because c is the index
          // into seen on the next step.
          ASSERT_GE(c, 1) << "seat " << s << " place " << i;
          ASSERT_LE(c, 32);
          ++seen[c];
        } else {
          EXPECT_EQ(c, 0) << "seat " << s << " place " << i;
        }
      }
    }
    // Four hands of eight make 32 cards, so a count of 1 for each code rules out both a missing
    // and a doubled card.
    for (int c = 1; c <= 32; ++c) EXPECT_EQ(seen[c], 1) << "card " << c;
  }
}

TEST(SchafkopfGame, FixedPartnersPlayOppositeEachOther) {
  Table t(5);
  t.Rule(R::kRuleSet, 0);
  for (int d = 0; d < 10; ++d) {
    ASSERT_EQ(DealAndBid(t.game), DealEnd::kPlayed);
    const SchafkopfBrain& b = t.B();
    // The search has no upper bound: it relies on the Eichel Ober being in some hand, which holds
    // only before the first card is played.
    int holder = 0;
    while (!b.SeatHoldsCard(holder, kEichelOber)) ++holder;
    // With holder 3 the opposite seat is (3 + 2) % 4 = 1, so seats 1 and 3 carry the flag and 0
    // and 2 do not.
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(b.seats[s].partyFlag != 0, s == holder || s == (holder + 2) % 4) << "deal " << d << " seat " << s;
    ASSERT_EQ(FinishComputerDeal(t.game), DealEnd::kPlayed);
  }
}

TEST(SchafkopfGame, AllPassedUnderTheRedealRuleIsVoidAndBooksNothing) {
  Table t(7);
  platform::StoreU32(t.rules.data(), R::kChoosableGameKinds, 0);
  int voids = 0;
  for (int d = 0; d < 300 && voids == 0; ++d) {
    // Taken before the deal because a void deal also appends a row; the old count is then the
    // index of that new row.
    const int rows = t.game.RowCount();
    if (DealAndBid(t.game) == DealEnd::kVoid) {
      ++voids;
      ASSERT_EQ(t.game.RowCount(), rows + 1);
      for (int s = 0; s < 4; ++s) EXPECT_EQ(t.RowValue(rows, s), 0);
    } else {
      // A deal that was not void has to be played out before the next one is bid.
      FinishComputerDeal(t.game);
    }
  }
  EXPECT_EQ(voids, 1);
}

// Plays a settled Betteln or Tout from the given hands to its end.
int PlayFixedDeal(Table& t, uint32_t kind, int trumpSuit, int declarer, const std::vector<std::vector<Card>>& hands) {
  // NewDeal comes first because it resets the game choice to kind 0 with Herz as trump and deals
  // hands of its own; the choice and the fixed hands then replace those.
  t.game.NewDeal(false);
  SchafkopfBrain& b = t.B();
  b.SetGame(brain::GameChoice{trumpSuit, kind});
  for (int s = 0; s < 4; ++s) t.Hand(s, hands[s]);
  // Stands in for the bidding, which this helper skips.
  t.game.gameSettled = 1;
  b.leader = static_cast<int16_t>(declarer);
  b.BeginPlayPhaseWithPartner(declarer, true, true, -1);
  // Set again after the play phase has begun, so the declarer leads whatever that call did with
  // the leader.
  b.leader = static_cast<int16_t>(declarer);
  // EXPECT rather than ASSERT, since a googletest ASSERT returns without a value and cannot be
  // used in a function returning int.
  EXPECT_EQ(FinishComputerDeal(t.game), DealEnd::kPlayed);
  // Closing a trick moves trickNumber on to the next one, so a deal that stops after its first
  // trick leaves 2 here and the result is 1.
  return b.trickNumber - 1;
}

TEST(SchafkopfGame, BettelnEndsAtTheDeclarersFirstTrick) {
  Table t;
  const int tricks = PlayFixedDeal(t, kBetteln, 4, 0,
                                   {{C(S, A), C(H, A), C(G, A), C(E, A), C(S, K), C(H, K), C(G, K), C(E, K)},
                                    {C(S, k7), C(S, k8), C(S, k9), C(S, Z), C(S, U), C(S, O), C(H, k7), C(H, k8)},
                                    {C(H, k9), C(H, Z), C(H, U), C(H, O), C(G, k7), C(G, k8), C(G, k9), C(G, Z)},
                                    {C(G, U), C(G, O), C(E, k7), C(E, k8), C(E, k9), C(E, Z), C(E, U), C(E, O)}});
  EXPECT_EQ(tricks, 1);
  const int row = t.game.RowCount() - 1;
  EXPECT_EQ(t.RowValue(row, 0), -90) << "a lost Betteln costs the declarer three times";
  // Each opponent receives 30, and 3 * 30 is the 90 the declarer pays, so the row adds up to zero.
  for (int s = 1; s < 4; ++s) EXPECT_EQ(t.RowValue(row, s), 30);
}

// Whatever seat 1 leads is beaten. On Schellen, seat 2 must follow with As, 10 or Koenig; on Gras
// or Eichel, seat 3 holds only higher cards of the suit; and the Herz 7 loses to each trump of
// seat 0.
TEST(SchafkopfGame, ToutEndsAtTheFirstTrickTheOtherSideWins) {
  Table t;
  // The declarer holds no trump beyond the Herz 7: the first trick is lost.
  const int tricks = PlayFixedDeal(t, kFarbsolo | kToutFlag, H, 1,
                                   {{C(E, O), C(G, O), C(H, O), C(S, O), C(E, U), C(G, U), C(H, U), C(S, U)},
                                    {C(H, k7), C(S, k7), C(S, k8), C(G, k7), C(G, k8), C(E, k7), C(E, k8), C(E, k9)},
                                    {C(H, A), C(H, Z), C(H, K), C(H, k9), C(H, k8), C(S, A), C(S, Z), C(S, K)},
                                    {C(S, k9), C(G, A), C(G, Z), C(G, K), C(G, k9), C(E, A), C(E, Z), C(E, K)}});
  EXPECT_EQ(tricks, 1);
  const int row = t.game.RowCount() - 1;
  // Only the sign is fixed here, not the amount; the sum below checks that the others receive
  // exactly what the declarer loses.
  EXPECT_LT(t.RowValue(row, 1), 0);
  int sum = 0;
  for (int s = 0; s < 4; ++s) sum += t.RowValue(row, s);
  EXPECT_EQ(sum, 0);
}

TEST(SchafkopfGame, APartnerCardGameWonByItsSoloistInTheFirstThreeTricksBecomesAFarbsolo) {
  Table t;
  t.game.NewDeal(false);
  SchafkopfBrain& b = t.B();
  b.SetGame(brain::GameChoice{S, kPartnerCardGame});
  b.soloist = 0;
  b.partyTable[0] = 0;
  b.hochzeitWord = 0;
  // Set once before the loop: CloseTrick itself counts on, which is how the third pass reaches the
  // limit of three tricks.
  b.trickNumber = 1;
  for (int trick = 1; trick <= 3; ++trick) {
    // Leader and trick are written by hand on each pass, so the same four cards can serve three
    // times, with the soloist's Eichel Ober winning each trick.
    b.leader = 0;
    b.trickCards[0] = C(E, O);
    b.trickCards[1] = C(S, k7);
    b.trickCards[2] = C(S, k8);
    b.trickCards[3] = C(S, k9);
    bool changed = false;
    b.CloseTrick(&changed);
    // The game may change only on the third close; a change after trick 1 or 2 would deny the
    // other seats their chance to become partner.
    EXPECT_EQ(changed, trick == 3) << "trick " << trick;
  }
  // The mask strips flag bits from the kind, so the comparison looks at the basic game alone.
  EXPECT_EQ(b.Game().kind & kKindMask, kFarbsolo);
  EXPECT_EQ(b.soloist, 0);
}

TEST(SchafkopfGame, APartnerCardGameTakesTheFirstOtherWinnerAsPartner) {
  Table t;
  t.game.NewDeal(false);
  SchafkopfBrain& b = t.B();
  b.SetGame(brain::GameChoice{S, kPartnerCardGame});
  b.soloist = 1;
  b.partyTable[0] = 1;
  b.hochzeitWord = 0;
  // Trick 2 is still within the three tricks in which a partner can be found.
  b.trickNumber = 2;
  b.leader = 1;
  // trickCards is indexed by seat, not by playing order. With leader 1 the order is 1, 2, 3, 0, so
  // the Eichel Ober of seat 2 is the second card played and wins.
  b.trickCards[1] = C(S, k7);
  b.trickCards[2] = C(E, O);
  b.trickCards[3] = C(S, k8);
  b.trickCards[0] = C(S, k9);
  bool changed = false;
  b.CloseTrick(&changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(b.Game().kind & kKindMask, kRufspiel);
  EXPECT_EQ(b.partyTable[0], 1);
  EXPECT_EQ(b.partyTable[1], 2);
  // With a partner found there is no single player any more, and -1 says so; partyTable now names
  // the pair instead.
  EXPECT_EQ(b.soloist, -1);
  EXPECT_EQ(b.seats[2].partyFlag, 1);
}

TEST(SchafkopfGame, TheRufspielPartiesBecomeKnownWhenTheCalledSuitIsLed) {
  Table t;
  t.Game(H, kRufspiel);
  SchafkopfBrain& b = t.B();
  t.Hand(0, {C(G, k7), C(E, O)});
  t.Hand(1, {C(G, k8), C(S, O)});
  t.Hand(2, {C(G, A), C(H, O)});
  t.Hand(3, {C(G, k9), C(G, O)});
  b.called = CalledCard{G, 1, 8};
  b.partyTable[0] = 0;
  // Seat 0 is the declarer and seat 2 holds the Gras As, so these two form the declaring side.
  for (int s = 0; s < 4; ++s) b.seats[s].partyFlag = s == 0 || s == 2;
  b.trickNumber = 1;
  b.leader = 0;
  // Checked before the trick as well, so the later success must come from playing it and not from
  // the setup.
  EXPECT_FALSE(b.ArePartiesKnown());
  // The first card given to each hand is its Gras card, so the called suit is led and followed all
  // round, and seat 2 shows the As.
  for (int s = 0; s < 4; ++s) ASSERT_TRUE(b.PlayCardCode(s, b.seats[s].hand[0], brain::kPersonReason)) << s;
  bool changed = false;
  b.CloseTrick(&changed);
  EXPECT_TRUE(b.ArePartiesKnown());
  EXPECT_EQ(b.partyTable[1], 2);
  // Once the parties are known, opinions are certain in either direction: 100 or -100 for each
  // pair, a seat's view of itself included.
  for (int s = 0; s < 4; ++s)
    for (int o = 0; o < 4; ++o) EXPECT_EQ(std::abs(b.seats[s].opinions[o]), 100) << s << " about " << o;
}

// ---- saved games ----

TEST(SchafkopfSavedGame, MidTrickStateIsWrittenAndReadByteExactAndPlayGoesOnTheSame) {
  // The stops are just after the bidding (0), one card into trick 2 (5), one card into trick 4
  // (13) and after seven full tricks (28).
  for (const int cards : {0, 5, 13, 28}) {
    SCOPED_TRACE(cards);
    Table a(21);
    a.Rule(R::kAllPassedRule, 2);
    a.Rule(R::kStockRule, 1);
    // Earlier deals fill the score list, so the saved state is not that of a fresh table.
    for (int d = 0; d < 3; ++d) PlayComputerDeal(a.game);
    ASSERT_EQ(DealAndBid(a.game), DealEnd::kPlayed);
    // With 0 cards the state after the bidding is already the wanted one, and no pause is asked
    // for.
    if (cards > 0) { ASSERT_EQ(FinishComputerDeal(a.game, nullptr, cards), DealEnd::kPaused); }
    game::FourPlayerData saved;
    CaptureSchafkopfGame(a.game, saved);

    // A different seed gives this table a state of its own, so agreement with the first table has
    // to come from the restored data.
    Table b(1);
    b.rules = a.rules;
    b.game.SetSchafRules(b.rules.data());
    ASSERT_TRUE(RestoreSchafkopfGame(b.game, saved));
    game::FourPlayerData again;
    CaptureSchafkopfGame(b.game, again);
    again.object = saved.object;  // the play seconds of block A go on running
    EXPECT_TRUE(again == saved);
    // These fields are compared with the running game itself: a value that capturing left out
    // would be absent from both copies and the comparison above would still succeed.
    EXPECT_EQ(b.game.Brain()->called, a.game.Brain()->called);
    EXPECT_EQ(b.game.Brain()->laufende, a.game.Brain()->laufende);
    EXPECT_EQ(b.game.Brain()->stockCounter, a.game.Brain()->stockCounter);

    // The first run uses up random numbers, so the generator is seeded anew before the second;
    // otherwise the two computers could choose differently from equal positions.
    platform::SeedRandom(4);
    FinishComputerDeal(a.game);
    platform::SeedRandom(4);
    FinishComputerDeal(b.game);
    EXPECT_EQ(a.game.ScoreList(), b.game.ScoreList());
  }
}

// The solo player decides on a Re (and a Resupra) from its rating of the
// game in the bidding; a game opened after the bidding must bring that
// rating back, or the opened game doubles differently from the saved one.
TEST(SchafkopfSavedGame, TheSoloPlayersRatingOfItsGameComesBackOnOpening) {
  Table a(11);
  int solos = 0;
  for (int d = 0; d < 200 && solos < 5; ++d) {
    if (DealAndBid(a.game) != DealEnd::kPlayed) continue;
    SchafkopfBrain& ab = a.B();
    const int declarer = ab.partyTable[0];
    // The range is checked because declarer serves as a seat index below. A deal that does not
    // qualify is still finished, so that the next one can be bid.
    if (!ab.IsSoloGame() || declarer < 0 || declarer > 3) {
      FinishComputerDeal(a.game);
      continue;
    }
    ++solos;
    SCOPED_TRACE("deal " + std::to_string(d));
    const GameChoice g = ab.Game();
    const int rating = ab.StoredGameRating(declarer, g.trumpSuit, g.kind);
    // A positive value is needed for the later comparison to mean something: a restore that left
    // the rating at zero would otherwise pass.
    EXPECT_GT(rating, 0);
    game::FourPlayerData saved;
    CaptureSchafkopfGame(a.game, saved);
    Table b(2);
    // The opening table has ratings of a bidding of its own.
    ASSERT_EQ(DealAndBid(b.game), DealEnd::kPlayed);
    ASSERT_TRUE(RestoreSchafkopfGame(b.game, saved));
    EXPECT_EQ(b.B().StoredGameRating(declarer, g.trumpSuit, g.kind), rating);
    // The second table bid a deal of its own, so zeros here show that opening clears those ratings
    // instead of mixing them with the restored one.
    for (int s = 0; s < 4; ++s)
      if (s != declarer) { EXPECT_EQ(b.B().StoredGameRating(s, g.trumpSuit, g.kind), 0) << "seat " << s; }
    game::FourPlayerData again;
    CaptureSchafkopfGame(b.game, again);
    again.object = saved.object;  // the play seconds of block A go on running
    EXPECT_TRUE(again == saved);
    platform::SeedRandom(9);
    FinishComputerDeal(a.game);
    platform::SeedRandom(9);
    FinishComputerDeal(b.game);
    EXPECT_EQ(a.game.ScoreList(), b.game.ScoreList());
  }
  EXPECT_EQ(solos, 5);
}

TEST(SchafkopfSavedGame, DamagedStateIsRefused) {
  Table a(3);
  ASSERT_EQ(DealAndBid(a.game), DealEnd::kPlayed);
  game::FourPlayerData good;
  CaptureSchafkopfGame(a.game, good);
  // A plain function pointer is enough because the lambdas below capture nothing.
  struct Damage {
    const char* name;
    void (*apply)(game::FourPlayerData&);
  };
  // Each entry spoils one thing. In the play state the call records start at byte 14 and lie 48
  // bytes apart, so 14 + 48 + 4 = 66 is the rank in record 1.
  const std::vector<Damage> damages = {
      {"called suit 7", [](game::FourPlayerData& d) { platform::StoreI16(d.playState.data(), 6, 7); }},
      {"a call record rank 12", [](game::FourPlayerData& d) { platform::StoreI16(d.playState.data(), 14 + 48 + 4, 12); }},
      {"highest bidder 4", [](game::FourPlayerData& d) { platform::StoreI32(d.schafkopf.data(), 0, 4); }},
      {"bidding state 3", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data() + kBlockBOffset, 0, 3); }},
      {"answer 5", [](game::FourPlayerData& d) { platform::StoreI16(d.object.data() + kBlockBOffset, 104, 5); }},
      {"a short score list", [](game::FourPlayerData& d) { d.scoreList.resize(10); }},
  };
  for (const Damage& dmg : damages) {
    SCOPED_TRACE(dmg.name);
    // Each case starts from a fresh copy, so damage does not add up and a refusal belongs to the
    // named entry.
    game::FourPlayerData bad = good;
    dmg.apply(bad);
    Table b(1);
    // Kept to show that a refused restore leaves the table's score list as it was.
    const std::vector<uint8_t> before = b.game.ScoreList();
    EXPECT_FALSE(RestoreSchafkopfGame(b.game, bad));
    EXPECT_EQ(b.game.ScoreList(), before);
  }
  Table b(1);
  // The undamaged data must be accepted, otherwise the refusals above would prove nothing.
  EXPECT_TRUE(RestoreSchafkopfGame(b.game, good));
}

// The hands of a game in play agree with the deck and the running trick;
// a file whose seat still to play has no card is refused.
TEST(SchafkopfSavedGame, SeatsOutOfStepWithTheDealAreRefused) {
  namespace im = brain::image;
  Table a(3);
  ASSERT_EQ(DealAndBid(a.game), DealEnd::kPlayed);
  // Five cards are one full trick plus the leader's card of the second, so the seat after the
  // leader has yet to play.
  ASSERT_EQ(FinishComputerDeal(a.game, nullptr, 5), DealEnd::kPaused);
  game::FourPlayerData good;
  CaptureSchafkopfGame(a.game, good);
  ASSERT_EQ(SchafkopfDataFault(good), game::FilePart::None);
  const int leader = platform::LoadI16(good.brain.data(), im::kLeader);
  const int next = (leader + 1) % 4;
  // Zero means that this seat has no card in the running trick; both cases below depend on it.
  ASSERT_EQ(platform::LoadI16(good.brain.data(), im::kTrickCards + 2 * next), 0);
  uint8_t* hand = good.brain.data() + im::kSeats + brain::kSeatRecordSize * next;
  {
    game::FourPlayerData bad = good;
    uint8_t* h = bad.brain.data() + im::kSeats + brain::kSeatRecordSize * next;
    // Hand and counts are cleared together, so the seat record agrees with itself and only the
    // comparison with the deal can reveal the fault.
    std::memset(h, 0, 12);
    std::memset(h + im::kSeatCounts, 0, 10);
    EXPECT_EQ(SchafkopfDataFault(bad), game::FilePart::ComputerPlayer);
    Table b(1);
    EXPECT_FALSE(RestoreSchafkopfGame(b.game, bad));
  }
  {
    game::FourPlayerData bad = good;
    // Picks a valid code that differs from the present card: a 1 becomes 2, anything else becomes
    // 1. A range check alone would not catch it.
    bad.brain[im::kSeats + brain::kSeatRecordSize * next] = hand[0] == 1 ? 2 : 1;
    EXPECT_EQ(SchafkopfDataFault(bad), game::FilePart::ComputerPlayer) << "a card the deck does not give the seat";
  }
}

TEST(SchafkopfSavedGame, PlayStateLayout) {
  Table t;
  SchafkopfBrain& b = t.B();
  b.allPassedMarker = 1;
  b.called = CalledCard{E, 1, 8};
  b.laufende = -3;
  b.callRecords[2].call = CalledCard{S, 0, 8};
  b.callRecords[2].word = 2;
  b.stockCounter = 5;
  uint8_t bytes[kPlayStateBytes];
  b.WritePlayState(bytes);
  EXPECT_EQ(platform::LoadI16(bytes, 2), 1);
  EXPECT_EQ(platform::LoadI16(bytes, 4), 4);
  EXPECT_EQ(platform::LoadI16(bytes, 6), E);
  EXPECT_EQ(platform::LoadI16(bytes, 8), 1);
  EXPECT_EQ(platform::LoadI16(bytes, 10), 8);
  EXPECT_EQ(platform::LoadI16(bytes, 12), -3);
  // Record 2 starts at 14 + 2 * 48 = 110, with the suit first and the word 6 bytes further on.
  EXPECT_EQ(platform::LoadI16(bytes, 14 + 96), S);
  EXPECT_EQ(platform::LoadI16(bytes, 14 + 96 + 6), 2);
  EXPECT_EQ(platform::LoadI16(bytes, 254), 5);
  Table u;
  u.B().ReadPlayState(bytes);
  uint8_t again[kPlayStateBytes];
  u.B().WritePlayState(again);
  // Reading into a second table and writing again must give the same bytes over the full length,
  // including fields not checked one by one above.
  EXPECT_EQ(0, std::memcmp(bytes, again, kPlayStateBytes));
}

TEST(SchafkopfSavedGame, ANewDealKeepsTheStockAndTheComputerPlayersResetKeepsTheSpareCallRecord) {
  Table t;
  SchafkopfBrain& b = t.B();
  b.stockCounter = 3;
  b.callRecords[4].call = CalledCard{G, 1, 8};
  b.callRecords[4].word = 9;
  b.callRecords[1].call = CalledCard{E, 1, 8};
  b.callRecords[1].word = 2;
  b.NewDeal(false);
  // A suit of -1 means no call; the rank is no sign of it, since a cleared record still carries
  // rank 8.
  EXPECT_EQ(b.callRecords[1].call.suit, -1);
  EXPECT_EQ(b.callRecords[1].word, 0);
  EXPECT_EQ(b.callRecords[4].call.suit, G) << "the computer player's new deal keeps the spare record";
  EXPECT_EQ(b.callRecords[4].word, 9);
  t.game.NewDeal(false);
  EXPECT_EQ(b.callRecords[4].call.suit, -1) << "the game's reset clears all five";
  EXPECT_EQ(b.callRecords[4].call.rank, 8);
  EXPECT_EQ(b.stockCounter, 3);
  // After the reset the table is back at kind 0 with Herz: Ober, Unter and Herz cards are trumps
  // and other cards such as the Gras As are not.
  EXPECT_EQ(b.Game().kind, 0u);
  EXPECT_EQ(b.Game().trumpSuit, H);
  EXPECT_TRUE(b.IsTrump(C(E, O)));
  EXPECT_TRUE(b.IsTrump(C(S, U)));
  EXPECT_TRUE(b.IsTrump(C(H, k7)));
  EXPECT_FALSE(b.IsTrump(C(G, A)));
}

}  // namespace

namespace {

// The first card of seat 0's hand that the play rules allow.
int FirstAllowedCard(Table& t) {
  for (int i = 0; i < 8; ++i) {
    const Card c = t.B().seats[0].hand[i];
    // A zero is an empty place, left by a card already played, and is skipped before the rules are
    // asked.
    if (c && t.B().MayPlayRuleCode(0, c) == kPlayAllowed) return c;
  }
  return 0;
}

// Plays the deal to its end: the person plays what the suggestion says (or
// the first allowed card), the computers play for themselves.
void PlayWithPerson(Table& t, int* refusedSuggestions) {
  SchafkopfGame& g = t.game;
  while (!g.IsGameOver()) {
    // A closed trick has to be followed by StartTrick before anyone plays again; the flag is then
    // cleared here so that this happens once per trick.
    if (g.trickClosed) {
      g.StartTrick(true);
      g.trickClosed = 0;
    }
    const int leader = g.TrickLeader();
    for (int i = 0; i < 4; ++i) {
      const int seat = (leader + i) % 4;
      if (seat == 0) {
        int card = g.SuggestCard();
        // Both no suggestion and a forbidden one count as refused. The first allowed card keeps
        // the deal going, and the caller judges the count at the end.
        if (card == 0 || t.B().MayPlayRuleCode(0, static_cast<Card>(card)) != kPlayAllowed) {
          ++*refusedSuggestions;
          card = FirstAllowedCard(t);
        }
        ASSERT_EQ(g.PlayHumanCard(card, 0), kPlayAllowed);
      } else {
        ASSERT_TRUE(g.ComputerPlays(seat));
        // ComputerPlays makes the move and TakePlayedCard hands over its card; zero would mean
        // that nothing was played.
        ASSERT_NE(g.TakePlayedCard(seat), 0);
      }
    }
    bool changed = false;
    g.EndOfTrick(changed);
  }
  // Books the finished deal, which gives the caller its score row.
  g.EndGame();
}

TEST(SchafkopfBidding, APersonWhoWantsToPlayNamesARufspielAndCallsAnAs) {
  int played = 0, refused = 0;
  for (uint32_t seed = 1; seed <= 400 && played < 3; ++seed) {
    // A new table for each seed, so a deal that is skipped halfway through the bidding leaves
    // nothing behind and the score list holds one row at most.
    Table t(seed);
    const uint8_t seats[4] = {0, 1, 1, 1};
    t.game.SetComputerSeats(seats);
    SchafkopfGame& g = t.game;
    g.NewDeal(false);
    int16_t list[4];
    int16_t fallback = 0;
    // Only a hand with a callable suit and nobody else wanting to play.
    if (!t.B().CallableSuits(0, list, &fallback)) continue;
    int forced = -1;
    g.CheckCompulsorySolo(forced);
    int dealer = 0;
    g.GetDealer(dealer);
    // Asking starts after the dealer and ends with the dealer: dealer 2 gives the order 3, 0, 1,
    // 2.
    for (int i = 1; i <= 4; ++i) g.AskReservation((dealer + i) % 4);
    bool others = false;
    for (int s = 1; s < 4; ++s) others = others || g.answers[s] == kAnswerWantsToPlay;
    if (others) continue;
    // The bidding advances one state per ReservationResult: wanting to play leads to the question
    // about the game, naming a Rufspiel leads to the call, and the call finishes it. Each answer
    // must be stored before that call, which reads it.
    g.SetReservationAnswer(0, kAnswerWantsToPlay);
    g.ReservationResult(0);
    ASSERT_EQ(g.stateWord, kBidAskLocalGameAlone);
    g.declaredChoice = brain::GameChoice{H, kRufspiel};
    g.answers[0] = kAnswerNamed;
    g.ReservationResult(0);
    ASSERT_EQ(g.stateWord, kBidNameGame);
    ASSERT_TRUE(g.CallableSuits(0, list, &fallback));
    CalledCard call;
    ASSERT_TRUE(g.ChooseCall(0, call));
    g.SetSeatCall(0, call);
    g.ReservationResult(0);
    ASSERT_EQ(g.stateWord, kBidFinished);
    ASSERT_TRUE(g.ResolveBidding());
    EXPECT_EQ(t.B().Game().kind & kKindMask, kRufspiel);
    EXPECT_EQ(t.B().called, call);
    EXPECT_EQ(t.B().partyTable[0], 0);
    const Card calledAs = C(call.suit, A);
    // Only the seat holding the called As joins seat 0, so exactly the holder may carry the flag
    // among the other three.
    for (int s = 1; s < 4; ++s) EXPECT_EQ(t.B().seats[s].partyFlag != 0, t.B().SeatHoldsCard(s, calledAs)) << s;
    PlayWithPerson(t, &refused);
    EXPECT_EQ(g.RowCount(), 1);
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += t.RowValue(0, s);
    EXPECT_EQ(sum, 0);
    // The named seats are one side: the declarer with the As holder, or the
    // two others.
    const int16_t first = platform::LoadI16(g.Row(0), doppelkopf::score_list::kWinners);
    ASSERT_GE(first, 0);
    // The row has three 16-bit places for winners and a negative entry is unused, so seats are
    // compared only where one is named.
    for (int i = 0; i < 3; ++i) {
      const int16_t named = platform::LoadI16(g.Row(0), doppelkopf::score_list::kWinners + 2 * i);
      if (named >= 0) { EXPECT_EQ(t.B().seats[named].partyFlag, t.B().seats[first].partyFlag); }
    }
    ++played;
  }
  EXPECT_EQ(played, 3);
  EXPECT_EQ(refused, 0) << "every suggestion is a card the rules allow";
}

}  // namespace

namespace {

TEST(SchafkopfGame, ASeatThatMustPlayASoloPlaysOneAndLeads) {
  Table t(9);
  t.Rule(R::kCompulsorySoloRule, 1);
  t.Rule(R::kCompulsorySoloCount, 1);
  t.Rule32(R::kEndRule, 8);
  t.Rule32(R::kGameCount, 8);
  // Four games before the end, nobody has played a solo: every deal now
  // names a seat that must.
  t.game.gamesDealt = 4;
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    ASSERT_EQ(DealAndBid(t.game), DealEnd::kPlayed);
    const SchafkopfBrain& b = t.B();
    ASSERT_TRUE(t.game.forcedSolo);
    const int soloist = b.partyTable[0];
    EXPECT_TRUE(b.IsSoloGame());
    EXPECT_EQ(b.soloist, soloist);
    EXPECT_EQ(b.leader, soloist) << "the soloist of a compulsory solo leads";
    // The count stays at 1 because a seat that has played its solo is not named again; four deals
    // therefore cover four different seats.
    EXPECT_EQ(t.game.solosPlayed[soloist], 1);
    ASSERT_EQ(FinishComputerDeal(t.game), DealEnd::kPlayed);
  }
  for (int s = 0; s < 4; ++s) EXPECT_EQ(t.game.solosPlayed[s], 1) << "seat " << s;
}

}  // namespace

namespace {

TEST(SchafkopfGame, ALaidOutDeckIsDealtAsLaidOutWithTheDealerBeforeTheFirstLeader) {
  Table t(4);
  // The codes are rotated by five: seat 0 gets 6 to 13, and seat 3 gets 30, 31, 32 and then 1 to
  // 5. Places 8 to 11 of each seat stay zero.
  uint8_t places[48] = {};
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 8; ++i) places[12 * s + i] = static_cast<uint8_t>(1 + ((8 * s + i + 5) % 32));
  uint8_t broken[48];
  std::memcpy(broken, places, sizeof broken);
  broken[9] = 7;  // a card in a place that stays empty
  EXPECT_FALSE(t.game.TakeLaidOutDeck(broken, 2));
  std::memcpy(broken, places, sizeof broken);
  broken[13] = broken[0];  // a card twice
  EXPECT_FALSE(t.game.TakeLaidOutDeck(broken, 2));
  ASSERT_TRUE(t.game.TakeLaidOutDeck(places, 2));
  t.game.NewDeal(true);
  int dealer = -1;
  t.game.GetDealer(dealer);
  // The first leader sits after the dealer, so a deck laid out for leader 2 makes seat 1 the
  // dealer.
  EXPECT_EQ(dealer, 1);
  EXPECT_EQ(t.B().leader, 2);
  for (int s = 0; s < 4; ++s) {
    std::vector<int> laid(places + 12 * s, places + 12 * s + 8), held(t.B().seats[s].hand, t.B().seats[s].hand + 8);
    // Both sides are sorted because the seat may hold its cards in another order than they were
    // laid out.
    std::sort(laid.begin(), laid.end());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(laid, held) << "seat " << s;
  }
}

TEST(SchafkopfGame, ThePlayedCardTableNamesTrickAndSeatOfEveryCardPlayed) {
  Table t(6);
  ASSERT_EQ(DealAndBid(t.game), DealEnd::kPlayed);
  // Ten cards are two full tricks and two cards of the third, so the table is also checked for a
  // trick still running.
  ASSERT_EQ(FinishComputerDeal(t.game, nullptr, 10), DealEnd::kPaused);
  int16_t trick[33], seat[33];
  t.game.PlayedCardTable(trick, seat);
  int played = 0;
  for (int c = 1; c <= 32; ++c) {
    if (trick[c] == 0) {
      EXPECT_EQ(seat[c], -1);
      continue;
    }
    ++played;
    // Trick numbers count from 1 while history counts from 0: a card of trick 3 is looked up in
    // history[2].
    EXPECT_EQ(t.B().history[trick[c] - 1].cards[seat[c]], c);
  }
  EXPECT_EQ(played, 10);
}

}  // namespace

namespace {

// Deals a laid-out deck (seat s gets hands[s]) and runs the bidding of a
// table of computer seats.
bool DealLaidOut(Table& t, const std::vector<std::vector<Card>>& hands) {
  uint8_t places[48] = {};
  for (int s = 0; s < 4; ++s)
    for (size_t i = 0; i < hands[s].size(); ++i) places[12 * s + i] = hands[s][i];
  // The deck has to be accepted before NewDeal(true) deals it. First leader 0 makes seat 3 the
  // dealer, so the bidding below asks seats 0, 1, 2, 3.
  if (!t.game.TakeLaidOutDeck(places, 0)) return false;
  SchafkopfGame& g = t.game;
  g.NewDeal(true);
  int forced = -1;
  g.CheckCompulsorySolo(forced);
  for (int i = 1; i <= 4; ++i) g.AskReservation((g.dealer + i) % 4);
  g.ResolveComputerBids();
  g.ReservationResult(g.SeatAfterDealer());
  // ResolveBidding works on the declared choice, so the first bidder's own choice is copied there
  // beforehand.
  g.declaredChoice = t.B().seats[g.FirstBidder()].choice;
  return g.ResolveBidding();
}

// A weak spread of cards: no seat wants a game of its own.
const std::vector<std::vector<Card>> kUsaHands = {
    {C(S, k7), C(S, k8), C(H, k7), C(H, k8), C(G, k7), C(G, k8), C(E, k7), C(S, U)},
    {C(E, O), C(S, k9), C(H, k9), C(G, k9), C(E, k8), C(E, k9), C(H, K), C(H, Z)},
    {C(S, K), C(S, Z), C(S, A), C(H, A), C(G, K), C(G, Z), C(G, A), C(H, U)},
    {C(G, O), C(E, K), C(E, Z), C(E, A), C(H, O), C(S, O), C(E, U), C(G, U)},
};

TEST(SchafkopfUsaRules, TheTwoPartnerCardHoldersPlayTogether) {
  Table t;
  t.Rule(R::kRuleSet, 1);
  t.Rule(R::kPartnerCardFallback, 0);
  platform::StoreU32(t.rules.data(), R::kChoosableGameKinds, 0);
  ASSERT_TRUE(DealLaidOut(t, kUsaHands));
  const SchafkopfBrain& b = t.B();
  EXPECT_EQ(b.Game().kind & kKindMask, kRufspiel);
  // Seat 1 holds the Eichel Ober and seat 3 the Gras Ober, which makes these two partners without
  // a call.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(b.seats[s].partyFlag != 0, s == 1 || s == 3) << "seat " << s;
  ASSERT_EQ(FinishComputerDeal(t.game), DealEnd::kPlayed);
  const int row = t.game.RowCount() - 1;
  EXPECT_EQ(t.RowValue(row, 1), t.RowValue(row, 3));
  EXPECT_EQ(t.RowValue(row, 0), t.RowValue(row, 2));
  EXPECT_EQ(t.RowValue(row, 0), -t.RowValue(row, 1));
  // A row of zeros would satisfy the three equalities above, so a real payment is demanded too.
  EXPECT_NE(t.RowValue(row, 0), 0);
}

TEST(SchafkopfUsaRules, ASeatWithBothPartnerCardsCallsAnAsOrPlaysThePartnerCardGame) {
  // A copy, since the shared hands stay constant. Without the second swap seat 3's plain cards
  // would be Eichel 10 and As, a suit it cannot call because it holds the As itself.
  std::vector<std::vector<Card>> hands = kUsaHands;
  std::swap(hands[1][0], hands[3][1]);  // seat 3 now holds Eichel and Gras Ober
  std::swap(hands[0][4], hands[3][2]);  // and the Gras 7, so Gras may be called
  for (const bool noCall : {false, true}) {
    SCOPED_TRACE(noCall);
    Table t;
    t.Rule(R::kRuleSet, 1);
    t.Rule(R::kPartnerCardFallback, 0);
    t.Rule(R::kPartnerCardNoCall, noCall ? 1 : 0);
    platform::StoreU32(t.rules.data(), R::kChoosableGameKinds, 0);
    ASSERT_TRUE(DealLaidOut(t, hands));
    const SchafkopfBrain& b = t.B();
    if (noCall) {
      EXPECT_EQ(b.Game().kind & kKindMask, kPartnerCardGame);
      EXPECT_EQ(b.soloist, 3);
    } else {
      EXPECT_EQ(b.Game().kind & kKindMask, kRufspiel);
      // The suit must be a real one before a card is built from it; -1 would mean that no call was
      // made.
      ASSERT_GE(b.called.suit, 0);
      const Card as = C(b.called.suit, A);
      for (int s = 0; s < 4; ++s) EXPECT_EQ(b.seats[s].partyFlag != 0, s == 3 || b.SeatHoldsCard(s, as)) << s;
    }
    ASSERT_EQ(FinishComputerDeal(t.game), DealEnd::kPlayed);
    int sum = 0;
    for (int s = 0; s < 4; ++s) sum += t.RowValue(t.game.RowCount() - 1, s);
    EXPECT_EQ(sum, 0);
  }
}

}  // namespace

namespace {

TEST(SchafkopfGame, AfterThePersonsLeadTheComputerSeatsPlayStepByStep) {
  Table t(12);
  ASSERT_EQ(DealAndBid(t.game), DealEnd::kPlayed);
  SchafkopfGame& g = t.game;
  // Whole tricks are played, four cards at a time, until seat 0 leads. Seven at most leave one of
  // the eight tricks for the test.
  for (int k = 0; k < 7 && g.TrickLeader() != 0; ++k) ASSERT_EQ(FinishComputerDeal(g, nullptr, 4), DealEnd::kPaused);
  ASSERT_EQ(g.TrickLeader(), 0);
  // Seat 0 becomes a person only now, because the bidding and the tricks above needed it to play
  // by itself.
  g.computerSeats[0] = 0;
  g.StartTrick(true);
  g.trickClosed = 0;
  ASSERT_EQ(g.PlayHumanCard(FirstAllowedCard(t), 0), kPlayAllowed);
  for (int seat = 1; seat <= 3; ++seat) {
    // One call plays one seat and returns false while it does so; only a further call, with all
    // four cards down, reports that the trick is complete.
    EXPECT_FALSE(g.ContinueTrickStep());
    EXPECT_NE(g.PlayedCardOf(seat), 0) << "seat " << seat;
  }
  EXPECT_TRUE(g.ContinueTrickStep()) << "the trick is back at its leader";
}

}  // namespace
