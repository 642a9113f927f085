/*
 * Exercises the round trip of the settings file: a main block, the Doppelkopf rules and the
 * Schafkopf rules, 5556 bytes in a fixed little-endian layout. ReadSettingsFile fills the global
 * Preferences and both rule records; WriteSettingsFile stores them at the place given to
 * SetSettingsLocation. A typical test has the program write a valid file, alters its bytes or
 * permissions, reads it again and compares the globals, the recorded message boxes and the bytes
 * on disk. The read comes first, since it creates the records to be written and decides whether a
 * later write is allowed.
 */
#include "platform/core/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/byte_record.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "platform/core/system_services.h"
#include "test_support.h"

namespace platform {
namespace {

using testing::HeadlessHost;
using testing::ReadBytes;
using testing::ScopedUnprivileged;
using testing::ScratchFolder;
using testing::WriteBytes;

// Gives each test its own folder, headless host and globals. The host is the first member, so it
// runs before the folder is made and stops after the folder is removed.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenRect = Rect{0, 0, 1024, 768};
    SetSettingsLocation(folder_.Path(), 0);
    path_ = folder_.File("skat.prf");
  }
  void TearDown() override {
    // The object is deleted here and the global pointer cleared, so the next test does not start
    // with a dangling one. delete accepts null, which covers a test that made no settings.
    delete ProgramSettings();
    SetProgramSettings(nullptr);
    DisposeRuleRecords();
    ScreenRect = Rect{};
  }

  const std::vector<host::headless::MessageBoxRecord>& Boxes() { return host_.backend().messageBoxes(); }

  // A complete file written by the program itself, with a few distinct values.
  std::vector<uint8_t> ValidFile() {
    // The read must come first: it makes the records that the write stores. Play mode 4 differs
    // from the default 1, so a test can tell a value taken from the file from a reset one.
    // Clearing the recordings lets Boxes() start empty for the caller.
    EXPECT_TRUE(ReadSettingsFile());
    ProgramSettings()->SetI16(Preferences::kPlayMode, 4);
    ProgramSettings()->SetPlayerName(0, "Hanna");
    EXPECT_TRUE(WriteSettingsFile());
    host_.backend().ClearRecordings();
    return ReadBytes(path_);
  }

  HeadlessHost host_;
  ScratchFolder folder_;
  std::string path_;
};

