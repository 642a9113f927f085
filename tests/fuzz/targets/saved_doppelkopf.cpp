// Fuzz target: a saved Doppelkopf game as the program opens it. The file is
// parsed and checked; the rules it carries are taken into the program's
// rules record as opening a file does (without Shift the program keeps its
// own stakes and player names); a game block that passes the game's own
// check is opened in a Doppelkopf table as the program opens it, written
// back and read again, and played on by computer seats to the deal's end
// and one more deal.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "four_player_file.h"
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

struct Table {
  static constexpr int kGameBlock = 1;
  static bool Sound(const game::FourPlayerData& data) { return doppelkopf::DoppelkopfDataSound(data); }
  std::vector<uint8_t> rules;
  doppelkopf::DoppelkopfGame game;
  explicit Table(const game::SavedGameImage& image) : rules(RulesAfterOpening(image)) {}
  void Start() { game.Start(nullptr, rules.data(), false, true); }
  bool Restore(const game::FourPlayerData& data) { return doppelkopf::RestoreDoppelkopfGame(game, data); }
  void ApplyRules() { game.ApplyRules(); }
  void Capture(game::FourPlayerData& out) { doppelkopf::CaptureDoppelkopfGame(game, out); }
  doppelkopf::DealEnd Finish(int cards) { return doppelkopf::FinishComputerDeal(game, nullptr, cards); }
  void PlayDeal() { doppelkopf::PlayComputerDeal(game); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return TakeFourPlayerFile<Table>(data, size, 48); }
