// four-player-reopen: long seeded Doppelkopf and Schafkopf series between
// computer seats that are saved at a random point of every deal (between
// deals, after the reservations or the bidding, after any number of cards,
// in the middle of a trick or at its end) and opened again into a second
// table. It checks that the second table writes the same file to the byte,
// and that both tables then play the rest of the deal and one more deal
// alike (the same score list and, at the end, the same file). The rule set
// changes with every series, so that every rule set is saved and opened.
// It stops with a non-zero exit at the first broken check. Figures are
// printed as `name: value` lines.
//
//   four-player-reopen [--game doko|schaf|both] [--deals N] [--seed S]
//                      [--corpus DIR]
//
// With --corpus the first saved files of each game (one of every kind of
// stopping point) are written to DIR as inputs for the saved-game fuzzers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "doppelkopf/doppelkopf_game.h"
#include "doppelkopf/headless_deal.h"
#include "doppelkopf/saved_doppelkopf.h"
#include "four_player_checks.h"
#include "game/saved_game.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "schafkopf/headless_deal.h"
#include "schafkopf/saved_schafkopf.h"
#include "schafkopf/schafkopf_game.h"

namespace {

using bench::Fail;

std::string gCorpus;
int gCorpusWritten = 0;

// Why a saved file is not opened: the reading's answer and, when it is the
// game's own check, which.
std::string WhyRefused(const std::vector<uint8_t>& file, bool (*sound)(const game::FourPlayerData&)) {
  game::SavedGameImage image;
  game::FilePart part{};
  const game::ReadResult r = game::ParseGameFile(file, true, image, &part);
  if (r != game::ReadResult::Ok)
    return "read result " + std::to_string(static_cast<int>(r)) + ", part " + std::to_string(static_cast<int>(part)) +
           ": " + std::string(game::LastCheckDetail());
  return sound(image.four) ? "restore refused" : "the game's check refused it";
}

// The play time runs by the wall clock from the moment a table opens a
// file; a comparison leaves it out.
game::FourPlayerData WithoutPlayTime(game::FourPlayerData data) {
  std::memset(data.object.data() + 12 + 96, 0, 4);
  return data;
}

void WriteCorpus(const char* game, int kind, const std::vector<uint8_t>& file) {
  if (gCorpus.empty()) return;
  static bool written[2][4] = {};
  bool& done = written[game[0] == 's'][kind];
  if (done) return;
  done = true;
  const std::string path = gCorpus + "/" + game + "-" + std::to_string(kind) + ".dat";
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  ++gCorpusWritten;
}

// Where a deal is saved: before it is dealt, before its first card, after
// some cards (at a trick's end when a multiple of four), after its last.
int StopKind(int cards, int all) { return cards < 0 ? 0 : cards == 0 ? 1 : cards < all ? 2 : 3; }

// One deal of table `a`: played up to a stop picked at random (-1: before
// it is dealt, up to every card), saved, opened into a second table that
// must write the same file, and then both tables play the rest of the deal
// and one more deal alike. False after a broken check. Table gives the
// deal up to play (DealToPlay), the tricks from there (Finish), the saved
// file (FileOf), the opening of a file (Open) and the check of the saved
// block (kSound).
template <class Table>
bool SaveOpenAndPlayOn(Table& a, const std::vector<uint8_t>& rules, std::mt19937& pick, int cardsInDeal,
                       const std::string& where, const char* corpusName) {
  using doppelkopf::DealEnd;
  const int stop = static_cast<int>(pick() % static_cast<uint32_t>(cardsInDeal + 2)) - 1;  // -1 .. all
  bool dealDone = false;
  if (stop >= 0) {
    const DealEnd start = a.DealToPlay();
    if (start == DealEnd::kVoid) dealDone = true;
    else if (stop < cardsInDeal) {
      const DealEnd paused = a.Finish(stop);
      if (paused == DealEnd::kStuck) return Fail(where + ": a computer seat played no card"), false;
      dealDone = paused == DealEnd::kPlayed;
    } else {
      if (a.Finish() != DealEnd::kPlayed)
        return Fail(where + ": the deal did not end"), false;
      dealDone = true;
    }
  }
  const std::vector<uint8_t> file = a.FileOf(false);
  WriteCorpus(corpusName, StopKind(stop, cardsInDeal), file);
  Table b(rules);
  if (!b.Open(file))
    return Fail(where + ": the saved game (stop " + std::to_string(stop) + ") was refused: " +
                WhyRefused(file, Table::kSound)),
           false;
  if (b.FileOf(true) != a.FileOf(true))
    return Fail(where + ": written again after stop " + std::to_string(stop) + ", the file differs"), false;
  // Both tables play on alike: the rest of this deal and one more.
  const uint32_t onSeed = static_cast<uint32_t>(pick());
  for (Table* t : {&a, &b}) {
    platform::SeedRandom(onSeed);
    if (!dealDone && stop >= 0 && t->Finish() == DealEnd::kStuck)
      Fail(where + ": stuck after opening");
    if (t->DealToPlay() == DealEnd::kPlayed && t->Finish() == DealEnd::kStuck)
      Fail(where + ": stuck in the next deal");
  }
  if (a.game.ScoreList() != b.game.ScoreList())
    return Fail(where + ": after stop " + std::to_string(stop) + " the opened game scored differently"), false;
  if (a.FileOf(true) != b.FileOf(true))
    return Fail(where + ": after stop " + std::to_string(stop) + " the opened game ended in another state"), false;
  return true;
}

// ---- Doppelkopf ----

namespace doko {

using namespace doppelkopf;
using R = platform::DoppelkopfRules;

void ApplyRuleSet(int set, uint8_t* rules) {
  auto put = [rules](int offset, int16_t v) { platform::StoreI16(rules, offset, v); };
  switch (set % 6) {
    case 0: break;
    case 1: put(R::kWithoutNines, 1); break;
    case 2: put(R::kPovertyRule, 1), put(R::kPovertyNobodyTakes, 1); break;
    case 3: put(R::kThrowInRule, 1), put(R::kThrowInScore, 1), put(R::kThrowInNeedsBoth, 0); break;
    case 4:
      put(R::kFortyPointTrick, 1), put(R::kHerzTrickNotTrumped, 1), put(R::kKreuzBubeCaught, 1);
      put(R::kSoloistLeads, 1), put(R::kSauOption, 1), put(R::kSupersauOption, 1);
      platform::StoreI32(rules, R::kSoloKinds, 0x1ffe);
      break;
    default:
      put(R::kWithoutNines, 1), put(R::kPovertyRule, 1), put(R::kThrowInRule, 1), put(R::kThrowInScore, 1);
      put(R::kFortyPointTrick, 1), put(R::kSauOption, 1), put(R::kSupersauOption, 1);
      put(R::kCompulsorySoloRule, 1), put(R::kCompulsorySoloCount, 1);
      platform::StoreI32(rules, R::kSoloKinds, 0x1ffe);
      break;
  }
  if (set % 6 != 0) platform::StoreU32(rules, R::kBockTriggers, 0x36);
}

struct Table {
  std::vector<uint8_t> rules;
  DoppelkopfGame game;
  explicit Table(const std::vector<uint8_t>& r) : rules(r) {}
  void Seat(const int kinds[4]) {
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(kinds[s], s);
  }
  static constexpr bool (*kSound)(const game::FourPlayerData&) = DoppelkopfDataSound;
  DealEnd DealToPlay() { return DealAndReserve(game); }
  DealEnd Finish(int maxCards = -1) { return FinishComputerDeal(game, nullptr, maxCards); }
  std::vector<uint8_t> FileOf(bool forCompare) {
    game::SavedGameImage image;
    image.gameBlock = 1;
    image.deal.SetGameKind(1);
    CaptureDoppelkopfGame(game, image.four);
    if (forCompare) image.four = WithoutPlayTime(image.four);
    image.doppelkopfRules = rules;
    return game::SerializeGameFile(image);
  }
  bool Open(const std::vector<uint8_t>& file) {
    game::SavedGameImage image;
    if (game::ParseGameFile(file, true, image) != game::ReadResult::Ok) return false;
    if (image.gameBlock != 1 || image.doppelkopfRules.size() != rules.size()) return false;
    if (!DoppelkopfDataSound(image.four)) return false;
    rules = image.doppelkopfRules;
    game.Start(nullptr, rules.data(), false, true);
    // The table says who plays each seat before the file is put in (the
    // seats keep what they learned when who plays them stays the same); the
    // seat kinds travel in the file.
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    return RestoreDoppelkopfGame(game, image.four);
  }
};

int Run(int deals, uint32_t seed) {
  std::mt19937 pick(seed);
  int saves = 0;
  static const int kKinds[6][4] = {{1, 7, 13, 19}, {22, 28, 4, 16}, {26, 11, 2, 9},
                                   {29, 24, 18, 12}, {3, 8, 14, 23}, {27, 21, 17, 6}};
  const int kSeriesDeals = 25;
  for (int series = 0; series * kSeriesDeals < deals && bench::FirstFailure().empty(); ++series) {
    std::vector<uint8_t> rules(R::kSize, 0);
    R::SetDefaults(rules.data());
    ApplyRuleSet(series, rules.data());
    Table a(rules);
    platform::SeedRandom(seed + static_cast<uint32_t>(series));
    a.game.Start(nullptr, a.rules.data(), false, true);
    const int* kinds = kKinds[series % 6];
    a.Seat(kinds);
    for (int d = 0; d < kSeriesDeals && series * kSeriesDeals + d < deals && bench::FirstFailure().empty(); ++d) {
      const std::string where = "doppelkopf series " + std::to_string(series) + " deal " + std::to_string(d);
      if (!SaveOpenAndPlayOn(a, rules, pick, 4 * a.game.cardsPerHand, where, "doppelkopf")) return 0;
      ++saves;
      if (a.game.RowCount() >= 100 || (platform::LoadI32(rules.data(), R::kEndRule) == 8 &&
                                        a.game.gamesDealt >= platform::LoadI32(rules.data(), R::kGameCount))) {
        a.game.StartSeries();
        a.Seat(kinds);
      }
    }
  }
  return saves;
}

}  // namespace doko

// ---- Schafkopf ----

namespace schaf {

using namespace schafkopf;
using R = platform::SchafkopfRules;

void ApplyRuleSet(int set, uint8_t* rules) {
  auto put = [rules](int offset, int16_t v) { platform::StoreI16(rules, offset, v); };
  switch (set % 7) {
    case 0: break;
    case 1: put(R::kRuleSet, 1), put(R::kPartnerCardFallback, 0); break;
    case 2: put(R::kRuleSet, 0); break;
    case 3: platform::StoreU32(rules, R::kChoosableGameKinds, 0), put(R::kAllPassedRule, 2); break;
    case 4: put(R::kAllPassedRule, 3); break;
    case 5: put(R::kAllPassedRule, 1); break;
    default:
      put(R::kAllPassedRule, 2), put(R::kLaufendeScored, 1), put(R::kStockRule, 1);
      put(R::kTrumpAsCaughtScores, 1);
      platform::StoreU32(rules, R::kChoosableGameKinds, 0x1FFF);
      platform::StoreU32(rules, R::kBockTriggers, 0x1E);
      put(R::kBockGames, 4), put(R::kCompulsorySoloRule, 1), put(R::kCompulsorySoloCount, 1);
      break;
  }
}

struct Table {
  std::vector<uint8_t> rules;
  std::vector<uint8_t> doko = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  SchafkopfGame game;
  explicit Table(const std::vector<uint8_t>& r) : rules(r) {
    platform::DoppelkopfRules::SetDefaults(doko.data());
    game.Start(nullptr, rules.data(), doko.data(), false);
  }
  void Seat(const int kinds[4]) {
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(kinds[s], s);
  }
  static constexpr bool (*kSound)(const game::FourPlayerData&) = SchafkopfDataSound;
  DealEnd DealToPlay() { return DealAndBid(game); }
  DealEnd Finish(int maxCards = -1) { return FinishComputerDeal(game, nullptr, maxCards); }
  std::vector<uint8_t> FileOf(bool forCompare) {
    game::SavedGameImage image;
    image.gameBlock = 2;
    image.deal.SetGameKind(2);
    CaptureSchafkopfGame(game, image.four);
    if (forCompare) image.four = WithoutPlayTime(image.four);
    image.schafkopfRules = rules;
    return game::SerializeGameFile(image);
  }
  bool Open(const std::vector<uint8_t>& file) {
    game::SavedGameImage image;
    if (game::ParseGameFile(file, true, image) != game::ReadResult::Ok) return false;
    if (image.gameBlock != 2 || image.schafkopfRules.size() != rules.size()) return false;
    if (!SchafkopfDataSound(image.four)) return false;
    rules = image.schafkopfRules;
    game.SetSchafRules(rules.data());
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    return RestoreSchafkopfGame(game, image.four);
  }
};

int Run(int deals, uint32_t seed) {
  std::mt19937 pick(seed ^ 0x5eedu);
  int saves = 0;
  static const int kKinds[4][4] = {{2, 7, 12, 17}, {1, 8, 14, 23}, {26, 11, 3, 19}, {29, 24, 18, 6}};
  const int kSeriesDeals = 25;
  for (int series = 0; series * kSeriesDeals < deals && bench::FirstFailure().empty(); ++series) {
    std::vector<uint8_t> rules(R::kSize, 0);
    R::SetDefaults(rules.data());
    ApplyRuleSet(series, rules.data());
    platform::SeedRandom(seed + static_cast<uint32_t>(series));
    Table a(rules);
    const int* kinds = kKinds[series % 4];
    a.Seat(kinds);
    for (int d = 0; d < kSeriesDeals && series * kSeriesDeals + d < deals && bench::FirstFailure().empty(); ++d) {
      const std::string where = "schafkopf series " + std::to_string(series) + " deal " + std::to_string(d);
      if (!SaveOpenAndPlayOn(a, rules, pick, 32, where, "schafkopf")) return 0;
      ++saves;
    }
  }
  return saves;
}

}  // namespace schaf

}  // namespace

int main(int argc, char** argv) {
  std::string which = "both";
  int deals = 1000;
  uint32_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--game" && hasValue) which = argv[++i];
    else if (a == "--deals" && hasValue) deals = std::atoi(argv[++i]);
    else if (a == "--seed" && hasValue) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--corpus" && hasValue) gCorpus = argv[++i];
    else {
      std::fprintf(stderr, "usage: four-player-reopen [--game doko|schaf|both] [--deals N] [--seed S] [--corpus DIR]\n");
      return 2;
    }
  }
  if (which != "doko" && which != "schaf" && which != "both") {
    std::fprintf(stderr, "four-player-reopen: --game takes doko, schaf or both\n");
    return 2;
  }
  if (which != "schaf") std::printf("doppelkopf_saves: %d\n", doko::Run(deals, seed));
  if (which != "doko" && bench::FirstFailure().empty()) std::printf("schafkopf_saves: %d\n", schaf::Run(deals, seed));
  if (!gCorpus.empty()) std::printf("corpus_files: %d\n", gCorpusWritten);
  if (!bench::FirstFailure().empty()) {
    std::fprintf(stderr, "four-player-reopen: %s\n", bench::FirstFailure().c_str());
    return 1;
  }
  return 0;
}
