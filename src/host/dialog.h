// Dialogs built from dialog templates, modal and modeless, and the
// operations on their items. Every item is a child window of the dialog
// (WindowId) with the template's id; its state (text, check, entries,
// selection, scroll position) lives in the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/resource_types.h"
#include "host/types.h"
#include "host/window.h"

namespace host {

// A dialog procedure answers nonzero when it handled the message. The
// dialog's own default handling (erasing with the kMsgCtlColorDialog brush,
// closing on kMsgClose of a modeless dialog only when the procedure asks
// for it) runs when it answers 0.
using DialogProc = WindowProc;

// Modeless dialog: created (visible when the template says kStyleVisible),
// sends kMsgInitDialog and answers the dialog window. Template styles:
// kStyleChild makes it a child of `owner` placed in its client area,
// otherwise a top-level window owned by `owner`. 0 on failure.
WindowId CreateDialog(const res::DialogTemplate& dialog, WindowId owner, DialogProc proc,
                      intptr_t param = 0);
// The window style a dialog made from the template gets (title bar, frame,
// scroll bars, ...), for sizing a window before it is made.
uint32_t DialogWindowStyle(const res::DialogTemplate& dialog);
// Modal dialog: disables the owner, runs a nested loop until EndDialog,
// destroys the dialog, enables the owner again and answers the result;
// -1 without a procedure or when the dialog cannot be made.
int RunModalDialog(const res::DialogTemplate& dialog, WindowId owner, DialogProc proc,
                   intptr_t param = 0);
// Ends a modal dialog with the result (a modeless one is destroyed).
bool EndDialog(WindowId dialog, int result);
bool IsDialog(WindowId window);

// Items.
WindowId GetDialogItem(WindowId dialog, int id);  // 0 when absent
int GetItemId(WindowId item);                      // -1 for a window that is no item
res::ItemKind GetItemKind(WindowId item);

// Dialog units of the dialog's font to pixels (x by the average character
// width / 4, y by the character height / 8).
Rect DialogUnitsToPixels(const res::DialogTemplate& dialog, const Rect& units);
Rect MapDialogRect(WindowId dialog, const Rect& units);
// Base units of a template's font: the average character width and height.
Point DialogBaseUnits(const res::DialogTemplate& dialog);

// Check state of check boxes and radio buttons: 0 clear, 1 checked.
bool SetItemCheck(WindowId item, int state);
int GetItemCheck(WindowId item);

// Entries of combo boxes and list boxes (Windows-1252 texts).
void ClearEntries(WindowId item);
int AddEntry(WindowId item, std::string_view text);           // index of the new entry
int InsertEntry(WindowId item, int index, std::string_view text);  // -1 appends
bool RemoveEntry(WindowId item, int index);
int EntryCount(WindowId item);
std::string EntryText(WindowId item, int index);
int GetSelection(WindowId item);  // -1 none
bool SetSelection(WindowId item, int index);  // -1 clears; no notification

// Convenience forms by dialog and item id; each does nothing (false, "" or
// -1) when the dialog has no such item.
bool SetItemText(WindowId dialog, int id, std::string_view text);
std::string GetItemText(WindowId dialog, int id);
bool SetItemCheck(WindowId dialog, int id, int state);
int GetItemCheck(WindowId dialog, int id);
bool EnableItem(WindowId dialog, int id, bool enable);
bool IsItemEnabled(WindowId dialog, int id);
bool ShowItem(WindowId dialog, int id, bool show);
bool IsItemVisible(WindowId dialog, int id);
// The item's rectangle in the dialog's client coordinates.
Rect GetItemRect(WindowId dialog, int id);
bool MoveItem(WindowId dialog, int id, const Rect& rectInDialog);
// The colour an enabled item draws its text in (black unless set), for
// texts that stand on a dark picture.
bool SetItemTextColor(WindowId dialog, int id, Color color);

}  // namespace host
