// Chances of how the unseen cards of a suit are spread over the hands the
// deciding seat cannot see. Both tables model 12-card hands: three unseen
// hands (36 cards) and two unseen hands (24 cards), every deal equally
// likely; their entries are percentages rounded to two decimals.
#pragma once

#include <cstdint>

namespace brain {

// Entry of the three-hand table for n outstanding cards split as (x, y,
// n - x - y) with x >= y >= n - x - y; -1 when the row holds no such entry.
float ThreeHandSplitEntry(int n, int x, int y);
// Entry of the two-hand table for n cards split as (x, n - x), x >= n - x.
float TwoHandSplitEntry(int n, int x);

// Chance in percent that none of three unseen hands holds more than k of
// the n outstanding cards (n = 1..26); -1 and the internal alert "Wkt 2"
// for arguments out of range.
float SplitPercentThree(int n, int k);
// The small-n variant that leaves out the splits with two hands at k each.
// Pairs outside its own list answer through `fallback(n, k)`.
float SplitPercentThreeHandsListed(int n, int k, bool* listed);
// Chance that neither of two unseen hands holds more than k of n cards
// (n = 1..24); -1 and the internal alert "Wkt 3" for arguments out of range.
float SplitPercentTwo(int n, int k);

}  // namespace brain
