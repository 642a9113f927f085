// The Doppelkopf table window: dialog 1506 in window slot 0 with its
// DoppelkopfTableViewWin, the window procedure that hands the view its
// mouse, keys, buttons and menu commands, and the Windows class's own
// parts: dragging a card with an inverted frame, the focus repair, the
// relayout of the dialog items and the quit after a series.
#include "ui/doppelkopf_table_window.h"

#include <memory>

#include "doppelkopf/doppelkopf_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "ui/doppelkopf_table_view.h"
#include "ui/info_windows.h"
#include "ui/skat_table_window.h"

namespace ui {

namespace {

// Runs the Doppelkopf table as a dialog window: it finds the template, creates the dialog with its
// view and turns window messages into calls on that view. The table slot of WindowTable and
// WindowObjectTable ties the two together, and a message for a window that does not stand there
// goes to EmptyTableProc. Commands are translated from Skat ids, then served by the view or passed
// on by OtherCommand. A card drag starts in DragCard, is followed by MouseEvent and ends in
// PlayCardAt.
const host::res::DialogTemplate* FindTemplate(int id) {
  // The string resources are searched first, so a dialog there takes precedence over one with the
  // same id in the program's own resources.
  for (const host::res::DialogTemplate& dialog : platform::StringResources()->dialogs)
    if (dialog.id == id) return &dialog;
  for (const host::res::DialogTemplate& dialog : host::res::ProgramResources().dialogs)
    if (dialog.id == id) return &dialog;
  return nullptr;
}

DoppelkopfTableViewWin* ViewOf(host::WindowId window) {
  // An empty slot holds 0 as well, so window 0 has to be refused before the comparison or it would
  // match an empty slot.
  if (window == 0 || WindowTable[kSlotTable] != window) return nullptr;
  // The cast gives null when the slot holds another kind of controller, and the caller then treats
  // the window as one without a view.
  return dynamic_cast<DoppelkopfTableViewWin*>(WindowObjectTable[kSlotTable]);
}

int ArrowCode(uintptr_t key) {
  // The results 28 to 31 lie below the printable characters, so arrows and typed characters can
  // share the view's Key method. 0 stands for a key that is no arrow.
  switch (key) {
    case host::kKeyLeft: return 28;
    case host::kKeyRight: return 29;
    case host::kKeyUp: return 30;
    case host::kKeyDown: return 31;
    default: return 0;
  }
}

// The commands of the Skat menu and its keys that mean the same at the
// four-player table.
int FourPlayerCommandOf(int id) {
  // Other ids pass through unchanged. Some translations are undone later: 712 becomes
  // kCmdFpReception here, and OnCommand hands 712 to OtherCommand again.
  switch (id) {
    case 701: return kCmdFpSuggest;
    case 703: return kCmdFpNewDeal;
    case 704: return kCmdFpNextAnnouncement;
    case 705: return kCmdFpReplay;
    case 707: return kCmdFpGiveUp;
    case 712: return kCmdFpReception;
    case 713: return kCmdFpRestaurant;
    default: return id;
  }
}

bool OtherCommand(DoppelkopfTableViewWin* view, int id) {
  // The installed command hook is asked first. If it declines, the extra panel gets the id, and
  // the command then counts as handled whatever the panel does with it.
  if (WindowCommands().command && WindowCommands().command(id)) return true;
  if (TableView* panel = static_cast<TableView*>(view->extra())) {
    panel->Command(id);
    return true;
  }
  return false;
}

intptr_t OnCommand(host::WindowId window, DoppelkopfTableViewWin* view, uintptr_t wParam) {
  const int id = FourPlayerCommandOf(host::LowWord(wParam));
  const int notification = host::HighWord(wParam);
  if (id >= 100 && id <= 116) {
    view->Command(id);
    if (id == kItemFpNextGame) RedrawWindows(true, true);
    return 1;
  }
  if (id == kItemFpGameCombo) {
    if (notification == host::kComboSelEndOk) view->Command(id);
    return 1;
  }
  if (id >= kCmdFpAnnounceFirst && id <= kCmdFpAnnounceFirst + 5) {
    view->Announce(id - kCmdFpAnnounceFirst);
    return 1;
  }
  if (id >= kCmdFpPreviewFirst && id <= kCmdFpPreviewLast) {
    view->PreviewGameChoice(id);
    return 1;
  }
  switch (id) {
    case kCmdFpSuggest: view->Suggest(); return 1;
    case kCmdFpNewDeal:
      // A new deal is accepted between games. While a deal is under way the command is consumed
      // without effect, so it can't throw away a running game.
      if (!view->IsGameRunning() || view->phase() == kPhaseGameOver || view->phase() == kPhaseSeriesOver ||
          view->phase() == kPhaseReady)
        view->Command(kItemFpNextGame);
      return 1;
    case kCmdFpReplay: view->ReplayGame(true); return 1;
    case kCmdFpGiveUp: view->GiveUp(0, 0, 0); return 1;
    case kCmdFpSau: view->Announce(6); return 1;
    case kCmdFpSupersau: view->Announce(7); return 1;
    case kCmdFpNextAnnouncement: view->AnnounceNext(0); return 1;
    case kCmdFpReception: return OtherCommand(view, 712) ? 1 : 0;
    case kCmdFpRestaurant: return OtherCommand(view, 713) ? 1 : 0;
    case kCmdFpLastTrick: return OtherCommand(view, 803) ? 1 : 0;
    case kCmdFpPlayedCards: return OtherCommand(view, 804) ? 1 : 0;
    case kCmdFpScoreSheet: return OtherCommand(view, 805) ? 1 : 0;
    case kCmdFpStatistics: return OtherCommand(view, 802) ? 1 : 0;
    case kCmdFpOpenCardsFirst:
    case kCmdFpOpenCardsFirst + 1:
    case kCmdFpOpenCardsFirst + 2:
      // The three consecutive ids become the numbers 1 to 3.
      ShowOpenCardsWindow(id - kCmdFpOpenCardsFirst + 1);
      return 1;
    case kCmdFpCardHints:
      ShowCardHintsWindow();
      return 1;
    case 1207:
    case 1208:
    case 1408:
    case 1409:
    case 1410:
    case 1411:
      // These ids are answered with a beep and stop here, so OtherCommand does not see them.
      platform::Beep(1);
      return 1;
    default:
      return OtherCommand(view, id) ? 1 : 0;
  }
}

}  // namespace

DoppelkopfTableViewWin* CurrentDoppelkopfTable() { return ViewOf(TableWindow); }

intptr_t DoppelkopfTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  DoppelkopfTableViewWin* view = ViewOf(window);
  if (view == nullptr) return EmptyTableProc(window, message, wParam, lParam);
  PreDispatchTableMessage(window, message);
  platform::RecordEvent(window, message, wParam, lParam);
  switch (message) {
    case host::kMsgDestroy: {
      for (int slot = 1; slot < kWindowSlotCount; ++slot) {
        const host::WindowId child = WindowTable[slot];
        WindowController* childView = WindowObjectTable[slot];
        // The slot is emptied before its window is destroyed, so whatever the destruction sets off
        // finds neither window nor controller in it. The placement is saved while the window still
        // exists.
        WindowTable[slot] = 0;
        WindowObjectTable[slot] = nullptr;
        if (child != 0 && child != window && host::IsWindow(child)) {
          SaveWindowPlacement(child, slot);
          host::DestroyWindow(child);
        }
        // The view is the object serving this message, so a slot that points to it is cleared but
        // not deleted here.
        if (childView != view) delete childView;
      }
      if (WindowCommands().disconnectServer) WindowCommands().disconnectServer();
      platform::ReleasePortDC(window);
      return 0;
    }
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      // Drawing is redirected to the paint context for the length of Draw and must be given back
      // before EndPaint ends that context.
      platform::BeginDrawingToDC(&dc);
      view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      platform::SetCurrentPort(window);
      return 0;
    }
    case host::kMsgActivateApp:
      if (wParam != 0) view->InvalidateWindow();
      else if (Services().stopAllMovies) Services().stopAllMovies();
      return 0;
    case host::kMsgKeyDown: {
      // Key-down messages serve the arrows alone. Other keys arrive as kMsgChar, and handling them
      // here too would act on them twice.
      const int code = ArrowCode(wParam);
      if (code != 0) view->Key(code);
      return 1;
    }
    case host::kMsgChar:
      view->Key(int(uint8_t(wParam)));
      return 1;
    case host::kMsgInitDialog:
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      return 1;
    case host::kMsgCommand:
      return OnCommand(window, view, wParam);
    case host::kMsgCtlColorDialog:
      return host::BrushCode(host::Brush::Solid(host::kWhite));
    case host::kMsgCtlColorStatic:
      return host::BrushCode(host::Brush::Hollow());
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonUp: {
      const host::Point p = host::UnpackPoint(lParam);
      // The flag is false because double clicks have a message of their own, which goes straight
      // to Click and starts no drag.
      view->MouseEvent(p.x, p.y, false, message);
      return 0;
    }
    case host::kMsgLButtonDblClk: {
      const host::Point p = host::UnpackPoint(lParam);
      view->Click(p.x, p.y, true);
      return 0;
    }
    case host::kMsgRButtonDown:
      view->DefaultButton();
      return 0;
    case host::kMsgMButtonDown:
      view->CancelButton();
      return 0;
    case host::kMsgSoundDone:
      if (WindowCommands().soundDone) WindowCommands().soundDone(wParam, lParam);
      return 0;
    case host::kMsgInitMenu:
      if (WindowCommands().updateMenus) WindowCommands().updateMenus();
      view->UpdateMenus();
      return 0;
    default:
      return 0;
  }
}

