// The trick steps a table with a person drives (PlayToLocalSeat before the
// person's card, ContinueTrick after it) and the two flags each step hands
// out: announced (a computer seat spoke, or signalled that it waits, before
// its card) and rollback (an announcement came with the seat's card).
#include <gtest/gtest.h>

#include "doko_fixture.h"
#include "doppelkopf/headless_deal.h"

namespace {

using namespace brain;
using doppelkopf::DealEnd;
using doppelkopf::DoppelkopfGame;
using doppelkopf::DoppelkopfRulesBrain;

struct StepCounts {
  int steps = 0, announced = 0, rollback = 0, waits = 0, silentChange = 0;
};

// Plays `deals` deals with the person at seat 0 playing its first legal
// card, and checks every step's flags against what the step did.
StepCounts PlayAndCount(int seatKind, uint32_t seed, int deals) {
  dokotest::Table t(seed);
  const uint8_t flags[4] = {0, 1, 1, 1};
  t.game.SetComputerSeats(flags);
  // At a table with a person the seats take their kinds from the rules.
  for (int s = 1; s < 4; ++s) t.SetRule(platform::DoppelkopfRules::kDefaultSeatKinds + 2 * s, int16_t(seatKind));
  DoppelkopfGame& g = t.game;
  StepCounts c;
  auto check = [&](bool announced, bool rollback, int before, int seat) {
    DoppelkopfRulesBrain& b = *g.Brain();
    ++c.steps;
    const bool changed = b.announcementCount != before;
    c.announced += announced;
    c.rollback += rollback;
    // What a step reports it did: a rollback is an announcement after
    // the card, so the seat's card lies and the table grew.
    if (rollback) {
      EXPECT_TRUE(changed) << "seed " << seed << " seat " << seat;
      EXPECT_NE(b.trickCards[seat], 0) << "seed " << seed << " seat " << seat;
    }
    if (announced && !changed) {
      EXPECT_TRUE(g.SeatWaits(seat)) << "announced without an entry and without waiting, seat " << seat;
      ++c.waits;
    }
    if (!announced && !rollback && changed) ++c.silentChange;
  };
  for (int deal = 0; deal < deals; ++deal) {
    if (DealAndReserve(g) != DealEnd::kPlayed) {
      g.EndGame();
      continue;
    }
    DoppelkopfRulesBrain& b = *g.Brain();
    while (!g.IsGameOver()) {
      for (int guard = 0; guard < 8; ++guard) {
        const int before = b.announcementCount;
        bool announced = true, rollback = true;
        if (g.PlayToLocalSeat(announced, rollback)) {
          EXPECT_FALSE(announced || rollback) << "a step that played nothing reports an announcement";
          break;
        }
        // The step's seat is the one the computer player thought for.
        check(announced, rollback, before, b.decidingSeat);
      }
      bool played = false;
      for (Card card : b.seats[0].hand)
        if (card != 0 && b.MayPlayCard(0, card)) {
          EXPECT_EQ(g.PlayHumanCard(card, 0, false), 1);
          played = true;
          break;
        }
      if (!played) {
        ADD_FAILURE() << "the person holds no card to play";
        return c;
      }
      for (int guard = 0; guard < 8; ++guard) {
        const int before = b.announcementCount;
        bool announced = true, rollback = true;
        if (g.ContinueTrick(announced, rollback)) {
          EXPECT_FALSE(announced || rollback);
          break;
        }
        check(announced, rollback, before, b.decidingSeat);
      }
      bool changed = false;
      g.EndOfTrick(changed);
    }
    g.EndGame();
  }
  return c;
}

// A table of seat kinds: the classes without announcement options never
// announce after their card nor signal waiting; those with options do both
// over a run of deals. Every step that added an announcement said so.
TEST(TrickStepFlags, EveryAnnouncementOfAStepIsReportedByItsFlags) {
  struct Case {
    int seatKind;
    bool options;
  } cases[] = {{1, false}, {6, false}, {11, true}, {21, true}, {26, true}};
  int rollbacks = 0, waits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat kind " << c.seatKind);
    const StepCounts n = PlayAndCount(c.seatKind, 7, 60);
    EXPECT_GT(n.steps, 0);
    EXPECT_GT(n.announced, 0);
    EXPECT_EQ(n.silentChange, 0) << "a step added an announcement without a flag";
    if (!c.options) {
      EXPECT_EQ(n.rollback, 0);
      EXPECT_EQ(n.waits, 0);
    }
    if (c.options) {
      rollbacks += n.rollback;
      waits += n.waits;
    }
  }
  EXPECT_GT(rollbacks, 0) << "no announcement came with a card";
  EXPECT_GT(waits, 0) << "no seat signalled that it waits";
}

}  // namespace
