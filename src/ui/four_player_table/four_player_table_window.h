// What the Doppelkopf and Schafkopf table windows share: finding their
// dialog template, the arrow keys, the Skat menu commands that mean the same
// at a four-player table, the menu commands both tables answer alike, the
// messages both procedures hand their view alike, closing the table's
// child windows, and opening the table window with its view.
#pragma once

#include <cstdint>
#include <memory>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/menu.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/types.h"
#include "host/window.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/info_windows/info_windows.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/table_view.h"

namespace ui {

// The dialog template of that id in the string resources or the program's
// own resources; null when neither has it.
const host::res::DialogTemplate* FindTableTemplate(int id);
// The view's key code of an arrow key (28..31), 0 for any other key.
int ArrowKeyCode(uintptr_t key);
// The four-player command of a Skat menu command with the same meaning.
int FourPlayerCommandOf(int id);
// A command the table does not answer itself: the frame's commands, then the
// reception panel riding on the view.
bool TableOtherCommand(WindowController* view, int id);
// Closes the windows of the other slots (keeping their placement) and frees
// their views, all but `view`.
void CloseTableChildWindows(host::WindowId window, WindowController* view);

// The menu commands both four-player tables answer alike; -1 for a command
// that is not one of them.
template <class View>
intptr_t CommonFourPlayerCommand(View* view, int id) {
  // The keyboard shortcuts carry the Skat menu's ids, which the host cannot
  // find in the four-player menu: a game or window command whose
  // four-player menu item is greyed now is refused here, as the menu itself
  // refuses it (giving up before the game is settled, a replay or the
  // played cards outside the learning room, a suggestion the room's stakes
  // bar).
  const bool gated = id == kCmdFpSuggest || id == kCmdFpNewDeal || id == kCmdFpReplay || id == kCmdFpGiveUp ||
                     id == kCmdFpLastTrick || id == kCmdFpPlayedCards || id == kCmdFpCardHints ||
                     (id >= kCmdFpOpenCardsFirst && id <= kCmdFpOpenCardsFirst + 2);
  if (gated && MainMenu != 0 && host::HasMenuItem(MainMenu, id)) {
    view->UpdateMenus();
    if (!host::IsMenuItemEnabled(MainMenu, id)) return 1;
  }
  switch (id) {
    case kCmdFpSuggest: view->Suggest(); return 1;
    case kCmdFpNewDeal:
      if (!view->IsGameRunning() || view->phase() == kPhaseGameOver || view->phase() == kPhaseSeriesOver ||
          view->phase() == kPhaseReady)
        view->Command(kItemFpNextGame);
      return 1;
    case kCmdFpReplay: view->ReplayGame(true); return 1;
    case kCmdFpGiveUp: view->GiveUp(0, 0, 0); return 1;
    case kCmdFpReception: return TableOtherCommand(view, 712) ? 1 : 0;
    case kCmdFpRestaurant: return TableOtherCommand(view, 713) ? 1 : 0;
    case kCmdFpLastTrick: return TableOtherCommand(view, 803) ? 1 : 0;
    case kCmdFpPlayedCards: return TableOtherCommand(view, 804) ? 1 : 0;
    case kCmdFpScoreSheet: return TableOtherCommand(view, 805) ? 1 : 0;
    case kCmdFpStatistics: return TableOtherCommand(view, 802) ? 1 : 0;
    case kCmdFpOpenCardsFirst:
    case kCmdFpOpenCardsFirst + 1:
    case kCmdFpOpenCardsFirst + 2:
      ShowOpenCardsWindow(id - kCmdFpOpenCardsFirst + 1);
      return 1;
    case kCmdFpCardHints:
      ShowCardHintsWindow();
      return 1;
    case kCmdFpManualDeal:
      // Only when the menu offers it (the keyboard has no way around it).
      if (view->ManualDealOpen()) ShowManualDealDialog();
      return 1;
    case 1207:
    case 1208:
    case 1408:
    case 1409:
    case 1410:
    case 1411:
      platform::Beep(1);
      return 1;
    default:
      return -1;
  }
}

// The messages both four-player table procedures hand their view alike;
// false for any other message (then `answer` is untouched).
template <class View>
bool CommonFourPlayerMessage(host::WindowId window, View* view, uint32_t message, uintptr_t wParam, intptr_t lParam,
                             intptr_t& answer) {
  switch (message) {
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      platform::BeginDrawingToDC(&dc);
      view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      platform::SetCurrentPort(window);
      answer = 0;
      return true;
    }
    case host::kMsgActivateApp:
      if (wParam != 0) view->InvalidateWindow();
      else if (Services().stopAllMovies) Services().stopAllMovies();
      answer = 0;
      return true;
    case host::kMsgKeyDown: {
      const int code = ArrowKeyCode(wParam);
      if (code != 0) view->Key(code);
      answer = 1;
      return true;
    }
    case host::kMsgChar:
      view->Key(int(uint8_t(wParam)));
      answer = 1;
      return true;
    case host::kMsgInitDialog:
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      answer = 1;
      return true;
    case host::kMsgCtlColorDialog:
      answer = host::BrushCode(host::Brush::Solid(host::kWhite));
      return true;
    case host::kMsgCtlColorStatic:
      answer = host::BrushCode(host::Brush::Hollow());
      return true;
    case host::kMsgMouseMove:
    case host::kMsgLButtonDown:
    case host::kMsgLButtonUp: {
      const host::Point p = host::UnpackPoint(lParam);
      view->MouseEvent(p.x, p.y, false, message);
      answer = 0;
      return true;
    }
    case host::kMsgLButtonDblClk: {
      const host::Point p = host::UnpackPoint(lParam);
      view->Click(p.x, p.y, true);
      answer = 0;
      return true;
    }
    case host::kMsgRButtonDown:
      view->DefaultButton();
      answer = 0;
      return true;
    case host::kMsgMButtonDown:
      view->CancelButton();
      answer = 0;
      return true;
    case host::kMsgSoundDone:
      if (WindowCommands().soundDone) WindowCommands().soundDone(wParam, lParam);
      answer = 0;
      return true;
    case host::kMsgInitMenu:
      if (WindowCommands().updateMenus) WindowCommands().updateMenus();
      view->UpdateMenus();
      answer = 0;
      return true;
    default:
      return false;
  }
}

