// Fuzz target: the host's settings store (the registry's stand-in), read
// from its text file. What it reads must come back unchanged once it is
// saved and read again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/skat-fuzz-store-" + std::to_string(::getpid()) + ".ini";
  static const std::string copy = path + ".again";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const host::SettingsStore store(path);
  store.Get("SOFTWARE\\Mirvol\\Skat", "pfad");
  const std::vector<host::SettingsStore::Entry> read = store.Entries();
  std::remove(copy.c_str());
  host::SettingsStore written(copy);
  for (const auto& e : read) written.Set(e.key, e.name, e.value);
  if (!written.Save()) return 0;
  const host::SettingsStore again(copy);
  if (again.Entries() != read) {
    std::fprintf(stderr, "the settings store changed what it read when saving it\n");
    std::abort();
  }
  return 0;
}
