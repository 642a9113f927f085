// Fuzz target: a library file (card designs, pictures, voices) as the
// program loads it: checked whole, then every entry it lists is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::unique_ptr<media::LibraryFile> library =
      media::LibraryFile::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz.dll", &error);
  if (!library) return 0;
  size_t sum = 0;
  for (int id = -2; id < 4000; id += 37) {
    if (auto text = library->String(id)) sum += text->size();
    sum += library->Bitmap(id).size();
    sum += library->Data(0x50524546u, id).size();  // 'PREF'
  }
  return sum == static_cast<size_t>(-1) ? 1 : 0;
}
