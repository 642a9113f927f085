/*
 * Drives SoundPlayerWin against a headless host that records the waves it is asked to play. The
 * scratch libraries name each wave file after its string id, so the recorded path reveals which
 * voice and variant were chosen. The pause callback only notes its argument, so pauses are checked
 * without being waited for. Completions travel as messages to a table window, whose procedure
 * hands them to the current player. The libraries are shared by all tests of the suite, while
 * settings, context and player are new for each; the last test uses the built library where there
 * is one.
 */
#include <algorithm>
// The sound and voice player: voices and variants, the switches and pauses
// of the lines, the wave player's calls and the completion of a line.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/loop.h"
#include "host/messages.h"
#include "host/window.h"
#include "media/library_file.h"
#include "media/sound_player.h"
#include "media/sound_player_context.h"
#include "media_test_support.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/resources.h"

namespace media {
namespace {

using media::testing::ScratchFolder;
using platform::Preferences;

// Indexed by voice slot. A string id is variant + base - 1000: 1517 in slot 0 gives 11517, in slot
// 4 gives 2517, and in slot 3, whose base is 1000, it stays 1517.
constexpr int kBases[6] = {11000, 12000, 13000, 1000, 2000, 3000};
// A line the test library names but whose wave file is missing.
constexpr int kMissingVariant = 1598;

// A sound library like the built one: every variant 1018..1599 in all six
// voice slots, each naming an (empty) wave file of its own; the noises
// under their plain ids. Made once for all tests.
class SoundFolder {
 public:
  // The variants span fewer than 1000 ids, so the six blocks cannot overlap. Slot 3 yields the
  // plain ids, under which the noises are found too.
  explicit SoundFolder(bool withPref) {
    std::filesystem::create_directories(folder_.File("w"));
    LibraryWriter writer(kLibrarySounds);
    for (int v = 1018; v <= 1599; ++v) {
      // The missing line gets its string in all six slots but no file, which separates an
      // unreadable wave from an unknown line.
      for (int base : kBases) Add(writer, v + base - 1000, v != kMissingVariant);
    }
    // This entry is what makes the player report extra variants; without it, 1501 and 1503 stay as
    // they are.
    if (withPref) writer.AddData(FourCC("PREF"), 1280, {1, 0, 0, 0});
    std::string error;
    // The English edition's library has the same lines in this test.
    for (const char* name : {"Sounds.dll", "Sounds2.dll"}) {
      // EXPECT and not ASSERT, because ASSERT contains a return that a constructor cannot take.
      EXPECT_TRUE(writer.WriteFile(folder_.File(name), &error)) << error;
    }
  }
  std::filesystem::path Path() const { return folder_.Path(); }

 private:
  // The string uses a backslash, while the file is created with a slash, so the player's side has
  // to convert the path. The unnamed stream creates an empty file and closes it at once.
  void Add(LibraryWriter& writer, int id, bool withFile) {
    const std::string name = "w\\" + std::to_string(id) + ".wav";
    writer.AddString(id, name);
    if (withFile) std::ofstream(folder_.File("w/" + std::to_string(id) + ".wav"));
  }
  ScratchFolder folder_;
};

// The player the table window reports completions to.
SoundPlayerWin* gTablePlayer = nullptr;

// The pointer is null between tests and in the test that uses the program-wide player; a
// completion is then swallowed.
intptr_t TableProc(host::WindowId w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == host::kMsgSoundDone) {
    if (gTablePlayer != nullptr) gTablePlayer->SoundDone(wParam, lParam);
    return 0;
  }
  return host::DefaultWindowProc(w, message, wParam, lParam);
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  // Each library brings 3486 small wave files (581 variants in six voices), so both are made once
  // and only read by the tests.
  static void SetUpTestSuite() {
    withPref_ = new SoundFolder(true);
    withoutPref_ = new SoundFolder(false);
  }
  static void TearDownTestSuite() {
    delete withPref_;
    delete withoutPref_;
  }

