/*
 * Checks the party bookkeeping: what a seat believes about the others, the table of seats by
 * party, the lists a deciding seat works with, and the points and announcements counted by side.
 * The fixture makes seats 0 and 2 Re through their flags but leaves the party table to the tests.
 * Places 0 and 1 of that table are for Re, 2 and 3 for Kontra. Tests of sums and announcements
 * fill it by hand first, because the sides are taken from it.
 */
#include <gtest/gtest.h>

#include "brain/four_seat_brain.h"

using namespace brain;

namespace {
struct Parties {
  FourSeatBrain b;
  Parties() {
    b.Initialise();
    b.NewDeal(false);
    b.SetGame({kKaro, 1});
    b.seats[0].partyFlag = 1;
    b.seats[2].partyFlag = 1;
  }
};
}  // namespace

TEST(Opinions, AdjustClampsAndKeepsCertainty) {
  Parties p;
  // Adding stops at 95 on either side: 90 + 10 gives 95, not 100. A stored 100 or -100 means
  // certain and is not moved, so -100 + 50 stays -100.
  const struct {
    int start, delta, result;
  } table[] = {{90, 10, 95}, {-90, -10, -95}, {100, 10, 100}, {-100, 50, -100}, {20, -30, -10}};
  for (const auto& row : table) {
    p.b.seats[1].opinions[3] = static_cast<int16_t>(row.start);
    p.b.AdjustOpinion(1, 3, row.delta);
    EXPECT_EQ(p.b.seats[1].opinions[3], row.result) << row.start << " " << row.delta;
  }
}

TEST(Opinions, SetOpinionMovesTowardsTheValueAndCompletes) {
  Parties p;
  p.b.SetOpinion(1, 2, 40);
  EXPECT_EQ(p.b.seats[1].opinions[2], 40);
  p.b.SetOpinion(1, 2, 30);  // lower than the opinion: moves by +10
  EXPECT_EQ(p.b.seats[1].opinions[2], 50);
  // Against an opinion of 50, a value of the other sign is taken over as it stands.
  p.b.SetOpinion(1, 2, -20);
  EXPECT_EQ(p.b.seats[1].opinions[2], -20);
  // Two certain opponents make the remaining seat a certain partner.
  p.b.SetOpinion(1, 0, -100);
  p.b.SetOpinion(1, 2, -100);
  EXPECT_EQ(p.b.seats[1].opinions[3], 100);
}

TEST(PartyTable, SecondReSeatFillsKontraInSeatOrder) {
  Parties p;
  EXPECT_FALSE(p.b.AssignParty(2, true));
  EXPECT_EQ(p.b.partyTable[0], 2);
  // The second Re seat completes the table: Re stands in the order of assignment, 2 then 0, and
  // the remaining seats 1 and 3 follow as Kontra.
  EXPECT_TRUE(p.b.AssignParty(0, true));
  EXPECT_EQ(p.b.partyTable[1], 0);
  EXPECT_EQ(p.b.partyTable[2], 1);
  EXPECT_EQ(p.b.partyTable[3], 3);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(p.b.seats[s].opinions[0], p.b.seats[s].partyFlag ? 100 : -100);
  EXPECT_TRUE(p.b.ArePartiesKnown());
  const int16_t before = p.b.seats[1].opinions[2];
  EXPECT_TRUE(p.b.AssignParty(1, false));  // known: nothing changes
  EXPECT_EQ(p.b.seats[1].opinions[2], before);
  EXPECT_TRUE(p.b.IsInPartyTable(3));
  EXPECT_FALSE(p.b.IsInPartyTable(-1));
}

