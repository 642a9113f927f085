/*
 * Plays a fixed list of four-computer Schafkopf tables from fixed seeds and folds what happens
 * into one 64-bit digest. Each table gets its own rules record, filled with the defaults and then
 * adjusted by a named rule set. The observer and the deal-end step write into the same digest
 * object, which lives across all tables. The random generator is seeded again for each table,
 * after the game is set up and before its first deal.
 */
#include "schafkopf/seeded_digest.h"

#include <string>
#include <vector>

#include "doppelkopf/seeded_digest.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"
#include "schafkopf/headless_deal.h"

namespace schafkopf {

// Writes just the fields that the named set touches, so the record must hold the defaults
// beforehand. An unknown name returns false and leaves the record unchanged.
bool ApplyNamedRuleSet(const std::string& name, uint8_t* rules) {
  using R = platform::SchafkopfRules;
  auto set = [rules](int offset, int16_t v) { platform::StoreI16(rules, offset, v); };
  const bool all = name == "all";
  if (name == "called") return true;
  if (name == "usa") {
    set(R::kRuleSet, 1);
    set(R::kPartnerCardFallback, 0);
    return true;
  }
  if (name == "fixed") {
    set(R::kRuleSet, 0);
    return true;
  }
  if (name == "rufspiel") {
    // Only the Rufspiel may be chosen: the called ace and its play rules.
    platform::StoreU32(rules, R::kChoosableGameKinds, 0);
    set(R::kAllPassedRule, 2);
    return true;
  }
  if (name == "ramsch") set(R::kAllPassedRule, 2);
  else if (name == "leaster") set(R::kAllPassedRule, 3);
  else if (name == "forced") set(R::kAllPassedRule, 1);
  else if (all) {
    set(R::kAllPassedRule, 2);
    set(R::kLaufendeScored, 1);
    set(R::kStockRule, 1);
    set(R::kTrumpAsCaughtScores, 1);
    platform::StoreU32(rules, R::kChoosableGameKinds, 0x1FFF);
    platform::StoreU32(rules, R::kBockTriggers, 0x1E);
    set(R::kBockGames, 4);
    set(R::kCompulsorySoloRule, 1);
    set(R::kCompulsorySoloCount, 1);
    platform::StoreI32(rules, R::kEndRule, 8);
    platform::StoreI32(rules, R::kGameCount, 24);
  } else {
    return false;
  }
  return true;
}

uint64_t SeededResultsDigest() {
  using R = platform::SchafkopfRules;
  struct Table {
    int kinds[4];
    uint32_t seed;
    int deals;
    const char* rules;
  };
  // Every seat kind under the called-ace rules and under the other rule
  // sets: fixed partners, Ramsch and Leaster when all pass, and every game
  // kind with Laufende, Stock, Bock games and a compulsory solo.
  static const Table kTables[] = {
      {{1, 7, 13, 19}, 401, 80, "called"},  {{22, 28, 4, 16}, 402, 80, "all"},    {{26, 11, 2, 9}, 403, 80, "ramsch"},
      {{29, 24, 18, 12}, 404, 80, "called"}, {{3, 8, 14, 23}, 405, 80, "leaster"}, {{27, 21, 17, 6}, 406, 80, "all"},
      {{2, 7, 12, 17}, 407, 80, "fixed"},    {{17, 17, 17, 17}, 408, 80, "all"},
  };
  platform::ResultDigest digest;
  for (const Table& t : kTables) {
    std::vector<uint8_t> rules(R::kSize, 0);
    R::SetDefaults(rules.data());
    ApplyNamedRuleSet(t.rules, rules.data());
    std::vector<uint8_t> dokoRules(platform::DoppelkopfRules::kSize, 0);
    platform::DoppelkopfRules::SetDefaults(dokoRules.data());
    SchafkopfGame game;
    game.Start(nullptr, rules.data(), dokoRules.data(), false);
    const uint8_t computers[4] = {1, 1, 1, 1};
    game.SetComputerSeats(computers);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(t.kinds[s], s);
    platform::SeedRandom(t.seed);
    doppelkopf::DigestObserver<SchafkopfGame> observer(digest);
    for (int d = 0; d < t.deals; ++d) {
      // With end rule 8 a series is bounded by its game count, which can be less than the table's
      // deals: "all" asks for 80 deals with a count of 24. A new series is started then, and the
      // computer seats are set again after it.
      if (platform::LoadI32(rules.data(), R::kEndRule) == 8 &&
          game.gamesDealt >= platform::LoadI32(rules.data(), R::kGameCount)) {
        game.StartSeries();
        game.SetComputerSeats(computers);
      }
      // Taken before the deal, so that DigestDealEnd can tell the rows this deal adds from the
      // earlier ones.
      const int rowsBefore = game.RowCount();
      const DealEnd end = PlayComputerDeal(game, &observer);
      doppelkopf::DigestDealEnd(game, game.CoreBrain(), end, rowsBefore, digest);
      // A stuck deal still enters the digest; it ends this table, and the next one goes on.
      if (end == DealEnd::kStuck) break;
    }
  }
  return digest.value;
}

}  // namespace schafkopf
