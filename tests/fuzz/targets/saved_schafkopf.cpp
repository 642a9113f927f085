// Fuzz target: a saved Schafkopf game as the program opens it. The file is
// parsed and checked; the rules it carries are taken into the program's
// rules record as opening a file does (without Shift the program keeps its
// own stakes); a game block that passes the game's own check is put into a
// Schafkopf table of computer seats, which writes it back, plays the deal
// to its end and plays one more deal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "game/saved_game.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/saved_schafkopf.h"
#include "schafkopf/schafkopf_game.h"

namespace {

using R = platform::SchafkopfRules;

std::vector<uint8_t> RulesAfterOpening(const game::SavedGameImage& image) {
  std::vector<uint8_t> rules(R::kSize, 0);
  R::SetDefaults(rules.data());
  if (image.schafkopfRules.size() != rules.size()) return rules;
  const std::vector<uint8_t> before = rules;
  std::memcpy(rules.data(), image.schafkopfRules.data(), rules.size());
  if (!image.wholeSettings) std::memcpy(rules.data() + 384, before.data() + 384, 696 - 384);
  platform::StoreI16(rules.data(), 0, 1);
  return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool withSettings : {false, true}) {
    game::SavedGameImage image;
    if (game::ParseGameFile(std::span<const uint8_t>(data, size), withSettings, image) != game::ReadResult::Ok) continue;
    if (image.gameBlock != 2) continue;
    if (!schafkopf::SchafkopfDataSound(image.four)) continue;
    std::vector<uint8_t> rules = RulesAfterOpening(image);
    std::vector<uint8_t> doko(platform::DoppelkopfRules::kSize, 0);
    platform::DoppelkopfRules::SetDefaults(doko.data());
    platform::SeedRandom(static_cast<uint32_t>(size));
    schafkopf::SchafkopfGame game;
    game.Start(nullptr, rules.data(), doko.data(), false);
    if (!schafkopf::RestoreSchafkopfGame(game, image.four)) __builtin_trap();  // sound data must be taken
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    game::FourPlayerData again;
    schafkopf::CaptureSchafkopfGame(game, again);
    if (!schafkopf::SchafkopfDataSound(again)) __builtin_trap();
    if (schafkopf::FinishComputerDeal(game, nullptr, 40) == schafkopf::DealEnd::kPlayed) {
      schafkopf::PlayComputerDeal(game);
    }
  }
  return 0;
}
