// The trick's winning card so far and the count of played trumps are kept
// between the questions: after any change of what they read (a trick card,
// the leader, the deciding seat, the Sau holders, a played card, the game)
// a brain that answered before must answer as a new brain in the same state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "brain/four_seat_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"

using namespace brain;

namespace {

using R = platform::DoppelkopfRules;

std::vector<uint8_t> SauRules() {
  std::vector<uint8_t> rules(R::kSize, 0);
  platform::StoreI16(rules.data(), R::kSauOption, 1);
  platform::StoreI16(rules.data(), R::kSupersauOption, 1);
  return rules;
}

// The fields both answers read, set on a brain.
struct State {
  GameChoice game{kKaro, kKindNormal};
  int16_t trickCards[kMaxSeats] = {};
  int16_t leader = 0;
  int16_t decidingSeat = 1;
  int16_t sauHolder = -1;
  int16_t supersauHolder = -1;
  int16_t playedMasks[8] = {};

  void ApplyTo(FourSeatBrain& b) const {
    if (!(b.Game() == game)) b.SetGame(game);
    std::memcpy(b.trickCards, trickCards, sizeof trickCards);
    b.leader = leader;
    b.decidingSeat = decidingSeat;
    b.sauHolder = sauHolder;
    b.supersauHolder = supersauHolder;
    std::memcpy(b.playedMasks, playedMasks, sizeof playedMasks);
  }
};

Card RandomCard(std::mt19937& rng) {
  static constexpr int kPositions[] = {kPos9, kPosBube, kPosDame, kPosKoenig, kPosTen, kPosAs};
  return MakeCard(static_cast<int>(rng() % 4), kPositions[rng() % 6]);
}

TEST(KeptAnswersTest, EveryChangeOfWhatTheAnswersReadIsSeen) {
  const std::vector<uint8_t> rules = SauRules();
  FourSeatBrain kept;
  kept.Initialise();
  kept.AttachRules(rules.data());
  kept.NewDeal(false);
  const GameChoice games[] = {{kKaro, kKindNormal}, {kHerz, kKindFarbsolo}, {4, kKindBubenSolo},
                              {kPik, kKindReinesFarbsolo}};
  std::mt19937 rng(7);
  State s;
  s.ApplyTo(kept);
  int winnerChanges = 0, trumpChanges = 0;
  Card lastWinner = 0;
  int lastTrumps = -1;
  for (int step = 0; step < 600; ++step) {
    // One kind of change a step, each kind in turn.
    switch (step % 7) {
      case 0: {
        // The Karo As often, so that the Sau holders decide tricks.
        const unsigned pick = rng() % 4;
        s.trickCards[rng() % 4] = static_cast<int16_t>(pick == 0 ? 0 : pick == 1 ? kKaroAs : RandomCard(rng));
        break;
      }
      case 1: s.leader = static_cast<int16_t>(rng() % 4); break;
      case 2: s.decidingSeat = static_cast<int16_t>(rng() % 4); break;
      case 3: s.sauHolder = static_cast<int16_t>(static_cast<int>(rng() % 5) - 1); break;
      case 4: s.supersauHolder = static_cast<int16_t>(static_cast<int>(rng() % 5) - 1); break;
      case 5: s.playedMasks[rng() % 8] ^= static_cast<int16_t>(1 << (rng() % 8)); break;
      case 6: s.game = games[rng() % 4]; break;
    }
    s.ApplyTo(kept);
    FourSeatBrain fresh;
    fresh.Initialise();
    fresh.AttachRules(rules.data());
    fresh.NewDeal(false);
    s.ApplyTo(fresh);
    const Card winner = fresh.TrickWinningCard();
    const int trumps = fresh.PlayedTrumpCount();
    // Asked twice: the second answer is the kept one.
    for (int ask = 0; ask < 2; ++ask) {
      ASSERT_EQ(kept.TrickWinningCard(), winner) << "step " << step;
      ASSERT_EQ(kept.PlayedTrumpCount(), trumps) << "step " << step;
    }
    winnerChanges += winner != lastWinner;
    trumpChanges += trumps != lastTrumps;
    lastWinner = winner;
    lastTrumps = trumps;
  }
  // The walk moved both answers often enough to test anything.
  EXPECT_GT(winnerChanges, 50);
  EXPECT_GT(trumpChanges, 50);
}

}  // namespace
