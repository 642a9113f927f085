/*
 * Keeps fixed-size records in one flat byte block, a head holding a 16-bit count followed by the
 * records, so that a list can be taken over from stored bytes as a whole. Changes of size rewrite
 * that count along with the bytes. The pairing list adds a parallel vector of result sheets, and
 * its own methods keep sheet i with record i. The free functions work on bare record bytes and
 * know nothing of the list around them.
 */
#include "league/records.h"

#include <cstring>
#include <utility>

namespace league {

// A negative n empties the list; records gained by growing are all zero.
void RecordList::Resize(int n) {
  if (n < 0) n = 0;
  bytes_.resize(static_cast<size_t>(headSize_ + recordSize_ * n), 0);
  platform::StoreI16(bytes_.data(), static_cast<size_t>(countOffset_), static_cast<int16_t>(n));
}

// A null rec leaves the new record zeroed. rec must not point into this list, as Resize may move
// the bytes before the copy.
int RecordList::Append(const uint8_t* rec) {
  const int i = count();
  Resize(i + 1);
  if (rec != nullptr) std::memcpy(record(i), rec, static_cast<size_t>(recordSize_));
  return i;
}

// Later records move down one place, so indices above i change.
void RecordList::Remove(int i) {
  const int n = count();
  if (i < 0 || i >= n) return;
  auto first = bytes_.begin() + headSize_ + recordSize_ * i;
  bytes_.erase(first, first + recordSize_);
  platform::StoreI16(bytes_.data(), static_cast<size_t>(countOffset_), static_cast<int16_t>(n - 1));
}

bool RecordList::Assign(const std::vector<uint8_t>& bytes) {
  if (static_cast<int>(bytes.size()) < headSize_) return false;
  const int n = platform::LoadI16(bytes.data(), static_cast<size_t>(countOffset_));
  // The size must match exactly: with a head of 10 and records of 20 bytes, a count of 3 needs 70.
  // On refusal the old content stays.
  if (n < 0 || static_cast<int>(bytes.size()) != headSize_ + recordSize_ * n) return false;
  bytes_ = bytes;
  return true;
}

void PairingList::Resize(int n) {
  RecordList::Resize(n);
  // count() is used because a negative n has become 0 by now.
  results_.resize(static_cast<size_t>(count()));
}

int PairingList::Append(const uint8_t* rec) {
  const int i = RecordList::Append(rec);
  results_.resize(static_cast<size_t>(count()));
  return i;
}

void PairingList::Remove(int i) {
  if (i < 0 || i >= count()) return;
  RecordList::Remove(i);
  results_.erase(results_.begin() + i);
}

// Both indices must be valid; the sheets move too, so each record's result mark stays true.
void PairingList::Swap(int i, int j) {
  uint8_t tmp[pairing::kSize];
  std::memcpy(tmp, record(i), pairing::kSize);
  std::memcpy(record(i), record(j), pairing::kSize);
  std::memcpy(record(j), tmp, pairing::kSize);
  std::swap(results_[static_cast<size_t>(i)], results_[static_cast<size_t>(j)]);
}

void PairingList::SetResult(int i, std::vector<uint8_t> sheet) {
  results_[static_cast<size_t>(i)] = std::move(sheet);
  // The record's result field says whether a sheet is attached; the sheet
  // itself never lives in the record.
  platform::StoreU32(record(i), pairing::kResult, results_[static_cast<size_t>(i)].empty() ? 0u : 1u);
}

// Keeps the top three bits of the flags (0xA7 becomes 0xA0). A sheet held by a list is not dropped
// here.
void ClearPairing(uint8_t* rec) {
  platform::StoreI16(rec, pairing::kMatchDay, 0);
  rec[pairing::kFlags] = static_cast<uint8_t>(rec[pairing::kFlags] & 0xE0);
  rec[pairing::kReserved1] = static_cast<uint8_t>(rec[pairing::kReserved1] & 0xF0);
  std::memset(rec + pairing::kPlacesA, 0, 8);
  platform::StoreU32(rec, pairing::kResult, 0);
}

void PlayerList::SetName(int i, std::string_view name) {
  // Zeroing first leaves no tail of a longer earlier name.
  std::memset(record(i) + player::kName, 0, player::kNameSize);
  platform::StoreText(record(i), player::kName, player::kNameSize, name);
}

namespace {
// memmove allows source and destination to overlap.
void CopyBytes(uint8_t* d, const uint8_t* s, int n) { std::memmove(d, s, static_cast<size_t>(n)); }
}  // namespace

void CopyPairing(uint8_t* d, const uint8_t* s) { CopyBytes(d, s, pairing::kSize); }
void CopyLeaguePlayer(uint8_t* d, const uint8_t* s) { CopyBytes(d, s, player::kSize); }
void CopyLeagueStanding(uint8_t* d, const uint8_t* s) { CopyBytes(d, s, standing::kSize); }
void CopyServerRules(uint8_t* d, const uint8_t* s) { CopyBytes(d, s, rules::kSize); }
void CopyMatchDayRow(uint8_t* d, const uint8_t* s) { CopyBytes(d, s, matchday::kRowSize); }
void CopyCupRow(uint8_t* d, const uint8_t* s) { CopyBytes(d, s, cup::kRowSize); }

}  // namespace league
