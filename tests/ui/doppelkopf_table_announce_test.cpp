// The announcement step at the Doppelkopf table on the headless backend:
// when the computer seats' announcements are voiced against when their
// cards are drawn, partners who announce together shown one after the
// other, the pauses that imitate a hesitation, and the person's thinking
// time read by the table's timer and recorded for the computer players.
// The virtual clock runs with a 400 ms timer as in the program, so the
// table's pauses take virtual time and no real time.
#include <algorithm>
#include <map>

#include "brain/brain_image.h"
#include "brain/brain_types.h"
#include "doppelkopf_fixture.h"
#include "host/menu.h"
#include "host/resource_types.h"
#include "ui/rooms/stakes.h"
#include "platform/core/ticks.h"

namespace ui_test {
namespace {

using namespace brain;
using doppelkopf::DoppelkopfRulesBrain;

constexpr int kTimerId = 77;

// The voice of each announcement kind 0..5, and back.
int KindOfVoice(int sound) {
  static const std::map<int, int> kinds = {{1530, 0}, {1531, 1}, {1600, 2}, {1601, 3}, {1602, 4}, {1524, 5}};
  auto it = kinds.find(sound);
  return it == kinds.end() ? -1 : it->second;
}

class DoppelkopfAnnouncing : public DoppelkopfTableTest {
 protected:
  // What the table showed when it voiced an announcement.
  struct Heard {
    int entry;          // index in the announcement table
    int seat;
    uint32_t ms;        // virtual clock
    bool cardShown;     // the seat's card of the trick lay on the table
    bool hiddenBeyond;  // an entry already made was held back from the shown count
    bool before;        // the entry was made before the seat's own card
  };

  void SetUp() override {
    DoppelkopfTableTest::SetUp();
    host::SetTimer(main_, kTimerId, 400);
    ui::Services().playSound = [this](int sound, int person) {
      voices_.push_back({sound, person});
      const int kind = KindOfVoice(sound);
      DoppelkopfRulesBrain* b = game_.Brain();
      if (kind < 0 || b == nullptr || view_ == nullptr) return;
      const int shown = std::min<int>(b->announcementCount, 12);
      // The oldest shown entry of that seat and kind that was not heard yet.
      int entry = -1;
      for (int i = 0; i < shown && entry < 0; ++i)
        if (b->announcements[i].words[0] == kind && b->announcements[i].words[1] == person && !heardEntry_[i])
          entry = i;
      if (entry < 0) {
        ++unmatched_;
        return;
      }
      heardEntry_[entry] = true;
      heard_.push_back({entry, person, backend_->NowMs(), view_->seatCardShown(person) && b->trickCards[person] != 0,
                        shown < 12 && b->announcements[shown].words[4] != 0, b->announcements[entry].words[2] != 0});
    };
  }
  void TearDown() override {
    host::KillTimer(main_, kTimerId);
    DoppelkopfTableTest::TearDown();
  }

  void SetSeatKinds(int kind) {
    for (int s = 1; s < 4; ++s) SetRule(DoppelkopfRules::kDefaultSeatKinds + 2 * s, int16_t(kind));
  }
  int WaitTime() { return DoppelkopfRules(rules_.data()).AnnouncementWaitTime(); }
  // Milliseconds of `ticks` 1/60 s.
  static uint32_t TicksMs(int ticks) { return uint32_t(std::max(ticks, 0)) * 50 / 3; }
  // The shortest a Delay of `ticks` lasts: its loop ends within one timer
  // period (25 ticks) before the full time; the clock counts in 50 ms.
  static uint32_t ShortestDelayMs(int ticks) { return ticks <= 0 ? 0 : TicksMs(ticks - 25) - std::min<uint32_t>(50, TicksMs(ticks - 25)); }

