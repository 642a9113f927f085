// The file menu's game commands inside the program, headless: "Sichern
// als" writes a file that "Öffnen" reads back, "Sichern" asks for a name
// only while the document has none, refused and cancelled opens change
// nothing, and a save never leaves a half-written file behind.
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "brain/brain_image.h"
#include "frame/document_commands.h"
#include "frame/environment.h"
#include "frame_fixture.h"
#include "../platform/test_support.h"
#include "game/auction.h"
#include "game/game_document.h"
#include "game/saved_game.h"
#include "game/saved_game_check.h"
#include "game/skat_game.h"
#include "host/keys.h"
#include "host/text.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "platform/core/rule_records.h"
#include "skat_player/situation.h"
#include "skat_player/skat_brain.h"
#include "ui/skat_table/skat_table_view.h"
#include "ui/skat_table/skat_table_window.h"
#include "game/score_sheet.h"
#include "host/headless/headless.h"

namespace frame_test {
namespace {

using platform::Preferences;

// Everything of the running Skat game that a saved game carries.
struct GameBytes {
  std::vector<uint8_t> sheet, situation, gameBytes, brain, logs, playState, deal;
  bool operator==(const GameBytes&) const = default;
  static GameBytes Of(game::SkatGame& g, const game::GameDocument& doc) {
    GameBytes s;
    if (platform::Handle h = g.scoreSheet()) s.sheet.assign(h, h + platform::GetHandleSize(h));
    s.situation.resize(skat_player::kSituationSize);
    skat_player::ToBytes(g.situation(),
                         std::span<uint8_t, skat_player::kSituationSize>(s.situation.data(), skat_player::kSituationSize));
    s.gameBytes.resize(game::kGameBytesSize);
    g.WriteGameBytes(s.gameBytes.data());
    s.brain.resize(brain::kCoreImageSize);
    brain::WriteCoreImage(*g.brain(), s.brain.data());
    s.logs.resize(brain::kLogsImageSize);
    brain::WriteLogs(*g.brain(), s.logs.data());
    s.playState.resize(skat_player::kSkatBlockSize);
    skat_player::WriteSkatBlock(*g.brain(), s.playState.data());
    s.deal.assign(doc.deal().bytes(), doc.deal().bytes() + game::DealRecord::kSize);
    return s;
  }
};

// Names the first differing byte of each part that differs.
::testing::AssertionResult SameGame(const GameBytes& a, const GameBytes& b) {
  std::string diff;
  const auto part = [&](const char* name, const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
    if (x == y) return;
    size_t i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
    diff += std::string(name) + " differs at byte " + std::to_string(i) + " (sizes " + std::to_string(x.size()) +
            ", " + std::to_string(y.size()) + "); ";
  };
  part("score sheet", a.sheet, b.sheet);
  part("situation", a.situation, b.situation);
  part("game bytes", a.gameBytes, b.gameBytes);
  part("computer player", a.brain, b.brain);
  part("played-card logs", a.logs, b.logs);
  part("play state", a.playState, b.playState);
  part("deal record", a.deal, b.deal);
  if (diff.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
  const std::string s = ReadFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DocumentCommands : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    BeforeStart();
    StartProgram();
    ASSERT_NE(frame::GameDocument, nullptr);
    ASSERT_NE(frame::SkatGameObject, nullptr);
    ASSERT_TRUE(frame::SkatGameObject->hasSituation());
    ASSERT_NE(frame::SkatGameObject->brain(), nullptr);
    games_ = folders_.root() / "games";
    fs::create_directories(games_);
    seed_ = 11;
    frame::SkatGameObject->SetRandomSource([this] {
      seed_ = seed_ * 1103515245u + 12345u;
      return seed_ >> 8;
    });
    frame::SkatGameObject->SetComputerSeats(true, true, true);
  }

  virtual void BeforeStart() {}
  game::SkatGame& skat() { return *frame::SkatGameObject; }
  frame::GameDocumentWin& document() { return *frame::GameDocument; }
  Preferences& settings() { return *platform::ProgramSettings(); }
  GameBytes State() { return GameBytes::Of(skat(), document()); }

  // Deals until a game is declared and plays `tricks` tricks of it.
  void PlayInto(int tricks) {
    for (int tries = 0;; ++tries) {
      ASSERT_LT(tries, 200) << "no game was declared";
      skat().NewDeal(false);
      const game::AuctionResult a = game::RunAuction(skat(), [](const game::AuctionTurn&) { return 0; });
      if (game::FinishAuction(skat(), a) == game::DealOutcome::kDeclared) break;
    }
    skat().BeginPlay();
    SitTableInPlay();
    PlayTricks(tricks);
  }
  // The table as it is while a game is played at it: in the play phase,
  // its settings applied to the game, the person's seat without a
  // computer's bid limit.
  void SitTableInPlay() {
    ASSERT_NE(view(), nullptr);
    view()->SetPhaseByte(ui::kPhasePlaying);
    StartTable();
    skat().setBidLimit(0, 0);
  }
  ui::SkatTableView* view() { return dynamic_cast<ui::SkatTableView*>(ui::WindowObjectTable[ui::kSlotTable]); }
  // The table applies the settings to the game it starts on (the seats'
  // kinds and styles).
  void StartTable() {
    ASSERT_NE(view(), nullptr);
    view()->StartTable();
  }
  void PlayTricks(int tricks) {
    for (int t = 0; t < tricks && !skat().IsGameOver(); ++t) {
      skat().StartTrick(true);
      int seat = skat().situation().leader;
      for (int k = 0; k < 3; ++k, seat = (seat + 1) % 3) skat().PlayComputerSeat(seat);
      skat().EndTrick();
    }
  }

  // The menu command as the main window receives it.
  void Command(int id) { frame::DoMenuCommand(ui::MainWindow, id, 0); }

  // Saves the running game under `name` in the games folder through
  // "Sichern als" and answers the path.
  fs::path SaveAs(const std::string& name) {
    const fs::path path = games_ / name;
    backend().QueueFileAnswer(path.string());
    Command(frame::kCmdSaveAs);
    return path;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : backend_->messageBoxes()) texts.push_back(box.request.text);
    return texts;
  }

