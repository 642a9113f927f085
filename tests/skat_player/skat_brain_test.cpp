#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "brain/brain_image.h"
#include "platform/core/byte_record.h"
#include "platform/core/memory.h"
#include "skat_player/skat_brain.h"

using namespace brain;
using skat_player::SkatBrain;

namespace {

// Cards by name: suit letter K Karo, H Herz, P Pik, X Kreuz; rank 7, 8, 9,
// 10, B, D, K, A.
Card Cd(std::string_view name) {
  const int suit = name[0] == 'K' ? kKaro : name[0] == 'H' ? kHerz : name[0] == 'P' ? kPik : kKreuz;
  const std::string_view r = name.substr(1);
  const int pos = r == "7" ? kPos7 : r == "8" ? kPos8 : r == "9" ? kPos9 : r == "10" ? kPosTen
                : r == "B" ? kPosBube : r == "D" ? kPosDame : r == "K" ? kPosKoenig : kPosAs;
  return MakeCard(suit, pos);
}
std::vector<Card> Cards(std::initializer_list<std::string_view> names) {
  std::vector<Card> out;
  for (auto n : names) out.push_back(Cd(n));
  return out;
}

GameChoice Suit(int trump) { return {trump, kSkatSuit}; }
const GameChoice kGrand{4, kSkatGrand};
const GameChoice kNull{4, kSkatNull};
const GameChoice kRamsch{4, kSkatRamsch};

// A Skat table: the three hands of a deal, the skat and a started game.
struct Table {
  SkatBrain b;
  std::vector<uint8_t> settings = std::vector<uint8_t>(5556, 0);
  std::vector<Card> hands[3] = {
      Cards({"XB", "HB", "HA", "H10", "HK", "H9", "PA", "P7", "XA", "K10"}),
      Cards({"PB", "HD", "H8", "H7", "P10", "PK", "PD", "XK", "KA", "K9"}),
      Cards({"KB", "P9", "P8", "X10", "XD", "X9", "X8", "KK", "KD", "K8"}),
  };
  Card skat[2] = {Cd("X7"), Cd("K7")};

  explicit Table(GameChoice game, int declarer = 0) {
    b.InitSkat(settings.data());
    b.NewDeal(false);
    for (int s = 0; s < 3; ++s) {
      for (size_t i = 0; i < hands[s].size(); ++i) b.seats[s].hand[i] = hands[s][i];
      b.seats[s].seatKind = 22;
    }
    b.StartSkatGame(game, declarer, skat[0], skat[1]);
    b.leader = 0;
  }
  int Winner(std::initializer_list<std::string_view> names, int lead = 0) {
    b.leader = static_cast<int16_t>(lead);
    int seat = lead, last = lead;
    for (int s = 0; s < 3; ++s) b.trickCards[s] = 0;
    for (auto n : names) {
      b.trickCards[seat] = Cd(n);
      last = seat;
      seat = (seat + 1) % 3;
    }
    return b.CurrentTrickWinner(last);
  }
  std::array<uint8_t, kCoreImageSize> Image() const {
    std::array<uint8_t, kCoreImageSize> out{};
    WriteCoreImage(b, out.data());
    return out;
  }
};

// Every ordered pair of a rank list (highest first): the higher card wins
// whichever seat plays it, and equal position in the list means the first.
void ExpectRanking(Table& t, const std::vector<std::string_view>& highFirst, const char* what) {
  for (size_t i = 0; i < highFirst.size(); ++i) {
    for (size_t j = i + 1; j < highFirst.size(); ++j) {
      EXPECT_EQ(t.Winner({highFirst[j], highFirst[i]}), 1) << what << ": " << highFirst[i] << " over " << highFirst[j];
      EXPECT_EQ(t.Winner({highFirst[i], highFirst[j]}), 0) << what << ": " << highFirst[i] << " led";
      EXPECT_EQ(t.Winner({highFirst[j], highFirst[j], highFirst[i]}), 2) << what;
    }
  }
}

}  // namespace

