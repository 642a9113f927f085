// The announcement decisions of the computer classes with announcement
// options, shown on fixture positions.
#include <gtest/gtest.h>

#include "announce_fixture.h"
#include "brain/brain_image.h"
#include "platform/core/ticks.h"

using namespace annotest;

namespace {

// A seat of an announcing class with the computer's own convention words.
void MakeOptionsSeat(Deal& p, int seat, int kind = 21) {
  p.b.seats[seat].seatKind = static_cast<int16_t>(kind);
  p.b.seats[seat].parameterSource = 1;
  p.b.InitSeatParameters(seat);
}

// The strength estimate the game stores when play begins, in tenths.
void SetStrength(Deal& p, int seat, float st) { p.b.SetAiWord(seat, 13, static_cast<int>(st * 10.0f + 0.5f)); }

void KnowParties(Deal& p, int re1, int re2) {
  p.Parties(re1, re2);
  p.b.partyTable[0] = static_cast<int16_t>(re1);
  p.b.partyTable[1] = static_cast<int16_t>(re2);
  int k = 2;
  for (int s = 0; s < 4; ++s)
    if (s != re1 && s != re2) p.b.partyTable[k++] = static_cast<int16_t>(s);
}

const std::initializer_list<Card> kStrongBothHerzTen = {kHerzTen, kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame,
                                                       kKaroDame, kKreuzBube, 20, kKaroAs, kKaroTen, kKreuzAs};
const std::initializer_list<Card> kWeakPlain = {kKaroNeun, kKaroKoenig, kPikNeun, 22, 23, kHerzNeun, 14, 27, 30, 31,
                                                kPikAs, kHerzAs};

}  // namespace

// The moment code by hand, strength and trick: both Herz Zehnen before the
// first lead (10), one Herz Zehn leading (11), too weak (0), by style
// between the codes (1, 2), and with the own card (8 after a trump lead,
// 9 after a plain lead or void in a normal game).
TEST(AnnouncementOptions, ConventionCodeByHandAndTrick) {
  struct Case {
    const char* what;
    std::initializer_list<Card> hand;
    int seatKind;
    float st;
    bool seatLeads;
    Card lead;  // by the seat before it; 0 none
    int code;
  } table[] = {
      {"both Herz Zehnen before the lead", kStrongBothHerzTen, 21, 1.0f, false, 0, 10},
      {"one Herz Zehn, leading", {kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame, kKaroDame, kKreuzBube, 20,
                                  kKaroAs, kKaroTen, kKreuzAs, kPikAs}, 21, 1.0f, true, 0, 11},
      {"too weak", kWeakPlain, 21, 4.0f, true, 0, 0},
      {"Vorsichtig between 3.4 and 3.5", kWeakPlain, 23, 3.45f, true, 0, 1},
      {"Normal at 3.2", kWeakPlain, 22, 3.2f, true, 0, 2},
      {"with the own card after a trump lead", {kKreuzDame, kPikDame, kHerzDame, kKaroDame, 20, 4, kKaroAs, kKreuzAs,
                                                 30, kPikAs, 22, kHerzAs}, 21, 1.0f, false, kKaroTen, 8},
      {"with the own card after a plain lead", {kKreuzDame, kPikDame, kHerzDame, kKaroDame, 20, 4, kKaroAs, kKreuzAs,
                                                 30, kPikAs, 22, kHerzAs}, 21, 1.0f, false, 23, 9},
      {"void in the led suit", {kKreuzDame, kPikDame, kHerzDame, kKaroDame, 20, 4, kKaroAs, kKreuzAs, 30, kPikAs, 22,
                                kPikNeun}, 21, 1.0f, false, kHerzAs, 9},
  };
  for (const Case& c : table) {
    Deal p;
    KnowParties(p, 1, 3);
    MakeOptionsSeat(p, 1, c.seatKind);
    p.Hand(1, c.hand);
    p.b.decidingSeat = 1;
    p.b.leader = static_cast<int16_t>(c.seatLeads ? 1 : 0);
    if (c.lead) p.b.trickCards[0] = c.lead;
    EXPECT_EQ(p.b.AnnouncementConventionCode(1, c.st, false), c.code) << c.what;
  }
}

