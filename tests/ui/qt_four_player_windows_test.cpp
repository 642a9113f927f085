// The four-player information windows through the Qt backend with real
// widgets: each window shown as the host draws it (the headless snapshots),
// with a PNG of what Qt shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "four_player_fixture.h"
#include "schafkopf_fixture.h"
#include "host/loop.h"
#include "host/qt/qt_backend.h"
#include "ui/info_windows/info_windows.h"

namespace ui_test {
namespace {

// Takes a fixture written for the headless host and replaces only how the host is started and
// stopped. Its game, players and helpers then run unchanged over real Qt widgets.
template <class Base>
class QtWindows : public Base {
 protected:
  void StartHost() override {
    // Static because Qt's application object keeps referring to argc and argv for as long as it
    // lives, which is longer than this call.
    static int argc = 1;
    static char name[] = "ui_qt_four_player_windows_test";
    static char* argv[] = {name, nullptr};
    host::qt::Start(argc, argv);
  }
  void StopHost() override { host::Shutdown(); }

  // What Qt shows of the window against the host's own drawing of it.
  void Compare(host::WindowId window, const std::string& name) {
    // The trace names the window in each failure message. A failed ASSERT leaves only Compare, so
    // the caller still goes on to the next window.
    SCOPED_TRACE(name);
    ASSERT_NE(window, 0u);
    host::InvalidateRect(window, nullptr, true);
    host::UpdateWindow(window);
    // Both loops have to run after the repaint, so that the new drawing reaches the widget before
    // it is grabbed.
    host::RunLoopFor(20);
    host::qt::ProcessQtEvents(20);
    QWidget* widget = host::qt::WidgetFor(window);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible());
    // A top-level window shows its client area on a child of its widget.
    const host::Rect client = host::GetClientRect(window);
    QWidget* surface = widget;
    if (widget->isWindow()) {
      surface = nullptr;
      for (QObject* o : widget->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The surface is recognised by its size, which must equal the client area. If no child
        // fits, surface stays null and the assertion below stops the comparison.
        if (w && w->geometry().size() == QSize(client.Width(), client.Height())) surface = w;
      }
    }
    ASSERT_NE(surface, nullptr);
    const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = host::RenderWindow(window).convertToFormat(QImage::Format_RGB32);
    // Saved before the sizes are compared, so the picture is there to look at even when that check
    // fails.
    shown.save(QString::fromStdString(SnapshotPath("ui_qt_" + name + ".png")), "PNG");
    ASSERT_EQ(shown.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb p = shown.pixel(x, y), q = drawn.pixel(x, y);
        if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 64)
          ++differing;
      }
    }
    // A pixel differs when one of its channels is off by more than 64, and one pixel in 500 may do
    // so. For 600 by 200 pixels that allows 240.
    EXPECT_LE(differing, shown.width() * shown.height() / 500);
  }
};

using QtFourPlayerWindows = QtWindows<FourPlayerWindowsTest>;
using QtSchafkopfWindows = QtWindows<SchafkopfWindowsTest>;

TEST_F(QtFourPlayerWindows, TheWindowsShowAsTheHostDrawsThem) {
  for (int game = 0; game < 2; ++game) ASSERT_NE(doppelkopf::PlayComputerDeal(doko_), doppelkopf::DealEnd::kStuck);
  // Fourteen cards are three full tricks and two cards of the fourth, so the windows show finished
  // and open tricks together. The two games played before them fill the score sheet.
  PlayCards(14);
  for (int command : {803, 804, 805, 814}) ASSERT_TRUE(ui::InfoWindowCommand(command)) << command;
  Compare(Slot(ui::kSlotLastTrick), "four_last_trick");
  Compare(Slot(ui::kSlotPlayedCards), "four_played_cards");
  Compare(Slot(ui::kSlotResults), "four_score_sheet");
  Compare(Slot(ui::kSlotOpenCards1), "four_open_cards");
}

TEST_F(QtSchafkopfWindows, TheSchafkopfWindowsShowAsTheHostDrawsThem) {
  for (int game = 0; game < 2; ++game) ASSERT_NE(schafkopf::PlayComputerDeal(schaf_), DealEnd::kStuck);
  PlayCards(10);
  for (int command : {803, 804, 805, 814}) ASSERT_TRUE(ui::InfoWindowCommand(command)) << command;
  Compare(Slot(ui::kSlotLastTrick), "schafkopf_last_trick");
  Compare(Slot(ui::kSlotPlayedCards), "schafkopf_played_cards");
  Compare(Slot(ui::kSlotResults), "schafkopf_score_sheet");
  Compare(Slot(ui::kSlotOpenCards1), "schafkopf_open_cards");
}

}  // namespace
}  // namespace ui_test
