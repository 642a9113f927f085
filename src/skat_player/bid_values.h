// Bid values (Reizwerte): the three bid lists, the live list chosen by the
// setting "Grand-Ouvert", the one-byte form in which the situation record and
// the saved game store bids and game values, and the value of a game that
// its declarer never declared.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "skat_player/game_value.h"
#include "skat_player/situation.h"

namespace skat_player {

inline constexpr int kBidListCapacity = 67;
// The first bid value: no bid yet (and the limit of a seat that passes).
inline constexpr int kNoBid = 17;

// The bid list for a "Grand-Ouvert" setting of 24, 30 or 36 (64, 66 or 67
// values); empty for any other setting.
std::span<const int16_t> BidValuesFor(int grandOuvertSetting);

// The live bid list: 67 words and the length. Before any game has read the
// settings the length is -1 and every word 0.
struct BidList {
  std::array<int16_t, kBidListCapacity> values{};
  int16_t length = -1;
};

// Copies the list of the setting into `live` (all 67 words; the words behind
// a shorter list are 0) and sets the length. A setting other than 24, 30 or
// 36 leaves `live` as it was and answers false.
bool SelectBidList(BidList& live, int grandOuvertSetting);

// The program-wide live list.
BidList& LiveBidList();

// Packed bid byte: values up to 252 as they are, 264/300/360 -> 255,
// 270/324 -> 254, 288 -> 253. Negative values pack as 0; any other value
// above 252 saturates to 255.
uint8_t PackBidValue(int value);
// 253 -> 288; 254 -> 270 with "Grand-Ouvert" 30, else 324; 255 -> 264, 300 or
// 360 for the settings 24, 30, 36 (any other setting leaves 255); every other
// byte is its own value.
int UnpackBidValue(uint8_t packed, int grandOuvertSetting);

// Values a deal whose declarer never declared a game by the cheapest game
// that reaches the bid (an unpacked value). Works on the work copy, which
// holds the declarer's seat record; sets the situation's game (kind, flags,
// trump suit or Null variant), the work copy's value and level, the
// with-or-without flag and the matador count. Answers -2 x the value, or
// -2 x the bid when no game reaches it.
int CheapestGameForBid(SkatSituation& sit, const GameValueRules& rules, int bid);

}  // namespace skat_player
