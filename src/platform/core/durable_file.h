// Durable replacement of a file, for every writer of the program (the
// settings file, saved games): the new contents go into a temporary file in
// the same folder, are forced onto the disk and renamed over the old file,
// and the folder is forced onto the disk as well, so that neither a crash nor
// a power loss can leave a half-written file or lose the replacement.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/files.h"

namespace platform {

// Answers FileError::None once the new contents are in place and on the
// disk; on failure the old file is unchanged and no temporary file is left.
// An existing file that may not be written is not replaced (AccessDenied).
host::FileError ReplaceFileDurably(std::string_view path, std::span<const uint8_t> bytes);

}  // namespace platform
