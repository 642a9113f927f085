/*
 * Converts a loaded save image in place from the opposite byte order to the program's own.
 * SwapGameFile drives it: the deal record first, then the structures of the given game kind, then
 * the competition and the settings, each through a routine that holds that structure's field
 * offsets. The conversions end in Swap16s or Swap32s, which check the buffer's end, so short
 * buffers can be handed in. Where a list's row count is itself swapped, that comes first, because
 * the number of rows to convert is taken from it.
 */
#include "game/byte_swap.h"

#include <algorithm>

#include "game/saved_game.h"
#include "platform/core/byte_record.h"

namespace game::swap {

namespace {

using platform::LoadI16;
using platform::LoadI32;

void Reverse(uint8_t* p, size_t width) { std::reverse(p, p + width); }

int32_t CountAt32(Bytes data, size_t offset) {
  return data.size() >= offset + 4 ? LoadI32(data.data(), offset) : 0;
}

// A buffer too short to hold the count gives 0, so the list routines then convert no records.
int CountAt16(Bytes data, size_t offset) {
  return data.size() >= offset + 2 ? LoadI16(data.data(), offset) : 0;
}

// Records of `size` bytes behind a head of `head` bytes: at most `count`,
// and only as many as the buffer holds.
size_t RecordsInBuffer(Bytes data, size_t head, size_t size, int64_t count) {
  // The size is compared before the subtraction below, which is unsigned: a buffer shorter than
  // the head would wrap round to a huge remainder. A negative count from a damaged file ends here
  // too.
  if (count <= 0 || data.size() < head) return 0;
  // With a 40-byte head, 22-byte rows and a 106-byte buffer, (106 - 40) / 22 gives 3, so a count
  // of 5 yields 3 rows. A partial row at the end is dropped.
  return static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>((data.size() - head) / size)));
}

}  // namespace

void Swap16s(Bytes data, size_t offset, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const size_t at = offset + 2 * i;
    // A field cut off by the end keeps its bytes, and the loop can stop because later fields lie
    // further out. In 5 bytes, three words from offset 0 convert at 0 and 2, while 4 + 2 exceeds
    // 5.
    if (at + 2 > data.size()) return;
    Reverse(data.data() + at, 2);
  }
}

void Swap32s(Bytes data, size_t offset, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const size_t at = offset + 4 * i;
    if (at + 4 > data.size()) return;
    Reverse(data.data() + at, 4);
  }
}

void SwapDealRecord(Bytes deal) {
  Swap16s(deal, DealRecord::kGameMask);
  Swap16s(deal, DealRecord::kBids, 3);
  Swap16s(deal, DealRecord::kDeclarer);
  Swap16s(deal, DealRecord::kWinners, 12);
  Swap16s(deal, DealRecord::kTablePhase);
}

void SwapScoreSheet(Bytes sheet) {
  if (sheet.size() < 4) return;
  Swap32s(sheet, 0);
  // Readable only after the swap above. Held in 64 bits, so n + 1 below cannot overflow even for
  // the largest 32-bit count; a count of -1 gives no rows.
  const int64_t n = CountAt32(sheet, 0);
  Swap32s(sheet, 4, 3);
  Swap16s(sheet, 16, 3);
  Swap16s(sheet, 22, 3);
  Swap32s(sheet, 28, 3);
  const size_t rows = RecordsInBuffer(sheet, 40, 22, n + 1);
  for (size_t i = 0; i < rows; ++i) {
    const size_t row = 40 + 22 * i;
    Swap16s(sheet, row + 0);
    Swap16s(sheet, row + 8, 3);
    Swap16s(sheet, row + 14, 4);
  }
}

// The runs join without a gap from byte 64 to byte 123, with one 32-bit field at 116 among the
// words; the bytes before and after stay as stored.
void SwapSkatGame(Bytes g) {
  Swap16s(g, 64, 1);
  Swap16s(g, 66, 3);
  Swap16s(g, 72, 3);
  Swap16s(g, 78, 3);
  Swap16s(g, 84, 3);
  Swap16s(g, 90, 3);
  Swap16s(g, 96, 3);
  Swap16s(g, 102, 3);
  Swap16s(g, 108, 3);
  Swap16s(g, 114, 1);
  Swap32s(g, 116, 1);
  Swap16s(g, 120, 1);
  Swap16s(g, 122, 1);
}