TEST(SkatTrickWinner, SuitGamesRankBubenThenTheTrumpSuit) {
  const char* suits[] = {"K", "H", "P", "X"};
  for (int trump = 0; trump < 4; ++trump) {
    Table t(Suit(trump));
    std::vector<std::string> names = {"XB", "PB", "HB", "KB"};
    for (const char* r : {"A", "10", "K", "D", "9", "8", "7"}) names.push_back(std::string(suits[trump]) + r);
    std::vector<std::string_view> views(names.begin(), names.end());
    ExpectRanking(t, views, suits[trump]);
    // A plain suit under the same game: As, 10, Koenig, Dame, 9, 8, 7.
    const int plain = (trump + 1) % 4;
    std::vector<std::string> plainNames;
    for (const char* r : {"A", "10", "K", "D", "9", "8", "7"}) plainNames.push_back(std::string(suits[plain]) + r);
    std::vector<std::string_view> plainViews(plainNames.begin(), plainNames.end());
    ExpectRanking(t, plainViews, "plain");
    // The lowest trump takes any plain lead; a high off-suit card never wins.
    EXPECT_EQ(t.Winner({plainViews[0], views.back()}), 1);
    const std::string offAs = std::string(suits[(trump + 2) % 4]) + "A";
    EXPECT_EQ(t.Winner({plainViews.back(), offAs, offAs}), 0);
  }
}

TEST(SkatTrickWinner, GrandAndRamschHaveOnlyTheBuben) {
  for (GameChoice game : {kGrand, kRamsch}) {
    Table t(game);
    ExpectRanking(t, {"XB", "PB", "HB", "KB"}, "trumps");
    ExpectRanking(t, {"HA", "H10", "HK", "HD", "H9", "H8", "H7"}, "Herz");
    EXPECT_EQ(t.Winner({"XA", "KB", "X10"}), 1);
    EXPECT_EQ(t.Winner({"P7", "XA", "HA"}), 0);
    EXPECT_FALSE(t.b.IsTrump(Cd("HA")));
  }
}

TEST(SkatTrickWinner, NullUsesItsOwnOrderAndHasNoTrumps) {
  Table t(kNull);
  ExpectRanking(t, {"PA", "PK", "PD", "PB", "P10", "P9", "P8", "P7"}, "Null");
  EXPECT_EQ(t.Winner({"H7", "H10", "HB"}), 2);  // 7-10-Bube goes to the Bube
  EXPECT_EQ(t.Winner({"H9", "H10"}), 1);
  EXPECT_EQ(t.Winner({"HA", "XB", "HK"}), 0);  // an As led cannot be beaten
  EXPECT_EQ(t.Winner({"K8", "XA", "PA"}), 0);  // off-suit never wins
  for (int c = 1; c <= 32; ++c) EXPECT_FALSE(t.b.IsTrump(static_cast<Card>(c)));
  EXPECT_EQ(t.b.TopCardOfSuit(kTrumpSuit), 0);
}

// The one-pass answer for a whole hand agrees with MayPlayCard card for card.
void ExpectPlayableBitsAgree(Table& t, const char* lead) {
  for (int seat = 0; seat < 3; ++seat) {
    uint32_t expected = 0;
    for (Card c : t.b.seats[seat].hand)
      if (c != 0 && t.b.MayPlayCard(seat, c)) expected |= 1u << (c - 1);
    EXPECT_EQ(t.b.PlayableCardBits(seat), expected) << lead << " seat " << seat;
  }
}

TEST(SkatLegality, FollowingSuitAndTrumps) {
  // Herz is trump. Seat 1: PB, HD, H8, H7, P10, PK, PD, XK, KA, K9.
  Table t(Suit(kHerz));
  const struct {
    const char* lead;
    const char* card;
    bool legal;
  } table[] = {
      {"PA", "P10", true}, {"PA", "PB", false}, {"PA", "HD", false}, {"PA", "XK", false},  // Pik led
      {"XB", "PB", true},  {"XB", "HD", true},  {"XB", "H7", true},  {"XB", "P10", false},  // trump led
      {"H9", "H8", true},  {"H9", "KA", false},                                            // trump suit led
      {"K10", "KA", true}, {"K10", "K9", true}, {"K10", "PB", false},                       // Karo led
      {"PA", "HA", false},                                                                 // not held
  };
  for (const auto& row : table) {
    t.b.leader = 0;
    t.b.trickCards[0] = Cd(row.lead);
    EXPECT_EQ(t.b.MayPlayCard(1, Cd(row.card)), row.legal) << row.lead << " " << row.card;
    ExpectPlayableBitsAgree(t, row.lead);
  }
  // A seat that cannot follow may play anything: seat 2 holds no Herz and
  // no Bube but the Karo Bube... it holds KB, so a trump lead needs KB.
  t.b.trickCards[0] = Cd("H9");
  EXPECT_TRUE(t.b.MayPlayCard(2, Cd("KB")));
  EXPECT_FALSE(t.b.MayPlayCard(2, Cd("P9")));
  EXPECT_TRUE(t.b.MayPlayCard(0, Cd("PA")));  // the leader plays what it holds
}

