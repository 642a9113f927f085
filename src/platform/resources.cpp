#include "platform/resources.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/core/alerts.h"
#include "platform/core/globals.h"
#include "platform/core/string_list.h"
#include "platform/core/system_services.h"

namespace platform {
namespace {

const ResourceModule* gDeck = nullptr;
const ResourceModule* gPictures = nullptr;
const ResourceModule* gSounds = nullptr;
const ResourceModule* gProgram = nullptr;

// Data resources handed out stay valid as long as their module; the
// records that describe them are kept here.
std::deque<DataResource>& DataRecords() {
  static std::deque<DataResource> records;
  return records;
}

const DataResource* DataFrom(const ResourceModule* module, uint32_t type, int id) {
  if (module == nullptr) return nullptr;
  const std::span<const uint8_t> bytes = module->FindData(type, id);
  if (bytes.empty()) return nullptr;
  for (const DataResource& r : DataRecords()) {
    if (r.type == type && r.id == id && r.bytes.data() == bytes.data()) return &r;
  }
  DataRecords().push_back(DataResource{type, id, bytes});
  return &DataRecords().back();
}

// Decoded pictures shared by everyone who holds the same bitmap: the table
// and the reception each take in the room's pictures, and decoding them is
// most of the start's work. A QImage shares its pixels until one holder
// paints into its copy, so a shared decode never shows another holder's
// changes. An entry is keyed by the module, the id and the encoded bytes'
// place and size, and a hash of the bytes stands guard against bytes changed
// in place; it goes when its module goes, and is dropped once no picture
// shares its pixels any more (the cache holds the only reference).
class DecodedPictures {
 public:
  QImage Find(const ResourceModule* module, int id, std::span<const uint8_t> bytes) {
    const uint64_t hash = Hash(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(Key{module, id, bytes.data(), bytes.size()});
    return it == entries_.end() || it->second.hash != hash ? QImage() : it->second.image;
  }
  void Keep(const ResourceModule* module, int id, std::span<const uint8_t> bytes, const QImage& image) {
    const uint64_t hash = Hash(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    // Entries nobody shares any more are dropped first, so that the cache
    // holds about what is in use.
    for (auto it = entries_.begin(); it != entries_.end();)
      it = it->second.image.isDetached() ? entries_.erase(it) : ++it;
    entries_[Key{module, id, bytes.data(), bytes.size()}] = Entry{image, hash};
  }
  void Forget(const ResourceModule* module) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) it = std::get<0>(it->first) == module ? entries_.erase(it) : ++it;
  }
  size_t Size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
  }

 private:
  using Key = std::tuple<const ResourceModule*, int, const uint8_t*, size_t>;
  struct Entry {
    QImage image;
    uint64_t hash;
  };
  // A word-wise multiply-and-rotate hash: cheap beside decoding the bytes.
  static uint64_t Hash(std::span<const uint8_t> bytes) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, bytes.data() + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
  }
  std::mutex mutex_;
  std::map<Key, Entry> entries_;
};

DecodedPictures& SharedDecodes() {
  static DecodedPictures* cache = new DecodedPictures;  // never destroyed: modules may go after exit
  return *cache;
}

Picture* PictureFrom(const ResourceModule* module, int id) {
  if (module == nullptr) return nullptr;
  const std::span<const uint8_t> bytes = module->FindBitmap(id);
  if (!bytes.empty()) {
    QImage shared = SharedDecodes().Find(module, id, bytes);
    if (!shared.isNull()) return new Picture{std::move(shared)};
  }
  QImage image = module->LoadBitmap(id);
  if (image.isNull()) return nullptr;
  if (!bytes.empty()) SharedDecodes().Keep(module, id, bytes, image);
  return new Picture{std::move(image)};
}

class WindowPictures final : public PictureProvider {
 public:
  Picture* GetPicture(int16_t id) override { return platform::GetPicture(id); }
  void ReleasePicture(Picture* picture) override { ReleaseResource(picture, 2); }
  Rect PictureBounds(const Picture* picture) override {
    if (picture == nullptr) return {};
    return Rect{0, 0, picture->image.width(), picture->image.height()};
  }
};

}  // namespace

