/*
 * Checks how the seats' opinions of each other and the party table change once a card has been
 * laid. A test sets up a table, lays a trick from the leader on and passes the seat of the last
 * card to UpdatePartyKnowledgeAfterCard, which works on the cards and party flags stored by then.
 * An opinion runs from -100, a certain opponent, to 100, a certain partner. The last test covers a
 * convention that swaps the chosen card.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brain/four_seat_brain.h"
#include "platform/core/rule_records.h"
#include "test_cards.h"

using namespace brain;
using testcards::Cd;

namespace {

// A normal game: seats 0 and 2 are Re (they hold the Kreuz Damen).
struct Table {
  FourSeatBrain b;
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  Table() {
    b.Initialise();
    b.AttachRules(rules.data());
    b.NewDeal(false);
    b.SetGame({kKaro, 1});
    b.soloist = -1;
    b.seats[0].partyFlag = 1;
    b.seats[2].partyFlag = 1;
    b.trickNumber = 3;
    b.leader = 0;
  }
  void Trick(std::initializer_list<std::string_view> cards) {
    int s = b.leader;
    // Clearing first leaves the seats still to play at 0 when the trick is short.
    for (int i = 0; i < 4; ++i) b.trickCards[i] = 0;
    for (auto c : cards) {
      b.trickCards[s] = Cd(c);
      s = (s + 1) % 4;
    }
  }
};

}  // namespace

TEST(PartyAfterCard, AKreuzDameMakesEverySeatCertain) {
  Table t;
  t.b.seats[1].partyFlag = 1;  // seat 1 holds the other Kreuz Dame
  t.b.seats[2].partyFlag = 0;
  t.Trick({"H9", "XD"});
  t.b.UpdatePartyKnowledgeAfterCard(1);
  EXPECT_EQ(t.b.partyTable[0], 1);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(t.b.seats[s].opinions[1], t.b.seats[s].partyFlag ? 100 : -100) << s;
}

TEST(PartyAfterCard, TheSecondKreuzDameOfTheFirstReSeatIsASilentSolo) {
  Table t;
  t.b.partyTable[0] = 0;
  // Seat 0 has already shown one Kreuz Dame, so the one laid now is its second and no partner can
  // hold any. The other three seats become its opponents.
  t.b.history[0].cards[0] = kKreuzDame;
  t.Trick({"XD"});
  t.b.UpdatePartyKnowledgeAfterCard(0);
  EXPECT_EQ(t.b.soloist, 0);
  EXPECT_EQ(t.b.Game(), (GameChoice{kKaro, kKindFarbsolo}));
  EXPECT_EQ(t.b.partyTable[2], 1);
  EXPECT_EQ(t.b.partyTable[3], 2);
  EXPECT_EQ(t.b.partyTable[4], 3);

  Table h;  // in a Hochzeit nothing changes
  h.b.SetGame({kKaro, kKindHochzeit});
  h.b.partyTable[0] = 0;
  h.b.history[0].cards[0] = kKreuzDame;
  h.Trick({"XD"});
  h.b.UpdatePartyKnowledgeAfterCard(0);
  EXPECT_EQ(h.b.soloist, -1);
  EXPECT_EQ(h.b.Game().kind, kKindHochzeit);
}

TEST(PartyAfterCard, APublicPartyChangesNoOpinion) {
  Table t;
  // The first Kontra place already names seat 1, so the card tells the others nothing new.
  t.b.partyTable[2] = 1;
  t.Trick({"H9", "PA"});
  t.b.UpdatePartyKnowledgeAfterCard(1);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(t.b.seats[s].opinions[1], s == 1 ? 100 : 0);
}

TEST(PartyAfterCard, TheLeadersHerzTenMovesOpinionsByForty) {
  Table t;
  t.Trick({"H10"});
  // The led Herz 10 counts as a Kontra sign although seat 0 is Re: both Kontra seats move towards
  // it, its Re partner away.
  t.b.UpdatePartyKnowledgeAfterCard(0);
  EXPECT_EQ(t.b.seats[1].opinions[0], 40);   // Kontra seat
  EXPECT_EQ(t.b.seats[2].opinions[0], -40);  // Re seat
  EXPECT_EQ(t.b.seats[3].opinions[0], 40);
}

TEST(PartyAfterCard, ACaughtFuchsRaisesTheWinnersOpinion) {
  Table t;
  t.rules[platform::DoppelkopfRules::kFuchsCaught] = 1;
  t.Trick({"XD", "K9", "HD", "KA"});  // seat 3 plays the Karo As fourth, seat 0 wins
  t.b.decidingSeat = 3;
  t.b.UpdatePartyKnowledgeAfterCard(3);
  // Giving the Karo As to the winner speaks for a partnership with seat 0, and against one with
  // the two seats that did not win.
  EXPECT_EQ(t.b.seats[0].opinions[3], 75);
  EXPECT_EQ(t.b.seats[1].opinions[3], -45);
  EXPECT_EQ(t.b.seats[2].opinions[3], -45);
}

TEST(PlayConvention, ThePikDameShowsTheKreuzDame) {
  Table t;
  SeatRecord& r = t.b.seats[1];
  const Card hand[] = {Cd("H9"), Cd("KD"), Cd("PD"), Cd("XD"), Cd("H10")};
  for (int i = 0; i < 5; ++i) r.hand[i] = hand[i];
  int place = 2, reason = 7;
  t.b.ApplyPlayConvention(1, &place, &reason);
  EXPECT_EQ(place, 3);
  EXPECT_EQ(reason, 34);
  int other = 1, otherReason = 7;  // not the Pik Dame: unchanged
  t.b.ApplyPlayConvention(1, &other, &otherReason);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(otherReason, 7);
}