  // Deals and answers until the person plays a normal game (and, when
  // `wanted` is given, until it holds).
  template <typename Wanted>
  void DealNormalGame(Wanted wanted) {
    for (int deal = 0; deal < 80; ++deal) {
      std::fill(std::begin(heardEntry_), std::end(heardEntry_), false);
      if (view_->phase() == ui::kPhaseReady) Deal();
      else if (Active(ui::kItemFpNextGame)) Press(ui::kItemFpNextGame);
      else view_->SetPhase(ui::kPhaseBidding, false);
      if (HasFailure()) return;
      if (view_->phase() != ui::kPhaseBidding || !wanted(true)) continue;
      AnswerHealthy();
      if (HasFailure()) return;
      if (view_->phase() == ui::kPhasePlaying && (game_.Brain()->Game().kind & kGameKindBits) == 1 && wanted(false))
        return;
    }
    FAIL() << "no fitting normal game was dealt";
  }

  // The person thinks `ms` before its card, the timer ticking every 400 ms
  // as the program's main timer does.
  void Think(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 400) {
      backend_->AdvanceClock(std::min<uint32_t>(400, ms - t));
      view_->OnTimer(platform::TickCount(), 0);
    }
  }

  std::vector<Heard> heard_;
  bool heardEntry_[12] = {};
  int unmatched_ = 0;
};

// An announcement a computer seat makes with its card (after it) is voiced
// only once that card lies on the table; every announcement of a deal is
// voiced once, by its seat.
TEST_F(DoppelkopfAnnouncing, AnAnnouncementMadeWithTheCardIsVoicedOnlyOnceTheCardLies) {
  SetSeatKinds(21);
  StartGame(5);
  OpenTable(ui::kRoomMedium);
  int afterCard = 0;
  for (int deal = 0; deal < 60 && afterCard == 0; ++deal) {
    std::fill(std::begin(heardEntry_), std::end(heardEntry_), false);
    const size_t first = heard_.size();
    if (deal == 0) Deal();
    else Press(ui::kItemFpNextGame);
    if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
    if (view_->phase() != ui::kPhasePlaying) continue;
    PlayToTheEnd();
    if (HasFailure()) return;
    const int count = std::min<int>(game_.Brain()->announcementCount, 12);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(heardEntry_[i]) << "deal " << deal << ": entry " << i << " was never voiced";
    for (size_t i = first; i < heard_.size(); ++i) {
      const Heard& h = heard_[i];
      if (h.seat == 0 || h.before) continue;
      ++afterCard;
      EXPECT_TRUE(h.cardShown) << "deal " << deal << ": seat " << h.seat << " was heard before its card was drawn";
    }
  }
  EXPECT_EQ(unmatched_, 0) << "a voice without its announcement";
  ASSERT_GT(afterCard, 0) << "no computer seat announced with its card";
}

// A step whose announcement came with the seat's card (rollback) holds it
// back until the card is drawn; without rollback it is voiced before the
// card.
TEST_F(DoppelkopfAnnouncing, ARolledBackAnnouncementWaitsForTheSeatsCard) {
  const bool cases[] = {true, false};
  StartGame(17);
  OpenTable(ui::kRoomMedium);
  for (bool rollback : cases) {
    SCOPED_TRACE(testing::Message() << "rollback " << rollback);
    // A computer seat that is still to play after the person.
    DealNormalGame([&](bool beforeAnswer) { return beforeAnswer || game_.Brain()->leader != 1; });
    if (HasFailure()) return;
    DoppelkopfRulesBrain& b = *game_.Brain();
    const int seat = 1;
    ASSERT_EQ(b.trickCards[seat], 0);
    ASSERT_FALSE(view_->seatCardShown(seat));
    // The seat puts a card of its hand into the trick and says its party.
    Card card = 0;
    for (Card c : b.seats[seat].hand)
      if (c != 0 && card == 0) card = c;
    b.trickCards[seat] = card;
    int known = std::min<int>(b.announcementCount, 11);
    b.announcementCount = int16_t(known);
    AnnouncementEntry& e = b.announcements[b.announcementCount++];
    e = {};
    e.words[0] = int16_t(b.seats[seat].partyFlag != 0 ? 1 : 0);
    e.words[1] = int16_t(seat);
    e.words[4] = b.trickNumber;
    heard_.clear();
    const uint32_t start = backend_->NowMs();
    view_->AnnouncementStep(seat, false, false, rollback, known);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].cardShown, rollback);
    if (rollback) EXPECT_GE(heard_[0].ms - start, ShortestDelayMs(50));
    else EXPECT_EQ(heard_[0].ms, start);
    EXPECT_EQ(known, std::min<int>(b.announcementCount, 12));
    EXPECT_TRUE(view_->seatCardShown(seat));
    b.trickCards[seat] = 0;
  }
}