// A leading Re seat holding both Herz Zehnen says Re before its first card
// and tells it by the Herz Zehn convention (tell 10); a basic class says it
// as an early Re (tell 2).
TEST(AnnouncementOptions, ReBeforeTheFirstLeadWithBothHerzTen) {
  for (auto [kind, tell] : {std::pair{21, 10}, {6, 2}}) {
    Deal p;
    p.Parties(0, 2);
    MakeOptionsSeat(p, 0, kind);
    p.Hand(0, kStrongBothHerzTen);
    SetStrength(p, 0, p.b.AnnouncementStrengthEstimate(0, false));
    bool wait = true;
    EXPECT_TRUE(p.b.DecideAnnouncement(0, &wait)) << kind;
    EXPECT_FALSE(wait);
    EXPECT_EQ(p.b.HighestPartyAnnouncement(true), kAnnRe) << kind;
    EXPECT_EQ(p.b.announce.reSideTell, tell) << kind;
  }
}

// A promise of keine 60 is kept until its last moment (nine cards, before
// the seat's own card) and then announced, clearing the partner's promise.
TEST(AnnouncementOptions, PromiseAnnouncedAtItsLastMoment) {
  Deal p;
  p.Parties(0, 2);
  MakeOptionsSeat(p, 2);
  p.b.decidingSeat = 0;
  ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnRe));
  ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnKeine90));
  p.Hand(2, kWeakPlain);
  p.b.announce.planned[2] = kAnnKeine60;
  p.b.announce.planned[0] = kAnnKeine60;
  p.b.decidingSeat = 2;
  p.b.leader = 2;
  bool wait = false;
  struct Step {
    int cards;
    bool announces;
  } steps[] = {{10, false}, {9, true}};
  for (const Step& s : steps) {
    p.Hand(2, kWeakPlain);
    p.Filler(2, 12 - s.cards);
    p.b.trickNumber = static_cast<int16_t>(13 - s.cards);
    EXPECT_EQ(p.b.DecideAnnouncement(2, &wait), s.announces) << s.cards;
  }
  EXPECT_EQ(p.b.HighestPartyAnnouncement(true), kAnnKeine60);
  EXPECT_EQ(p.b.announce.planned[2], -1);
  EXPECT_EQ(p.b.announce.planned[0], -1);
}

// After a poverty exchange a Re seat of an announcing class says Re (at its
// last moment) only with eleven trumps or more.
TEST(AnnouncementOptions, AfterPovertyReNeedsElevenTrumps) {
  struct Case {
    std::initializer_list<Card> hand;
    bool announces;
  } table[] = {
      {{kHerzTen, kKreuzDame, kKreuzDame, kPikDame, kPikDame, kHerzDame, kHerzDame, kKaroDame, kKreuzBube, kKaroAs,
        kKaroTen}, true},
      {{kHerzTen, kKreuzDame, kKreuzDame, kPikDame, kPikDame, kHerzDame, kHerzDame, kKaroDame, kKreuzBube, kKaroAs,
        kPikAs}, false},
  };
  for (const Case& c : table) {
    Deal p;
    p.b.SetGame(GameChoice{0, kKindNormal | 0x8000});
    KnowParties(p, 0, 2);
    MakeOptionsSeat(p, 0);
    p.Hand(0, c.hand);
    SetStrength(p, 0, 1.0f);
    p.b.trickNumber = 2;
    p.b.leader = 0;
    p.b.decidingSeat = 0;
    bool wait = false;
    EXPECT_EQ(p.b.DecideAnnouncement(0, &wait), c.announces) << announce::TrumpsHeld(p.b, 0);
    EXPECT_EQ(p.b.HighestPartyAnnouncement(true), c.announces ? kAnnRe : -1);
  }
}

