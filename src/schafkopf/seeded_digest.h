// The digest of seeded Schafkopf series (see doppelkopf/seeded_digest.h).
#pragma once

#include <cstdint>
#include <string>

namespace schafkopf {

// Puts a named rule set into a Schafkopf rules record that holds the
// defaults: "called", "rufspiel", "usa", "fixed", "ramsch", "leaster",
// "forced" or "all". False for any other name.
bool ApplyNamedRuleSet(const std::string& name, uint8_t* rules);

// The Schafkopf digest over a fixed set of seat kinds, seeds and rule sets.
uint64_t SeededResultsDigest();

}  // namespace schafkopf
