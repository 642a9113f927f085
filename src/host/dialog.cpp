// Dialogs from templates, their items and the items' own behaviour.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "host/dialog.h"
#include "host/draw.h"
#include "host/internal.h"
#include "host/keys.h"
#include "host/loop.h"
#include "host/text.h"

namespace host {
using namespace detail;

namespace {

// Gives the class name that MakeDialog passes when it creates an item's window. Several kinds
// share one name: check boxes, radio buttons and group boxes are all "Button", so code that needs
// the exact kind must read ItemData::kind instead.
const char* ItemClassName(res::ItemKind kind) {
  switch (kind) {
    case res::ItemKind::PushButton:
    case res::ItemKind::DefaultPushButton:
    case res::ItemKind::CheckBox:
    case res::ItemKind::RadioButton:
    case res::ItemKind::GroupBox:
      return "Button";
    case res::ItemKind::StaticText:
    case res::ItemKind::Picture:
      return "Static";
    case res::ItemKind::EditField: return "Edit";
    case res::ItemKind::ComboBox: return "ComboBox";
    case res::ItemKind::ListBox: return "ListBox";
    case res::ItemKind::ScrollBar: return "ScrollBar";
  }
  // The switch has no default, so only a value outside the listed kinds gets here.
  return "Static";
}

// Turns the template's point size into a cell height in pixels, rounding to nearest at both
// divisions. A template without a size counts as 8 points: (8 * 96 + 36) / 72 gives an em of 11,
// and (11 * 115 + 50) / 100 gives a height of 13.
Font DialogFont(const res::DialogTemplate& t) {
  Font f;
  f.family = t.font.empty() ? "Arial" : std::string(t.font);
  int points = t.pointSize > 0 ? t.pointSize : 8;
  // Points at 96 pixels per inch; the cell is about 1.15 em high.
  int em = (points * 96 + 36) / 72;
  f.height = (em * 115 + 50) / 100;
  return f;
}

// Null both for an unknown window and for one that is no dialog. The window owns the data, so the
// pointer is good only while the window lives; fetch it again after anything that may run a dialog
// procedure.
DialogData* DialogOf(WindowId dialog) {
  Win* w = Find(dialog);
  return w ? w->dialog.get() : nullptr;
}

ItemData* ItemOf(WindowId item) {
  Win* w = Find(item);
  return w ? w->item.get() : nullptr;
}

// Sends the parent kMsgCommand with the item's id and the code in wParam and the item's window in
// lParam. The item is looked up afresh here, so a second notification does nothing if the first
// one led to the item's destruction.
void NotifyParent(WindowId item, uint16_t code) {
  Win* w = Find(item);
  if (!w || !w->item) return;
  SendMessage(w->parent, kMsgCommand, MakeWParam(uint16_t(w->item->id), code), intptr_t(item));
}

bool IsButtonKind(res::ItemKind k) {
  return k == res::ItemKind::PushButton || k == res::ItemKind::DefaultPushButton ||
         k == res::ItemKind::CheckBox || k == res::ItemKind::RadioButton;
}

// The one path for a click, whether from the mouse, the space key or the toolkit. Check marks
// change here only for items with kStyleAutoCheck; for others the dialog procedure has to set
// them. The mark changes before kButtonClicked goes out, so the procedure already reads the new
// state.
void ClickItemNow(WindowId item) {
  Win* w = Find(item);
  if (!w || !w->item || !w->enabled) return;
  ItemData& d = *w->item;
  if (d.kind == res::ItemKind::CheckBox && (d.style & res::kStyleAutoCheck)) {
    d.check = d.check ? 0 : 1;
    Notify(item, kChangeItemState);
  } else if (d.kind == res::ItemKind::RadioButton && (d.style & res::kStyleAutoCheck)) {
    // Radio buttons of one group: from the item that starts the group to
    // the next one that starts another.
    Win* parent = Find(w->parent);
    if (parent) {
      const auto& ch = parent->children;
      auto pos = std::find(ch.begin(), ch.end(), item) - ch.begin();
      long first = pos;
      // Walks back to the item that carries kStyleGroup, which may be the clicked one itself. With
      // children A (group), B, C, D (group) and a click on C, `first` goes from 2 to 0; the loop
      // below then clears A and B and stops at D.
      while (first > 0) {
        ItemData* cur = ItemOf(ch[first]);
        if (!cur || (cur->style & res::kStyleGroup)) break;
        --first;
      }
      for (long i = first; i < long(ch.size()); ++i) {
        ItemData* other = ItemOf(ch[i]);
        if (!other) continue;
        // The test for i > first lets the group's own first item through, as it carries the style
        // too.
        if (i > first && (other->style & res::kStyleGroup)) break;
        if (other->kind == res::ItemKind::RadioButton && ch[i] != item && other->check) {
          other->check = 0;
          Notify(ch[i], kChangeItemState);
        }
      }
    }
    // A click on a button that is already checked leaves it on and redraws nothing, but the parent
    // still hears of the click below.
    if (!d.check) {
      d.check = 1;
      Notify(item, kChangeItemState);
    }
  }
  NotifyParent(item, kButtonClicked);
}

bool IsListKind(res::ItemKind kind) { return kind == res::ItemKind::ComboBox || kind == res::ItemKind::ListBox; }

// The keys of a list or combination box with the focus, as on the desktop:
// the arrows step through the entries (up and left back, down and right on,
// no wrap), Return accepts the entry shown.
void ListKey(WindowId item, Win& w, ItemData& d, uintptr_t key) {
  if (!w.enabled) return;
  if (key == kKeyReturn) {
    // Only a combo box with an entry selected answers Return; a list box ignores it.
    if (d.kind == res::ItemKind::ComboBox && d.selection >= 0) NotifyParent(item, kComboSelEndOk);
    return;
  }
  int step = 0;
  if (key == kKeyUp || key == kKeyLeft) step = -1;
  if (key == kKeyDown || key == kKeyRight) step = 1;
  if (step == 0 || d.entries.empty()) return;
  const int last = int(d.entries.size()) - 1;
  // With nothing selected, a step forward starts at the first entry and a step back at the last.
  // Otherwise the ends hold: with three entries and selection 2, Down gives clamp(3, 0, 2) = 2,
  // which the next line treats as no change, so no notification is sent.
  const int index = d.selection < 0 ? (step > 0 ? 0 : last) : std::clamp(d.selection + step, 0, last);
  if (index == d.selection) return;
  d.selection = index;
  // The screen is told first, then the parent, whose procedure can then read the new selection.
  Notify(item, kChangeItemState);
  NotifyParent(item, d.kind == res::ItemKind::ListBox ? kListSelChange : kComboSelChange);
}

}  // namespace

namespace detail {

// The window procedure shared by all items of a dialog; ItemData::kind decides what a message
// means. It takes raw mouse and key messages as well as kMsgControlInput, the actions reported by
// a toolkit control, and turns both into commands to the parent. The answer is 0 in every case.
intptr_t ItemProc(WindowId item, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Win* w = Find(item);
  if (!w || !w->item) return 0;
  ItemData& d = *w->item;
  switch (message) {
    case kMsgLButtonDown:
      if (IsButtonKind(d.kind) || d.kind == res::ItemKind::ComboBox || d.kind == res::ItemKind::ListBox ||
          d.kind == res::ItemKind::EditField) {
        SetFocus(item);
      }
      return 0;
    case kMsgLButtonUp: {
      if (!IsButtonKind(d.kind)) return 0;
      Point p = UnpackPoint(lParam);
      // The press only moves the focus; the click counts on release, and only if the pointer is
      // still inside the item.
      if (GetClientRect(item).Contains(p)) ClickItemNow(item);
      return 0;
    }
    case kMsgKeyDown:
      // 0x20 is the space key, which works a button just as a click does.
      if (IsButtonKind(d.kind) && wParam == 0x20) ClickItemNow(item);
      if (IsListKind(d.kind)) ListKey(item, *w, d, wParam);
      return 0;
    case kMsgChar:
      // A list keeps only its arrows and Return: the characters are the
      // window's (its key commands, Return's own meaning there).
      if (IsListKind(d.kind) && w->parent) SendMessage(w->parent, kMsgChar, wParam, lParam);
      return 0;
    // The low 16 bits of wParam name the action. lParam is the entry index for highlight, accept
    // and double click, and the scroll request for kControlScroll.
    case kMsgControlInput: {
      if (!w->enabled) return 0;
      // A window held by a modal dialog or a box takes no input, its items
      // neither: a click on one of its buttons only beeps, and a box or combo
      // that the toolkit already changed on the screen is shown as it is.
      if (!IsEnabled(GetTopLevel(item))) {
        if (uint16_t(wParam) == kControlClick) Beep();
        Notify(item, kChangeItemState);
        return 0;
      }
      switch (uint16_t(wParam)) {
        case kControlClick:
          ClickItemNow(item);
          break;
        case kControlHighlight: {
          int index = int(lParam);
          // -1 is let through and means no selection; with three entries the valid range is -1 to
          // 2.
          if (index < -1 || index >= int(d.entries.size())) break;
          if (d.selection != index) {
            d.selection = index;
            Notify(item, kChangeItemState);
          }
          // Sent even when the highlighted entry was already the selected one, unlike in
          // kControlAccept, where the change notification depends on a real change.
          NotifyParent(item, d.kind == res::ItemKind::ListBox ? kListSelChange : kComboSelChange);
          break;
        }
        case kControlAccept: {
          int index = int(lParam);
          if (index < -1 || index >= int(d.entries.size())) break;
          // An entry chosen with the mouse gives the box the focus, as the
          // click on it does on the desktop.
          SetFocus(item);
          if (d.selection != index) {
            d.selection = index;
            Notify(item, kChangeItemState);
            NotifyParent(item, kComboSelChange);
          }
          // Accepting the entry already shown sends this alone; a new entry sends kComboSelChange
          // first, so the procedure knows the selection before it learns that it is final.
          NotifyParent(item, kComboSelEndOk);
          break;
        }
        case kControlCancel:
          NotifyParent(item, kComboSelEndCancel);
          break;
        case kControlScroll:
          // The bar keeps no position of its own here: the request goes on to the parent as
          // wParam, with the bar as lParam so that the parent can tell several bars apart.
          SendMessage(w->parent, (d.style & res::kStyleHorizontal) ? kMsgHScroll : kMsgVScroll,
                      uintptr_t(lParam), intptr_t(item));
          break;
        case kControlEditChanged:
          NotifyParent(item, kEditChange);
          break;
        case kControlDoubleClick:
          // A double click outside the entries keeps the selection, but the parent is still
          // notified.
          if (int(lParam) >= 0 && int(lParam) < int(d.entries.size())) {
            d.selection = int(lParam);
            Notify(item, kChangeItemState);
          }
          NotifyParent(item, d.kind == res::ItemKind::ListBox ? kListDblClk : kComboDblClk);
          break;
      }
      return 0;
    }
    default:
      return 0;
  }
}

// A window that is no dialog gives its stored background colour. A dialog is asked through
// kMsgCtlColorDialog, so calling this runs the dialog procedure; the answer may be a hollow brush,
// which callers must check before filling.
Brush DialogBackground(WindowId dialog) {
  Brush fallback = Brush::Solid(Color{0xF0, 0xF0, 0xF0});
  if (!DialogOf(dialog)) {
    Win* w = Find(dialog);
    return w ? Brush::Solid(w->background) : fallback;
  }
  intptr_t code = SendMessage(dialog, kMsgCtlColorDialog, 0, 0);
  return BrushFromCode(code, fallback);
}

}  // namespace detail

// Translates template style bits to window style bits one by one. Visibility is left out on
// purpose of order: MakeDialog shows the window itself, after kMsgInitDialog.
uint32_t DialogWindowStyle(const res::DialogTemplate& t) {
  uint32_t style = 0;
  if (t.style & res::kStyleChild) style |= kWsChild;
  if (t.style & res::kStyleCaption) style |= kWsCaption;
  if (t.style & res::kStyleSystemMenu) style |= kWsSystemMenu;
  if (t.style & res::kStyleModalFrame) style |= kWsDialogFrame;
  if (t.style & res::kStyleBorder) style |= kWsBorder;
  if (t.style & res::kStyleDisabled) style |= kWsDisabled;
  if (t.style & res::kStyleVerticalScroll) style |= kWsVScroll;
  if (t.style & res::kStyleHScroll) style |= kWsHScroll;
  if (t.style & res::kStyleSizingFrame) style |= kWsSizingFrame;
  if (t.style & res::kStyleMinMaxBox) style |= kWsMinimizeBox | kWsMaximizeBox;
  return style;
}

namespace {

// Wraps the user's procedure so that it sees each message first and the handling below runs only
// when it answers 0. The lambda holds its own reference to the procedure.
std::shared_ptr<const WindowProc> DialogWindowProc(std::shared_ptr<const WindowProc> user) {
  return std::make_shared<const WindowProc>(
      [user](WindowId dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
        intptr_t r = user ? (*user)(dialog, message, wParam, lParam) : 0;
        // The colour messages are questions whose answer is a brush code, so even 0 goes back to
        // the asker unchanged.
        if (r != 0 || message == kMsgCtlColorDialog || message == kMsgCtlColorStatic) return r;
        switch (message) {
          case kMsgClose:
            // As the close box of a dialog: the Cancel command (id 2).
            SendMessage(dialog, kMsgCommand, MakeWParam(2, 0), 0);
            return 0;
          case kMsgPaint:
            BeginPaint(dialog);
            EndPaint(dialog);
            return 0;
          case kMsgEraseBackground: {
            Brush b = DialogBackground(dialog);
            // A hollow brush leaves the area as it is, yet the message is still answered as
            // handled.
            if (!b.hollow) {
              DrawContext& dc = GetDrawContext(dialog);
              dc.FillRect(GetClientRect(dialog), b);
            }
            return 1;
          }
          default:
            return 0;
        }
      });
}

// Builds a dialog in a fixed order: window, items, kMsgInitDialog, showing, focus. The procedure
// can therefore reach every item that was created while it initialises, and its changes are made
// before the dialog is shown. A missing procedure, or a child style without a living owner, gives
// 0.
WindowId MakeDialog(const res::DialogTemplate& t, WindowId owner, DialogProc proc, intptr_t param,
                    bool modal) {
  if (!proc) return 0;
  if ((t.style & res::kStyleChild) && !Find(owner)) return 0;
  auto data = std::make_unique<DialogData>();
  data->modal = modal;
  data->baseUnits = DialogBaseUnits(t);
  data->proc = std::make_shared<const WindowProc>(std::move(proc));
  // A copy, because `data` is moved into the window below while px and py still need the units for
  // the items.
  Point base = data->baseUnits;
  // Four horizontal units make one average character width and eight vertical units one character
  // height; adding half the divisor rounds to nearest. With base units of 6 by 13, px(7) is (42 +
  // 2) / 4 = 11 and py(14) is (182 + 4) / 8 = 23.
  auto px = [&](int v) { return (v * base.x + 2) / 4; };
  auto py = [&](int v) { return (v * base.y + 4) / 8; };

  const uint32_t style = DialogWindowStyle(t);

  Rect client = Rect::FromSize(px(t.x), py(t.y), px(t.cx), py(t.cy));
  if (!(style & kWsChild)) {
    // A top-level dialog is placed relative to the owner's client area, so its template position
    // is shifted to screen coordinates; without an owner it counts from the screen's origin.
    Point origin = owner && Find(owner) ? ClientToScreen(owner, {0, 0}) : Point{0, 0};
    client = client.Offset(origin.x, origin.y);
  }
  Rect outer = OuterRectForClient(client, style, false);
  // For a top-level dialog the template position is that of the client area and the frame grows
  // outwards from it. A child is moved so that its outer corner sits at that position: with
  // client.left 10 and outer.left 7 it shifts right by 3.
  if (style & kWsChild) outer = outer.Offset(client.left - outer.left, client.top - outer.top);

  // Has to be built before the call below, which moves `data` away.
  std::shared_ptr<const WindowProc> windowProc = DialogWindowProc(data->proc);
  WindowId dialog = CreateWindowInternal("#dialog", std::move(windowProc), t.caption, style, outer,
                                         owner, 0, 0, std::move(data), nullptr);
  if (!dialog) return 0;
  Win* dw = Find(dialog);
  dw->background = Color{0xF0, 0xF0, 0xF0};
  if (t.style & res::kStyleDoubleClicks) dw->classStyle |= kClassDoubleClicks;
  auto itemProc = std::make_shared<const WindowProc>(ItemProc);
  WindowId first = 0;
  for (const res::DialogItem& it : t.items) {
    auto item = std::make_unique<ItemData>();
    item->id = it.id;
    item->kind = it.kind;
    item->style = it.style;
    // Items start out not shown; the visible ones are marked after their creation. Their text
    // alignment, group and similar bits stay in ItemData::style.
    uint32_t istyle = kWsChild;
    if (it.style & res::kStyleDisabled) istyle |= kWsDisabled;
    if (it.style & res::kStyleBorder) istyle |= kWsBorder;
    Rect r = Rect::FromSize(px(it.x), py(it.y), px(it.cx), py(it.cy));
    // With a character height of 13 the closed box is at most 21 pixels high, the same limit
    // DrawItemPicture uses for its field.
    if (it.kind == res::ItemKind::ComboBox) {
      // The template gives the height with the list dropped down; closed,
      // the combo is one line high.
      r.bottom = r.top + std::min(r.Height(), base.y + 8);
    }
    WindowId iw = CreateWindowInternal(ItemClassName(it.kind), itemProc, it.text, istyle, r, dialog, 0, 0,
                                       nullptr, std::move(item));
    // An item that cannot be created is skipped and the dialog goes on without it, so lookups by
    // its id must expect 0.
    if (!iw) continue;
    if (it.style & res::kStyleVisible) {
      Win* w = Find(iw);
      w->shown = true;
      Notify(iw, kChangeVisibility);
    }
    // The first tab stop in template order takes the focus.
    if (!first && (it.style & res::kStyleTabStop)) first = iw;
  }
  // Without any tab stop, the first child that is shown, enabled and not transparent is taken.
  if (!first) {
    for (WindowId c : Find(dialog)->children) {
      if (IsShown(c) && IsEnabled(c) && !ItemTransparent(c)) {
        first = c;
        break;
      }
    }
  }
  // The procedure gets the proposed focus item in wParam and the caller's value in lParam. A
  // nonzero answer lets the focus go to that item; 0 leaves the focus alone, for a procedure that
  // has placed it itself.
  intptr_t focus = SendMessage(dialog, kMsgInitDialog, first, param);
  // The procedure may have destroyed the dialog while initialising, so the window is looked up
  // again before it is used.
  if (!Find(dialog)) return 0;
  // A modal dialog is shown whatever its template says; otherwise it would hold its owner disabled
  // with nothing on the screen.
  bool visible = modal || (t.style & res::kStyleVisible);
  if (visible) ShowWindow(dialog, Show::Show);
  if (focus && first && Find(first) && visible) SetFocus(first);
  return dialog;
}

}  // namespace

// Measures a font once per family and height and keeps the result for the life of the program,
// since each dialog and each conversion asks for it.
Point DialogBaseUnits(const res::DialogTemplate& dialog) {
  static std::map<std::pair<std::string, int>, Point> cache;
  Font f = DialogFont(dialog);
  auto key = std::make_pair(f.family, f.height);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  int width = TextWidth(f, kAlphabet);
  FontMetrics m = MeasureFont(f);
  // The alphabet has 52 letters, so width / 26 is twice the average width, and (n + 1) / 2 halves
  // it with rounding: a width of 338 gives 13, then 7. The lower bound of 1 keeps coordinates from
  // collapsing to zero.
  Point p{std::max(1, (width / 26 + 1) / 2), std::max(1, m.height)};
  cache[key] = p;
  return p;
}

// Converts each edge by itself rather than a position and a size. At a base width of 6, left 1 and
// right 2 become 2 and 3, one pixel wide, while MakeDialog turns a width of 1 into 2 pixels; the
// two can thus differ by a pixel.
Rect DialogUnitsToPixels(const res::DialogTemplate& dialog, const Rect& units) {
  Point base = DialogBaseUnits(dialog);
  return {(units.left * base.x + 2) / 4, (units.top * base.y + 4) / 8, (units.right * base.x + 2) / 4,
          (units.bottom * base.y + 4) / 8};
}

// Uses the units stored when the dialog was made, so no template is needed. A window that is no
// dialog is measured with a fixed 6 by 13.
Rect MapDialogRect(WindowId dialog, const Rect& units) {
  DialogData* d = DialogOf(dialog);
  Point base = d ? d->baseUnits : Point{6, 13};
  return {(units.left * base.x + 2) / 4, (units.top * base.y + 4) / 8, (units.right * base.x + 2) / 4,
          (units.bottom * base.y + 4) / 8};
}

WindowId CreateDialog(const res::DialogTemplate& dialog, WindowId owner, DialogProc proc, intptr_t param) {
  return MakeDialog(dialog, owner, std::move(proc), param, false);
}

int RunModalDialog(const res::DialogTemplate& dialog, WindowId owner, DialogProc proc, intptr_t param) {
  if (!proc) return -1;
  // The whole top-level window around the owner is disabled, not just the owner. Its state is
  // noted beforehand, so that an owner already disabled by an outer modal dialog stays disabled
  // when this one ends.
  WindowId ownerTop = GetTopLevel(owner);
  bool ownerWasEnabled = ownerTop && IsEnabled(ownerTop);
  WindowId dlg = MakeDialog(dialog, owner, std::move(proc), param, true);
  if (!dlg) return -1;
  if (ownerTop && ownerTop != dlg) EnableWindow(ownerTop, false);
  // The modal loop handles the dialog keys: Return presses the default
  // button (else the OK command, id 1), Escape gives the Cancel command (id 2).
  for (;;) {
    // Looked up anew each round, as the message just handled may have ended or destroyed the
    // dialog.
    DialogData* d = DialogOf(dlg);
    if (!d || d->ended) break;
    // A termination ends the dialog as cancelled.
    if (TerminationRequested()) break;
    Message m;
    if (!GetMessage(&m)) break;
    // These keys are taken before ProcessMessage, so for this dialog a Return pressed in a combo
    // box works the default button and does not reach ListKey.
    if (m.message == kMsgKeyDown && (m.window == dlg || IsChildOf(m.window, dlg)) &&
        (m.wParam == kKeyReturn || m.wParam == kKeyEscape)) {
      int id = 2;
      if (m.wParam == kKeyReturn) {
        id = 1;
        for (WindowId c : GetChildren(dlg)) {
          ItemData* item = ItemOf(c);
          if (item && item->kind == res::ItemKind::DefaultPushButton && IsShown(c)) {
            // A disabled default button gives id 0: no command is sent and the key is still
            // swallowed, instead of falling back to OK. A hidden default button is passed over and
            // the search goes on.
            id = IsEnabled(c) ? item->id : 0;
            break;
          }
        }
      }
      // The key is the dialog's; its repeats and release are not the
      // window's behind when the command closes the dialog.
      HoldKeyBack(uint16_t(m.wParam));
      if (id) SendMessage(dlg, kMsgCommand, MakeWParam(uint16_t(id), kButtonClicked), 0);
      continue;
    }
    ProcessMessage(m);
  }
  int result = -1;
  // Only EndDialog supplies a result; a destroyed dialog, a termination or the end of the messages
  // leaves -1. It must be read before DestroyWindow below, because the data belongs to the window.
  if (DialogData* d = DialogOf(dlg); d && d->ended) result = d->result;
  if (ownerTop && IsWindow(ownerTop)) {
    EnableWindow(ownerTop, ownerWasEnabled);
    // The owner is enabled first, then activated, and a hidden owner is not activated.
    if (IsShown(ownerTop)) SetActiveWindow(ownerTop);
  }
  DestroyWindow(dlg);
  return result;
}

// For a modal dialog this only records the result and hides the window; RunModalDialog destroys it
// once its loop sees `ended`. The procedure can thus still read the items after this call. A
// modeless dialog is destroyed at once and the result is dropped.
bool EndDialog(WindowId dialog, int result) {
  DialogData* d = DialogOf(dialog);
  if (!d) return false;
  if (!d->modal) return DestroyWindow(dialog);
  d->ended = true;
  d->result = result;
  ShowWindow(dialog, Show::Hide);
  return true;
}

bool IsDialog(WindowId window) { return DialogOf(window) != nullptr; }

// Searches direct children only and answers the first match, so of several items sharing an id
// only the earliest in the child list can be reached this way.
WindowId GetDialogItem(WindowId dialog, int id) {
  Win* w = Find(dialog);
  if (!w) return 0;
  for (WindowId c : w->children) {
    ItemData* d = ItemOf(c);
    if (d && d->id == id) return c;
  }
  return 0;
}

int GetItemId(WindowId item) {
  ItemData* d = ItemOf(item);
  return d ? d->id : -1;
}

// StaticText is also the answer for a window that is no item, so it does not prove that there is
// one.
res::ItemKind GetItemKind(WindowId item) {
  ItemData* d = ItemOf(item);
  return d ? d->kind : res::ItemKind::StaticText;
}

// Sets the mark from the program's side: the screen is updated, but no kButtonClicked is sent and
// other radio buttons of the group keep their marks, unlike in ClickItemNow.
bool SetItemCheck(WindowId item, int state) {
  ItemData* d = ItemOf(item);
  if (!d) return false;
  if (d->check != state) {
    d->check = state;
    Notify(item, kChangeItemState);
  }
  return true;
}

int GetItemCheck(WindowId item) {
  ItemData* d = ItemOf(item);
  return d ? d->check : 0;
}

// Drops the selection along with the entries, since an index into the old list would mean nothing.
// The parent is not notified.
void ClearEntries(WindowId item) {
  ItemData* d = ItemOf(item);
  if (!d) return;
  d->entries.clear();
  d->selection = -1;
  Notify(item, kChangeItemState);
}

int AddEntry(WindowId item, std::string_view text) { return InsertEntry(item, -1, text); }

int InsertEntry(WindowId item, int index, std::string_view text) {
  ItemData* d = ItemOf(item);
  if (!d) return -1;
  // Anything outside 0 to size, not just -1, means the end of the list.
  if (index < 0 || index > int(d->entries.size())) index = int(d->entries.size());
  d->entries.insert(d->entries.begin() + index, std::string(text));
  // Keeps the same entry selected: with selection 2, inserting at 1 or 2 makes it 3, while
  // inserting at 3 leaves it. No selection (-1) is unaffected, as index is at least 0 by now.
  if (d->selection >= index) ++d->selection;
  Notify(item, kChangeItemState);
  return index;
}

bool RemoveEntry(WindowId item, int index) {
  ItemData* d = ItemOf(item);
  if (!d || index < 0 || index >= int(d->entries.size())) return false;
  d->entries.erase(d->entries.begin() + index);
  // Removing the selected entry leaves nothing selected; removing one before it moves the index
  // along, so selection 3 becomes 2 when entry 1 goes.
  if (d->selection == index) {
    d->selection = -1;
  } else if (d->selection > index) {
    --d->selection;
  }
  Notify(item, kChangeItemState);
  return true;
}

int EntryCount(WindowId item) {
  ItemData* d = ItemOf(item);
  return d ? int(d->entries.size()) : 0;
}

std::string EntryText(WindowId item, int index) {
  ItemData* d = ItemOf(item);
  if (!d || index < 0 || index >= int(d->entries.size())) return {};
  return d->entries[index];
}

int GetSelection(WindowId item) {
  ItemData* d = ItemOf(item);
  return d ? d->selection : -1;
}

// False means a bad index or no item; selecting the entry that is already selected still counts as
// success.
bool SetSelection(WindowId item, int index) {
  ItemData* d = ItemOf(item);
  if (!d || index < -1 || index >= int(d->entries.size())) return false;
  if (d->selection != index) {
    d->selection = index;
    Notify(item, kChangeItemState);
  }
  return true;
}

bool SetItemText(WindowId dialog, int id, std::string_view text) {
  WindowId item = GetDialogItem(dialog, id);
  return item && SetWindowText(item, text);
}

std::string GetItemText(WindowId dialog, int id) {
  WindowId item = GetDialogItem(dialog, id);
  return item ? GetWindowText(item) : std::string();
}

bool SetItemCheck(WindowId dialog, int id, int state) {
  WindowId item = GetDialogItem(dialog, id);
  return item && SetItemCheck(item, state);
}

// An absent item reads as 0, the same as an unchecked one.
int GetItemCheck(WindowId dialog, int id) {
  WindowId item = GetDialogItem(dialog, id);
  return item ? GetItemCheck(item) : 0;
}

bool EnableItem(WindowId dialog, int id, bool enable) {
  WindowId item = GetDialogItem(dialog, id);
  if (!item) return false;
  EnableWindow(item, enable);
  return true;
}

bool IsItemEnabled(WindowId dialog, int id) {
  WindowId item = GetDialogItem(dialog, id);
  return item && IsEnabled(item);
}

bool ShowItem(WindowId dialog, int id, bool show) {
  WindowId item = GetDialogItem(dialog, id);
  if (!item) return false;
  // Shown without activation, so revealing an item does not take the activation from the window in
  // use.
  ShowWindow(item, show ? Show::ShowNoActivate : Show::Hide);
  return true;
}

bool IsItemVisible(WindowId dialog, int id) {
  WindowId item = GetDialogItem(dialog, id);
  return item && IsShown(item);
}

Rect GetItemRect(WindowId dialog, int id) {
  Win* w = Find(GetDialogItem(dialog, id));
  return w ? w->rect : Rect{};
}

// Takes pixels in the dialog's client area; template units have to go through MapDialogRect first.
bool MoveItem(WindowId dialog, int id, const Rect& rectInDialog) {
  WindowId item = GetDialogItem(dialog, id);
  return item && MoveWindow(item, rectInDialog, true);
}

// Besides setting the colour, this switches off the automatic choice of white on a dark
// background. A disabled item is still drawn in grey.
bool SetItemTextColor(WindowId dialog, int id, Color color) {
  ItemData* d = ItemOf(GetDialogItem(dialog, id));
  if (!d) return false;
  d->ownTextColor = true;
  d->textColor = color;
  Notify(GetDialogItem(dialog, id), kChangeItemState);
  return true;
}

namespace detail {
// `color` is written only when the answer is true, so the caller can preset it with its own
// choice.
bool ItemTextColor(WindowId item, Color& color) {
  ItemData* d = ItemOf(item);
  if (!d || !d->ownTextColor) return false;
  color = d->textColor;
  return true;
}
}  // namespace detail

// ---- pictures of items for RenderWindow ----

namespace detail {

// Weighted brightness from 0 to 255; the weights add up to 1, so a grey keeps its own value: 0xF0
// gives 240, far above the limit of 110 used below.
static double Luminance(QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); }

// Whether an item's label lies on a dark background: the colour the item
// or its dialog fills it with, else the dialog's picture under the item
// (on average).
static bool LabelBackgroundIsDark(const Win& w) {
  Win* parent = Find(w.parent);
  if (!parent || !parent->dialog) return false;
  Brush fill = Brush::Hollow();
  if (w.item->kind == res::ItemKind::StaticText) {
    // This runs the dialog procedure in the middle of drawing. It must not destroy the dialog or
    // the item here, as both are used again afterwards.
    fill = BrushFromCode(SendMessage(w.parent, kMsgCtlColorStatic, 0, intptr_t(w.id)), Brush::Hollow());
  } else if (w.item->kind == res::ItemKind::GroupBox) {
    fill = DialogBackground(parent->id);
  }
  if (!fill.hollow) return Luminance(qRgb(fill.color.red, fill.color.green, fill.color.blue)) < 110;
  if (!parent->image) return false;
  const QImage& image = *parent->image;
  // Cut to the picture so that only existing pixels are read; an item lying wholly outside it
  // counts as not dark.
  QRect area = ToQRect(w.rect).intersected(image.rect());
  if (area.isEmpty()) return false;
  double sum = 0;
  int count = 0;
  // Samples a grid instead of every pixel, about eight steps along the shorter side: a label of
  // 200 by 16 gives a step of 2 and 800 samples.
  const int step = std::max(1, std::min(area.width(), area.height()) / 8);
  for (int y = area.top(); y <= area.bottom(); y += step) {
    for (int x = area.left(); x <= area.right(); x += step) {
      sum += Luminance(image.pixel(x, y));
      ++count;
    }
  }
  return count > 0 && sum / count < 110;
}

// Notes an item's label for the readability recording (host/draw.h), in
// its dialog's client coordinates, over its dialog's picture. `area` is
// where the label goes in the painter, `shift` moves it into the dialog.
static void NoteItemText(const Win& w, const QString& label, const QRect& area, const QPoint& shift, int flags,
                         const QColor& color) {
  // Leaves before any font is measured, so ordinary drawing pays nothing for the recording.
  if (label.isEmpty() || !RecordingDrawnTexts()) return;
  const QRect ink = QFontMetrics(ItemFont()).boundingRect(area, flags, label).intersected(area).translated(shift);
  NoteDrawnText(w.parent, Utf8ToCp1252(label.toStdString()), ink,
                Color{uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())});
}

