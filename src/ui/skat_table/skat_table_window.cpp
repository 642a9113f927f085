/*
 * Opens the Skat table's dialog window and turns its messages into calls on the view behind it.
 * OpenSkatTableWindow creates the dialog and then enters window and view in the shared slot
 * tables. From then on SkatTableProc finds the view through ViewOf for each message and passes on
 * input, painting, menus and commands. Commands the view does not take itself go through the hooks
 * in WindowCommands or to the reception panel. Closing the table also closes the windows in the
 * other slots. EmptyTableProc answers the same kinds of message without a view.
 */
#include "ui/skat_table/skat_table_window.h"

#include <memory>

#include "game/skat_game.h"
#include "host/dialog.h"
#include "host/draw.h"
#include "host/keys.h"
#include "host/messages.h"
#include "host/resource_types.h"
#include "host/window.h"
#include "platform/core/preferences.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"
#include "platform/input.h"
#include "platform/ports.h"
#include "ui/skat_table/skat_table_view.h"

namespace ui {

namespace {

// The string resources are searched first, so their template wins when the program's own resources
// have one with the same id. The result points into those tables and is not the caller's to free.
const host::res::DialogTemplate* FindTemplate(int id) {
  for (const host::res::DialogTemplate& dialog : platform::StringResources()->dialogs) {
    if (dialog.id == id) return &dialog;
  }
  for (const host::res::DialogTemplate& dialog : host::res::ProgramResources().dialogs) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

// Null means that the window is not the one entered in the table slot, or that the object there is
// of another class. Between CreateDialog and the filling of the slots this answers null even for
// the table itself.
SkatTableViewWin* ViewOf(host::WindowId window) {
  if (window == 0 || WindowTable[kSlotTable] != window) return nullptr;
  return dynamic_cast<SkatTableViewWin*>(WindowObjectTable[kSlotTable]);
}

// The check-box rules of the announcements: "Offen" ticks "Schwarz" and
// "Schneider"; "Schwarz" ticks "Schneider"; clearing "Schneider" or
// "Schwarz" clears "Offen" and "Schwarz".
void AnnouncementBoxes(host::WindowId window, int id) {
  // Clearing the Ouvert box matches none of the branches, so the two lower announcements stay
  // ticked.
  const bool on = host::GetItemCheck(window, id) != 0;
  if (id == kItemOuvert && on) {
    host::SetItemCheck(window, kItemSchwarz, 1);
    host::SetItemCheck(window, kItemSchneider, 1);
  } else if (id == kItemSchwarz && on) {
    host::SetItemCheck(window, kItemSchneider, 1);
  } else if ((id == kItemSchneider || id == kItemSchwarz) && !on) {
    host::SetItemCheck(window, kItemOuvert, 0);
    host::SetItemCheck(window, kItemSchwarz, 0);
  }
}

// These codes go into the same Key call as typed characters, so arrows and characters share one
// range of numbers. 0 marks a key that is not an arrow.
int ArrowCode(uintptr_t key) {
  switch (key) {
    case host::kKeyLeft: return 28;
    case host::kKeyRight: return 29;
    case host::kKeyUp: return 30;
    case host::kKeyDown: return 31;
    default: return 0;
  }
}

bool OtherCommand(SkatTableViewWin* view, int id) {
  // The installed handler has the first say. Only when it is absent or declines does the reception
  // panel get the command, which then counts as handled whatever the panel does with it.
  if (WindowCommands().command && WindowCommands().command(id)) return true;
  // The cast relies on extra() holding a TableView, the reception panel given to
  // OpenSkatTableWindow.
  if (TableView* panel = static_cast<TableView*>(view->extra())) {
    panel->Command(id);
    return true;
  }
  return false;
}

intptr_t OnCommand(host::WindowId window, SkatTableViewWin* view, uintptr_t wParam) {
  const int id = host::LowWord(wParam);
  // The low word of wParam is the item or menu id, the high word tells what happened to the item;
  // here that matters only for the two lists.
  const int notification = host::HighWord(wParam);
  switch (id) {
    case kItemNewDeal:
      view->Command(id);
      RedrawWindows(true, true);
      return 1;
    case kItemHigher:
    case kItemPass:
    case kItemContinue:
    case kItemDiscard:
    case kItemTakeSkat:
    case kItemLeaveSkat:
    case kItemHold:
    case kItemBegin:
      view->Command(id);
      return 1;
    case kItemBidList:
    case kItemGameList:
      // Opening a list or moving through it must not trigger a bid or a game choice, so other
      // notifications are swallowed as handled.
      if (notification == host::kComboSelEndOk) view->Command(id);
      return 1;
    case kItemHand:
      return 1;
    case kItemOuvert:
    case kItemSchneider:
    case kItemSchwarz:
      AnnouncementBoxes(window, id);
      return 1;
    case kCmdSuggest: view->Suggest(); return 1;
    case kCmdDealNow: view->SetPhase(kPhaseBidding, false); return 1;
    case kCmdKontraRe: view->SayKontraRe(); return 1;
    case kCmdReplay: view->ReplayGame(true); return 1;
    case kCmdClaim:
      view->ClaimRemainingTricks();
      return 1;
    case kCmdGiveUp: view->GiveUp(0, false, false); return 1;
    default:
      return OtherCommand(view, id) ? 1 : 0;
  }
}

}  // namespace

TableWindowCommands& WindowCommands() {
  // One instance serves the whole program. Its functions are empty until someone installs them, so
  // callers test each one before the call.
  static TableWindowCommands commands;
  return commands;
}

SkatTableViewWin* CurrentSkatTable() { return ViewOf(TableWindow); }

void PreDispatchTableMessage(host::WindowId window, uint32_t message) {
  // Commands, a minimized window and a program that is ending are all left out of the idle step.
  if (Quitting == 0 && message != host::kMsgCommand && !host::IsMinimized(window) && WindowCommands().movieIdle) {
    WindowCommands().movieIdle(window, message);
  }
}

void UpdateTableTitle() {
  if (WindowController* view = WindowObjectTable[kSlotTable]) view->UpdateTitle();
}

intptr_t SkatTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  SkatTableViewWin* view = ViewOf(window);
  // Messages that arrive while CreateDialog is still running find no view, because the slots are
  // filled after it returns. They get the plain answers below, which touch no game state.
  if (view == nullptr) {
    if (message == host::kMsgInitMenu) {
      if (WindowCommands().updateMenus) WindowCommands().updateMenus();
      return 0;
    }
    if (message == host::kMsgCtlColorDialog) return host::BrushCode(host::Brush::Solid(host::kWhite));
    if (message == host::kMsgInitDialog) {
      platform::SetCurrentPort(window);
      platform::SetTextFont(3);
      return 1;
    }
    if (message == host::kMsgPaint) {
      host::BeginPaint(window);
      host::EndPaint(window);
      return 0;
    }
    return 0;
  }
  PreDispatchTableMessage(window, message);
  platform::RecordEvent(window, message, wParam, lParam);
  switch (message) {
    case host::kMsgDestroy: {
      // Starting at 1 leaves the table's own entry in place, so the view can still be used after
      // the loop.
      for (int slot = 1; slot < kWindowSlotCount; ++slot) {
        const host::WindowId child = WindowTable[slot];
        WindowController* childView = WindowObjectTable[slot];
        // The slot is emptied before the child is destroyed, so that messages sent during its
        // destruction no longer find it in the tables.
        WindowTable[slot] = 0;
        WindowObjectTable[slot] = nullptr;
        if (child != 0 && child != window && host::IsWindow(child)) {
          // The placement has to be read while the child window still exists.
          SaveWindowPlacement(child, slot);
          host::DestroyWindow(child);
        }
        // The object is deleted after its window. The comparison keeps the table's own view alive,
        // as it is needed below.
        if (childView != view) delete childView;
      }
      // While the program ends the score sheet goes with the game object.
      if (view->skatGame() != nullptr && Quitting == 0) view->skatGame()->ResetScoreSheet();
      if (WindowCommands().disconnectServer) WindowCommands().disconnectServer();
      platform::ReleasePortDC(window);
      return 0;
    }
    case host::kMsgPaint: {
      host::DrawContext& dc = host::BeginPaint(window);
      // Between these two calls the drawing routines write to the paint context; afterwards the
      // window is made the current port again.
      platform::BeginDrawingToDC(&dc);
      view->Draw({});
      platform::EndDrawingToDC();
      host::EndPaint(window);
      platform::SetCurrentPort(window);
      return 0;
    }
    case host::kMsgActivateApp:
      if (wParam != 0) {
        view->InvalidateWindow();
      } else if (Services().stopAllMovies) {
        Services().stopAllMovies();
      }
      return 0;
    case host::kMsgKeyDown: {
      // Other keys are ignored here because their characters arrive as kMsgChar.
      const int code = ArrowCode(wParam);
      if (code != 0) view->Key(code);
      return 1;
    }
    case host::kMsgChar:
      // The cast through uint8_t keeps codes above 127 positive: 0xE4 becomes 228.
      view->Key(int(uint8_t(wParam)));
      return 1;
    case host::kMsgDeadChar:
      platform::Beep(1);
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
    case host::kMsgLButtonUp:
      view->RouteMouse(host::UnpackPoint(lParam), message, false);
      return 0;
    case host::kMsgLButtonDblClk: {
      const host::Point p = host::UnpackPoint(lParam);
      if (view->onClick) view->onClick(p.x, p.y, true); else view->Click(p.x, p.y, true);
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
      // The program's general items are set first, so the view's own settings for the table have
      // the last word.
      if (WindowCommands().updateMenus) WindowCommands().updateMenus();
      view->UpdateMenus();
      return 0;
    default:
      return 0;
  }
}

// Reads neither the slot tables nor a view, so it can serve a window that has no table in it.
intptr_t EmptyTableProc(host::WindowId window, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::kMsgPaint:
      host::BeginPaint(window);
      host::EndPaint(window);
      return 0;
    case host::kMsgInitDialog:
      platform::SetCurrentPort(window);
      return 1;
    case host::kMsgInitMenu:
      // Without a table the frame sets the menu ("Neu" enabled again once
      // the table of a four-seat game was closed).
      if (WindowCommands().updateMenus) WindowCommands().updateMenus();
      return 0;
    case host::kMsgDestroy:
      platform::ReleasePortDC(window);
      return 0;
    case host::kMsgCommand:
      if (host::LowWord(wParam) == 1008) platform::ReleasePortDC(window);
      return 0;
    case host::kMsgCtlColorDialog:
      return host::BrushCode(host::Brush::Solid(host::kWhite));
    case host::kMsgCtlColorStatic:
      return host::BrushCode(host::Brush::Hollow());
    default:
      return 0;
  }
}

host::WindowId OpenSkatTableWindow(game::SkatGame* game, platform::Preferences* settings, host::WindowId parent,
                                   bool newGame, bool loading, TableView* receptionPanel,
                                   SkatTableViewWin* givenView) {
  // Takes ownership at once, so a view handed in is deleted on each early return, including the
  // one for a table that is already open.
  std::unique_ptr<SkatTableViewWin> owned(givenView);
  if (TableWindow != 0 && host::IsWindow(TableWindow)) return TableWindow;
  const host::res::DialogTemplate* dialog = FindTemplate(kTableDialog);
  if (dialog == nullptr) return 0;
  const host::WindowId window = host::CreateDialog(*dialog, parent, SkatTableProc);
  if (window == 0) return 0;
  // Ownership passes to the window table only now that the window exists.
  SkatTableViewWin* view = owned ? owned.release() : new SkatTableViewWin;
  WindowTable[kSlotTable] = window;
  WindowObjectTable[kSlotTable] = view;
  TableWindow = window;
  // Attach comes before the size is asked for, since the view needs its settings to know the room
  // size. Init follows once the window has its final size.
  view->Attach(game, settings, window, receptionPanel);
  host::Rect content;
  view->GetContentRect(content);
  const host::Rect outer = host::OuterRectForClient({0, 0, content.Width(), content.Height() + 1},
                                                    host::GetStyle(window), false);
  host::SetWindowSize(window, outer.Width(), outer.Height());
  view->Init(game, settings, window, nullptr, loading, receptionPanel, newGame);
  view->FillGameCombo();
  host::ShowWindow(window, host::Show::Show);
  host::InvalidateRect(window, nullptr, true);
  return window;
}

}  // namespace ui
