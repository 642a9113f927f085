// Menus built from menu templates. Items are found by command id in the
// whole tree; unknown ids are ignored (false).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/resource_types.h"
#include "host/types.h"

namespace host {

MenuId CreateMenu(const res::MenuTemplate& menu);
bool DestroyMenu(MenuId menu);  // a menu in use by a window stays until that window goes

// Attaches the menu bar to a top-level window (0 removes it).
bool SetWindowMenu(WindowId window, MenuId menu);
MenuId GetWindowMenu(WindowId window);
WindowId GetMenuWindow(MenuId menu);

bool EnableMenuItem(MenuId menu, int commandId, bool enabled);
bool CheckMenuItem(MenuId menu, int commandId, bool checked);
bool SetMenuItemText(MenuId menu, int commandId, std::string_view text);
bool IsMenuItemEnabled(MenuId menu, int commandId);  // false for unknown ids
bool IsMenuItemChecked(MenuId menu, int commandId);
std::optional<std::string> GetMenuItemText(MenuId menu, int commandId);
bool HasMenuItem(MenuId menu, int commandId);
// Inserts a command item before the item with beforeId (in its popup).
bool InsertMenuItem(MenuId menu, int beforeId, std::string_view text, int commandId);
bool RemoveMenuItem(MenuId menu, int commandId);
int CountMenuItems(MenuId menu);  // command items of the whole tree

// A snapshot of the tree for presenting it (backends, tests).
struct MenuItemView {
  std::string text;
  int commandId = 0;
  bool popup = false, separator = false, enabled = true, checked = false;
  std::vector<MenuItemView> children;
};
std::vector<MenuItemView> GetMenuItems(MenuId menu);

// What a user's choice of a command does: kMsgCommand(id, kNotifyMenu)
// posted to the menu's window when the item is enabled. Backends call it.
bool ChooseMenuItem(MenuId menu, int commandId);

}  // namespace host
