// A loaded library file as a module of the resource layer: the picture and
// sound routing of the toolbox services reads bitmaps and raw data through
// it, the picture set reads the design strings directly.
#pragma once

#include <memory>

#include "media/library_file.h"
#include "platform/resources.h"

namespace media {

class LibraryModule final : public platform::ResourceModule {
 public:
  explicit LibraryModule(std::unique_ptr<LibraryFile> file) : file_(std::move(file)) {}

  // Null and a message in *error when the file is missing or damaged.
  static std::unique_ptr<LibraryModule> Load(const std::filesystem::path& path, std::string* error);

  std::span<const uint8_t> FindBitmap(int id) const override { return file_->Bitmap(id); }
  std::span<const uint8_t> FindData(uint32_t type, int id) const override { return file_->Data(type, id); }
  const LibraryFile& File() const { return *file_; }

 private:
  std::unique_ptr<LibraryFile> file_;
};

}  // namespace media