// Two announcements that are new in one computer step: partners of one
// trick are shown one after the other (the newest held back for a pause:
// half a second while the seats play up to the person, six wait times
// after the person's card); seats of the two parties are shown together.
TEST_F(DoppelkopfAnnouncing, PartnersWhoAnnounceTogetherAreShownOneAfterTheOther) {
  struct Case {
    bool inContinuePlay;
    bool partners;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  StartGame(12);
  OpenTable(ui::kRoomMedium);
  const int w = WaitTime();
  ASSERT_GT(w, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "continue " << c.inContinuePlay << " partners " << c.partners);
    DealNormalGame([&](bool) { return true; });
    if (HasFailure()) return;
    DoppelkopfRulesBrain& b = *game_.Brain();
    // Two computer seats of the wanted relation, the second to speak last.
    int first = -1, second = -1;
    for (int a = 1; a < 4 && second < 0; ++a)
      for (int z = 1; z < 4 && second < 0; ++z)
        if (a != z && (b.seats[a].partyFlag == b.seats[z].partyFlag) == c.partners) {
          first = a;
          second = z;
        }
    ASSERT_GE(second, 1);
    int known = std::min<int>(b.announcementCount, 10);
    b.announcementCount = int16_t(known);
    auto enter = [&](int seat, int kind) {
      AnnouncementEntry& e = b.announcements[b.announcementCount++];
      e = {};
      e.words[0] = int16_t(kind);
      e.words[1] = int16_t(seat);
      e.words[2] = 1;
      e.words[3] = 2 + 4;
      e.words[4] = b.trickNumber;
    };
    auto own = [&](int seat) { return b.seats[seat].partyFlag != 0 ? 1 : 0; };
    enter(first, own(first));
    enter(second, c.partners ? 2 : own(second));
    heard_.clear();
    view_->AnnouncementStep(second, c.inContinuePlay, true, false, known);
    ASSERT_GE(heard_.size(), 2u);
    const Heard& h1 = heard_[0];
    const Heard& h2 = heard_[1];
    EXPECT_EQ(h1.seat, first);
    EXPECT_EQ(h2.seat, second);
    if (c.partners) {
      EXPECT_TRUE(h1.hiddenBeyond) << "the partner's announcement was shown with the first";
      EXPECT_GT(h2.ms, h1.ms);
      EXPECT_GE(h2.ms - h1.ms, ShortestDelayMs(c.inContinuePlay ? 30 : w * 6));
      EXPECT_LE(h2.ms - h1.ms, TicksMs(c.inContinuePlay ? 30 : w * 6) + 50);
    } else {
      EXPECT_FALSE(h1.hiddenBeyond);
      EXPECT_EQ(h2.ms, h1.ms);
    }
    EXPECT_EQ(known, std::min<int>(b.announcementCount, 12)) << "every entry is shown at the end of the step";
  }
}

