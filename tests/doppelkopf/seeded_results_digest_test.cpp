// The seeded Doppelkopf series play exactly as before: every card, game and
// score row of a fixed set of seeds, seat kinds and rule sets. A change
// meant to keep behaviour (speed, refactoring) must leave the value alone.
#include <gtest/gtest.h>

#include "doppelkopf/seeded_digest.h"
#include "platform/core/result_digest.h"

namespace doppelkopf {
namespace {

// Renew only for an intended change of behaviour, in its own commit:
//   build/release/bin/doko-selfplay --digest
constexpr uint64_t kDoppelkopfDigest = 0x63b7cd8ff240c9cbull;

TEST(SeededResultsDigest, DoppelkopfSeriesPlayAsBefore) {
  EXPECT_EQ(platform::DigestText(SeededResultsDigest()), platform::DigestText(kDoppelkopfDigest))
      << "the seeded Doppelkopf results changed; if the behaviour change is intended, store the value printed by "
         "`doko-selfplay --digest` in kDoppelkopfDigest";
}

}  // namespace
}  // namespace doppelkopf
