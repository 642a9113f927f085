// The program's pseudo-random numbers: the classic 15-bit linear
// congruential generator. It is seeded once at start-up from the millisecond
// clock; tests and replays seed it themselves. Each thread has a sequence
// of its own (a thread other than the main one starts from state 1).
#pragma once

#include <cstdint>

namespace platform {

// state := state x 1103515245 + 12345 (mod 2^32); answers bits 16..30 of the
// new state, 0..32767.
int16_t Random();

// One step of the generator on a state the caller keeps (in a register for a
// long run of draws): RandomState(), the steps, then SeedRandom() with the
// state reached give the same draws as calls of Random().
inline int16_t NextRandom(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return static_cast<int16_t>((state >> 16) & 0x7FFFu);
}

// The next count values of the sequence into out, as count calls of Random()
// would give them (the state kept in a register for a long run of draws).
void RandomFill(int16_t* out, int count);

void SeedRandom(uint32_t seed);
uint32_t RandomState();

}  // namespace platform
