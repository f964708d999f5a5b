#pragma once
// BlockPool: memory for small objects made and dropped all the time (tween
// bindings, routine frames), in blocks of fixed sizes (multiples of 16 bytes
// up to 1 KB) kept for reuse once freed, so making them in a level's steady
// state costs no heap allocation. Blocks come in chunks and are never given
// back to the system: the pool holds as much as the most objects alive at
// once needed. Larger sizes go to the heap as usual.
//
// Any thread (a mutex guards the free lists). Under AddressSanitizer every
// block goes to the heap, so a use after free is still caught.
#include <cstddef>

namespace Engine {

class BlockPool {
 public:
  // A block of at least `size` bytes, aligned as operator new aligns.
  static void* Allocate(std::size_t size);
  // Takes back a block from Allocate with the same `size`.
  static void Release(void* block, std::size_t size) noexcept;
  // False in a sanitizer build, where every block comes from the heap.
  static bool Pooling();
};

}  // namespace Engine
