// The window-system layer the Doppelkopf and the Schafkopf table views
// share, laid over either game's portable view: dragging a hand card with
// an inverted frame and the mouse entry point that feeds it, activating the
// main window before a key, making the table window the current port while
// the table starts, the relayout of a list of dialog items and the quit
// after the final standing of a series outside rooms mode.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/messages.h"
#include "host/types.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/ports.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/window_controller.h"

namespace ui {

template <class View>
class FourPlayerTableViewWin : public View {
 public:
  void Key(int key) override {
    if (MainWindow != 0 && host::GetActiveWindow() != MainWindow) host::SetActiveWindow(MainWindow);
    View::Key(key);
  }

  void StartTable() override {
    const host::WindowId previous = platform::CurrentPortWindow();
    if (this->window_ != 0) platform::SetCurrentPort(this->window_);
    View::StartTable();
    if (previous != 0 && host::IsWindow(previous)) platform::SetCurrentPort(previous);
  }

  void ShowFinalStanding() override {
    View::ShowFinalStanding();
    if (platform::RoomsMode == 0) platform::RequestQuit();
  }

  // A press on a hand card in trick play starts a drag; outside trick play
  // it goes to the portable view at once (in the poverty exchange that
  // chooses a card). With the full trick still on the table the drag only
  // starts when the local seat won it and leads next, and the trick is
  // cleared first.
  void DragCard(int x, int y, int place) override {
    if (this->phase_ != kPhasePlaying) {
      View::PlayCardAt(x, y, place, false);
      return;
    }
    if (this->continuePending_) {
      if (this->tableGame_ == nullptr || !this->tableGame_->LocalSeatLeadsNext()) return;
      this->Command(kItemFpContinue);
    }
    dragging_ = 1;
    dragStart_ = dragPoint_ = {x, y};
    dragPlace_ = int16_t(place);
    dragMoved_ = false;
    DrawDragFrame({0, 0});
  }

  // Mouse moves and the left button (message: the host's mouse message).
  // While a card is dragged the frame follows the pointer; the release plays
  // the card when its frame was moved onto the local seat's trick place.
  // Without a drag only a left button press counts, as a click.
  virtual void MouseEvent(int x, int y, bool doubleClick, uint32_t message) {
    if (!dragging_) {
      if (message == host::kMsgLButtonDown) this->Click(x, y, doubleClick);
      return;
    }
    if (message == host::kMsgMouseMove) {
      DrawDragFrame(DragOffset());
      dragPoint_ = {x, y};
      DrawDragFrame(DragOffset());
      dragMoved_ = true;
    } else if (message == host::kMsgLButtonUp) {
      DrawDragFrame(DragOffset());
      dragging_ = 0;
      const host::Rect dropped = this->cardRects_[size_t(dragPlace_ - 1)].Offset(x - dragStart_.x, y - dragStart_.y);
      const bool play = dragMoved_ && dropped.Intersects(this->trickRects_[2]);
      View::PlayCardAt(x, y, dragPlace_, play);
    }
  }

  bool dragging() const { return dragging_ != 0; }

 protected:
  // Repaints the visible ones of the dialog items without erasing, then
  // validates the whole table window.
  void RefreshItems(std::initializer_list<int> ids) {
    if (this->window_ == 0) return;
    for (int id : ids) {
      if (!host::IsItemVisible(this->window_, id)) continue;
      const host::WindowId item = host::GetDialogItem(this->window_, id);
      if (item != 0) host::InvalidateRect(item, nullptr, false);
    }
    host::ValidateRect(this->window_, nullptr);
  }

 private:
  host::Point DragOffset() const { return {dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y}; }

  // Inverts the frame of the dragged card's hand place moved by the offset:
  // drawn twice at one place it is gone again.
  void DrawDragFrame(const host::Point& offset) {
    if (this->window_ == 0 || dragPlace_ < 1 || dragPlace_ > 12) return;
    host::DrawContext& dc = host::GetDrawContext(this->window_);
    const host::RasterMode mode = dc.rasterMode();
    dc.SetRasterMode(host::RasterMode::Not);
    dc.FrameRect(this->cardRects_[size_t(dragPlace_ - 1)].Offset(offset.x, offset.y), host::kBlack, 2);
    dc.SetRasterMode(mode);
    host::InvalidateRect(this->window_, nullptr, false);
    host::ValidateRect(this->window_, nullptr);
  }

  uint8_t dragging_ = 0;
  host::Point dragStart_{};
  host::Point dragPoint_{};
  int16_t dragPlace_ = 0;
  bool dragMoved_ = false;
};

}  // namespace ui
