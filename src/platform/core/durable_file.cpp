#include "platform/core/durable_file.h"

namespace platform {

host::FileError ReplaceFileDurably(std::string_view path, std::span<const uint8_t> bytes) {
  return host::ReplaceFileDurably(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
