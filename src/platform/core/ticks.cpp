#include "platform/core/ticks.h"

#include "platform/core/host_bridge.h"

namespace platform {

int32_t TickCount() { return TicksFromMilliseconds(detail::HostMilliseconds()); }

void GetSeconds(int32_t& seconds) { seconds = GetSeconds(); }

int32_t GetSeconds() {
  return static_cast<int32_t>(static_cast<uint32_t>(detail::HostMilliseconds() / 1000));
}

void DelayTicks(int32_t n, int32_t& finalTicks) {
  const uint32_t start = detail::HostMilliseconds();
  const uint32_t wait = n > 0 ? static_cast<uint32_t>(static_cast<uint64_t>(n) * 50 / 3) : 0;
  // Waiting yields the processor (or moves the virtual clock) instead of
  // spinning; the loop ends once strictly more than `wait` ms have passed.
  for (uint32_t now = start; static_cast<uint32_t>(now - start) <= wait;
       now = detail::HostMilliseconds()) {
    detail::HostSleepMilliseconds(wait - static_cast<uint32_t>(now - start) + 1);
  }
  finalTicks = TickCount();
}

void StartSecondsClock(int32_t& mark) { mark = GetSeconds(); }

void AddElapsedSeconds(int32_t& mark, int32_t& counter) {
  const int32_t now = GetSeconds();
  counter += now - mark;
  mark = now;
}

}  // namespace platform
