#include "doppelkopf/saved_doppelkopf.h"

#include <cstring>

#include "brain/brain_image.h"
#include "doppelkopf/doppelkopf_brain.h"
#include "platform/core/byte_record.h"

namespace doppelkopf {

using platform::LoadI16;
using platform::LoadI32;
using platform::StoreI16;

// ---- the party readings in the reserved words of the core image ----

static_assert(brain::image::kPartyReadings == brain::image::kReserved + 2 * brain::AnnounceWords::kWords,
              "the readings take the first reserved words");
static_assert(brain::image::kPartyReadings + 2 * brain::image::kPartyReadingsWords <= brain::kCoreImageSize);

void DoppelkopfBrain::WritePartyReadings(uint8_t* image) const {
  size_t at = brain::image::kPartyReadings;
  for (const auto& shown : partnerShownTrump)
    for (int16_t v : shown) StoreI16(image, at, v), at += 2;
  for (int16_t v : partnerShownCertainty) StoreI16(image, at, v), at += 2;
  for (const auto& shown : overtrumpShown)
    for (int16_t v : shown) StoreI16(image, at, v), at += 2;
}

void DoppelkopfBrain::ReadPartyReadings(const uint8_t* image) {
  size_t at = brain::image::kPartyReadings;
  auto next = [&] { return at += 2, LoadI16(image, at - 2); };
  // A card word outside the card codes or a flag outside 0/1 is no reading:
  // the seat's entry is cleared rather than used as a card.
  auto card = [](int v) { return v >= 0 && v <= 32; };
  for (auto& shown : partnerShownTrump) {
    shown[0] = next();
    shown[1] = next();
    if (!card(shown[0]) || (shown[1] != 0 && shown[1] != 1)) shown[0] = shown[1] = 0;
  }
  for (int16_t& v : partnerShownCertainty) {
    v = next();
    if (v < 0 || v > 100) v = 0;
  }
  for (auto& shown : overtrumpShown) {
    shown[0] = next();
    shown[1] = next();
    if (!card(shown[0]) || !card(shown[1])) shown[0] = shown[1] = 0;
  }
}

namespace {

bool SeatOrNone(int v) { return v >= -1 && v <= 3; }

bool BlockASound(const uint8_t* a) {
  for (int i = 0; i < 96; ++i)
    if (a[i] > kUndealt) return false;
  const int dealer = LoadI16(a, 108);
  if (dealer < 0 || dealer > 3) return false;
  for (int offset : {116, 118, 132, 142, 150, 152, 154, 156, 162})
    if (!SeatOrNone(LoadI16(a, offset))) return false;
  // The poor seat gives at most four trumps; they are kept as card codes.
  const int povertyCards = LoadI16(a, 144);
  if (povertyCards < 0 || povertyCards > 4) return false;
  for (int s = 0; s < 4; ++s) {
    if (a[146 + s] > 32) return false;
    if (LoadI16(a, 120 + 2 * s) < 0) return false;
  }
  return LoadI16(a, 112) >= 0 && LoadI16(a, 128) >= 0;
}

bool BlockBSound(const uint8_t* b) {
  switch (LoadI16(b, 0)) {
    case 0: case 1: case 2: case 4: case 16: case 32: case 64: case 128: case 130: case 132: break;
    default: return false;
  }
  const int lines = LoadI16(b, 2);
  if (lines < 0 || lines > kMaxScoreLines) return false;
  for (int i = 0; i < 3; ++i)
    if (!SeatOrNone(LoadI16(b, 4 + 2 * i))) return false;
  for (int s = 0; s < 4; ++s) {
    const int answer = LoadI16(b, 102 + 2 * s);
    if (answer < 0 || answer > 3) return false;
  }
  return true;
}

bool BrainSound(const uint8_t* image) {
  namespace im = brain::image;
  const int trick = LoadI16(image, im::kTrickNumber);
  if (trick < 0 || trick > 13) return false;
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

void CaptureDoppelkopfGame(DoppelkopfGame& game, game::FourPlayerData& out) {
  out.scoreList = game.ScoreList();
  out.object.fill(0);
  game.WriteBlockA(out.object.data() + kBlockAOffset);
  game.WriteBlockB(out.object.data() + kBlockBOffset);
  const DoppelkopfBrain& b = *game.Brain();
  brain::WriteCoreImage(b, out.brain.data());
  b.WritePartyReadings(out.brain.data());
  for (int s = 0; s < 4; ++s) {
    if (const uint8_t* log = b.Log(s)) out.logs[s].assign(log, log + brain::kLogBytes);
    else out.logs[s].clear();
  }
}

bool DoppelkopfDataSound(const game::FourPlayerData& data) {
  const size_t size = data.scoreList.size();
  if (size < static_cast<size_t>(score_list::kHeadBytes)) return false;
  const int32_t rows = LoadI32(data.scoreList.data(), score_list::kCount);
  if (rows < 0 || rows > 10000) return false;
  if (size != static_cast<size_t>(score_list::kHeadBytes) + static_cast<size_t>(score_list::kRowBytes) * (rows + 1))
    return false;
  for (const std::vector<uint8_t>& log : data.logs)
    if (!log.empty() && log.size() != static_cast<size_t>(brain::kLogBytes)) return false;
  return BlockASound(data.object.data() + kBlockAOffset) && BlockBSound(data.object.data() + kBlockBOffset) &&
         BrainSound(data.brain.data());
}

bool RestoreDoppelkopfGame(DoppelkopfGame& game, const game::FourPlayerData& data) {
  if (game.Brain() == nullptr || !DoppelkopfDataSound(data)) return false;
  game.ReplaceScoreList(data.scoreList);
  game.ReadBlockA(data.object.data() + kBlockAOffset);
  game.ReadBlockB(data.object.data() + kBlockBOffset);
  DoppelkopfBrain& b = *game.Brain();
  brain::ReadCoreImage(b, data.brain.data());
  b.ReadPartyReadings(data.brain.data());
  for (int s = 0; s < 4; ++s) {
    if (data.logs[s].empty()) continue;
    if (uint8_t* log = b.EnsureLog(s)) std::memcpy(log, data.logs[s].data(), brain::kLogBytes);
  }
  game.AfterRestore();
  return true;
}

}  // namespace doppelkopf
