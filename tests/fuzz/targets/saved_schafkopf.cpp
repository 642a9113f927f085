// Fuzz target: a saved Schafkopf game as the program opens it. The file is
// parsed and checked; the rules it carries are taken into the program's
// rules record as opening a file does (without Shift the program keeps its
// own stakes); a game block that passes the game's own check is opened in a
// Schafkopf table as the program opens it, written back and read again, and
// played on by computer seats to the deal's end and one more deal.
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
#include "four_player_file.h"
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

struct Table {
  static constexpr int kGameBlock = 2;
  static bool Sound(const game::FourPlayerData& data) { return schafkopf::SchafkopfDataSound(data); }
  std::vector<uint8_t> rules;
  std::vector<uint8_t> doko = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  schafkopf::SchafkopfGame game;
  explicit Table(const game::SavedGameImage& image) : rules(RulesAfterOpening(image)) {
    platform::DoppelkopfRules::SetDefaults(doko.data());
  }
  void Start() { game.Start(nullptr, rules.data(), doko.data(), false); }
  bool Restore(const game::FourPlayerData& data) { return schafkopf::RestoreSchafkopfGame(game, data); }
  void ApplyRules() { game.SetSchafRules(rules.data()); }
  void Capture(game::FourPlayerData& out) { schafkopf::CaptureSchafkopfGame(game, out); }
  schafkopf::DealEnd Finish(int cards) { return schafkopf::FinishComputerDeal(game, nullptr, cards); }
  void PlayDeal() { schafkopf::PlayComputerDeal(game); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return TakeFourPlayerFile<Table>(data, size, 40); }
