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
//                            then once per frame (f: see Until below)
//   Wait::PhysicsStep{}      right after the next physics step's events
//   Wait::EndOfFrame{}       the end-of-frame phase (begun there: the next one)
//   co_await Child()         runs the child routine on the same component;
//                            the parent resumes right after it ends, in the
//                            same phase. Stopping the parent stops the child;
//                            a stopped child never resumes its parent.
// Routines waiting in one phase resume first-in first-out across components.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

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
// A wait's condition as the co_await expression carries it to the routine.
// g++ 12 lowers temporaries of a co_await expression (a braced wait, a lambda,
// a ?: result) by building their parts apart and copying the whole bitwise;
// both copies are destroyed later, so anything in there owning memory was
// freed twice. So this holds nothing to destroy: a copy of a plain closure,
// or the address of a named one, and the routine's promise keeps a copy of
// it for the wait (no heap memory either way).
//
// An owning lambda written in the co_await expression (capturing a string or
// shared_ptr by value) is miscompiled the same way whatever the engine does,
// so it is refused: name it in its own statement, and it must outlive the wait.
//   auto seen = [who] { return who->Sees(target); };  // who: a shared_ptr
//   co_await Wait::Until{seen};
class Condition {
 public:
  static constexpr size_t kCapacity = 64;

  template <class F>
  static constexpr bool kAccepts =
      std::is_invocable_r_v<bool, std::remove_cvref_t<F>&> &&
      (std::is_lvalue_reference_v<F> ||
       (std::is_trivially_copyable_v<std::remove_cvref_t<F>> && sizeof(std::remove_cvref_t<F>) <= kCapacity &&
        alignof(std::remove_cvref_t<F>) <= alignof(std::max_align_t)));

  template <class F>
    requires kAccepts<F>
  explicit Condition(F&& f) {
    using Fn = std::remove_cvref_t<F>;
    if constexpr (std::is_lvalue_reference_v<F>) {
      named_ = std::addressof(f);
      call_ = [](const Condition& c) { return static_cast<bool>((*static_cast<Fn*>(const_cast<void*>(c.named_)))()); };
    } else {
      ::new (static_cast<void*>(storage_)) Fn(f);
      call_ = [](const Condition& c) {
        return static_cast<bool>((*std::launder(reinterpret_cast<Fn*>(const_cast<unsigned char*>(c.storage_))))());
      };
    }
  }
  Condition() = default;

  // False for an empty condition.
  explicit operator bool() const { return call_ != nullptr; }
  bool operator()() const { return call_(*this); }

 private:
  alignas(std::max_align_t) unsigned char storage_[kCapacity] = {};
  const void* named_ = nullptr;
  bool (*call_)(const Condition&) = nullptr;
};

struct Until {
  template <class F>
    requires Condition::kAccepts<F>
  explicit Until(F&& f) : condition(std::forward<F>(f)) {}
  Condition condition;
};
struct While {
  template <class F>
    requires Condition::kAccepts<F>
  explicit While(F&& f) : condition(std::forward<F>(f)) {}
  Condition condition;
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
    Wait::Condition condition;
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle self;
    std::exception_ptr error;

    // Routine frames come from the block pool: starting a routine in a
    // level's steady state allocates nothing.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Release(frame, size); }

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
    SuspendAwaiter await_transform(const Wait::Until& u) {
      condition = u.condition;
      return Set(WaitKind::Until);
    }
    SuspendAwaiter await_transform(const Wait::While& w) {
      condition = w.condition;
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
