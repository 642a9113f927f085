// Memory handles: zero-filled blocks that stay locked from allocation to
// disposal. Callers hold only the data pointer; the service finds the block
// behind it in a table of at most 400 live entries.
#pragma once

#include <cstdint>

namespace platform {

// The data pointer of a block made by NewHandle.
using Handle = uint8_t*;

inline constexpr int kHandleTableSize = 400;
inline constexpr int16_t kMemoryFull = -207;

// A zero-filled block of `bytes` bytes, or null (MemError() == -207) when
// memory or the handle table is exhausted or the size is negative.
Handle NewHandle(int32_t bytes);
Handle NewPointer(int32_t bytes);

// Resizes the block, zero-filling any growth, and answers its (possibly new)
// data pointer, which the caller stores in place of the old one. On failure:
// a beep, MemError() == -207, null, and the old block stays valid unchanged.
Handle SetHandleSize(void* block, int32_t bytes);

// The block's size in bytes; 0 (after a beep) for a pointer that is no block.
int32_t GetHandleSize(const void* block);

// Frees the block and clears its table entry; the entry is reused by the next
// NewHandle. A null pointer is ignored; an unknown pointer only beeps.
void DisposeHandle(void* block);
void DisposePointer(void* block);

// Blocks are always locked; these keep the callers' shape.
void LockHandle(void* block);
void UnlockHandle(void* block);

// Last memory result: 0 after a successful allocation or resize, -207 after
// a failed one.
int16_t MemError();
bool IsNoError(int16_t code);

// Replaces *block by a new block holding a copy of its bytes: 0 on success;
// -1 for an empty or unknown block; -207 when memory runs out. On failure
// *block is unchanged. The old block stays with its owner.
int16_t HandToHand(Handle* block);

// Byte copy, correct for overlapping ranges. Source first.
void BlockMove(const void* source, void* destination, int32_t count);

// Table entry of the block, searched from the top down; -1 and a beep when
// the pointer is not in the table.
int FindHandleSlot(const void* block);

// Entries ever used (the high-water mark; it never shrinks) and live blocks.
int HandleTableCount();
int LiveHandleCount();

}  // namespace platform
