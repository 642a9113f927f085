// One Doppelkopf deal through the Qt backend with real widgets (offscreen):
// the person's buttons and double clicks go through the host's queue as Qt
// would put them there, and the table looks as the host draws it.
#include <QImage>
#include <QWidget>
#include <algorithm>

#include "doppelkopf_fixture.h"
#include "host/loop.h"
#include "host/qt/qt_backend.h"

namespace ui_test {
namespace {

// Drives a deal by posting window messages instead of calling the view directly. Each helper posts
// its input and then calls Run, which turns the host loop and afterwards Qt's own event queue, so
// the test reads the view's phase only after both had time to react. CompareWithHost sets the
// widget tree against the host's windows, first by visibility and geometry, then pixel by pixel.
class DoppelkopfQt : public DoppelkopfTableTest {
 protected:
  void StartHost() override {
    // Qt keeps using argc and argv for as long as its application object lives, so they are static
    // and outlast this call.
    static int argc = 1;
    static char name[] = "ui_doppelkopf_qt_test";
    static char* argv[] = {name, nullptr};
    host::qt::Start(argc, argv);
  }
  void StopHost() override { host::Shutdown(); }
  void Run() {
    host::RunLoopFor(30);
    host::qt::ProcessQtEvents(10);
  }
  void Post(int id) {
    ASSERT_TRUE(Active(id)) << id;
    host::PostMessage(window_, host::kMsgCommand, host::MakeWParam(uint16_t(id), 0), 0);
    Run();
  }
  // Places count from 1 but cardRect counts from 0, so place 1 clicks the centre of cardRect(0).
  void DoubleClickPlace(int place) {
    const host::Point p = Center(view_->cardRect(place - 1));
    host::PostMessage(window_, host::kMsgLButtonDblClk, 0, host::PackPoint(p.x, p.y));
    Run();
  }
  // The surface shows what the host drew, every visible control in its
  // rectangle.
  void CompareWithHost() {
    Paint();
    Run();
    QWidget* surface = host::qt::WidgetFor(window_);
    ASSERT_NE(surface, nullptr);
    const host::Point origin = host::ClientToScreen(window_, {0, 0});
    for (host::WindowId child : host::GetChildren(window_)) {
      QWidget* w = host::qt::WidgetFor(child);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->isVisible(), host::IsVisible(child)) << host::GetItemId(child);
      if (!host::IsVisible(child)) continue;
      // Window rectangles are in screen coordinates while Qt geometry is relative to the parent:
      // with the origin at (100, 200), a child at (110, 220) is expected at (10, 20).
      const host::Rect r = host::GetWindowRect(child).Offset(-origin.x, -origin.y);
      EXPECT_EQ(w->geometry(), QRect(r.left, r.top, r.Width(), r.Height())) << host::GetItemId(child);
    }
    const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = host::RenderWindow(window_).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb p = shown.pixel(x, y), q = drawn.pixel(x, y);
        // A pixel differs only when its worst colour channel is off by more than 64, so slight
        // shading differences pass.
        if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 64)
          ++differing;
      }
    shown.save(QString::fromStdString(SnapshotPath("ui_qt_doko_play.png")), "PNG");
    // One pixel in 500 may differ; an 800 by 600 surface allows 960.
    EXPECT_LE(differing, shown.width() * shown.height() / 500);
  }
};

TEST_F(DoppelkopfQt, APersonPlaysAWholeDealWithTheButtonsAndDoubleClicks) {
  host::SetTimer(main_, 1, 20);
  StartGame(11);
  OpenTable(ui::kRoomMedium);
  Run();
  ASSERT_EQ(view_->phase(), ui::kPhaseReady);
  host::PostMessage(window_, host::kMsgLButtonDown, 0, host::PackPoint(300, 100));
  host::PostMessage(window_, host::kMsgLButtonUp, 0, host::PackPoint(300, 100));
  Run();
  ASSERT_EQ(view_->phase(), ui::kPhaseBidding);
  Post(ui::kItemFpHealthy);
  if (view_->phase() == ui::kPhaseBidding) Post(ui::kItemFpEvaluate);
  ASSERT_EQ(view_->phase(), ui::kPhasePlaying);
  bool compared = false;
  // The cap ends a deal that stops advancing, and the phase check after the loop then fails.
  for (int steps = 0; steps < 60 && view_->phase() == ui::kPhasePlaying; ++steps) {
    if (view_->continuePending()) {
      if (!compared) {
        CompareWithHost();
        compared = true;
      }
      Post(ui::kItemFpContinue);
    } else {
      const int place = LegalPlace();
      ASSERT_GT(place, 0);
      DoubleClickPlace(place);
    }
    // A failed ASSERT in a helper returns only from that helper, so the test must stop here
    // itself.
    if (HasFailure()) return;
  }
  ASSERT_EQ(view_->phase(), ui::kPhaseGameOver);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_TRUE(host::IsVisible(host::GetDialogItem(window_, ui::kItemFpNextGame)));
}

}  // namespace
}  // namespace ui_test
