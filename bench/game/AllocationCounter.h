#pragma once
// AllocationCounter: how many times operator new was called while it lived
// (on any thread). bench_game replaces the global operator new with one that
// counts (AllocationCounter.cpp); the counter reads that count.
//
// AllocationTrace: while one lives and MH_ALLOC_TRACE is set in the
// environment, every call to operator new on the thread that made it records
// its call stack; the distinct stacks and how often each was seen go to
// stderr when it ends (addresses as module(+offset): `addr2line -f -C -e
// bench_game OFFSET` names them). Finds what allocates in a benchmark's
// steady state.
#include <atomic>
#include <cstdint>

namespace BenchSupport {

// Calls to operator new since the program started.
std::uint64_t AllocationsSoFar();

class AllocationCounter {
 public:
  AllocationCounter() : _start(AllocationsSoFar()) {}
  std::uint64_t Count() const { return AllocationsSoFar() - _start; }

 private:
  std::uint64_t _start;
};

class AllocationTrace {
 public:
  explicit AllocationTrace(const char* title);
  ~AllocationTrace();
  AllocationTrace(const AllocationTrace&) = delete;
  AllocationTrace& operator=(const AllocationTrace&) = delete;

 private:
  const char* _title;
  bool _on;
};

}  // namespace BenchSupport
