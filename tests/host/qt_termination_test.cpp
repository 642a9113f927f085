// The Qt backend and a termination: the close box of the program's window
// while a modal box holds it asks for the end, an open message box closes
// with its no-action answer, and a signal is told to the program's window
// at once, whatever loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <csignal>

#include "host/backend.h"
#include "host/host.h"
#include "host/qt/qt_backend.h"

namespace {

class QtTermination : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "host_qt_termination_test";
    static char* argv[] = {name, nullptr};
    host::qt::Start(argc, argv);
    host::WindowClass c;
    c.name = "TerminationMain";
    c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
      messages().push_back(m);
      if (m == host::kMsgClose) return 0;  // the program decides; it stays
      return host::DefaultWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(host::RegisterClass(c));
    main_ = host::CreateWindow("TerminationMain", "Mirvol`s Skat", host::kWsOverlapped | host::kWsVisible,
                               host::Rect::FromSize(1, 1, 300, 200), 0);
    ASSERT_NE(main_, 0u);
    messages().clear();
  }
  void TearDown() override {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    host::Shutdown();
  }
  static std::vector<uint32_t>& messages() {
    static std::vector<uint32_t> list;
    return list;
  }
  void Close() {
    QCloseEvent event;
    QCoreApplication::sendEvent(host::qt::WidgetFor(main_), &event);
  }
  host::WindowId main_ = 0;
};

TEST_F(QtTermination, TheCloseBoxOfTheHeldWindowAsksForTheEnd) {
  Close();
  EXPECT_FALSE(host::TerminationRequested()) << "an enabled window only asks to be closed";
  host::Message m;
  for (int i = 0; i < 20 && host::PeekMessage(&m); ++i) host::DispatchMessage(m);
  EXPECT_NE(std::find(messages().begin(), messages().end(), host::kMsgClose), messages().end());
  host::EnableWindow(main_, false);
  Close();
  EXPECT_TRUE(host::TerminationRequested());
}

TEST_F(QtTermination, AnOpenMessageBoxClosesWithItsNoActionAnswer) {
  host::SetTerminationTarget(main_);
  host::detail::ScheduleAt(host::NowMs() + 300, [] { host::RequestTermination(); });
  QElapsedTimer clock;
  clock.start();
  const host::Answer answer =
      host::MessageBox(main_, "Soll das aktuelle Spiel gespeichert werden?", "", host::Buttons::YesNoCancel);
  EXPECT_EQ(answer, host::Answer::No);
  EXPECT_LT(clock.elapsed(), 1300);
  // Asked again, nobody is asked.
  EXPECT_EQ(host::MessageBox(main_, "Frage", "", host::Buttons::OkCancel), host::Answer::Cancel);
}

TEST_F(QtTermination, ASignalIsToldToTheProgramsWindowAtOnce) {
  host::InstallTerminationSignals();
  host::SetTerminationTarget(main_);
  host::detail::ScheduleAt(host::NowMs() + 200, [] { std::raise(SIGTERM); });
  QElapsedTimer clock;
  clock.start();
  // A loop with nothing to do but a timer a minute away.
  host::SetTimer(main_, 1, 60000);
  host::RunLoopUntil([] {
    for (uint32_t m : messages()) {
      if (m == host::kMsgNull) return true;
    }
    return false;
  });
  EXPECT_TRUE(host::TerminationRequested());
  EXPECT_LT(clock.elapsed(), 1000);
}

}  // namespace