TEST_F(SettingsFileTest, FileNamesByGameKind) {
  EXPECT_EQ(SettingsFileName(0), "skat.prf");
  EXPECT_EQ(SettingsFileName(1), "talvo.prf");
  EXPECT_EQ(SettingsFileName(2), "schaf.prf");
  EXPECT_EQ(SettingsFileName(255), "");
  SetSettingsLocation(folder_.Path(), 255);
  EXPECT_TRUE(ReadSettingsFile());
  EXPECT_NE(ProgramSettings(), nullptr);
  EXPECT_NE(DoppelkopfRulesRecord(), nullptr);
  EXPECT_FALSE(WriteSettingsFile());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST_F(SettingsFileTest, MissingFileIsCreatedAndTheDefaultsStand) {
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(Boxes().empty());
  ASSERT_TRUE(std::filesystem::exists(path_));
  EXPECT_EQ(std::filesystem::file_size(path_), 0u);
  Preferences* settings = ProgramSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->I32(Preferences::kMarkerOffset), 107);
  EXPECT_EQ(settings->PlayerName(0), kDefaultPlayerName);
  EXPECT_EQ(DoppelkopfRules(DoppelkopfRulesRecord()).GameCount(), 24);

  ASSERT_TRUE(WriteSettingsFile());
  const std::vector<uint8_t> bytes = ReadBytes(path_);
  // The main block takes 3532 bytes, the Doppelkopf rules 1112 from 3532 on and the Schafkopf
  // rules 912 from 4644 on: 3532 + 1112 + 912 = 5556.
  ASSERT_EQ(bytes.size(), 5556u);
  EXPECT_EQ(LoadI32(bytes.data(), 0), 107);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4746])), "Pfennig");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[3532 + 84]), 17), "4682vgjnfwkhpkn-+");
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(SettingsFileTest, FieldsLandAtTheirFileOffsets) {
  ASSERT_TRUE(ReadSettingsFile());
  Preferences& s = *ProgramSettings();
  s.SetPlayerName(3, "Zora");
  s.SetI16(Preferences::kPlayMode, 0x0102);
  s.SetI32(Preferences::kCapitalTenths, 0x0A0B0C0D);
  s.SetI16(Preferences::kCapitalHundredths, 7);
  s.SetPlacement(39, Rect{0x11, 0x22, 0x33, 0x44556677});
  DoppelkopfRules(DoppelkopfRulesRecord()).SetI32(DoppelkopfRules::kSoloKinds, 0x51525354);
  SchafkopfRules(SchafkopfRulesRecord()).SetI16(910, 0x6162);
  SchafkopfRules(SchafkopfRulesRecord()).SetCurrencyName("Taler");
  ASSERT_TRUE(WriteSettingsFile());

  const std::vector<uint8_t> b = ReadBytes(path_);
  ASSERT_EQ(b.size(), 5556u);
  // In the main block a file offset is the field's record offset less 4, as in 1560 - 4 = 1556.
  // Placement 39 starts at 2892 + 16 * 39 = 3516 and its 16 bytes end at 3532, exactly where the
  // Doppelkopf block begins.
  const struct {
    size_t fileOffset;
    std::vector<uint8_t> bytes;
  } golden[] = {
      {0, {107, 0, 0, 0}},
      {4 + 3 * 256, {'Z', 'o', 'r', 'a', 0}},
      {1556, {0x02, 0x01}},                    // 1560 PlayMode
      {1788, {0x0D, 0x0C, 0x0B, 0x0A}},        // 1792 capital, tenths
      {1826, {7, 0}},                          // 1830 hundredths
      {2892 + 16 * 39, {0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0, 0, 0x77, 0x66, 0x55, 0x44}},
      {3532 + 44, {0x54, 0x53, 0x52, 0x51}},   // Doppelkopf solo kinds
      {4644 + 102, {'T', 'a', 'l', 'e', 'r', 0}},
      {4644 + 910, {0x62, 0x61}},              // the very last bytes
  };
  for (const auto& g : golden) {
    for (size_t i = 0; i < g.bytes.size(); ++i) {
      EXPECT_EQ(b[g.fileOffset + i], g.bytes[i]) << "file offset " << g.fileOffset + i;
    }
  }

  // Read back into fresh records.
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(ProgramSettings()->PlayerName(3), "Zora");
  EXPECT_EQ(ProgramSettings()->CapitalTenths(), 0x0A0B0C0D);
  EXPECT_EQ(ProgramSettings()->Placement(39).bottom, 0x44556677);
  EXPECT_EQ(DoppelkopfRules(DoppelkopfRulesRecord()).SoloKinds(), 0x51525354);
  EXPECT_EQ(SchafkopfRules(SchafkopfRulesRecord()).CurrencyName(), "Taler");
}

TEST_F(SettingsFileTest, WrongLengthsAreRefusedLoudlyAndTheFileIsKept) {
  const std::vector<uint8_t> valid = ValidFile();
  // The cuts fall inside the main block, exactly at its end (3532), inside the Doppelkopf block
  // (4000) and one byte short of the whole (5555).
  for (size_t length : {size_t{1}, size_t{100}, size_t{3532}, size_t{4000}, size_t{5555}}) {
    std::vector<uint8_t> damaged(valid.begin(), valid.begin() + static_cast<long>(length));
    WriteBytes(path_, damaged);
    host_.backend().ClearRecordings();
    EXPECT_FALSE(ReadSettingsFile()) << length;
    ASSERT_EQ(Boxes().size(), 1u) << length;
    const host::MessageBoxRequest& box = Boxes()[0].request;
    EXPECT_EQ(box.caption, "Stop");
    EXPECT_EQ(box.icon, host::Icon::Stop);
    EXPECT_NE(box.text.find(path_), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(std::to_string(length) + " Bytes"), std::string::npos) << box.text;
    EXPECT_EQ(ReadBytes(path_), damaged) << length;
    // The orderly end that follows does not overwrite it either.
    EXPECT_FALSE(WriteSettingsFile());
    EXPECT_EQ(ReadBytes(path_), damaged) << length;
  }
}

