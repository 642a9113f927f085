// The program's entry: the Qt backend, the quit signals, the run.
#include "frame/program.h"
#include "frame/table_link.h"
#include "host/backend.h"
#include "host/qt/qt_backend.h"

int main(int argc, char** argv) {
  host::qt::Start(argc, argv);
  frame::InstallQuitSignals();
  frame::SetSkatTableWindowEnabled(true);
  frame::WinMain();
  host::Shutdown();
  // A second start that found the program running ends quietly too.
  switch (frame::LastExitReason) {
    case frame::ExitReason::Normal:
    case frame::ExitReason::SecondInstance:
      return 0;
    case frame::ExitReason::LockFailed:
    case frame::ExitReason::InitFailed:
      break;
  }
  return 1;
}