// The person's silent Kontra request (waiting before its card): a Kontra
// partner that can take the trick answers with Kontra and answer code 4;
// one that must follow below the led As stays silent.
TEST(AnnouncementOptions, SilentKontraRequestAnsweredByASeatThatTakesTheTrick) {
  struct Case {
    std::initializer_list<Card> hand;
    bool answers;
  } table[] = {
      {{kKaroDame, 4, kKaroNeun, kHerzNeun, 14, 27, 30, 31, kKreuzAs, kHerzAs, kHerzNeun, 14}, true},  // void in Pik
      {{kKaroDame, 4, kKaroNeun, kPikNeun, 22, 27, 30, 31, kKreuzAs, kHerzAs, kHerzNeun, 14}, false},
  };
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 2);  // 1 and 3 play Kontra
    p.b.isComputer[1] = p.b.computerSeat[1] = 0;
    MakeOptionsSeat(p, 3);
    p.b.SetAiWord(3, 19, 1);
    p.b.SetAiWord(3, 20, 5);
    p.Hand(3, c.hand);
    p.b.announce.tellSeat = 1;
    p.b.announce.kontraSideTell = 3;
    p.b.leader = 2;
    p.b.trickCards[2] = kPikAs;
    p.b.decidingSeat = 3;
    bool wait = false;
    EXPECT_EQ(p.b.DecideAnnouncement(3, &wait), c.answers);
    EXPECT_EQ(p.b.HighestPartyAnnouncement(false), c.answers ? kAnnKontra : -1);
    EXPECT_EQ(p.b.announce.kontraKeine90Tell, c.answers ? 4 : 0);
  }
}

// A person partner's Re at the last moment (tell 1): a strong computer Re
// seat backs it with keine 90 at once; a weak one does not.
TEST(AnnouncementOptions, StrongSeatAnswersThePersonPartnersRe) {
  struct Case {
    float st;
    std::initializer_list<Card> hand;
    bool answers;
  } table[] = {
      {1.5f, kStrongBothHerzTen, true},
      {1000.0f, kWeakPlain, false},
  };
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 2);
    p.b.isComputer[0] = p.b.computerSeat[0] = 0;
    MakeOptionsSeat(p, 2);
    p.Hand(0, kWeakPlain);
    p.Filler(0, 1);
    p.b.trickNumber = 2;
    p.b.leader = 0;
    p.b.decidingSeat = 0;
    ASSERT_TRUE(p.b.MakeAnnouncement(0, kAnnRe));  // at its last moment
    ASSERT_EQ(p.b.announce.reSideTell, 1);
    p.Hand(2, c.hand);
    p.Filler(2, 1);
    SetStrength(p, 2, c.st);
    bool wait = false;
    EXPECT_EQ(p.b.DecideAnnouncement(2, &wait), c.answers) << c.st;
    EXPECT_EQ(p.b.HighestPartyAnnouncement(true), c.answers ? kAnnKeine90 : kAnnRe);
    if (c.answers) { EXPECT_EQ(p.b.announce.keine90Tell, 1); }
  }
}

// Raising after keine 90 by the tell the partner's keine 90 carried and
// the seat's strength estimate (0 with both Kreuz Damen, 0.5 with one):
// keine 60 with few points taken by Kontra, nothing with many points or a
// weak hand.
TEST(AnnouncementOptions, RaiseLevelAfterKeine90) {
  const std::initializer_list<Card> oneKreuzDame = {kHerzTen, kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame,
                                                    kKaroDame, kKreuzBube, 20, kKaroAs, kKreuzAs, kKreuzAs};
  const std::initializer_list<Card> bothKreuzDamen = {kHerzTen, kHerzTen, kKreuzDame, kKreuzDame, kPikDame, kPikDame,
                                                      kHerzDame, kKaroDame, 20, kKaroAs, kKreuzAs, kKreuzAs};
  struct Case {
    int16_t keine90Tell;
    int kontraPoints;
    std::initializer_list<Card> hand;
    int raise;
  } table[] = {
      {0, 10, bothKreuzDamen, 3}, {0, 10, oneKreuzDame, -1}, {1, 29, oneKreuzDame, 3}, {2, 10, oneKreuzDame, 3},
      {3, 10, oneKreuzDame, 3},   {1, 50, oneKreuzDame, -1}, {1, 10, kWeakPlain, -1},
  };
  for (const Case& c : table) {
    Deal p;
    KnowParties(p, 0, 2);
    MakeOptionsSeat(p, 0, 11);
    p.b.decidingSeat = 2;
    ASSERT_TRUE(p.b.MakeAnnouncement(2, kAnnRe));
    ASSERT_TRUE(p.b.MakeAnnouncement(2, kAnnKeine90));
    p.b.announce.keine90Tell = c.keine90Tell;
    p.b.pointsTaken[1] = static_cast<int16_t>(c.kontraPoints);
    p.b.tricksWon[1] = 1;
    p.Hand(0, c.hand);
    EXPECT_EQ(p.b.RaiseLevel(0, kAnnKeine90), c.raise) << c.keine90Tell << " " << c.kontraPoints;
  }
}

