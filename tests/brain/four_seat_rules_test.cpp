/*
 * Checks the card rules of a FourSeatBrain against answers written out by hand: who wins a trick,
 * how cards rank, how large the suits are, and how a hand is counted and sorted. The Table helper
 * lays a trick from seat 0 and asks for its winner, so a winning seat is also the card's place in
 * the list. KindCases supplies the ranked trumps that several tests share, and the sorting tests
 * compare ArrangeHand with a separately written walk. Rule records are attached after the game is
 * set, and only in the tests of optional rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brain/four_seat_brain.h"
#include "platform/core/rule_records.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cards;
using testcards::Cd;

namespace {

// A four-seat brain with the given game and no rule record.
struct Table {
  FourSeatBrain b;
  explicit Table(GameChoice game) {
    b.Initialise();
    b.NewDeal(false);
    b.SetGame(game);
  }
  // The winner of a trick led by seat 0 with the given cards.
  int Winner(const std::vector<Card>& cards) {
    // Takes one to four cards. Seat 0 leads, so cards[s] belongs to seat s and the last card's
    // index is the last seat that has played: two cards ask CurrentTrickWinner(1).
    b.leader = 0;
    // Seats without a card are set to 0, since one Table plays many tricks and a card left from a
    // longer trick would otherwise stay on the table.
    for (int s = 0; s < 4; ++s) b.trickCards[s] = s < static_cast<int>(cards.size()) ? cards[s] : 0;
    return b.CurrentTrickWinner(static_cast<int>(cards.size()) - 1);
  }
};

// One kind of game with its trumps, each code listed once although the deck holds two copies. A
// trumpSuit of 4 stands for no suit.
struct KindCase {
  const char* name;
  GameChoice game;
  std::vector<Card> trumpsHighFirst;
};

// Each list must be complete and in strict order: the front is tested as the top trump, the back
// as the lowest, and the suit count test treats every card missing from a list as plain.
std::vector<KindCase> KindCases() {
  return {
      {"normal", {kKaro, 1}, Cards({"H10", "XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB", "KA", "K10", "KK", "K9"})},
      {"hochzeit", {kKaro, 0x2000}, Cards({"H10", "XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB", "KA", "K10", "KK", "K9"})},
      {"reines Farbsolo Kreuz", {kKreuz, 2}, Cards({"XA", "X10", "XK", "XD", "XB", "X9"})},
      {"Farbsolo Pik", {kPik, 4}, Cards({"H10", "XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB", "PA", "P10", "PK", "P9"})},
      {"Bubensolo", {4, 8}, Cards({"XB", "PB", "HB", "KB"})},
      {"Damensolo", {4, 16}, Cards({"XD", "PD", "HD", "KD"})},
      {"Farb-Buben-Solo Herz", {kHerz, 32}, Cards({"XB", "PB", "HB", "KB", "HA", "H10", "HK", "HD", "H9"})},
      {"Farb-Damen-Solo Karo", {kKaro, 64}, Cards({"XD", "PD", "HD", "KD", "KA", "K10", "KK", "KB", "K9"})},
      {"Bube-Koenig-Solo", {4, 256}, Cards({"XB", "PB", "HB", "KB", "XK", "PK", "HK", "KK"})},
      {"Dame-Buben-Solo", {4, 512}, Cards({"XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB"})},
      {"Bube-Damen-Solo", {4, 1024}, Cards({"XB", "PB", "HB", "KB", "XD", "PD", "HD", "KD"})},
      {"Koenigsolo", {4, 2048}, Cards({"XK", "PK", "HK", "KK"})},
      {"Dame-Bube-Koenig-Solo", {4, 4096}, Cards({"XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB", "XK", "PK", "HK", "KK"})},
      {"normal trumps", {kKaro, 0x20000}, Cards({"XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB", "KA", "K10", "KK", "K9"})},
  };
}

}  // namespace

TEST(FourSeatRules, TrumpsRankAsWritten) {
  for (const KindCase& c : KindCases()) {
    Table t(c.game);
    const auto& list = c.trumpsHighFirst;
    for (Card card : list) EXPECT_TRUE(t.b.IsTrump(card)) << c.name << " " << int(card);
    // Every pair is tried, 78 of them for a list of 13, so a single swapped rank cannot hide
    // behind correct neighbours.
    for (size_t i = 0; i < list.size(); ++i) {
      for (size_t j = i + 1; j < list.size(); ++j) {
        // The higher trump must win from the second seat and also when it is led, which rules out
        // an answer that merely favours the first or the last card.
        EXPECT_EQ(t.Winner({list[j], list[i]}), 1) << c.name << ": " << int(list[i]) << " over " << int(list[j]);
        EXPECT_EQ(t.Winner({list[i], list[j]}), 0) << c.name << ": " << int(list[i]) << " led";
        EXPECT_EQ(t.b.HigherCard(list[i], list[j]), list[i]) << c.name;
        EXPECT_EQ(t.b.HigherCard(list[j], list[i]), list[i]) << c.name;
      }
    }
    // Top and lowest trump of the kind.
    EXPECT_EQ(t.b.TopCardOfSuit(kTrumpSuit), list.front()) << c.name;
    EXPECT_EQ(t.b.LowestTrumpCard(c.game.trumpSuit, c.game.kind), list.back()) << c.name;
  }
}

TEST(FourSeatRules, PlainCardsNeverBeatTrumpsAndOffSuitNeverWins) {
  for (const KindCase& c : KindCases()) {
    Table t(c.game);
    const Card lowTrump = c.trumpsHighFirst.back();
    // A plain suit lead: find a plain As and a plain seven of another suit.
    Card plainLead = 0, otherAs = 0;
    // Code 0 means no card, so it doubles as "not found yet" and ends the loop at the first suit
    // whose seven is plain.
    for (int s = 0; s < 4 && !plainLead; ++s)
      if (!t.b.IsTrump(MakeCard(s, kPos7))) plainLead = MakeCard(s, kPos7);
    // This loop has no early exit: the last plain As outside the led suit is kept. It must differ
    // in suit from plainLead, or it would follow suit and win by rank.
    for (int s = 0; s < 4; ++s) {
      const Card as = MakeCard(s, kPosAs);
      if (!t.b.IsTrump(as) && RawSuit(as) != RawSuit(plainLead)) otherAs = as;
    }
    ASSERT_NE(plainLead, 0) << c.name;
    EXPECT_EQ(t.Winner({plainLead, lowTrump}), 1) << c.name;
    EXPECT_EQ(t.Winner({lowTrump, MakeCard(RawSuit(plainLead), kPosAs)}), 0) << c.name;
    // Three copies of an As are more than the deck holds, but they put an off-suit As in every
    // following seat, and the led seven must still win.
    if (otherAs && !t.b.IsTrump(otherAs)) { EXPECT_EQ(t.Winner({plainLead, otherAs, otherAs, otherAs}), 0) << c.name; }
  }
}

TEST(FourSeatRules, EqualCardsGoToTheFirstPlayed) {
  Table t({kKaro, 1});
  // Seats 1 and 2 both play the Kreuz Dame, the highest trump here, and the earlier seat 1 takes
  // the trick. The next two lines repeat this for a plain As and for the Herz 10.
  EXPECT_EQ(t.Winner({Cd("H9"), Cd("XD"), Cd("XD"), Cd("K9")}), 1);
  EXPECT_EQ(t.Winner({Cd("PA"), Cd("PA"), Cd("P10"), Cd("P9")}), 0);
  EXPECT_EQ(t.Winner({Cd("H10"), Cd("XD"), Cd("H10"), Cd("K9")}), 0);
  EXPECT_TRUE(t.b.CardBeats(Cd("H10"), Cd("H10")));
}

TEST(FourSeatRules, SecondHerzTenWinsUnderItsRule) {
  std::vector<uint8_t> rules(platform::DoppelkopfRules::kSize, 0);
  // The record is zero apart from this byte, so the changed answers below come from this rule
  // alone. The trick is the one seat 0 wins without the rule; now seat 2 wins it.
  rules[platform::DoppelkopfRules::kSecondHerzTenWins] = 1;
  Table t({kKaro, 1});
  t.b.AttachRules(rules.data());
  EXPECT_EQ(t.Winner({Cd("H10"), Cd("XD"), Cd("H10"), Cd("K9")}), 2);
  EXPECT_FALSE(t.b.CardBeats(Cd("H10"), Cd("H10")));
}

TEST(FourSeatRules, SauAndSupersauTopTheTrumps) {
  std::vector<uint8_t> rules(platform::DoppelkopfRules::kSize, 0);
  rules[platform::DoppelkopfRules::kSupersauCard] = 3;  // Karo 9
  Table t({kKaro, 1});
  t.b.AttachRules(rules.data());
  // The holder is a seat number, and Winner gives the third card to seat 2, so the Karo As is
  // played by the seat that holds the Sau.
  t.b.sauHolder = 2;
  EXPECT_EQ(t.Winner({Cd("H10"), Cd("XD"), Cd("KA"), Cd("PD")}), 2);
  // HigherCard is given no seat, yet it must also rank the Karo As above the Herz 10 once a Sau
  // holder is set.
  EXPECT_EQ(t.b.HigherCard(Cd("H10"), Cd("KA")), Cd("KA"));
  t.b.supersauHolder = 3;
  EXPECT_EQ(t.Winner({Cd("H10"), Cd("XD"), Cd("KA"), Cd("K9")}), 3);
  EXPECT_EQ(t.b.HigherCard(Cd("KA"), Cd("K9")), Cd("K9"));
  // Seat 1 holds a Karo As here, the card that topped the Herz 10 above, and still nothing may
  // count as higher than the Supersau card.
  t.b.seats[1].hand[0] = Cd("KA");
  EXPECT_EQ(t.b.CountHigherCardsOut(1, Cd("K9")), 0);
}

TEST(FourSeatRules, TopCardOfABadSuitIsRefused) {
  Table t({kKaro, 1});
  // Suits run from 0 to 3 with 4 for trump, so 5 and -1 lie just outside the range on either side.
  // The refusal is -1, not the empty card 0.
  EXPECT_EQ(t.b.TopCardOfSuit(5), -1);
  EXPECT_EQ(t.b.TopCardOfSuit(-1), -1);
  EXPECT_EQ(t.b.TopCardOfSuit(kPik), Cd("PA"));
}

TEST(FourSeatRules, NextLowerCardWalksTheNormalGameTrumps) {
  Table t({kKaro, 1});
  const auto order = Cards({"H10", "XD", "PD", "HD", "KD", "XB", "PB", "HB", "KB", "KA", "K10", "KK", "K9"});
  for (size_t i = 0; i + 1 < order.size(); ++i) EXPECT_EQ(t.b.NextLowerCard(order[i]), order[i + 1]) << i;
  // The chain ends at the lowest trump and does not run on into a plain suit.
  EXPECT_EQ(t.b.NextLowerCard(order.back()), -1);
  // Plain Herz: As, then Koenig, then 9 (Herz 10, Dame and Bube are trumps).
  EXPECT_EQ(t.b.NextLowerCard(Cd("HA")), Cd("HK"));
  EXPECT_EQ(t.b.NextLowerCard(Cd("HK")), Cd("H9"));
  EXPECT_EQ(t.b.NextLowerCard(Cd("H9")), -1);
}

TEST(FourSeatRules, SuitSizesOfTheDoubleDeck) {
  Table t({kKaro, 1});
  // Sizes count both copies. In the normal game 13 trump codes give 26, and Herz keeps As, Koenig
  // and 9, so 6. In the Herz game of kind 4 the Herz 10 is counted once, as top trump: 1 + 4 Damen
  // + 4 Buben + 3 Herz cards make 12 codes, so 24. Kind 128 has no trumps, which leaves Herz all
  // 12 cards.
  const struct {
    int suit, trump;
    uint32_t kind;
    int size;
  } table[] = {{4, kKaro, 1, 26}, {kHerz, kKaro, 1, 6}, {kPik, kKaro, 1, 8},  {4, kHerz, 4, 24}, {kPik, kKreuz, 2, 12},
               {4, 4, 8, 8},     {kPik, 4, 8, 10},     {4, kPik, 32, 18},     {4, 4, 256, 16},  {kHerz, 4, 4096, 6},
               {4, 4, 128, 0}, {kHerz, 4, 128, 12}};
  for (const auto& row : table)
    EXPECT_EQ(t.b.SuitSizeInDeck(row.suit, row.trump, row.kind), row.size) << row.suit << " " << row.kind;
}

// The placing order written out card by card: special cards, the trump
// ranks from Kreuz down, then every suit from its As down.
std::vector<Card> ArrangedByWalk(const FourSeatBrain& b, const Card* hand, int count, int trumpSuit, uint32_t kind,
                                 bool herzBeforePik, bool trumpSuitWithTrumps) {
  // Indexed directly by card code, 1 to 32. Placing a card uses up its copies, so a trump set down
  // early is not placed again when its suit is walked.
  int copies[33] = {};
  for (int i = 0; i < count; ++i)
    if (IsValidCard(hand[i])) ++copies[hand[i]];
  std::vector<Card> sorted(static_cast<size_t>(count), 0);
  // Filling runs from the highest place down, so empty places gather at the front: five cards in
  // seven places fill 6 to 2 and leave 0 and 1 empty. Without nines the top two places stay 0, and
  // a 12-place hand starts at place 9.
  int index = b.WithoutNines() ? count - 3 : count - 1;
  auto place = [&](Card c) {
    while (copies[c] > 0 && index >= 0) {
      sorted[static_cast<size_t>(index--)] = c;
      --copies[c];
    }
  };
  const uint32_t k = kind & kGameKindBits;
  const bool herzTen = b.HerzTenIsTrump(GameChoice{trumpSuit, kind});
  if (herzTen && (k == 0 || k == 1 || k == 4 || k == 32 || k == 64 || k == 0x2000 || k == 0x20000)) place(kHerzTen);
  const RankList ranks = b.TrumpRanksForKind(kind);
  // Ranks form the outer loop, so all four suits of one rank come before the next rank. The As
  // needs translating because its rank index is not the position MakeCard expects.
  for (int i = 0; i < ranks.count; ++i)
    for (int suit = kKreuz; suit >= kKaro; --suit)
      place(MakeCard(suit, ranks.ranks[i] == kRankAs ? kPosAs : ranks.ranks[i]));
  auto placeSuit = [&](int suit) {
    if (suit < 0 || suit > 3) return;
    for (int pos = kPosAs; pos >= b.LowestRankInDeck(); --pos) place(MakeCard(suit, pos));
  };
  // These are the kinds in which a whole suit can be trump. The list has kind 2 in addition to the
  // kinds that may place the Herz 10 first.
  const bool trumpSuitKind = k == 0 || k == 1 || k == 2 || k == 4 || k == 32 || k == 64 || k == 0x2000 || k == 0x20000;
  if (trumpSuitWithTrumps && trumpSuitKind) placeSuit(trumpSuit);
  placeSuit(kKreuz);
  // "Before" is meant from place 0 upwards. As the walk fills downwards, Herz must be placed after
  // Pik to end up in front of it.
  if (!herzBeforePik) placeSuit(kHerz);
  placeSuit(kPik);
  if (herzBeforePik) placeSuit(kHerz);
  placeSuit(kKaro);
  return sorted;
}

TEST(FourSeatRules, ArrangeHandPlacesCardsInTheOrderOfTheWalk) {
  // Random hands of the double deck (with gaps, doubles and sevens and
  // eights the deck does not hold) under every kind of game and both orders.
  const uint32_t kinds[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 0x2000, 0x20000};
  // A fixed seed makes every run use the same hands, so a reported round can be repeated. The
  // unsigned multiplication wraps by definition, and the mask keeps the value non-negative before
  // the remainder is taken.
  uint32_t state = 4711;
  auto next = [&](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF) % n;
  };
  Table t({kKaro, 1});
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const uint32_t kind = kinds[round % std::size(kinds)];
    // Gives 0 to 4, where 4 is no suit, independently of the kind. Suit games without a trump suit
    // are therefore compared too.
    const int trump = next(5);
    const int count = 6 + next(7);
    Card hand[12] = {};
    // About one place in six is empty. The codes cover all 32, and places from count on stay 0.
    for (int i = 0; i < count; ++i) hand[i] = next(6) == 0 ? Card{0} : static_cast<Card>(1 + next(32));
    for (int flags = 0; flags < 4; ++flags) {
      const bool herzBeforePik = flags & 1, withTrumps = flags & 2;
      const std::vector<Card> expected = ArrangedByWalk(t.b, hand, count, trump, kind, herzBeforePik, withTrumps);
      Card arranged[12];
      std::copy(hand, hand + 12, arranged);
      t.b.ArrangeHand(arranged, count, trump, kind, herzBeforePik, withTrumps);
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(arranged[i], expected[static_cast<size_t>(i)]) << "round " << round << " place " << i;
      ++compared;
    }
  }
  // 400 rounds with four flag combinations each.
  EXPECT_EQ(compared, 1600);
}

TEST(FourSeatRules, ArrangeHandSortsSuitsThenTrumps) {
  Table t({kKaro, 1});
  Card hand[12];
  const auto cards = Cards({"XD", "H9", "KA", "PA", "H10", "XA", "K9", "HK", "PB", "X9", "P9", "KD"});
  std::copy(cards.begin(), cards.end(), hand);
  // The last flag keeps the Karo cards next to the other trumps, at places 6 and 7. Without it the
  // walk would put them last, at places 0 and 1.
  t.b.ArrangeHand(hand, 12, kKaro, 1, true, true);
  const auto expected = Cards({"H9", "HK", "P9", "PA", "X9", "XA", "K9", "KA", "PB", "KD", "XD", "H10"});
  for (int i = 0; i < 12; ++i) EXPECT_EQ(hand[i], expected[i]) << i;
}

TEST(FourSeatRules, ArrangeHandPlacesThirdCopiesAndFullHandsLikeTheWalk) {
  // Hands no deal gives (three or four copies of a code, more cards than
  // places) are placed in the same order as any other hand.
  const std::vector<std::vector<Card>> hands = {
      Cards({"XD", "XD", "XD", "KA", "H10", "P9", "P9", "P9", "HK", "KB", "XA", "H10"}),
      Cards({"KA", "KA", "KA", "KA", "HD", "HD", "H9", "XB", "XB", "X10", "PK", "K9"}),
      Cards({"H10", "H10", "H10", "PA", "PA", "KD", "KD", "HB", "X9", "X9", "X9", "X9"}),
  };
  for (const KindCase& c : KindCases()) {
    Table t(c.game);
    for (const auto& cards : hands) {
      // With 7, only the first seven cards take part. In the normal game the first hand then
      // becomes, from place 0: P9, P9, KA, XD, XD, XD, H10.
      for (int count : {12, 7}) {
        const std::vector<Card> expected =
            ArrangedByWalk(t.b, cards.data(), count, c.game.trumpSuit, c.game.kind, true, true);
        Card arranged[12];
        std::copy(cards.begin(), cards.end(), arranged);
        t.b.ArrangeHand(arranged, count, c.game.trumpSuit, c.game.kind, true, true);
        for (int i = 0; i < count; ++i)
          EXPECT_EQ(arranged[i], expected[static_cast<size_t>(i)]) << c.name << " count " << count << " place " << i;
      }
    }
  }
}

TEST(FourSeatRules, SuitCountsOfAHandFollowTheTrumpsOfTheKind) {
  // The trumps are the cards each kind lists, the rest count by their suit:
  // the deck's 24 codes in two hands, and a hand of six doubled cards.
  std::vector<std::vector<Card>> hands(2);
  // Codes below the 9 are skipped. The first 12 codes kept fill one hand and the other 12 the
  // second, so each deck code is counted exactly once per kind.
  for (int c = 1; c <= 32; ++c)
    if (Position(static_cast<Card>(c)) >= kPos9) hands[hands[0].size() < kHandPlaces ? 0 : 1].push_back(static_cast<Card>(c));
  hands.push_back(Cards({"XD", "XD", "H10", "H10", "KA", "KA", "P9", "P9", "HK", "HK", "XB", "XB"}));
  for (const KindCase& c : KindCases()) {
    Table t(c.game);
    for (const auto& hand : hands) {
      int16_t expected[kSuitSlots] = {};
      for (Card card : hand) {
        const auto& trumps = c.trumpsHighFirst;
        // In the normal game the doubled hand gives 8 trumps (Kreuz Dame, Herz 10, Karo As, Kreuz
        // Bube), 2 Pik and 2 Herz.
        ++expected[std::find(trumps.begin(), trumps.end(), card) != trumps.end() ? kTrumpSuit : RawSuit(card)];
      }
      int16_t counts[kSuitSlots] = {};
      t.b.CountSuitsForGame(hand.data(), kHandPlaces, c.game.trumpSuit, c.game.kind, counts);
      for (int s = 0; s < kSuitSlots; ++s) EXPECT_EQ(counts[s], expected[s]) << c.name << " suit " << s;
    }
  }
}
