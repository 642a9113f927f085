#include "platform/core/random.h"

namespace platform {
namespace {
uint32_t gState = 1;
}

int16_t Random() {
  gState = gState * 1103515245u + 12345u;
  return static_cast<int16_t>((gState >> 16) & 0x7FFFu);
}

void SeedRandom(uint32_t seed) { gState = seed; }

uint32_t RandomState() { return gState; }

}  // namespace platform
