/*
 * Runs coroutine routines on components and checks in which frame and in what order they resume.
 * The fixture holds one runtime and a log of strings; a Host from MakeHost writes entries such as
 * "r:end@1", a tag and the frame count, so one vector comparison checks both order and timing.
 * StartRoutine runs a body up to its first wait before it returns, and Step or RunFrames then
 * resumes what is due. The tests with owning closures count the holders of a shared_ptr instead,
 * to see that nothing is leaked or destroyed twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

constexpr float kDt = 1.0f / 60;

struct Host : Component {
  std::vector<std::string>* log = nullptr;
  // Needs log to be set first, which MakeHost does; a Host added by hand would write through null.
  void Note(const std::string& s) { log->push_back(s + "@" + std::to_string(Time::FrameCount())); }
};

class Routines : public testing::Test {
 protected:
  Host* MakeHost(const char* name = "Host") {
    Host* h = GameObject::Create(name)->AddComponent<Host>();
    h->log = &log;
    return h;
  }
  Runtime runtime;
  std::vector<std::string> log;
};

// The tag is taken by value so that the coroutine frame keeps its own copy: the caller's temporary
// is gone by the time the wait ends.
Routine WaitThen(Host* h, std::string tag, float seconds) {
  h->Note(tag + ":begin");
  co_await Wait::Seconds{seconds};
  h->Note(tag + ":end");
}

TEST_F(Routines, BodyRunsAtOnceUpToTheFirstWait) {
  Host* h = MakeHost();
  h->StartRoutine(WaitThen(h, "r", 1.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"r:begin@0"}));
}

TEST_F(Routines, WaitsResumeAtTheirFrames) {
  Host* h = MakeHost();
  runtime.Step(kDt);  // frame 1
  // The lambda captures nothing and gets h as a parameter. The closure dies at the end of this
  // statement, while parameters are copied into the coroutine frame and are still there after a
  // wait.
  h->StartRoutine([](Host* h) -> Routine {
    co_await Wait::NextFrame{};
    h->Note("next");
    co_await Wait::Seconds{0.0f};
    h->Note("zero");
    co_await Wait::Seconds{0.1f};
    h->Note("tenth");
    co_await Wait::EndOfFrame{};
    h->Note("end");
  }(h));
  runtime.RunFrames(12);
  // Started after frame 1: next frame is 2; a zero wait takes one frame; 0.1 s
  // is 6 frames of 1/60 later; the end-of-frame wait ends the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"next@2", "zero@3", "tenth@9", "end@9"}));
}

TEST_F(Routines, ConditionWaitsAreFirstTestedNextFrame) {
  Host* h = MakeHost();
  bool flag = true;
  h->StartRoutine([](Host* h, bool* flag) -> Routine {
    co_await Wait::Until{[flag] { return *flag; }};
    h->Note("until");
    co_await Wait::While{[flag] { return *flag; }};
    h->Note("while");
  }(h, &flag));
  EXPECT_TRUE(log.empty());  // already true, but not tested until the next frame
  runtime.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"until@1"}));
  // Frames 2 to 4 still see the flag true, so the While wait holds. Frame 5 is the first to test
  // it after it turns false.
  runtime.RunFrames(3);
  EXPECT_EQ(log.size(), 1u);
  flag = false;
  runtime.Step(kDt);
  EXPECT_EQ(log.back(), "while@5");
}

// Conditions that own heap memory, awaited over and over: each must be
// destroyed exactly once. A shared_ptr's count shows a double destruction
// even without a sanitizer. The closures written inside co_await capture only
// plain values, but more than std::function keeps without allocating; the
// owning ones are named, as Routine.h asks.
const std::string kPost = "guard-post-at-the-north-stairs";  // long enough for the heap

Routine AlternateOwningWaits(std::shared_ptr<int> owner, std::string tag, std::vector<long>* owners) {
  // Wait::Until is trivially destructible, so it cannot own this closure. The named closure lives
  // in the coroutine frame and outlasts each wait that uses it; busy is built and destroyed anew
  // in each round.
  auto ready = [owner, tag] { return *owner > 0 && tag == kPost; };
  for (;;) {
    auto busy = [owner, tag] { return *owner < 0 || tag != kPost; };
    co_await Wait::Until{ready};
    co_await Wait::While{busy};
    int* raw = owner.get();
    const char* text = tag.c_str();
    // Comparing the text pointer with tag.c_str() also shows that the string in the coroutine
    // frame has not moved or been freed across the wait.
    co_await Wait::Until{[raw, text, owners, &tag] { return *raw > 0 && text == tag.c_str() && owners; }};
    // A leaked closure copy would make this count climb from round to round, and a double
    // destruction would make it fall.
    owners->push_back(owner.use_count());
  }
}

TEST_F(Routines, ConditionWaitsThatOwnMemoryAreSafeInLoops) {
  auto owner = std::make_shared<int>(1);
  std::vector<long> owners;
  Host* h = MakeHost();
  h->StartRoutine(AlternateOwningWaits(owner, kPost, &owners));
  runtime.RunFrames(60);
  // Three waits of one frame each make a round, so 60 frames give 60 / 3 = 20 entries.
  ASSERT_EQ(owners.size(), 20u);  // one frame for each wait
  EXPECT_EQ(std::count(owners.begin(), owners.end(), owners.front()), 20) << "the owners drift";
  *owner = 0;  // the copies still read the shared value: the loop holds
  runtime.RunFrames(10);
  EXPECT_EQ(owners.size(), 20u);
  *owner = 1;
  runtime.RunFrames(3);
  EXPECT_EQ(owners.size(), 21u);
  // Stopping destroys the suspended coroutine frame with its parameters and closures, which leaves
  // the test's own pointer as the single owner.
  h->StopAllRoutines();
  EXPECT_EQ(owner.use_count(), 1);
}

Routine OwningWaitChild(std::shared_ptr<int> owner, std::string tag, std::vector<long>* owners) {
  auto never = [owner] { return false; };
  auto ready = [owner, tag] { return *owner > 0 && !tag.empty(); };
  // Both arms are Wait::Until, so the expression has one type. With the non-empty kPost the ready
  // closure is chosen, and never is built but not awaited.
  co_await (tag.empty() ? Wait::Until{never} : Wait::Until{ready});
  int* raw = owner.get();
  co_await (tag.empty() ? Wait::While{[raw, owners, &tag] { return !raw && tag.empty() && owners; }}
                        : Wait::While{[raw, owners, &tag] { return !raw || tag.empty() || !owners; }});
  owners->push_back(owner.use_count());
}

TEST_F(Routines, OwningConditionsAreSafeInChildRoutinesAndExpressions) {
  auto owner = std::make_shared<int>(1);
  std::vector<long> owners;
  Host* h = MakeHost();
  h->StartRoutine([](std::shared_ptr<int> owner, std::vector<long>* owners) -> Routine {
    // The next child starts in the frame in which the last one ended, so no frame is lost between
    // them: two waits per child give 30 / 2 = 15 entries.
    for (;;) co_await OwningWaitChild(owner, kPost, owners);
  }(owner, &owners));
  runtime.RunFrames(30);
  ASSERT_EQ(owners.size(), 15u);
  EXPECT_EQ(std::count(owners.begin(), owners.end(), owners.front()), 15) << "the owners drift";
  h->StopAllRoutines();
  EXPECT_EQ(owner.use_count(), 1);
}

// An owning closure written in the co_await expression itself is refused at
// compile time; named, or owning nothing, it is taken.
auto kOwning = [s = std::string("x")] { return s.empty(); };
// The reference type stands for a named closure and the plain type for a temporary, so the same
// closure is accepted here and refused below.
static_assert(std::is_constructible_v<Wait::Until, decltype(kOwning)&>);
static_assert(std::is_constructible_v<Wait::While, decltype([](int* p = nullptr) { return !p; })>);
static_assert(!std::is_constructible_v<Wait::Until, decltype(kOwning)>);
// A std::function has a destructor to run whatever it holds, so a temporary one is refused as
// well.
static_assert(!std::is_constructible_v<Wait::While, std::function<bool()>>);
static_assert(std::is_trivially_destructible_v<Wait::Until> && std::is_trivially_destructible_v<Wait::While>);

TEST_F(Routines, PhysicsStepWaitResumesAfterTheStep) {
  Host* h = MakeHost();
  h->StartRoutine([](Host* h) -> Routine {
    co_await Wait::PhysicsStep{};
    h->Note(Time::InFixedStep() ? "in-step" : "outside");
  }(h));
  // One frame of 0.01 s is too short to bring a physics step; the second brings the total to 0.02
  // s, and the routine resumes inside that step.
  runtime.Step(0.01f);  // no step yet
  EXPECT_TRUE(log.empty());
  runtime.Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"in-step@2"}));
}

TEST_F(Routines, SamePhaseResumesFirstInFirstOutAcrossComponents) {
  Host* a = MakeHost("A");
  Host* b = MakeHost("B");
  // B starts before A although A was created first, so the expected order can come only from the
  // order of the StartRoutine calls.
  b->StartRoutine(WaitThen(b, "b", 0.0f));
  a->StartRoutine(WaitThen(a, "a", 0.0f));
  b->StartRoutine(WaitThen(b, "b2", 0.0f));
  log.clear();
  runtime.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"b:end@1", "a:end@1", "b2:end@1"}));
}

TEST_F(Routines, ParentResumesRightAfterItsChildEnds) {
  Host* h = MakeHost();
  h->StartRoutine([](Host* h) -> Routine {
    h->Note("parent:begin");
    co_await WaitThen(h, "child", 0.05f);
    h->Note("parent:after");
    // A negative time still waits one frame, like zero. The child begins in frame 3, where the
    // parent resumed, and ends in frame 4.
    co_await WaitThen(h, "instant", -1.0f);
    h->Note("parent:done");
  }(h));
  runtime.RunFrames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:begin@0", "child:begin@0", "child:end@3", "parent:after@3",
                                           "instant:begin@3", "instant:end@4", "parent:done@4"}));
}

TEST_F(Routines, StoppedByDeactivationAndNotResumedOnReactivation) {
  Host* h = MakeHost();
  h->StartRoutine(WaitThen(h, "r", 0.05f));
  h->GetGameObject().SetActive(false);
  runtime.RunFrames(5);
  h->GetGameObject().SetActive(true);
  runtime.RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"r:begin@0"}));
  // A count of zero shows that the routine was removed, not merely paused while the object was
  // inactive.
  EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
  Host* h = MakeHost();
  h->StartRoutine(WaitThen(h, "r", 0.0f));
  // Unlike deactivating the object, disabling the component leaves its routine running, so the
  // wait still ends in frame 1.
  h->SetEnabled(false);
  runtime.Step(kDt);
  EXPECT_EQ(log.back(), "r:end@1");
}

TEST_F(Routines, StoppedByDestructionAndNeverRunOnADeadObject) {
  Host* h = MakeHost();
  h->StartRoutine(WaitThen(h, "r", 0.0f));
  Destroy(&h->GetGameObject());
  runtime.RunFrames(3);
  // The object lives until the end of frame 1, so its routine still resumed then.
  EXPECT_EQ(log, (std::vector<std::string>{"r:begin@0", "r:end@1"}));

  // Three frames have passed, so this body begins at frame 3. Its one second would end well within
  // the next 90 frames (1.5 s), but the object is gone long before.
  Host* g = MakeHost("G");
  g->StartRoutine(WaitThen(g, "g", 1.0f));
  Destroy(&g->GetGameObject());
  runtime.RunFrames(90);
  EXPECT_EQ(log.back(), "g:begin@3");
  EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(Routines, ARoutineMayStopItselfOrItsComponent) {
  Host* h = MakeHost();
  h->StartRoutine([](Host* h) -> Routine {
    co_await Wait::NextFrame{};
    h->Note("a");
    // A coroutine may not be destroyed while its body is executing, so this call has to return
    // into the body. It runs on to the next wait and is not resumed from there.
    h->StopAllRoutines();
    co_await Wait::NextFrame{};
    h->Note("never");
  }(h));
  runtime.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a@1"}));
}

TEST_F(Routines, StopRoutineByHandleAndExceptionsStopOnlyThatRoutine) {
  Host* h = MakeHost();
  RoutineHandle r = h->StartRoutine(WaitThen(h, "stopped", 0.0f));
  h->StartRoutine([](Host* h) -> Routine {
    co_await Wait::NextFrame{};
    h->Note("throws");
    // The exception must not escape from the frame: the routine started after this one still logs
    // its end in the same frame.
    throw std::runtime_error("bad data");
  }(h));
  h->StartRoutine(WaitThen(h, "ok", 0.0f));
  h->StopRoutine(r);
  EXPECT_FALSE(runtime.Routines().IsRunning(r));
  runtime.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"stopped:begin@0", "ok:begin@0", "throws@1", "ok:end@1"}));
}

TEST_F(Routines, InactiveObjectCannotStartARoutine) {
  Host* h = MakeHost();
  h->GetGameObject().SetActive(false);
  RoutineHandle r = h->StartRoutine(WaitThen(h, "r", 0.0f));
  // The handle is null and the log empty: the body did not run even up to its first wait.
  EXPECT_TRUE(r.IsNull());
  EXPECT_TRUE(log.empty());
}

}  // namespace