  fs::path games_;
  uint32_t seed_ = 0;
};

// ---------------------------------------------------------------- round trip

class SaveAsAndOpen : public DocumentCommands, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveAsAndOpen, OpenBringsBackTheGameAndTheSettingsBlockAsTheReadRuleSays) {
  const bool shift = GetParam();
  PlayInto(3);
  // Values in the part of the settings a file always carries, in the
  // statistics part (taken only with Shift), and the kept fields.
  settings().SetPlayerName(1, "Gerda");
  settings().SetI32(Preferences::kCapitalTenths, 4321);
  settings().SetI32(Preferences::kSkatStatistics + 8, 77);
  settings().SetI16(Preferences::kSavedGameKeeps, 5);
  settings().SetI16(Preferences::kRoomSize, 1);
  settings().SetU8(Preferences::kKeptOnLoad + 3, 9);

  // Opening starts the table on the game it reads: the game as saved is
  // the game with the table started on it.
  StartTable();
  const fs::path path = SaveAs("Runde.dat");
  // As saved, with the table phase the save stored.
  const GameBytes saved = State();
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(document().fileName(), path.string());
  EXPECT_EQ(ui::GameChanged, 0);
  ASSERT_EQ(backend().fileDialogs().size(), 1u);
  EXPECT_TRUE(backend().fileDialogs()[0].save);
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Runde.dat"});

  // The game goes on and the settings change.
  PlayTricks(2);
  settings().SetPlayerName(1, "Otto");
  settings().SetI32(Preferences::kCapitalTenths, 99);
  settings().SetI32(Preferences::kSkatStatistics + 8, 1234);
  settings().SetI16(Preferences::kSavedGameKeeps, 6);
  settings().SetI16(Preferences::kRoomSize, 2);
  settings().SetU8(Preferences::kKeptOnLoad + 3, 4);
  ASSERT_NE(State(), saved);

  backend().QueueFileAnswer(path.string());
  host::headless::HoldKey(host::kKeyShift, shift);
  Command(frame::kCmdOpen);
  host::headless::HoldKey(host::kKeyShift, false);

  EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
  EXPECT_TRUE(SameGame(State(), saved));
  EXPECT_EQ(document().fileName(), path.string());
  std::string title;
  skat().GetTitle(title);
  EXPECT_EQ(title, path.string());
  EXPECT_EQ(ui::GameOpen, 1);
  EXPECT_EQ(ui::GameChanged, 0);
  // The part of the settings every file carries comes from the file.
  EXPECT_EQ(settings().PlayerName(1), "Gerda");
  EXPECT_EQ(settings().I32(Preferences::kCapitalTenths), 4321);
  // The statistics come from the file only with Shift held.
  EXPECT_EQ(settings().I32(Preferences::kSkatStatistics + 8), shift ? 77 : 1234);
  // Kept whatever the file holds.
  EXPECT_EQ(settings().I16(Preferences::kSavedGameKeeps), 6);
  EXPECT_EQ(settings().I16(Preferences::kRoomSize), 2);
  EXPECT_EQ(settings().U8(Preferences::kKeptOnLoad + 3), 4);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutShift, SaveAsAndOpen, ::testing::Bool());

TEST_F(DocumentCommands, SaveAsMovesTheLiveDocumentToTheNewFileAndTheRecordingGoesOn) {
  PlayInto(1);
  const fs::path first = SaveAs("Eins.dat");
  const fs::path second = SaveAs("Zwei.dat");
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  EXPECT_EQ(document().fileName(), second.string());
  // The tricks played after the move are recorded into the new document.
  PlayTricks(1);
  StartTable();
  const GameBytes later = State();
  Command(frame::kCmdSave);
  EXPECT_EQ(backend().fileDialogs().size(), 2u);
  PlayTricks(2);
  backend().QueueFileAnswer(second.string());
  Command(frame::kCmdOpen);
  EXPECT_TRUE(SameGame(State(), later));
}

// ---------------------------------------------------------------- Save

TEST_F(DocumentCommands, SaveWithoutAFileAsksForOneAndThenWritesIntoIt) {
  PlayInto(2);
  ASSERT_FALSE(document().fileOpen());
  std::string title;
  skat().GetTitle(title);
  EXPECT_EQ(title, "...");

  const fs::path path = games_ / "Skat.dat";
  backend().QueueFileAnswer(path.string());
  Command(frame::kCmdSave);
  ASSERT_EQ(backend().fileDialogs().size(), 1u);
  const host::headless::FileDialogRecord& dialog = backend().fileDialogs()[0];
  EXPECT_TRUE(dialog.save);
  EXPECT_EQ(dialog.request.fileName, "Skat.dat");
  EXPECT_EQ(dialog.request.defaultExtension, "dat");
  ASSERT_FALSE(dialog.request.filters.empty());
  EXPECT_EQ(dialog.request.filters[0].description, "Spieldatei");
  EXPECT_EQ(dialog.request.filters[0].patterns, "*.dat");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(document().fileName(), path.string());
  EXPECT_EQ(ui::GameChanged, 0);

  // The next save writes the same file without asking.
  const std::vector<uint8_t> before = Bytes(path);
  PlayTricks(1);
  ui::GameChanged = 1;
  Command(frame::kCmdSave);
  EXPECT_EQ(backend().fileDialogs().size(), 1u);
  EXPECT_NE(Bytes(path), before);
  EXPECT_EQ(ui::GameChanged, 0);
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Skat.dat"});
}

