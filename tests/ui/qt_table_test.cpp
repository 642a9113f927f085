// The table window through the Qt backend with real widgets, in each phase
// and room size, against the host's own rendering of it (the headless
// snapshots): every control in the same rectangle, the two pictures alike.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/loop.h"
#include "host/qt/qt_backend.h"
#include "table_fixture.h"

namespace ui_test {
namespace {

class QtTable : public TableTest, public ::testing::WithParamInterface<int> {
 protected:
  void StartHost() override {
    static int argc = 1;
    static char name[] = "ui_qt_table_test";
    static char* argv[] = {name, nullptr};
    host::qt::Start(argc, argv);
  }
  void StopHost() override { host::Shutdown(); }

  void Compare(const std::string& phase) {
    const std::string where = phase + "_size" + std::to_string(GetParam());
    SCOPED_TRACE(where);
    Paint();
    host::RunLoopFor(20);
    host::qt::ProcessQtEvents(20);
    QWidget* surface = host::qt::WidgetFor(window_);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->isVisible());
    const host::Point origin = host::ClientToScreen(window_, {0, 0});
    for (host::WindowId child : host::GetChildren(window_)) {
      QWidget* w = host::qt::WidgetFor(child);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->isVisible(), host::IsVisible(child)) << host::GetItemId(child);
      if (!host::IsVisible(child)) continue;
      const host::Rect r = host::GetWindowRect(child).Offset(-origin.x, -origin.y);
      EXPECT_EQ(w->geometry(), QRect(r.left, r.top, r.Width(), r.Height())) << host::GetItemId(child);
    }
    const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = host::RenderWindow(window_).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb p = shown.pixel(x, y), q = drawn.pixel(x, y);
        if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 64) ++differing;
      }
    }
    shown.save(QString::fromStdString(SnapshotPath("ui_qt_table_" + where + ".png")), "PNG");
    EXPECT_LE(differing, shown.width() * shown.height() / 500) << where;
  }
};

TEST_P(QtTable, EveryPhaseLooksAsTheHostDrawsIt) {
  // The program's main window has its timer; the table's pauses count on it.
  host::SetTimer(main_, 1, 20);
  OpenTable(GetParam());
  game_.NewDeal(false);
  view_->SetPhase(ui::kPhaseReady, true);
  Compare("ready");

  view_->SetPhase(ui::kPhaseBidding, true);
  for (int id : {ui::kItemBidList, ui::kItemHigher, ui::kItemPass}) host::ShowItem(window_, id, true);
  Compare("bidding");
  view_->HideGameControls();

  view_->SetPhase(ui::kPhaseDeclaring, true);
  for (int id : {ui::kItemGameList, ui::kItemHand, ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz}) {
    host::ShowItem(window_, id, true);
  }
  Compare("declaring");
  view_->HideGameControls();

  ASSERT_TRUE(Declare(game::kKindSuit));
  PlayTricks(3, 2);
  view_->SetPhase(ui::kPhasePlaying, true);
  host::ShowItem(window_, ui::kItemContinue, true);
  Compare("playing");
  view_->HideGameControls();

  PlayToTheEnd();
  view_->SetPhase(ui::kPhaseGameOver, true);
  host::ShowItem(window_, ui::kItemNewDeal, true);
  Compare("settlement");
}

// The announcements of a Hand game are ticked with the mouse on Qt's own
// check boxes: "Schwarz" ticks itself and "Schneider", clearing "Schneider"
// clears it again.
TEST_P(QtTable, TheAnnouncementBoxesTickWithAClick) {
  host::SetTimer(main_, 1, 20);
  OpenTable(GetParam());
  game_.NewDeal(false);
  view_->SetPhase(ui::kPhaseDeclaring, true);
  for (int id : {ui::kItemOuvert, ui::kItemSchneider, ui::kItemSchwarz}) {
    host::ShowItem(window_, id, true);
    host::EnableItem(window_, id, true);
    host::SetItemCheck(window_, id, 0);
  }
  host::RunLoopFor(20);
  host::qt::ProcessQtEvents(20);
  // A press and a release of the mouse at the box's middle, delivered to
  // the widget that lies there, as the window system does.
  auto click = [this](int id) {
    auto* box = qobject_cast<QAbstractButton*>(host::qt::WidgetFor(host::GetDialogItem(window_, id)));
    ASSERT_NE(box, nullptr) << id;
    ASSERT_TRUE(box->isVisible()) << id;
    const QPoint global = box->mapToGlobal(box->rect().center());
    QWidget* top = box->window();
    QWidget* under = top->childAt(top->mapFromGlobal(global));
    ASSERT_EQ(under, box) << id << " lies under " << (under != nullptr ? under->metaObject()->className() : "nothing");
    const QPoint local = under->mapFromGlobal(global);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(under, &event);
    }
    host::RunLoopFor(20);
    host::qt::ProcessQtEvents(20);
  };
  click(ui::kItemSchwarz);
  if (HasFailure()) return;
  EXPECT_EQ(host::GetItemCheck(window_, ui::kItemSchwarz), 1);
  EXPECT_EQ(host::GetItemCheck(window_, ui::kItemSchneider), 1);
  EXPECT_EQ(host::GetItemCheck(window_, ui::kItemOuvert), 0);
  click(ui::kItemSchneider);
  EXPECT_EQ(host::GetItemCheck(window_, ui::kItemSchneider), 0);
  EXPECT_EQ(host::GetItemCheck(window_, ui::kItemSchwarz), 0);
}

INSTANTIATE_TEST_SUITE_P(RoomSizes, QtTable, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace ui_test
