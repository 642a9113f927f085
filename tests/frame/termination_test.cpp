// SIGTERM and SIGINT end the program in order within a second whatever is
// open: a modal dialog, a message box, a nested wait, the intro, the quit's
// own question. The settings are written as at every orderly end, and no
// question waits for an answer.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "frame/program.h"
#include "frame_fixture.h"
#include "ui/table_view.h"
#include "host/backend.h"
#include "host/loop.h"
#include "host/message_box.h"
#include "platform/core/globals.h"
#include "ui/dialogs/settings_dialogs.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/window_controller.h"

namespace frame_test {
namespace {

constexpr size_t kSettingsFileSize = 5556;
constexpr uint32_t kSignalAfterMs = 1500;

struct Case {
  const char* name;
  int signal;
  // Opens what is to be open when the signal comes; returns when it ends.
  std::function<void()> open;
};

// Stands in for the Qt backend's message box, which runs a host loop until
// the person answers or the program is to end.
host::Answer WaitingBox(const host::MessageBoxRequest&) {
  host::RunLoopUntil([] { return host::TerminationRequested(); });
  return host::Answer::Yes;
}

const Case kCases[] = {
    {"a modal dialog", SIGTERM, [] { ui::RunAboutDialog(ui::MainWindow); }},
    {"a modal dialog, SIGINT", SIGINT, [] { ui::RunAboutDialog(ui::MainWindow); }},
    {"a message box", SIGTERM,
     [] { host::MessageBox(ui::MainWindow, "Frage?", "Frage", host::Buttons::YesNoCancel, host::Icon::Question); }},
    {"a nested wait", SIGTERM, [] { ui::Delay(60 * 60); }},
    {"the intro", SIGTERM, [] { ui::ShowIntro(); }},
    {"a wait inside a dialog's message box", SIGINT,
     [] {
       host::detail::ScheduleAt(host::NowMs() + 200, [] {
         host::MessageBox(ui::MainWindow, "Hinweis", "Hinweis", host::Buttons::Ok, host::Icon::Information);
       });
       ui::RunAboutDialog(ui::MainWindow);
     }},
    {"the quit's own question", SIGTERM,
     [] { frame::DoMenuCommand(ui::MainWindow, frame::kCmdQuit, 0); }},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Termination : public ProgramTest, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ProgramTest::TearDown();
  }
};

TEST_P(Termination, EndsInOrderWithinASecond) {
  const Case& c = GetParam();
  StartProgram();
  // A window stands in for the table with a changed game, so that the
  // quit asks whether to save it.
  host::WindowClass table;
  table.name = "TestTable";
  table.proc = host::DefaultWindowProc;
  ASSERT_TRUE(host::RegisterClass(table));
  const host::WindowId window = host::CreateWindow("TestTable", "Spieltisch", host::kWsCaption | host::kWsVisible,
                                                   host::Rect::FromSize(20, 20, 300, 200), ui::MainWindow);
  ASSERT_NE(window, 0u);
  ui::WindowTable[ui::kSlotTable] = window;
  ui::TableWindow = window;
  ui::GameOpen = 1;
  ui::GameChanged = 1;
  // The table's view stands in its auction: a game runs.
  if (auto* view = dynamic_cast<ui::TableView*>(ui::WindowObjectTable[ui::kSlotTable])) {
    view->SetPhaseByte(ui::kPhaseBidding);
  }
  frame::InstallQuitSignals();
  backend().SetMessageBoxHandler(WaitingBox);
  uint32_t signalledAt = 0;
  const int signal = c.signal;
  host::detail::ScheduleAt(host::NowMs() + kSignalAfterMs, [&signalledAt, signal] {
    signalledAt = host::NowMs();
    std::raise(signal);
  });
  c.open();
  // Whatever was open has ended; the outer loop runs to the end.
  ASSERT_TRUE(RunUntil([] { return !host::IsWindow(ui::MainWindow); }, 50));
  ASSERT_NE(signalledAt, 0u) << "ended before the signal";
  EXPECT_LE(host::NowMs() - signalledAt, 1000u);
  EXPECT_EQ(ui::Quitting, 1);
  EXPECT_TRUE(host::QuitPending());
  EXPECT_EQ(ReadFile(folders_.settingsFile()).size(), kSettingsFileSize);
}

INSTANTIATE_TEST_SUITE_P(WhateverIsOpen, Termination, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(TerminationAnswers, NoQuestionWaitsOnceTheEndIsAsked) {
  EXPECT_EQ(host::TerminationAnswer(host::Buttons::Ok), host::Answer::Ok);
  EXPECT_EQ(host::TerminationAnswer(host::Buttons::OkCancel), host::Answer::Cancel);
  EXPECT_EQ(host::TerminationAnswer(host::Buttons::YesNo), host::Answer::No);
  EXPECT_EQ(host::TerminationAnswer(host::Buttons::YesNoCancel), host::Answer::No);
}

}  // namespace
}  // namespace frame_test
