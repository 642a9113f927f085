#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/core/byte_record.h"
#include "platform/core/random.h"
#include "schafkopf/headless_deal.h"

namespace schaftest {

using namespace schafkopf;
using brain::Card;
using R = platform::SchafkopfRules;

// Card codes by name: suit (0 Schellen, 1 Herz, 2 Gras, 3 Eichel) and rank
// in the core order (1 = 7, 2 = 8, 3 = 9, 4 = Unter, 5 = Ober, 6 = Koenig,
// 7 = 10, 8 = As).
constexpr Card C(int suit, int rank) { return static_cast<Card>(8 * suit + rank); }
inline constexpr int S = 0, H = 1, G = 2, E = 3;
inline constexpr int k7 = 1, k8 = 2, k9 = 3, U = 4, O = 5, K = 6, Z = 7, A = 8;

// A Schafkopf table of four computer seats with the default rules.
struct Table {
  std::vector<uint8_t> rules = std::vector<uint8_t>(R::kSize, 0);
  std::vector<uint8_t> doko = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  SchafkopfGame game;
  explicit Table(uint32_t seed = 1) {
    R::SetDefaults(rules.data());
    platform::DoppelkopfRules::SetDefaults(doko.data());
    platform::SeedRandom(seed);
    game.Start(nullptr, rules.data(), doko.data(), false);
    const uint8_t all[4] = {1, 1, 1, 1};
    game.SetComputerSeats(all);
    for (int s = 0; s < 4; ++s) game.SetSeatKind(17, s);
  }
  SchafkopfBrain& B() { return *game.Brain(); }
  void Rule(int offset, int16_t v) { platform::StoreI16(rules.data(), offset, v); }
  void Rule32(int offset, int32_t v) { platform::StoreI32(rules.data(), offset, v); }

  // Gives seat s exactly these cards (in the brain and the deck) and
  // analyses them for the brain's current game.
  void Hand(int s, const std::vector<Card>& cards) {
    SchafkopfBrain& b = B();
    std::memset(b.seats[s].hand, 0, sizeof b.seats[s].hand);
    std::memset(game.deck + 12 * s, 0, 12);
    int i = 0;
    for (Card c : cards) {
      b.seats[s].hand[i] = c;
      game.deck[12 * s + i] = c;
      ++i;
    }
    b.AnalyseHand(s, brain::kHandPlaces, b.Game());
    b.CountRanksBySuit(b.seats[s]);
    std::memcpy(game.deck + 12 * s, b.seats[s].hand, 12);
  }
  // A fresh deal whose game is fixed before any card is dealt out.
  void Game(int trump, uint32_t kind) {
    game.NewDeal(false);
    B().SetGame(brain::GameChoice{trump, kind});
  }
  int16_t RowValue(int row, int seat) const {
    return platform::LoadI16(game.Row(row), doppelkopf::score_list::kValues + 2 * seat);
  }
};

}  // namespace schaftest
