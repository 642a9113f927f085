// The main window with its menu bar as the Qt backend shows it, saved as a
// PNG for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QtTest/QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/program.h"
#include "frame/table_link.h"
#include "host/dialog.h"
#include "host/backend.h"
#include "host/qt/qt_backend.h"
#include "host/window.h"
#include "ui/window_controller.h"

namespace {

namespace fs = std::filesystem;

// Answers every modal box the start-up raises (the question about the
// movie library) with its default as soon as it shows, and the start-up's
// own dialogs (the operating hints, the intro) with a click on their OK
// button.
void DismissModalBoxes() {
  QTimer* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    for (host::WindowId w : host::GetTopLevelWindows()) {
      if (!host::IsDialog(w) || !host::IsVisible(w)) continue;
      const std::string caption = host::GetWindowText(w);
      if (caption != "Hinweise zur Bedienung" && caption != "Intro") continue;
      if (QWidget* ok = host::qt::WidgetFor(host::GetDialogItem(w, 1)); ok != nullptr && ok->isVisible()) {
        QTest::mouseClick(ok, Qt::LeftButton);
      }
    }
  });
  timer->start(20);
}

TEST(MainWindowSnapshot, ShowsTheTitleAndTheMenuBar) {
  char pattern[] = "/tmp/skat-frame-qt-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  for (const char* sub : {"run", "config", "data", "share"}) fs::create_directories(root / sub);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
  setenv("SKAT_DATA_DIR", (root / "data").c_str(), 1);
  fs::permissions(root / "run", fs::perms::owner_all);
  // The card designs and the picture library the build made (not the
  // settings file a run of the program may have left there).
  if (const char* build = std::getenv("SKAT_BINARY_DIR")) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(build) / "data", ec)) {
      if (entry.is_regular_file() && entry.path().extension() == ".dll") fs::create_symlink(entry.path(), root / "data" / entry.path().filename(), ec);
    }
  }

  static int argc = 1;
  static char name[] = "skat";
  static char* argv[] = {name, nullptr};
  host::qt::Start(argc, argv);
  DismissModalBoxes();
  frame::GameFlags[0] = 1;
  frame::SetSkatTableWindowEnabled(true);
  ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
  host::qt::ProcessQtEvents(100);

  QWidget* widget = host::qt::WidgetFor(ui::MainWindow);
  ASSERT_NE(widget, nullptr);
  QWidget* top = widget->window();
  EXPECT_EQ(top->windowTitle().toStdString(), "Mirvol`s Skat 5.34");
  const QImage picture = top->grab().toImage();
  EXPECT_GE(picture.width(), 600);
  EXPECT_GE(picture.height(), 400);

  const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
  ASSERT_NE(dir, nullptr);
  const std::string path = std::string(dir) + "/frame_main_window.png";
  EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));

  frame::ShutDownProgram();
  host::Shutdown();
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