  // The host must run before the class is registered and the window created. Settings and context
  // follow, so that a player made in the test finds them ready.
  void SetUp() override {
    backend_ = &host::headless::Start();
    host::RegisterClass({"SoundTestTable", TableProc});
    table_ = host::CreateWindow("SoundTestTable", "", host::kWsVisible, host::Rect::FromSize(0, 0, 200, 100));
    settings_.SetI32(kMasterSoundSwitch, 1);
    // Turns on all 18 two-byte switches from 1664 to 1698; a test then turns off just the one it
    // examines.
    for (int offset = 1664; offset <= 1698; offset += 2) settings_.SetI16(offset, 1);
    // Person 2 has voice 5 but person 3 voice 1, so the Skat rule that seat 2 speaks as person 3
    // makes a visible difference.
    const int32_t voices[6] = {1, 2, 5, 1, 1, 1};
    for (int p = 0; p < 6; ++p) settings_.SetI32(kVoiceNumbers + 4 * p, voices[p]);
    MediaContext& c = Context();
    c = MediaContext{};
    // Returns at once. It also notes the two depth counters, which can be seen raised only from
    // inside a pause.
    c.delay = [this](int32_t ticks) {
      delays_.push_back(ticks);
      depthsDuringDelay_.push_back({SoundCallDepth, SoundWaitDepth});
    };
    c.tableWindow = [this] { return table_; };
    // Reads the member at each call, so a test may change gameKind_ after this point.
    c.gameKind = [this] { return gameKind_; };
    // A fixed seed makes the draws repeatable, so the tests that collect outcomes do not vary from
    // run to run.
    platform::SeedRandom(12345);
  }
  // The callbacks in the context hold `this`, so they go first. The player is destroyed while the
  // host is still running, and after the table window has lost its pointer to it.
  void TearDown() override {
    Context() = MediaContext{};
    GermanSuitsFlag = 0;
    platform::EnglishBuild = 0;
    gTablePlayer = nullptr;
    player_.reset();
    host::headless::Stop();
  }

  // Each call destroys the previous player, so a reference from an earlier call must not be used
  // again. The folders are set before Init, which looks for the library there; a null folder gives
  // a player without voices.
  SoundPlayerWin& MakePlayer(const SoundFolder* folder) {
    player_ = std::make_unique<SoundPlayerWin>();
    LibraryFolders folders;
    if (folder != nullptr) folders.installFolder = folder->Path();
    player_->SetFolders(folders);
    player_->Init(&settings_);
    gTablePlayer = player_.get();
    return *player_;
  }
  SoundPlayerWin& Player() { return MakePlayer(withPref_); }

  // The string ids of the waves the host was asked to play, in order.
  std::vector<int> PlayedIds() const {
    // A path ending in "12517.wav" becomes 12517; this works because SoundFolder names its files
    // by id.
    std::vector<int> ids;
    for (const auto& s : backend_->sounds()) {
      const std::string name = std::filesystem::path(s.path).stem().string();
      ids.push_back(std::stoi(name));
    }
    return ids;
  }