// One fixed size for all items, independent of the template's font, which only scales positions
// and sizes. Drawing and recording share it, so the recorded extents match what is drawn.
QFont ItemFont() {
  Font font;
  font.height = 14;
  return ToQFont(font);
}

// Draws one item into `rect`, which may lie elsewhere than the item's place in the dialog. The
// text colour and label are settled first, then each kind paints its own look from ItemData and
// the window's text, image or scroll state.
void DrawItemPicture(QPainter& p, WindowId item, const Rect& rect) {
  Win* w = Find(item);
  if (!w || !w->item) return;
  const ItemData& d = *w->item;
  p.setFont(ItemFont());
  QRect r = ToQRect(rect);
  // Leads from painter to dialog coordinates: an item at (50, 40) drawn at (0, 0) gives a shift of
  // (50, 40).
  const QPoint shift(w->rect.left - rect.left, w->rect.top - rect.top);
  QColor text = w->enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
  // Labels drawn straight onto a dark picture (a hollow background) are
  // written in white, so that they stay readable, unless the program gave
  // the item a colour of its own.
  switch (d.kind) {
    case res::ItemKind::StaticText:
    case res::ItemKind::CheckBox:
    case res::ItemKind::RadioButton:
    case res::ItemKind::GroupBox:
      if (!d.ownTextColor && LabelBackgroundIsDark(*w)) text = w->enabled ? QColor(255, 255, 255) : QColor(175, 175, 175);
      break;
    default:
      break;
  }
  if (w->enabled && d.ownTextColor) text = QColor(d.textColor.red, d.textColor.green, d.textColor.blue);
  // Labels lose their mnemonic marks; an edit field shows its text as typed.
  const bool typed = d.kind == res::ItemKind::EditField;
  QString label = QString::fromUtf8(Cp1252ToUtf8(typed ? std::string(w->text) : LabelWithoutMnemonic(w->text)));
  QColor face(225, 225, 225);
  // Keeps drawRect to an outline; branches that set a brush for a filled shape put this back.
  p.setBrush(Qt::NoBrush);
  switch (d.kind) {
    case res::ItemKind::PushButton:
    case res::ItemKind::DefaultPushButton: {
      // A light face that darkens a little towards the bottom.
      QLinearGradient shade(r.topLeft(), r.bottomLeft());
      shade.setColorAt(0, w->enabled ? QColor(248, 248, 248) : QColor(236, 236, 236));
      shade.setColorAt(1, w->enabled ? QColor(214, 214, 214) : QColor(222, 222, 222));
      p.fillRect(r, shade);
      p.setPen(QColor(90, 90, 90));
      // With a one-pixel pen, Qt's drawRect reaches one pixel beyond the rectangle's width and
      // height, so the size is cut by 1 to keep the line inside.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      if (d.kind == res::ItemKind::DefaultPushButton) p.drawRect(r.adjusted(1, 1, -2, -2));
      p.setPen(text);
      p.drawText(r, Qt::AlignCenter, label);
      break;
    }
    case res::ItemKind::CheckBox:
    case res::ItemKind::RadioButton: {
      // At most 13 pixels and centred on the row: in a height of 20 it starts 3 below the top. The
      // label begins 4 pixels after it.
      int box = std::min(13, r.height());
      QRect b(r.left(), r.top() + (r.height() - box) / 2, box, box);
      p.setPen(QColor(90, 90, 90));
      // The box is always white: its mark is dark whatever colour the label
      // takes on a dark picture.
      const QColor mark = w->enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
      if (d.kind == res::ItemKind::RadioButton) {
        p.setBrush(Qt::white);
        p.drawEllipse(b.adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        if (d.check) p.setBrush(mark), p.drawEllipse(b.adjusted(3, 3, -4, -4)), p.setBrush(Qt::NoBrush);
      } else {
        p.fillRect(b, Qt::white);
        p.drawRect(b.adjusted(0, 0, -1, -1));
        if (d.check) {
          p.setPen(QPen(mark, 2));
          // The tick is two strokes meeting at the bottom. In a box of 13 at the origin they run
          // from (3, 6) to (6, 9) and on to (10, 3).
          p.drawLine(b.left() + 3, b.center().y(), b.center().x(), b.bottom() - 3);
          p.drawLine(b.center().x(), b.bottom() - 3, b.right() - 2, b.top() + 3);
        }
      }
      p.setPen(text);
      NoteItemText(*w, label, r.adjusted(box + 4, 0, 0, 0), shift, Qt::AlignVCenter | Qt::AlignLeft, text);
      p.drawText(r.adjusted(box + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
      break;
    }
    case res::ItemKind::StaticText: {
      int align = Qt::AlignLeft;
      if (d.style & res::kStyleAlignRight) align = Qt::AlignRight;
      // Tested last, so centring wins if both alignment bits are set.
      if (d.style & res::kStyleAlignCenter) align = Qt::AlignHCenter;
      Win* parent = Find(w->parent);
      if (parent && parent->dialog) {
        intptr_t code = SendMessage(w->parent, kMsgCtlColorStatic, 0, intptr_t(item));
        Brush b = BrushFromCode(code, Brush::Hollow());
        // With a hollow brush nothing is filled and the dialog's background shows behind the text.
        if (!b.hollow) p.fillRect(r, QColor(b.color.red, b.color.green, b.color.blue));
      }
      p.setPen(text);
      NoteItemText(*w, label, r, shift, align | Qt::AlignTop | Qt::TextWordWrap, text);
      p.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap, label);
      break;
    }
    case res::ItemKind::EditField:
      p.fillRect(r, Qt::white);
      p.setPen(QColor(90, 90, 90));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.setPen(text);
      NoteItemText(*w, label, r.adjusted(3, 0, -3, 0), shift, Qt::AlignVCenter | Qt::AlignLeft, text);
      p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
      break;
    case res::ItemKind::ComboBox: {
      QRect field(r.left(), r.top(), r.width(), std::min(r.height(), 21));
      p.fillRect(field, Qt::white);
      p.setPen(QColor(90, 90, 90));
      p.drawRect(field.adjusted(0, 0, -1, -1));
      // Sixteen pixels wide and just inside the outline: in a field 100 wide at the origin it
      // covers 83 to 98. The text below stops 18 short of the edge to stay clear of it.
      QRect arrow(field.right() - 16, field.top() + 1, 16, field.height() - 2);
      p.fillRect(arrow, face);
      QPolygon tri;
      tri << QPoint(arrow.center().x() - 4, arrow.center().y() - 2) << QPoint(arrow.center().x() + 4, arrow.center().y() - 2)
          << QPoint(arrow.center().x(), arrow.center().y() + 3);
      p.setBrush(text);
      p.drawPolygon(tri);
      p.setBrush(Qt::NoBrush);
      p.setPen(text);
      if (d.selection >= 0 && d.selection < int(d.entries.size())) {
        p.drawText(field.adjusted(3, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf8(Cp1252ToUtf8(d.entries[d.selection])));
      }
      break;
    }
    case res::ItemKind::ListBox: {
      p.fillRect(r, Qt::white);
      p.setPen(QColor(90, 90, 90));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      int lineHeight = 16;
      for (int i = 0; i < int(d.entries.size()); ++i) {
        QRect line(r.left() + 1, r.top() + 1 + i * lineHeight, r.width() - 2, lineHeight);
        // Stops at the first line that would start at or below the bottom edge. Drawing begins
        // with entry 0, so the selected entry is not seen if it lies further down.
        if (line.top() >= r.bottom()) break;
        if (i == d.selection) {
          p.fillRect(line, QColor(0, 90, 170));
          p.setPen(Qt::white);
        } else {
          // Set for every line, because the selected one leaves the pen white.
          p.setPen(text);
        }
        p.drawText(line.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf8(Cp1252ToUtf8(d.entries[i])));
      }
      break;
    }
    case res::ItemKind::GroupBox:
      p.setPen(QColor(150, 150, 150));
      // The frame starts 7 pixels down so that its top line runs through the middle of the
      // 15-pixel title.
      p.drawRect(r.adjusted(0, 7, -1, -1));
      p.setPen(text);
      if (!label.isEmpty()) {
        QFontMetrics fm(p.font());
        QRect t(r.left() + 8, r.top(), fm.horizontalAdvance(label) + 4, 15);
        if (Win* parent = Find(w->parent)) {
          Brush b = DialogBackground(parent->id);
          // Covers the piece of frame line behind the title; over a hollow background the line
          // stays visible there.
          if (!b.hollow) p.fillRect(t, QColor(b.color.red, b.color.green, b.color.blue));
        }
        p.drawText(t, Qt::AlignCenter, label);
      }
      break;
    case res::ItemKind::Picture:
      if (w->image) p.drawImage(r.topLeft(), *w->image);
      break;
    case res::ItemKind::ScrollBar: {
      bool horizontal = d.style & res::kStyleHorizontal;
      p.fillRect(r, QColor(235, 235, 235));
      p.setPen(QColor(150, 150, 150));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      const ScrollInfo& s = w->control;
      // At least 1, since an empty range would otherwise divide by zero below.
      int span = std::max(1, s.maximum - s.minimum);
      int length = horizontal ? r.width() : r.height();
      // A quarter of the bar, held between 8 and 30 pixels: 200 gives 30, 40 gives 10 and 20 gives
      // 8.
      int thumb = std::max(8, std::min(length / 4, 30));
      // The thumb travels only over the length it leaves free: with length 200, thumb 30 and
      // position 50 in 0 to 100, the offset is 170 * 50 / 100 = 85.
      int offset = (length - thumb) * (s.position - s.minimum) / span;
      QRect t = horizontal ? QRect(r.left() + offset, r.top() + 1, thumb, r.height() - 2)
                           : QRect(r.left() + 1, r.top() + offset, r.width() - 2, thumb);
      p.fillRect(t, face.darker(115));
      break;
    }
  }
}

}  // namespace detail
}  // namespace host
