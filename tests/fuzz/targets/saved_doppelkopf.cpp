// Fuzz target: a saved Doppelkopf game as the program opens it. The file is
// parsed and checked; the rules it carries are taken into the program's
// rules record as opening a file does (without Shift the program keeps its
// own stakes and player names); a game block that passes the game's own
// check is put into a Doppelkopf table of computer seats, which writes it
// back, plays the deal to its end and plays one more deal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "game/saved_game.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"

namespace {

// The program's rules record after opening: the file's bytes, without Shift
// the kept ranges stay as they were.
std::vector<uint8_t> RulesAfterOpening(const game::SavedGameImage& image) {
  std::vector<uint8_t> rules(platform::DoppelkopfRules::kSize, 0);
  platform::DoppelkopfRules::SetDefaults(rules.data());
  if (image.doppelkopfRules.size() != rules.size()) return rules;
  const std::vector<uint8_t> before = rules;
  std::memcpy(rules.data(), image.doppelkopfRules.data(), rules.size());
  if (!image.wholeSettings) {
    std::memcpy(rules.data() + 104, before.data() + 104, 408 - 104);
    std::memcpy(rules.data() + 608, before.data() + 608, 612 - 608);
  }
  platform::StoreI16(rules.data(), 0, 1);
  return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool withSettings : {false, true}) {
    game::SavedGameImage image;
    if (game::ParseGameFile(std::span<const uint8_t>(data, size), withSettings, image) != game::ReadResult::Ok) continue;
    if (image.gameBlock != 1) continue;
    if (!doppelkopf::DoppelkopfDataSound(image.four)) continue;
    std::vector<uint8_t> rules = RulesAfterOpening(image);
    platform::SeedRandom(static_cast<uint32_t>(size));
    doppelkopf::DoppelkopfGame game;
    game.Start(nullptr, rules.data(), false, true);
    if (!doppelkopf::RestoreDoppelkopfGame(game, image.four)) __builtin_trap();  // sound data must be taken
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    // What the game writes back must be a file it opens again.
    game::FourPlayerData again;
    doppelkopf::CaptureDoppelkopfGame(game, again);
    if (!doppelkopf::DoppelkopfDataSound(again)) __builtin_trap();
    if (doppelkopf::FinishComputerDeal(game, nullptr, 48) == doppelkopf::DealEnd::kPlayed) {
      doppelkopf::PlayComputerDeal(game);
    }
  }
  return 0;
}