TEST_F(DocumentCommands, SaveWhoseFileDialogIsCancelledWritesNothing) {
  PlayInto(1);
  ui::GameChanged = 1;
  backend().QueueFileAnswer(std::nullopt);
  Command(frame::kCmdSave);
  EXPECT_EQ(backend().fileDialogs().size(), 1u);
  EXPECT_FALSE(document().fileOpen());
  EXPECT_EQ(ui::GameChanged, 1);
  EXPECT_TRUE(FolderEntries(games_).empty());
}

// ---------------------------------------------------------------- cancelling

TEST_F(DocumentCommands, CancelledDialogsChangeNothing) {
  PlayInto(2);
  const fs::path path = SaveAs("Stand.dat");
  PlayTricks(1);
  ui::GameChanged = 1;
  const GameBytes state = State();
  const std::vector<uint8_t> settingsBefore(settings().Bytes(), settings().Bytes() + Preferences::kRecordSize);
  const std::vector<uint8_t> fileBefore = Bytes(path);
  frame::GameDocumentWin* live = frame::GameDocument;

  for (const int command : {frame::kCmdOpen, frame::kCmdSaveAs}) {
    SCOPED_TRACE(command);
    backend().QueueFileAnswer(std::nullopt);
    Command(command);
    EXPECT_EQ(frame::GameDocument, live);
    EXPECT_EQ(document().fileName(), path.string());
    EXPECT_TRUE(SameGame(State(), state));
    EXPECT_EQ(std::vector<uint8_t>(settings().Bytes(), settings().Bytes() + Preferences::kRecordSize), settingsBefore);
    EXPECT_EQ(ui::GameChanged, 1);
    EXPECT_EQ(ui::GameOpen, 1);
  }
  EXPECT_EQ(backend().fileDialogs().size(), 3u);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(Bytes(path), fileBefore);
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Stand.dat"});
}

// ---------------------------------------------------------------- refused files

struct BadFile {
  const char* name;
  // Makes the bad file from a good one.
  std::vector<uint8_t> (*make)(std::vector<uint8_t>);
  const char* message;  // a part of the stop alert's text
  bool endsTheProgram;
};

constexpr const char* kDamagedText = "besch\xE4\x64igt oder unvollst\xE4ndig";
constexpr const char* kUnknownText = "diese Datenstrukturen kenne ich nicht";
// Version word, deal record, tag: the Skat score sheet's length follows.
constexpr size_t kSheetLengthAt = 4 + 138 + 8;

std::vector<uint8_t> CutTo(std::vector<uint8_t> b, size_t n) {
  b.resize(n);
  return b;
}

uint32_t Word32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Where the computer player's image and the competition's pairing list
// start in a Skat file.
size_t BrainAt(const std::vector<uint8_t>& b) { return kSheetLengthAt + 4 + Word32(b, kSheetLengthAt) + 250 + 160; }
size_t PairingsAt(const std::vector<uint8_t>& b) {
  size_t at = BrainAt(b) + 2556;
  for (int log = 0; log < 4; ++log) at += 4 + Word32(b, at);
  return at + 240 + 132;
}

constexpr const char* kComputerPlayerPart = "\nBesch\xE4" "digter Teil: die Daten der Computerspieler";
constexpr const char* kCompetitionPart = "\nBesch\xE4" "digter Teil: die Daten von Liga und Pokal";

const BadFile kBadFiles[] = {
    {"Empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }, kDamagedText, false},
    {"CutInTheVersion", [](std::vector<uint8_t> b) { return CutTo(b, 3); }, kDamagedText, false},
    {"CutInTheDealRecord", [](std::vector<uint8_t> b) { return CutTo(b, 70); }, kDamagedText, false},
    {"CutInTheGameBlock", [](std::vector<uint8_t> b) { return CutTo(b, 2000); }, kDamagedText, false},
    {"CutInTheSettings",
     // The settings block (marker and 3528 bytes) ends the file; 1000 of
     // the 2586 bytes always read are left.
     [](std::vector<uint8_t> b) { return CutTo(b, b.size() - 3528 + 1000); }, kDamagedText, false},
    {"UnknownGameTag",
     [](std::vector<uint8_t> b) {
       b[4 + 138] = 'X';
       return b;
     },
     kDamagedText, false},
    {"NegativeSheetLength",
     [](std::vector<uint8_t> b) {
       b[kSheetLengthAt + 3] = 0x80;
       return b;
     },
     kDamagedText, false},
    {"SheetLengthPastTheEnd",
     [](std::vector<uint8_t> b) {
       b[kSheetLengthAt + 2] = 0x7F;
       return b;
     },
     kDamagedText, false},
    {"ComputerPlayerHandCardOutOfRange",
     // A stored hand card (0x05 when a hand holds it) made 0xFF.
     [](std::vector<uint8_t> b) {
       const size_t seats = BrainAt(b) + 780;
       size_t at = 0;
       for (size_t i = 0; i < 3 * 320; ++i) {
         if (i % 320 < 12 && b[seats + i] != 0 && (at == 0 || b[seats + i] == 0x05)) at = seats + i;
       }
       b[at] = 0xFF;
       return b;
     },
     kComputerPlayerPart, false},
    {"PairingOfAPlayerOutsideThePlayerList",
     [](std::vector<uint8_t> b) {
       const size_t at = PairingsAt(b);
       // One pairing (match day 1, players 0..2 and 7) and its empty sheet
       // in place of an empty pairing list.
       std::vector<uint8_t> list = {27, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 2, 0, 7, 0};
       list.resize(4 + 27, 0);
       list.insert(list.end(), {0, 0, 0, 0});
       b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
       b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), list.begin(), list.end());
       return b;
     },
     kCompetitionPart, false},
    {"UnknownVersion",
     [](std::vector<uint8_t> b) {
       b[0] = 99;
       return b;
     },
     kUnknownText, true},
    {"BigEndianVersion110",
     [](std::vector<uint8_t> b) {
       b[0] = 0, b[1] = 0, b[2] = 0, b[3] = 0x6E;
       return b;
     },
     "auf dem anderen System konvertiert", false},
};

