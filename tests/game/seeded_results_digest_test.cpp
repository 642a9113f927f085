// The seeded Skat tables play exactly as before: every card, bid and score
// of a fixed set of seeds over every class of computer player. A change
// meant to keep behaviour (speed, refactoring) must leave the value alone.
#include <gtest/gtest.h>

#include "game/self_play.h"
#include "platform/core/result_digest.h"

namespace game {
namespace {

// Renew only for an intended change of behaviour, in its own commit:
//   build/release/bin/skat-selfplay --digest
constexpr uint64_t kSkatDigest = 0x60d332670a6f78dcull;

TEST(SeededResultsDigest, SkatTablesPlayAsBefore) {
  EXPECT_EQ(platform::DigestText(SeededResultsDigest()), platform::DigestText(kSkatDigest))
      << "the seeded Skat results changed; if the behaviour change is intended, store the value printed by "
         "`skat-selfplay --digest` in kSkatDigest";
}

}  // namespace
}  // namespace game
