#include "platform/core/durable_file.h"

#include <string>

namespace platform {

host::FileError ReplaceFileDurably(std::string_view path, std::span<const uint8_t> bytes) {
  // A file that may not be written (read-only) stays as it is, even though
  // its folder would let the rename replace it: the writer is told so as
  // it would be by writing the file itself.
  const std::string target(path);
  if (host::FileExists(target)) {
    host::File probe;
    if (const host::FileError e = probe.Open(target, host::FileMode::WriteExisting); e != host::FileError::None)
      return e;
    probe.Close();
  }
  return host::ReplaceFileDurably(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
