// The 160 bytes of the Skat game that a saved game stores, little-endian at
// fixed offsets.
#include "game/skat_game.h"
#include "platform/core/byte_record.h"

namespace game {
namespace {
namespace off {
// Copies the game's stored fields to and from a fixed 160-byte record. WriteGameBytes and
// ReadGameBytes share these offsets, so a field has to be changed in both, and a moved offset
// would make existing records load into the wrong fields. Values wider than a byte go through the
// Store and Load helpers, which keeps the layout independent of how the class is arranged in
// memory. The situation record, the SkatBrain and the score sheet are not part of these bytes.
constexpr int kSavedDeck = 0;
constexpr int kDeck = 32;
constexpr int kDealer = 64;
// Three 16-bit values, one per seat: seat 2 lies at 66 + 2 * 2 = 70, and the next field starts at
// 72.
constexpr int kBidLimit = 66;
constexpr int kCurrentBid = 72;
constexpr int kKontra = 74;
constexpr int kRe = 76;
constexpr int kLastTrick = 78;
constexpr int kSeatStyle = 84;
constexpr int kGameAnnounced = 90;
constexpr int kGameMask = 92;
constexpr int kGamesDealt = 94;
constexpr int kLastLeader = 96;
constexpr int kPreviousLeader = 98;
constexpr int kDoublingGamesLeft = 100;
constexpr int kSummaryValid = 102;
constexpr int kSummarySeat = 104;
constexpr int kSummaryPointsOut = 106;
constexpr int kSummaryDeclarerPoints = 108;
constexpr int kSummaryFlags = 110;
constexpr int kSummaryNullVariant = 112;
constexpr int kKontraSeat = 114;
// Four bytes wide, unlike the 16-bit fields before it, so the next offset is 120 and not 118.
constexpr int kPlaySeconds = 116;
constexpr int kClearedWord = 120;
constexpr int kOverbidSteps = 122;
constexpr int kResultSeat = 124;
constexpr int kKeptBytes = 126;
}  // namespace off
// 126 + 34 = 160: the kept bytes end exactly with the record, and a shifted block fails to compile
// instead of overrunning the buffer.
static_assert(off::kKeptBytes + 34 == kGameBytesSize);
}  // namespace

void SkatGame::WriteGameBytes(uint8_t out[kGameBytesSize]) const {
  using platform::StoreI16;
  for (int i = 0; i < 32; ++i) {
    // Both decks are stored because they drift apart: deck_ gets zeros as cards are played, while
    // savedDeck_ keeps the full deal for a repeat.
    out[off::kSavedDeck + i] = savedDeck_[static_cast<size_t>(i)];
    out[off::kDeck + i] = deck_[static_cast<size_t>(i)];
  }
  StoreI16(out, off::kDealer, dealer_);
  for (int s = 0; s < 3; ++s) {
    const size_t i = static_cast<size_t>(s);
    StoreI16(out, static_cast<size_t>(off::kBidLimit + 2 * s), bidLimit_[i]);
    StoreI16(out, static_cast<size_t>(off::kLastTrick + 2 * s), lastTrick_[i]);
    StoreI16(out, static_cast<size_t>(off::kSeatStyle + 2 * s), seatStyle_[i]);
  }
  StoreI16(out, off::kCurrentBid, currentBid_);
  StoreI16(out, off::kKontra, kontra_);
  StoreI16(out, off::kRe, re_);
  StoreI16(out, off::kGameAnnounced, gameAnnounced_);
  StoreI16(out, off::kGameMask, gameMask_);
  StoreI16(out, off::kGamesDealt, gamesDealt_);
  StoreI16(out, off::kLastLeader, lastLeader_);
  StoreI16(out, off::kPreviousLeader, previousLeader_);
  StoreI16(out, off::kDoublingGamesLeft, doublingGamesLeft_);
  StoreI16(out, off::kSummaryValid, summaryValid_);
  StoreI16(out, off::kSummarySeat, summarySeat_);
  StoreI16(out, off::kSummaryPointsOut, summaryPointsOut_);
  StoreI16(out, off::kSummaryDeclarerPoints, summaryDeclarerPoints_);
  StoreI16(out, off::kSummaryFlags, summaryFlags_);
  StoreI16(out, off::kSummaryNullVariant, summaryNullVariant_);
  StoreI16(out, off::kKontraSeat, kontraSeat_);
  platform::StoreI32(out, off::kPlaySeconds, playSeconds_);
  StoreI16(out, off::kClearedWord, clearedWord_);
  StoreI16(out, off::kOverbidSteps, overbidSteps_);
  StoreI16(out, off::kResultSeat, resultSeat_);
  // Nothing here interprets these bytes; they go out as they are held.
  for (int i = 0; i < 34; ++i) out[off::kKeptBytes + i] = keptBytes_[static_cast<size_t>(i)];
}

// Overwrites the stored fields and leaves the rest of the object, such as seatKind_, computerSeat_
// and the random state, as it was. No length is passed, so the buffer must hold all 160 bytes.
void SkatGame::ReadGameBytes(const uint8_t in[kGameBytesSize]) {
  using platform::LoadI16;
  for (int i = 0; i < 32; ++i) {
    savedDeck_[static_cast<size_t>(i)] = in[off::kSavedDeck + i];
    deck_[static_cast<size_t>(i)] = in[off::kDeck + i];
  }
  dealer_ = LoadI16(in, off::kDealer);
  for (int s = 0; s < 3; ++s) {
    const size_t i = static_cast<size_t>(s);
    bidLimit_[i] = LoadI16(in, static_cast<size_t>(off::kBidLimit + 2 * s));
    lastTrick_[i] = LoadI16(in, static_cast<size_t>(off::kLastTrick + 2 * s));
    seatStyle_[i] = LoadI16(in, static_cast<size_t>(off::kSeatStyle + 2 * s));
  }
  currentBid_ = LoadI16(in, off::kCurrentBid);
  kontra_ = LoadI16(in, off::kKontra);
  re_ = LoadI16(in, off::kRe);
  gameAnnounced_ = LoadI16(in, off::kGameAnnounced);
  gameMask_ = LoadI16(in, off::kGameMask);
  gamesDealt_ = LoadI16(in, off::kGamesDealt);
  lastLeader_ = LoadI16(in, off::kLastLeader);
  previousLeader_ = LoadI16(in, off::kPreviousLeader);
  doublingGamesLeft_ = LoadI16(in, off::kDoublingGamesLeft);
  summaryValid_ = LoadI16(in, off::kSummaryValid);
  summarySeat_ = LoadI16(in, off::kSummarySeat);
  summaryPointsOut_ = LoadI16(in, off::kSummaryPointsOut);
  summaryDeclarerPoints_ = LoadI16(in, off::kSummaryDeclarerPoints);
  summaryFlags_ = LoadI16(in, off::kSummaryFlags);
  summaryNullVariant_ = LoadI16(in, off::kSummaryNullVariant);
  kontraSeat_ = LoadI16(in, off::kKontraSeat);
  // The count needs 32 bits: a signed 16-bit value would end at 32767 seconds, about nine hours of
  // play.
  playSeconds_ = platform::LoadI32(in, off::kPlaySeconds);
  clearedWord_ = LoadI16(in, off::kClearedWord);
  overbidSteps_ = LoadI16(in, off::kOverbidSteps);
  resultSeat_ = LoadI16(in, off::kResultSeat);
  for (int i = 0; i < 34; ++i) keptBytes_[static_cast<size_t>(i)] = in[off::kKeptBytes + i];
  // A stored dealer outside 0..2 would index past the seats: keep it in range.
  if (dealer_ < 0 || dealer_ > 2) dealer_ = 0;
}

}  // namespace game
