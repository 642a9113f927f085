// Thinking-time statistics of the four-seat table: per seat the times it took
// to follow suit, split by whether it had a choice, and the tells derived
// from them once both kinds of answer are known well enough.
#include "brain/trick_brain.h"
#include "platform/core/byte_record.h"
#include "platform/core/rule_records.h"

namespace brain {

namespace {

using platform::DoppelkopfRules;

constexpr int kEnable = 0;
constexpr int kForcedRing = 1;
constexpr int kForcedAverage = 11;
constexpr int kChoiceRing = 12;
constexpr int kChoiceAverage = 22;
constexpr int kRingSize = 10;

// Appends a time to a ring of ten words: after the last filled place, or,
// when the ring is full, by shifting it down one place.
void AppendToRing(int16_t* ring, int t) {
  int filled = 0;
  while (filled < kRingSize && ring[filled] != -1) ++filled;
  if (filled == kRingSize) {
    for (int i = 0; i < kRingSize - 1; ++i) ring[i] = ring[i + 1];
    ring[kRingSize - 1] = static_cast<int16_t>(t);
  } else {
    ring[filled] = static_cast<int16_t>(t);
  }
}

int16_t Clamp16(long v) { return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

}  // namespace

void TrickBrain::ResetResponseTimes(uint8_t* record) { platform::ResetResponseTimeBlock(record); }

void TrickBrain::RecordResponseTime(int seat, int32_t t, int suit) {
  if (!ValidSeat(seat) || seat >= kMaxSeats || suit < 0 || suit >= kSuitSlots || !Rules()) return;
  if (lastTimedSeat == seat) return;
  lastTimedSeat = -1;
  if (!ValidSeat(leader) || !trickCards[leader]) return;
  if (suit != EffectiveSuit(static_cast<Card>(trickCards[leader]))) return;
  if (t < 0) t = 0;
  // The statistics travel in the rule record that the game attached; they
  // are the one part of it the computer player writes.
  uint8_t* base = const_cast<uint8_t*>(Rules());
  const size_t offset = DoppelkopfRules::kResponseTimes + 2 * DoppelkopfRules::kResponseTimeWords * seat;
  int16_t w[DoppelkopfRules::kResponseTimeWords];
  for (int i = 0; i < DoppelkopfRules::kResponseTimeWords; ++i) w[i] = platform::LoadI16(base, offset + 2 * i);

  if (seats[seat].counts[suit] == 0) {
    if (w[kForcedAverage] == -1 && t < 2000) w[kForcedAverage] = static_cast<int16_t>(t);
    if (w[kForcedAverage] != -1 && t <= w[kForcedAverage] * 1.15) {
      int16_t* ring = &w[kForcedRing];
      AppendToRing(ring, t);
      int maximum = 0;
      long sum = 0;
      for (int i = 0; i < kRingSize; ++i) {
        if (ring[i] > maximum) maximum = ring[i];
        sum += ring[i];
      }
      const int v = static_cast<int>(sum * 1.15 / 10.0);
      const bool full = ring[kRingSize - 1] != -1;
      w[kForcedAverage] = Clamp16(full && v < maximum ? v : maximum);
    }
  } else {
    if (w[kChoiceAverage] == -1) {
      if (t < 1001) return;
      w[kChoiceAverage] = Clamp16(t);
    }
    int16_t* ring = &w[kChoiceRing];
    const bool fullBefore = ring[kRingSize - 1] != -1;
    if (t < 9000 && (!fullBefore || t >= w[kChoiceAverage] / 1.15)) {
      AppendToRing(ring, t);
      int minimum = 9000;
      long sum = 0;
      int below = 0;
      for (int i = 0; i < kRingSize; ++i) {
        if (ring[i] < minimum) minimum = ring[i];
        if (ring[i] < 3500) {
          sum += ring[i];
          ++below;
        }
      }
      const bool full = ring[kRingSize - 1] != -1;
      if (!full) {
        w[kChoiceAverage] = Clamp16(minimum);
      } else {
        // No time below 3,500 ms leaves nothing to average: the minimum stands.
        const int v = below > 0 ? static_cast<int>(sum / (below * 1.35)) : minimum;
        w[kChoiceAverage] = Clamp16(below == 0 || v < minimum ? minimum : v);
      }
    }
  }
  if (w[kForcedRing + kRingSize - 1] != -1 && w[kChoiceRing + kRingSize - 1] != -1)
    w[kEnable] = static_cast<int16_t>(w[kForcedAverage] * 1.1 <= w[kChoiceAverage] ? 1 : 0);
  if (w[kEnable]) {
    if (t <= w[kForcedAverage]) tells[seat][suit] = 0;
    else if (t >= 9000) tells[seat][suit] = -1;
    else if (t >= w[kChoiceAverage]) tells[seat][suit] = 1;
  }
  for (int i = 0; i < DoppelkopfRules::kResponseTimeWords; ++i) platform::StoreI16(base, offset + 2 * i, w[i]);
}

}  // namespace brain
