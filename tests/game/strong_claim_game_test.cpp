// The claim check on a whole Skat game: in every game kind, at the start of
// a trick and with a trick under way, the check leaves the situation record,
// the SkatBrain (its logs included), the computer seats and the player kinds
// as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "brain/brain_image.h"
#include "game/auction.h"
#include "game/skat_claim.h"
#include "game/skat_game.h"
#include "game_fixture.h"
#include "skat_player/skat_brain.h"

namespace game {
namespace {

namespace sp = skat_player;

std::vector<uint8_t> Models(SkatGame& g) {
  std::vector<uint8_t> bytes(sp::kSituationSize + brain::kCoreImageSize + sp::kSkatBlockSize + brain::kLogsImageSize);
  std::memcpy(bytes.data(), g.situation().data(), sp::kSituationSize);
  brain::WriteCoreImage(*g.brain(), bytes.data() + sp::kSituationSize);
  sp::WriteSkatBlock(*g.brain(), bytes.data() + sp::kSituationSize + brain::kCoreImageSize);
  brain::WriteLogs(*g.brain(), bytes.data() + sp::kSituationSize + brain::kCoreImageSize + sp::kSkatBlockSize);
  for (int s = 0; s < 3; ++s) {
    bytes.push_back(g.isComputerSeat(s));
    bytes.push_back(static_cast<uint8_t>(g.seatKind(s)));
  }
  return bytes;
}

bool DeclareA(SkatGame& g, uint8_t kind) {
  for (int tries = 0; tries < 600; ++tries) {
    g.SetComputerSeats(true, true, true);
    g.NewDeal(false);
    const AuctionResult a = RunAuction(g, [](const AuctionTurn&) { return 0; });
    if (FinishAuction(g, a) == DealOutcome::kDeclared && g.situation().kind == kind) return true;
  }
  return false;
}

class ClaimOnAGame : public ::testing::TestWithParam<uint8_t> {};

TEST_P(ClaimOnAGame, LeavesBothModelsAsTheyWere) {
  testing::GameFixture f{21};
  SkatGame& g = f.game;
  for (int s = 0; s < 3; ++s) g.SetSeatKind(s == 1 ? 30 : 20, s);
  ASSERT_TRUE(DeclareA(g, GetParam()));
  ASSERT_NE(g.brain(), nullptr);
  sp::SkatSituation& sit = g.situation();
  g.SetComputerSeats(true, true, true);
  int checks = 0;
  for (int trick = 0; trick < 6 && !g.IsGameOver(); ++trick) {
    g.StartTrick(true);
    int seat = sit.leader;
    for (int k = 0; k < 3; ++k, seat = NextSeat(seat)) {
      if (k < 2) {
        const std::vector<uint8_t> before = Models(g);
        int code = 0;
        CanClaimRest(g, &code);
        EXPECT_EQ(Models(g), before) << "trick " << trick << " card " << k;
        ++checks;
      }
      g.PlayComputerSeatNext(seat);
    }
    g.EndTrick();
  }
  EXPECT_GT(checks, 0);
}

INSTANTIATE_TEST_SUITE_P(GameKinds, ClaimOnAGame, ::testing::Values(kKindSuit, kKindGrand, kKindNull));

}  // namespace
}  // namespace game