ResourceModule::~ResourceModule() { SharedDecodes().Forget(this); }

size_t SharedDecodedPictureCount() { return SharedDecodes().Size(); }

QImage ResourceModule::LoadBitmap(int id) const {
  const std::span<const uint8_t> bytes = FindBitmap(id);
  if (bytes.empty()) return {};
  QImage image;
  image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
  return image;
}

std::span<const uint8_t> BundleModule::FindBitmap(int id) const {
  if (bundle_ == nullptr) return {};
  const auto bitmaps = bundle_->bitmaps;
  auto it = std::lower_bound(bitmaps.begin(), bitmaps.end(), id,
                             [](const host::res::BitmapEntry& e, int key) { return e.id < key; });
  if (it != bitmaps.end() && it->id == id) return it->png;
  // The table is meant to be sorted; fall back to a scan should it not be.
  for (const auto& e : bitmaps) {
    if (e.id == id) return e.png;
  }
  return {};
}

std::span<const uint8_t> BundleModule::FindData(uint32_t type, int id) const {
  if (bundle_ == nullptr) return {};
  for (const auto& d : bundle_->data) {
    if (d.type == type && d.id == id) return d.bytes;
  }
  return {};
}

void SetDeckLibrary(const ResourceModule* module) { gDeck = module; }
void SetPictureLibrary(const ResourceModule* module) { gPictures = module; }
void SetSoundLibrary(const ResourceModule* module) { gSounds = module; }
const ResourceModule* DeckLibrary() { return gDeck; }
const ResourceModule* PictureLibrary() { return gPictures; }
const ResourceModule* SoundLibrary() { return gSounds; }

void SetProgramModule(const ResourceModule* module) { gProgram = module; }

const ResourceModule* ProgramModule() {
  if (gProgram != nullptr) return gProgram;
  static BundleModule programModule(StringResources());
  // The string services and the bitmaps read the same bundle; follow a
  // bundle a test has installed there.
  if (programModule.bundle() != StringResources()) {
    SharedDecodes().Forget(&programModule);
    programModule = BundleModule(StringResources());
  }
  return &programModule;
}

int MapPictureId(int id) {
  if (EnglishBuild != 0 && (id == 1403 || id == 1423 || id == 1443 || id == 1485 || id == 1497)) {
    return id + 10000;
  }
  return id;
}

Picture* GetPicture(int16_t id) {
  Picture* picture = nullptr;
  if ((id >= 1035 && id <= 1040) || (id >= 2035 && id <= 2040)) {
    picture = PictureFrom(ProgramModule(), id);
  } else if ((id >= 1000 && id <= 1299) || (id >= 2000 && id <= 2299)) {
    picture = PictureFrom(gDeck, id);
    if (picture == nullptr) picture = PictureFrom(ProgramModule(), id);
  } else if ((id >= 900 && id <= 999) || (id >= 1300 && id <= 1999)) {
    picture = PictureFrom(gPictures, MapPictureId(id) + 10000);
  } else {
    picture = PictureFrom(ProgramModule(), id);
  }
  if (picture == nullptr) DebugMessage("Pict fehlt: ", id);
  return picture;
}

void* GetResource(uint32_t type, int16_t id) {
  if (type == kPictType) return GetPicture(id);
  if (type == kSoundType) return const_cast<DataResource*>(DataFrom(gSounds, type, id));
  return nullptr;
}

const DataResource* GetPrefResource(uint32_t type, int16_t id) {
  if (type != kPrefType || id != 1280) return nullptr;
  return DataFrom(gSounds, kPrefType, 1280);
}

std::span<const uint8_t> FindBitmapResource(const ResourceModule* module, int id) {
  return module == nullptr ? std::span<const uint8_t>() : module->FindBitmap(id);
}

void ReleaseResource(void* handle, int kind) {
  if (kind != 2) return;
  if (handle == nullptr) {
    Beep(1);  // deleting no bitmap fails
    return;
  }
  delete static_cast<Picture*>(handle);
}

int16_t GetResourceError() { return 0; }
void SelectResourceFile() {}
void RestoreResourceFile() {}

PictureProvider& WindowPictureProvider() {
  static WindowPictures provider;
  return provider;
}

}  // namespace platform