  static SoundFolder* withPref_;
  static SoundFolder* withoutPref_;
  host::headless::HeadlessBackend* backend_ = nullptr;
  host::WindowId table_ = 0;
  Preferences settings_;
  std::unique_ptr<SoundPlayerWin> player_;
  int gameKind_ = 0;
  std::vector<int32_t> delays_;
  // SoundCallDepth first, SoundWaitDepth second, one pair for each pause.
  std::vector<std::pair<int, int>> depthsDuringDelay_;
};

SoundFolder* SoundPlayerTest::withPref_ = nullptr;
SoundFolder* SoundPlayerTest::withoutPref_ = nullptr;

// ------------------------------------------------------------------ voices

struct VoiceCase {
  const char* name;
  int person;
  int gameKind;
  int32_t voiceOfPerson;  // stored for the person that speaks (after the Skat swap)
  int16_t variant;
  int16_t expected;
  int expectedSlot;
};

// Voices 1 to 3 use slots 0 to 2, voice 4 shares slot 2, and voices 5 to 7 use slots 3 to 5. Voice
// 2 for variant 1516 thus gives 1516 + 12000 - 1000 = 12516. Slot -1 means that no voice is
// applied.
TEST_F(SoundPlayerTest, VoicesTurnVariantsIntoStringIds) {
  const VoiceCase cases[] = {
      {"nobody says a plain line", -1, 0, 0, 1505, 1505, -1},
      {"nobody's call speaks as person 1", -1, 0, 2, 1516, 12516, 1},
      {"Skat seat 2 speaks with person 3's voice", 2, 0, 1, 1517, 11517, 0},
      {"four-player seat 2 keeps its own voice", 2, 1, 6, 1517, 2517, 4},
      {"voice 5 plays the variant itself", 0, 0, 5, 1517, 1517, 3},
      {"voice 4 counts as voice 3", 0, 0, 4, 1517, 13517, 2},
      {"voice 7", 1, 0, 7, 1018, 3018, 5},
      {"noises are spoken by nobody", 1, 0, 2, 1503, 1503, -1},
      {"an unknown voice number speaks as voice 1", 0, 0, 9, 1520, 11520, 0},
  };
  for (const VoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    gameKind_ = c.gameKind;
    // Works out whose setting will be read, so the case's voice is stored in the right place:
    // nobody counts as person 1, and Skat seat 2 as person 3.
    int speaker = c.person < 0 ? 1 : c.person;
    if (c.gameKind == 0 && speaker == 2) speaker = 3;
    settings_.SetI32(kVoiceNumbers + 4 * speaker, c.voiceOfPerson);
    SoundPlayerWin& player = Player();
    // A value no slot has, so a call that failed to write the slot would be seen.
    int slot = 99;
    EXPECT_EQ(player.ResolveVoice(c.variant, c.person, &slot), c.expected);
    EXPECT_EQ(slot, c.expectedSlot);
  }
}

TEST_F(SoundPlayerTest, DefaultSkatVoicesGiveSeatTwoVoiceOne) {
  Preferences defaults;
  defaults.SetDefaults();
  // Offset 12 is the entry of person 3, four bytes each, since person 3's voice is used for Skat
  // seat 2.
  settings_.SetI32(kVoiceNumbers + 12, defaults.I32(kVoiceNumbers + 12));
  SoundPlayerWin& player = Player();
  int slot = -1;
  EXPECT_EQ(player.ResolveVoice(1516, 2, &slot), 1516 + 10000);
  EXPECT_EQ(slot, 0);
}

// The shift applies to the base of each slot: slot 3 moves from 1000 to 6000, and 1517 in slot 0
// becomes 16517.
TEST_F(SoundPlayerTest, EnglishEditionAddsFiveThousand) {
  platform::EnglishBuild = 1;
  SoundPlayerWin& player = Player();
  int slot = -1;
  EXPECT_EQ(player.ResolveVoice(1517, 0, &slot), 11517 + 5000);
  EXPECT_EQ(player.voiceSet(0).language, 1);
  EXPECT_EQ(player.voiceSet(3).baseId, 6000);
}

TEST_F(SoundPlayerTest, VoiceSetsAreFilledForTheSixSlots) {
  SoundPlayerWin& player = Player();
  for (int s = 0; s < kVoiceSlots; ++s) {
    const VoiceSet& v = player.voiceSet(s);
    EXPECT_EQ(v.version, 100);
    // Built with an explicit length, so the code field needs no terminating zero.
    EXPECT_EQ(std::string(v.code, 4), "    ");
    EXPECT_EQ(v.slot, s);
    EXPECT_EQ(v.baseId, kBases[s]);
    EXPECT_EQ(v.quality, 1);
  }
}

// ------------------------------------------------------------------ variants

struct VariantCase {
  int16_t id;
  int room;  // -1 no table view
  bool extra;
  std::set<int> outcomes;
};

// Each case is drawn 3000 times and the set of results must match exactly, so both a variant that
// never comes and one that does not belong make it fail.
TEST_F(SoundPlayerTest, VariantsAreDrawnFromTheirLists) {
  // Most ids can also come out as themselves. 1515 cannot, being replaced by 1437, and 1549 draws
  // from the same list as 1517 but has 1558 as its plain form. For 1430 the list depends on the
  // room.
  const VariantCase cases[] = {
      {1022, -1, true, {1022, 1592}},
      {1027, -1, true, {1027, 1595}},
      {1018, -1, true, {1018}},
      {1430, -1, true, {1430}},
      {1430, 0, true, {1433, 1434, 1435, 1430}},
      {1430, 2, true, {1431, 1435, 1434, 1430}},
      {1430, 4, true, {1435, 1432, 1430}},
      {1430, 5, true, {1430}},
      {1500, -1, true, {1410, 1411, 1412, 1413, 1414, 1415, 1417, 1418, 1419, 1438, 1500}},
      {1513, -1, true, {1410, 1411, 1412, 1413, 1414, 1415, 1417, 1418, 1419, 1438, 1513}},
      {1501, -1, true, {1501, 1422}},
      {1501, -1, false, {1501}},
      {1503, -1, true, {1420, 1421, 1503}},
      {1503, -1, false, {1503}},
      {1505, -1, true, {1404, 1436, 1438, 1505}},
      {1506, -1, true, {1400, 1401, 1597, 1506}},
      {1510, -1, true, {1405, 1510}},
      {1512, -1, true, {1402, 1403, 1512}},
      {1515, -1, true, {1437}},
      {1516, -1, true, {1550, 1561, 1578, 1579, 1580, 1581, 1585, 1516}},
      {1517, -1, true, {1556, 1557, 1562, 1574, 1586, 1587, 1517}},
      {1549, -1, true, {1556, 1557, 1562, 1574, 1586, 1587, 1558}},
      {1533, -1, true, {1563, 1533}},
      {1565, -1, true, {1566, 1565}},
      {1607, -1, true, {1606, 1607}},
      {1784, -1, true, {1785, 1784}},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "id " << c.id << " room " << c.room);
    // These capture this round's case by reference, so they are set anew in each round before
    // anything is drawn.
    Context().hasTableView = [&c] { return c.room >= 0; };
    Context().roomBackground = [&c] { return c.room; };
    SoundPlayerWin& player = MakePlayer(c.extra ? withPref_ : withoutPref_);
    ASSERT_EQ(player.hasExtraVariants(), c.extra);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(player.ChooseVariant(c.id));
    EXPECT_EQ(seen, c.outcomes);
  }
}

