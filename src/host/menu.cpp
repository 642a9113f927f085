// Menus from menu templates, addressed by command id.
#include "host/menu.h"

#include "host/internal.h"
#include "host/loop.h"

namespace host {
using namespace detail;

namespace {

// Copies the template's entries into nodes of the menu's own, popups recursively, so later changes
// to items leave the template as it is.
void Build(std::vector<MenuNode>& out, std::span<const res::MenuEntry> entries) {
  for (const res::MenuEntry& e : entries) {
    MenuNode n;
    n.text = std::string(e.text);
    n.commandId = e.commandId;
    n.popup = (e.flags & res::kMenuPopup) != 0;
    n.separator = (e.flags & res::kMenuSeparator) != 0;
    n.enabled = (e.flags & res::kMenuGrayed) == 0;
    n.checked = (e.flags & res::kMenuChecked) != 0;
    Build(n.children, e.children);
    out.push_back(std::move(n));
  }
}

MenuData* MenuOf(MenuId menu) {
  auto& menus = S().menus;
  auto it = menus.find(menu);
  // A menu marked as destroyed is treated like an unknown id, although its entry is still in the
  // map.
  return it == menus.end() || it->second->destroyed ? nullptr : it->second.get();
}

// Searches depth first and answers the first command item with the id; popups and separators never
// match, whatever id they carry. On a hit, list and index name the vector that holds the item,
// which lets InsertMenuItem and RemoveMenuItem work inside the right popup. The results hold until
// that vector changes.
MenuNode* FindNode(std::vector<MenuNode>& nodes, int id, std::vector<MenuNode>** list = nullptr,
                   size_t* index = nullptr) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    MenuNode& n = nodes[i];
    if (!n.popup && !n.separator && n.commandId == id) {
      if (list) *list = &nodes;
      if (index) *index = i;
      return &n;
    }
    if (MenuNode* found = FindNode(n.children, id, list, index)) return found;
  }
  return nullptr;
}

MenuNode* Node(MenuId menu, int id) {
  MenuData* m = MenuOf(menu);
  // Id 0 is refused here, so it cannot address an item through the functions that use Node.
  if (!m || id == 0) return nullptr;
  return FindNode(m->items, id);
}

void Changed(MenuId menu) {
  if (Backend* b = B()) b->MenuChanged(menu);
}

// Counts the command items at every depth; a popup counts for its contents, not for itself. Two
// popups, one with three commands and a separator and one with two commands, give 5.
int Count(const std::vector<MenuNode>& nodes) {
  int n = 0;
  for (const MenuNode& node : nodes) {
    if (node.popup) {
      n += Count(node.children);
    } else if (!node.separator) {
      ++n;
    }
  }
  return n;
}

