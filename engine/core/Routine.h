#pragma once
// Routines: resumable functions written as C++20 coroutines.
//
//   Engine::Routine Blink(Light* l) {
//     for (;;) { l->on = !l->on; co_await Engine::Wait::Seconds{0.5f}; }
//   }
//   handle = StartRoutine(Blink(light));   // on a Component
//
// Waits (resume points in the frame):
//   Wait::NextFrame{}        the next frame's routine phase
//   Wait::Seconds{s}         the first routine phase at which s scaled seconds
//                            have passed (s <= 0 waits one frame)
//   Wait::Until{f}/While{f}  first tested at the next frame's routine phase,
//                            then once per frame
//   Wait::PhysicsStep{}      right after the next physics step's events
//   Wait::EndOfFrame{}       the end-of-frame phase (begun there: the next one)
//   co_await Child()         runs the child routine on the same component;
//                            the parent resumes right after it ends, in the
//                            same phase. Stopping the parent stops the child;
//                            a stopped child never resumes its parent.
// Routines waiting in one phase resume first-in first-out across components.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

class RoutineScheduler;
struct RoutineChildAwaiter;

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace Wait {
struct NextFrame {};
struct Seconds {
  float seconds = 0;
};
struct Until {
  std::function<bool()> condition;
};
struct While {
  std::function<bool()> condition;
};
struct PhysicsStep {};
struct EndOfFrame {};
}  // namespace Wait

enum class WaitKind : int32_t { None, NextFrame, Seconds, Until, While, PhysicsStep, EndOfFrame, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct SuspendAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    std::function<bool()> condition;
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle self;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    SuspendAwaiter await_transform(Wait::NextFrame) { return Set(WaitKind::NextFrame); }
    SuspendAwaiter await_transform(Wait::Seconds s) {
      seconds = s.seconds;
      return Set(WaitKind::Seconds);
    }
    SuspendAwaiter await_transform(Wait::Until u) {
      condition = std::move(u.condition);
      return Set(WaitKind::Until);
    }
    SuspendAwaiter await_transform(Wait::While w) {
      condition = std::move(w.condition);
      return Set(WaitKind::While);
    }
    SuspendAwaiter await_transform(Wait::PhysicsStep) { return Set(WaitKind::PhysicsStep); }
    SuspendAwaiter await_transform(Wait::EndOfFrame) { return Set(WaitKind::EndOfFrame); }
    RoutineChildAwaiter await_transform(Routine child);

   private:
    SuspendAwaiter Set(WaitKind k) {
      wait = k;
      return {};
    }
  };

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over to the scheduler.
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct RoutineChildAwaiter {
  Routine::promise_type* parent;
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<>) noexcept;
  void await_resume() const noexcept {}
};

inline RoutineChildAwaiter Routine::promise_type::await_transform(Routine child) {
  wait = WaitKind::Child;
  return RoutineChildAwaiter{this, std::move(child)};
}

}  // namespace Engine
