/*
 * Keeps the deal as one flat byte array and changes it through small setters that write at fixed
 * offsets. Sixteen-bit fields go through Word and SetWord, while cards are stored as single bytes.
 * The setters are independent apart from one order: the game kind must be in place before SetDeal,
 * which reads it to choose how much to copy and clear.
 */
#include "game/deal_record.h"

#include <cstring>

#include "platform/core/byte_record.h"

namespace game {

int16_t DealRecord::Word(int offset) const {
  return platform::LoadI16(bytes_.data(), static_cast<size_t>(offset));
}

void DealRecord::SetWord(int offset, int16_t value) {
  platform::StoreI16(bytes_.data(), static_cast<size_t>(offset), value);
}

// Besides the deal state, the game kind also survives, so both are read before the fill wipes
// them. A caller that wants no game kind has to set -1 afterwards.
void DealRecord::Reset() {
  const int16_t dealState = Word(kDealState);
  const int16_t gameKind = Word(kGameKind);
  bytes_.fill(0);
  SetWord(kDeclarer, -1);
  for (int n = 0; n < kTricks; ++n) SetWord(kWinners + 2 * n, -1);
  SetWord(kTablePhase, -1);
  SetWord(kDealState, dealState);
  SetWord(kGameKind, gameKind);
}

void DealRecord::SetDeal(const uint8_t* deck) {
  const int kind = gameKind();
  if (kind == 1 || kind == 2) {
    std::memcpy(bytes_.data() + kDeck, deck, kDeckSize);
    std::memset(bytes_.data() + kTrickCards, 0, kTricks * kTrickEntrySize);
  } else {
    // Kind -1 also lands here. Deck bytes 32-47, the spare byte of each entry and tricks 11 and 12
    // keep their old contents.
    std::memcpy(bytes_.data() + kDeck, deck, 32);
    for (int n = 0; n < 10; ++n) std::memset(bytes_.data() + kTrickCards + kTrickEntrySize * n, 0, 3);
  }
}

void DealRecord::SetBids(int bid0, int bid1, int bid2) {
  SetWord(kBids, static_cast<int16_t>(bid0));
  SetWord(kBids + 2, static_cast<int16_t>(bid1));
  SetWord(kBids + 4, static_cast<int16_t>(bid2));
}

void DealRecord::SetSkat(int card1, int card2) {
  bytes_[kSkat] = static_cast<uint8_t>(card1);
  bytes_[kSkat + 1] = static_cast<uint8_t>(card2);
}

void DealRecord::AddTrick(int n, const uint8_t cards[3], int winner) {
  if (n < 1 || n > kTricks) return;
  // Trick 3 puts its cards at 60 + 4 * 2 = 68 and its winner word at 108 + 2 * 2 = 112.
  uint8_t* entry = bytes_.data() + kTrickCards + kTrickEntrySize * (n - 1);
  entry[0] = cards[0];
  entry[1] = cards[1];
  entry[2] = cards[2];
  SetWord(kWinners + 2 * (n - 1), static_cast<int16_t>(winner));
}

void DealRecord::SetFromCompact(const uint8_t* compact, bool withState) {
  using platform::LoadI16;
  std::memcpy(bytes_.data() + kDeck, compact, 32);
  SetWord(kGameMask, LoadI16(compact, 32));
  for (int s = 0; s < 3; ++s) SetWord(kBids + 2 * s, LoadI16(compact, static_cast<size_t>(34 + 2 * s)));
  SetWord(kDeclarer, LoadI16(compact, 40));
  bytes_[kSkat] = compact[42];
  bytes_[kSkat + 1] = compact[43];
  for (int n = 0; n < 10; ++n) {
    // The source packs tricks three bytes apart, the record four: trick 2 is read from 47 and
    // stored at 64.
    std::memcpy(bytes_.data() + kTrickCards + kTrickEntrySize * n, compact + 44 + 3 * n, 3);
    SetWord(kWinners + 2 * n, -1);
  }
  SetWord(kTablePhase, LoadI16(compact, 74));
  SetWord(kDealState, withState ? compact[76] : 0);
}

}  // namespace game
