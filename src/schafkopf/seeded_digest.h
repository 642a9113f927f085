// The digest of seeded Schafkopf series (see doppelkopf/seeded_digest.h).
#pragma once

#include <cstdint>

namespace schafkopf {

// The Schafkopf digest over a fixed set of seat kinds, seeds and rule sets.
uint64_t SeededResultsDigest();

}  // namespace schafkopf