TEST(SkatLegality, NullFollowsTheRawSuit) {
  Table t(kNull);
  t.b.leader = 0;
  t.b.trickCards[0] = Cd("P7");
  EXPECT_TRUE(t.b.MayPlayCard(1, Cd("PB")));  // a Bube is a plain card in Null
  EXPECT_FALSE(t.b.MayPlayCard(1, Cd("HD")));
  ExpectPlayableBitsAgree(t, "P7");
  t.b.trickCards[0] = Cd("H10");
  EXPECT_FALSE(t.b.MayPlayCard(1, Cd("PB")));
  EXPECT_TRUE(t.b.MayPlayCard(1, Cd("H7")));
}

TEST(SkatPlay, AWholeTrickThroughThePlayer) {
  Table t(Suit(kHerz));
  const int points = CardPoints(Cd("XB")) + CardPoints(Cd("PB")) + CardPoints(Cd("KB"));
  int seat = 0;
  for (const char* c : {"XB", "PB", "KB"}) {
    t.b.BeginTurn(seat);
    ASSERT_TRUE(t.b.MayPlayCard(seat, Cd(c))) << c;
    ASSERT_TRUE(t.b.PlayCardCode(seat, Cd(c), kPersonReason)) << c;
    seat = (seat + 1) % 3;
  }
  EXPECT_EQ(t.b.CurrentTrickWinner(2), 0);
  t.b.EndTrick();
  EXPECT_EQ(t.b.leader, 0);
  EXPECT_EQ(t.b.tricksWon[0], 1);
  EXPECT_EQ(t.b.pointsTaken[0], points);
  EXPECT_EQ(t.b.history[0].winner, 0);
  EXPECT_EQ(t.b.trickNumber, 2);
  // The cards are gone for everyone; the declarer's own card also in his masks.
  EXPECT_NE(t.b.goneMasks[kRankBube] & (1 << (2 * kPik)), 0);
  EXPECT_NE(t.b.declarerSavedMasks[kRankBube] & (1 << (2 * kKreuz)), 0);
  EXPECT_EQ(t.b.declarerSavedMasks[kRankBube] & (1 << (2 * kPik)), 0);
  EXPECT_EQ(t.b.seats[1].counts[kTrumpSuit], 3);  // HD, H8, H7 left
}

TEST(SkatPlay, DryRunLeavesEverythingButTheTrickWord) {
  Table t(Suit(kHerz));
  t.b.BeginTurn(0);
  const auto before = t.Image();
  const auto gone = std::vector<int16_t>(t.b.goneMasks, t.b.goneMasks + 8);
  t.b.BeginDryRun();
  ASSERT_TRUE(t.b.PlayCardCode(0, Cd("PA"), 12));
  EXPECT_EQ(t.b.trickCards[0], Cd("PA"));
  EXPECT_EQ(std::vector<int16_t>(t.b.goneMasks, t.b.goneMasks + 8), gone);
  t.b.EndDryRun(0);
  EXPECT_EQ(t.Image(), before);
}

TEST(SkatStart, SkatCardsAreGoneExceptInNull) {
  Table suit(Suit(kKaro), 1);
  EXPECT_NE(suit.b.goneMasks[RankIndex(Cd("X7"))] & (1 << (2 * kKreuz)), 0);
  EXPECT_NE(suit.b.declarerSavedMasks[RankIndex(Cd("K7"))] & (1 << (2 * kKaro)), 0);
  EXPECT_EQ(suit.b.partyTable[0], 1);
  EXPECT_EQ(suit.b.partyTable[2], 0);
  EXPECT_EQ(suit.b.partyTable[3], 2);
  EXPECT_EQ(suit.b.seats[1].partyFlag, 1);
  EXPECT_EQ(suit.b.seats[0].partyFlag, 0);
  EXPECT_EQ(suit.b.reservation[1], 4);
  EXPECT_EQ(suit.b.decidingSeat, -1);
  Table null(kNull, 1);
  for (int16_t m : null.b.goneMasks) EXPECT_EQ(m, 0);
}

