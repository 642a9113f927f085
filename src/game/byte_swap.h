// Byte-order conversion of saved games written on a big-endian machine.
// Such a file carries the same items as a native one, but every 16- and
// 32-bit number has its bytes reversed; the reader takes it in unchanged and
// then converts, structure by structure, exactly the numeric fields listed
// here (characters, card bytes and flag bytes stay). Every routine works on
// a byte buffer of the stored structure and never touches a byte beyond its
// end, however short or damaged the buffer is; applying a routine twice
// gives back the stored bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace game {

struct SavedGameImage;

namespace swap {

using Bytes = std::span<uint8_t>;

// n consecutive 16- or 32-bit fields from `offset`; fields that do not fit
// into the buffer are left alone.
void Swap16s(Bytes data, size_t offset, size_t n = 1);
void Swap32s(Bytes data, size_t offset, size_t n = 1);

// The deal record (138 bytes).
void SwapDealRecord(Bytes deal);
// A Skat score sheet: the row count, the head and the rows 0..n (the n
// booked rows and the spare row behind them).
void SwapScoreSheet(Bytes sheet);
// The 160 game bytes of the Skat game.
void SwapSkatGame(Bytes gameBytes);
// The 2,556-byte stored fields of a computer player.
void SwapBrainCore(Bytes image);
// A 266-byte played-card log: its count and index words, and with
// withEntries (four-player files) each of its 120 entries as one word.
void SwapPlayedCardLog(Bytes log, bool withEntries);
// The 240-byte Skat play state of the SkatBrain.
void SwapSkatPlayState(Bytes block);
// The four-player score list (row count, head, rows 0..n of 188 bytes).
void SwapFourPlayerScoreList(Bytes list);
// The Doppelkopf rule record; wholeRecord when it was read whole.
void SwapDoppelkopfRules(Bytes rules, bool wholeRecord);
// The stored bytes of a four-player game object, given as the whole object
// range 0..395 (bytes 216-231 unused). A negative play time becomes 0.
void SwapFourPlayerGame(Bytes object);
// The 12 Schafkopf-only bytes (the object's bytes 404-415).
void SwapSchafkopfGame(Bytes extra);
void SwapSchafkopfRules(Bytes rules);
// The 356-byte Schafkopf play state.
void SwapSchafkopfPlayState(Bytes block);
// The settings record, indexed by record offsets; only the fields inside
// the buffer are converted, and the rating total and the statistics only
// with wholeBlock.
void SwapPreferences(Bytes record, bool wholeBlock);

// Lists of the competition; the pairing lists' counts are native already.
void SwapPairingList(Bytes list);
void SwapPlayerList(Bytes list);
void SwapStandingsList(Bytes list);
void SwapRepechageList(Bytes list);
// The competition block (the object's bytes 53..184 at buffer offset 0);
// from a version-112 file only the fields among bytes 157-184.
void SwapCompetitionBlock(Bytes block, bool onlyTail);

// Converts every structure of a read image in the order of the file: the
// deal record, the game block of its kind (0 Skat, 1 Doppelkopf,
// 2 Schafkopf, any other none), the competition data, the settings.
bool SwapGameFile(SavedGameImage& image, int gameKind);

}  // namespace swap
}  // namespace game
