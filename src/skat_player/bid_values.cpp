/*
 * Looks up the bid list for a "Grand-Ouvert" setting, turns bids into one byte and back, and
 * prices a deal that ended without a declared game. Both list functions go through ListFor: one
 * hands out a view of the constant table, the other copies it into the caller's live list. Bytes
 * 254 and 255 stand for different values under different settings, so a byte must be unpacked with
 * the setting it was packed under. CheapestGameForBid takes the level from the declarer's cards
 * first, then tries suit, Grand and Null in that order.
 */
#include "skat_player/bid_values.h"

#include <algorithm>

#include "skat_player/situation_primitives.h"

namespace skat_player {

namespace {

// The 61 values all three lists share, then each list's own tail; padded
// with zeros to the capacity of the live list.
#define SKAT_SHARED_BIDS                                                                                     \
  17, 18, 20, 22, 23, 24, 27, 30, 33, 35, 36, 40, 44, 45, 46, 48, 50, 54, 55, 59, 60, 63, 66, 70, 72, 77, 80, \
      81, 84, 88, 90, 96, 99, 100, 108, 110, 117, 120, 121, 126, 130, 132, 135, 140, 143, 144, 150, 153, 154,  \
      156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204

constexpr std::array<int16_t, kBidListCapacity> kBids36 = {SKAT_SHARED_BIDS, 216, 240, 252, 288, 324, 360};
constexpr std::array<int16_t, kBidListCapacity> kBids30 = {SKAT_SHARED_BIDS, 210, 216, 240, 270, 300};
constexpr std::array<int16_t, kBidListCapacity> kBids24 = {SKAT_SHARED_BIDS, 216, 240, 264};

#undef SKAT_SHARED_BIDS

// The 61 shared values plus a tail of 6, 5 or 3. A value added to a list must be counted here too,
// or the asserts below stop the build.
constexpr int kLength36 = 67;
constexpr int kLength30 = 66;
constexpr int kLength24 = 64;

static_assert(kBids36[kLength36 - 1] == 360 && kBids30[kLength30 - 1] == 300 && kBids24[kLength24 - 1] == 264);
static_assert(kBids30[kLength30] == 0 && kBids24[kLength24] == 0);

const std::array<int16_t, kBidListCapacity>* ListFor(int setting, int& length) {
  switch (setting) {
    case 36: length = kLength36; return &kBids36;
    case 30: length = kLength30; return &kBids30;
    case 24: length = kLength24; return &kBids24;
    default: length = 0; return nullptr;
  }
}

}  // namespace

std::span<const int16_t> BidValuesFor(int grandOuvertSetting) {
  int length = 0;
  const auto* list = ListFor(grandOuvertSetting, length);
  if (list == nullptr) return {};
  // The span points into a table with static storage, so it stays valid after the call.
  return std::span<const int16_t>(list->data(), static_cast<size_t>(length));
}

bool SelectBidList(BidList& live, int grandOuvertSetting) {
  int length = 0;
  const auto* list = ListFor(grandOuvertSetting, length);
  if (list == nullptr) return false;
  live.values = *list;
  live.length = static_cast<int16_t>(length);
  return true;
}

BidList& LiveBidList() {
  static BidList live;
  return live;
}

uint8_t PackBidValue(int value) {
  // The exact values must come before the range test: 270 would otherwise saturate to 255 and read
  // back as a different value.
  switch (value) {
    case 264: case 300: case 360: return 255;
    case 270: case 324: return 254;
    case 288: return 253;
    default: break;
  }
  if (value < 0) return 0;
  if (value > 252) return 255;
  return static_cast<uint8_t>(value);
}

int UnpackBidValue(uint8_t packed, int grandOuvertSetting) {
  switch (packed) {
    case 253: return 288;
    // 270 occurs only in the list for 30 and 324 only in the list for 36, so the setting tells
    // them apart.
    case 254: return grandOuvertSetting == 30 ? 270 : 324;
    case 255:
      switch (grandOuvertSetting) {
        case 24: return 264;
        case 30: return 300;
        case 36: return 360;
        default: return 255;
      }
    default: return packed;
  }
}

int CheapestGameForBid(SkatSituation& sit, const GameValueRules& rules, int bid) {
  SkatSeatRecord& w = sit.work;
  // 1. Sorted and counted afresh.
  SortWorkHand(sit);
  CountSuitsAcesTens(sit);
  CountJacks(sit);
  // 2. Valued as a suit game, with Hand when the deal was played from hand.
  const bool hand = sit.handCode == kHandCodeHand;
  w.gameFlags = static_cast<uint8_t>(kGameSuit | (hand ? kGameHand : 0));
  // 3. Level and matadors of the declarer's cards.
  ComputeSeatGameValue(sit, rules, 0, false);
  sit.withTopJack = (w.jackMask & 8) ? 8 : 0;
  // Held at 0, because the unsigned byte would wrap to 255.
  sit.matadors = sit.matadors > 0 ? static_cast<uint8_t>(sit.matadors - 1) : 0;
  const int m = w.multiplier;

  // 4. The cheapest suit game, else Grand, that reaches the bid.
  constexpr int kNone = 400;
  // Larger than any Null value, so step 5 also applies when no suit game or Grand reaches the bid:
  // with m = 2 and a Grand counting 20, bid 44 is beyond 24 and 40, and Null Ouvert at 46 gives
  // -92.
  int value = kNone;
  static constexpr int kSuitBase[4] = {9, 10, 11, 12};
  for (int suit = 0; suit < 4; ++suit) {
    // The bases rise with the suit number, so the first hit is the cheapest: with m = 2 and bid
    // 22, 18 and 20 fall short and suit 2 gives 22.
    if (kSuitBase[suit] * m >= bid) {
      value = kSuitBase[suit] * m;
      w.trumpSuit = static_cast<uint8_t>(suit);
      w.gameFlags = kGameSuit;
      sit.kind = kSkatKindSuit;
      break;
    }
  }
  if (value == kNone) {
    const int grand = (sit.grandCounts24 ? 24 : 20) * m;
    if (grand >= bid) {
      value = grand;
      w.trumpSuit = kNoTrumpSuit;
      w.gameFlags = kGameGrand;
      sit.kind = kSkatKindGrand;
    }
  }

  // 5. A Null game replaces it when it is cheaper and still reaches the bid.
  int nullValue = 0;
  uint8_t variant = kNullPlainVariant;
  if (hand) {
    if (bid < 35 && value > 35) {
      nullValue = 35;
      variant = kNullHandVariant;
    } else if (bid < 59 && value > 59) {
      nullValue = 59;
      variant = kNullOuvertHandVariant;
    }
  } else {
    // Bid 20 with m = 3 finds 27 in step 4 and gives way to 23, so the answer is -46. Bid 30 with
    // m = 4 finds 36 and keeps it, as 46 is not cheaper.
    if (bid < 23 && value > 23) {
      nullValue = 23;
      variant = kNullPlainVariant;
    } else if (bid < 46 && value > 46) {
      nullValue = 46;
      variant = kNullOuvertVariant;
    }
  }
  if (nullValue != 0) {
    value = nullValue;
    w.gameFlags = kGameNullPlayable;
    w.nullVariant = variant;
    sit.kind = kSkatKindNull;
  }

  // 6. A game never declared counts as lost, double.
  return value == kNone ? -2 * bid : -2 * value;
}

}  // namespace skat_player