// A Kontra seat of an announcing class with eleven trumps says Kontra at
// once after the lead, before its last moment; leading, it asks its partner
// for Kontra by waiting instead (tell 12); with a plain hand it stays
// silent.
TEST(AnnouncementOptions, KontraAtOnceWithElevenTrumpsOrByWaiting) {
  const std::initializer_list<Card> elevenTrumps = {kHerzTen, kPikDame, kPikDame, kHerzDame, kHerzDame, kKaroDame,
                                                    kKreuzBube, 20, kKaroAs, kKaroTen, 4, kKreuzAs};
  struct Case {
    std::initializer_list<Card> hand;
    bool leads;
    bool announces, waits;
  } table[] = {
      {elevenTrumps, false, true, false},
      {elevenTrumps, true, false, true},
      {kWeakPlain, false, false, false},
  };
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 2);
    MakeOptionsSeat(p, 1);
    p.Hand(1, c.hand);
    p.b.leader = static_cast<int16_t>(c.leads ? 1 : 0);
    if (!c.leads) p.b.trickCards[0] = kKaroKoenig;
    p.b.decidingSeat = 1;
    bool wait = false;
    EXPECT_EQ(p.b.DecideAnnouncement(1, &wait), c.announces) << c.leads;
    EXPECT_EQ(wait, c.waits) << c.leads;
    EXPECT_EQ(p.b.HighestPartyAnnouncement(false), c.announces ? kAnnKontra : -1);
    if (c.waits) {
      EXPECT_EQ(p.b.announce.kontraSideTell, 12);
      EXPECT_EQ(p.b.announce.tellSeat, 1);
    }
  }
}

// ---- learning the conventions of the other game kinds ----

namespace {

// Plays one trick card by card through the brain, from the leader on, and
// closes it.
void PlayTrick(Deal& p, std::initializer_list<Card> cardsFromLeader) {
  int seat = p.b.leader;
  for (Card c : cardsFromLeader) {
    p.b.decidingSeat = static_cast<int16_t>(seat);
    ASSERT_TRUE(p.b.PlayCardCode(seat, c, kPersonReason)) << "seat " << seat << " card " << int(c);
    seat = p.b.NextSeat(seat);
  }
  p.b.EndTrick();
}

}  // namespace

// Against a Fleischloser the discards of a seat that knows the convention
// are read: the first discard in a suit signals it (certainty 50); a second,
// lower discard in the same suit settles the reading and counts it, and the
// level rises when no held As contradicts the signals; a higher second
// discard counts nothing.
TEST(AnnouncementLearning, FleischloserDiscardsSignalTheirSuits) {
  constexpr Card kHerzKoenig = 14, kKreuzNeun = 27, kKreuzKoenig = 30;
  struct Case {
    Card first, second;
    int count;  // word 10 after the second discard
  } table[] = {{kHerzKoenig, kHerzNeun, 1}, {kHerzNeun, kHerzKoenig, 0}};
  for (const Case& c : table) {
    Deal p;
    p.b.SetGame(GameChoice{4, 128});
    p.Parties(0, -1);
    p.b.partyTable[0] = 0;
    p.b.soloist = 0;
    p.b.SetAiWord(1, 0, 1);
    p.Hand(0, {kKreuzAs, kKreuzTen, kKreuzAs, kKreuzTen, kPikAs, kPikAs, kHerzAs, kHerzAs, kKaroAs, kKaroAs, 31, 29});
    p.Hand(1, {c.first, c.second, 20, kPikNeun, kKaroNeun, kKaroKoenig, 22, 23, 6, 5, 21, 13});
    p.Hand(2, {kKreuzNeun, kKreuzNeun, kKreuzKoenig, kKreuzKoenig, 22, 23, 14, 11, 3, 6, 5, 4});
    p.Hand(3, {28, 28, 29, 29, 22, 23, 14, 11, 3, 6, 5, 4});
    p.b.leader = 0;
    PlayTrick(p, {kKreuzAs, c.first, kKreuzNeun, 28});
    EXPECT_EQ(p.b.AiWord(1, 2 + kHerz), 1);
    EXPECT_EQ(p.b.AiWord(1, 6 + kHerz), 50);
    EXPECT_EQ(p.b.AiWord(1, 11), 0);
    ASSERT_EQ(p.b.leader, 0);
    PlayTrick(p, {kKreuzAs, c.second, kKreuzNeun, 28});
    EXPECT_EQ(p.b.AiWord(1, 11), 1);
    EXPECT_EQ(p.b.AiWord(1, 10), c.count);
    EXPECT_EQ(p.b.AiWord(1, 2 + kHerz), 0);
    EXPECT_EQ(p.b.AiWord(1, 1), 1);  // no As contradicts the signals
  }
}

