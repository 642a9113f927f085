#include "platform/core/random.h"

namespace platform {
namespace {
// One state per thread: the competition simulates pairings on worker
// threads, each seeding its own sequence for the pairing it plays, and the
// main thread's sequence stays as it was.
thread_local uint32_t gState = 1;
}

int16_t Random() { return NextRandom(gState); }

void RandomFill(int16_t* out, int count) {
  uint32_t state = gState;
  for (int i = 0; i < count; ++i) out[i] = NextRandom(state);
  gState = state;
}

void SeedRandom(uint32_t seed) { gState = seed; }

uint32_t RandomState() { return gState; }

}  // namespace platform