TEST(SkatStart, HandsAreSortedAndCountedForTheGame) {
  Table t(Suit(kHerz));
  // Seat 0: Karo, Pik, Kreuz rising, then Herz and the Buben.
  const auto expected = Cards({"K10", "P7", "PA", "XA", "H9", "HK", "H10", "HA", "HB", "XB"});
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(t.b.seats[0].hand[i], expected[i]) << i;
  EXPECT_EQ(t.b.seats[0].hand[10], 0);
  EXPECT_EQ(t.b.seats[0].counts[kKaro], 1);
  EXPECT_EQ(t.b.seats[0].counts[kPik], 2);
  EXPECT_EQ(t.b.seats[0].counts[kTrumpSuit], 6);
  EXPECT_EQ(t.b.SuitFirstIndex(0, kTrumpSuit), 4);
  EXPECT_EQ(t.b.SuitLastIndex(0, kTrumpSuit), 9);
  EXPECT_EQ(t.b.inference[0].topCard[kTrumpSuit], kKreuzBube);
  Table null(kNull);
  EXPECT_EQ(null.b.inference[0].topCard[kTrumpSuit], 0);
}

TEST(SkatPointsNeeded, PerAnnouncement) {
  const struct {
    uint32_t word;
    int boundary;
    int declarer;
    int defenders;
  } table[] = {
      {kSkatSuit, 0, 61, 60},
      {kSkatSuit | kSkatHand | kSkatSchneider, 0, 90, 31},
      {kSkatSuit | kSkatHand | kSkatSchneider, 1, 91, 30},
      {kSkatGrand | kSkatHand | kSkatSchneider | kSkatSchwarz, 0, 120, 1},
  };
  for (const auto& row : table) {
    Table t(GameChoice{kHerz, row.word});
    platform::StoreI16(t.settings.data(), 1756, static_cast<int16_t>(row.boundary));
    EXPECT_EQ(t.b.PointsNeeded(0), row.declarer) << row.word;
    EXPECT_EQ(t.b.PointsNeeded(1), row.defenders) << row.word;
    EXPECT_EQ(t.b.PointsNeeded(2), row.defenders) << row.word;
  }
}

TEST(SkatPointsNeeded, CountsTheSkatAndTheSides) {
  Table t(Suit(kHerz));
  t.b.skatPoints = 11;
  t.b.pointsTaken[0] = 40;
  t.b.pointsTaken[1] = 20;
  t.b.pointsTaken[2] = 15;
  EXPECT_EQ(t.b.PointsNeeded(0), 61 - 51);
  EXPECT_EQ(t.b.PointsNeeded(1), 60 - 35);
  t.b.pointsTaken[0] = 110;
  EXPECT_EQ(t.b.PointsNeeded(0), 0);
  Table schwarz(GameChoice{4, kSkatGrand | kSkatSchwarz | kSkatSchneider | kSkatHand});
  schwarz.b.pointsTaken[1] = 30;  // the defenders took a trick: still 1
  EXPECT_EQ(schwarz.b.PointsNeeded(1), 1);
}

