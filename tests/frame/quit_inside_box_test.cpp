// A quit that arrives while a message box shows (a termination signal, the
// session ending, a quit request of the program itself) is carried out by
// the loop around the box, never inside it: the code that opened the box
// finds its windows alive when the box returns, and a damaged settings file
// shown in such a box stays as it is.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "frame/program.h"
#include "frame_fixture.h"
#include "host/loop.h"
#include "host/message_box.h"
#include "platform/core/globals.h"
#include "ui/window_controller.h"

namespace frame_test {
namespace {

struct QuitCase {
  const char* name;
  std::function<void()> ask;
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

const QuitCase kQuits[] = {
    {"a termination", [] { host::RequestTermination(); }},
    {"a quit request", [] { platform::RequestQuit(); }},
};

// Stands in for a box of the desktop: while it shows, its loop goes on
// delivering the timer and the other messages of the windows.
host::Answer ShowForAWhile(const std::function<void()>& meanwhile) {
  meanwhile();
  host::RunLoopFor(1500);
  return host::Answer::Ok;
}

class QuitInsideBox : public ProgramTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitInsideBox, WaitsForTheBoxThatAWindowsProcedureOpened) {
  StartProgram();
  // A window whose procedure opens a box and goes on using the window
  // afterwards, as a table does in its own set-up.
  static bool aliveAfterBox = false;
  aliveAfterBox = false;
  host::WindowClass c;
  c.name = "BoxOpener";
  c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == host::kMsgUser) {
      host::MessageBox(w, "Pict fehlt:  1559", "Test ausgabe", host::Buttons::Ok, host::Icon::None);
      aliveAfterBox = host::IsWindow(w) && host::IsWindow(ui::MainWindow);
      return 0;
    }
    return host::DefaultWindowProc(w, m, wp, lp);
  };
  ASSERT_TRUE(host::RegisterClass(c));
  const host::WindowId opener =
      host::CreateWindow("BoxOpener", "", host::kWsChild | host::kWsVisible, host::Rect::FromSize(0, 0, 50, 50), ui::MainWindow);
  ASSERT_NE(opener, 0u);
  int boxes = 0;
  const std::function<void()> ask = GetParam().ask;
  backend().SetMessageBoxHandler([&](const host::MessageBoxRequest&) {
    return ++boxes == 1 ? ShowForAWhile(ask) : host::Answer::No;
  });
  host::SendMessage(opener, host::kMsgUser, 0, 0);
  EXPECT_TRUE(aliveAfterBox);
  // Then the loop around it carries the quit out.
  EXPECT_TRUE(RunUntil([] { return !host::IsWindow(ui::MainWindow); }, 50));
  EXPECT_EQ(ui::Quitting, 1);
}

INSTANTIATE_TEST_SUITE_P(Quits, QuitInsideBox, ::testing::ValuesIn(kQuits),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                           return std::string(info.param.name[2] == 't' ? "Termination" : "QuitRequest");
                         });

class DamagedSettingsBox : public ProgramTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(DamagedSettingsBox, KeepsItsPromiseWhenTheProgramIsEndedMeanwhile) {
  const std::string damaged(777, '\x5a');
  { std::ofstream(folders_.settingsFile(), std::ios::binary) << damaged; }
  int boxes = 0;
  const std::function<void()> ask = GetParam().ask;
  backend().SetMessageBoxHandler([&](const host::MessageBoxRequest&) {
    return ++boxes == 1 ? ShowForAWhile(ask) : host::Answer::Ok;
  });
  EXPECT_EQ(frame::WinMain(), 0);
  EXPECT_GE(boxes, 1);
  EXPECT_EQ(ReadFile(folders_.settingsFile()), damaged);
}

INSTANTIATE_TEST_SUITE_P(Quits, DamagedSettingsBox, ::testing::ValuesIn(kQuits),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                           return std::string(info.param.name[2] == 't' ? "Termination" : "QuitRequest");
                         });

}  // namespace
}  // namespace frame_test
