// One whole deal in the program on the Qt backend (offscreen platform):
// the start-up's hints answered and the game played with real Qt mouse and
// key events on the widgets that show the host's windows, so that the Qt
// side of the window system carries a game, not only the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "frame/table_link.h"
#include "game/score_sheet.h"
#include "game/skat_game.h"
#include "host/backend.h"
#include "host/dialog.h"
#include "host/loop.h"
#include "host/qt/qt_backend.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/window_controller.h"

namespace {

namespace fs = std::filesystem;
using platform::Preferences;

// The program's folders for this run, with the card designs and pictures
// the build made, and a settings file: no rooms (the table is ready for a
// deal), no automatic continue, no pause after a card.
fs::path PrepareFolders() {
  char pattern[] = "/tmp/skat-frame-qtdeal-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  for (const char* sub : {"run", "config", "data", "share", "home"}) fs::create_directories(root / sub);
  fs::permissions(root / "run", fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("SKAT_DATA_DIR", (root / "data").c_str(), 1);
  if (const char* build = std::getenv("SKAT_BINARY_DIR")) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(build) / "data", ec)) {
      if (entry.is_regular_file() && entry.path().extension() == ".dll") {
        fs::create_symlink(entry.path(), root / "data" / entry.path().filename(), ec);
      }
    }
  }
  platform::PreferencesWin settings;
  settings.SetDefaults();
  settings.SetI16(Preferences::kRoomsModeWord, 1);
  settings.SetI16(Preferences::kAutoContinue, 0);
  settings.SetI16(Preferences::kPlayPauseTenths, 0);
  settings.SetI16(Preferences::kOneClickPlay, 0);
  settings.SetI16(Preferences::kAnimations, 0);
  std::vector<uint8_t> bytes(settings.StoredBytes(), settings.StoredBytes() + Preferences::kStoredSize);
  std::vector<uint8_t> doppelkopf(platform::DoppelkopfRules::kSize);
  std::vector<uint8_t> schafkopf(platform::SchafkopfRules::kSize);
  platform::DoppelkopfRules::SetDefaults(doppelkopf.data());
  platform::SchafkopfRules::SetDefaults(schafkopf.data());
  bytes.insert(bytes.end(), doppelkopf.begin(), doppelkopf.end());
  bytes.insert(bytes.end(), schafkopf.begin(), schafkopf.end());
  fs::create_directories(root / "config" / "mirvol-skat");
  std::ofstream(root / "config" / "mirvol-skat" / "skat.prf", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return root;
}

// The items of a dialog whose widget does not lie where the host has the
// item (the static texts share the id -1, each has its own place).
int MisplacedItems(host::WindowId dialog) {
  int misplaced = 0;
  const host::Point origin = host::ClientToScreen(dialog, {0, 0});
  for (host::WindowId item : host::GetChildren(dialog)) {
    QWidget* widget = host::qt::WidgetFor(item);
    const host::Rect r = host::GetWindowRect(item).Offset(-origin.x, -origin.y);
    if (widget == nullptr || widget->geometry() != QRect(r.left, r.top, r.Width(), r.Height())) ++misplaced;
  }
  return misplaced;
}

// Clicks OK in the operating hints (a host dialog shown by Qt widgets) and
// closes any Qt message box of the start-up, as soon as they show; counts
// the hints' misplaced items.
QTimer* AnswerStartUpDialogs(int& hintsAnswered, int& misplaced) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [&hintsAnswered, &misplaced] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    for (host::WindowId w : host::GetTopLevelWindows()) {
      if (!host::IsDialog(w) || !host::IsVisible(w) || host::GetWindowText(w) != "Hinweise zur Bedienung") continue;
      misplaced += MisplacedItems(w);
      QWidget* ok = host::qt::WidgetFor(host::GetDialogItem(w, 1));
      if (ok != nullptr && ok->isVisible()) {
        QTest::mouseClick(ok, Qt::LeftButton);
        ++hintsAnswered;
      }
    }
  });
  timer->start(20);
  return timer;
}

class QtDeal : public ::testing::Test {
 protected:
  // Qt's events and the host's messages, as the program's loop takes them,
  // until the condition holds or the time is up.
  bool PumpUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      host::qt::ProcessQtEvents(0);
      host::Message message;
      while (host::PeekMessage(&message)) {
        if (message.message == host::kMsgQuit) return done();
        host::ProcessMessage(message, ui::MainAccelerators, ui::MainWindow);
      }
    }
    return true;
  }
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  }
  QWidget* Surface() { return host::qt::WidgetFor(ui::TableWindow); }
  QWidget* Item(int id) { return host::qt::WidgetFor(host::GetDialogItem(ui::TableWindow, id)); }
  bool Active(int id) {
    QWidget* w = Item(id);
    return w != nullptr && w->isVisible() && w->isEnabled();
  }
  void Press(int id) {
    QWidget* w = Item(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::mouseClick(w, Qt::LeftButton);
    Settle();
  }
  // A key pressed as a person does: Ctrl held down first, the key held
  // for a moment while the program takes it, then both let go.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* main = host::qt::WidgetFor(ui::MainWindow);
    ASSERT_NE(main, nullptr);
    QWidget* top = main->window();
    if (modifiers & Qt::ControlModifier) QTest::keyPress(top, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(top, key, modifiers);
    Settle();
    QTest::keyRelease(top, key, modifiers);
    if (modifiers & Qt::ControlModifier) QTest::keyRelease(top, Qt::Key_Control, Qt::NoModifier);
    Settle();
  }
  // A double click as the window system delivers it to a widget: press,
  // release, the double click (in place of the second press), release.
  void DoubleClick(QWidget* widget, QPoint p) {
    QTest::mousePress(widget, Qt::LeftButton, {}, p);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, p);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(p), QPointF(widget->mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &twice);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, p);
  }
  ui::SkatTableViewWin* View() { return ui::CurrentSkatTable(); }
  int Phase() { return View() != nullptr ? View()->phase() : -1; }
};

