// The compact record of the deal in progress: the dealt deck, the declared
// game, the bids, the declarer, the two skat cards, every trick with its
// winner, the table phase and the deal state. The recorded game classes
// fill it step by step and every saved game stores its 138 bytes raw, so the
// offsets below are part of the saved-game format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

class DealRecord {
 public:
  static constexpr int kSize = 138;
  static constexpr int kTricks = 12;

  // Byte offsets.
  enum : int {
    kDeck = 0,           // 48 card bytes in deck order (Skat uses 32)
    kDeckSize = 48,
    kGameMask = 48,      // i16, -1 when a computer declarer chose
    kBids = 50,          // 3 x i16
    kDeclarer = 56,      // i16, -1 none
    kSkat = 58,          // 2 card bytes, situation order
    kTrickCards = 60,    // 12 x 4: three cards by seat and a spare byte
    kTrickEntrySize = 4,
    kWinners = 108,      // 12 x i16, -1 none
    kTablePhase = 132,   // i16, -1 none
    kDealState = 134,    // i16: 0 dealt, 1 play has begun
    kGameKind = 136,     // i16: 0 Skat, 1 Doppelkopf, 2 Schafkopf, -1 none
  };

  DealRecord() = default;

  // The state after binding a document: zeros, declarer -1, every winner
  // -1, table phase -1; the deal state keeps its value.
  void Reset();

  uint8_t* bytes() { return bytes_.data(); }
  const uint8_t* bytes() const { return bytes_.data(); }

  int16_t Word(int offset) const;
  void SetWord(int offset, int16_t value);

  int deckCard(int place) const { return bytes_[static_cast<std::size_t>(kDeck + place)]; }
  int gameMask() const { return Word(kGameMask); }
  int bid(int seat) const { return Word(kBids + 2 * seat); }
  int declarer() const { return Word(kDeclarer); }
  int skatCard(int i) const { return bytes_[static_cast<std::size_t>(kSkat + i)]; }
  // Trick n = 1..12.
  int trickCard(int n, int seat) const {
    return bytes_[static_cast<std::size_t>(kTrickCards + kTrickEntrySize * (n - 1) + seat)];
  }
  int trickWinner(int n) const { return Word(kWinners + 2 * (n - 1)); }
  int tablePhase() const { return Word(kTablePhase); }
  int dealState() const { return Word(kDealState); }
  int gameKind() const { return Word(kGameKind); }

  // Four-player kinds: 48 cards and all twelve trick entries cleared;
  // Skat: 32 cards and the three card bytes of the first ten tricks
  // cleared. The winner words stay.
  void SetDeal(const uint8_t* deck);
  void SetBids(int bid0, int bid1, int bid2);
  void SetDeclarer(int seat) { SetWord(kDeclarer, static_cast<int16_t>(seat)); }
  void SetSkat(int card1, int card2);
  void SetGameMask(int mask) { SetWord(kGameMask, static_cast<int16_t>(mask)); }
  void SetDealState(int state) { SetWord(kDealState, static_cast<int16_t>(state & 0xFF)); }
  void SetGameKind(int kind) { SetWord(kGameKind, static_cast<int8_t>(kind)); }
  void SetTablePhase(int phase) { SetWord(kTablePhase, static_cast<int16_t>(phase)); }
  // Trick n = 1..12: its three cards (by seat) and the seat that won it.
  // A number outside 1..12 is ignored.
  void AddTrick(int n, const uint8_t cards[3], int winner);

  // Fills the record from the 77-byte compact deal record the competition
  // keeps: deck 0-31, five words at 32 (mask, three bids, declarer), the two
  // card bytes at 42, tricks 1-10 at 44 (three cards each), the table phase
  // word at 74 and the deal state byte at 76 (only with withState, else 0).
  // The ten winner words become -1.
  static constexpr int kCompactSize = 77;
  void SetFromCompact(const uint8_t* compact, bool withState);

  friend bool operator==(const DealRecord&, const DealRecord&) = default;

 private:
  std::array<uint8_t, kSize> bytes_{};
};

}  // namespace game