// In a Hochzeit before its partner is found: leading the Karo As (level 38)
// or the Pik Dame (level 41) counts for the convention only when both Herz
// Zehnen are out of the opponents' reach (played or held by the leader).
TEST(AnnouncementLearning, HochzeitLeadsWithTheHerzTenAccountedFor) {
  struct Case {
    Card lead;
    int herzTenHeld;
    int level, expected38, expected41;
  } table[] = {
      {kKaroAs, 2, 38, 1, 0}, {kKaroAs, 1, 38, 0, 0}, {kPikDame, 2, 41, 0, 1}, {kPikDame, 0, 41, 0, 0}};
  for (const Case& c : table) {
    Deal p;
    p.b.SetGame(GameChoice{0, kKindHochzeit});
    p.Parties(2, -1);
    p.b.partyTable[0] = 2;
    for (int n : {37, 38, 40, 41}) p.b.SetAiWord(1, n, n == 37 || n == 40 ? 1 : 0);
    std::vector<Card> hand = {c.lead, kKreuzAs, kPikAs, 22, 23, 14, 11, 30, 31, 27};
    for (int i = 0; i < c.herzTenHeld; ++i) hand.push_back(kHerzTen);
    SeatRecord& r = p.b.seats[1];
    std::fill(std::begin(r.hand), std::end(r.hand), Card{0});
    for (size_t i = 0; i < hand.size(); ++i) r.hand[i] = hand[i];
    p.b.ArrangeHand(r.hand, kHandPlaces, 0, kKindHochzeit, true, true);
    p.b.CountSuitsForGame(r.hand, kHandPlaces, 0, kKindHochzeit, r.counts);
    p.b.leader = 1;
    p.b.decidingSeat = 1;
    ASSERT_TRUE(p.b.PlayCardCode(1, c.lead, kPersonReason));
    EXPECT_EQ(p.b.AiWord(1, 38), c.expected38) << int(c.lead) << " " << c.herzTenHeld;
    EXPECT_EQ(p.b.AiWord(1, 41), c.expected41) << int(c.lead) << " " << c.herzTenHeld;
  }
}

// A person who says Kontra while hesitating, void in the led plain suit:
// its waiting level is stepped by its strength, and the Kontra seat that
// trumped the trick before it (answering a request nobody confirmed) has
// its own level stepped down; a Re seat that trumped is not read.
TEST(AnnouncementLearning, WaitingKontraReadsTheSeatThatTookTheTrick) {
  struct Case {
    int trumpingSeat;  // seat 3 (Kontra) or seat 0 (Re) trumps the Pik lead
    int partnerLevel;  // level 20 of seat 3 afterwards
  } table[] = {{3, 2}, {0, 3}};
  for (const Case& c : table) {
    Deal p;
    p.Parties(0, 2);  // 1 and 3 play Kontra
    p.b.isComputer[1] = p.b.computerSeat[1] = 0;
    for (int s : {1, 3}) {
      p.b.SetAiWord(s, 19, 1);
      p.b.SetAiWord(s, 20, 3);
    }
    p.Hand(2, {kPikNeun, kKreuzAs, 30, 31, 14, 11, 22, 23, 27, kHerzAs, 4, 5});
    p.Hand(3, {kKaroDame, kHerzNeun, 14, 27, 30, 31, kKreuzAs, kHerzAs, 11, 6, 3, 4});
    // Seat 0 is void in Pik too: it trumps or throws off a Kreuz card.
    p.Hand(0, {kKreuzDame, kHerzNeun, 14, 27, 30, 31, kKreuzAs, kHerzAs, 11, 6, 3, kKreuzAs});
    p.Hand(1, {kHerzTen, kKaroTen, 14, 27, 30, 31, kKreuzAs, kHerzAs, 11, 6, 3, 4});
    p.b.trickNumber = 2;
    p.b.leader = 2;
    p.b.decidingSeat = 2;
    ASSERT_TRUE(p.b.PlayCardCode(2, kPikNeun, kPersonReason));
    p.b.decidingSeat = 3;
    ASSERT_TRUE(p.b.PlayCardCode(3, c.trumpingSeat == 3 ? kKaroDame : 27, kPersonReason));
    p.b.decidingSeat = 0;
    ASSERT_TRUE(p.b.PlayCardCode(0, c.trumpingSeat == 0 ? kKreuzDame : 27, kPersonReason));
    p.b.decidingSeat = 1;
    ASSERT_TRUE(p.b.MakeAnnouncement(1, kAnnKontra));
    // The person then waits three seconds before its card.
    p.b.announceClockStart = platform::TickCount() - 180;
    p.b.announceClockSeat = 1;
    ASSERT_TRUE(p.b.PlayCardCode(1, kKaroTen, kPersonReason));
    EXPECT_EQ(p.b.AiWord(1, 20), 4) << c.trumpingSeat;  // strong: the person keeps the convention
    EXPECT_EQ(p.b.announce.kontraSideTell, 3);
    EXPECT_EQ(p.b.AiWord(3, 20), c.partnerLevel) << c.trumpingSeat;
  }
}