// The pauses of the step: a computer seat that announces where a waiting
// person would hesitate takes that time before it is heard; a step that
// announced nothing new (the seat signals that it waits) pauses eight wait
// times; a plain step does not pause.
TEST_F(DoppelkopfAnnouncing, TheStepPausesWhereAPersonWouldHesitate) {
  struct Case {
    bool inContinuePlay;
    bool reTellWaiting;  // the Re side's waiting tell, the seat second in the trick
    bool entry;          // the step made an announcement
    bool announced;
    int minTicks;        // the pause before the voice (or of the whole step without one)
    int maxTicks;
  };
  StartGame(21);
  OpenTable(ui::kRoomMedium);
  const int w = WaitTime();
  const Case cases[] = {
      {true, true, true, true, w * 6, w * 6},  {false, true, true, true, w * 4, w * 4},
      {true, false, true, true, 0, 0},         {false, false, true, true, 0, 0},
      {true, false, false, true, w * 8, w * 8}, {true, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "continue " << c.inContinuePlay << " tell " << c.reTellWaiting << " entry "
                                    << c.entry << " announced " << c.announced);
    DealNormalGame([&](bool) { return true; });
    if (HasFailure()) return;
    DoppelkopfRulesBrain& b = *game_.Brain();
    const int saved = b.announce.reSideTell;
    const int seat = (b.leader + 1) % 4 == 0 ? (b.leader + 2) % 4 : (b.leader + 1) % 4;
    if (c.reTellWaiting) b.announce.reSideTell = 8;
    b.decidingSeat = int16_t(seat);
    int known = std::min<int>(b.announcementCount, 11);
    b.announcementCount = int16_t(known);
    if (c.entry) {
      AnnouncementEntry& e = b.announcements[b.announcementCount++];
      e = {};
      e.words[0] = int16_t(b.seats[seat].partyFlag != 0 ? 1 : 0);
      e.words[1] = int16_t(seat);
      e.words[2] = 1;
      e.words[4] = b.trickNumber;
    }
    heard_.clear();
    const uint32_t start = backend_->NowMs();
    view_->AnnouncementStep(seat, c.inContinuePlay, c.announced, false, known);
    const bool positionTwo = b.TrickPosition(seat) == 2;
    b.announce.reSideTell = int16_t(saved);
    if (c.reTellWaiting) { ASSERT_TRUE(positionTwo); }
    uint32_t took = backend_->NowMs() - start;
    if (c.entry) {
      ASSERT_FALSE(heard_.empty());
      took = heard_[0].ms - start;
    }
    EXPECT_GE(took, ShortestDelayMs(c.minTicks));
    EXPECT_LE(took, TicksMs(c.maxTicks) + 50);
  }
}

// The table's timer reads the person's hesitation before its card: a
// Kontra player who leads and thinks longer than the waiting convention's
// time shows the silent Kontra request to the computer players; one who
// plays at once shows nothing.
TEST_F(DoppelkopfAnnouncing, TheTimerReadsAPersonWhoHesitatesAndNotOneWhoPlaysAtOnce) {
  struct Case {
    uint32_t thinkMs;
    bool seen;
  } cases[] = {{3000, true}, {800, false}};
  StartGame(33);
  OpenTable(ui::kRoomMedium);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "thinks " << c.thinkMs);
    DealNormalGame([&](bool beforeAnswer) {
      DoppelkopfRulesBrain& b = *game_.Brain();
      if (beforeAnswer) {
        // The person keeps the leading-Kontra waiting convention.
        b.SetAiWord(0, 17, 1);
        b.SetAiWord(0, 18, 5);
        return !HandHas(0, kKreuzDame);
      }
      return b.leader == 0 && b.seats[0].partyFlag == 0 && b.trickNumber == 1 && b.announcementCount == 0;
    });
    if (HasFailure()) return;
    DoppelkopfRulesBrain& b = *game_.Brain();
    ASSERT_TRUE(b.AiSwitch17(0));
    ASSERT_EQ(b.announce.hesitationSeen, 0);
    Think(c.thinkMs);
    EXPECT_EQ(b.announce.hesitationSeen != 0, c.seen);
    EXPECT_EQ(b.announce.kontraSideTell == 12, c.seen);
    EXPECT_EQ(b.announce.tellSeat == 0, c.seen);
    PlayStep();
  }
}

