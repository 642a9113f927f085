// Durable replacement of files: the folder is forced onto the disk after
// the new file is in place, a failed replacement keeps the old file, and the
// program's writers (the settings file, the host's settings store) go
// through it.
#include "platform/core/durable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/settings.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/settings_file.h"
#include "test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessHost;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// What the folder held each time it was synced: the files in it and the
// contents of the watched file.
struct SyncLog {
  std::vector<std::string> folders;
  std::vector<std::vector<uint8_t>> watched;
  std::vector<bool> temporaryLeft;
  std::string watch;
};
SyncLog* gLog = nullptr;

void Observe(const std::string& folder) {
  if (gLog == nullptr) return;
  gLog->folders.push_back(folder);
  gLog->watched.push_back(ReadBytes(gLog->watch));
  gLog->temporaryLeft.push_back(fs::exists(gLog->watch + ".tmp"));
}

class DurableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog = &log_;
    host::SetFolderSyncObserver(Observe);
  }
  void TearDown() override {
    host::SetFolderSyncObserver(nullptr);
    gLog = nullptr;
  }
  // The folder sync came once, for the file's own folder, after the new
  // contents were in place and the temporary file was gone.
  void ExpectSyncedAfterRename(const std::string& path, const std::vector<uint8_t>& contents) {
    ASSERT_EQ(log_.folders.size(), 1u);
    EXPECT_EQ(fs::path(log_.folders[0]), fs::path(path).parent_path());
    EXPECT_EQ(log_.watched[0], contents);
    EXPECT_FALSE(log_.temporaryLeft[0]);
  }

  ScratchFolder folder_;
  SyncLog log_;
};

TEST_F(DurableFileTest, TheFolderIsSyncedOnceTheNewFileIsInPlace) {
  log_.watch = folder_.File("a.bin");
  WriteBytes(log_.watch, {1, 2, 3});
  const std::vector<uint8_t> next = {9, 8, 7, 6};
  ASSERT_EQ(ReplaceFileDurably(log_.watch, next), host::FileError::None);
  ExpectSyncedAfterRename(log_.watch, next);
  EXPECT_EQ(ReadBytes(log_.watch), next);
}

TEST_F(DurableFileTest, AFailedReplacementKeepsTheOldFileAndAForeignTemporaryName) {
  log_.watch = folder_.File("b.bin");
  WriteBytes(log_.watch, {1, 2, 3});
  fs::create_directory(log_.watch + ".tmp");
  EXPECT_NE(ReplaceFileDurably(log_.watch, std::vector<uint8_t>{4, 5}), host::FileError::None);
  EXPECT_EQ(ReadBytes(log_.watch), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(fs::is_directory(log_.watch + ".tmp"));
  EXPECT_TRUE(log_.folders.empty());
  // A missing folder: nothing is made, nothing is left.
  EXPECT_EQ(ReplaceFileDurably(folder_.File("none/c.bin"), std::vector<uint8_t>{1}), host::FileError::NotFound);
  EXPECT_FALSE(fs::exists(folder_.File("none")));
}

TEST_F(DurableFileTest, TheSettingsFileAndTheSettingsStoreSyncTheirFolders) {
  {
    HeadlessHost host;
    SetSettingsLocation(folder_.Path(), 0);
    log_.watch = folder_.File("skat.prf");
    ASSERT_TRUE(ReadSettingsFile());
    log_ = SyncLog{{}, {}, {}, log_.watch};
    ProgramSettings()->SetPlayerName(0, "Greta");
    ASSERT_TRUE(WriteSettingsFile());
    ExpectSyncedAfterRename(log_.watch, ReadBytes(log_.watch));
    EXPECT_EQ(ReadBytes(log_.watch).size(), 5556u);
    delete ProgramSettings();
    SetProgramSettings(nullptr);
    DisposeRuleRecords();
  }
  log_ = SyncLog{{}, {}, {}, folder_.File("store/settings.ini")};
  host::SettingsStore store(log_.watch);
  store.Set("SOFTWARE\\Mirvol\\Skat", "pfad", "/opt/skat");
  ASSERT_TRUE(store.Save());
  ExpectSyncedAfterRename(log_.watch, ReadBytes(log_.watch));
  host::SettingsStore back(log_.watch);
  EXPECT_EQ(back.Get("SOFTWARE\\Mirvol\\Skat", "pfad").value_or(""), "/opt/skat");
}

}  // namespace
}  // namespace platform
