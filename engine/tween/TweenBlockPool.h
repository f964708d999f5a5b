#pragma once
// TweenBlockPool: the memory of tween bindings, in blocks of a few fixed sizes
// that are kept for reuse once freed, so creating a tween in a level's steady
// state costs no heap allocation. Blocks come in chunks and are never given
// back to the system: the pool holds as much as the most bindings alive at
// once needed. Sizes above the largest class go to the heap as usual.
//
// Any thread (a mutex guards the free lists). Under AddressSanitizer every
// block goes to the heap, so a use after free is still caught.
#include <cstddef>

namespace Engine {

class TweenBlockPool {
 public:
  // A block of at least `size` bytes, aligned as operator new aligns.
  static void* Allocate(std::size_t size);
  // Takes back a block from Allocate with the same `size`.
  static void Release(void* block, std::size_t size) noexcept;
};

}  // namespace Engine