TEST(SkatRules, AnswersOfTheSkatLayers) {
  Table t(Suit(kPik));
  EXPECT_EQ(t.b.SeatCount(), 3);
  EXPECT_EQ(t.b.CardsPerHand(), 10);
  EXPECT_EQ(t.b.NextSeat(2), 0);
  EXPECT_EQ(t.b.PreviousSeat(0), 2);
  EXPECT_EQ(t.b.SuitSizeInDeck(kTrumpSuit, kPik, kSkatSuit), 11);
  EXPECT_EQ(t.b.SuitSizeInDeck(kPik, kPik, kSkatSuit), 11);
  EXPECT_EQ(t.b.SuitSizeInDeck(kHerz, kPik, kSkatSuit), 7);
  EXPECT_EQ(t.b.SuitSizeInDeck(kTrumpSuit, 4, kSkatGrand), 4);
  EXPECT_EQ(t.b.SuitSizeInDeck(kHerz, 4, kSkatNull), 8);
  EXPECT_EQ(t.b.SuitSizeInDeck(kTrumpSuit, 4, kSkatNull), 0);
  EXPECT_EQ(t.b.LowestTrumpCard(kPik, kSkatSuit), Cd("P7"));
  EXPECT_EQ(t.b.LowestTrumpCard(4, kSkatGrand), Cd("KB"));
  EXPECT_EQ(t.b.LowestCardOfSuit(kPik, kSkatSuit, kHerz), Cd("H7"));
  EXPECT_EQ(t.b.TopCardOfSuit(7), -1);
  EXPECT_EQ(t.b.CardClassForGame(Cd("KB")), 2);
  EXPECT_EQ(t.b.CardClassForGame(Cd("XB")), 3);
  EXPECT_EQ(t.b.CardClassForGame(Cd("PA")), 1);
  EXPECT_TRUE(t.b.IsSoloGame());
  EXPECT_EQ(t.b.TrumpPlanThreshold(), 9);
  Table g(kGrand);
  EXPECT_EQ(g.b.CardClassForGame(Cd("KB")), 1);
  EXPECT_EQ(g.b.CardClassForGame(Cd("PB")), 2);
  EXPECT_EQ(g.b.CardClassForGame(Cd("HA")), 3);
  Table r(kRamsch);
  EXPECT_FALSE(r.b.IsSoloGame());
  // The seat that plays last counts as leading for the evaluators.
  t.b.leader = 1;
  EXPECT_TRUE(t.b.LeadsFirst(0));
  EXPECT_FALSE(t.b.LeadsFirst(2));
}

TEST(SkatCopy, TheCopyOwnsItsOwnLogs) {
  Table t(Suit(kHerz));
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.PlayCardCode(0, Cd("PA"), 12));
  const int live = platform::LiveHandleCount();
  {
    SkatBrain copy;
    copy.Assign(t.b);
    for (int s = 0; s < 4; ++s) {
      ASSERT_NE(copy.Log(s), nullptr);
      EXPECT_NE(copy.Log(s), t.b.Log(s));
    }
    EXPECT_EQ(platform::LoadI16(copy.Log(0), 0), 1);
    EXPECT_EQ(copy.trickCards[0], Cd("PA"));
    std::array<uint8_t, kCoreImageSize> a{}, c{};
    WriteCoreImage(t.b, a.data());
    WriteCoreImage(copy, c.data());
    EXPECT_EQ(a, c);
    // The copy plays on without touching the original's log.
    copy.BeginTurn(1);
    ASSERT_TRUE(copy.PlayCardCode(1, Cd("P10"), 5));
    EXPECT_EQ(platform::LoadI16(t.b.Log(1), 0), 0);
  }
  // Destroying the copy freed only its own blocks.
  EXPECT_EQ(platform::LiveHandleCount(), live);
  EXPECT_EQ(platform::LoadI16(t.b.Log(0), 0), 1);
}

