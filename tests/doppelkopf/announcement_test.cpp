#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "brain/announce_support.h"
#include "announce_fixture.h"
#include "doko_fixture.h"

using namespace dokotest;
using namespace doppelkopf;
using namespace brain;
using namespace annotest;

// When each kind may still be announced, by the cards left in hand; without
// nines the same deadlines hold two cards earlier.
TEST(AnnouncementDeadlines, ByCardsLeftWithAndWithoutNines) {
  struct Case {
    bool withoutNines;
    int cards, kind;
    bool otherSideSaid;  // the other side has said Kontra and keine 90
    bool possible;
  } table[] = {
      {false, 12, kAnnRe, false, true},      {false, 11, kAnnRe, false, true},
      {false, 10, kAnnRe, false, false},     {false, 10, kAnnRe, true, true},
      {false, 9, kAnnRe, true, true},        {false, 8, kAnnRe, true, false},
      {false, 10, kAnnKeine90, false, true}, {false, 9, kAnnKeine90, false, false},
      {false, 9, kAnnKeine60, false, true},  {false, 8, kAnnKeine30, false, true},
      {false, 7, kAnnSchwarz, false, true},  {false, 6, kAnnSchwarz, false, false},
      {true, 10, kAnnRe, false, true},       {true, 9, kAnnRe, false, true},
      {true, 8, kAnnRe, false, false},       {true, 8, kAnnKeine90, false, true},
      {true, 7, kAnnKeine90, false, false},  {true, 5, kAnnSchwarz, false, true},
  };
  for (const Case& c : table) {
    Deal p(c.withoutNines);
    p.Parties(0, 2);
    p.b.partyTable[0] = 0;
    p.b.partyTable[1] = 2;
    p.b.partyTable[2] = 1;
    p.b.partyTable[3] = 3;
    if (c.otherSideSaid) {
      ASSERT_TRUE(p.b.MakeAnnouncement(1, kAnnKontra));
      ASSERT_TRUE(p.b.MakeAnnouncement(1, kAnnKeine90));
    }
    SetCount(p, 0, c.cards);
    EXPECT_EQ(p.b.AnnouncementPossibleNow(0, c.kind), c.possible)
        << (c.withoutNines ? "without nines, " : "") << c.cards << " cards, kind " << c.kind;
  }
}

// After a Hochzeit found its partner in the third trick, every deadline
// moves two tricks later: Re still possible with nine cards, not with eight.
TEST(AnnouncementDeadlines, HochzeitSettledInTheThirdTrick) {
  Deal p;
  p.b.SetGame(GameChoice{0, kKindHochzeit});
  p.Parties(0, 2);
  p.b.partyTable[0] = 0;
  p.b.partyTable[1] = 2;
  p.b.partyTable[2] = 1;
  p.b.partyTable[3] = 3;
  p.b.history[0].winner = 0;
  p.b.history[1].winner = 0;
  p.b.history[2].winner = 2;
  p.b.hochzeitWord = 1;
  p.b.trickNumber = 4;
  EXPECT_EQ(p.b.HochzeitTrick(), 3);
  for (auto [cards, possible] : {std::pair{9, true}, {8, false}}) {
    SetCount(p, 2, cards);
    EXPECT_EQ(p.b.AnnouncementPossibleNow(2, kAnnRe), possible) << cards;
  }
  SetCount(p, 2, 8);
  EXPECT_TRUE(p.b.AnnouncementPossibleNow(2, kAnnKeine90));
  // Before the Hochzeit is settled, nobody has an announcement to make.
  Deal open;
  open.b.SetGame(GameChoice{0, kKindHochzeit});
  open.b.partyTable[0] = 0;
  int kind = 0;
  EXPECT_FALSE(open.b.NextPossibleAnnouncement(1, &kind));
  EXPECT_EQ(kind, -1);
}

