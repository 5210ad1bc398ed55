/*
 * Checks a pool that hands out blocks of one size from larger chunks. The tests allocate and free
 * in chosen orders and watch the addresses, the number of blocks in use and the number of chunks.
 * Together they pin down that returned blocks are reused first, that surplus chunks are released
 * once nothing is in use, and that a failed chunk leaves the pool ready for another Init.
 */
#include "lib/fixed_block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(FixedBlockPool, BlockSizeRoundsAndOversizeFallsBackToTheHeap) {
  // 13 is rounded up to 16, so a request for 17 is the smallest that does not fit. Alloc refuses
  // it, while AllocOrNew falls back to the heap.
  FixedBlockPool pool(13, 16);
  EXPECT_EQ(pool.BlockSize(), 16u);
  EXPECT_EQ(pool.Alloc(17), nullptr);
  void* heap = pool.AllocOrNew(17);
  ASSERT_NE(heap, nullptr);
  EXPECT_FALSE(pool.Owns(heap));
  pool.Free(heap);  // through operator delete; the sanitizer build checks the pairing
  EXPECT_EQ(pool.InUse(), 0u);
}

TEST(FixedBlockPool, CellsAreAlignedAndReturnedOnce) {
  FixedBlockPool pool(24, 8);
  void* a = pool.Alloc(24);
  void* b = pool.Alloc(1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % FixedBlockPool::kCellAlignment, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % FixedBlockPool::kCellAlignment, 0u);
  EXPECT_EQ(pool.InUse(), 2u);
  pool.Free(a);
  // Were the second return counted, InUse would drop to 0 with b still out, and the cell could be
  // handed out twice.
  pool.Free(a);  // twice is ignored
  EXPECT_EQ(pool.InUse(), 1u);
  EXPECT_EQ(pool.Alloc(4), a);  // LIFO
  pool.Free(nullptr);
}

TEST(FixedBlockPool, ReturnedCellsComeBackBeforeFreshOnesAndNoneIsHandedOutTwice) {
  FixedBlockPool pool(8, 4);
  std::vector<void*> live;
  // With four blocks to a chunk, six fill the first chunk and half of the second.
  for (int i = 0; i < 6; ++i) live.push_back(pool.Alloc(8));
  void* returned[] = {live[1], live[4]};
  pool.Free(returned[0]);
  pool.Free(returned[1]);
  // The latest return comes out first. Both cells are the ones already listed in live, so they are
  // not added again.
  EXPECT_EQ(pool.Alloc(8), returned[1]);
  EXPECT_EQ(pool.Alloc(8), returned[0]);
  // Past the free list the pool goes on where it stopped in the second chunk, then takes a third.
  for (int i = 0; i < 4; ++i) live.push_back(pool.Alloc(8));
  EXPECT_EQ(pool.ChunkCount(), 3u);
  std::vector<void*> sorted = live;
  std::sort(sorted.begin(), sorted.end());
  // After sorting, a block handed out twice would stand next to its copy.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(pool.InUse(), 10u);
}

TEST(FixedBlockPool, ExtraChunksGoBackWhenTheLastBlockReturns) {
  FixedBlockPool pool(32, FixedBlockPool::kDefaultBlocksPerChunk);
  std::vector<void*> blocks;
  // 4097 is one block more than a chunk holds, which forces a second chunk.
  for (uint32_t i = 0; i < 4097; ++i) blocks.push_back(pool.Alloc(32));
  EXPECT_EQ(pool.ChunkCount(), 2u);
  EXPECT_EQ(pool.InUse(), 4097u);
  const void* firstChunkStart = *std::min_element(blocks.begin(), blocks.begin() + 4096);
  std::reverse(blocks.begin(), blocks.end());
  for (void* p : blocks) pool.Free(p);
  EXPECT_EQ(pool.ChunkCount(), 1u);
  // The first chunk's cells come out again in address order.
  void* previous = pool.Alloc(32);
  EXPECT_EQ(previous, firstChunkStart);
  for (int i = 1; i < 4096; ++i) {
    void* p = pool.Alloc(32);
    ASSERT_GT(p, previous);
    previous = p;
  }
  EXPECT_EQ(pool.ChunkCount(), 1u);
}

TEST(FixedBlockPool, OwnsEveryBlockOfManyChunks) {
  FixedBlockPool pool(8, 4);
  std::vector<void*> blocks;
  for (int i = 0; i < 40; ++i) blocks.push_back(pool.Alloc(8));
  EXPECT_EQ(pool.ChunkCount(), 10u);
  for (void* p : blocks) EXPECT_TRUE(pool.Owns(p));
  int local = 0;
  void* heap = ::operator new(8);
  EXPECT_FALSE(pool.Owns(&local));
  EXPECT_FALSE(pool.Owns(heap));
  ::operator delete(heap);
  // Returned in an order unrelated to the chunks' addresses.
  for (size_t i = 0; i < blocks.size(); ++i) pool.Free(blocks[(i * 7) % blocks.size()]);
  // 7 and 40 share no factor, so (i * 7) % 40 takes each index once (0, 7, 14, 21, 28, 35, 2 and
  // so on) and no block is missed or freed twice. One chunk is kept even when nothing is in use.
  EXPECT_EQ(pool.InUse(), 0u);
  EXPECT_EQ(pool.ChunkCount(), 1u);
}

TEST(FixedBlockPool, AFailedFirstChunkLeavesNoEmptyChunk) {
  // A chunk too large to exist: the pool stays empty and usable.
  FixedBlockPool pool(1 << 20, 0xFFFFFFFFu);
  // About 2^20 times 2^32 bytes were asked for, so the request fails and no chunk may be recorded.
  EXPECT_EQ(pool.ChunkCount(), 0u);
  EXPECT_EQ(pool.Alloc(8), nullptr);
  int local = 0;
  EXPECT_FALSE(pool.Owns(&local));
  // Init takes its first chunk at once, before any Alloc.
  pool.Init(8, 4);
  EXPECT_EQ(pool.ChunkCount(), 1u);
  EXPECT_NE(pool.Alloc(8), nullptr);
}

TEST(FixedBlockPool, ProgramPoolsServeTheSizeOfTheirType) {
  struct Record {
    void* a;
    void* b;
    int c;
  };
  FixedBlockPool& pool = ProgramPool<Record>();
  EXPECT_EQ(&pool, &ProgramPool<Record>());
  EXPECT_GE(pool.BlockSize(), sizeof(Record));
  EXPECT_EQ(pool.BlocksPerChunk(), FixedBlockPool::kDefaultBlocksPerChunk);
}

}  // namespace
