/*
 * Allocates zeroed blocks and tracks them in one fixed table, where an entry with a null block is
 * free. Resizing, measuring, duplicating and disposal first find the entry by comparing addresses,
 * so a pointer into the middle of a block counts as unknown. One recursive mutex guards the table,
 * because the public functions call each other while holding it; the result read by MemError is
 * kept per thread. The lock covers the table, not the bytes that callers read and write in their
 * blocks.
 */
#include "platform/core/memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/system_services.h"

namespace platform {
namespace {

// One entry per block: the allocation itself (null = free entry) and its
// size. The data pointer handed out is the allocation's address.
struct HandleEntry {
  uint8_t* block = nullptr;
  int32_t size = 0;
};

struct HandleTable {
  int16_t count = 0;  // entries ever used; never shrinks
  HandleEntry entries[kHandleTableSize];
};

HandleTable gTable;

// The table is shared by every thread (the competition simulates pairings
// on worker threads, each with its own game and computer player); the last
// result belongs to the thread that asked.
std::recursive_mutex gTableMutex;
thread_local int16_t tLastResult = 0;

using TableLock = std::lock_guard<std::recursive_mutex>;

// Free entries hold null, so a null search could match one of them; it is refused first.
int FindSlotQuietly(const void* block) {
  if (block == nullptr) return -1;
  for (int i = gTable.count - 1; i >= 0; --i) {
    if (gTable.entries[i].block == block) return i;
  }
  return -1;
}

// The lowest freed entry is reused before the table grows: with entries 0 and 2 in use and count
// 3, the answer is 1. The caller must hold the lock until the entry is filled.
int FreeSlot() {
  for (int i = 0; i < gTable.count; ++i) {
    if (gTable.entries[i].block == nullptr) return i;
  }
  if (gTable.count < kHandleTableSize) return gTable.count;
  return -1;
}

}  // namespace

Handle NewHandle(int32_t bytes) {
  const TableLock lock(gTableMutex);
  const int slot = bytes < 0 ? -1 : FreeSlot();
  if (slot < 0) {
    tLastResult = kMemoryFull;
    return nullptr;
  }
  // A zero-byte block still gets its own address so that it can be found.
  auto* block = static_cast<uint8_t*>(std::calloc(bytes > 0 ? static_cast<size_t>(bytes) : 1, 1));
  if (block == nullptr) {
    tLastResult = kMemoryFull;
    return nullptr;
  }
  gTable.entries[slot] = HandleEntry{block, bytes};
  // Only a block in a new top entry raises the count; this comes after calloc, so a failed
  // allocation leaves the table as it was.
  if (slot == gTable.count) ++gTable.count;
  tLastResult = 0;
  return block;
}

Handle NewPointer(int32_t bytes) { return NewHandle(bytes); }

Handle SetHandleSize(void* block, int32_t bytes) {
  const TableLock lock(gTableMutex);
  const int slot = FindHandleSlot(block);
  if (slot < 0 || bytes < 0) {
    // FindHandleSlot has already beeped for an unknown pointer, so only a negative size needs its
    // own beep.
    if (slot >= 0) Beep(1);
    tLastResult = kMemoryFull;
    return nullptr;
  }
  HandleEntry& entry = gTable.entries[slot];
  auto* grown = static_cast<uint8_t*>(
      std::realloc(entry.block, bytes > 0 ? static_cast<size_t>(bytes) : 1));
  if (grown == nullptr) {
    Beep(1);
    tLastResult = kMemoryFull;
    return nullptr;
  }
  // realloc leaves added bytes undefined; growing from 10 to 16 clears bytes 10 to 15.
  if (bytes > entry.size) {
    std::memset(grown + entry.size, 0, static_cast<size_t>(bytes - entry.size));
  }
  entry.block = grown;
  entry.size = bytes;
  tLastResult = 0;
  return grown;
}

int32_t GetHandleSize(const void* block) {
  const TableLock lock(gTableMutex);
  const int slot = FindHandleSlot(block);
  return slot < 0 ? 0 : gTable.entries[slot].size;
}

void DisposeHandle(void* block) {
  const TableLock lock(gTableMutex);
  // Null leaves before the search, which would beep.
  if (block == nullptr) return;
  const int slot = FindHandleSlot(block);
  if (slot < 0) return;
  std::free(gTable.entries[slot].block);
  gTable.entries[slot] = HandleEntry{};
}

void DisposePointer(void* block) { DisposeHandle(block); }

void LockHandle(void*) {}
void UnlockHandle(void*) {}

int16_t MemError() { return tLastResult; }

bool IsNoError(int16_t code) { return code == 0; }

int16_t HandToHand(Handle* block) {
  const TableLock lock(gTableMutex);
  if (block == nullptr) return -1;
  const int slot = FindSlotQuietly(*block);
  const int32_t size = slot < 0 ? 0 : gTable.entries[slot].size;
  // A zero-byte block also counts as empty here. The -1 returns leave MemError unchanged.
  if (size <= 0) return -1;
  Handle copy = NewHandle(size);
  if (copy == nullptr) return MemError();
  std::memcpy(copy, *block, static_cast<size_t>(size));
  *block = copy;
  return 0;
}

void BlockMove(const void* source, void* destination, int32_t count) {
  if (count <= 0 || source == nullptr || destination == nullptr) return;
  std::memmove(destination, source, static_cast<size_t>(count));
}

int FindHandleSlot(const void* block) {
  const TableLock lock(gTableMutex);
  const int slot = FindSlotQuietly(block);
  if (slot < 0) Beep(1);
  return slot;
}

int HandleTableCount() {
  const TableLock lock(gTableMutex);
  return gTable.count;
}

int LiveHandleCount() {
  const TableLock lock(gTableMutex);
  int live = 0;
  for (int i = 0; i < gTable.count; ++i) {
    if (gTable.entries[i].block != nullptr) ++live;
  }
  return live;
}

}  // namespace platform