host::WindowId OpenDoppelkopfTableWindow(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings,
                                         host::WindowId parent, bool newGame, bool restoring,
                                         TableView* receptionPanel, DoppelkopfTableViewWin* givenView) {
  // Takes ownership at once, so the early returns below delete a view handed in by the caller,
  // also when the table is already open.
  std::unique_ptr<DoppelkopfTableViewWin> owned(givenView);
  if (TableWindow != 0 && host::IsWindow(TableWindow)) return TableWindow;
  const host::res::DialogTemplate* dialog = FindTemplate(kFourPlayerDialog);
  if (dialog == nullptr || game == nullptr) return 0;
  const host::WindowId window = host::CreateDialog(*dialog, parent, DoppelkopfTableProc);
  if (window == 0) return 0;
  // Ownership leaves the smart pointer after the dialog exists; from here on WindowObjectTable
  // holds the view.
  DoppelkopfTableViewWin* view = owned ? owned.release() : new DoppelkopfTableViewWin;
  // The slot is filled before the window is sized and shown, so that messages sent by those steps
  // find the view through ViewOf.
  WindowTable[kSlotTable] = window;
  WindowObjectTable[kSlotTable] = view;
  TableWindow = window;
  // Attach gives the view its settings and window ahead of Init, because the content size is asked
  // for before Init runs.
  view->Attach(game, settings, window, receptionPanel);
  host::Rect content;
  view->GetContentRect(content);
  // The client area is one pixel higher than the content: content of 800 by 600 asks for a client
  // of 800 by 601, to which the window's frame is added.
  const host::Rect outer =
      host::OuterRectForClient({0, 0, content.Width(), content.Height() + 1}, host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
  view->Init(game, settings, window, nullptr, restoring, receptionPanel, newGame);
  host::ShowWindow(window, host::Show::Show);
  host::InvalidateRect(window, nullptr, true);
  return window;
}

// ---- the Windows class ----------------------------------------------------------

DoppelkopfTableViewWin::DoppelkopfTableViewWin() {
  dragging_ = 0;
  gameChoiceCodes_.fill(-1);
}

void DoppelkopfTableViewWin::Init(doppelkopf::DoppelkopfGame* game, platform::Preferences* settings,
                                  host::WindowId window, void* document, bool restoring, TableView* receptionPanel,
                                  bool newGame) {
  DoppelkopfTableView::Init(game, settings, window, document, restoring, receptionPanel, newGame);
  StartTable();
}

void DoppelkopfTableViewWin::StartTable() {
  // The table starts with its own window as the port. The former port is restored afterwards,
  // unless its window has gone in the meantime.
  const host::WindowId previous = platform::CurrentPortWindow();
  if (window_ != 0) platform::SetCurrentPort(window_);
  DoppelkopfTableView::StartTable();
  if (previous != 0 && host::IsWindow(previous)) platform::SetCurrentPort(previous);
}

void DoppelkopfTableViewWin::Key(int key) {
  // Brings the main window back to the front before the key is handled, so the keys that follow
  // reach the program's main window.
  if (MainWindow != 0 && host::GetActiveWindow() != MainWindow) host::SetActiveWindow(MainWindow);
  DoppelkopfTableView::Key(key);
}

// Marks the visible dialog items for repainting one by one, then drops the table window's own
// pending update. The view's Draw calls this last, so the buttons come out over the fresh picture
// without another repaint of the table.
void DoppelkopfTableViewWin::RegroupControls() {
  if (window_ == 0) return;
  for (int id : {100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117}) {
    if (!host::IsItemVisible(window_, id)) continue;
    const host::WindowId item = host::GetDialogItem(window_, id);
    if (item != 0) host::InvalidateRect(item, nullptr, false);
  }
  host::ValidateRect(window_, nullptr);
}

void DoppelkopfTableViewWin::ShowFinalStanding() {
  DoppelkopfTableView::ShowFinalStanding();
  // Outside the rooms the end of a series also ends the program; in the rooms the player goes on.
  if (platform::RoomsMode == 0) platform::RequestQuit();
}

void DoppelkopfTableViewWin::IdleReminder(int32_t now, int32_t delay, int variants) {
  TableView::IdleReminder(now, delay, variants);
}

// Draws the frame by inverting pixels, so a second call with the same offset removes it again.
// Calls must therefore come in pairs, or a stray frame stays on the table.
void DoppelkopfTableViewWin::DrawDragFrame(const host::Point& offset) {
  if (window_ == 0 || dragPlace_ < 1 || dragPlace_ > 12) return;
  host::DrawContext& dc = host::GetDrawContext(window_);
  const host::RasterMode mode = dc.rasterMode();
  dc.SetRasterMode(host::RasterMode::Not);
  dc.FrameRect(cardRects_[size_t(dragPlace_ - 1)].Offset(offset.x, offset.y), host::kBlack, 2);
  dc.SetRasterMode(mode);
  host::InvalidateRect(window_, nullptr, false);
  host::ValidateRect(window_, nullptr);
}

void DoppelkopfTableViewWin::DragCard(int x, int y, int place) {
  // Outside trick play no drag begins, and the press is passed on with play false.
  if (phase_ != kPhasePlaying) {
    DoppelkopfTableView::PlayCardAt(x, y, place, false);
    return;
  }
  if (continuePending_) {
    // With a finished trick still lying, a press goes on only if the local seat leads next. The
    // trick is then cleared first, so the same press can start dragging.
    if (fourGame_ == nullptr || !fourGame_->LocalSeatLeadsNext()) return;
    Command(kItemFpContinue);
  }
  dragging_ = 1;
  dragStart_ = dragPoint_ = {x, y};
  dragPlace_ = int16_t(place);
  dragMoved_ = false;
  DrawDragFrame({0, 0});
}

void DoppelkopfTableViewWin::MouseEvent(int x, int y, bool doubleClick, uint32_t message) {
  if (!dragging_) {
    if (message == host::kMsgLButtonDown) Click(x, y, doubleClick);
    return;
  }
  if (message == host::kMsgMouseMove) {
    // The old frame is removed before dragPoint_ changes. With a start at (100, 200) and a move
    // from (110, 200) to (115, 205), the frame is inverted at offset (10, 0) and then drawn at
    // (15, 5).
    DrawDragFrame({dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y});
    dragPoint_ = {x, y};
    DrawDragFrame({dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y});
    dragMoved_ = true;
  } else if (message == host::kMsgLButtonUp) {
    // Removes the last frame while dragging_ and the points still describe it.
    DrawDragFrame({dragPoint_.x - dragStart_.x, dragPoint_.y - dragStart_.y});
    dragging_ = 0;
    const host::Rect dropped = cardRects_[size_t(dragPlace_ - 1)].Offset(x - dragStart_.x, y - dragStart_.y);
    // The card is played if the mouse has moved and the dropped card touches the bottom trick
    // place. Otherwise the release just selects it, as a plain click would.
    const bool play = dragMoved_ && dropped.Intersects(trickRects_[2]);
    DoppelkopfTableView::PlayCardAt(x, y, dragPlace_, play);
  }
}

}  // namespace ui