// The Re side's waiting convention: a person who has said Re and, second in
// the trick, waits before its card is read as strong by the computer
// players; one who plays at once is not.
TEST_F(DoppelkopfAnnouncing, APersonWhoSaysReAndWaitsIsReadAsStrong) {
  struct Case {
    uint32_t thinkMs;
    bool seen;
  } cases[] = {{3000, true}, {800, false}};
  StartGame(51);
  OpenTable(ui::kRoomMedium);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "thinks " << c.thinkMs);
    DealNormalGame([&](bool beforeAnswer) {
      DoppelkopfRulesBrain& b = *game_.Brain();
      if (beforeAnswer) return HandHas(0, kKreuzDame) && !game_.HoldsBothKreuzDamen(0);
      return b.leader == 3 && b.trickNumber == 1 && b.trickCards[3] != 0 && b.announcementCount == 0;
    });
    if (HasFailure()) return;
    DoppelkopfRulesBrain& b = *game_.Brain();
    ASSERT_EQ(b.TrickPosition(0), 2);
    view_->Announce(1);
    // The person's Re (the computer seats may have answered it at once).
    ASSERT_GE(b.announcementCount, 1);
    ASSERT_EQ(b.announcements[0].words[0], 1);
    ASSERT_EQ(b.announcements[0].words[1], 0);
    ASSERT_EQ(b.announce.hesitationSeen, 0);
    const int tellBefore = b.announce.reSideTell;
    Think(c.thinkMs);
    EXPECT_EQ(b.announce.hesitationSeen != 0, c.seen);
    const bool read = b.announce.reSideTell == 8 || b.announce.partnerHesitationSeen != 0;
    EXPECT_EQ(read, c.seen) << "Re tell " << b.announce.reSideTell << " before " << tellBefore;
    PlayStep();
  }
}

// Playing a Supersau card while the Supersau may be announced asks
// "Wollen Sie Supersau ansagen?": OK makes the person the holder, Cancel
// plays the card without it.
TEST_F(DoppelkopfAnnouncing, PlayingTheSupersauCardAsksForTheSupersau) {
  struct Case {
    host::Answer answer;
    bool holder;
  } cases[] = {{host::Answer::Ok, true}, {host::Answer::Cancel, false}};
  SetRule(DoppelkopfRules::kSauOption, 1);
  SetRule(DoppelkopfRules::kSupersauOption, 1);
  StartGame(61);
  OpenTable(ui::kRoomMedium);
  const Card supersau = Card(DoppelkopfRules(rules_.data()).SupersauCard());
  ASSERT_NE(supersau, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << int(c.answer));
    // A normal game in which the person holds both Supersau cards.
    DealNormalGame([&](bool beforeAnswer) {
      DoppelkopfRulesBrain& b = *game_.Brain();
      int copies = 0;
      for (Card card : b.seats[0].hand) copies += card == supersau;
      return beforeAnswer ? copies == 2 : game_.sauHolder < 0 && game_.supersauHolder < 0;
    });
    if (HasFailure()) return;
    // A computer seat has announced the Sau.
    game_.SetSauHolder(1);
    DoppelkopfRulesBrain& b = *game_.Brain();
    bool asked = false;
    for (int steps = 0; steps < 60 && !asked && view_->phase() == ui::kPhasePlaying; ++steps) {
      if (view_->continuePending() || !b.MayAnnounceSupersau(0) || !b.MayPlayCard(0, supersau)) {
        PlayStep();
        continue;
      }
      uint8_t hand[12] = {};
      game_.GetHand(hand, 0);
      int place = -1;
      for (int i = 0; i < 12 && place < 0; ++i)
        if (hand[i] == supersau) place = i;
      ASSERT_GE(place, 0);
      const size_t boxes = boxTexts_.size();
      backend_->SetMessageBoxHandler([this, answer = c.answer](const host::MessageBoxRequest& r) {
        boxTexts_.push_back(host::Cp1252ToUtf8(r.text));
        return r.buttons == host::Buttons::OkCancel ? answer : host::Answer::Ok;
      });
      host::headless::DoubleClick(window_, Center(view_->cardRect(place)));
      Dispatch();
      ASSERT_GT(boxTexts_.size(), boxes);
      EXPECT_NE(boxTexts_[boxes].find("Supersau ansagen?"), std::string::npos) << boxTexts_[boxes];
      EXPECT_EQ(game_.supersauHolder == 0, c.holder);
      EXPECT_TRUE(view_->continuePending()) << "the card was not played";
      asked = true;
    }
    ASSERT_TRUE(asked) << "the person never could announce the Supersau";
  }
}

