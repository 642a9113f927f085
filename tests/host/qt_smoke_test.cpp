// Opens a real Qt window through the Qt backend (offscreen platform) with
// a menu, a button and a combo box, and saves its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "host/host.h"
#include "host/qt/qt_backend.h"

// The test builds the window from the host side, then looks at the Qt widgets behind it, and last
// drives them with signals and clicks, reading the effect from what the dialog procedure recorded.
TEST(HostQtSmoke, MainWindowWithMenuButtonAndComboShowsAndIsSaved) {
  static int argc = 1;
  static char name[] = "host_qt_smoke_test";
  static char* argv[] = {name, nullptr};
  host::qt::Start(argc, argv);
  host::WindowClass c;
  c.name = "DokoClass";
  c.proc = [](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    // The paint message is answered completely here, between BeginPaint and EndPaint, and does not
    // go on to the default procedure.
    if (m == host::kMsgPaint) {
      host::DrawContext& dc = host::BeginPaint(w);
      dc.FillRect(host::GetClientRect(w), host::Color{20, 110, 50});
      dc.SetTextColor(host::kWhite);
      dc.SetFont({"Arial", 20, 700});
      dc.TextOut(20, 300, "Mirvol`s Skat");
      host::EndPaint(w);
      return 0;
    }
    return host::DefaultWindowProc(w, m, wp, lp);
  };
  ASSERT_TRUE(host::RegisterClass(c));
  static const host::res::MenuEntry file[] = {{"&Neu...\tCtrl+N", 1001, 0, {}}, {"&Beenden\tCtrl+Q", 1008, 0, {}}};
  static const host::res::MenuEntry game[] = {{"&Vorschlag\tCtrl+H", 701, host::res::kMenuGrayed, {}}};
  static const host::res::MenuEntry bar[] = {{"&Datei", 0, host::res::kMenuPopup, file},
                                              {"&Spiel", 0, host::res::kMenuPopup, game}};
  host::MenuId menu = host::CreateMenu({"Dokomenu", bar});
  host::WindowId main = host::CreateWindow("DokoClass", "Mirvol`s Skat 5.34", host::kWsOverlapped | host::kWsVisible,
                                           host::Rect::FromSize(1, 1, 630, 480), 0, menu);
  ASSERT_NE(main, 0u);
  // The two labels share the id -1 but differ in both coordinates, (200, 10) and (245, 24), so a
  // label put in the other's place is noticed below. Positions and sizes are in dialog units, not
  // pixels.
  static const host::res::DialogItem items[] = {
      {205, host::res::ItemKind::PushButton, "Weiter", host::res::kStyleVisible, 10, 10, 50, 14},
      {204, host::res::ItemKind::ComboBox, "", host::res::kStyleVisible | host::res::kStyleDropDownList, 70, 10, 60, 80},
      {203, host::res::ItemKind::PushButton, "Passe", host::res::kStyleVisible | host::res::kStyleDisabled, 140, 10, 50, 14},
      {-1, host::res::ItemKind::StaticText, "Reizwert", host::res::kStyleVisible, 200, 10, 40, 10},
      {-1, host::res::ItemKind::StaticText, "Spiel", host::res::kStyleVisible, 245, 24, 40, 10},
  };
  static const host::res::DialogTemplate table{1406, "", host::res::kStyleChild | host::res::kStyleVisible, 0, 0, 300, 40, "", 8, items};
  std::vector<int> commands;
  std::vector<host::Point> tableClicks;
  // The procedure records into the two vectors by reference, so they are declared before the
  // dialog and outlive its use. For a command the low word of wp is the item's id. The colour
  // message is answered with a brush code, and all other messages with 0.
  host::WindowId dialog = host::CreateDialog(table, main, [&](host::WindowId, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    if (m == host::kMsgCommand) commands.push_back(host::LowWord(wp));
    if (m == host::kMsgLButtonDown) tableClicks.push_back(host::UnpackPoint(lp));
    return m == host::kMsgCtlColorDialog ? host::BrushCode(host::Brush::Solid(host::Color{20, 110, 50})) : 0;
  });
  ASSERT_NE(dialog, 0u);
  host::WindowId combo = host::GetDialogItem(dialog, 204);
  for (const char* bid : {"18", "20", "22"}) host::AddEntry(combo, bid);
  // Selection counts from 0, so 1 picks "20" among the three entries. The combo widget must later
  // show the same index.
  host::SetSelection(combo, 1);
  // The host's loop and Qt's own events both get time before the widgets are examined.
  host::RunLoopFor(300);
  host::qt::ProcessQtEvents(50);

  QWidget* top = host::qt::WidgetFor(main);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isVisible());
  auto* menuBar = top->findChild<QMenuBar*>();
  ASSERT_NE(menuBar, nullptr);
  ASSERT_EQ(menuBar->actions().size(), 2);
  // The text keeps its "&", which Qt reads as the mnemonic mark, just as the menu entry gives it.
  EXPECT_EQ(menuBar->actions()[0]->text(), QStringLiteral("&Datei"));
  auto* button = qobject_cast<QPushButton*>(host::qt::WidgetFor(host::GetDialogItem(dialog, 205)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Weiter"));
  auto* disabled = qobject_cast<QPushButton*>(host::qt::WidgetFor(host::GetDialogItem(dialog, 203)));
  ASSERT_NE(disabled, nullptr);
  EXPECT_FALSE(disabled->isEnabled());
  auto* box = qobject_cast<QComboBox*>(host::qt::WidgetFor(combo));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 3);
  EXPECT_EQ(box->currentIndex(), 1);

  // Labels that share the id -1 each stand where the host has them.
  int labels = 0;
  // A lookup by id could not tell the two labels apart, so the children are walked and matched by
  // their text as well.
  for (host::WindowId child : host::GetChildren(dialog)) {
    const std::string text = host::GetWindowText(child);
    if (host::GetItemId(child) != -1 || (text != "Reizwert" && text != "Spiel")) continue;
    ++labels;
    QWidget* widget = host::qt::WidgetFor(child);
    ASSERT_NE(widget, nullptr) << text;
    const bool first = text == "Reizwert";
    // The expected corner comes from the same template numbers, converted to pixels by the host.
    // Only x and y are compared, not the size.
    const host::Rect expected =
        host::DialogUnitsToPixels(table, host::Rect::FromSize(first ? 200 : 245, first ? 10 : 24, 40, 10));
    EXPECT_EQ(widget->geometry().x(), expected.left) << text;
    EXPECT_EQ(widget->geometry().y(), expected.top) << text;
  }
  // Without this count the loop would also pass if it had found no label at all.
  EXPECT_EQ(labels, 2);

  // A combo's "activated" is the accepted selection; highlighting is not.
  std::vector<int> codes;
  host::SendMessage(dialog, host::kMsgNull);
  // Both signals are emitted by hand, without opening the list. If highlighting counted as
  // accepting too, two accept messages would be found instead of one.
  emit box->highlighted(2);
  emit box->activated(2);
  host::Message msg;
  std::vector<host::Message> taken;
  while (host::PeekMessage(&msg)) taken.push_back(msg);
  int accepts = 0;
  for (const host::Message& t : taken) {
    if (t.message == host::kMsgControlInput && t.wParam == host::detail::kControlAccept) ++accepts;
  }
  EXPECT_EQ(accepts, 1);

  // Real mouse clicks through Qt: the enabled button gives its command,
  // the disabled one lets the click through to the table dialog.
  QPoint weiter = button->mapTo(top, button->rect().center());
  QPoint passe = disabled->mapTo(top, disabled->rect().center());
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, weiter);
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, passe);
  host::RunLoopFor(100);
  // Exactly one command: the disabled button must not give 203, and the enabled one must not give
  // 205 twice.
  EXPECT_EQ(commands, std::vector<int>{205});
  // One click only, so the click on the enabled button must not reach the dialog as well. The size
  // is asserted first because the next check reads element 0.
  ASSERT_EQ(tableClicks.size(), 1u);
  host::Rect passeRect = host::GetItemRect(dialog, 203);
  EXPECT_TRUE(passeRect.Contains(tableClicks[0]));

  QImage shot = top->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const char* dir = std::getenv("SKAT_SNAPSHOT_DIR");
  // A variable that is set but empty counts as unset, and the default folder is used.
  std::string path = std::string(dir && *dir ? dir : SKAT_DEFAULT_SNAPSHOT_DIR) + "/host_qt_main_window.png";
  EXPECT_TRUE(shot.save(QString::fromStdString(path), "PNG"));
  host::Shutdown();
}