// The suggestion for the local seat names the announcement the computer
// would make with its tell value, and leaves the brain exactly as it was.
TEST(AnnouncementModel, SuggestedAnnouncementLeavesTheBrainAsItWas) {
  dokotest::Table t(23);
  const uint8_t flags[4] = {0, 1, 1, 1};
  t.game.SetComputerSeats(flags);
  for (int s = 0; s < 4; ++s) t.game.SetSeatKind(21, s);
  int suggested = 0, withTell = 0;
  for (int deal = 0; deal < 60; ++deal) {
    ASSERT_NE(DealAndReserve(t.game), DealEnd::kStuck);
    DoppelkopfRulesBrain& b = *t.game.Brain();
    if (t.game.gameSettled && !t.game.IsGameOver()) {
      while (!t.game.PlayToLocalSeat()) {
      }
      std::vector<uint8_t> before(kCoreImageSize), after(kCoreImageSize);
      WriteCoreImage(b, before.data());
      int kind = -2, tell = -2;
      const bool yes = t.game.SuggestAnnouncement(kind, tell);
      WriteCoreImage(b, after.data());
      EXPECT_EQ(before, after) << "deal " << deal;
      EXPECT_EQ(yes, kind != -1);
      if (yes) {
        ++suggested;
        EXPECT_GE(kind, kAnnKontra);
        EXPECT_LE(kind, kAnnSchwarz);
        withTell += tell != 0;
      }
    }
    FinishComputerDeal(t.game);
    t.game.EndGame();
  }
  EXPECT_GT(suggested, 0);
  EXPECT_GT(withTell, 0);
}

// The conventions are learned in the normal game, the Hochzeit and against
// the Fleischloser only: the same leads in a solo step no level.
TEST(AnnouncementLearning, NothingIsLearnedInASolo) {
  struct Case {
    uint32_t kind;
    Card lead;
    int level, expected;
  } table[] = {
      {kKindNormal, kHerzTen, 35, 1}, {kKindFarbsolo, kHerzTen, 35, 0},
      {kKindHochzeit, kKaroAs, 38, 1}, {kKindDamenSolo, kKaroAs, 38, 0},
  };
  for (const Case& c : table) {
    Deal p;
    p.b.SetGame(GameChoice{0, c.kind});
    p.Parties(1, 3);
    p.b.partyTable[0] = 3;
    for (int n = 0; n < 50; ++n) p.b.SetAiWord(1, n, 1);  // every switch on
    p.b.SetAiWord(1, c.level, 0);
    p.Hand(1, {c.lead, kHerzTen, kKreuzAs, kPikAs, 22, 23, 14, 11, 30, 31, 27});
    if (c.lead != kHerzTen) p.MarkPlayed(kHerzTen, 2);  // both Herz Zehnen accounted for
    p.b.leader = 1;
    p.b.decidingSeat = 1;
    ASSERT_TRUE(p.b.PlayCardCode(1, c.lead, kPersonReason));
    EXPECT_EQ(p.b.AiWord(1, c.level), c.expected) << c.kind;
  }
}

