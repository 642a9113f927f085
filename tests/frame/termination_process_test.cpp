// The real program, on the Qt backend's offscreen platform, started with a
// fresh home folder: SIGTERM (and SIGINT) end it in order within a second,
// with the settings written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "frame_fixture.h"

namespace frame_test {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child to end, at most `limit`; answers its status or -1.
int WaitFor(pid_t child, Clock::duration limit) {
  const Clock::time_point until = Clock::now() + limit;
  int status = 0;
  while (Clock::now() < until) {
    const pid_t r = ::waitpid(child, &status, WNOHANG);
    if (r == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

class RunningProgram : public ::testing::TestWithParam<int> {
 protected:
  Folders folders_;
};

TEST_P(RunningProgram, EndsInOrderWithinASecondOfTheSignal) {
  const char* build = std::getenv("SKAT_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  const fs::path program = fs::path(build) / "bin" / "skat";
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The time measured is the program's: a sanitized build's leak scan at
  // the exit is left out (the other tests look for leaks).
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Up and idle (or showing its first dialogs) once the start-up is done,
  // even on a busy machine.
  std::this_thread::sleep_for(std::chrono::seconds(5));
  ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the program ended by itself";
  const Clock::time_point signalled = Clock::now();
  ASSERT_EQ(::kill(child, GetParam()), 0);
  const int status = WaitFor(child, std::chrono::seconds(5));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled);
  if (status < 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FAIL() << "still running 5 s after the signal";
  }
  EXPECT_LE(took.count(), 1000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), 5556u);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, RunningProgram, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
}  // namespace frame_test
