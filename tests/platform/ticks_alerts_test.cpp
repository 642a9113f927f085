/*
 * Checks tick and second counting, the alert boxes, beeps and the quit flag against a headless
 * host. The tests move its clock by hand, queue the answers a person would give and read back the
 * message boxes it recorded. String resources, EnglishBuild and QuitRequest are global, so the
 * tests that set them put them back for those that follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/core/ticks.h"
#include "test_support.h"

namespace platform {
namespace {

using testing::HeadlessHost;

// The count is three times the number of whole 50 ms steps: 999 ms holds 19 steps and gives 57,
// 1000 ms holds 20 and gives 60.
TEST(TicksTest, TicksAdvanceInStepsOfThreeEvery50Ms) {
  const std::pair<uint64_t, int32_t> cases[] = {
      {0, 0}, {49, 0}, {50, 3}, {999, 57}, {1000, 60}, {1049, 60}, {1050, 63}, {60000, 3600}};
  for (const auto& [ms, ticks] : cases) EXPECT_EQ(TicksFromMilliseconds(ms), ticks) << ms;
}

TEST(TicksTest, TickCountAndSecondsFollowTheHostClock) {
  HeadlessHost hostClock(host::headless::Options{.startMs = 1000});
  EXPECT_EQ(TickCount(), 60);
  hostClock.backend().AdvanceClock(49);
  EXPECT_EQ(TickCount(), 60);
  // This completes the step: 1050 ms is 21 steps, hence 63 ticks.
  hostClock.backend().AdvanceClock(1);
  EXPECT_EQ(TickCount(), 63);
  EXPECT_EQ(GetSeconds(), 1);
  int32_t seconds = 0;
  // 1050 + 2950 brings the clock to exactly 4000 ms.
  hostClock.backend().AdvanceClock(2950);
  GetSeconds(seconds);
  EXPECT_EQ(seconds, 4);
}

TEST(TicksTest, DelayTicksWaitsStrictlyLongerThanItsTicks) {
  HeadlessHost hostClock(host::headless::Options{.startMs = 5000});
  // A tick is 1000/60 ms, and the wait must exceed the whole span: 3 ticks are 50 ms, so at least
  // 51; even 0 ticks wait 1 ms.
  const struct {
    int32_t ticks;
    uint32_t atLeastMs;
  } cases[] = {{0, 1}, {1, 17}, {3, 51}, {60, 1001}};
  for (const auto& c : cases) {
    const uint32_t before = host::NowMs();
    // A start value no tick count here can equal, so an output left unwritten shows up.
    int32_t finalTicks = -1;
    DelayTicks(c.ticks, finalTicks);
    const uint32_t waited = host::NowMs() - before;
    EXPECT_GE(waited, c.atLeastMs) << c.ticks;
    EXPECT_EQ(finalTicks, TickCount());
  }
}

TEST(TicksTest, SecondsClockAddsWholeElapsedSeconds) {
  HeadlessHost hostClock(host::headless::Options{.startMs = 10'500});
  int32_t mark = 0;
  int32_t counter = 7;
  StartSecondsClock(mark);
  EXPECT_EQ(mark, 10);
  hostClock.backend().AdvanceClock(2600);  // 13.1 s
  // Whole seconds are compared, 13 against the mark of 10, so the counter goes from 7 to 10. The
  // mark moves on to 13, and a second call at the same time adds nothing.
  AddElapsedSeconds(mark, counter);
  EXPECT_EQ(counter, 10);
  EXPECT_EQ(mark, 13);
  AddElapsedSeconds(mark, counter);
  EXPECT_EQ(counter, 10);
}

TEST(AlertsTest, KindsHaveTheirCaptionsButtonsAndIcons) {
  HeadlessHost h;
  static const host::res::StringEntry strings[] = {
      {904, "Programierungsfehler: ^1"}, {1260, "Text ^1 und ^2"}, {1270, "Weiter?"}};
  host::res::Bundle bundle{};
  bundle.strings = strings;
  SetStringResources(&bundle);
  SetAlertOwner(0);

  StopAlert(192, 4, "Wkt 2");
  WarningAlert(1000, 270);
  // An empty parameter becomes two blanks, which with the blanks around ^1 makes four in a row; ^2
  // stays because only one parameter is filled in.
  NoteAlert(1000, 260, "");
  NoteAlertTwoParams(1000, 260, "A", "B");
  // The answer has to be queued before the question is asked, since the call returns with it.
  h.backend().QueueAnswer(host::Answer::Cancel);
  EXPECT_FALSE(AskOkCancel(1000, 270));
  h.backend().QueueAnswer(host::Answer::Ok);
  EXPECT_TRUE(AskOkCancel(1000, 270));
  h.backend().QueueAnswer(host::Answer::No);
  EXPECT_EQ(AskYesNoCancel(1000, 270), AlertAnswer::No);
  // The number is set off by a blank of its own, so a text that already ends in one shows two.
  DebugMessage("Pict fehlt: ", 1500);

  const auto& boxes = h.backend().messageBoxes();
  // Fatal on a mismatch, because the loop below indexes want by the number of boxes.
  ASSERT_EQ(boxes.size(), 8u);
  struct Want {
    const char* text;
    const char* caption;
    host::Buttons buttons;
    host::Icon icon;
  };
  const Want want[] = {
      {"Programierungsfehler: Wkt 2", "Stop", host::Buttons::Ok, host::Icon::Stop},
      {"Weiter?", "Stop", host::Buttons::Ok, host::Icon::Stop},
      {"Text    und ^2", "Hinweis", host::Buttons::Ok, host::Icon::Information},
      {"Text A und B", "Hinweis", host::Buttons::Ok, host::Icon::Information},
      {"Weiter?", "Frage", host::Buttons::OkCancel, host::Icon::Question},
      {"Weiter?", "Frage", host::Buttons::OkCancel, host::Icon::Question},
      {"Weiter?", "Frage", host::Buttons::YesNoCancel, host::Icon::Question},
      {"Pict fehlt:  1500", "Test ausgabe", host::Buttons::Ok, host::Icon::None},
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].request.text, want[i].text) << i;
    EXPECT_EQ(boxes[i].request.caption, want[i].caption) << i;
    EXPECT_EQ(boxes[i].request.buttons, want[i].buttons) << i;
    EXPECT_EQ(boxes[i].request.icon, want[i].icon) << i;
  }
  SetStringResources(nullptr);
}

TEST(AlertsTest, EnglishCaptions) {
  HeadlessHost h;
  EnglishBuild = 1;
  // No strings are installed here; only the captions matter.
  NoteAlert(1000, 999);
  AskOkCancel(1000, 999);
  // Reset before the fatal check, which could otherwise leave the test with English still on.
  EnglishBuild = 0;
  ASSERT_EQ(h.backend().messageBoxes().size(), 2u);
  EXPECT_EQ(h.backend().messageBoxes()[0].request.caption, "Note");
  EXPECT_EQ(h.backend().messageBoxes()[1].request.caption, "Question");
}

TEST(AlertsTest, BeepsReachTheHost) {
  HeadlessHost h;
  // BeepsSoFar is a running total that earlier tests may have raised, so only the difference
  // counts; the new host's own count starts at zero.
  const uint32_t before = BeepsSoFar();
  Beep(2);
  MessageBeep(0);
  EXPECT_EQ(h.backend().beeps(), 2);
  EXPECT_EQ(BeepsSoFar(), before + 2);
}

TEST(QuitRequestTest, RequestQuitSetsTheFlag) {
  // Cleared before and after, so neither an earlier request nor this one affects another test.
  QuitRequest = 0;
  EXPECT_FALSE(QuitRequested());
  RequestQuit();
  EXPECT_TRUE(QuitRequested());
  QuitRequest = 0;
}

}  // namespace
}  // namespace platform
