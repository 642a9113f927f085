/*
 * Opens a library file and hands its ownership to a new module; a failed open returns null.
 */
#include "media/library_module.h"

namespace media {

std::unique_ptr<LibraryModule> LibraryModule::Load(const std::filesystem::path& path, std::string* error) {
  std::unique_ptr<LibraryFile> file = LibraryFile::Open(path, error);
  if (!file) return nullptr;
  return std::make_unique<LibraryModule>(std::move(file));
}

}  // namespace media
