// The counting replacement of the global operator new for bench_game. The
// array and nothrow forms of the standard library call these, and the
// standard operator delete frees what malloc gave.
#include "bench/game/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};

// The stacks seen while a trace is on, in fixed storage: recording must not
// allocate. Stacks past the table's size are counted as overflow.
constexpr int kMaxDepth = 28;
constexpr int kMaxStacks = 64;
struct Stack {
  void* frames[kMaxDepth];
  int depth;
  std::uint64_t count;
};
Stack g_stacks[kMaxStacks];
int g_stackCount = 0;
std::uint64_t g_overflow = 0;
thread_local bool t_tracing = false;
thread_local bool t_inRecord = false;

void Record() {
  if (t_inRecord) return;
  t_inRecord = true;
  void* frames[kMaxDepth];
  const int depth = backtrace(frames, kMaxDepth);
  bool found = false;
  for (int i = 0; i < g_stackCount && !found; ++i) {
    Stack& s = g_stacks[i];
    if (s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth)) == 0) {
      ++s.count;
      found = true;
    }
  }
  if (!found && g_stackCount < kMaxStacks) {
    Stack& s = g_stacks[g_stackCount++];
    std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
    s.depth = depth;
    s.count = 1;
  } else if (!found) {
    ++g_overflow;
  }
  t_inRecord = false;
}

void* Allocate(std::size_t size, std::size_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (t_tracing) Record();
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else {
    size = (size + alignment - 1) / alignment * alignment;  // aligned_alloc wants a multiple
    p = std::aligned_alloc(alignment, size);
  }
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

std::uint64_t BenchSupport::AllocationsSoFar() { return g_allocations.load(std::memory_order_relaxed); }

BenchSupport::AllocationTrace::AllocationTrace(const char* title) : _title(title), _on(std::getenv("MH_ALLOC_TRACE")) {
  if (!_on) return;
  void* warm[1];
  backtrace(warm, 1);  // loads the unwinder now, not inside the first record
  g_stackCount = 0;
  g_overflow = 0;
  t_tracing = true;
}

BenchSupport::AllocationTrace::~AllocationTrace() {
  if (!_on) return;
  t_tracing = false;
  std::fprintf(stderr, "allocation stacks of %s: %d distinct, %llu more beyond the table\n", _title, g_stackCount,
               static_cast<unsigned long long>(g_overflow));
  for (int i = 0; i < g_stackCount; ++i) {
    std::fprintf(stderr, "-- seen %llu times\n", static_cast<unsigned long long>(g_stacks[i].count));
    std::fflush(stderr);
    backtrace_symbols_fd(g_stacks[i].frames, g_stacks[i].depth, STDERR_FILENO);
  }
}

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
