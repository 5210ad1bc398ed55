/*
 * Hands out equal-sized cells, each a header followed by the payload, from large chunks. Alloc
 * takes the most recently freed cell, else carves the next one from the newest chunk, and adds a
 * chunk when that is used up. Free finds out by address whether a block belongs here, so pool
 * blocks and operator new blocks can go back the same way. The lock is recursive because Init
 * calls FreeAll while holding it.
 */
#include "lib/fixed_block_pool.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <new>

FixedBlockPool::FixedBlockPool(size_t blockSize, uint32_t blocksPerChunk) { Init(blockSize, blocksPerChunk); }

FixedBlockPool::~FixedBlockPool() { FreeAll(); }

size_t FixedBlockPool::CellStride() const {
  // Rounds up to a multiple of 16: a block size of 20 gives a payload of 32, and with a 16-byte
  // header a stride of 48.
  const size_t payload = (blockSize_ + kCellAlignment - 1) & ~(kCellAlignment - 1);
  return sizeof(CellHeader) + payload;
}

size_t FixedBlockPool::ChunkBytes() const {
  // Zero stands for an empty chunk or a product that would overflow, and AddChunk refuses it.
  if (blocksPerChunk_ == 0 || CellStride() > std::numeric_limits<size_t>::max() / blocksPerChunk_) return 0;
  return CellStride() * blocksPerChunk_;
}

FixedBlockPool::CellHeader* FixedBlockPool::HeaderOf(void* payload) {
  return reinterpret_cast<CellHeader*>(static_cast<uint8_t*>(payload) - sizeof(CellHeader));
}

void FixedBlockPool::StartCarving(uint8_t* chunk) {
  carveNext_ = chunk;
  carveEnd_ = chunk + ChunkBytes();
}

// Headers past the carving point have not been written yet, so Free must ask this before it reads
// inUse.
bool FixedBlockPool::Uncarved(const CellHeader* cell) const {
  const auto* byte = reinterpret_cast<const uint8_t*>(cell);
  return !std::less<>()(byte, carveNext_) && std::less<>()(byte, carveEnd_);
}

bool FixedBlockPool::AddChunk() {
  const size_t bytes = ChunkBytes();
  if (bytes == 0) return false;
  auto* chunk = static_cast<uint8_t*>(::operator new(bytes, std::align_val_t{kCellAlignment}, std::nothrow));
  if (!chunk) return false;
  // Keeps the addresses sorted, which the binary search in OwnsLocked depends on.
  chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk, std::less<>()), chunk);
  if (!firstChunk_) firstChunk_ = chunk;
  StartCarving(chunk);
  return true;
}

void FixedBlockPool::Init(size_t blockSize, uint32_t blocksPerChunk) {
  std::lock_guard guard(lock_);
  FreeAll();
  // Rounds up to a multiple of 4, so a pool made for 18 bytes also accepts requests of 20.
  blockSize_ = (blockSize + 3) & ~size_t{3};
  blocksPerChunk_ = blocksPerChunk;
  inUse_ = 0;
  chunks_.reserve(8);
  AddChunk();
}

void* FixedBlockPool::Alloc(size_t size) {
  if (size > blockSize_) return nullptr;
  std::lock_guard guard(lock_);
  CellHeader* cell = freeHead_;
  if (cell) {
    freeHead_ = cell->next;
  } else {
    // The cells after the last one handed out, in address order; a chunk is touched only as far
    // as it is used.
    if (carveNext_ == carveEnd_ && !AddChunk()) return nullptr;
    cell = reinterpret_cast<CellHeader*>(carveNext_);
    carveNext_ += CellStride();
  }
  cell->next = nullptr;
  cell->inUse = 1;
  ++inUse_;
  return reinterpret_cast<uint8_t*>(cell) + sizeof(CellHeader);
}

void* FixedBlockPool::AllocOrNew(size_t size) {
  if (void* p = Alloc(size)) return p;
  return ::operator new(size);
}

bool FixedBlockPool::OwnsLocked(const void* p) const {
  const auto* byte = static_cast<const uint8_t*>(p);
  // The search gives the first chunk that starts above p, so only the one before it can contain p.
  const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), byte, std::less<>());
  return after != chunks_.begin() && std::less<>()(byte, *std::prev(after) + ChunkBytes());
}

bool FixedBlockPool::Owns(const void* p) const {
  std::lock_guard guard(lock_);
  return OwnsLocked(p);
}

void FixedBlockPool::Free(void* p) {
  if (!p) return;
  std::unique_lock guard(lock_);
  if (!OwnsLocked(p)) {
    guard.unlock();
    ::operator delete(p);
    return;
  }
  CellHeader* cell = HeaderOf(p);
  if (Uncarved(cell) || (cell->inUse & 1) == 0) return;
  cell->inUse = 0;
  cell->next = freeHead_;
  freeHead_ = cell;
  if (inUse_ > 0) --inUse_;
  // With no block handed out, the extra chunks can go. The free list runs through their cells, so
  // it is dropped whole and carving restarts at the beginning of the first chunk. A pool with a
  // single chunk keeps its free list instead.
  if (inUse_ == 0 && chunks_.size() > 1) {
    for (uint8_t* chunk : chunks_)
      if (chunk != firstChunk_) ::operator delete(chunk, std::align_val_t{kCellAlignment});
    chunks_.assign(1, firstChunk_);
    freeHead_ = nullptr;
    StartCarving(firstChunk_);
  }
}

// Blocks still handed out become invalid here, because their memory goes with the chunks.
void FixedBlockPool::FreeAll() {
  std::lock_guard guard(lock_);
  for (uint8_t* chunk : chunks_) ::operator delete(chunk, std::align_val_t{kCellAlignment});
  chunks_.clear();
  firstChunk_ = nullptr;
  freeHead_ = nullptr;
  carveNext_ = carveEnd_ = nullptr;
}

size_t FixedBlockPool::InUse() const {
  std::lock_guard guard(lock_);
  return inUse_;
}

size_t FixedBlockPool::ChunkCount() const {
  std::lock_guard guard(lock_);
  return chunks_.size();
}
