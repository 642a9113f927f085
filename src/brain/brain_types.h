// Records of the computer-player object: the game as the players see it, the
// per-seat record, the knowledge and inference records, the trick record and
// the played-card log layout. The in-memory structs are plain values; their
// stored form is written field by field by brain_image.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "brain/card.h"

namespace brain {

inline constexpr int kMaxSeats = 4;
inline constexpr int kHandPlaces = 12;
inline constexpr int kSuitSlots = 5;  // effective suits 0..4
inline constexpr int kMaxTricks = 12;
inline constexpr int16_t kPersonReason = 32;  // reason code of a card played by a person

// Game-kind bits of the four-seat games (kind & kGameKindBits).
inline constexpr uint32_t kGameKindBits = 0x23fff;
inline constexpr uint32_t kKindNormal = 1;
inline constexpr uint32_t kKindReinesFarbsolo = 2;
inline constexpr uint32_t kKindFarbsolo = 4;
inline constexpr uint32_t kKindBubenSolo = 8;
inline constexpr uint32_t kKindDamenSolo = 16;
inline constexpr uint32_t kKindFarbBubenSolo = 32;
inline constexpr uint32_t kKindFarbDamenSolo = 64;
inline constexpr uint32_t kKindBubeKoenigSolo = 256;
inline constexpr uint32_t kKindDameBubenSolo = 512;
inline constexpr uint32_t kKindBubeDamenSolo = 1024;
inline constexpr uint32_t kKindKoenigSolo = 2048;
inline constexpr uint32_t kKindDameBubeKoenigSolo = 4096;
inline constexpr uint32_t kKindHochzeit = 0x2000;
inline constexpr uint32_t kKindNormalTrumps = 0x20000;

// The Skat game word kept in the GameChoice by the Skat layers.
inline constexpr uint32_t kSkatSuit = 0x001;
inline constexpr uint32_t kSkatGrand = 0x002;
inline constexpr uint32_t kSkatNull = 0x004;
inline constexpr uint32_t kSkatHand = 0x008;
inline constexpr uint32_t kSkatSchneider = 0x010;
inline constexpr uint32_t kSkatSchwarz = 0x020;
inline constexpr uint32_t kSkatOuvert = 0x040;
inline constexpr uint32_t kSkatNullHand = 0x080;
inline constexpr uint32_t kSkatNullOuvert = 0x100;
inline constexpr uint32_t kSkatNullOuvertHand = 0x200;
inline constexpr uint32_t kSkatRamsch = 0x400;
inline constexpr uint32_t kSkatKindMask = 0x407;

// A game as the computer players see it: the trump suit (0..3, 4 = none)
// and the game-kind word.
struct GameChoice {
  int32_t trumpSuit = 0;
  uint32_t kind = 0;
  bool operator==(const GameChoice&) const = default;
};

// Copies both fields of a game choice and answers the destination.
inline GameChoice& CopyGameChoice(GameChoice& destination, const GameChoice& source) {
  destination.trumpSuit = source.trumpSuit;
  destination.kind = source.kind;
  return destination;
}

// A trump-rank list, highest first, ended by -1.
struct RankList {
  int8_t ranks[4] = {-1, -1, -1, -1};
  int8_t count = 0;
  bool Contains(int rank) const {
    for (int i = 0; i < count; ++i)
      if (ranks[i] == rank) return true;
    return false;
  }
  // The listed ranks as a set: bit r for rank index r (0..7).
  uint8_t Bits() const {
    unsigned bits = 0;
    for (int i = 0; i < count && i < 4; ++i)
      if (ranks[i] >= 0 && ranks[i] < 8) bits |= 1u << ranks[i];
    return static_cast<uint8_t>(bits);
  }
};

// Whether rank index `rank` is in the set `bits` of RankList::Bits.
inline bool RankInBits(unsigned bits, int rank) { return static_cast<unsigned>(rank) < 8u && ((bits >> rank) & 1u) != 0; }

// The rating of one effective suit of a hand.
struct SuitEvaluation {
  int16_t sureTricks = 0;
  int16_t sureFullTricks = 0;  // trump record: the trump-points estimate
  int16_t likelyTricks = 0;
  int16_t likelyFullTricks = 0;  // trump record: the trump-points estimate
  bool operator==(const SuitEvaluation&) const = default;
};

// Field-wise sum of a seat's five evaluations; the trump record's points
// estimate enters divided by 10.
SuitEvaluation SumSuitEvaluations(const SuitEvaluation (&evaluations)[kSuitSlots]);

// Rank-mask slots of a seat record: As, 10, Dame, Bube, Koenig.
inline constexpr int kMaskAs = 0;
inline constexpr int kMaskTen = 1;
inline constexpr int kMaskDame = 2;
inline constexpr int kMaskBube = 3;
inline constexpr int kMaskKoenig = 4;
// The mask slot of a rank index, -1 for 7, 8 and 9.
constexpr int MaskSlotOfRank(int rankIndex) {
  constexpr int8_t kSlot[8] = {kMaskAs, -1, -1, -1, kMaskBube, kMaskDame, kMaskKoenig, kMaskTen};
  return kSlot[rankIndex & 7];
}

// Counts over the twelve places of a hand, read as one 8-byte and one
// 4-byte word (the hand questions are asked many times a card): a byte
// lane is 0x80 where the byte is not zero.
namespace hand_words {
inline constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline uint64_t NonZeroLanes(uint64_t x) { return (((x & kLow7) + kLow7) | x) & ~kLow7; }
inline int LaneCount(uint64_t lanes) { return static_cast<int>(((lanes >> 7) * kOnes) >> 56); }
inline void Load(const Card* places, uint64_t* front, uint64_t* back) {
  static_assert(kHandPlaces == 12);
  uint32_t b = 0;
  std::memcpy(front, places, 8);
  std::memcpy(&b, places + 8, 4);
  *back = b;
}
}  // namespace hand_words

// The places of a hand that hold `c` (for c = 0 the empty places).
inline int HandPlacesHolding(const Card* places, Card c) {
  uint64_t a, b;
  hand_words::Load(places, &a, &b);
  const uint64_t pattern = c * hand_words::kOnes;
  // The back word's four unused lanes hold zero, so they compare with
  // `pattern` like four places that do not hold c when c is not zero.
  const int differ = hand_words::LaneCount(hand_words::NonZeroLanes(a ^ pattern)) +
                     hand_words::LaneCount(hand_words::NonZeroLanes((b ^ pattern) & 0xffffffffull));
  return kHandPlaces - differ;
}

// The cards of a position (kPos7 .. kPosAs, 1..8) in a hand: a card's
// position is its code modulo 8 (the As, 8, at 0).
inline int HandCardsOfPosition(const Card* places, int position) {
  if (position < 1 || position > 8) return 0;
  uint64_t a, b;
  hand_words::Load(places, &a, &b);
  const uint64_t pattern = static_cast<uint64_t>(position & 7) * hand_words::kOnes;
  const uint64_t sevens = 0x0707070707070707ull;
  const uint64_t mismatchA = hand_words::NonZeroLanes((a & sevens) ^ pattern);
  const uint64_t mismatchB = hand_words::NonZeroLanes((b & sevens) ^ pattern);
  const uint64_t heldA = hand_words::NonZeroLanes(a), heldB = hand_words::NonZeroLanes(b);
  return hand_words::LaneCount(heldA & ~mismatchA) + hand_words::LaneCount(heldB & ~mismatchB);
}

// Words of a seat record's four-seat evaluation block: the solo codes of
// the 26 reservation candidates (words 0..25; words 26 and 27 are the two
// computer-seat flags) and the flag that the seat has made its reservation
// in this deal.
inline constexpr int kCandidateCount = 26;
inline constexpr int kCandidateCodeWord = 0;
inline constexpr int kHochzeitCandidateIndex = 25;  // the Hochzeit's code among the candidates
inline constexpr int kChoiceMadeWord = 28;

// What one seat knows and holds (320 bytes stored).
struct SeatRecord {
  Card hand[kHandPlaces] = {};
  int16_t counts[kSuitSlots] = {};
  int16_t rankMasks[5] = {};
  int16_t rankCounts[5] = {};
  int16_t seatKind = 0;
  GameChoice choice;
  int16_t opinions[kMaxSeats] = {};
  int16_t partyFlag = 0;
  int16_t fourSeatWord = 0;
  int16_t leadFlag = 0;
  SuitEvaluation evaluations[kSuitSlots];
  int16_t fourSeatEvaluation[46] = {};
  int16_t ruleIndex = 0;
  int16_t ruleSuitMap[5] = {};
  int16_t parameterSource = 0;
  int16_t wordAfterSource = 0;
  int16_t optionWords12[2] = {};
  int16_t fourSeatWords[12] = {};
  int16_t optionWords3to38[36] = {};
  int16_t lastWord = 0;
};

// What the other seats may conclude about a seat's cards (24 bytes).
struct KnowledgeRecord {
  int16_t voidBits = 0;                // bit s for suit s, 32 for trump
  int16_t voidPercent[kSuitSlots] = {};  // 0..100, 100 = proven void
  int16_t adjustCounter = 0;
  int16_t topCard[kSuitSlots] = {};
};

// What an observer reads from the places a seat's cards leave its sorted
// hand (56 bytes).
struct InferenceBlock {
  int16_t words[2] = {};
  Card modelHand[kHandPlaces] = {};
  int16_t minCount[kSuitSlots] = {};
  int16_t maxCount[kSuitSlots] = {};
  int16_t exactCount[kSuitSlots] = {};
  int16_t topCard[kSuitSlots] = {};
};

// One trick: the cards of seats 0..3, the leader and the winner.
struct TrickRecord {
  int16_t cards[kMaxSeats] = {};
  int16_t leader = 0;
  int16_t winner = 0;
};

// One announcement of the four-seat games: kind, seat, before-own-card,
// timing, trick.
struct AnnouncementEntry {
  int16_t words[5] = {};
};

// Four-seat game state kept by the core for the four-seat layers.
struct FourSeatState {
  int16_t words[8] = {};
  int16_t perSeatWord[kMaxSeats] = {};
  int16_t perSeatBlock[kMaxSeats][26] = {};
  uint8_t perSeatBytes[kMaxSeats][6] = {};
  int16_t solosPlayed[5] = {};
};

// What the announcements and the waiting of the seats revealed in the
// current deal (the tells), and what each seat intends to announce.
struct AnnounceWords {
  static constexpr int kWords = 16;
  int16_t reSideTell = 0;
  int16_t kontraSideTell = 0;
  int16_t keine90Tell = 0;
  int16_t kontraKeine90Tell = 0;
  int16_t tellSeat = -1;
  int16_t tellSeatFirst = -1;
  int16_t hesitationSeen = 0;
  int16_t partnerHesitationSeen = 0;
  // The kind a seat means to announce at its last moment, -1 none.
  int16_t pending[kMaxSeats] = {-1, -1, -1, -1};
  // The kind a seat promised with a convention lead, -1 none.
  int16_t planned[kMaxSeats] = {-1, -1, -1, -1};
};
static_assert(sizeof(AnnounceWords) == 2 * AnnounceWords::kWords);

// Played-card log: a 266-byte block per seat.
inline constexpr int kLogBytes = 266;
inline constexpr int kLogEntries = 120;
inline constexpr int kLogIndexOffset = 2;
inline constexpr int kLogEntryOffset = 26;

// Risk tests by the style of a seat kind ((kind - 1) mod 5 picks t1..t4);
// kinds outside 1..29 and multiples of 5 never pass.
// Inline: asked in loops whose kind and thresholds stay put (the trump
// split of the hand rating), which the compiler then decides once.
inline bool StyleThreshold(int seatKind, float t1, float t2, float t3, float t4, float* threshold) {
  if (seatKind < 1 || seatKind > 29) return false;
  switch ((seatKind - 1) % 5) {
    case 0: *threshold = t1; return true;
    case 1: *threshold = t2; return true;
    case 2: *threshold = t3; return true;
    case 3: *threshold = t4; return true;
    default: return false;
  }
}
inline bool ExceedsStyleThreshold(int seatKind, float value, float t1, float t2, float t3, float t4) {
  float t;
  return StyleThreshold(seatKind, t1, t2, t3, t4, &t) && value > t;
}
inline bool BelowStyleThreshold(int seatKind, float value, float t1, float t2, float t3, float t4) {
  float t;
  return StyleThreshold(seatKind, t1, t2, t3, t4, &t) && value < t;
}

// Internal inconsistencies (a caller passing values outside an operation's
// range) are reported here with a short tag; the frame shows them as the
// "Programierungsfehler" alert. Without a handler the tags are only counted.
using InternalErrorHandler = void (*)(std::string_view tag);
void SetInternalErrorHandler(InternalErrorHandler handler);
void ReportInternalError(std::string_view tag);
uint32_t InternalErrorCount();
std::string_view LastInternalErrorTag();

}  // namespace brain