// A message box waits in a host loop: the program's timers go on while it
// is open, and the answer is the button pressed.
TEST(HostQtSmoke, MessageBoxKeepsTheTimersRunningAndAnswersTheButton) {
  static int argc = 1;
  static char name[] = "host_qt_smoke_test";
  static char* argv[] = {name, nullptr};
  host::qt::Start(argc, argv);
  int ticksDuringBox = 0;
  bool boxOpen = false;
  host::WindowClass c;
  c.name = "Ticker";
  c.proc = [&](host::WindowId w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
    // The order of the conditions matters: ticks before the box opens are not counted, and only
    // the first counted tick schedules the answer, so the button is clicked once however many
    // ticks follow.
    if (m == host::kMsgTimer && boxOpen && ++ticksDuringBox == 1) {
      // Answer the box once the loop has shown that it delivers timers.
      QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          // MessageBox gives the caller no widget, so the box is found among the visible top-level
          // widgets. The No button exists because the box is opened with YesNoCancel.
          if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) box->button(QMessageBox::No)->click();
        }
      });
    }
    return host::DefaultWindowProc(w, m, wp, lp);
  };
  ASSERT_TRUE(host::RegisterClass(c));
  host::WindowId w = host::CreateWindow("Ticker", "Skat", host::kWsOverlapped | host::kWsVisible, host::Rect::FromSize(10, 10, 200, 150));
  host::SetTimer(w, 1, 20);
  // The flag has to be set before the call, which returns only once the box is answered. The only
  // click comes from a timer tick, so without ticks the call would not come back.
  boxOpen = true;
  host::Answer a = host::MessageBox(w, "Soll das aktuelle Spiel gespeichert werden?", "", host::Buttons::YesNoCancel, host::Icon::Question);
  boxOpen = false;
  EXPECT_EQ(a, host::Answer::No);
  EXPECT_GE(ticksDuringBox, 1);
  // After the answer the owner window must take input again.
  EXPECT_TRUE(host::IsEnabled(w));
  // The window procedure refers to locals of this test, so the host is shut down while they still
  // exist.
  host::Shutdown();
}
