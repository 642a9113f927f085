// Fuzz target: a saved game as the program opens it. The file is parsed and
// checked; a file that passes is applied to a running Skat table, which then
// takes its settings and plays on for a few tricks (or deals and plays the
// next deal), as the table does after a file is opened.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/auction.h"
#include "game/game_document.h"
#include "game/saved_game.h"
#include "game/skat_codes.h"
#include "game/skat_game.h"
#include "game_fixture.h"
#include "platform/core/preferences.h"

namespace {

using game::testing::SeededRandom;

struct Table {
  Table() : random(7) {
    game::testing::SetRuleDefaults(prefs);
    prefs.SetI32(platform::Preferences::kMarkerOffset, platform::Preferences::kMarker);
    game.SetRandomSource([this] { return random(); });
    document.Bind(&game, &doppelkopf, &schafkopf, &prefs);
    document.SetRuleRecords(doppelkopfRules.data(), schafkopfRules.data());
    started = game.AttachDocument(&prefs, &document, 0);
    document.SetGameKind(0);
    game.SetComputerSeats(true, true, true);
  }
  platform::Preferences prefs;
  SeededRandom random;
  game::GameDocument document;
  game::RecordedSkatGame game;
  game::RecordedDoppelkopfGame doppelkopf;
  game::RecordedSchafkopfGame schafkopf;
  std::vector<uint8_t> doppelkopfRules = std::vector<uint8_t>(game::kDoppelkopfRulesBytes, 0);
  std::vector<uint8_t> schafkopfRules = std::vector<uint8_t>(game::kSchafkopfRulesBytes, 0);
  bool started = false;
};

// Plays up to `tricks` tricks of the deal in progress, then scores a game
// that is over.
void PlayTricks(game::SkatGame& g, int tricks) {
  for (int t = 0; t < tricks && !g.IsGameOver(); ++t) {
    g.StartTrick(true);
    const int leader = g.situation().leader;
    for (int k = 0; k < 3; ++k) {
      const int seat = (leader + k) % 3;
      if (g.situation().trickCard[static_cast<size_t>(seat)] == 0) g.PlayComputerSeat(seat);
    }
    g.EndTrick();
  }
  if (g.IsGameOver()) g.ScoreGame(false, false);
}

void PlayNextDeal(game::SkatGame& g) {
  g.NewDeal(false);
  const game::AuctionResult a = game::RunAuction(g, [](const game::AuctionTurn&) { return 0; });
  if (game::FinishAuction(g, a) != game::DealOutcome::kDeclared) return;
  g.BeginPlay();
  PlayTricks(g, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool withSettings : {false, true}) {
    game::SavedGameImage image;
    if (game::ParseGameFile(std::span<const uint8_t>(data, size), withSettings, image) != game::ReadResult::Ok) {
      continue;
    }
    Table table;
    if (!table.started || game::ApplyGameImage(table.document, image) != game::ReadResult::Ok) continue;
    if (image.gameBlock != 0) continue;  // no table for the four-player games
    game::SkatGame& g = table.game;
    g.InitFromPreferences(&table.prefs);
    g.SuggestCard();
    const int phase = image.deal.tablePhase();
    if (phase == 3) PlayTricks(g, 3);
    PlayNextDeal(g);
  }
  return 0;
}
