/*
 * Plays fixed series between four computer seats and folds everything that happens into one 64-bit
 * number. Each table gets a fresh rules record, a seed and a new game; an observer adds cards and
 * trick winners during play, and DigestDealEnd adds the outcome of each deal. All tables feed the
 * same digest one after the other, so their order counts as much as their seeds, and so does the
 * order in which random numbers are drawn.
 */
#include "doppelkopf/seeded_digest.h"

#include <string>
#include <vector>

#include "doppelkopf/headless_deal.h"
#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "platform/core/rule_records.h"

namespace doppelkopf {

// Each condition stands alone, so "all" passes through every one of them while a single name meets
// its own. An unknown name matches none and reaches the test near the end with the record
// unchanged.
bool ApplyNamedRuleSet(const std::string& name, uint8_t* rules) {
  using R = platform::DoppelkopfRules;
  auto set = [rules](int offset, int16_t v) { platform::StoreI16(rules, offset, v); };
  const bool all = name == "all";
  if (name == "defaults") return true;
  if (name == "nines" || all) set(R::kWithoutNines, 1);
  // The second option differs by set: 1 for "poverty" alone, 0 within "all".
  if (name == "poverty" || all) set(R::kPovertyRule, 1), set(R::kPovertyNobodyTakes, all ? 0 : 1);
  // Either five Koenige or five nines throw the hand in, so that it happens.
  if (name == "throwin" || all) set(R::kThrowInRule, 1), set(R::kThrowInScore, 1), set(R::kThrowInNeedsBoth, 0);
  // Every solo kind open to the computer seats, not only the default four.
  if (name == "solos" || all) platform::StoreI32(rules, R::kSoloKinds, 0x1ffe);
  if (name == "special" || all) {
    set(R::kFortyPointTrick, 1);
    set(R::kHerzTrickNotTrumped, 1);
    set(R::kKreuzBubeCaught, 1);
    set(R::kSoloistLeads, 1);
    set(R::kSauOption, 1);
    set(R::kSupersauOption, 1);
  }
  if (all) {
    set(R::kCompulsorySoloRule, 1);
    set(R::kCompulsorySoloCount, 1);
    // End rule 8 with its game count is what SeededResultsDigest looks at to begin a new series.
    platform::StoreI32(rules, R::kEndRule, 8);
    platform::StoreI32(rules, R::kGameCount, 24);
  }
  if (name != "nines" && name != "poverty" && name != "throwin" && name != "special" && name != "solos" && !all)
    return false;
  platform::StoreU32(rules, R::kBockTriggers, 0x36);
  return true;
}

uint64_t SeededResultsDigest() {
  using R = platform::DoppelkopfRules;
  struct Table {
    int kinds[4];
    uint32_t seed;
    int deals;
    bool allRules;
  };
  // Every seat kind once under the default rules and once under all the
  // optional rules of the "all" set.
  static const Table kTables[] = {
      {{1, 7, 13, 19}, 301, 60, false},  {{22, 28, 4, 16}, 302, 60, true}, {{26, 11, 2, 9}, 303, 60, false},
      {{29, 24, 18, 12}, 304, 60, true}, {{3, 8, 14, 23}, 305, 60, false}, {{27, 21, 17, 6}, 306, 60, true},
      {{1, 7, 13, 19}, 307, 60, true},   {{22, 28, 4, 16}, 308, 60, false}, {{26, 11, 2, 9}, 309, 60, true},
      {{29, 24, 18, 12}, 310, 60, false}, {{3, 8, 14, 23}, 311, 60, true}, {{27, 21, 17, 6}, 312, 60, false},
  };
  platform::ResultDigest digest;
  for (const Table& t : kTables) {
    std::vector<uint8_t> rules(R::kSize, 0);
    R::SetDefaults(rules.data());
    ApplyNamedRuleSet(t.allRules ? "all" : "defaults", rules.data());
    const uint8_t computers[4] = {1, 1, 1, 1};
    // Seeded before Start, so that draws made while the game is set up follow the table's seed as
    // well.
    platform::SeedRandom(t.seed);
    DoppelkopfGame game;
    game.Start(nullptr, rules.data(), false, true);
    // StartSeries makes seat 0 a person again, so the four computer flags have to be set after it,
    // here and after each restart below.
    game.SetComputerSeats(computers);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(t.kinds[s], s);
    DigestObserver<DoppelkopfGame> observer(digest);
    for (int d = 0; d < t.deals; ++d) {
      const bool countReached = platform::LoadI32(rules.data(), R::kEndRule) == 8 &&
                                game.gamesDealt >= platform::LoadI32(rules.data(), R::kGameCount);
      if (countReached || game.RowCount() >= 100) {
        game.StartSeries();
        game.SetComputerSeats(computers);
        for (int s = 0; s < 4; ++s) game.SetSeatKind(t.kinds[s], s);
      }
      // Taken after a possible restart, which empties the score list; otherwise the row difference
      // in the digest would be wrong.
      const int rowsBefore = game.RowCount();
      const DealEnd end = PlayComputerDeal(game, &observer);
      DigestDealEnd(game, game.CoreBrain(), end, rowsBefore, digest);
      // Gives up this table alone. The stuck outcome is already in the digest, and the next table
      // still runs.
      if (end == DealEnd::kStuck) break;
    }
  }
  return digest.value;
}

}  // namespace doppelkopf
