// What the settings object needs to hold card pictures: a way to fetch and
// release pictures by id (installed by the window services, which route the
// ids to the card-design and picture libraries), and the card-design set's
// answers about the selected design (installed by the media layer).
#pragma once

#include <cstdint>

#include "platform/core/geometry.h"

namespace platform {

// A picture made by the window services; opaque here.
struct Picture;

class PictureProvider {
 public:
  virtual ~PictureProvider() = default;
  // The picture of that id, or null when there is none.
  virtual Picture* GetPicture(int16_t id) = 0;
  virtual void ReleasePicture(Picture* picture) = 0;
  // 0, 0, width, height.
  virtual Rect PictureBounds(const Picture* picture) = 0;
};

class CardDesignCatalog {
 public:
  virtual ~CardDesignCatalog() = default;
  virtual int DesignCount() = 0;
  // Selects the design by 0-based index.
  virtual void SelectDesign(int index) = 0;
  virtual bool HasBigCards() = 0;
  virtual bool HasAllSizes() = 0;
};

// Installs the services (not owned; null removes them). Without a provider
// no picture can be loaded; without a catalog there is one design that has
// big cards and all sizes.
void SetPictureProvider(PictureProvider* provider);
PictureProvider* GetPictureProvider();
void SetCardDesignCatalog(CardDesignCatalog* catalog);
CardDesignCatalog* GetCardDesignCatalog();

}  // namespace platform