std::vector<MenuItemView> View(const std::vector<MenuNode>& nodes) {
  std::vector<MenuItemView> out;
  for (const MenuNode& n : nodes) {
    MenuItemView v;
    v.text = n.text;
    v.commandId = n.commandId;
    v.popup = n.popup;
    v.separator = n.separator;
    v.enabled = n.enabled;
    v.checked = n.checked;
    v.children = View(n.children);
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace

namespace detail {
void ReleaseWindowMenu(WindowId window) {
  auto& menus = S().menus;
  for (auto it = menus.begin(); it != menus.end();) {
    if (it->second->window == window) {
      // erase answers the next valid iterator, so the loop must not step on in this case.
      it = menus.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace detail

MenuId CreateMenu(const res::MenuTemplate& menu) {
  State& s = S();
  auto data = std::make_unique<MenuData>();
  Build(data->items, menu.entries);
  MenuId id = s.nextMenu++;
  s.menus.emplace(id, std::move(data));
  return id;
}

bool DestroyMenu(MenuId menu) {
  auto& menus = S().menus;
  auto it = menus.find(menu);
  if (it == menus.end()) return false;
  // A menu that SetWindowMenu has taken off its window has window 0 here and is erased at once.
  if (it->second->window && IsWindow(it->second->window)) {
    return true;  // still shown: it goes with its window
    return true;
  }
  menus.erase(it);
  return true;
}

bool SetWindowMenu(WindowId window, MenuId menu) {
  Win* w = Find(window);
  if (!w || (w->style & kWsChild)) return false;
  if (menu && !MenuOf(menu)) return false;
  if (w->menu) {
    // The replaced menu is released but stays in the map, so it can be attached again or
    // destroyed.
    if (MenuData* old = MenuOf(w->menu)) old->window = 0;
  }
  // Measured before the menu changes, for the comparison below.
  Rect before = GetClientRect(window);
  w->menu = menu;
  if (MenuData* m = MenuOf(menu)) m->window = window;
  Notify(window, kChangeMenu);
  Rect after = GetClientRect(window);
  // The window hears of a size change just when its client area really differs: going from 400 x
  // 300 to 400 x 280 gives kMsgSize with 400, 280, while swapping two bars of equal height gives
  // none.
  if (!(before == after)) CallProc(window, kMsgSize, kSizeRestored, PackPoint(after.Width(), after.Height()));
  return true;
}

MenuId GetWindowMenu(WindowId window) {
  Win* w = Find(window);
  return w ? w->menu : 0;
}

WindowId GetMenuWindow(MenuId menu) {
  MenuData* m = MenuOf(menu);
  return m ? m->window : 0;
}

bool EnableMenuItem(MenuId menu, int commandId, bool enabled) {
  MenuNode* n = Node(menu, commandId);
  if (!n) return false;
  // The backend is told of real changes alone, so setting the same state repeatedly costs no
  // update. The answer true means that the item exists, not that it changed.
  if (n->enabled != enabled) {
    n->enabled = enabled;
    Changed(menu);
  }
  return true;
}

bool CheckMenuItem(MenuId menu, int commandId, bool checked) {
  MenuNode* n = Node(menu, commandId);
  if (!n) return false;
  if (n->checked != checked) {
    n->checked = checked;
    Changed(menu);
  }
  return true;
}

bool SetMenuItemText(MenuId menu, int commandId, std::string_view text) {
  MenuNode* n = Node(menu, commandId);
  if (!n) return false;
  if (n->text != text) {
    n->text = std::string(text);
    Changed(menu);
  }
  return true;
}

bool IsMenuItemEnabled(MenuId menu, int commandId) {
  MenuNode* n = Node(menu, commandId);
  // False for a disabled item and for an unknown one; HasMenuItem tells them apart.
  return n && n->enabled;
}

bool IsMenuItemChecked(MenuId menu, int commandId) {
  MenuNode* n = Node(menu, commandId);
  return n && n->checked;
}

std::optional<std::string> GetMenuItemText(MenuId menu, int commandId) {
  MenuNode* n = Node(menu, commandId);
  if (!n) return std::nullopt;
  return n->text;
}

bool HasMenuItem(MenuId menu, int commandId) { return Node(menu, commandId) != nullptr; }

bool InsertMenuItem(MenuId menu, int beforeId, std::string_view text, int commandId) {
  MenuData* m = MenuOf(menu);
  if (!m) return false;
  std::vector<MenuNode>* list = nullptr;
  size_t index = 0;
  // The place must be named by a command item, since FindNode passes over popups and separators.
  if (!FindNode(m->items, beforeId, &list, &index)) return false;
  MenuNode n;
  n.text = std::string(text);
  n.commandId = commandId;
  // The new item takes the index of the found one, which moves on by one: inserting 15 before 20
  // in 10, 20, 30 gives 10, 15, 20, 30.
  list->insert(list->begin() + long(index), std::move(n));
  Changed(menu);
  return true;
}

bool RemoveMenuItem(MenuId menu, int commandId) {
  MenuData* m = MenuOf(menu);
  if (!m) return false;
  std::vector<MenuNode>* list = nullptr;
  size_t index = 0;
  if (!FindNode(m->items, commandId, &list, &index)) return false;
  // Removes the item from its own list; a popup left empty by this stays in the menu.
  list->erase(list->begin() + long(index));
  Changed(menu);
  return true;
}

int CountMenuItems(MenuId menu) {
  MenuData* m = MenuOf(menu);
  return m ? Count(m->items) : 0;
}

std::vector<MenuItemView> GetMenuItems(MenuId menu) {
  MenuData* m = MenuOf(menu);
  return m ? View(m->items) : std::vector<MenuItemView>{};
}

bool ChooseMenuItem(MenuId menu, int commandId) {
  MenuData* m = MenuOf(menu);
  MenuNode* n = Node(menu, commandId);
  // A window disabled by a modal dialog or a box gets no command from its menu, even for an
  // enabled item.
  if (!m || !n || !n->enabled || !m->window || !IsEnabled(m->window)) return false;
  // Posted, so the command runs when a loop takes the message, not inside this call. The id
  // travels in 16 bits.
  return PostMessage(m->window, kMsgCommand, MakeWParam(uint16_t(commandId), kNotifyMenu), 0);
}

namespace detail {
void MenuOpening(MenuId menu) {
  MenuData* m = MenuOf(menu);
  // A window held by a modal dialog or a box is not asked about its menu.
  if (m && m->window && IsEnabled(m->window)) SendMessage(m->window, kMsgInitMenu, menu, 0);
}
}  // namespace detail

}  // namespace host