// Whatever ends the program while the damaged-file box shows (a signal,
// the session ending) runs inside the box's loop: its save must find the
// file already kept.
TEST_F(SettingsFileTest, ADamagedFileIsKeptEvenByASaveWhileItsBoxShows) {
  const std::vector<uint8_t> valid = ValidFile();
  const std::vector<uint8_t> damaged(valid.begin(), valid.begin() + 777);
  WriteBytes(path_, damaged);
  int saves = 0;
  // The handler saves while ReadSettingsFile is still waiting for the answer, so the ban on
  // writing must be in force before the box opens. The count proves that the handler ran at all.
  host_.backend().SetMessageBoxHandler([&](const host::MessageBoxRequest&) {
    ++saves;
    EXPECT_FALSE(WriteSettingsFile());
    return host::Answer::Ok;
  });
  EXPECT_FALSE(ReadSettingsFile());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(ReadBytes(path_), damaged);
}

TEST_F(SettingsFileTest, ALongerFileIsReadFromItsStart) {
  std::vector<uint8_t> bytes = ValidFile();
  bytes.resize(6000, 0xEE);
  WriteBytes(path_, bytes);
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ProgramSettings()->PlayMode(), 4);
  EXPECT_EQ(ProgramSettings()->PlayerName(0), "Hanna");
}

TEST_F(SettingsFileTest, ABlockWithoutItsMarkerIsNotTakenOver) {
  std::vector<uint8_t> bytes = ValidFile();
  // The main block is taken only with 107 in its first long. With 106 the play mode 4 in the file
  // gives way to the default 1, while the Doppelkopf block is judged by itself and its 77 is kept.
  StoreI32(bytes.data(), 0, 106);
  StoreI32(bytes.data(), 3532 + 52, 77);  // Doppelkopf game count
  WriteBytes(path_, bytes);
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(ProgramSettings()->PlayMode(), 1);
  EXPECT_EQ(ProgramSettings()->I32(Preferences::kMarkerOffset), 107);
  EXPECT_EQ(DoppelkopfRules(DoppelkopfRulesRecord()).GameCount(), 77);
}

// A file of the right length whose blocks do not read as the program wrote
// them: each such block keeps its defaults, and one note names them all.
TEST_F(SettingsFileTest, DamagedBlocksOfAWholeFileAreResetAndNamed) {
  const std::vector<uint8_t> valid = ValidFile();
  std::vector<uint8_t> garbage(valid.size());
  // A fixed seed makes the garbage the same on each run. The top byte is taken because the low
  // bits of such a generator repeat in short cycles; unsigned overflow wraps by definition.
  uint32_t x = 12345;
  for (uint8_t& b : garbage) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  // damage alters a copy of the valid file; reset lists the blocks that must then hold their
  // defaults and be named in the note. An empty list means no box at all.
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    std::vector<std::string> reset;
  };
  const Case cases[] = {
      {"garbage throughout", [&](std::vector<uint8_t>& b) { b = garbage; },
       {"die Einstellungen", "die Doppelkopf-Regeln", "die Schafkopf-Regeln"}},
      {"a control character in the Doppelkopf keys",
       [](std::vector<uint8_t>& b) { b[3532 + DoppelkopfRules::kKeyTable + 3] = 0x07; }, {"die Doppelkopf-Regeln"}},
      {"Doppelkopf keys without their end",
       [](std::vector<uint8_t>& b) { b[3532 + DoppelkopfRules::kKeyTable + 17] = 'x'; }, {"die Doppelkopf-Regeln"}},
      {"a currency name without its end",
       [](std::vector<uint8_t>& b) {
         std::fill_n(b.begin() + 4644 + SchafkopfRules::kCurrencyName, SchafkopfRules::kCurrencyNameSize, 'A');
       },
       {"die Schafkopf-Regeln"}},
      {"the main block without its marker", [](std::vector<uint8_t>& b) { StoreI32(b.data(), 0, 106); },
       {"die Einstellungen"}},
      {"nothing damaged", [](std::vector<uint8_t>&) {}, {}},
  };
  // Whole blocks are compared with these, so a rejected block may not keep a single value from the
  // file, not even a sound one.
  std::vector<uint8_t> dokoDefaults(DoppelkopfRules::kSize), schafDefaults(SchafkopfRules::kSize);
  DoppelkopfRules::SetDefaults(dokoDefaults.data());
  SchafkopfRules::SetDefaults(schafDefaults.data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = valid;
    // Values of the program's own in each block, to see what is taken.
    StoreI32(bytes.data(), 3532 + DoppelkopfRules::kGameCount, 77);
    StoreI32(bytes.data(), 4644 + SchafkopfRules::kGameCount, 55);
    // Runs after the 77 and 55 are planted, so the garbage case overwrites them too.
    c.damage(bytes);
    WriteBytes(path_, bytes);
    host_.backend().ClearRecordings();
    ASSERT_TRUE(ReadSettingsFile());
    const auto resetHere = [&](const char* part) {
      return std::find(c.reset.begin(), c.reset.end(), part) != c.reset.end();
    };
    EXPECT_EQ(ProgramSettings()->PlayMode(), resetHere("die Einstellungen") ? 1 : 4);
    if (resetHere("die Doppelkopf-Regeln")) {
      EXPECT_EQ(std::vector<uint8_t>(DoppelkopfRulesRecord(), DoppelkopfRulesRecord() + DoppelkopfRules::kSize), dokoDefaults);
    } else {
      EXPECT_EQ(DoppelkopfRules(DoppelkopfRulesRecord()).GameCount(), 77);
    }
    if (resetHere("die Schafkopf-Regeln")) {
      EXPECT_EQ(std::vector<uint8_t>(SchafkopfRulesRecord(), SchafkopfRulesRecord() + SchafkopfRules::kSize), schafDefaults);
    } else {
      EXPECT_EQ(SchafkopfRules(SchafkopfRulesRecord()).GameCount(), 55);
    }
    if (c.reset.empty()) {
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string& text = Boxes()[0].request.text;
    EXPECT_NE(text.find(path_), std::string::npos) << text;
    // Tested in both directions: a block that was reset must be named, and one that was kept must
    // not.
    for (const char* part : {"die Einstellungen", "die Doppelkopf-Regeln", "die Schafkopf-Regeln"})
      EXPECT_EQ(text.find(part) != std::string::npos, resetHere(part)) << part << ": " << text;
    EXPECT_EQ(Boxes()[0].request.icon, host::Icon::Information);
  }
}