TEST_F(SoundPlayerTest, EnglishHoldAnswerHasNoGermanOnlyVariant) {
  platform::EnglishBuild = 1;
  SoundPlayerWin& player = Player();
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(player.ChooseVariant(1516));
  // 1550 must be gone, while 1561 from the same list shows that variants are still drawn at all.
  EXPECT_EQ(seen.count(1550), 0u);
  EXPECT_EQ(seen.count(1561), 1u);
}

TEST_F(SoundPlayerTest, IdleCallDoesNotRepeatAVariantExceptThePlainCall) {
  SoundPlayerWin& player = Player();
  // The first draw has nothing to be compared with, so it is taken before the loop and counted
  // among the results.
  int previous = player.ChooseVariant(1599);
  std::set<int> seen = {previous};
  for (int i = 0; i < 3000; ++i) {
    const int next = player.ChooseVariant(1599);
    // The plain call 1599 may follow itself; 1552, 1553 and 1582 may not.
    if (next == previous) { EXPECT_EQ(next, 1599); }
    EXPECT_EQ(player.lastIdleVariant(), next);
    seen.insert(next);
    previous = next;
  }
  EXPECT_EQ(seen, (std::set<int>{1552, 1553, 1582, 1599}));
}

// ------------------------------------------------------------------ playing

struct LineCase {
  int16_t id;
  int person;
  int switchOffset;
  int stringId;
  std::vector<int32_t> pauses;
};

// Each line is played twice by the same player, first with its switch on and then with it off. The
// second pass works without a new Init, so the player consults the live settings at each call.
TEST_F(SoundPlayerTest, LinesPlayTheirStringAndPauseByTheirKind) {
  // Voices: person 0 -> 1 (base 11000), person 1 -> 2 (12000), Skat
  // person 2 -> person 3's voice 1.
  const LineCase cases[] = {
      {1502, 0, kSwitchRemarks, 11502, {40}},
      {1507, 1, kSwitchFun, 12507, {120}},
      {1509, -1, kSwitchTrickStart, 1509, {30}},
      {1514, 2, kSwitchRemarks, 11514, {80}},
      {1504, 0, kSwitchGameLost, 11504, {}},
      {1018, 1, kSwitchCalls, 12018, {80}},   // a bid: currentId 1018 is below 1500
      {1530, 1, kSwitchCalls, 12530, {50}},   // Kontra: below 1600
      {1501, -1, kSwitchShuffle, 1501, {60}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "id " << c.id);
    SoundPlayerWin& player = MakePlayer(withoutPref_);  // no extra noises: 1501 stays
    backend_->ClearRecordings();
    delays_.clear();
    ASSERT_TRUE(player.Play(c.id, c.person));
    // For example, 1507 spoken by person 1 with voice 2 gives 1507 + 12000 - 1000 = 12507.
    EXPECT_EQ(PlayedIds(), std::vector<int>{c.stringId});
    EXPECT_EQ(delays_, c.pauses);
    ASSERT_EQ(backend_->sounds().size(), 1u);
    EXPECT_TRUE(backend_->sounds()[0].notify);
    // The current id and the call depth are back at rest once Play returns, although the wave may
    // still be sounding.
    EXPECT_EQ(player.currentId(), -1);
    EXPECT_EQ(SoundCallDepth, 0);

    // The line's own switch silences it.
    settings_.SetI16(c.switchOffset, 0);
    backend_->ClearRecordings();
    delays_.clear();
    player.Play(c.id, c.person);
    EXPECT_TRUE(backend_->sounds().empty());
    EXPECT_TRUE(delays_.empty());
    // Switched on again because later cases share it: 1502 and 1514 both hang on the remarks
    // switch, 1018 and 1530 on the one for calls.
    settings_.SetI16(c.switchOffset, 1);
  }
}