class RefusedFile : public DocumentCommands, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedFile, IsRefusedWithItsMessageAndChangesNothing) {
  const BadFile& bad = GetParam();
  PlayInto(2);
  const fs::path good = SaveAs("Gut.dat");
  const fs::path path = games_ / "Schlecht.dat";
  WriteBytes(path, bad.make(Bytes(good)));
  // The game goes on after the save; what the refused file holds must not
  // reach it.
  PlayTricks(1);
  settings().SetPlayerName(1, "Otto");
  ui::GameChanged = 1;
  StartTable();
  const GameBytes state = State();
  const std::vector<uint8_t> settingsBefore(settings().Bytes(), settings().Bytes() + Preferences::kRecordSize);
  frame::GameDocumentWin* live = frame::GameDocument;
  backend().ClearRecordings();

  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "with Shift" : "without Shift");
    backend().QueueFileAnswer(path.string());
    host::headless::HoldKey(host::kKeyShift, shift);
    Command(frame::kCmdOpen);
    host::headless::HoldKey(host::kKeyShift, false);

    const std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(bad.message), std::string::npos) << texts[0];
    EXPECT_EQ(backend().messageBoxes()[0].request.icon, host::Icon::Stop);
    EXPECT_EQ(platform::QuitRequested(), bad.endsTheProgram);
    platform::QuitRequest = 0;
    backend().ClearRecordings();

    EXPECT_TRUE(SameGame(State(), state));
    EXPECT_EQ(std::vector<uint8_t>(settings().Bytes(), settings().Bytes() + Preferences::kRecordSize), settingsBefore);
    EXPECT_EQ(frame::GameDocument, live);
    EXPECT_EQ(document().fileName(), good.string());
    std::string title;
    skat().GetTitle(title);
    EXPECT_EQ(title, good.string());
    EXPECT_EQ(ui::GameOpen, 1);
    EXPECT_EQ(ui::GameChanged, 1);
    EXPECT_EQ(frame::NotRestoring, 1);
  }
  // The next save still goes into the document's own file.
  Command(frame::kCmdSave);
  EXPECT_TRUE(backend().fileDialogs().empty());
  backend().QueueFileAnswer(good.string());
  Command(frame::kCmdOpen);
  EXPECT_TRUE(SameGame(State(), state));
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- safe replacing

// What the program takes in or stands in, it writes so that it opens
// again: a table without a phase (-1, kept in the table's phase byte), and
// a file of this program that carries no game block.
TEST_F(DocumentCommands, WhatIsAcceptedIsSavedSoThatItOpensAgain) {
  struct Case {
    const char* name;
    std::function<fs::path()> make;  // answers the file to open
  };
  const Case cases[] = {
      {"a table without a phase",
       [this] {
         view()->SetPhaseByte(static_cast<uint8_t>(-1));
         return SaveAs("OhnePhase.dat");
       }},
      {"a file without a game block",
       [this] {
         PlayInto(2);
         StartTable();
         const fs::path saved = SaveAs("MitSpiel.dat");
         game::SavedGameImage image;
         const std::vector<uint8_t> bytes = Bytes(saved);
         EXPECT_EQ(game::ParseGameFile(bytes, true, image), game::ReadResult::Ok);
         image.gameBlock = -1;
         image.deal.SetGameKind(0xFF);
         const fs::path path = games_ / "OhneSpiel.dat";
         WriteBytes(path, game::SerializeGameFile(image));
         return path;
       }},
  };
  // A file without a game block whose deal record names a game (saved
  // again, it would take the running table's block, which is not the
  // deal's) is refused, naming the deal.
  {
    PlayInto(1);
    StartTable();
    game::SavedGameImage image;
    ASSERT_EQ(game::ParseGameFile(Bytes(SaveAs("Skat.dat")), true, image), game::ReadResult::Ok);
    image.gameBlock = -1;
    image.deal.SetGameKind(0);
    const fs::path path = games_ / "OhneBlock.dat";
    WriteBytes(path, game::SerializeGameFile(image));
    game::SavedGameImage parsed;
    game::FilePart part = game::FilePart::None;
    EXPECT_EQ(game::ParseGameFile(Bytes(path), true, parsed, &part), game::ReadResult::Damaged);
    EXPECT_EQ(part, game::FilePart::DealRecord);
    backend().ClearRecordings();
    backend().QueueFileAnswer(path.string());
    Command(frame::kCmdOpen);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("der Verlauf des laufenden Spiels"), std::string::npos) << BoxTexts()[0];
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path first = c.make();
    backend().ClearRecordings();
    backend().QueueFileAnswer(first.string());
    Command(frame::kCmdOpen);
    ASSERT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    const fs::path again = SaveAs(std::string("Wieder-") + first.filename().string());
    game::SavedGameImage image;
    game::FilePart part = game::FilePart::None;
    EXPECT_EQ(game::ParseGameFile(Bytes(again), true, image, &part), game::ReadResult::Ok)
        << game::FilePartName(part) << ": " << game::LastCheckDetail();
    backend().ClearRecordings();
    backend().QueueFileAnswer(again.string());
    Command(frame::kCmdOpen);
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
  }
}