// The person's thinking time from the moment the table asked for the card
// goes into the seat's thinking-time statistics when it follows suit.
TEST_F(DoppelkopfAnnouncing, ThePersonsThinkingTimeIsRecordedWhenItFollowsSuit) {
  const uint32_t thinks[] = {1200, 1700};
  StartGame(44);
  OpenTable(ui::kRoomMedium);
  DealNormalGame([](bool) { return true; });
  if (HasFailure()) return;
  DoppelkopfRules rules(rules_.data());
  size_t next = 0;
  for (int step = 0; step < 60 && next < std::size(thinks) && view_->phase() == ui::kPhasePlaying; ++step) {
    DoppelkopfRulesBrain& b = *game_.Brain();
    if (view_->continuePending()) {
      Press(ui::kItemFpContinue);
      continue;
    }
    // Seat 0 follows the led suit in the second trick or later.
    bool follows = false;
    if (b.trickNumber >= 2 && b.leader != 0 && b.trickCards[b.leader] != 0) {
      const int led = b.EffectiveSuit(Card(b.trickCards[b.leader]));
      for (Card card : b.seats[0].hand) follows = follows || (card != 0 && b.EffectiveSuit(card) == led);
    }
    if (!follows) {
      PlayStep();
      continue;
    }
    std::vector<int16_t> before;
    for (int i = 0; i < DoppelkopfRules::kResponseTimeWords; ++i) before.push_back(rules.ResponseTimeWord(0, i));
    const int32_t asked = platform::TickCount();
    Think(thinks[next]);
    const int expected = int((platform::TickCount() - asked) * 16.66);
    PlayStep();
    bool recorded = false;
    for (int i = 1; i < DoppelkopfRules::kResponseTimeWords; ++i)
      recorded = recorded || (rules.ResponseTimeWord(0, i) != before[size_t(i)] && rules.ResponseTimeWord(0, i) == expected);
    EXPECT_TRUE(recorded) << "a card after " << thinks[next] << " ms left no time of " << expected << " ms";
    ++next;
  }
  EXPECT_EQ(next, std::size(thinks)) << "the person followed suit too rarely";
}

