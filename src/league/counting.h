// Counting and drawing helpers of the competitions: how many pairings and
// match days a league has, the random draw without repetition, and the
// ranking of a table's totals.
#pragma once

#include <cstdint>
#include <functional>

#include "league/records.h"

namespace league {

// Random source with non-negative results (the program's generator by default).
using RandomSource = std::function<int()>;

// C(n,3) and C(n,4), computed as sums of triangular numbers.
int CountTriples(int n);
int CountQuadruples(int n);

// Match days of a league of n players at tables of three: `pairings`
// receives C(n,3); the result is pairings / (n / 3), 0 for fewer than 3.
int CountMatchDays(int n, int& pairings);
// The same at tables of four; 0 for fewer than 4.
int FourPlayerMatchDays(int n, int& pairings);

// The pairing count is kept (and saved) as a 16-bit number: C(n,4) fits it
// up to 31 players, so a league at tables of four has at most 31.
constexpr int kLargestFourSeatLeague = 31;

// Picks a random start among the first n entries, walks forward (wrapping)
// to the first entry that is not -1, answers it and sets it to -1. Answers
// -1 when no entry is left (the callers make sure one is).
int DrawWithoutRepetition(IndexList& list, int n, const RandomSource& random);

// A candidate of the repechage draw: a player and the total it brought.
struct Candidate {
  int16_t player = -1;
  int32_t total = 0;
};
int DrawCandidate(Candidate* candidates, int n, const RandomSource& random);

// Places 2, 1, 0 of three totals by descending value; ties go to the later
// seat (three equal totals give 0, 1, 2).
void RankThreeValues(const int32_t values[3], int16_t places[3]);

// Exchange sort of the values in descending order, the companions moved
// alongside.
void SortDescendingPaired(int32_t* values, int16_t* companions, int n);

}  // namespace league