// The order of a side's announcements: its Re or Kontra first and once; a
// lower bid may be skipped, but none may come below one already made.
TEST(AnnouncementOrder, SideSaysItsPartyFirstThenHigherBidsOnly) {
  Deal p;
  p.Parties(0, 2);
  EXPECT_FALSE(p.b.MakeAnnouncement(1, kAnnKeine90));  // Kontra not said yet
  EXPECT_FALSE(p.b.MakeAnnouncement(1, kAnnRe));       // the other side's word
  EXPECT_TRUE(p.b.MakeAnnouncement(1, kAnnKontra));
  EXPECT_FALSE(p.b.MakeAnnouncement(3, kAnnKontra));   // a second Kontra
  EXPECT_TRUE(p.b.MakeAnnouncement(3, kAnnKeine60));   // keine 90 passed over
  EXPECT_FALSE(p.b.MakeAnnouncement(1, kAnnKeine90));
  EXPECT_FALSE(p.b.MakeAnnouncement(1, kAnnKeine60));
  EXPECT_TRUE(p.b.MakeAnnouncement(1, kAnnKeine30));
  EXPECT_EQ(p.b.HighestPartyAnnouncement(false), kAnnKeine30);
  EXPECT_EQ(p.b.announcementCount, 3);
}

TEST(AnnouncementOrder, ThirteenthAnnouncementIsAcceptedButNotStored) {
  Deal p;
  p.Parties(0, 2);
  p.b.announcementCount = 12;
  EXPECT_TRUE(p.b.MakeAnnouncement(0, kAnnRe));
  EXPECT_EQ(p.b.announcementCount, 12);
}

// An announcement tells every seat the announcer's party: with the second
// Re seat known, the Kontra seats are known too.
TEST(AnnouncementParties, AnnouncementsFillThePartyTable) {
  Deal p;
  p.Parties(1, 3);
  ASSERT_TRUE(p.b.MakeAnnouncement(3, kAnnRe));
  EXPECT_EQ(p.b.partyTable[0], 3);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(p.b.seats[s].opinions[3], s == 1 || s == 3 ? 100 : -100) << s;
  EXPECT_FALSE(p.b.ArePartiesKnown());
  ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnKontra));
  EXPECT_EQ(p.b.seats[2].opinions[0], 100);
  EXPECT_EQ(p.b.seats[1].opinions[0], -100);
  // One Re a side: the second Re seat's keine 90 settles both sides.
  EXPECT_FALSE(p.b.MakeAnnouncement(1, kAnnRe));
  ASSERT_TRUE(p.b.MakeAnnouncement(1, kAnnKeine90));
  EXPECT_TRUE(p.b.ArePartiesKnown());
  EXPECT_EQ(p.b.partyTable[1], 1);
  EXPECT_EQ(p.b.partyTable[2], 0);
  EXPECT_EQ(p.b.partyTable[3], 2);
  int kind, weight;
  p.b.FindAnnouncement(3, &kind, &weight);
  EXPECT_EQ(kind, kAnnRe);
  EXPECT_EQ(weight, 2);  // made with twelve cards: early
}

// Replying: a party that has not announced may still say Re or Kontra one
// card after each deadline of the other side's announcements.
TEST(AnnouncementDeadlines, ReplyStaysOpenOneCardPastTheOtherSidesDeadline) {
  struct Case {
    int otherSideHighest, cards;
    bool open;
  } table[] = {{-1, 10, false}, {0, 10, true}, {0, 9, false}, {2, 9, true}, {2, 8, false},
               {3, 8, true},    {4, 7, true},  {4, 6, false}, {5, 6, true}};
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 2);
    for (int k = 0; k <= c.otherSideHighest; k = k == 0 ? 2 : k + 1) ASSERT_TRUE(p.b.MakeAnnouncement(1, k));
    EXPECT_EQ(p.b.ReplyStillOpen(0, c.cards), c.open) << c.otherSideHighest << " " << c.cards;
  }
}