// "Vorschlag" during play raises a card the person may play, the Return
// key plays it, and asking leaves the game as it was.
TEST_F(DoppelkopfAnnouncing, TheSuggestedCardIsOneThePersonMayPlay) {
  StartGame(3);
  OpenTable(ui::kRoomLarge);
  int suggested = 0;
  for (int deal = 0; deal < 3; ++deal) {
    if (deal == 0) Deal();
    else Press(ui::kItemFpNextGame);
    if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
    for (int steps = 0; steps < 60 && view_->phase() == ui::kPhasePlaying; ++steps) {
      if (view_->continuePending()) {
        Press(ui::kItemFpContinue);
        continue;
      }
      DoppelkopfRulesBrain& b = *game_.Brain();
      std::vector<uint8_t> before(kCoreImageSize), after(kCoreImageSize);
      WriteCoreImage(b, before.data());
      uint8_t handBefore[12] = {}, hand[12] = {};
      game_.GetHand(handBefore, 0);
      const size_t boxes = boxTexts_.size();
      view_->Suggest();
      Dispatch();
      WriteCoreImage(b, after.data());
      game_.GetHand(hand, 0);
      EXPECT_EQ(before, after) << "deal " << deal << " trick " << game_.TrickNumber();
      EXPECT_TRUE(std::equal(hand, hand + 12, handBefore));
      int place = -1;
      for (int i = 0; i < 12; ++i)
        if (hand[i] != 0 && view_->cardRect(i) == view_->selectedRect()) place = i;
      ASSERT_GE(place, 0) << "no card raised";
      EXPECT_TRUE(b.MayPlayCard(0, Card(hand[place]))) << "card " << int(hand[place]);
      ++suggested;
      const int trick = game_.TrickNumber();
      view_->Key(13);
      Dispatch();
      for (size_t i = boxes; i < boxTexts_.size(); ++i)
        EXPECT_EQ(boxTexts_[i].find("bedienen"), std::string::npos) << boxTexts_[i];
      EXPECT_TRUE(view_->continuePending() || view_->phase() != ui::kPhasePlaying) << "the card was not played, trick " << trick;
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(suggested, 20);
}

// At the result panel the timer's clock stays under the panel where the
// panel covers the status bar (the small room), and is drawn where it does
// not (the medium room).
TEST_F(DoppelkopfAnnouncing, TheClockStaysUnderTheResultPanel) {
  struct Case {
    int room;
  } cases[] = {{ui::kRoomSmall}, {ui::kRoomMedium}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room);
    StartGame(2);
    OpenTable(c.room);
    Deal();
    if (view_->phase() == ui::kPhaseBidding) AnswerHealthy();
    PlayToTheEnd();
    if (HasFailure()) return;
    Paint();
    const QImage before = host::WindowImage(window_).copy();
    backend_->AdvanceClock(2000);
    view_->OnTimer(platform::TickCount(), 0);
    const QImage& after = host::WindowImage(window_);
    const host::Rect status = view_->StatusRect();
    // The clock's corner of the status bar.
    int changed = 0;
    for (int y = status.top; y < status.bottom; ++y)
      for (int x = std::max(0, status.right - 90); x < status.right; ++x) changed += before.pixel(x, y) != after.pixel(x, y);
    if (c.room == ui::kRoomSmall) EXPECT_EQ(changed, 0) << "the clock was drawn over the result panel";
    else EXPECT_GT(changed, 0) << "the clock did not move on";
  }
}

// F5 (the Skat menu's "Kontra/Re sagen", 704) says the next announcement
// open to the person's side: Re or Kontra while the side has not said it,
// then keine 90; on either side.
TEST_F(DoppelkopfAnnouncing, F5SaysTheNextAnnouncementOfThePersonsSide) {
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  for (bool re : {true, false}) {
    SCOPED_TRACE(re ? "Re side" : "Kontra side");
    DealNormalGame([&](bool before) {
      if (before) return true;
      const DoppelkopfRulesBrain& b = *game_.Brain();
      // The person still holds all twelve cards and its side said nothing.
      return (b.seats[0].partyFlag != 0) == re && b.HighestPartyAnnouncement(re) < 0 && b.trickCards[0] == 0 &&
             b.trickNumber <= 1;
    });
    if (HasFailure()) return;
    const DoppelkopfRulesBrain& b = *game_.Brain();
    for (int expected : {re ? 1 : 0, 2}) {
      const int before = b.announcementCount;
      host::SendMessage(window_, host::kMsgCommand, 704, 0);
      Dispatch();
      ASSERT_GT(b.announcementCount, before) << "F5 said nothing";
      EXPECT_EQ(b.announcements[before].words[1], 0) << "not the person's announcement";
      EXPECT_EQ(b.announcements[before].words[0], expected);
    }
  }
}

// An announcement the menu offers is made when chosen: after Re or Kontra
// the side may skip levels (keine 60 before keine 90 was said, Schwarz
// before keine 30), as the menu shows them, without the refusal.
TEST_F(DoppelkopfAnnouncing, EveryAnnouncementTheMenuOffersIsMade) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Vierermenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  auto on = [](int id) { return host::IsMenuItemEnabled(ui::MainMenu, id); };
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  for (bool re : {true, false}) {
    SCOPED_TRACE(re ? "Re side" : "Kontra side");
    DealNormalGame([&](bool before) {
      if (before) return true;
      const DoppelkopfRulesBrain& b = *game_.Brain();
      return (b.seats[0].partyFlag != 0) == re && b.HighestPartyAnnouncement(re) < 0 && b.trickCards[0] == 0 &&
             b.trickNumber <= 1;
    });
    if (HasFailure()) break;
    const DoppelkopfRulesBrain& b = *game_.Brain();
    // The own side's first word, then two levels each skipping the one below.
    for (int kind : {re ? 1 : 0, 3, 5}) {
      SCOPED_TRACE(kind);
      view_->UpdateMenus();
      ASSERT_TRUE(on(ui::kCmdFpAnnounceFirst + kind)) << "the menu does not offer it";
      boxTexts_.clear();
      const int before = b.announcementCount;
      host::SendMessage(window_, host::kMsgCommand, ui::kCmdFpAnnounceFirst + kind, 0);
      Dispatch();
      EXPECT_FALSE(BoxShown("Tut mir leid. Dies k\xC3\xB6nnen Sie nicht ansagen!"));
      ASSERT_GT(b.announcementCount, before) << "nothing was announced";
      EXPECT_EQ(b.announcements[before].words[0], kind);
      EXPECT_EQ(b.announcements[before].words[1], 0);
    }
    // Everything up to Schwarz is said: no level is left on the menu.
    view_->UpdateMenus();
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(on(ui::kCmdFpAnnounceFirst + k)) << k;
  }
  CloseTable();
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
}