// The folder for game files that cannot be used (here a file in its
// place): the dialog starts in the home folder, and a note says why.
TEST_F(DocumentCommands, AnUnusableGamesFolderIsNamedBeforeTheDialog) {
  const std::string data = frame::UserDataFolder();
  ASSERT_FALSE(data.empty());
  const fs::path file = fs::path(data).parent_path();  // without the final slash
  std::error_code ec;
  fs::remove_all(file, ec);
  { std::ofstream(file, std::ios::binary) << "x"; }
  ASSERT_TRUE(fs::is_regular_file(file));
  backend().ClearRecordings();
  backend().QueueFileAnswer(std::nullopt);
  Command(frame::kCmdSaveAs);
  ASSERT_EQ(backend().fileDialogs().size(), 1u);
  const std::string folder = backend().fileDialogs()[0].request.folder;
  EXPECT_NE(folder.find("home"), std::string::npos) << folder;
  EXPECT_EQ(folder.find("mirvol-skat"), std::string::npos) << folder;
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts()[0].find(file.string()), std::string::npos) << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find(std::strerror(ENOTDIR)), std::string::npos) << BoxTexts()[0];
  fs::remove(file, ec);
}

TEST_F(DocumentCommands, SavesLeaveNoTemporaryFile) {
  PlayInto(1);
  const fs::path path = SaveAs("Skat.dat");
  for (int i = 0; i < 3; ++i) {
    PlayTricks(1);
    Command(frame::kCmdSave);
  }
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Skat.dat"});
  EXPECT_EQ(backend().fileDialogs().size(), 1u);
}

TEST_F(DocumentCommands, SaveThatCannotWriteItsTemporaryFileKeepsTheOldFile) {
  PlayInto(1);
  const fs::path path = SaveAs("Skat.dat");
  const std::vector<uint8_t> old = Bytes(path);
  // The temporary name is taken by a folder, so that nothing can be
  // written beside the file.
  fs::create_directory(games_ / "Skat.dat.tmp");
  PlayTricks(2);
  ui::GameChanged = 1;
  EXPECT_FALSE(frame::SaveGame());
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(ui::GameChanged, 1);
  EXPECT_EQ(document().fileName(), path.string());
  // A failed save does not pass in silence.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(backend().messageBoxes()[0].request.caption, "GetLastError");
}

// Lets no file grow past `bytes` while it lives (writes beyond fail).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(DocumentCommands, SaveCutOffHalfWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
  PlayInto(1);
  const fs::path path = SaveAs("Skat.dat");
  const std::vector<uint8_t> old = Bytes(path);
  ASSERT_GT(old.size(), 4096u);
  PlayTricks(2);
  ui::GameChanged = 1;
  bool saved = true;
  {
    FileSizeLimit limit(4096);
    saved = frame::SaveGame();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Skat.dat"});
  EXPECT_EQ(ui::GameChanged, 1);
  // Once it can be written, the same save goes through.
  EXPECT_TRUE(frame::SaveGame());
  EXPECT_NE(Bytes(path), old);
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Skat.dat"});
}

TEST_F(DocumentCommands, SaveAsIntoAMissingFolderKeepsTheLiveDocument) {
  PlayInto(1);
  const fs::path path = SaveAs("Skat.dat");
  frame::GameDocumentWin* live = frame::GameDocument;
  backend().QueueFileAnswer((games_ / "fehlt" / "Neu.dat").string());
  EXPECT_FALSE(frame::SaveGameAs());
  EXPECT_EQ(frame::GameDocument, live);
  EXPECT_EQ(document().fileName(), path.string());
  EXPECT_FALSE(fs::exists(games_ / "fehlt"));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], frame::SystemErrorText(ENOENT));
  EXPECT_EQ(FolderEntries(games_), std::vector<std::string>{"Skat.dat"});
}

// A saved game that may not be written (read-only, the folder writable)
// is not replaced, neither by "Sichern als" over it nor by "Sichern" into
// the document's own file: the system's reason shows and the file stays.
TEST_F(DocumentCommands, AReadOnlyGameFileIsNotReplaced) {
  PlayInto(1);
  const fs::path own = SaveAs("Eigen.dat");
  const fs::path other = SaveAs("Fremd.dat");
  SaveAs("Eigen.dat");
  // A person's folder, the files in it marked read-only.
  for (const fs::path& p : {folders_.root(), games_}) fs::permissions(p, fs::perms::all);
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const fs::path& p : {own, other}) fs::permissions(p, readOnly);
  const std::vector<uint8_t> ownBefore = Bytes(own), otherBefore = Bytes(other);
  PlayTricks(2);
  ui::GameChanged = 1;
  frame::GameDocumentWin* live = frame::GameDocument;
  struct Step {
    const char* name;
    std::function<bool()> save;
  };
  const Step steps[] = {
      {"Sichern als", [&] { backend().QueueFileAnswer(other.string()); return frame::SaveGameAs(); }},
      {"Sichern", [] { return frame::SaveGame(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    backend().ClearRecordings();
    bool saved = true;
    {
      platform::testing::ScopedUnprivileged asNobody;
      saved = step.save();
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], frame::SystemErrorText(EACCES));
    EXPECT_EQ(Bytes(own), ownBefore);
    EXPECT_EQ(Bytes(other), otherBefore);
    EXPECT_EQ(frame::GameDocument, live);
    EXPECT_EQ(document().fileName(), own.string());
    EXPECT_EQ(ui::GameChanged, 1);
    EXPECT_EQ(FolderEntries(games_), (std::vector<std::string>{"Eigen.dat", "Fremd.dat"}));
  }
  // Writable again, the same save goes through.
  fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(frame::SaveGame());
  EXPECT_NE(Bytes(own), ownBefore);
}

}  // namespace
}  // namespace frame_test