// The next possible announcement is asked again and again for one seat
// while the list, the party table and the hand change under it; every answer
// follows the state it is asked in, also when an undo rewrites the list at
// the same count. Seat 0 (Re) with nine cards can only answer a bid of
// keine 90 or more by the Kontra side; with eight cards only keine 60 or more.
TEST(AnnouncementDeadlines, NextPossibleFollowsEveryChangeOfWhatItReads) {
  Deal p;
  p.Parties(0, 2);
  p.b.partyTable[0] = 0;
  p.b.partyTable[1] = 2;
  p.b.partyTable[2] = 1;
  p.b.partyTable[3] = 3;
  SetCount(p, 0, 9);
  ASSERT_TRUE(p.b.MakeAnnouncement(1, kAnnKontra));
  struct Step {
    const char* what;
    void (*change)(Deal&);
    bool possible;
  } steps[] = {
      {"Kontra alone", [](Deal&) {}, false},
      {"asked again", [](Deal&) {}, false},
      {"the Kontra rewritten as keine 90 (same count)",
       [](Deal& d) { d.b.announcements[0].words[0] = kAnnKeine90; }, true},
      {"asked again", [](Deal&) {}, true},
      {"the bidding seat off the party table", [](Deal& d) { d.b.partyTable[2] = -1; }, false},
      {"back on it", [](Deal& d) { d.b.partyTable[2] = 1; }, true},
      {"eight cards left", [](Deal& d) { SetCount(d, 0, 8); }, false},
      {"keine 60 added",
       [](Deal& d) {
         d.b.announcements[1] = d.b.announcements[0];
         d.b.announcements[1].words[0] = kAnnKeine60;
         d.b.announcementCount = 2;
       },
       true},
      {"undone to nothing", [](Deal& d) { d.b.announcementCount = 0; }, false},
      {"keine 60 rewritten as Kontra, count as before",
       [](Deal& d) {
         d.b.announcements[1].words[0] = kAnnKontra;
         d.b.announcementCount = 2;
       },
       false},
  };
  for (const Step& st : steps) {
    st.change(p);
    int kind = -2;
    EXPECT_EQ(p.b.NextPossibleAnnouncement(0, &kind), st.possible) << st.what;
    if (st.possible) EXPECT_EQ(kind, kAnnRe) << st.what;
  }
}

// Re and keine 90 by the Re side keep the Kontra side's reply open at nine
// cards, but that opens only its Kontra: a decision that wishes keine 90
// there makes nothing, while with ten cards the bid is still in time.
TEST(AnnouncementDeadlines, ReplyCaseOpensNoHigherBidPastItsDeadline) {
  struct Case {
    int cards, kind;
    bool made;
  } table[] = {{10, kAnnKeine90, true}, {9, kAnnKeine90, false}, {9, kAnnKeine60, true}, {8, kAnnKeine60, false}};
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 1);
    for (int s = 0; s < 4; ++s) SetCount(p, s, 10);
    ASSERT_TRUE(p.b.MakeAnnouncement(2, kAnnKontra));
    ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnRe));
    ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnKeine90));
    if (c.kind == kAnnKeine60) { ASSERT_TRUE(p.b.MakeAnnouncement(2, kAnnKeine90)); }
    SetCount(p, 3, c.cards);
    const int before = p.b.announcementCount;
    EXPECT_EQ(p.b.AnnounceWithParty(3, c.kind), c.made) << c.cards << " " << c.kind;
    EXPECT_EQ(p.b.announcementCount, before + (c.made ? 1 : 0)) << c.cards << " " << c.kind;
  }
}

// The hesitation window of the waiting convention: 1.8 s up to just under
// 6 s with the default wait time of 20 tenths.
TEST(AnnouncementTells, WaitTimeWindowOfAHesitation) {
  Deal p;
  const int w = platform::DoppelkopfRules(p.rules.data()).AnnouncementWaitTime();
  ASSERT_EQ(w, 20);
  auto hesitated = [w](int tenths) { return tenths >= w * 9 / 10 && tenths < w * 3; };
  EXPECT_FALSE(hesitated(17));
  EXPECT_TRUE(hesitated(18));
  EXPECT_TRUE(hesitated(59));
  EXPECT_FALSE(hesitated(60));
}

// ---- decisions ----

// A Re seat of the basic classes whose partner said Re early backs it with
// keine 90 at once when it holds five trumps or more; with three trumps and
// nothing else it stays silent (and keeps nothing pending).
TEST(AnnouncementDecisions, BasicReSeatBacksItsPartnersEarlyRe) {
  struct Case {
    std::initializer_list<Card> hand;
    bool announces;
  } table[] = {
      {{kHerzTen, kKreuzDame, kPikDame, kHerzDame, kKaroDame, Card{4}, kPikNeun, 22, 23, kHerzNeun, 14, 27}, true},
      {{kKreuzDame, kKaroDame, Card{4}, kPikNeun, kPikNeun, 22, 23, kHerzNeun, 14, 27, 30, 31}, false},
  };
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 2);
    p.Hand(2, c.hand);
    p.Hand(0, {kHerzTen, kKreuzDame, kPikDame, kHerzDame, kKaroAs, kKaroTen, kKreuzAs, kPikAs, kHerzAs, 30, 22, 14});
    p.b.decidingSeat = 0;
    ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnRe));  // twelve cards: early
    p.b.decidingSeat = 2;
    bool wait = true;
    EXPECT_EQ(p.b.DecideAnnouncement(2, &wait), c.announces);
    EXPECT_FALSE(wait);
    EXPECT_EQ(p.b.HighestPartyAnnouncement(true), c.announces ? kAnnKeine90 : kAnnRe);
    if (c.announces) {
      int kind, weight;
      p.b.FindAnnouncement(2, &kind, &weight);
      EXPECT_EQ(kind, kAnnKeine90);
      EXPECT_EQ(p.b.partyTable[1], 2);  // the backing seat is now known as Re
    } else {
      EXPECT_EQ(p.b.announce.pending[2], -1);
    }
  }
}

