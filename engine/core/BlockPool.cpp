#include "engine/core/BlockPool.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MH_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MH_BLOCK_POOL_OFF 1
#endif
#endif

namespace Engine {

#ifndef MH_BLOCK_POOL_OFF
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);  // 16 on the targets we build for
constexpr std::size_t kClasses = 64;                        // blocks of 16, 32, ... 1024 bytes
constexpr std::size_t kLargest = kGrain * kClasses;
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  FreeBlock* free[kClasses] = {};
  // Chunks stay reachable from here for the life of the process.
  struct Chunk {
    Chunk* next;
  };
  Chunk* chunks = nullptr;
};

Pool& ThePool() {
  // Never destroyed: blocks may still be freed while statics go away.
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

// Carves a new chunk into blocks of class `c` and puts them on its free list.
void Refill(Pool& pool, std::size_t c) {
  const std::size_t block = (c + 1) * kGrain;
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  auto* head = reinterpret_cast<Pool::Chunk*>(chunk);
  head->next = pool.chunks;
  pool.chunks = head;
  for (std::size_t at = kGrain; at + block <= kChunkBytes; at += block) {
    auto* b = reinterpret_cast<FreeBlock*>(chunk + at);
    b->next = pool.free[c];
    pool.free[c] = b;
  }
}

}  // namespace
#endif

bool BlockPool::Pooling() {
#ifdef MH_BLOCK_POOL_OFF
  return false;
#else
  return true;
#endif
}

void* BlockPool::Allocate(std::size_t size) {
#ifdef MH_BLOCK_POOL_OFF
  return ::operator new(size);
#else
  if (size > kLargest) return ::operator new(size);
  Pool& pool = ThePool();
  const std::size_t c = ClassOf(size);
  std::lock_guard<std::mutex> lock(pool.mutex);
  if (!pool.free[c]) Refill(pool, c);
  FreeBlock* b = pool.free[c];
  pool.free[c] = b->next;
  return b;
#endif
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
  if (!block) return;
#ifdef MH_BLOCK_POOL_OFF
  ::operator delete(block);
  (void)size;
#else
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  Pool& pool = ThePool();
  const std::size_t c = ClassOf(size);
  std::lock_guard<std::mutex> lock(pool.mutex);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = pool.free[c];
  pool.free[c] = b;
#endif
}

}  // namespace Engine