TEST_F(SettingsFileTest, AReadOnlyFileShows1253AndIsRead) {
  const std::vector<uint8_t> bytes = ValidFile();
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  // Rights are dropped only after the file is written and its mode set, since both steps need its
  // owner.
  ScopedUnprivileged asNobody;
  ASSERT_TRUE(ReadSettingsFile());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].request.text.find("nicht schreibbar"), std::string::npos);
  EXPECT_EQ(Boxes()[0].request.caption, "Stop");
  EXPECT_EQ(ProgramSettings()->PlayMode(), 4);

  // The changed value would show in the bytes if the save went through. The scratch folder is open
  // to everyone, so it is the file's own mode that has to stop the save.
  ProgramSettings()->SetI16(Preferences::kPlayMode, 8);
  EXPECT_FALSE(WriteSettingsFile());
  EXPECT_EQ(ReadBytes(path_), bytes);
  EXPECT_EQ(Boxes().size(), 1u);  // later writes fail silently
}

TEST_F(SettingsFileTest, AnUnreadableFileShows1254) {
  ValidFile();
  std::filesystem::permissions(path_, std::filesystem::perms::none);
  ScopedUnprivileged asNobody;
  EXPECT_FALSE(ReadSettingsFile());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].request.text.find("Fehler beim Einlesen der Einstellungsdatei"), std::string::npos);
}

// The message says what is wrong: the file on a second line with the
// system's reason, for a file that may not be read and for a folder in its
// place.
TEST_F(SettingsFileTest, TheUnreadableFileIsNamedWithTheSystemsReason) {
  struct Case {
    const char* name;
    std::function<void()> make;
    int code;
  };
  const Case cases[] = {
      {"no permission", [&] { WriteBytes(path_, std::vector<uint8_t>(10, 1)); std::filesystem::permissions(path_, std::filesystem::perms::none); }, EACCES},
      {"a folder", [&] { std::filesystem::create_directory(path_); }, EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    c.make();
    host_.backend().ClearRecordings();
    {
      // The inner block ends the unprivileged stretch before the clean-up, which has to change the
      // mode and delete as the owner.
      ScopedUnprivileged asNobody;
      EXPECT_FALSE(ReadSettingsFile());
    }
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string& text = Boxes()[0].request.text;
    EXPECT_EQ(text.rfind("Fehler beim Einlesen der Einstellungsdatei (*.prf).\n", 0), 0u) << text;
    EXPECT_NE(text.find(path_ + ": " + std::strerror(c.code)), std::string::npos) << text;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
}

TEST_F(SettingsFileTest, OtherOpenErrorsShowTheSystemText) {
  // Here the folder itself is missing, so the file cannot be created, and the box has the caption
  // GetLastError instead of Stop.
  SetSettingsLocation(folder_.File("no/such/folder"), 0);
  EXPECT_FALSE(ReadSettingsFile());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].request.caption, "GetLastError");
}

