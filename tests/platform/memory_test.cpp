/*
 * Exercises the handle table and the block move through their public calls: a block is made,
 * looked up by slot, resized, copied or disposed, and MemError and the table counts are read back.
 * The table is global, so the fixture records blocks in made_ and disposes them after each test. A
 * test that disposes or resizes a block itself must bring made_ into line, or TearDown would act
 * on a stale pointer.
 */
#include "platform/core/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/system_services.h"

namespace platform {
namespace {

// Every test leaves the global table with the blocks it found.
class MemoryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (Handle p : made_) DisposeHandle(p);
  }
  Handle Make(int32_t bytes) {
    Handle h = NewHandle(bytes);
    if (h != nullptr) made_.push_back(h);
    return h;
  }
  std::vector<Handle> made_;
};

TEST_F(MemoryTest, NewHandleIsZeroFilledAndSized) {
  Handle h = Make(37);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(MemError(), 0);
  EXPECT_EQ(GetHandleSize(h), 37);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(h[i], 0) << i;
}

TEST_F(MemoryTest, DisposedEntryIsReusedAndCountStays) {
  Handle a = Make(8);
  Handle b = Make(8);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const int slotA = FindHandleSlot(a);
  const int count = HandleTableCount();
  DisposeHandle(a);
  // a was made first, so dropping begin() keeps TearDown from disposing it a second time.
  made_.erase(made_.begin());
  // The count still includes the freed entry, so it neither falls on disposal nor rises on reuse.
  EXPECT_EQ(HandleTableCount(), count);
  Handle c = Make(16);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(FindHandleSlot(c), slotA);
  EXPECT_EQ(HandleTableCount(), count);
}

TEST_F(MemoryTest, TableHoldsAtMost400Blocks) {
  const int live = LiveHandleCount();
  // Starting at the live count fills exactly the remaining entries, even when blocks from
  // elsewhere are already there.
  for (int i = live; i < kHandleTableSize; ++i) ASSERT_NE(Make(1), nullptr) << i;
  EXPECT_EQ(LiveHandleCount(), kHandleTableSize);
  EXPECT_EQ(NewHandle(1), nullptr);
  EXPECT_EQ(MemError(), kMemoryFull);
  EXPECT_FALSE(IsNoError(MemError()));

  // With the table full a copy cannot be made; the pointer stays.
  Handle original = made_.back();
  Handle keep = original;
  EXPECT_EQ(HandToHand(&keep), kMemoryFull);
  EXPECT_EQ(keep, original);

  // One disposal frees one place again.
  DisposeHandle(made_.back());
  made_.pop_back();
  EXPECT_NE(Make(4), nullptr);
  EXPECT_EQ(MemError(), 0);
}

TEST_F(MemoryTest, SetHandleSizeKeepsBytesAndZeroFillsGrowth) {
  Handle h = Make(4);
  ASSERT_NE(h, nullptr);
  std::memcpy(h, "abcd", 4);
  const int slot = FindHandleSlot(h);
  Handle g = SetHandleSize(h, 4096);
  ASSERT_NE(g, nullptr);
  // The resize may hand back another address, so made_ must follow it; the slot stays the same.
  made_.back() = g;
  EXPECT_EQ(MemError(), 0);
  EXPECT_EQ(GetHandleSize(g), 4096);
  EXPECT_EQ(std::memcmp(g, "abcd", 4), 0);
  for (int i = 4; i < 4096; ++i) ASSERT_EQ(g[i], 0) << i;
  EXPECT_EQ(FindHandleSlot(g), slot);

  Handle s = SetHandleSize(g, 2);
  ASSERT_NE(s, nullptr);
  made_.back() = s;
  EXPECT_EQ(GetHandleSize(s), 2);
  EXPECT_EQ(s[0], 'a');
}

TEST_F(MemoryTest, UnknownPointerBeepsAndTouchesNothing) {
  Handle h = Make(8);
  ASSERT_NE(h, nullptr);
  int local = 0;
  const int count = HandleTableCount();
  const int live = LiveHandleCount();
  const uint32_t beeps = BeepsSoFar();
  EXPECT_EQ(FindHandleSlot(&local), -1);
  EXPECT_EQ(GetHandleSize(&local), 0);
  DisposeHandle(&local);
  EXPECT_EQ(SetHandleSize(&local, 10), nullptr);
  EXPECT_EQ(MemError(), kMemoryFull);
  // The four calls given &local must together add at least four beeps.
  EXPECT_GE(BeepsSoFar(), beeps + 4);
  EXPECT_EQ(HandleTableCount(), count);
  EXPECT_EQ(LiveHandleCount(), live);
  EXPECT_EQ(GetHandleSize(h), 8);
}

TEST_F(MemoryTest, HandToHandCopiesIntoANewBlock) {
  Handle h = Make(16);
  ASSERT_NE(h, nullptr);
  // The values run from 1 to 106, all different and none zero, so a block left zero-filled would
  // fail the comparison.
  for (int i = 0; i < 16; ++i) h[i] = static_cast<uint8_t>(i * 7 + 1);
  Handle copy = h;
  ASSERT_EQ(HandToHand(&copy), 0);
  made_.push_back(copy);
  EXPECT_NE(copy, h);
  EXPECT_EQ(GetHandleSize(copy), 16);
  EXPECT_EQ(std::memcmp(copy, h, 16), 0);
  EXPECT_EQ(GetHandleSize(h), 16);  // the old block stays

  Handle empty = Make(0);
  ASSERT_NE(empty, nullptr);
  Handle same = empty;
  // An empty block gives -1, and the caller's pointer is left alone.
  EXPECT_EQ(HandToHand(&same), -1);
  EXPECT_EQ(same, empty);
}

TEST(BlockMoveTest, HandlesOverlapBothWays) {
  uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // A plain forward copy would read bytes 2 and 3 after overwriting them and repeat 0, 1 through
  // the range.
  BlockMove(bytes, bytes + 2, 6);  // source first
  const uint8_t up[10] = {0, 1, 0, 1, 2, 3, 4, 5, 8, 9};
  EXPECT_EQ(std::memcmp(bytes, up, 10), 0);
  BlockMove(bytes + 2, bytes, 6);
  const uint8_t down[10] = {0, 1, 2, 3, 4, 5, 4, 5, 8, 9};
  EXPECT_EQ(std::memcmp(bytes, down, 10), 0);
}

}  // namespace
}  // namespace platform
