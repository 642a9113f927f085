// Time in ticks of 1/60 s and in whole seconds, taken from the host's
// millisecond clock (the virtual clock in the headless backend).
#pragma once

#include <cstdint>

namespace platform {

// Ticks for a millisecond count: (ms / 50) x 3, so the tick count advances
// in steps of 3 every 50 ms.
constexpr int32_t TicksFromMilliseconds(uint64_t ms) {
  return static_cast<int32_t>(static_cast<uint32_t>((ms / 50) * 3));
}

// Current ticks.
int32_t TickCount();

// Whole seconds since the system started.
void GetSeconds(int32_t& seconds);
int32_t GetSeconds();

// Waits, without processing messages, until more than n x 50 / 3
// milliseconds have passed; finalTicks := the tick count at the end. The
// message-pumping wait is Delay.
void DelayTicks(int32_t n, int32_t& finalTicks);

// An object's seconds clock: a 32-bit mark of GetSeconds.
void StartSecondsClock(int32_t& mark);
// counter += now - mark, then mark := now (whole seconds).
void AddElapsedSeconds(int32_t& mark, int32_t& counter);

}  // namespace platform
