// Fuzz target: the settings file as the program reads it at start-up, then
// writes it back at its end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"

namespace {

// The initializer runs once per process, so all inputs share one folder. mkdtemp fills in the X
// characters in place, hence the writable array; if it fails, /tmp is used.
const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/skat-fuzz-settings-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetSettingsLocation(Folder(), 0);
  const std::string path = Folder() + "/skat.prf";
  {
    // The inner block closes the stream, so the bytes are on file before ReadSettingsFile opens
    // it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (platform::ReadSettingsFile()) {
    if (platform::Preferences* settings = platform::ProgramSettings()) settings->AfterLoad();
    platform::WriteSettingsFile();
  }
  // Resets the global state even when reading failed, so the next input in this process starts
  // without settings or rule records from this one.
  delete platform::ProgramSettings();
  platform::SetProgramSettings(nullptr);
  platform::DisposeRuleRecords();
  platform::QuitRequest = 0;
  return 0;
}