// A computer Kontra seat that leads a strong hand waits instead of saying
// Kontra (tell 12); its Kontra partner holding a Herz Zehn answers the
// signal with Kontra (answer code 4), one without stays silent.
TEST(AnnouncementOptions, PartnerAnswersAComputerSeatsWaitingSignal) {
  const std::initializer_list<Card> elevenTrumps = {kHerzTen, kPikDame, kPikDame, kHerzDame, kHerzDame, kKaroDame,
                                                    kKreuzBube, 20, kKaroAs, kKaroTen, 4, kKreuzAs};
  for (bool partnerHoldsHerzTen : {true, false}) {
    Deal p;
    p.Parties(0, 2);  // 1 and 3 play Kontra
    MakeOptionsSeat(p, 1);
    MakeOptionsSeat(p, 3);
    p.Hand(1, elevenTrumps);
    p.Hand(3, {partnerHoldsHerzTen ? kHerzTen : kKaroNeun, kKaroNeun, 14, 27, 30, 31, kKreuzAs, kHerzAs, 11, 22, 23,
               kPikNeun});
    p.b.leader = 1;
    p.b.decidingSeat = 1;
    bool wait = false;
    ASSERT_FALSE(p.b.DecideAnnouncement(1, &wait));
    ASSERT_TRUE(wait);
    EXPECT_EQ(p.b.DecideAnnouncement(3, &wait), partnerHoldsHerzTen);
    EXPECT_EQ(p.b.HighestPartyAnnouncement(false), partnerHoldsHerzTen ? kAnnKontra : -1);
    EXPECT_EQ(p.b.announce.kontraKeine90Tell, partnerHoldsHerzTen ? 4 : 0);
  }
}

// A promise after the side's keine 90: a hand of trumps only promises
// Schwarz while Kontra has no trick and keine 30 once it has one; a single
// plain card that is not sure promises keine 60, two promise nothing. At
// its last moment the promise is announced at once.
TEST(AnnouncementOptions, AnnounceFurtherPromisesByThePlainCards) {
  const std::initializer_list<Card> allTrumps = {kHerzTen, kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame,
                                                 kHerzDame, kKaroDame, kKreuzBube, 20, kKaroAs, kKaroTen};
  const std::initializer_list<Card> oneLowCard = {kHerzTen, kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame,
                                                  kHerzDame, kKaroDame, kKreuzBube, 20, kKaroAs, kPikNeun};
  const std::initializer_list<Card> twoLowCards = {kHerzTen, kHerzTen, kKreuzDame, kPikDame, kPikDame, kHerzDame,
                                                   kHerzDame, kKaroDame, kKreuzBube, 20, kPikNeun, kHerzNeun};
  struct Case {
    std::initializer_list<Card> hand;
    bool kontraTrick;
    int promise;
  } table[] = {{allTrumps, false, kAnnSchwarz}, {allTrumps, true, kAnnKeine30}, {oneLowCard, false, kAnnKeine60},
               {twoLowCards, false, -1}};
  auto setUp = [](Deal& p) {
    KnowParties(p, 0, 2);
    MakeOptionsSeat(p, 0);
    p.b.decidingSeat = 2;
    ASSERT_TRUE(p.b.MakeAnnouncement(2, kAnnRe));
    ASSERT_TRUE(p.b.MakeAnnouncement(2, kAnnKeine90));
  };
  for (const Case& c : table) {
    Deal p;
    setUp(p);
    if (c.kontraTrick) p.b.tricksWon[1] = 1, p.b.pointsTaken[1] = 12;
    p.Hand(0, c.hand);
    p.b.decidingSeat = 0;
    p.b.AnnounceFurther(0, true);
    EXPECT_EQ(p.b.announce.planned[0], c.promise) << c.kontraTrick;
    EXPECT_EQ(p.b.HighestPartyAnnouncement(true), kAnnKeine90);
  }
  // At the last moment for keine 60 (nine cards, before its card) it is said.
  Deal p;
  setUp(p);
  p.Hand(0, oneLowCard);
  p.Filler(0, 3);
  p.b.trickNumber = 4;
  p.b.leader = 0;
  p.b.decidingSeat = 0;
  p.b.AnnounceFurther(0, true);
  EXPECT_EQ(p.b.HighestPartyAnnouncement(true), kAnnKeine60);
  EXPECT_EQ(p.b.announce.planned[0], -1);
}