// The table window's procedure both four-player games run: the shared
// messages, the game's own commands (`onCommand`), and on destroy the child
// windows, the server link and the game's own clean-up (`afterClose`)
// before the drawing port goes.
template <class View, class OnCommand, class AfterClose>
intptr_t RunFourPlayerTableProc(host::WindowId window, View* view, uint32_t message, uintptr_t wParam,
                                intptr_t lParam, OnCommand onCommand, AfterClose afterClose) {
  PreDispatchTableMessage(window, message);
  platform::RecordEvent(window, message, wParam, lParam);
  intptr_t answer = 0;
  if (CommonFourPlayerMessage(window, view, message, wParam, lParam, answer)) return answer;
  switch (message) {
    case host::kMsgDestroy:
      CloseTableChildWindows(window, view);
      if (WindowCommands().disconnectServer) WindowCommands().disconnectServer();
      afterClose();
      platform::ReleasePortDC(window);
      return 0;
    case host::kMsgCommand:
      return onCommand(window, view, wParam);
    default:
      return 0;
  }
}

// The view of the table window when it is that game's table, else null.
template <class View>
View* FourPlayerTableViewOf(host::WindowId window) {
  if (window == 0 || WindowTable[kSlotTable] != window) return nullptr;
  return dynamic_cast<View*>(WindowObjectTable[kSlotTable]);
}

// A command after the game's own ones: those both tables answer alike, then
// the frame's and the reception panel's.
template <class View>
intptr_t OtherFourPlayerCommand(View* view, int id) {
  const intptr_t common = CommonFourPlayerCommand(view, id);
  if (common >= 0) return common;
  return TableOtherCommand(view, id) ? 1 : 0;
}

// The procedure of a four-player table window whose game's commands go to
// `OnCommand`; without its view it is the empty table's.
template <class View, intptr_t (*OnCommand)(host::WindowId, View*, uintptr_t)>
intptr_t FourPlayerTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  View* view = FourPlayerTableViewOf<View>(window);
  if (view == nullptr) return EmptyTableProc(window, message, wParam, lParam);
  return RunFourPlayerTableProc(window, view, message, wParam, lParam, OnCommand, [] {});
}

// Creates the table dialog as a child of `parent` with its view (slot 0 of
// the window tables, TableWindow), sizes it to the room size's content and
// shows it. Answers the open table window when there is one, 0 when the
// template or the game is missing. A view made by the caller may be handed
// in (the window table then owns it).
template <class ViewWin, class Game>
host::WindowId OpenFourPlayerTableWindow(int templateId, host::DialogProc proc, Game* game,
                                         platform::Preferences* settings, host::WindowId parent, bool newGame,
                                         bool restoring, TableView* receptionPanel, ViewWin* givenView) {
  std::unique_ptr<ViewWin> owned(givenView);
  if (TableWindow != 0 && host::IsWindow(TableWindow)) return TableWindow;
  const host::res::DialogTemplate* dialog = FindTableTemplate(templateId);
  if (dialog == nullptr || game == nullptr) return 0;
  const host::WindowId window = host::CreateDialog(*dialog, parent, proc);
  if (window == 0) return 0;
  ViewWin* view = owned ? owned.release() : new ViewWin;
  WindowTable[kSlotTable] = window;
  WindowObjectTable[kSlotTable] = view;
  TableWindow = window;
  view->Attach(game, settings, window, receptionPanel);
  host::Rect content;
  view->GetContentRect(content);
  const host::Rect outer =
      host::OuterRectForClient({0, 0, content.Width(), content.Height() + 1}, host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
  view->Init(game, settings, window, nullptr, restoring, receptionPanel, newGame);
  host::ShowWindow(window, host::Show::Show);
  host::InvalidateRect(window, nullptr, true);
  return window;
}

}  // namespace ui
