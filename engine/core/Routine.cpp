/*
 * Destroys coroutine frames that a Routine still owns, and offers an awaited child to its parent's
 * scheduler.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace Engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool RoutineChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  bool suspended = parent->scheduler && parent->scheduler->StartChild(parent->self, std::move(child));
  // Returning false resumes the parent at once, so the Child wait set by await_transform is
  // cleared.
  if (!suspended) parent->wait = WaitKind::None;
  return suspended;
}

}  // namespace Engine
