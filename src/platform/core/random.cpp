#include "platform/core/random.h"

namespace platform {
namespace {
// One state per thread: the competition simulates pairings on worker
// threads, each seeding its own sequence for the pairing it plays, and the
// main thread's sequence stays as it was.
thread_local uint32_t gState = 1;
}

int16_t Random() {
  gState = gState * 1103515245u + 12345u;
  return static_cast<int16_t>((gState >> 16) & 0x7FFFu);
}

void SeedRandom(uint32_t seed) { gState = seed; }

uint32_t RandomState() { return gState; }

}  // namespace platform