TEST(AnnouncementDecisions, WishedKindBelowTheNextPossibleGivesNone) {
  int kind = 0;
  ChooseAnnouncementKind(&kind, kAnnKeine30, kAnnKeine60);
  EXPECT_EQ(kind, -1);
  ChooseAnnouncementKind(&kind, kAnnKeine90, kAnnKeine60);
  EXPECT_EQ(kind, kAnnKeine60);
}

TEST(AnnouncementDecisions, StrengthEstimateNeedsEightTrumps) {
  Deal p;
  p.Parties(0, 2);
  p.Hand(0, {kKreuzDame, kPikDame, kPikDame, kHerzDame, kKaroDame, 4, 12, kKreuzAs, kPikAs, kHerzAs, 30, 22});
  EXPECT_EQ(announce::TrumpsHeld(p.b, 0), 7);
  EXPECT_EQ(p.b.AnnouncementStrengthEstimate(0, false), 1000.0f);
  // With an eighth trump (Herz Zehn for a Pik card) the hand is rated:
  // no As missing in Pik and Kreuz; no Herz Zehn played or held beyond one.
  p.Hand(0, {kKreuzDame, kPikDame, kPikDame, kHerzDame, kKaroDame, 4, 12, kHerzTen, kKreuzAs, kPikAs, kHerzAs, 30});
  const float v = p.b.AnnouncementStrengthEstimate(0, false);
  EXPECT_LT(v, 1000.0f);
  // One Herz Zehn out (1), one Kreuz Dame out (0.5), Kreuz As and Koenig
  // without the second As (0.5).
  EXPECT_FLOAT_EQ(v, 2.0f);
}

// An As led by another seat in a suit the seat must follow counts as half a
// weakness, the Karo As (a trump As) as much as a plain As.
TEST(AnnouncementDecisions, StrengthEstimateCountsAnAsLedIntoTheSeatsSuit) {
  for (Card led : {kPikAs, Card{8}}) {
    Deal p;
    p.Parties(0, 2);
    p.Hand(0, {kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame, kKaroDame, 4, 12, kKreuzAs, kPikAs, kHerzAs, 30});
    const float alone = p.b.AnnouncementStrengthEstimate(0, true);
    ASSERT_LT(alone, 1000.0f);
    p.b.leader = 1;
    p.b.trickCards[1] = led;
    EXPECT_FLOAT_EQ(p.b.AnnouncementStrengthEstimate(0, true), alone + 0.5f) << int{led};
  }
}

// A soloist whose hand was rated as a Hochzeit (both Kreuz Damen) says Re
// in the second trick with two tricks not sure, also when it has led one of
// its Kreuz Damen already; a soloist without that rating does not.
TEST(AnnouncementDecisions, SoloistWithAHochzeitHandSaysReEarly) {
  for (bool hochzeitHand : {true, false}) {
    Deal p;
    p.Hand(0, {kKreuzDame, kPikDame, kPikDame, kHerzDame, kHerzDame, kKaroDame, kKaroDame, kHerzAs, kHerzAs,
               kPikNeun, 27});
    // No trump left outside: the other hands hold the remaining plain cards.
    p.Hand(1, {3, 3, 4, 4, 6, 6, 7, 7, 8, 8, 12});
    p.Hand(2, {11, 12, 14, 14, 15, 15, 20, 20, 22, 23, 23});
    p.Hand(3, {24, 24, 27, 28, 28, 30, 30, 31, 31, 32, 32});
    p.b.seats[0].choice = GameChoice{4, kKindDamenSolo};
    p.b.BeginPlayPhase(0, true, true);
    // Eleven cards from the first place on, as after a trick.
    for (SeatRecord& r : p.b.seats) {
      std::stable_partition(std::begin(r.hand), std::end(r.hand), [](Card c) { return c != 0; });
      p.b.CountRanksBySuit(r);
    }
    // The first trick: the soloist's other Kreuz Dame took three plain cards.
    p.MarkPlayed(kKreuzDame, 0);
    for (Card c : {Card{19}, Card{22}, Card{11}}) p.MarkPlayed(c, 1);
    p.b.trickNumber = 2;
    p.b.leader = 0;
    p.b.decidingSeat = 0;
    p.b.seats[0].fourSeatEvaluation[kCandidateCodeWord + 25] = static_cast<int16_t>(hochzeitHand ? 32 : 0);
    int kind = -1;
    EXPECT_EQ(p.b.DecideSoloist(0, &kind), hochzeitHand);
    EXPECT_EQ(kind, hochzeitHand ? kAnnRe : -1);
  }
}

