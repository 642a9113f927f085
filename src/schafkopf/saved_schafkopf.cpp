/*
 * Copies a running game and its computer player into the flat blocks of a FourPlayerData record,
 * and back again. Restoring first passes the record through range checks for each block and a
 * cross-check between seats and brain, and only a record without a fault reaches the game. The
 * checks read 16-bit and 32-bit values at fixed byte offsets, so they must stay in step with the
 * routines that write and read the blocks.
 */
#include "schafkopf/saved_schafkopf.h"

#include <cstring>

#include "brain/brain_image.h"
#include "four_player/saved_four_player.h"
#include "platform/core/byte_record.h"

namespace schafkopf {

using platform::LoadI16;
using platform::LoadI32;

namespace {

using doppelkopf::SeatOrNone;

bool BlockBSound(const uint8_t* b) {
  switch (LoadI16(b, 0)) {
    case 0: case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256: break;
    default: return false;
  }
  if (!doppelkopf::FourPlayerBlockBSound(b)) return false;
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
  // The five 48-byte entries start at 14, 62, 110, 158 and 206, and the last ends at 254, where
  // the final field is read. All five are checked, whatever the count says.
  for (int i = 0; i < 5; ++i) {
    const int s = LoadI16(p, 14 + 48 * i), r = LoadI16(p, 14 + 48 * i + 4);
    if (s < -1 || s > 3 || r < -1 || r > 8) return false;
  }
  return LoadI16(p, 254) >= 0;
}

}  // namespace

void CaptureSchafkopfGame(SchafkopfGame& game, game::FourPlayerData& out) {
  out.scoreList = game.ScoreList();
  // Cleared first, so that bytes neither block writes are zero and not left over from an earlier
  // capture. The game must have a brain here, since it is dereferenced below without a test.
  out.object.fill(0);
  game.WriteBlockA(out.object.data() + kBlockAOffset);
  game.WriteBlockB(out.object.data() + kBlockBOffset);
  game.WriteBlockS(out.schafkopf.data());
  const SchafkopfBrain& b = *game.Brain();
  doppelkopf::CaptureBrainCore(b, out);
  b.WritePlayState(out.playState.data());
}

game::FilePart SchafkopfDataFault(const game::FourPlayerData& data) {
  if (!doppelkopf::FourPlayerListsSound(data) || !doppelkopf::FourPlayerBlockASound(data.object.data() + kBlockAOffset) ||
      !BlockBSound(data.object.data() + kBlockBOffset) || !BlockSSound(data.schafkopf.data()))
    return game::FilePart::FourPlayerGame;
  // The seat comparison comes last, after block A and the brain have each passed their own checks.
  // A record with faults in both parts is reported as FourPlayerGame.
  if (!PlayStateSound(data.playState.data()) || !doppelkopf::FourPlayerBrainSound(data.brain.data(), 8) ||
      !doppelkopf::FourPlayerSeatsAgree(data.object.data() + kBlockAOffset, data.brain.data(), 8))
    return game::FilePart::ComputerPlayer;
  return game::FilePart::None;
}

bool SchafkopfDataSound(const game::FourPlayerData& data) { return SchafkopfDataFault(data) == game::FilePart::None; }

bool RestoreSchafkopfGame(SchafkopfGame& game, const game::FourPlayerData& data) {
  // Everything is checked before the first change, so a refused record leaves the game as it was.
  if (game.Brain() == nullptr || !SchafkopfDataSound(data)) return false;
  game.ReplaceScoreList(data.scoreList);
  game.ReadBlockA(data.object.data() + kBlockAOffset);
  game.ReadBlockB(data.object.data() + kBlockBOffset);
  game.ReadBlockS(data.schafkopf.data());
  SchafkopfBrain& b = *game.Brain();
  doppelkopf::RestoreBrainCore(b, data);
  b.ReadPlayState(data.playState.data());
  game.AfterRestore();
  return true;
}

}  // namespace schafkopf