// The runs must meet exactly, since a shifted offset would reverse bytes across two fields. Four
// inference blocks of 56 bytes from 10 end at 234, where the reservations start; four seat records
// of 320 bytes from 780 end at 2060. Bytes 4..15 of each inference block are left alone.
void SwapBrainCore(Bytes b) {
  Swap16s(b, 0, 5);                    // data version .. expert flag
  for (size_t s = 0; s < 4; ++s) {     // inference blocks: words, hand, 4 x 5 words
    const size_t at = 10 + 56 * s;
    Swap16s(b, at, 2);
    Swap16s(b, at + 16, 20);
  }
  Swap16s(b, 234, 4);                  // reservations
  Swap16s(b, 242, 1 + 60);             // announcement count and table
  Swap32s(b, 364, 1);                  // soloist
  Swap32s(b, 368, 2);                  // game choice
  Swap16s(b, 376, 1 + 5 + 1 + 4 + 4 + 4);
  Swap16s(b, 414, 1);                  // special-point count
  for (size_t e = 0; e < 14; ++e) Swap16s(b, 416 + 4 * e, 1);  // each entry's seat word
  Swap16s(b, 472, 2);                  // trick number, Hochzeit word
  Swap16s(b, 476, 12 * 6);             // trick history
  Swap16s(b, 620, 20);                 // played counts
  Swap16s(b, 660, 8);                  // played masks
  Swap16s(b, 676, 4 * 12);             // knowledge records
  Swap16s(b, 772, 4);                  // latest announcement kinds
  for (size_t s = 0; s < 4; ++s) {     // seat records of 320 bytes
    const size_t at = 780 + 320 * s;
    Swap16s(b, at + 12, 16);           // counts, rank masks and counts, seat kind
    Swap32s(b, at + 44, 2);            // game choice
    Swap16s(b, at + 52, 132);          // opinions .. the 52 words of field 13
  }
  Swap16s(b, 2060, 20);                // thinking-time tells
  Swap16s(b, 2100, 8);                 // four-seat state: 8 words,
  Swap16s(b, 2116, 4);                 // a word per seat,
  Swap16s(b, 2124, 4 * 26);            // each seat's 26-word block
}

// The 13 words fill bytes 0..25 and the 120 two-byte entries the rest up to 266.
void SwapPlayedCardLog(Bytes log, bool withEntries) {
  Swap16s(log, 0, 13);
  if (withEntries) Swap16s(log, 26, 120);
}

void SwapSkatPlayState(Bytes block) {
  Swap16s(block, 0, 1);
  Swap16s(block, 2, 8);
  Swap16s(block, 138, 1);
}

void SwapFourPlayerScoreList(Bytes list) {
  if (list.size() < 4) return;
  Swap32s(list, 0);
  const int64_t n = CountAt32(list, 0);
  Swap32s(list, 4, 4);
  Swap16s(list, 20, 8);
  // A count of 2 converts rows 0, 1 and 2, provided the buffer holds 36 + 3 * 188 = 600 bytes.
  const size_t rows = RecordsInBuffer(list, 36, 188, n + 1);
  for (size_t i = 0; i < rows; ++i) {
    const size_t row = 36 + 188 * i;
    Swap32s(list, row, 2);
    Swap16s(list, row + 12, 88);
  }
}

void SwapDoppelkopfRules(Bytes r, bool wholeRecord) {
  Swap16s(r, 2, 20);
  Swap32s(r, 44, 6);
  Swap16s(r, 68, 8);
  Swap16s(r, 408, 100);
  Swap16s(r, 612, 39);
  // These runs fill the gaps left above, 104..407 and 608..611. An overlap would swap a field
  // twice and so restore its stored order.
  if (wholeRecord) {
    Swap32s(r, 104, 76);
    Swap32s(r, 608, 1);
  }
}

void SwapFourPlayerGame(Bytes g) {
  Swap32s(g, 108, 1);
  // The sign can be judged only after the swap. The load and store get a pointer without a length,
  // so the size is tested first.
  if (g.size() >= 112 && LoadI32(g.data(), 108) < 0) platform::StoreI32(g.data(), 108, 0);
  Swap16s(g, 112, 23);
  Swap16s(g, 162, 5);
  Swap16s(g, 232, 55);
}

void SwapSchafkopfGame(Bytes extra) { Swap32s(extra, 0, 3); }

void SwapSchafkopfRules(Bytes r) {
  Swap16s(r, 22, 10);
  Swap16s(r, 42, 11);
  Swap32s(r, 64, 7);
  Swap16s(r, 92, 3);
  Swap16s(r, 98, 2);
  Swap16s(r, 358, 11);
  Swap32s(r, 380, 13);
  Swap32s(r, 432, 65);
  Swap16s(r, 692, 10);
}

void SwapSchafkopfPlayState(Bytes b) {
  Swap16s(b, 0, 7);
  // Five groups of four words, 8 bytes apart, continue straight from the seven words before them,
  // so bytes 0..53 are all converted.
  for (size_t at : {14, 22, 30, 38, 46}) Swap16s(b, at, 4);
  Swap16s(b, 254, 1);
}

