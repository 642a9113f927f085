// The seeded Schafkopf series play exactly as before: every card, game and
// score row of a fixed set of seeds, seat kinds and rule sets. A change
// meant to keep behaviour (speed, refactoring) must leave the value alone.
#include <gtest/gtest.h>

#include "platform/core/result_digest.h"
#include "schafkopf/seeded_digest.h"

namespace schafkopf {
namespace {

// Renew only for an intended change of behaviour, in its own commit:
//   build/release/bin/schafkopf-selfplay --digest
constexpr uint64_t kSchafkopfDigest = 0x31d3b8e461aa8c29ull;

TEST(SeededResultsDigest, SchafkopfSeriesPlayAsBefore) {
  EXPECT_EQ(platform::DigestText(SeededResultsDigest()), platform::DigestText(kSchafkopfDigest))
      << "the seeded Schafkopf results changed; if the behaviour change is intended, store the value printed by "
         "`schafkopf-selfplay --digest` in kSchafkopfDigest";
}

}  // namespace
}  // namespace schafkopf
