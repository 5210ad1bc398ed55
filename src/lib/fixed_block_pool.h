#pragma once
// A locked allocator of equal-sized blocks carved from chunks, so that the script engine's many
// small objects cost no heap call each. Returned blocks go on a LIFO free list, which is used
// before the cells never handed out; a pool gives back its extra chunks only when its last block
// comes back, and never its first chunk while it lives.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class FixedBlockPool {
 public:
  static constexpr uint32_t kDefaultBlocksPerChunk = 4096;
  // Payloads keep the alignment that operator new gives.
  static constexpr size_t kCellAlignment = 16;

  FixedBlockPool(size_t blockSize, uint32_t blocksPerChunk);
  ~FixedBlockPool();
  FixedBlockPool(const FixedBlockPool&) = delete;
  FixedBlockPool& operator=(const FixedBlockPool&) = delete;

  void Init(size_t blockSize, uint32_t blocksPerChunk);
  // NULL when size exceeds the block size or no memory is left.
  void* Alloc(size_t size);
  // Alloc, else a block from operator new.
  void* AllocOrNew(size_t size);
  // Returns a block of this pool (twice is ignored) or hands a foreign one to operator delete.
  void Free(void* p);
  bool Owns(const void* p) const;
  void FreeAll();

  size_t BlockSize() const { return blockSize_; }
  uint32_t BlocksPerChunk() const { return blocksPerChunk_; }
  size_t InUse() const;
  size_t ChunkCount() const;

 private:
  struct alignas(kCellAlignment) CellHeader {
    CellHeader* next;
    uint32_t inUse;  // bit 0 while the block is handed out
  };
  static_assert(sizeof(CellHeader) % kCellAlignment == 0);

  size_t CellStride() const;
  size_t ChunkBytes() const;
  bool AddChunk();
  // The chunk's cells are handed out from its start as they are first needed.
  void StartCarving(uint8_t* chunk);
  bool Uncarved(const CellHeader* cell) const;
  static CellHeader* HeaderOf(void* payload);
  bool OwnsLocked(const void* p) const;

  mutable std::recursive_mutex lock_;

  // Sorted by address, so that Owns is a binary search however many chunks there are.
  std::vector<uint8_t*> chunks_;
  uint8_t* firstChunk_ = nullptr;  // the chunk that is kept while the pool lives
  CellHeader* freeHead_ = nullptr;
  uint8_t* carveNext_ = nullptr;  // the first cell of the newest chunk never handed out
  uint8_t* carveEnd_ = nullptr;
  size_t blockSize_ = 0;
  uint32_t blocksPerChunk_ = 0;
  size_t inUse_ = 0;
};

// The program-wide pool that serves objects of type Served. Built on first use, so it exists before
// any object that takes a block from it, and never torn down, so objects that outlive main can
// still give their blocks back.
template <class Served>
FixedBlockPool& ProgramPool() {
  static FixedBlockPool* const pool = new FixedBlockPool(sizeof(Served), FixedBlockPool::kDefaultBlocksPerChunk);
  return *pool;
}