// A basic Re seat wishing Re before its last moment keeps it pending and
// announces nothing when nobody of its side has spoken and it is not bold.
TEST(AnnouncementDecisions, LastMomentRuleKeepsAnEarlyWishPending) {
  Deal p;
  p.Parties(0, 2);
  p.Hand(0, {kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame, kKaroDame, 4, 12, kKreuzAs, kPikAs, kHerzAs, 30});
  int kind = kAnnRe;
  EXPECT_FALSE(p.b.AnnounceAtLastMoment(0, &kind, false));
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(p.b.announce.pending[0], kAnnRe);
  // At its last moment (second trick, eleven cards, before its card) it says it.
  p.Filler(0, 1);
  p.b.trickNumber = 2;
  kind = kAnnRe;
  EXPECT_TRUE(p.b.AnnounceAtLastMoment(0, &kind, false));
  EXPECT_EQ(kind, kAnnRe);
}

// ---- through the game model ----

namespace {

// Plays the game until seat 0 (a person) is to play with `cards` in hand,
// the computer seats playing for themselves.
void PlayUntilLocalHolds(Table& t, int cards) {
  DoppelkopfGame& g = t.game;
  DoppelkopfRulesBrain& b = *g.Brain();
  for (int trick = 0; trick < 12 && !g.IsGameOver(); ++trick) {
    while (!g.PlayToLocalSeat()) {
    }
    int counts[4];
    g.GetSeatCardCounts(counts);
    if (counts[0] == cards) return;
    bool played = false;
    for (Card c : b.seats[0].hand)
      if (c && b.MayPlayCard(0, c)) {
        ASSERT_EQ(g.PlayHumanCard(c, 0, false), 1);
        played = true;
        break;
      }
    ASSERT_TRUE(played);
    while (!g.ContinueTrickStep()) {
    }
    bool changed = false;
    g.EndOfTrick(changed);
  }
  FAIL() << "seat 0 never held " << cards << " cards at its turn";
}

}  // namespace

TEST(AnnouncementModel, PersonsLateReIsRefusedAndEarlyOneMade) {
  Table t(11);
  const uint8_t flags[4] = {0, 1, 1, 1};
  t.game.SetComputerSeats(flags);
  for (int deal = 0; deal < 20; ++deal) {
    ASSERT_NE(DealAndReserve(t.game), DealEnd::kStuck);
    if ((t.game.Brain()->Game().kind & kGameKindBits) == kKindNormal && t.game.Brain()->announcementCount == 0) break;
    FinishComputerDeal(t.game);
    t.game.EndGame();
  }
  DoppelkopfRulesBrain& b = *t.game.Brain();
  ASSERT_EQ(b.Game().kind & kGameKindBits, kKindNormal);
  int kind = -1;
  ASSERT_TRUE(t.game.NextPossibleAnnouncement(0, kind));
  EXPECT_EQ(kind, b.seats[0].partyFlag ? kAnnRe : kAnnKontra);
  const int own = kind;
  const int wrong = own == kAnnRe ? kAnnKontra : kAnnRe;
  EXPECT_FALSE(t.game.Announce(wrong));
  PlayUntilLocalHolds(t, 10);
  if (b.HighestPartyAnnouncement(b.seats[0].partyFlag == 0) == -1) {
    const int before = b.announcementCount;
    EXPECT_FALSE(t.game.Announce(own)) << "Re or Kontra with ten cards and no announcement to answer";
    EXPECT_EQ(b.announcementCount, before);
    // What is left is a bid below the other side's points, once the own
    // side has said its word.
    const bool sideSaid = b.HighestPartyAnnouncement(b.seats[0].partyFlag != 0) != -1;
    EXPECT_EQ(t.game.NextPossibleAnnouncement(0, kind), sideSaid);
    if (sideSaid) { EXPECT_GE(kind, kAnnKeine90); }
  }
}