// A copy takes the source's game with its card rules, whichever game the
// copy held before (the same one keeps its rules, another one makes them
// anew), and answers nothing it kept from its own state before the copy.
TEST(SkatCopy, TheCopyFollowsTheSourcesGameAndState) {
  struct Case {
    GameChoice before, source;
  };
  const Case cases[] = {
      {Suit(kHerz), Suit(kHerz)}, {Suit(kHerz), Suit(kPik)}, {kGrand, Suit(kKaro)},
      {Suit(kKreuz), kGrand},     {kNull, kGrand},           {kGrand, kNull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "before " << c.before.trumpSuit << "/" << c.before.kind << ", source "
                                    << c.source.trumpSuit << "/" << c.source.kind);
    Table dst(c.before);
    Table src(c.source);
    // The source has a trump and another card out, the copy a trick of its own.
    src.b.BeginTurn(0);
    ASSERT_TRUE(src.b.PlayCardCode(0, Cd("XB"), 12));
    // In Null the Kreuz Bube is a Kreuz card: seat 1 follows with its Kreuz König.
    src.b.BeginTurn(1);
    ASSERT_TRUE(src.b.PlayCardCode(1, c.source.kind == kSkatNull ? Cd("XK") : Cd("PB"), 12));
    dst.b.BeginTurn(0);
    ASSERT_TRUE(dst.b.PlayCardCode(0, Cd("PA"), 12));
    // Answers the copy keeps with what it read, asked before the copy.
    (void)dst.b.PlayedTrumpCount();
    (void)dst.b.TrickWinningCard();
    dst.b.Assign(src.b);
    EXPECT_EQ(dst.Image(), src.Image());
    EXPECT_TRUE(dst.b.Game() == src.b.Game());
    EXPECT_EQ(dst.b.TrumpCardBits(), src.b.TrumpCardBits());
    for (int card = 1; card <= 32; ++card) {
      const Card k = static_cast<Card>(card);
      EXPECT_EQ(dst.b.IsTrump(k), src.b.IsTrump(k)) << card;
      EXPECT_EQ(dst.b.NextLowerCard(k), src.b.NextLowerCard(k)) << card;
      EXPECT_EQ(dst.b.CardsAtOrBelow(k), src.b.CardsAtOrBelow(k)) << card;
      EXPECT_EQ(dst.b.CountHigherCardsOut(1, k), src.b.CountHigherCardsOut(1, k)) << card;
    }
    EXPECT_EQ(dst.b.PlayedTrumpCount(), src.b.PlayedTrumpCount());
    EXPECT_EQ(dst.b.TrickWinningCard(), src.b.TrickWinningCard());
    // Both play on alike.
    dst.b.BeginTurn(2);
    src.b.BeginTurn(2);
    const Card third = c.source.kind == kSkatNull ? Cd("X9") : Cd("KB");
    ASSERT_TRUE(dst.b.PlayCardCode(2, third, 12));
    ASSERT_TRUE(src.b.PlayCardCode(2, third, 12));
    EXPECT_EQ(dst.Image(), src.Image());
  }
}

TEST(SkatBlock, FieldsLandAtTheirOffsets) {
  Table t(Suit(kHerz));
  t.b.goneMasks[7] = 0x0102;
  t.b.counters[2][19] = 0x0304;
  t.b.skatPoints = 0x0506;
  t.b.currentBid = 0x0708;
  t.b.skatReserved[48] = 0x090a;
  std::array<uint8_t, skat_player::kSkatBlockSize> block{};
  skat_player::WriteSkatBlock(t.b, block.data());
  EXPECT_EQ(platform::LoadI16(block.data(), 0), 3);
  EXPECT_EQ(platform::LoadI16(block.data(), 2 + 14), 0x0102);
  EXPECT_EQ(platform::LoadI16(block.data(), 18 + 2 * 40 + 38), 0x0304);
  EXPECT_EQ(platform::LoadI16(block.data(), 138), 0x0506);
  EXPECT_EQ(platform::LoadI16(block.data(), 140), 0x0708);
  EXPECT_EQ(platform::LoadI16(block.data(), 238), 0x090a);
  SkatBrain other;
  skat_player::ReadSkatBlock(other, block.data());
  EXPECT_EQ(other.currentBid, 0x0708);
  EXPECT_EQ(other.CurrentBid(), 0x0708);
  EXPECT_EQ(other.counters[2][19], 0x0304);
}

