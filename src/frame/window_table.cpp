/*
 * Closes, lays out and refreshes the program's windows through two parallel slot tables, one of
 * window ids and one of their views. The closing functions all go through CloseChildWindow, which
 * can refuse, so a false answer has to be expected from them. Closing the table window also closes
 * the document and takes the dependent windows with it. ApplySettingsChange builds on this: it
 * redraws or closes the windows, brings the competition into line with the play mode and then
 * writes the settings.
 */
#include "frame/window_table.h"

#include "frame/competition.h"
#include "frame/document_commands.h"
#include "frame/media_objects.h"
#include "frame/program.h"
#include "game/card_game.h"
#include "game/skat_game.h"
#include "host/window.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/settings_file.h"
#include "platform/ports.h"
#include "ui/rooms/reception_panel.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/four_player_table/four_player_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "ui/window_controller.h"

namespace frame {

namespace {

using platform::Preferences;
using ui::WindowObjectTable;
using ui::WindowTable;

// Destroys the window and the view of a slot and clears both entries. The
// reception panel's slot shares the table's window, which is destroyed
// only once.
void ClearSlot(int slot) {
  // Both entries are emptied before the window is destroyed, so that code running during the
  // destruction finds an empty slot and not a dying view. An empty slot passes through without
  // effect.
  const host::WindowId window = WindowTable[slot];
  WindowTable[slot] = 0;
  ui::WindowController* view = WindowObjectTable[slot];
  WindowObjectTable[slot] = nullptr;
  if (window != 0 && host::IsWindow(window)) host::DestroyWindow(window);
  delete view;
}

// After a close the current port may still name the destroyed window, so it moves to the active
// one. With no active window it stays as it is.
void MakeActiveWindowCurrent() {
  const host::WindowId active = host::GetActiveWindow();
  if (active != 0 && host::IsWindow(active)) platform::SetCurrentPort(active);
}

}  // namespace

int DialogFrameWidth(bool withScrollBar) {
  const host::SystemMetrics& m = host::Metrics();
  return 2 * m.dialogFrameWidth + (withScrollBar ? 2 * m.vScrollWidth : 0);
}

int DialogFrameHeight(bool withScrollBar, bool withMenu) {
  const host::SystemMetrics& m = host::Metrics();
  // With a frame height of 3, a caption of 19 and a menu of 19, a window with a menu and no scroll
  // bar gets 2 * 3 + 19 + 19 = 44.
  return 2 * m.dialogFrameHeight + m.captionHeight + (withMenu ? m.menuHeight : 0) +
         (withScrollBar ? m.hScrollHeight : 0);
}

// Refuses while a sound call or a table wait is running, because the code inside it may still use
// the window. For the table, false also means that the user broke off the save question or that
// saving failed; the windows then stay open, though sound and movies have already stopped.
bool CloseChildWindow(host::WindowId window, int) {
  if (SoundCallDepth > 0 || ui::DelayDepth > 0) return false;
  if (window == 0) return false;
  if (window == WindowTable[ui::kSlotTable]) {
    StopSound();
    StopAllMovies();
    if (ui::GameOpen != 0) {
      if (ui::GameChanged != 0) {
        bool yes = false;
        // A false answer breaks off the close; answering with yes left false goes on without
        // saving.
        if (!AskSaveGame(yes)) return false;
        if (yes && !SaveGame()) return false;
      }
      if (GameDocument != nullptr) GameDocument->CloseFile();
      ui::GameOpen = 0;
    }
    // The reception panel lives in the table window: its view goes with it,
    // so that no entry keeps a window that no longer exists.
    if (WindowTable[ui::kSlotReception] == window) WindowTable[ui::kSlotReception] = 0;
    delete WindowObjectTable[ui::kSlotReception];
    WindowObjectTable[ui::kSlotReception] = nullptr;
    // Runs from the highest slot down, so slot 0 goes last, after the windows that depend on it.
    for (int slot = ui::kSlotHints; slot >= 0; --slot) ClearSlot(slot);
    ui::TableWindow = 0;
    if (SkatGameObject != nullptr) SkatGameObject->ResetScoreSheet();
    CompetitionConnectWindow(nullptr, false);
  } else {
    for (int slot = ui::kSlotHints; slot >= 0; --slot) {
      if (WindowTable[slot] == window) {
        ClearSlot(slot);
        break;
      }
    }
  }
  MakeActiveWindowCurrent();
  return true;
}

// Closes everything when asked to or when the table window is active, otherwise just the active
// window if it has a slot. The first refusal ends the loop with false, and windows closed before
// it stay closed.
bool CloseAllWindows(bool all) {
  StopSound();
  const host::WindowId active = host::GetActiveWindow();
  if ((active != 0 && active == ui::TableWindow) || all) {
    for (int slot = 0; slot < ui::kWindowSlotCount; ++slot) {
      // The slot is read afresh each time round, since closing the table empties other slots as
      // well.
      if (WindowTable[slot] != 0 && !CloseChildWindow(WindowTable[slot], 1)) return false;
    }
    return true;
  }
  for (int slot = 0; slot < ui::kWindowSlotCount; ++slot) {
    if (WindowTable[slot] != 0 && WindowTable[slot] == active) return CloseChildWindow(active, 1);
  }
  return true;
}

void CloseOpenCardsWindows() {
  for (int slot : {ui::kSlotOpenCards1, ui::kSlotOpenCards2, ui::kSlotOpenCards3, ui::kSlotPlayedCards}) {
    if (WindowTable[slot] != 0) CloseChildWindow(WindowTable[slot], 1);
  }
}

void CloseInfoWindows() {
  for (int slot = 1; slot < ui::kWindowSlotCount; ++slot) {
    // This slot holds the table's own window id. Passing it to CloseChildWindow would match the
    // table and close the whole game.
    if (slot == ui::kSlotReception) continue;
    if (WindowTable[slot] != 0) CloseChildWindow(WindowTable[slot], 1);
  }
}

// Only clears away the windows around the table; the menu command calls the view's LeaveTable
// afterwards to move the table itself.
void GoToReception() {
  if (ui::TableWindow == 0) return;
  for (int slot = 1; slot <= ui::kSlotHints; ++slot) {
    if (WindowTable[slot] != 0) CloseChildWindow(WindowTable[slot], 1);
  }
}

void RelayoutWindows(bool smallChanged, bool bigChanged, bool sizeChanged) {
  const host::WindowId port = platform::CurrentPortWindow();
  Preferences* settings = platform::ProgramSettings();
  // Pictures are reloaded before any view is asked for its content size. With all three flags
  // false the windows are just measured and resized again.
  if ((smallChanged || bigChanged || sizeChanged) && settings != nullptr) settings->ReloadPictures();
  for (int slot : {ui::kSlotTable, ui::kSlotLastTrick, ui::kSlotOpenCards1, ui::kSlotOpenCards2,
                   ui::kSlotOpenCards3}) {
    const host::WindowId window = WindowTable[slot];
    ui::WindowController* view = WindowObjectTable[slot];
    if (window == 0 || view == nullptr || !host::IsWindow(window)) continue;
    // A change of the small cards alone leaves the table as it is, even when sizeChanged is set
    // too.
    if (slot == ui::kSlotTable && smallChanged && !bigChanged) continue;
    // The cards marked for the skat lie at the old places: the choice starts again.
    if (auto* skat = dynamic_cast<ui::SkatTableViewWin*>(view); skat != nullptr && slot == ui::kSlotTable &&
                                                                 skat->phase() == ui::kPhaseDeclaring) {
      skat->ClearDiscardChoice(true);
    }
    platform::SetCurrentPort(window);
    host::Rect content;
    view->GetContentRect(content);
    // The table gets one extra row: content of 600 by 400 becomes a client area of 600 by 401.
    const int height = content.Height() + (slot == ui::kSlotTable ? 1 : 0);
    const host::Rect outer = host::OuterRectForClient({0, 0, content.Width(), height},
                                                      host::GetStyle(window), false);
    host::SetWindowSize(window, outer.Width(), outer.Height());
    view->LayoutControls(sizeChanged);
    host::InvalidateRect(window, nullptr, true);
    if (slot == ui::kSlotTable && ui::MainWindow != 0) {
      // The main window follows the client area the table really has after resizing. For 600 by
      // 401, with frames of 3 and a caption and menu of 19 each, it becomes 600 + 6 + 4 = 610 wide
      // and 401 + 44 + 5 = 450 high.
      const host::Rect client = host::GetClientRect(window);
      host::SetWindowSize(ui::MainWindow, client.Width() + DialogFrameWidth(false) + 4,
                          client.Height() + DialogFrameHeight(false, true) + 5);
    }
  }
  // The loop switched the port from window to window; the earlier one is put back if it still
  // exists.
  if (port != 0 && host::IsWindow(port)) platform::SetCurrentPort(port);
}

namespace {
// The table window is open at a table (not at the reception or in the
// cemetery) and no deal is under way.
bool TableBetweenDeals() {
  int phase = -1;
  if (const ui::SkatTableViewWin* view = ui::CurrentSkatTable()) phase = view->phase();
  else if (auto* four = dynamic_cast<ui::FourPlayerTableView*>(WindowObjectTable[ui::kSlotTable])) phase = four->phase();
  else return false;
  return phase == ui::kPhaseReady || phase == ui::kPhaseGameOver || phase == ui::kPhaseSeriesOver;
}
}  // namespace

// False has two causes: a mode change given up because a window would not close, or a settings
// file that could not be written.
bool ApplySettingsChange(bool sizeChanged, bool smallChanged, bool bigChanged, bool modeChanged) {
  const host::WindowId port = platform::CurrentPortWindow();
  Preferences* settings = platform::ProgramSettings();
  ui::GameChanged = 1;
  if (ui::WindowController* view = WindowObjectTable[ui::kSlotTable]) {
    view->StartTable();
    // RelayoutWindows takes the flags in another order, with the size last; swapping these bools
    // would compile without complaint.
    if (sizeChanged || smallChanged || bigChanged) RelayoutWindows(smallChanged, bigChanged, sizeChanged);
    // Only play mode 4 keeps the open cards windows; their titles are set again from players 1 to
    // 3, as a name may have changed.
    if (settings != nullptr && settings->PlayMode() == 4) {
      const int seats[] = {ui::kSlotOpenCards1, ui::kSlotOpenCards2, ui::kSlotOpenCards3};
      for (int i = 0; i < 3; ++i) {
        if (WindowTable[seats[i]] != 0) {
          host::SetWindowText(WindowTable[seats[i]], settings->PlayerName(i + 1));
        }
      }
    } else {
      CloseOpenCardsWindows();
    }
    if (ui::TableWindow != 0) host::InvalidateRect(ui::TableWindow, nullptr, true);
    ui::RedrawWindows(true, true);
  } else if ((sizeChanged || smallChanged || bigChanged) && settings != nullptr) {
    // Without a table RelayoutWindows does not run, so the pictures have to be reloaded here.
    settings->ReloadPictures();
  }
  UpdatePlayerMenuItems();
  if (port != 0 && host::IsWindow(port)) platform::SetCurrentPort(port);

  const auto leagueOrCup = [settings] {
    return settings != nullptr && (settings->PlayMode() == 2 || settings->PlayMode() == 8);
  };
  const auto serverMode = [settings] {
    return settings != nullptr && settings->I16(Preferences::kServerMode) != 0;
  };
  if (modeChanged) {
    // In server mode a refused close gives up the change: the mode is switched off again and the
    // settings are not written. In the other modes the change goes on.
    if (!CloseAllWindows(true) && serverMode()) {
      if (ui::TableWindow != 0) host::InvalidateRect(ui::TableWindow, nullptr, true);
      settings->SetI16(Preferences::kServerMode, 0);
      return false;
    }
    // The flag still describes the mode before the change here, so a running competition is ended
    // before the flag is worked out anew.
    if (game::ServerTableActive != 0) CompetitionShutdown();
    game::ServerTableActive = (leagueOrCup() || serverMode()) ? 1 : 0;
    CompetitionSetServerMode(game::ServerTableActive != 0);
    if (serverMode()) {
      StartNewGame(true, true);
      RestartCompetition(true);
    } else {
      CompetitionResetForMode();
    }
  } else {
    // Kept before the flag is overwritten, so that the competition starts only on the step from
    // inactive to active and not again at each later settings change.
    const bool wasActive = game::ServerTableActive != 0;
    game::ServerTableActive = (leagueOrCup() || serverMode()) ? 1 : 0;
    CompetitionSetServerMode(game::ServerTableActive != 0);
    // In the rooms a league or cup chosen in the settings at an open table
    // (the learning room's "Liga" and "Pokal") starts at once, as it does
    // when a room is entered with it; otherwise the table would wait for a
    // pairing that nothing opens.
    if (!wasActive && leagueOrCup() && platform::RoomsMode != 0 && TableBetweenDeals() &&
        ui::ReceptionHooks().startCompetition) {
      ui::ReceptionHooks().startCompetition();
    }
  }
  return platform::WriteSettingsFile();
}

// Does nothing unless a competition is active. Without withTables the league and cup tables are
// left out and only the results and the match day are refreshed.
void RefreshScoreWindows(bool withTables) {
  if (game::ServerTableActive == 0) return;
  for (int slot : {ui::kSlotResults, ui::kSlotMatchDay, ui::kSlotLeagueTable, ui::kSlotCupTable}) {
    if (!withTables && (slot == ui::kSlotLeagueTable || slot == ui::kSlotCupTable)) continue;
    if (WindowTable[slot] != 0 && WindowObjectTable[slot] != nullptr) WindowObjectTable[slot]->Refresh();
  }
}

}  // namespace frame