// Long runs of computer seats of every class: announcements are made, every
// score row still sums to zero, and no seat's announcement breaks a deadline.
TEST(AnnouncementModel, ComputerSeriesAnnounceWithinTheirDeadlines) {
  struct Check : DealObserver {
    int late = 0;
    void AfterCard(const DoppelkopfGame& g, int, int) override {
      const DoppelkopfRulesBrain& b = *g.Brain();
      const int n = b.announcementCount < 12 ? b.announcementCount : 12;
      for (int i = 0; i < n; ++i) {
        const AnnouncementEntry& e = b.announcements[i];
        // Re/Kontra by the trick of eleven cards (third trick at the latest
        // as a reply), keine 90 .. Schwarz one trick later each; in a
        // Hochzeit counted from the trick that found the partner.
        const int base = b.HochzeitTrick() > 1 ? b.HochzeitTrick() : 1;
        const int latestTrick = (e.words[0] <= 1 ? 9 : e.words[0] + 1) + base - 1;
        if (e.words[4] > latestTrick) ++late;
      }
    }
  };
  int announced = 0;
  for (int kindSet : {6, 16, 26}) {
    Table t(5 + kindSet);
    for (int s = 0; s < 4; ++s) t.game.SetSeatKind(kindSet - (s % 2) * 5, s);
    Check check;
    for (int d = 0; d < 40; ++d) {
      const DealEnd end = PlayComputerDeal(t.game, &check);
      ASSERT_NE(end, DealEnd::kStuck);
      announced += t.game.Brain()->announcementCount;
    }
    EXPECT_EQ(check.late, 0) << kindSet;
    for (int r = 0; r < t.game.RowCount(); ++r) {
      int sum = 0;
      for (int s = 0; s < 4; ++s) sum += t.RowValue(r, s);
      EXPECT_EQ(sum, 0) << kindSet << " row " << r;
    }
  }
  EXPECT_GT(announced, 0);
}

// ---- learning ----

// A person who says Re before the first lead while holding both Herz Zehnen
// shows the Herz Zehn convention: the third time its level passes 2 and the
// tell is recorded; computer seats of the announcing classes are not
// trained.
TEST(AnnouncementLearning, HerzTenConventionLevelAndTell) {
  struct Case {
    bool person;
    int seatKind, times, level;
    int16_t tell;
  } table[] = {{true, 6, 2, 2, 2}, {true, 6, 3, 3, 10}, {true, 6, 7, 5, 10}, {false, 11, 3, 0, 0}, {false, 6, 3, 3, 2}};
  for (const Case& c : table) {
    Deal p;
    p.b.isComputer[1] = p.b.computerSeat[1] = c.person ? 0 : 1;
    p.b.seats[1].seatKind = static_cast<int16_t>(c.seatKind);
    p.b.SetAiWord(1, 21, 1);
    p.b.SetAiWord(1, 22, 0);
    p.b.SetAiWord(1, 14, 0);  // no early-announcement tell of its own
    p.Parties(1, 3);
    p.Hand(1, {kHerzTen, kHerzTen, kKreuzDame, kPikDame, kHerzDame, 4, 12, kKreuzAs, kPikAs, 30, 22, 14});
    for (int i = 0; i < c.times; ++i) {
      p.b.announcementCount = 0;
      for (int16_t& e : p.b.partyTable) e = -1;
      ASSERT_TRUE(p.b.MakeAnnouncement(1, kAnnRe));
    }
    EXPECT_EQ(p.b.AiWord(1, 22), c.level) << c.person << " " << c.seatKind << " " << c.times;
    // A basic class's early Re tells 2; the convention's tell replaces it.
    EXPECT_EQ(p.b.announce.reSideTell, c.tell)
        << c.person << " " << c.seatKind << " " << c.times;
  }
}
