// Resources by four-character type and id: pictures routed by id to the
// card-design library, the picture library or the program's own bitmaps;
// sound data from the sound library. The libraries are modules that the
// media layer implements over its own files.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

#include "host/resource_types.h"
#include "platform/core/card_pictures.h"
#include "platform/core/geometry.h"

namespace platform {

// A device bitmap: a picture ready to be drawn 1:1.
struct Picture {
  QImage image;
};

constexpr uint32_t FourCharType(const char (&code)[5]) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
         (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}
inline constexpr uint32_t kPictType = FourCharType("PICT");
inline constexpr uint32_t kSoundType = FourCharType("SND ");
inline constexpr uint32_t kPrefType = FourCharType("PREF");

// A module that holds bitmaps and raw data resources by id. The program's
// own module reads a compiled resource bundle; the card-design, picture and
// sound libraries are modules of the media layer.
class ResourceModule {
 public:
  // Forgets the decoded pictures shared from this module.
  virtual ~ResourceModule();
  // The encoded bitmap (PNG or any format QImage reads); empty when absent.
  virtual std::span<const uint8_t> FindBitmap(int id) const = 0;
  // A decoded bitmap, for modules that keep their pictures decoded; the
  // default decodes FindBitmap.
  virtual QImage LoadBitmap(int id) const;
  // Raw data (RCDATA) of that type and id; empty when absent.
  virtual std::span<const uint8_t> FindData(uint32_t type, int id) const = 0;
};

// How many decoded pictures are kept for sharing (GetPicture hands out a
// picture that shares the pixels of an earlier, still held decode of the same
// bitmap); for the tests.
size_t SharedDecodedPictureCount();

// The module over a compiled resource bundle.
class BundleModule final : public ResourceModule {
 public:
  explicit BundleModule(const host::res::Bundle* bundle) : bundle_(bundle) {}
  std::span<const uint8_t> FindBitmap(int id) const override;
  std::span<const uint8_t> FindData(uint32_t type, int id) const override;
  const host::res::Bundle* bundle() const { return bundle_; }

 private:
  const host::res::Bundle* bundle_;
};

// Raw data as GetResource('SND ') and GetPrefResource answer it (released
// with ReleaseResource kind 1, which leaves it alone: the module owns it).
struct DataResource {
  uint32_t type = 0;
  int id = 0;
  std::span<const uint8_t> bytes;
};

// Library modules (not owned; null = none).
void SetDeckLibrary(const ResourceModule* module);
void SetPictureLibrary(const ResourceModule* module);
void SetSoundLibrary(const ResourceModule* module);
const ResourceModule* DeckLibrary();
const ResourceModule* PictureLibrary();
const ResourceModule* SoundLibrary();
// The program's own module: the compiled program resources unless a test
// installs its own (null restores the default).
void SetProgramModule(const ResourceModule* module);
const ResourceModule* ProgramModule();

// 'PICT': a new Picture (release with ReleaseResource kind 2) routed by id,
// or null after DebugMessage("Pict fehlt: ", id). 'SND ': a DataResource of
// the sound library. Any other type: null.
void* GetResource(uint32_t type, int16_t id);
Picture* GetPicture(int16_t id);
// Only 'PREF' 1280: the raw data 1280 of the sound library; else null.
const DataResource* GetPrefResource(uint32_t type, int16_t id);
// The raw bitmap resource of that id in a module; empty when absent.
std::span<const uint8_t> FindBitmapResource(const ResourceModule* module, int id);
// With EnglishBuild, 1403, 1423, 1443, 1485 and 1497 get +10000.
int MapPictureId(int id);
// Kind 2 deletes a picture; every other kind is left alone.
void ReleaseResource(void* handle, int kind);
int16_t GetResourceError();
void SelectResourceFile();
void RestoreResourceFile();

// The settings object's way to its card pictures (GetPicture and
// ReleaseResource); installed by InitGraphics.
PictureProvider& WindowPictureProvider();

}  // namespace platform