// Play still reports true: a silenced line is not a failure.
TEST_F(SoundPlayerTest, MasterSwitchOffSilencesEverything) {
  SoundPlayerWin& player = Player();
  settings_.SetI32(kMasterSoundSwitch, 0);
  for (int16_t id : {1500, 1501, 1503, 1516, 1520, 1599}) EXPECT_TRUE(player.Play(id, 1));
  EXPECT_TRUE(backend_->sounds().empty());
  EXPECT_TRUE(delays_.empty());
}

TEST_F(SoundPlayerTest, WithoutALibraryThePlayerStaysSilent) {
  ::testing::internal::CaptureStderr();
  // The note is written while the player is set up, so capturing has to begin before this call.
  SoundPlayerWin& player = MakePlayer(nullptr);
  // One note says that the program plays without voices, and why.
  const std::string note = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1) << note;
  EXPECT_NE(note.find("keine Stimmen (Sounds.dll nicht gefunden in "), std::string::npos) << note;
  EXPECT_FALSE(player.voicesAvailable());
  EXPECT_FALSE(player.hasExtraVariants());
  EXPECT_TRUE(player.Play(1500, 0));
  EXPECT_TRUE(backend_->sounds().empty());
  EXPECT_EQ(platform::SoundLibrary(), nullptr);
}

TEST_F(SoundPlayerTest, TheLoadedLibraryServesTheResourceLayer) {
  SoundPlayerWin& player = Player();
  EXPECT_TRUE(player.voicesAvailable());
  ASSERT_NE(platform::SoundLibrary(), nullptr);
  EXPECT_NE(platform::GetPrefResource(platform::kPrefType, 1280), nullptr);
  // Destroying the player withdraws its library from the resource layer, so no pointer to it is
  // left behind.
  player_.reset();
  EXPECT_EQ(platform::SoundLibrary(), nullptr);
}

// Both counters must be 1 within the pause and 0 afterwards; the delay callback is the place where
// the raised values can be caught.
TEST_F(SoundPlayerTest, CountersAreRaisedDuringThePause) {
  SoundPlayerWin& player = Player();
  player.Play(1502, 0);
  ASSERT_EQ(depthsDuringDelay_.size(), 1u);
  EXPECT_EQ(depthsDuringDelay_[0], (std::pair<int, int>{1, 1}));
  EXPECT_EQ(SoundCallDepth, 0);
  EXPECT_EQ(SoundWaitDepth, 0);
}

TEST_F(SoundPlayerTest, AnnouncementsMayBeLedInAndUseTheGermanSuitLine) {
  GermanSuitsFlag = 1;
  SoundPlayerWin& player = Player();
  bool sawLeadIn = false, sawPlain = false;
  // The lead-in is left to chance, so the line is repeated until both forms can be expected to
  // have occurred.
  for (int round = 0; round < 40; ++round) {
    backend_->ClearRecordings();
    delays_.clear();
    player.Play(1519, 1);  // Herz: the Rot line with the German deck
    const std::vector<int> played = PlayedIds();
    ASSERT_FALSE(played.empty());
    // With the German deck the suit's variant moves up by 16, so 1519 becomes 1535, or 12535 in
    // person 1's voice. The announcement comes last whether or not a lead-in precedes it.
    EXPECT_EQ(played.back(), 12519 + 16);
    if (played.size() == 2) {
      sawLeadIn = true;
      EXPECT_EQ(played[0], 12584);
      EXPECT_EQ(delays_, (std::vector<int32_t>{70, 40}));
      // The announcement starts while the lead-in is still open and stops it, since the recorded
      // pause takes no time.
      EXPECT_TRUE(backend_->sounds()[0].stopped);
    } else {
      sawPlain = true;
      EXPECT_EQ(delays_, std::vector<int32_t>{40});
    }
  }
  EXPECT_TRUE(sawLeadIn);
  EXPECT_TRUE(sawPlain);
}

