// Wall time and CPU time of a stretch of a bench. On a shared machine the
// wall time depends on the other load; the CPU time (user and system, of
// the whole process: every thread) is the figure to compare.
#pragma once

#include <chrono>
#include <cstdio>
#include <ctime>

namespace bench {

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class Clock {
 public:
  Clock() : wall_(std::chrono::steady_clock::now()), cpu_(ProcessCpuSeconds()) {}
  double WallSeconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(); }
  double CpuSeconds() const { return ProcessCpuSeconds() - cpu_; }

 private:
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

// "<prefix>seconds", "<prefix>cpu_seconds", "<prefix><unit>_per_second" and
// "<prefix><unit>_per_cpu_second" lines for `count` units.
inline void PrintRates(const char* prefix, const char* unit, double count, double wall, double cpu) {
  std::printf("%sseconds: %.3f\n", prefix, wall);
  std::printf("%scpu_seconds: %.3f\n", prefix, cpu);
  std::printf("%s%s_per_second: %.0f\n", prefix, unit, wall > 0 ? count / wall : 0.0);
  std::printf("%s%s_per_cpu_second: %.0f\n", prefix, unit, cpu > 0 ? count / cpu : 0.0);
}

}  // namespace bench