TEST(SkatKnowledge, FailingToFollowProvesTheVoid) {
  Table t(Suit(kHerz));
  // Plays whole tricks: the cards in seat order from the leader.
  auto trick = [&](int lead, std::initializer_list<std::string_view> cards) {
    t.b.leader = static_cast<int16_t>(lead);
    int seat = lead;
    for (auto c : cards) {
      t.b.BeginTurn(seat);
      ASSERT_TRUE(t.b.MayPlayCard(seat, Cd(c))) << c;
      ASSERT_TRUE(t.b.PlayCardCode(seat, Cd(c), kPersonReason)) << c;
      seat = (seat + 1) % 3;
    }
    t.b.EndTrick();
  };
  trick(1, {"KA", "KK", "K10"});  // seat 0 plays its only Karo
  EXPECT_EQ(t.b.leader, 1);
  trick(1, {"XK", "X10", "XA"});
  EXPECT_EQ(t.b.leader, 0);
  trick(0, {"P7", "P10", "P9"});
  EXPECT_EQ(t.b.knowledge[0].voidPercent[kKaro], 0);
  // Seat 1 leads Karo again: seat 0 cannot follow and throws the Pik As.
  t.b.leader = 1;
  t.b.BeginTurn(1);
  ASSERT_TRUE(t.b.PlayCardCode(1, Cd("K9"), kPersonReason));
  t.b.BeginTurn(2);
  ASSERT_FALSE(t.b.MayPlayCard(2, Cd("P8")));  // seat 2 still holds Karo
  ASSERT_TRUE(t.b.PlayCardCode(2, Cd("K8"), kPersonReason));
  t.b.BeginTurn(0);
  ASSERT_TRUE(t.b.MayPlayCard(0, Cd("PA")));
  ASSERT_TRUE(t.b.PlayCardCode(0, Cd("PA"), kPersonReason));
  EXPECT_EQ(t.b.knowledge[0].voidPercent[kKaro], 100);
  EXPECT_NE(t.b.knowledge[0].voidBits & 1, 0);
  EXPECT_EQ(t.b.CurrentTrickWinner(0), 1);
  // A later, lower estimate leaves the proven void alone.
  t.b.SetSuitEstimate(0, 30, kKaro);
  EXPECT_EQ(t.b.knowledge[0].voidPercent[kKaro], 100);
}

// Seeded whole deals with random legal cards: every card leaves its hand
// once, every trick has one winner, and the card points add up to 120.
TEST(SkatDeals, RandomLegalDealsKeepTheBooks) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  const GameChoice games[] = {Suit(kKaro), Suit(kHerz), Suit(kPik), Suit(kKreuz), kGrand, kNull, kRamsch};
  for (int deal = 0; deal < 140; ++deal) {
    Card deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = static_cast<Card>(i + 1);
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[next() % (i + 1)]);
    SkatBrain b;
    b.InitSkat(nullptr);
    b.NewDeal(false);
    for (int s = 0; s < 3; ++s) {
      for (int i = 0; i < 10; ++i) b.seats[s].hand[i] = deck[s * 10 + i];
      b.seats[s].seatKind = static_cast<int16_t>(1 + next() % 29);
    }
    const GameChoice game = games[deal % 7];
    const int declarer = deal % 3;
    b.StartSkatGame(game, declarer, deck[30], deck[31]);
    b.skatPoints = static_cast<int16_t>(CardPoints(deck[30]) + CardPoints(deck[31]));
    b.leader = static_cast<int16_t>(next() % 3);
    int tricksWon = 0;
    for (int trick = 0; trick < 10; ++trick) {
      int seat = b.leader;
      for (int k = 0; k < 3; ++k) {
        b.BeginTurn(seat);
        Card legal[10];
        int n = 0;
        for (int i = 0; i < 10; ++i)
          if (b.seats[seat].hand[i] && b.MayPlayCard(seat, b.seats[seat].hand[i])) legal[n++] = b.seats[seat].hand[i];
        ASSERT_GT(n, 0) << "deal " << deal << " trick " << trick;
        const Card card = legal[next() % n];
        ASSERT_TRUE(b.PlayCardCode(seat, card, 1 + static_cast<int>(next() % 59)));
        seat = b.NextSeat(seat);
      }
      const int winner = b.CurrentTrickWinner(b.PreviousSeat(b.leader));
      ASSERT_GE(winner, 0);
      b.EndTrick();
      EXPECT_EQ(b.leader, winner);
      ++tricksWon;
    }
    int points = 0, tricks = 0;
    for (int s = 0; s < 3; ++s) {
      points += b.pointsTaken[s];
      tricks += b.tricksWon[s];
      for (int i = 0; i < 12; ++i) EXPECT_EQ(b.seats[s].hand[i], 0);
      for (int e = 0; e < 5; ++e) EXPECT_EQ(b.seats[s].counts[e], 0) << deal;
      EXPECT_EQ(platform::LoadI16(b.Log(s), 0), 10);
    }
    EXPECT_EQ(tricks, tricksWon);
    EXPECT_EQ(points + b.skatPoints, 120) << deal;
    EXPECT_EQ(b.trickNumber, 11);
    EXPECT_GE(b.PointsNeeded(declarer), 0);
  }
}
