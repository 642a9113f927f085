// Pieces shared by the settings dialogs and the small dialogs: pictures in
// owner-drawn items, white backgrounds, and short forms of the item calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/dialog.h"
#include "host/types.h"

namespace platform {
struct Picture;
}

namespace ui::dialogs {

// A picture of the program's own bitmaps, or of the picture library for
// the library ids (900..999, 1300..1999); null without a message when it
// is missing, so that its item simply stays empty.
platform::Picture* LoadDialogPicture(int id);
// Draws the picture into the owner-drawn item (nothing for a null picture).
void DrawPictureInItem(host::WindowId dialog, int itemId, const platform::Picture* picture);
// Releases the picture and clears the handle.
void FreeDialogPicture(platform::Picture*& picture);

// Brush answers for kMsgCtlColorDialog (white) and kMsgCtlColorStatic
// (transparent over the white).
intptr_t WhiteBrush();
intptr_t TransparentBrush();

inline bool Checked(host::WindowId d, int id) { return host::GetItemCheck(d, id) != 0; }
inline void Check(host::WindowId d, int id, bool on) { host::SetItemCheck(d, id, on ? 1 : 0); }
inline void Enable(host::WindowId d, int id, bool on) { host::EnableItem(d, id, on); }
void SetNumberText(host::WindowId d, int id, int32_t value);

// The id and notification of a kMsgCommand.
inline int CommandId(uintptr_t wParam) { return host::LowWord(wParam); }
inline int CommandCode(uintptr_t wParam) { return host::HighWord(wParam); }

}  // namespace ui::dialogs