// ---------------------------------------------------------------- the table's phase

namespace frame_test {
namespace {

// The game as far as `phase` takes it: nothing dealt (ready, at the
// reception), dealt (bidding), bid (declaration), two tricks into play
// (play), played out (game over).
struct PhaseCase {
  int phase;
  const char* name;
};

class SavedPhase : public DocumentCommands, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(SavedPhase, ComesBackAtTheTable) {
  const int phase = GetParam().phase;
  switch (phase) {
    case ui::kPhaseBidding:
      skat().NewDeal(false);
      break;
    case ui::kPhaseDeclaring:
      skat().NewDeal(false);
      game::RunAuction(skat(), [](const game::AuctionTurn&) { return 0; });
      break;
    case ui::kPhasePlaying:
      PlayInto(2);
      break;
    case ui::kPhaseGameOver:
      PlayInto(10);
      ASSERT_TRUE(skat().IsGameOver());
      break;
    default:
      break;
  }
  view()->SetPhaseByte(phase);
  const fs::path path = SaveAs(std::string(GetParam().name) + ".dat");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(document().deal().tablePhase(), phase);

  // Another phase meanwhile; opening the file brings the stored one back
  // to the new table, which shows the game from the file.
  view()->SetPhaseByte(phase == ui::kPhaseReady ? ui::kPhaseGameOver : ui::kPhaseReady);
  const host::WindowId before = ui::TableWindow;
  backend().QueueAnswer(host::Answer::No);  // the running game is not saved
  backend().QueueFileAnswer(path.string());
  Command(frame::kCmdOpen);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), phase);
  EXPECT_EQ(ui::GameChanged, 0);
  EXPECT_TRUE(host::IsVisible(ui::TableWindow));
  EXPECT_EQ(ui::WindowTable[ui::kSlotTable], ui::TableWindow);
  (void)before;
  // Saved again at once, the file stores the same phase.
  Command(frame::kCmdSave);
  EXPECT_EQ(document().deal().tablePhase(), phase);
}

INSTANTIATE_TEST_SUITE_P(Phases, SavedPhase,
                         ::testing::Values(PhaseCase{ui::kPhaseReady, "Ready"}, PhaseCase{ui::kPhaseBidding, "Bidding"},
                                           PhaseCase{ui::kPhaseDeclaring, "Declaring"},
                                           PhaseCase{ui::kPhasePlaying, "Playing"},
                                           PhaseCase{ui::kPhaseGameOver, "GameOver"},
                                           PhaseCase{ui::kPhaseReception, "Reception"}),
                         [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// Plays the game to its end from wherever it stands, the current trick
// first; answers the leader of every trick after the first one played.
std::vector<int> PlayToTheEnd(game::SkatGame& g) {
  std::vector<int> leaders;
  bool inTrick = true;
  while (!g.IsGameOver()) {
    if (!inTrick) g.StartTrick(true);
    inTrick = false;
    int seat = g.situation().leader;
    for (int k = 0; k < 3; ++k, seat = (seat + 1) % 3) {
      if (g.situation().trickCard[size_t(seat)] == 0) g.PlayComputerSeatNext(seat);
    }
    g.EndTrick();
    leaders.push_back(g.situation().leader);
  }
  return leaders;
}

TEST_F(DocumentCommands, SavedInTheMiddleOfATrickTheSameGameGoesOn) {
  PlayInto(3);
  ASSERT_FALSE(skat().IsGameOver());
  // The leader of the fourth trick has played its card.
  skat().StartTrick(true);
  const int leader = skat().situation().leader;
  skat().PlayComputerSeatNext(leader);
  ASSERT_NE(skat().situation().trickCard[size_t(leader)], 0);
  StartTable();
  const fs::path path = SaveAs("Mitten.dat");
  const uint32_t seed = seed_;

  // As it goes on without the file ...
  const std::vector<int> leaders = PlayToTheEnd(skat());
  const GameBytes end = State();
  ASSERT_EQ(leaders.size(), 7u);

  // ... it goes on after the file is opened again.
  backend().QueueAnswer(host::Answer::No);
  backend().QueueFileAnswer(path.string());
  Command(frame::kCmdOpen);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), ui::kPhasePlaying);
  EXPECT_EQ(skat().situation().leader, leader);
  EXPECT_NE(skat().situation().trickCard[size_t(leader)], 0);
  seed_ = seed;
  EXPECT_EQ(PlayToTheEnd(skat()), leaders);
  EXPECT_TRUE(SameGame(State(), end));
}

}  // namespace
}  // namespace frame_test

// ---------------------------------------------------------------- played at the table

