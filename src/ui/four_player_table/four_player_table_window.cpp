/*
 * Stateless helpers around a table window: dialog template lookup, translation of key codes and
 * menu ids, command forwarding, and the closing of the other windows held in the shared window
 * tables.
 */
#include "ui/four_player_table/four_player_table_window.h"

#include "host/keys.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"

namespace ui {

// The string resources are searched first, so their template wins over a program template with the
// same id; null when neither has it.
const host::res::DialogTemplate* FindTableTemplate(int id) {
  for (const host::res::DialogTemplate& dialog : platform::StringResources()->dialogs)
    if (dialog.id == id) return &dialog;
  for (const host::res::DialogTemplate& dialog : host::res::ProgramResources().dialogs)
    if (dialog.id == id) return &dialog;
  return nullptr;
}

int ArrowKeyCode(uintptr_t key) {
  switch (key) {
    case host::kKeyLeft: return 28;
    case host::kKeyRight: return 29;
    case host::kKeyUp: return 30;
    case host::kKeyDown: return 31;
    default: return 0;
  }
}

// Ids without an entry pass through unchanged, so 1201 stays 1201 just as 701 becomes 1201.
int FourPlayerCommandOf(int id) {
  switch (id) {
    case 701: return kCmdFpSuggest;
    case 703: return kCmdFpNewDeal;
    case 704: return kCmdFpNextAnnouncement;
    case 705: return kCmdFpReplay;
    case 707: return kCmdFpGiveUp;
    case 712: return kCmdFpReception;
    case 713: return kCmdFpRestaurant;
    case 802: return kCmdFpStatistics;
    case 803: return kCmdFpLastTrick;
    case 804: return kCmdFpPlayedCards;
    case 805: return kCmdFpScoreSheet;
    default: return id;
  }
}

bool TableOtherCommand(WindowController* view, int id) {
  if (WindowCommands().command && WindowCommands().command(id)) return true;
  // Reached only when the window command hook is unset or declines; the panel's Command returns no
  // verdict, so the id then counts as handled.
  if (TableView* panel = static_cast<TableView*>(view->extra())) {
    panel->Command(id);
    return true;
  }
  return false;
}

void CloseTableChildWindows(host::WindowId window, WindowController* view) {
  for (int slot = 1; slot < kWindowSlotCount; ++slot) {
    const host::WindowId child = WindowTable[slot];
    WindowController* childView = WindowObjectTable[slot];
    // Emptied before the window is destroyed, so code run by DestroyWindow finds no stale entry;
    // the table's own window and view lose their slots too but stay alive.
    WindowTable[slot] = 0;
    WindowObjectTable[slot] = nullptr;
    if (child != 0 && child != window && host::IsWindow(child)) {
      SaveWindowPlacement(child, slot);
      host::DestroyWindow(child);
    }
    if (childView != view) delete childView;
  }
}

}  // namespace ui
