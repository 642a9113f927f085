/*
 * Loads, draws and releases the bitmaps that dialogs show in owner-drawn items, and supplies their
 * background brushes and number texts. A picture goes from LoadDialogPicture through
 * DrawPictureInItem to FreeDialogPicture, and the caller keeps the handle in between.
 */
#include "ui/dialogs/settings_dialogs_support.h"

#include "host/draw.h"
#include "platform/core/text_utils.h"
#include "platform/ports.h"
#include "platform/resources.h"

namespace ui::dialogs {

platform::Picture* LoadDialogPicture(int id) {
  // Id 1450 lies in the second range and comes from the library, at its mapped id plus 10000; 3030
  // lies in neither and comes from the program's own bitmaps.
  const bool library = (id >= 900 && id <= 999) || (id >= 1300 && id <= 1999);
  if (library) {
    const auto bytes = platform::FindBitmapResource(platform::PictureLibrary(), platform::MapPictureId(id) + 10000);
    return platform::BitmapFromDib(platform::GetCurrentDC(), bytes, true);
  }
  return platform::LoadBitmapResource(platform::GetCurrentDC(), int16_t(id), true);
}

void DrawPictureInItem(host::WindowId dialog, int itemId, const platform::Picture* picture) {
  const host::WindowId item = host::GetDialogItem(dialog, itemId);
  if (picture == nullptr || item == 0) return;
  platform::UsePalette(platform::GetCurrentDC());
  platform::DrawItemBitmap(0, picture, item);
  host::InvalidateRect(item);
}

void FreeDialogPicture(platform::Picture*& picture) {
  if (picture != nullptr) platform::ReleaseResource(picture, 2);
  // Clearing the handle makes a second call do nothing.
  picture = nullptr;
}

intptr_t WhiteBrush() { return host::BrushCode(host::Brush::Solid(host::kWhite)); }
intptr_t TransparentBrush() { return host::BrushCode(host::Brush::Hollow()); }

void SetNumberText(host::WindowId d, int id, int32_t value) {
  host::SetItemText(d, id, platform::NumberToText(value));
}

}  // namespace ui::dialogs