namespace frame_test {
namespace {

// The program outside the rooms, a person in seat 0 who plays with the
// table's buttons and double clicks, the computers in the other seats.
class TablePlay : public DocumentCommands {
 protected:
  void BeforeStart() override {
    WriteSettingsFile(folders_.settingsFile(), [](Preferences& s) {
      s.SetI16(Preferences::kRoomsModeWord, 1);
      s.SetI16(Preferences::kNoHintsAtStart, 1);
      s.SetI16(Preferences::kAutoContinue, 0);
      s.SetI16(Preferences::kPlayPauseTenths, 0);
      s.SetI16(Preferences::kOneClickPlay, 0);
      s.SetI16(Preferences::kAnimations, 0);
    });
  }
  void SetUp() override {
    DocumentCommands::SetUp();
    skat().SetComputerSeats(false, true, true);
    ASSERT_NE(view(), nullptr);
    ASSERT_EQ(view()->phase(), ui::kPhaseReady);
  }
  host::WindowId table() { return ui::TableWindow; }
  void Dispatch() { host::headless::DispatchPending(ui::MainAccelerators, ui::MainWindow); }
  bool Active(int id) { return host::IsItemVisible(table(), id) && host::IsItemEnabled(table(), id); }
  void Press(int id) {
    host::headless::ClickItem(table(), id);
    Dispatch();
  }
  int OwnLimit() { return skat().UnpackBidValue(skat().situation().Seat(0).bidLimit); }
  // One step of whatever the table waits for: the auction by the own limit,
  // the declaration by the suggestion, a card by a double click.
  void Step() {
    switch (view()->phase()) {
      case ui::kPhaseBidding:
        if (Active(ui::kItemTakeSkat)) {
          Press(ui::kItemTakeSkat);
        } else if (Active(ui::kItemHigher) && skat().currentBid() < OwnLimit()) {
          Press(ui::kItemHigher);
        } else if (Active(ui::kItemHold) && skat().currentBid() <= OwnLimit()) {
          Press(ui::kItemHold);
        } else if (Active(ui::kItemPass)) {
          Press(ui::kItemPass);
        } else {
          FAIL() << "no bid control is active";
        }
        break;
      case ui::kPhaseDeclaring:
        Command(ui::kCmdSuggest);
        Dispatch();
        Press(Active(ui::kItemDiscard) ? ui::kItemDiscard : ui::kItemBegin);
        break;
      case ui::kPhasePlaying: {
        if (view()->continuePending()) {
          Press(ui::kItemContinue);
          break;
        }
        const int card = skat().SuggestCard();
        uint8_t hand[10] = {};
        skat().GetHand(hand, 0);
        int place = -1;
        for (int i = 0; i < 10; ++i) {
          if (card != 0 && hand[i] == card) place = i;
        }
        ASSERT_GE(place, 0) << card;
        const host::Rect r = view()->handRect(place);
        host::headless::DoubleClick(table(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Dispatch();
        break;
      }
      default:
        FAIL() << "phase " << int(view()->phase());
    }
  }
  // Deals (a click on the table) and plays until `stop` holds; false when
  // no deal got there.
  bool PlayUntil(const std::function<bool()>& stop) {
    for (int deal = 0; deal < 40; ++deal) {
      if (view()->phase() == ui::kPhaseGameOver) Press(ui::kItemNewDeal);
      if (view()->phase() == ui::kPhaseReady) {
        host::headless::Click(table(), {400, 150});
        Dispatch();
      }
      for (int steps = 0; steps < 300 && view()->phase() != ui::kPhaseGameOver && view()->phase() != ui::kPhaseReady;
           ++steps) {
        if (stop()) return true;
        Step();
        if (HasFailure()) return false;
      }
    }
    return false;
  }
  bool AtSettlement() { return view()->phase() == ui::kPhaseGameOver; }
  std::vector<uint8_t> Sheet() {
    platform::Handle h = skat().scoreSheet();
    return h != nullptr ? std::vector<uint8_t>(h, h + platform::GetHandleSize(h)) : std::vector<uint8_t>{};
  }
  // Plays the running deal to its settlement; answers the score sheet.
  std::vector<uint8_t> PlayOut() {
    for (int steps = 0; steps < 300 && !AtSettlement() && !HasFailure(); ++steps) Step();
    EXPECT_TRUE(AtSettlement());
    return Sheet();
  }
  void Open(const fs::path& path) {
    backend().QueueAnswer(host::Answer::No);  // the deal in the window is not saved
    backend().QueueFileAnswer(path.string());
    Command(frame::kCmdOpen);
    Dispatch();
  }
};

// A person to move with cards of the computers already in the trick.
bool MidTrick(TablePlay& t, game::SkatGame& g, ui::SkatTableView& v) {
  if (v.phase() != ui::kPhasePlaying || v.continuePending() || g.situation().trickNumber < 3) return false;
  const auto& cards = g.situation().trickCard;
  return cards[0] == 0 && (cards[1] != 0 || cards[2] != 0);
}

TEST_F(TablePlay, SavedInTheMiddleOfATrickTheDealGoesOnAtTheTableToTheSameSettlement) {
  ASSERT_TRUE(PlayUntil([&] { return MidTrick(*this, skat(), *view()); }));
  const auto trickBefore = skat().situation().trickCard;
  const int trickNumber = skat().situation().trickNumber;
  const fs::path path = SaveAs("Stich.dat");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(document().deal().tablePhase(), ui::kPhasePlaying);
  const uint32_t seed = seed_;

  const std::vector<uint8_t> sheet = PlayOut();
  const GameBytes end = State();
  ASSERT_FALSE(HasFailure());

  Open(path);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), ui::kPhasePlaying);
  EXPECT_EQ(skat().situation().trickNumber, trickNumber);
  EXPECT_EQ(skat().situation().trickCard, trickBefore);
  seed_ = seed;
  EXPECT_EQ(PlayOut(), sheet);
  // The same game to the last card. Two things are the table's own: the
  // display copy of the computers' hands (the game's deck bytes 32..63) is
  // fetched when a table starts, so the opened game holds the hands of the
  // moment it was opened; and a table set up for a saved game clears the
  // person's bid word (bytes 66, 67), which only the auction uses.
  GameBytes again = State();
  GameBytes expected = end;
  for (GameBytes* g : {&again, &expected}) {
    std::fill(g->gameBytes.begin() + 32, g->gameBytes.begin() + 64, 0);
    g->gameBytes[66] = g->gameBytes[67] = 0;
  }
  EXPECT_TRUE(SameGame(again, expected));
}

struct TablePhaseCase {
  int phase;
  const char* name;
};

class SavedAtTheTable : public TablePlay, public ::testing::WithParamInterface<TablePhaseCase> {};

TEST_P(SavedAtTheTable, ComesBackInItsPhaseAndIsPlayedToTheSettlement) {
  const int phase = GetParam().phase;
  ASSERT_TRUE(PlayUntil([&] { return view()->phase() == phase; }));
  const fs::path path = SaveAs(std::string(GetParam().name) + ".dat");
  const int rows = game::sheet::RowCount(static_cast<const uint8_t*>(skat().scoreSheet()));

  // Another deal is played meanwhile; the file brings the saved one back.
  PlayOut();
  Press(ui::kItemNewDeal);
  Open(path);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), phase);
  EXPECT_EQ(game::sheet::RowCount(static_cast<const uint8_t*>(skat().scoreSheet())), rows);
  PlayOut();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(game::sheet::RowCount(static_cast<const uint8_t*>(skat().scoreSheet())), rows + 1);
}