TEST_F(SoundPlayerTest, FrenchDeckAnnouncesTheFrenchSuit) {
  SoundPlayerWin& player = Player();
  player.Play(1521, 0);
  // Only the last wave is checked, because a lead-in may come before it.
  EXPECT_EQ(PlayedIds().back(), 11521);
}

TEST_F(SoundPlayerTest, ShuffleWaitsForTheDealingClipWhenAnimationsAreOn) {
  settings_.SetI16(kAnimationsSwitch, 1);
  // The library without extra variants keeps 1501 from turning into 1422, so the pauses belong to
  // one known line.
  SoundPlayerWin& player = MakePlayer(withoutPref_);
  player.Play(1501, -1);
  EXPECT_EQ(delays_, (std::vector<int32_t>{50, 60}));
  delays_.clear();
  settings_.SetI16(1806, 1);  // "ohne Mischen": no clip to wait for
  player.Play(1501, -1);
  EXPECT_EQ(delays_, std::vector<int32_t>{60});
}

TEST_F(SoundPlayerTest, ASecondLineStopsTheFirst) {
  SoundPlayerWin& player = Player();
  player.Play(1504, 0);
  // The device number identifies the wave being played; it is zero when none is open.
  const uint32_t first = player.device();
  EXPECT_NE(first, 0u);
  player.Play(1504, 1);
  ASSERT_EQ(backend_->sounds().size(), 2u);
  EXPECT_TRUE(backend_->sounds()[0].stopped);
  EXPECT_FALSE(backend_->sounds()[1].stopped);
  EXPECT_NE(player.device(), first);
  EXPECT_TRUE(host::IsWavePlaying());
}

// This noise is played synchronously: no completion notice is asked for, and when Play returns the
// host's clock has advanced by the length of the wave.
TEST_F(SoundPlayerTest, CardNoiseIsPlayedToItsEndAndClosed) {
  SoundPlayerWin& player = MakePlayer(withoutPref_);
  const uint32_t before = host::NowMs();
  player.Play(1503, 1);
  ASSERT_EQ(backend_->sounds().size(), 1u);
  EXPECT_FALSE(backend_->sounds()[0].notify);
  EXPECT_EQ(PlayedIds(), std::vector<int>{1503});
  EXPECT_EQ(host::NowMs() - before, backend_->sounds()[0].lengthMs);
  EXPECT_EQ(player.device(), 0u);
  EXPECT_FALSE(host::IsWavePlaying());
  EXPECT_TRUE(delays_.empty());
}

TEST_F(SoundPlayerTest, CompletionClosesTheLineAndLateNoticesAreIgnored) {
  host::SetTimer(table_, 1, 100);  // keeps the clock moving
  SoundPlayerWin& player = Player();
  player.Play(1504, 0);
  player.Play(1504, 1);  // replaces the first: its stop notice comes later
  const uint32_t current = player.device();
  ASSERT_NE(current, 0u);
  // Delivers the notice of the stopped first line. It belongs to a device that is no longer
  // current, so the second line must go on.
  host::headless::DispatchPending();
  EXPECT_EQ(player.device(), current);  // the old line's notice changed nothing
  EXPECT_FALSE(player.finished());

  // Bounded at 100 rounds of 100 ms, so a completion that never arrives ends in a failed check and
  // not in an endless loop.
  for (int i = 0; i < 100 && player.device() != 0; ++i) host::RunLoopFor(100);
  ASSERT_EQ(player.device(), 0u);
  EXPECT_TRUE(player.finished());
  // The last id is the string id with the voice applied, here person 1's 12504, not the 1504 that
  // was requested.
  EXPECT_EQ(player.lastId(), 12504);
  EXPECT_FALSE(host::IsWavePlaying());
}

// The library has a string for this line, so the player gets as far as opening the wave, and that
// failure is shown to the user. No device stays open.
TEST_F(SoundPlayerTest, MissingWaveFileShowsTheWavePlayersError) {
  SoundPlayerWin& player = Player();
  player.Play(kMissingVariant, 0);
  ASSERT_EQ(backend_->messageBoxes().size(), 1u);
  const auto& box = backend_->messageBoxes()[0].request;
  EXPECT_FALSE(box.text.empty());
  EXPECT_EQ(box.caption, "");
  EXPECT_EQ(box.icon, host::Icon::Stop);
  EXPECT_EQ(player.device(), 0u);
}