TEST_F(SettingsFileTest, AVoiceBelowOneIsRepairedAndStoredAtOnce) {
  std::vector<uint8_t> bytes = ValidFile();
  StoreI32(bytes.data(), 1720 - 4, 0);
  WriteBytes(path_, bytes);
  const int beeps = host_.backend().beeps();
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(ProgramSettings()->Voice(0), 1);
  EXPECT_EQ(host_.backend().beeps(), beeps + 1);
  // The test makes no save after planting the 0 at 1720 - 4 = 1716, so the 1 found there was
  // stored by the read itself.
  EXPECT_EQ(LoadI32(ReadBytes(path_).data(), 1716), 1);
}

// A file whose capital is below zero (a stay that ended so, or a damaged
// high word) starts with the default capital and the stay ended; a sound
// capital and its stay are read as they are.
TEST_F(SettingsFileTest, ANegativeCapitalIsReadAsTheDefaultWithTheStayEnded) {
  // A capital of 0 is the lowest that is kept; -1 and INT32_MIN, the sign bit alone, are replaced
  // by 1000 tenths and 0 hundredths. The 2222 and 2333 stored below mark the stay and fall to 0
  // when it is ended.
  const struct {
    int32_t tenths;
    int16_t hundredths;
    int32_t wantTenths;
    int16_t wantHundredths;
    bool stayKept;
  } cases[] = {{0, 3, 0, 3, true}, {4567, 8, 4567, 8, true}, {-1, 4, 1000, 0, false}, {INT32_MIN, 9, 1000, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tenths << " tenths");
    // From the second case on, this rewrites the file of the case before. The four stores below
    // replace each field that a case changes, so nothing carries over.
    std::vector<uint8_t> bytes = ValidFile();
    StoreI32(bytes.data(), Preferences::kCapitalTenths - 4, c.tenths);
    StoreI16(bytes.data(), Preferences::kCapitalHundredths - 4, c.hundredths);
    StoreI16(bytes.data(), Preferences::kDrinkPerDay - 4, 2222);
    StoreI16(bytes.data(), Preferences::kFoodPerDay - 4, 2333);
    WriteBytes(path_, bytes);
    ASSERT_TRUE(ReadSettingsFile());
    const Preferences& s = *ProgramSettings();
    EXPECT_EQ(s.CapitalTenths(), c.wantTenths);
    EXPECT_EQ(s.CapitalHundredths(), c.wantHundredths);
    EXPECT_EQ(s.I16(Preferences::kDrinkPerDay), c.stayKept ? 2222 : 0);
    EXPECT_EQ(s.I16(Preferences::kFoodPerDay), c.stayKept ? 2333 : 0);
    EXPECT_EQ(s.PlayerName(0), "Hanna") << "the rest of the file is read as it stands";
  }
}

TEST_F(SettingsFileTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
  const std::vector<uint8_t> old = ValidFile();
  ProgramSettings()->SetI16(Preferences::kPlayMode, 2);

  // Files may not grow beyond 4000 bytes: the write stops in the
  // Doppelkopf block, as on a full disk.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns an error that WriteSettingsFile can handle.
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, since an unprivileged process cannot raise a hard limit again.
  // 4000 is 468 bytes into the Doppelkopf block.
  small.rlim_cur = 4000;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = WriteSettingsFile();
  // Limit and signal handling are restored before the first check, because they hold for the whole
  // process, including files the test framework may write.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(path_), old);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  // A failed write, unlike a refused read, does not bar the next one: the new play mode now
  // reaches the file.
  EXPECT_TRUE(WriteSettingsFile());
  EXPECT_EQ(LoadI16(ReadBytes(path_).data(), 1556), 2);
}

}  // namespace
}  // namespace platform
