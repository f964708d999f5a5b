// Tweens made and removed again and again reuse their memory: a level's
// steady state (a watcher turning, timers) allocates nothing, and what a
// reused record held before never leaks into its next tween.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "TweenTestKit.h"
#include "engine/core/BlockPool.h"

// Counts every operator new of this test program.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The library's nothrow forms (std::stable_sort's buffer) must come from the
// same heap as the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace Engine;
using TweenTest::Kit;

namespace {

// One turn of a watcher's head as the game makes it: a speed-based rotation
// owned by the watcher with an on-complete, a tagged look-at chasing a point
// on every update, and a looping timer sequence; then everything is killed.
void OneTurn(Kit& k, Transform& head, GameObject& watcher, float angle, int& completed) {
  LocalRotateTo(head, {0, angle, 0}, 90.0f).BySpeed().OwnedBy(watcher).WhenCompleted([&completed] { ++completed; });
  Tween look = TurnToward(head, {1, 0, 1}, 90.0f, AxisConstraint::Y)
                   .BySpeed()
                   .AutoKill(false)
                   .Tagged("a watcher's look-at, named past the small-string buffer");
  look.WhenUpdated([look] { look.Retarget(Vector3{1, 0, 2}, true); });
  Sequence timer = k.Tweens().NewSequence().Wait(0.05f).ThenCall([&completed] { ++completed; }).WithLoops(kEndlessLoops);
  k.Frames(60);
  k.Tweens().KillTagged("a watcher's look-at, named past the small-string buffer");
  timer.Kill();
  k.Frames(1);
}

TEST(TweenRecycling, TurnsOfAWatcherAllocateNothingOnceWarm) {
  if (!BlockPool::Pooling()) GTEST_SKIP() << "the sanitizer build hands every block to the heap";
  Kit k;
  GameObject* watcher = GameObject::Create("watcher");
  Transform& head = GameObject::Create("head")->GetTransform();
  int completed = 0;
  // Warm-up: the pass lists and the spares grow to what a turn needs.
  for (int i = 0; i < 20; ++i) OneTurn(k, head, *watcher, i % 2 ? 40.0f : -40.0f, completed);
  const long before = g_allocations.load();
  for (int i = 0; i < 50; ++i) OneTurn(k, head, *watcher, i % 2 ? 40.0f : -40.0f, completed);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GT(completed, 50 * 2);  // the turns and the timers really ran
  EXPECT_EQ(k.Tweens().RecordCount(), 0u);
}

TEST(TweenRecycling, AReusedRecordKeepsNothingOfItsLastTween) {
  Kit k;
  std::vector<std::string> fired;
  // A tween and a sequence with every kind of extra, killed at once.
  Tween first = k.FloatTo(1.0f, 1.0f).Tagged("old").WhenCompleted([&] { fired.push_back("old:complete"); });
  first.WhenUpdated([&] { fired.push_back("old:update"); }).WhenKilled([&] { fired.push_back("old:kill"); });
  Sequence seq = k.Tweens().NewSequence().Wait(0.5f).ThenCall([&] { fired.push_back("old:call"); });
  first.Kill();
  seq.Kill();
  ASSERT_EQ(fired, std::vector<std::string>{"old:kill"});
  fired.clear();

  // New ones take the spares: no tag, no callback and no timeline of the old.
  Tween second = k.FloatTo(1.0f, 0.1f);
  Sequence fresh = k.Tweens().NewSequence().Wait(0.1f);
  EXPECT_FLOAT_EQ(fresh.Duration(), 0.1f);
  EXPECT_EQ(k.Tweens().KillTagged("old"), 0);
  k.Frames(20);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(second.IsAlive());
  EXPECT_FLOAT_EQ(k.value, 1.0f);
}

}  // namespace
