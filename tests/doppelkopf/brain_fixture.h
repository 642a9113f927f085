// A Doppelkopf computer player with the default rules and hands given by
// card names, for the reservation and poverty tests.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "../brain/test_cards.h"
#include "doppelkopf/rules_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"

namespace dokotest {

using Names = std::initializer_list<std::string_view>;

struct BrainTable {
  std::vector<uint8_t> rules = std::vector<uint8_t>(platform::DoppelkopfRules::kSize, 0);
  doppelkopf::DoppelkopfRulesBrain brain;

  BrainTable() {
    platform::DoppelkopfRules::SetDefaults(rules.data());
    brain.Initialise();
    brain.AttachRules(rules.data());
    brain.NewDeal(false);  // seat 0 leads
  }
  void SetRule(int offset, int16_t value) { platform::StoreI16(rules.data(), offset, value); }
  void SetRule32(int offset, int32_t value) { platform::StoreI32(rules.data(), offset, value); }

  // The seat gets the cards and the seat kind, and its hand is sorted and
  // counted for the table's game, as the game does when it deals.
  brain::SeatRecord& Hand(int seat, Names names, int seatKind = 2) {
    brain::SeatRecord& r = brain.seats[seat];
    std::memset(r.hand, 0, sizeof r.hand);
    const std::vector<brain::Card> cards = testcards::Cards(names);
    std::copy(cards.begin(), cards.end(), r.hand);
    r.seatKind = static_cast<int16_t>(seatKind);
    brain.AnalyseHand(seat, brain::kHandPlaces, brain.Game());
    brain.CountRanksBySuit(r);
    return r;
  }
};

// How often each card occurs in a hand.
inline std::vector<int> CardCounts(const brain::Card* hand, int places = brain::kHandPlaces) {
  std::vector<int> n(33, 0);
  for (int i = 0; i < places; ++i)
    if (hand[i] != 0) ++n[hand[i]];
  return n;
}
inline std::vector<int> CardCounts(Names names) {
  const std::vector<brain::Card> cards = testcards::Cards(names);
  return CardCounts(cards.data(), static_cast<int>(cards.size()));
}

}  // namespace dokotest