INSTANTIATE_TEST_SUITE_P(Phases, SavedAtTheTable,
                         ::testing::Values(TablePhaseCase{ui::kPhaseBidding, "Bidding"},
                                           TablePhaseCase{ui::kPhaseDeclaring, "Declaring"},
                                           TablePhaseCase{ui::kPhasePlaying, "Playing"}),
                         [](const ::testing::TestParamInfo<TablePhaseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

TEST_F(TablePlay, AGameComesBackInTheRoomItWasSavedIn) {
  // A table of the club (room 3) shows its own pictures.
  view()->SetRoom(3);
  const int clubPicture = view()->BackgroundPictureId(false);
  ASSERT_TRUE(PlayUntil([&] { return view()->phase() == ui::kPhasePlaying; }));
  const fs::path path = SaveAs("Club.dat");

  // Meanwhile the table stands in another room; the file brings the club back.
  PlayOut();
  view()->SetRoom(7);
  ASSERT_NE(view()->BackgroundPictureId(false), clubPicture);
  Open(path);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->phase(), ui::kPhasePlaying);
  EXPECT_EQ(view()->GetRoom(), 3);
  EXPECT_EQ(view()->BackgroundPictureId(false), clubPicture);
}

}  // namespace
}  // namespace frame_test

namespace frame_test {
namespace {

// A new game repairs rule values that cannot be played with: Doppelkopf
// announcement information without a waiting time gets 2 seconds and a
// note saying so; no time-limit mode and a time limit of 0 become "none"
// and 100 minutes. Values that can be played with stay as they are.
TEST_F(DocumentCommands, ANewGameRepairsRuleValuesThatCannotBePlayedWith) {
  struct Case {
    int16_t info, wait, timeMode, minutes;
    int16_t wantWait, wantTimeMode, wantMinutes;
    bool note;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 20, 1, 100, true},
      {1, 7, 2, 45, 7, 2, 45, false},
      {0, 0, 1, 30, 0, 1, 30, false},
      {1, 0, 2, 0, 20, 2, 100, true},
  };
  const std::string note = "Sie spielen mit zusätzlichen Ansageinformationen, aber die Wartezeit ist auf 0. "
                           "Ich setze sie auf 2 Sekunden.";
  const auto cp1252 = [](const std::string& s) { return host::Utf8ToCp1252(s); };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "info " << c.info << " wait " << c.wait << " mode " << c.timeMode
                                    << " minutes " << c.minutes);
    uint8_t* record = platform::DoppelkopfRulesRecord();
    ASSERT_NE(record, nullptr);
    platform::DoppelkopfRules rules(record);
    rules.SetI16(616, c.info);
    rules.SetI16(688, c.wait);
    settings().SetI16(Preferences::kTimeLimit, c.timeMode);
    settings().SetI16(Preferences::kTimeLimitMinutes, c.minutes);
    const size_t boxesBefore = backend_->messageBoxes().size();
    frame::StartNewGame(true, true);
    EXPECT_EQ(rules.I16(688), c.wantWait);
    EXPECT_EQ(settings().I16(Preferences::kTimeLimit), c.wantTimeMode);
    EXPECT_EQ(settings().I16(Preferences::kTimeLimitMinutes), c.wantMinutes);
    const std::vector<std::string> texts = BoxTexts();
    const std::vector<std::string> shown(texts.begin() + std::ptrdiff_t(boxesBefore), texts.end());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), cp1252(note)), c.note ? 1 : 0);
  }
}

// Allowed Doppelkopf solos without a single solo of the game list (a
// damaged file) go back to the default set; any set with one stays.
TEST_F(DocumentCommands, ANewGameGivesBackTheSolosWhenNoneIsAllowed) {
  const struct {
    int32_t stored, want;
  } cases[] = {{0, 157}, {1, 157}, {0x2000, 157}, {0x8000, 157}, {0x4001, 157},
               {4, 4},   {2, 2},   {4096, 4096},  {157, 157},    {0x8004, 0x8004}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "solos " << c.stored);
    platform::DoppelkopfRules rules(platform::DoppelkopfRulesRecord());
    rules.SetI32(platform::DoppelkopfRules::kSoloKinds, c.stored);
    frame::StartNewGame(true, true);
    EXPECT_EQ(rules.I32(platform::DoppelkopfRules::kSoloKinds), c.want);
  }
}

}  // namespace
}  // namespace frame_test