TEST_F(QtDeal, APersonPlaysAWholeDealWithTheMouseAndTheKeys) {
  const fs::path root = PrepareFolders();
  static int argc = 1;
  static char name[] = "skat";
  static char* argv[] = {name, nullptr};
  host::qt::Start(argc, argv);
  int hintsAnswered = 0;
  int misplaced = 0;
  QTimer* startUpAnswers = AnswerStartUpDialogs(hintsAnswered, misplaced);
  frame::GameFlags[0] = 1;
  frame::SetSkatTableWindowEnabled(true);
  ASSERT_TRUE(frame::InitializeApp(frame::kMainWindowTitle));
  ASSERT_NE(frame::LoadAccelerators(), nullptr);
  EXPECT_EQ(hintsAnswered, 1);
  EXPECT_EQ(misplaced, 0);
  delete startUpAnswers;
  ASSERT_NE(View(), nullptr);
  ASSERT_NE(Surface(), nullptr);
  game::SkatGame& game = *frame::SkatGameObject;
  uint32_t seed = 5;
  game.SetRandomSource([&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  });
  EXPECT_FALSE(game.isComputerSeat(0));
  Settle();
  ASSERT_EQ(Phase(), ui::kPhaseReady);

  int cardsByMouse = 0;
  int deals = 0;
  // Deals until one is played to its settlement with a card of the person.
  while (deals < 8 && !(Phase() == ui::kPhaseGameOver && cardsByMouse > 0)) {
    // The first deal by F2, the others by a click on the table.
    if (deals == 0) {
      Key(Qt::Key_F2);
    } else {
      QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(400, 150));
    }
    ++deals;
    cardsByMouse = 0;
    ASSERT_TRUE(PumpUntil([&] { return Phase() != ui::kPhaseReady && Phase() != ui::kPhaseGameOver; }, 5000))
        << "no deal";
    for (int steps = 0; steps < 300 && Phase() != ui::kPhaseGameOver && Phase() != ui::kPhaseReady; ++steps) {
      switch (Phase()) {
        case ui::kPhaseBidding:
          // The person passes; a won auction takes up the skat.
          if (Active(ui::kItemTakeSkat)) Press(ui::kItemTakeSkat);
          else if (Active(ui::kItemPass)) Press(ui::kItemPass);
          else Settle();
          break;
        case ui::kPhaseDeclaring:
          // The suggestion (Ctrl+H) marks the cards and the game.
          Key(Qt::Key_H, Qt::ControlModifier);
          Press(Active(ui::kItemDiscard) ? ui::kItemDiscard : ui::kItemBegin);
          break;
        case ui::kPhasePlaying: {
          if (View()->continuePending()) {
            Press(ui::kItemContinue);
            break;
          }
          if (game.situation().currentSeat != 0 && !View()->cardClicksAllowed()) {
            Settle();
            break;
          }
          const int card = game.SuggestCard();
          uint8_t hand[10] = {};
          game.GetHand(hand, 0);
          int place = -1;
          for (int i = 0; i < 10; ++i) {
            if (card != 0 && hand[i] == card) place = i;
          }
          if (place < 0) {
            Settle();
            break;
          }
          const host::Rect r = View()->handRect(place);
          DoubleClick(Surface(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
          Settle();
          ++cardsByMouse;
          break;
        }
        default:
          Settle();
          break;
      }
      if (HasFatalFailure()) return;
    }
  }
  ASSERT_EQ(Phase(), ui::kPhaseGameOver);
  EXPECT_GT(cardsByMouse, 0);
  EXPECT_GE(game::sheet::RowCount(static_cast<const uint8_t*>(game.scoreSheet())), 1);

  // The end: Ctrl+Q, and no save of the finished deal.
  bool asked = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->button(QMessageBox::No) == nullptr) return;
    asked = true;
    QTest::mouseClick(static_cast<QWidget*>(box->button(QMessageBox::No)), Qt::LeftButton);
  });
  answer.start(50);
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(PumpUntil([] { return !host::IsWindow(ui::MainWindow); }, 5000));
  EXPECT_TRUE(asked);

  frame::ShutDownProgram();
  host::Shutdown();
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