// The room's stake modifiers are the bits of their word, not the soul flag
// before it: "Vorschlag nicht möglich" takes the suggestion off the menu,
// "falscher Ansagezeitpunkt" keeps every level of the person's side on
// offer (a wrong one loses the game); the soul alone changes neither.
TEST_F(DoppelkopfAnnouncing, TheRoomsModifierBitsDecideTheMenuNotTheSoul) {
  const host::res::MenuTemplate* menu = ui_test::ProgramMenuTemplate("Vierermenu");
  ASSERT_NE(menu, nullptr);
  ui::MainMenu = host::CreateMenu(*menu);
  auto on = [](int id) { return host::IsMenuItemEnabled(ui::MainMenu, id); };
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  DealNormalGame([&](bool before) {
    if (before) return true;
    const DoppelkopfRulesBrain& b = *game_.Brain();
    return b.seats[0].partyFlag != 0 && b.HighestPartyAnnouncement(true) < 0 && b.trickCards[0] == 0 &&
           b.trickNumber <= 1;
  });
  ASSERT_FALSE(HasFailure());
  struct Case {
    int16_t soul, bits;
    bool suggestion, allLevels;
  };
  platform::RoomsMode = 1;
  for (const Case& c : {Case{1, 0, true, false}, Case{0, 0x4, false, false}, Case{0, 0x2, true, true},
                        Case{1, 0x6, false, true}}) {
    SCOPED_TRACE(std::to_string(c.soul) + "/" + std::to_string(c.bits));
    settings_.SetI16(ui::kSoulFlagOffset, c.soul);
    settings_.SetI16(ui::kModifierBitsOffset, c.bits);
    view_->UpdateMenus();
    EXPECT_EQ(on(ui::kCmdFpSuggest), c.suggestion);
    // Re is the person's first word; the higher levels only with the rule.
    EXPECT_TRUE(on(ui::kCmdFpAnnounceFirst + 1));
    EXPECT_FALSE(on(ui::kCmdFpAnnounceFirst));
    for (int k = 2; k < 6; ++k) EXPECT_EQ(on(ui::kCmdFpAnnounceFirst + k), c.allLevels) << k;
  }
  platform::RoomsMode = 0;
  settings_.SetI16(ui::kSoulFlagOffset, 0);
  settings_.SetI16(ui::kModifierBitsOffset, 0);
  CloseTable();
  host::DestroyMenu(ui::MainMenu);
  ui::MainMenu = 0;
}

}  // namespace
}  // namespace ui_test

