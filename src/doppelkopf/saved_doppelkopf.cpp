/*
 * Moves a running Doppelkopf game into plain byte buffers and back, and judges such buffers before
 * they are used. Capturing writes the score list, the two object blocks and the brain image;
 * restoring runs all the checks first and then reads the same parts in the same order. The party
 * readings lie inside the brain image, so they are written and read after its core part.
 * DoppelkopfDataFault is the one place where the checks come together, and the yes-or-no test and
 * the restore both rest on it.
 */
#include "doppelkopf/saved_doppelkopf.h"

#include <cstring>

#include "brain/brain_image.h"
#include "doppelkopf/doppelkopf_brain.h"
#include "four_player/saved_four_player.h"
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
  // The words carry no marks of their own, so position alone tells them apart: trump pairs,
  // certainties, overtrump pairs. ReadPartyReadings has to walk them in exactly this order.
  size_t at = brain::image::kPartyReadings;
  for (const auto& shown : partnerShownTrump)
    for (int16_t v : shown) StoreI16(image, at, v), at += 2;
  for (int16_t v : partnerShownCertainty) StoreI16(image, at, v), at += 2;
  for (const auto& shown : overtrumpShown)
    for (int16_t v : shown) StoreI16(image, at, v), at += 2;
}

void DoppelkopfBrain::ReadPartyReadings(const uint8_t* image) {
  size_t at = brain::image::kPartyReadings;
  // Steps forward first and loads from two bytes back, so each call uses up one word.
  auto next = [&] { return at += 2, LoadI16(image, at - 2); };
  // A card word outside the card codes or a flag outside 0/1 is no reading:
  // the seat's entry is cleared rather than used as a card.
  auto card = [](int v) { return v >= 0 && v <= 32; };
  for (auto& shown : partnerShownTrump) {
    // Both words are taken before either is tested; a bad pair is cleared without shifting the
    // entries behind it.
    shown[0] = next();
    shown[1] = next();
    if (!card(shown[0]) || (shown[1] != 0 && shown[1] != 1)) shown[0] = shown[1] = 0;
  }
  for (int16_t& v : partnerShownCertainty) {
    v = next();
    // 100 is kept, while 101 or -1 becomes 0.
    if (v < 0 || v > 100) v = 0;
  }
  for (auto& shown : overtrumpShown) {
    shown[0] = next();
    shown[1] = next();
    if (!card(shown[0]) || !card(shown[1])) shown[0] = shown[1] = 0;
  }
}

namespace {

bool BlockASound(const uint8_t* a) {
  if (!FourPlayerBlockASound(a)) return false;
  // The poor seat gives at most four trumps; they are kept as card codes.
  const int povertyCards = LoadI16(a, 144);
  if (povertyCards < 0 || povertyCards > 4) return false;
  // All four bytes are tested whatever the count says. They are unsigned, so an upper bound is
  // enough.
  for (int s = 0; s < 4; ++s)
    if (a[146 + s] > 32) return false;
  return true;
}

bool BlockBSound(const uint8_t* b) {
  // A list instead of a range, because values in the gaps, such as 3 or 8, are refused too.
  switch (LoadI16(b, 0)) {
    case 0: case 1: case 2: case 4: case 16: case 32: case 64: case 128: case 130: case 132: break;
    default: return false;
  }
  if (!FourPlayerBlockBSound(b)) return false;
  for (int s = 0; s < 4; ++s) {
    const int answer = LoadI16(b, 102 + 2 * s);
    if (answer < 0 || answer > 3) return false;
  }
  return true;
}

}  // namespace

void CaptureDoppelkopfGame(DoppelkopfGame& game, game::FourPlayerData& out) {
  out.scoreList = game.ScoreList();
  // Clears what an earlier capture may have left in a reused buffer outside the two blocks.
  out.object.fill(0);
  game.WriteBlockA(out.object.data() + kBlockAOffset);
  game.WriteBlockB(out.object.data() + kBlockBOffset);
  const DoppelkopfBrain& b = *game.Brain();
  CaptureBrainCore(b, out);
  b.WritePartyReadings(out.brain.data());
}

game::FilePart DoppelkopfDataFault(const game::FourPlayerData& data) {
  if (!FourPlayerListsSound(data) || !BlockASound(data.object.data() + kBlockAOffset) ||
      !BlockBSound(data.object.data() + kBlockBOffset))
    return game::FilePart::FourPlayerGame;
  // Block A has passed its own checks by now, so the seat comparison works on values in range. 12
  // is the number of the last trick.
  if (!FourPlayerBrainSound(data.brain.data(), 12) ||
      !FourPlayerSeatsAgree(data.object.data() + kBlockAOffset, data.brain.data(), 12))
    return game::FilePart::ComputerPlayer;
  return game::FilePart::None;
}

bool DoppelkopfDataSound(const game::FourPlayerData& data) {
  return DoppelkopfDataFault(data) == game::FilePart::None;
}

bool RestoreDoppelkopfGame(DoppelkopfGame& game, const game::FourPlayerData& data) {
  if (game.Brain() == nullptr || !DoppelkopfDataSound(data)) return false;
  game.ReplaceScoreList(data.scoreList);
  game.ReadBlockA(data.object.data() + kBlockAOffset);
  game.ReadBlockB(data.object.data() + kBlockBOffset);
  DoppelkopfBrain& b = *game.Brain();
  RestoreBrainCore(b, data);
  b.ReadPartyReadings(data.brain.data());
  // Runs last, when the score list, both blocks and the brain all hold the restored state.
  game.AfterRestore();
  return true;
}

}  // namespace doppelkopf
