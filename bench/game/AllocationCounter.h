#pragma once
// AllocationCounter: how many times operator new was called while it lived
// (on any thread). bench_game replaces the global operator new with one that
// counts (AllocationCounter.cpp); the counter reads that count.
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

}  // namespace BenchSupport