void SwapPreferences(Bytes p, bool wholeBlock) {
  Swap16s(p, 1558, 5);
  Swap32s(p, 1568, 1);
  Swap32s(p, 1572, 3);
  Swap16s(p, 1588, 6);
  Swap32s(p, 1600, 2);
  Swap16s(p, 1608, 2);
  Swap32s(p, 1612, 5);
  Swap16s(p, 1632, 14);
  Swap32s(p, 1660, 1);
  Swap16s(p, 1664, 26);
  Swap32s(p, 1716, 1);
  Swap32s(p, 1720, 6);
  Swap32s(p, 1744, 2);
  Swap16s(p, 1752, 4);
  Swap32s(p, 1760, 1);
  Swap32s(p, 1764, 3);
  Swap16s(p, 1780, 6);
  Swap32s(p, 1792, 1);
  Swap16s(p, 1796, 2);
  Swap16s(p, 1806, 1);
  if (wholeBlock) {
    // Fills the gap between the runs at 1764 and 1780.
    Swap32s(p, 1776, 1);
    Swap32s(p, 2596, 75);
  }
}

void SwapPairingList(Bytes list) {
  // The count is used unswapped here; reversing a native 3 would give 768 and take in every record
  // that fits.
  const size_t n = RecordsInBuffer(list, 2, CompetitionData::kPairingSize, CountAt16(list, 0));
  for (size_t i = 0; i < n; ++i) Swap16s(list, 2 + CompetitionData::kPairingSize * i, 5);
}

void SwapPlayerList(Bytes list) {
  Swap16s(list, 0, 2);
  const size_t n = RecordsInBuffer(list, 4, CompetitionData::kPlayerSize, CountAt16(list, 0));
  for (size_t i = 0; i < n; ++i) Swap16s(list, 4 + CompetitionData::kPlayerSize * i, 1);
}

void SwapStandingsList(Bytes list) {
  Swap16s(list, 0, 1);
  const size_t n = RecordsInBuffer(list, 2, CompetitionData::kStandingSize, CountAt16(list, 0));
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + CompetitionData::kStandingSize * i;
    Swap16s(list, at + 2, 3);
    Swap32s(list, at + 8, 2);
  }
}

void SwapRepechageList(Bytes list) {
  Swap16s(list, 0, 1);
  const size_t n = RecordsInBuffer(list, 2, 2, CountAt16(list, 0));
  Swap16s(list, 2, n);
}

void SwapCompetitionBlock(Bytes block, bool onlyTail) {
  constexpr size_t base = CompetitionData::kBlockStart;
  // Offsets are written as positions in the object; subtracting the block's start turns them into
  // buffer offsets.
  if (!onlyTail) Swap32s(block, 53 - base);
  Swap32s(block, 157 - base);
  Swap32s(block, 161 - base);
  Swap16s(block, 167 - base, 6);
  Swap32s(block, 181 - base);
}

namespace {

void SwapFourPlayerBlock(FourPlayerData& data) {
  SwapFourPlayerScoreList(data.scoreList);
  SwapFourPlayerGame(data.object);
  SwapBrainCore(data.brain);
  for (auto& log : data.logs) SwapPlayedCardLog(log, true);
}

void SwapCompetition(SavedGameImage& image) {
  CompetitionData& c = image.competition;
  SwapCompetitionBlock(c.block, image.competitionBytes != CompetitionData::kBlockSize);
  SwapPairingList(c.pairings);
  for (auto& sheet : c.pairingSheets) SwapScoreSheet(sheet);
  SwapPlayerList(c.players);
  SwapStandingsList(c.standings);
  SwapRepechageList(c.repechage);
  SwapPairingList(c.pairings2);
  for (auto& sheet : c.pairingSheets2) SwapScoreSheet(sheet);
}

}  // namespace

bool SwapGameFile(SavedGameImage& image, int gameKind) {
  SwapDealRecord(Bytes(image.deal.bytes(), DealRecord::kSize));
  switch (gameKind) {
    case 0:
      SwapScoreSheet(image.scoreSheet);
      // The situation record holds only bytes.
      SwapSkatGame(image.gameBytes);
      SwapBrainCore(image.brain);
      for (auto& log : image.logs) SwapPlayedCardLog(log, false);
      if (image.playStateBytes > 0) {
        SwapSkatPlayState(Bytes(image.playState.data(), static_cast<size_t>(image.playStateBytes)));
      }
      break;
    case 1:
      SwapFourPlayerBlock(image.four);
      SwapDoppelkopfRules(image.doppelkopfRules, image.wholeSettings);
      break;
    case 2:
      SwapFourPlayerBlock(image.four);
      SwapSchafkopfRules(image.schafkopfRules);
      SwapSchafkopfGame(image.four.schafkopf);
      SwapSchafkopfPlayState(image.four.playState);
      break;
    // An unknown kind converts no game block, but the competition and settings below are still
    // converted.
    default:
      break;
  }
  SwapCompetition(image);
  if (image.settingsBytes > 0) {
    // Field offsets count from the record's start, so the span reaches 8 bytes beyond
    // settingsBytes: 1800 gives 1808, which just takes in the word at 1806.
    Bytes record(image.settings.data(), static_cast<size_t>(8 + image.settingsBytes));
    SwapPreferences(record, image.wholeSettings);
  }
  return true;
}

}  // namespace game::swap
