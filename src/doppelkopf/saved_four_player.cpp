/*
 * Range checks for the saved state of a four-player table, the byte layout at the head of block B,
 * and the copying of a brain with its card logs. The checks stop at the first bad value and change
 * nothing. The writing and reading functions are mirror images, offset by offset, so a change to
 * one needs the same change in the other. The reading side tests no ranges itself and relies on
 * the checks having passed.
 */
#include "doppelkopf/saved_four_player.h"

#include <cstring>

#include "brain/brain_image.h"
#include "brain/card_brain.h"
#include "doppelkopf/four_player_game.h"
#include "doppelkopf/rules_brain.h"
#include "platform/core/byte_record.h"

namespace doppelkopf {

using platform::LoadI16;
using platform::LoadI32;

bool FourPlayerListsSound(const game::FourPlayerData& data) {
  const size_t size = data.scoreList.size();
  // Must come before the row count is loaded, which lies inside the head.
  if (size < static_cast<size_t>(score_list::kHeadBytes)) return false;
  const int32_t rows = LoadI32(data.scoreList.data(), score_list::kCount);
  if (rows < 0 || rows > 10000) return false;
  // A list carries one spare row behind the counted ones: 0 rows need the head plus one row, 3
  // rows the head plus four. The limit above keeps rows + 1 from overflowing.
  if (size != static_cast<size_t>(score_list::kHeadBytes) + static_cast<size_t>(score_list::kRowBytes) * (rows + 1))
    return false;
  // An empty log stands for a seat without one. Any other must have the full length, because
  // RestoreBrainCore copies kLogBytes without looking at the size.
  for (const std::vector<uint8_t>& log : data.logs)
    if (!log.empty() && log.size() != static_cast<size_t>(brain::kLogBytes)) return false;
  return true;
}

bool FourPlayerBlockASound(const uint8_t* a) {
  // Covers two decks of 48 places, the saved deal and the cards now in hand.
  for (int i = 0; i < 96; ++i)
    if (a[i] > kUndealt) return false;
  const int dealer = LoadI16(a, 108);
  if (dealer < 0 || dealer > 3) return false;
  // Seats that may be unset, which the game marks with -1, such as poorSeat at 142. The dealer
  // above must be a real seat.
  for (int offset : {116, 118, 132, 142, 150, 152, 154, 156, 162})
    if (!SeatOrNone(LoadI16(a, offset))) return false;
  for (int s = 0; s < 4; ++s)
    if (LoadI16(a, 120 + 2 * s) < 0) return false;
  return LoadI16(a, 112) >= 0 && LoadI16(a, 128) >= 0;
}

bool FourPlayerBlockBSound(const uint8_t* b) {
  const int lines = LoadI16(b, 2);
  if (lines < 0 || lines > kMaxScoreLines) return false;
  for (int i = 0; i < 3; ++i)
    if (!SeatOrNone(LoadI16(b, 4 + 2 * i))) return false;
  return true;
}

bool FourPlayerBrainSound(const uint8_t* image, int lastTrick) {
  namespace im = brain::image;
  // One past the last trick is allowed, since the number has moved on once a trick is closed: with
  // lastTrick 12, 13 passes and 14 fails.
  const int trick = LoadI16(image, im::kTrickNumber);
  if (trick < 0 || trick > lastTrick + 1) return false;
  if (!SeatOrNone(LoadI16(image, im::kLeader)) || !SeatOrNone(LoadI16(image, im::kDecidingSeat))) return false;
  const int32_t soloist = LoadI32(image, im::kSoloist);
  if (soloist < -1 || soloist > 3) return false;
  for (int i = 0; i < 5; ++i)
    if (!SeatOrNone(LoadI16(image, im::kPartyTable + 2 * i))) return false;
  const int specials = LoadI16(image, im::kSpecialCount);
  const int announcements = LoadI16(image, im::kAnnouncementCount);
  if (specials < 0 || specials > 14 || announcements < 0 || announcements > 12) return false;
  for (int s = 0; s < 4; ++s)
    for (int i = 0; i < 12; ++i)
      if (image[im::kSeats + brain::kSeatRecordSize * s + i] > 32) return false;
  return true;
}

void WriteBlockBHead(uint8_t* out, int16_t stateWord, const GameScoreRecord& record, const int16_t answers[4]) {
  using platform::StoreI16;
  StoreI16(out, 0, stateWord);
  StoreI16(out, 2, record.lineCount);
  for (int i = 0; i < 3; ++i) StoreI16(out, 4 + 2 * i, record.winners[i]);
  StoreI16(out, 10, record.clearWinner);
  StoreI16(out, 12, record.points);
  StoreI16(out, 14, record.total);
  for (int i = 0; i < 3; ++i) StoreI16(out, 16 + 2 * i, record.spare[i]);
  for (int i = 0; i < kMaxScoreLines; ++i) {
    StoreI16(out, 22 + 4 * i, record.lines[i][0]);
    StoreI16(out, 24 + 4 * i, record.lines[i][1]);
  }
  for (int s = 0; s < 4; ++s) StoreI16(out, 102 + 2 * s, answers[s]);
}

void ReadBlockBHead(const uint8_t* in, int16_t& stateWord, GameScoreRecord& record, int16_t answers[4]) {
  stateWord = LoadI16(in, 0);
  record.lineCount = LoadI16(in, 2);
  for (int i = 0; i < 3; ++i) record.winners[i] = LoadI16(in, 4 + 2 * i);
  record.clearWinner = LoadI16(in, 10);
  record.points = LoadI16(in, 12);
  record.total = LoadI16(in, 14);
  for (int i = 0; i < 3; ++i) record.spare[i] = LoadI16(in, 16 + 2 * i);
  for (int i = 0; i < kMaxScoreLines; ++i) {
    record.lines[i][0] = LoadI16(in, 22 + 4 * i);
    record.lines[i][1] = LoadI16(in, 24 + 4 * i);
  }
  for (int s = 0; s < 4; ++s) answers[s] = LoadI16(in, 102 + 2 * s);
}

void CaptureBrainCore(const brain::CardBrain& b, game::FourPlayerData& out) {
  brain::WriteCoreImage(b, out.brain.data());
  for (int s = 0; s < 4; ++s) {
    // A null log becomes an empty vector; clearing also drops a log left from an earlier capture.
    if (const uint8_t* log = b.Log(s)) out.logs[s].assign(log, log + brain::kLogBytes);
    else out.logs[s].clear();
  }
}

void RestoreBrainCore(brain::CardBrain& b, const game::FourPlayerData& data) {
  brain::ReadCoreImage(b, data.brain.data());
  for (int s = 0; s < 4; ++s) {
    if (data.logs[s].empty()) continue;
    if (uint8_t* log = b.EnsureLog(s)) std::memcpy(log, data.logs[s].data(), brain::kLogBytes);
  }
}

}  // namespace doppelkopf