// Without a string there is no file to try, hence no message either. The voice has been applied by
// then, as the last id 11700 shows.
TEST_F(SoundPlayerTest, ALineTheLibraryLacksStaysSilent) {
  SoundPlayerWin& player = Player();
  player.Play(1700, 0);  // a four-player call the library does not carry
  EXPECT_TRUE(backend_->sounds().empty());
  EXPECT_TRUE(backend_->messageBoxes().empty());
  EXPECT_EQ(player.lastId(), 11700);
}

TEST_F(SoundPlayerTest, ProgramWideEntriesReachThePlayer) {
  // This goes past MakePlayer, so the table window knows no player here. The lambda is called on
  // the spot and needs no capture, since withPref_ is static.
  CreateSoundPlayer(&settings_, [] {
    LibraryFolders f;
    f.installFolder = withPref_->Path();
    return f;
  }());
  ASSERT_NE(ProgramSoundPlayer, nullptr);
  PlaySound(1504, 0);
  EXPECT_EQ(PlayedIds(), std::vector<int>{11504});
  EXPECT_TRUE(host::IsWavePlaying());
  StopSound();
  EXPECT_FALSE(host::IsWavePlaying());
  // Takes a finished string id, so neither a variant is drawn nor a voice added; 0 means success.
  EXPECT_EQ(PlayWave(11505, true), 0);
  EXPECT_EQ(PlayedIds().back(), 11505);
  DestroySoundPlayer();
  EXPECT_EQ(ProgramSoundPlayer, nullptr);
  PlaySound(1504, 0);  // without a player: nothing
  // The two are 11504 and 11505; the recording still includes the stopped wave, and the call
  // without a player added none.
  EXPECT_EQ(backend_->sounds().size(), 2u);
}

// ------------------------------------------------------------------ the built library

TEST_F(SoundPlayerTest, BuiltLibraryNamesASpokenWaveForEveryTableLine) {
  const std::filesystem::path data = media::testing::DataDir();
  if (!std::filesystem::exists(data / "Sounds.dll")) GTEST_SKIP() << "built without espeak-ng";
  std::string error;
  const auto library = LibraryFile::Open(data / "Sounds.dll", &error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_TRUE(library->HasData(FourCC("PREF"), 1280));
  // Every string names a wave file that the build made.
  const std::vector<int> ids = library->Ids(kTypeString);
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    // The id comes from the library's own list, so the optional can be dereferenced without a
    // check.
    const std::string name(*library->String(id));
    std::string path = (data / name).string();
    // The strings carry backslashes, which have to become slashes before the file can be found
    // under this path.
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    EXPECT_GT(host::detail::WaveFileLengthMs(path), 0u) << id << " " << name;
  }
  // The lines of the Skat table in every voice, the noises once.
  for (int v : {1018, 1264, 1500, 1502, 1505, 1516, 1517, 1519, 1535, 1530, 1532, 1584, 1599}) {
    // Thirteen lines in six voices, 78 strings in all; the noises below are looked up once, under
    // their plain ids.
    for (int base : kBases) EXPECT_TRUE(library->String(v + base - 1000).has_value()) << v << " " << base;
  }
  for (int noise : {1420, 1421, 1422, 1501, 1503}) EXPECT_TRUE(library->String(noise).has_value()) << noise;

  // The player finds it there and plays a real wave.
  settings_.SetI32(kVoiceNumbers, 1);
  SoundFolder* none = nullptr;
  // Makes a player without a library and ties it to the table window. The folder is set
  // afterwards, and a second Init then has to pick up the library.
  SoundPlayerWin& player = MakePlayer(none);
  LibraryFolders folders;
  folders.installFolder = data;
  player.SetFolders(folders);
  player.Init(&settings_);
  ASSERT_TRUE(player.voicesAvailable());
  EXPECT_TRUE(player.hasExtraVariants());
  player.Play(1509, 0);
  ASSERT_EQ(backend_->sounds().size(), 1u);
  // Spoken text lasts longer than this, so an empty or truncated wave would not pass.
  EXPECT_GT(backend_->sounds()[0].lengthMs, 200u);
  EXPECT_TRUE(backend_->messageBoxes().empty());
}

}  // namespace
}  // namespace media
