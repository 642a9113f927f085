#include "schafkopf/saved_schafkopf.h"

#include <cstring>

#include "brain/brain_image.h"
#include "platform/core/byte_record.h"

namespace schafkopf {

using platform::LoadI16;
using platform::LoadI32;

namespace {

bool SeatOrNone(int v) { return v >= -1 && v <= 3; }

bool BlockASound(const uint8_t* a) {
  for (int i = 0; i < 96; ++i)
    if (a[i] > doppelkopf::kUndealt) return false;
  const int dealer = LoadI16(a, 108);
  if (dealer < 0 || dealer > 3) return false;
  for (int offset : {116, 118, 132, 142, 150, 152, 154, 156, 162})
    if (!SeatOrNone(LoadI16(a, offset))) return false;
  for (int s = 0; s < 4; ++s)
    if (LoadI16(a, 120 + 2 * s) < 0) return false;
  return LoadI16(a, 112) >= 0 && LoadI16(a, 128) >= 0;
}

bool BlockBSound(const uint8_t* b) {
  switch (LoadI16(b, 0)) {
    case 0: case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256: break;
    default: return false;
  }
  const int lines = LoadI16(b, 2);
  if (lines < 0 || lines > doppelkopf::kMaxScoreLines) return false;
  for (int i = 0; i < 3; ++i)
    if (!SeatOrNone(LoadI16(b, 4 + 2 * i))) return false;
  for (int s = 0; s < 4; ++s) {
    switch (LoadI16(b, 102 + 2 * s)) {
      case 0: case 1: case 2: case 3: case 4: case 8: case 16: case 128: break;
      default: return false;
    }
  }
  return SeatOrNone(LoadI16(b, 18));
}

bool BlockSSound(const uint8_t* s) {
  const int32_t bidder = LoadI32(s, 0);
  const int32_t trump = LoadI32(s, 4);
  return bidder >= -1 && bidder <= 3 && ((trump >= 0 && trump <= 4) || trump == 255);
}

bool PlayStateSound(const uint8_t* p) {
  const int count = LoadI16(p, 4);
  if (count < 0 || count > 5) return false;
  const int suit = LoadI16(p, 6), rank = LoadI16(p, 10);
  if (suit < -1 || suit > 3 || rank < -1 || rank > 8) return false;
  const int laufende = LoadI16(p, 12);
  if (laufende < -14 || laufende > 14) return false;
  for (int i = 0; i < 5; ++i) {
    const int s = LoadI16(p, 14 + 48 * i), r = LoadI16(p, 14 + 48 * i + 4);
    if (s < -1 || s > 3 || r < -1 || r > 8) return false;
  }
  return LoadI16(p, 254) >= 0;
}

bool BrainSound(const uint8_t* image) {
  namespace im = brain::image;
  const int trick = LoadI16(image, im::kTrickNumber);
  if (trick < 0 || trick > 9) return false;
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

}  // namespace

void CaptureSchafkopfGame(SchafkopfGame& game, game::FourPlayerData& out) {
  out.scoreList = game.ScoreList();
  out.object.fill(0);
  game.WriteBlockA(out.object.data() + kBlockAOffset);
  game.WriteBlockB(out.object.data() + kBlockBOffset);
  game.WriteBlockS(out.schafkopf.data());
  const SchafkopfBrain& b = *game.Brain();
  brain::WriteCoreImage(b, out.brain.data());
  b.WritePlayState(out.playState.data());
  for (int s = 0; s < 4; ++s) {
    if (const uint8_t* log = b.Log(s)) out.logs[s].assign(log, log + brain::kLogBytes);
    else out.logs[s].clear();
  }
}

bool SchafkopfDataSound(const game::FourPlayerData& data) {
  namespace sl = doppelkopf::score_list;
  const size_t size = data.scoreList.size();
  if (size < static_cast<size_t>(sl::kHeadBytes)) return false;
  const int32_t rows = LoadI32(data.scoreList.data(), sl::kCount);
  if (rows < 0 || rows > 10000) return false;
  if (size != static_cast<size_t>(sl::kHeadBytes) + static_cast<size_t>(sl::kRowBytes) * (rows + 1)) return false;
  for (const std::vector<uint8_t>& log : data.logs)
    if (!log.empty() && log.size() != static_cast<size_t>(brain::kLogBytes)) return false;
  return BlockASound(data.object.data() + kBlockAOffset) && BlockBSound(data.object.data() + kBlockBOffset) &&
         BlockSSound(data.schafkopf.data()) && PlayStateSound(data.playState.data()) && BrainSound(data.brain.data());
}

bool RestoreSchafkopfGame(SchafkopfGame& game, const game::FourPlayerData& data) {
  if (game.Brain() == nullptr || !SchafkopfDataSound(data)) return false;
  game.ReplaceScoreList(data.scoreList);
  game.ReadBlockA(data.object.data() + kBlockAOffset);
  game.ReadBlockB(data.object.data() + kBlockBOffset);
  game.ReadBlockS(data.schafkopf.data());
  SchafkopfBrain& b = *game.Brain();
  brain::ReadCoreImage(b, data.brain.data());
  b.ReadPlayState(data.playState.data());
  for (int s = 0; s < 4; ++s) {
    if (data.logs[s].empty()) continue;
    if (uint8_t* log = b.EnsureLog(s)) std::memcpy(log, data.logs[s].data(), brain::kLogBytes);
  }
  game.AfterRestore();
  return true;
}

}  // namespace schafkopf
