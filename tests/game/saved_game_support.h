// A recorded Skat game bound to a game document over a settings record, a
// private folder for files, and the byte images the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "brain/brain_image.h"
#include "game/auction.h"
#include "game/game_document.h"
#include "game/saved_game.h"
#include "game_fixture.h"
#include "platform/core/globals.h"
#include "platform/core/preferences.h"
#include "skat_player/skat_brain.h"

namespace game::testing {

namespace fs = std::filesystem;

// Owns a fresh folder for one test and deletes it with its contents at the end, also when an
// ASSERT leaves the test early.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the generated name over the six X characters, so the pattern has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/skat-savegame-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error, which matters inside
    // a destructor.
    fs::remove_all(root_, ec);
  }
  // Only joins the path; nothing is created, so it also serves for files that must not exist.
  std::string File(const std::string& name) const { return (root_ / name).string(); }

 private:
  fs::path root_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty vector, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Everything of the running game that a saved game carries, as bytes.
struct GameState {
  std::vector<uint8_t> sheet, situation, gameBytes, brain, logs, playState;
  // This comes from the document, the other members from the game and its computer player.
  // Settings and competition data are not included; tests that need them compare them separately.
  std::vector<uint8_t> deal;
  bool operator==(const GameState&) const = default;

  static GameState Of(SkatGame& g, const GameDocument& doc) {
    GameState s;
    platform::Handle h = g.scoreSheet();
    // Without a score sheet the vector stays empty, which differs from any sheet with bytes in it.
    if (h) s.sheet.assign(h, h + platform::GetHandleSize(h));
    s.situation.resize(skat_player::kSituationSize);
    skat_player::ToBytes(g.situation(), std::span<uint8_t, skat_player::kSituationSize>(s.situation.data(), skat_player::kSituationSize));
    s.gameBytes.resize(kGameBytesSize);
    g.WriteGameBytes(s.gameBytes.data());
    s.brain.resize(brain::kCoreImageSize);
    brain::WriteCoreImage(*g.brain(), s.brain.data());
    s.logs.resize(brain::kLogsImageSize);
    brain::WriteLogs(*g.brain(), s.logs.data());
    s.playState.resize(skat_player::kSkatBlockSize);
    skat_player::WriteSkatBlock(*g.brain(), s.playState.data());
    s.deal.assign(doc.deal().bytes(), doc.deal().bytes() + DealRecord::kSize);
    return s;
  }
};

// A recorded Skat game with three computer seats, bound to a document.
struct DocumentFixture {
  explicit DocumentFixture(uint32_t seed = 7) : random(seed) {
    SetRuleDefaults(prefs);
    // The marker makes the settings record count as filled; a test of files without settings
    // clears it in the image.
    prefs.SetI32(platform::Preferences::kMarkerOffset, platform::Preferences::kMarker);
    // The lambda keeps a pointer to this fixture, and the document is bound to its members, so a
    // fixture must stay where it was built.
    game.SetRandomSource([this] { return random(); });
    document.Bind(&game, &doppelkopf, &schafkopf, &prefs);
    document.SetRuleRecords(doppelkopfRules.data(), schafkopfRules.data());
    started = game.AttachDocument(&prefs, &document, 0);
    document.SetGameKind(0);
    game.SetComputerSeats(true, true, true);
  }

  // Deals and bids until a game is declared, then plays `tricks` tricks.
  bool PlayInto(int tricks) {
    for (int tries = 0; tries < 200; ++tries) {
      game.NewDeal(false);
      const AuctionResult a = RunAuction(game, [](const AuctionTurn&) { return 0; });
      if (FinishAuction(game, a) == DealOutcome::kDeclared) break;
      // Reached only when the last of the 200 deals was not declared either; a declared game has
      // left the loop above.
      if (tries == 199) return false;
    }
    game.BeginPlay();
    // A game can be over early, so true does not promise that all the tricks asked for were
    // played.
    for (int t = 0; t < tricks && !game.IsGameOver(); ++t) {
      game.StartTrick(true);
      int seat = game.situation().leader;
      for (int k = 0; k < 3; ++k, seat = (seat + 1) % 3) game.PlayComputerSeat(seat);
      game.EndTrick();
    }
    return true;
  }

  // Members are destroyed in reverse order: the settings and the document come before the game so
  // that they outlive it.
  platform::Preferences prefs;
  SeededRandom random;
  GameDocument document;
  RecordedSkatGame game;
  RecordedDoppelkopfGame doppelkopf;
  RecordedSchafkopfGame schafkopf;
  // The document holds the address of these bytes. Tests may overwrite them but must keep the
  // size, or the storage could move.
  std::vector<uint8_t> doppelkopfRules = std::vector<uint8_t>(kDoppelkopfRulesBytes, 0);
  std::vector<uint8_t> schafkopfRules = std::vector<uint8_t>(kSchafkopfRulesBytes, 0);
  bool started = false;
};

// A document whose Save As hook names a fixed path.
class PathDocument : public GameDocument {
 public:
  // Left empty, it makes SaveAs return false without saving.
  std::string savePath;
  std::string openPath;
  std::string PlatformSave() override { return savePath; }
  std::string PlatformOpen() override { return openPath; }
};

}  // namespace game::testing
