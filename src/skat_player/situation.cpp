/*
 * Fixes the byte layout of the situation record and provides the ways to create, reset, copy and
 * serialise it. Each of these works on the whole record as raw memory, without naming fields one
 * by one, which is sound only because the compile-time checks hold. `EmptySituation` gives plain
 * zeros, whereas `ClearForNewDeal` also sets the marker, offsets and Grand flag of a fresh deal.
 * `ToBytes` and `FromBytes` are exact inverses, so a record survives the round trip byte for byte.
 */
#include "skat_player/situation.h"

#include <cstring>
#include <type_traits>

namespace skat_player {

// The record is a file format: pin its size and every offset.
static_assert(std::is_standard_layout_v<SkatSeatRecord>);
// Trivial copyability is what permits `memcpy` and `memset` here; a member with its own copy
// constructor or a virtual function would break the build at this point.
static_assert(std::is_trivially_copyable_v<SkatSeatRecord>);
static_assert(sizeof(SkatSeatRecord) == kSeatRecordSize);
// With alignment 1 no padding is needed between members, and a seat record can start at any offset
// inside the situation.
static_assert(alignof(SkatSeatRecord) == 1);
static_assert(offsetof(SkatSeatRecord, cards) == 0);
static_assert(offsetof(SkatSeatRecord, suitCount) == 12);
static_assert(offsetof(SkatSeatRecord, aceMask) == 16);
static_assert(offsetof(SkatSeatRecord, tenMask) == 17);
static_assert(offsetof(SkatSeatRecord, jackMask) == 18);
static_assert(offsetof(SkatSeatRecord, aceCount) == 19);
static_assert(offsetof(SkatSeatRecord, tenCount) == 20);
static_assert(offsetof(SkatSeatRecord, jackCount) == 21);
static_assert(offsetof(SkatSeatRecord, trumpSuit) == 22);
static_assert(offsetof(SkatSeatRecord, trumpCount) == 23);
static_assert(offsetof(SkatSeatRecord, style) == 24);
static_assert(offsetof(SkatSeatRecord, gameFlags) == 25);
static_assert(offsetof(SkatSeatRecord, nullVariant) == 26);
// Four bytes, 27 to 30, lie between here and `bidLimit`; changing the length of an array shifts
// all that follows it.
static_assert(offsetof(SkatSeatRecord, nullRisk) == 27);
static_assert(offsetof(SkatSeatRecord, bidLimit) == 31);
static_assert(offsetof(SkatSeatRecord, multiplier) == 32);
static_assert(offsetof(SkatSeatRecord, reserved33) == 33);

static_assert(std::is_standard_layout_v<SkatSituation>);
static_assert(std::is_trivially_copyable_v<SkatSituation>);
static_assert(sizeof(SkatSituation) == kSituationSize);
static_assert(alignof(SkatSituation) == 1);
static_assert(offsetof(SkatSituation, reserved0) == 0);
static_assert(offsetof(SkatSituation, trumpBit) == 2);
// Reserved ranges hold their place so that the named fields after them keep their offsets.
static_assert(offsetof(SkatSituation, reserved3) == 3);
static_assert(offsetof(SkatSituation, argCard) == 9);
static_assert(offsetof(SkatSituation, argCount) == 10);
static_assert(offsetof(SkatSituation, argSide) == 11);
static_assert(offsetof(SkatSituation, reserved12) == 12);
static_assert(offsetof(SkatSituation, argFlag) == 15);
static_assert(offsetof(SkatSituation, newDealMarker) == 16);
static_assert(offsetof(SkatSituation, kind) == 17);
static_assert(offsetof(SkatSituation, handCode) == 18);
static_assert(offsetof(SkatSituation, trickNumber) == 19);
static_assert(offsetof(SkatSituation, bid) == 20);
static_assert(offsetof(SkatSituation, reserved21) == 21);
// These two constants are also stored in the record by `ClearForNewDeal`, so field position and
// stored offset have to agree.
static_assert(offsetof(SkatSituation, work) == kWorkOffset);
static_assert(offsetof(SkatSituation, work2) == kWork2Offset);
static_assert(offsetof(SkatSituation, leader) == 90);
static_assert(offsetof(SkatSituation, declarer) == 91);
// Three bytes up to `points` and three more up to `goneA`, one for each seat.
static_assert(offsetof(SkatSituation, tookTrick) == 92);
static_assert(offsetof(SkatSituation, points) == 95);
// Eight bytes for each gone table, the length of `GoneMasks` in the claim rules.
static_assert(offsetof(SkatSituation, goneA) == 98);
static_assert(offsetof(SkatSituation, goneB) == 106);
static_assert(offsetof(SkatSituation, trickCard) == 114);
static_assert(offsetof(SkatSituation, voidMask) == 117);
static_assert(offsetof(SkatSituation, trickCardNull) == 120);
static_assert(offsetof(SkatSituation, jacksGoneA) == 123);
static_assert(offsetof(SkatSituation, jacksGoneB) == 124);
static_assert(offsetof(SkatSituation, reserved125) == 125);
static_assert(offsetof(SkatSituation, announcedMarker) == 129);
static_assert(offsetof(SkatSituation, currentSeat) == 130);
static_assert(offsetof(SkatSituation, reserved131) == 131);
static_assert(offsetof(SkatSituation, overtookFlag) == 132);
static_assert(offsetof(SkatSituation, nullFirstLeadSuit) == 133);
static_assert(offsetof(SkatSituation, reserved134) == 134);
static_assert(offsetof(SkatSituation, workOffset) == 140);
static_assert(offsetof(SkatSituation, work2Offset) == 141);
static_assert(offsetof(SkatSituation, withTopJack) == 142);
static_assert(offsetof(SkatSituation, schneiderReached) == 143);
static_assert(offsetof(SkatSituation, schwarzReached) == 144);
static_assert(offsetof(SkatSituation, matadors) == 145);
static_assert(offsetof(SkatSituation, grandCounts24) == 146);
static_assert(offsetof(SkatSituation, claimDepth) == 147);
static_assert(offsetof(SkatSituation, seatRecord) == 148);

SkatSituation EmptySituation() {
  SkatSituation sit;
  // `workOffset` and `work2Offset` stay 0 here, too, so this is a blank record and not one
  // prepared for a deal.
  std::memset(&sit, 0, sizeof sit);
  return sit;
}

void ClearForNewDeal(SkatSituation& sit, bool grandCounts24) {
  // The wipe must come first, since it also clears the four fields set below. The Grand setting
  // would be lost with it and is therefore handed in by value.
  std::memset(&sit, 0, sizeof sit);
  sit.newDealMarker = kNewDealMarker16;
  sit.workOffset = kWorkOffset;
  sit.work2Offset = kWork2Offset;
  sit.grandCounts24 = grandCounts24 ? 1 : 0;
}

void CopySkatSituation(SkatSituation& dst, const SkatSituation& src) {
  // `memcpy` must not be given overlapping ranges, so copying a record onto itself is skipped.
  if (&dst != &src) std::memcpy(&dst, &src, sizeof dst);
}

void ToBytes(const SkatSituation& sit, std::span<uint8_t, kSituationSize> out) {
  // The fixed extent of the span makes the length part of the type, so no size test is needed at
  // run time.
  std::memcpy(out.data(), sit.data(), kSituationSize);
}

SkatSituation FromBytes(std::span<const uint8_t, kSituationSize> in) {
  SkatSituation sit;
  // The bytes are taken as they stand, with no look at markers or ranges; range tests are left to
  // the readers, such as `ValidSuit` in `WorkAsGameValueSeat`.
  std::memcpy(&sit, in.data(), kSituationSize);
  return sit;
}

}  // namespace skat_player