TEST(PartyLists, SilentKontraTellPutsItsSeatOnTheKontraList) {
  // Seat 3 hesitated as a Kontra seat (tell 3 when it did not lead, 12 when
  // it led); a deciding seat that knows the matching waiting convention
  // counts seat 3 as Kontra, one that does not learns nothing from it.
  const struct {
    int tell;
    int convention;  // the deciding seat's switch word (17 or 19), 0 none
    int16_t kontra0;
  } table[] = {{3, 19, 3}, {12, 17, 3}, {3, 0, -1}, {3, 17, -1}, {12, 19, -1}};
  for (const auto& row : table) {
    Parties p;
    if (row.convention != 0) {
      p.b.SetAiWord(0, row.convention, 1);
      p.b.SetAiWord(0, row.convention + 1, 5);
    }
    p.b.announce.tellSeat = 3;
    p.b.announce.kontraSideTell = static_cast<int16_t>(row.tell);
    p.b.UpdatePartyKnowledge(0);
    EXPECT_EQ(p.b.kontraList[0], row.kontra0) << row.tell << " " << row.convention;
    EXPECT_EQ(p.b.kontraList[1], -1) << row.tell << " " << row.convention;
    // The deciding seat lists itself, being Re by its own flag.
    EXPECT_EQ(p.b.reList[0], 0) << row.tell << " " << row.convention;
    EXPECT_EQ(p.b.reList[1], -1) << "the tell names no Re seat";
  }
}

TEST(PartyTable, PartyPointsSumTheSide) {
  Parties p;
  p.b.partyTable[0] = 0;
  p.b.partyTable[1] = 2;
  p.b.partyTable[2] = 1;
  p.b.partyTable[3] = 3;
  p.b.pointsTaken[0] = 30;
  p.b.pointsTaken[1] = 11;
  p.b.pointsTaken[2] = 25;
  p.b.pointsTaken[3] = 4;
  p.b.decidingSeat = 1;
  // Seats 0 and 2 give 30 + 25 = 55, seats 1 and 3 give 11 + 4 = 15.
  EXPECT_EQ(p.b.PartyPoints(0), 55);
  EXPECT_EQ(p.b.PartyPoints(3), 15);
}

TEST(Announcements, FindHighestAndPartner) {
  Parties p;
  p.b.partyTable[0] = 0;
  p.b.partyTable[1] = 2;
  p.b.partyTable[2] = 1;
  p.b.partyTable[3] = 3;
  auto add = [&](int kind, int seat, int timing) {
    AnnouncementEntry& e = p.b.announcements[p.b.announcementCount++];
    e.words[0] = static_cast<int16_t>(kind);
    e.words[1] = static_cast<int16_t>(seat);
    e.words[3] = static_cast<int16_t>(timing);
  };
  add(1, 0, 1);
  add(0, 3, 2);
  add(2, 0, 2);
  int kind, weight;
  // Seat 0 has two entries and the higher kind is reported. The weights fit kind plus timing: 2 +
  // 2 = 4 here and 0 + 2 = 2 for seat 3. Kind 0 is a real announcement; -1 means none.
  p.b.FindAnnouncement(0, &kind, &weight);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(weight, 4);
  p.b.FindAnnouncement(3, &kind, &weight);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(weight, 2);
  p.b.FindAnnouncement(1, &kind, &weight);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(weight, -1);
  EXPECT_EQ(p.b.HighestPartyAnnouncement(true), 2);
  EXPECT_EQ(p.b.HighestPartyAnnouncement(false), 0);
  EXPECT_EQ(p.b.PartnerAnnouncement(2), 2);
  EXPECT_EQ(p.b.PartnerAnnouncement(1), 0);
  EXPECT_EQ(p.b.PartnerAnnouncement(0), -1);
}

TEST(Announcements, PointsNeededOfTheFourSeatGame) {
  Parties p;
  p.b.partyTable[0] = 0;
  p.b.partyTable[1] = 2;
  p.b.partyTable[2] = 1;
  p.b.partyTable[3] = 3;
  p.b.reList[0] = 0;
  p.b.reList[1] = 2;
  p.b.decidingSeat = 0;
  p.b.pointsTaken[0] = 20;
  EXPECT_EQ(p.b.PointsNeeded(0), 121 - 20);
  EXPECT_EQ(p.b.PointsNeeded(1), 120);
  // With more than 121 taken the result stops at 0 instead of going to -9.
  p.b.pointsTaken[0] = 130;
  EXPECT_EQ(p.b.PointsNeeded(0), 0);
}
