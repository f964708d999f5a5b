#pragma once
// Owns every running routine of a runtime and resumes them at the frame
// phases the runtime gives it. See Routine.h for the waits.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the body at once up to its first wait; bound to `owner`'s lifetime.
  RoutineHandle Start(const Object& owner, Routine routine);
  void Stop(RoutineHandle h);
  void StopAll(const Object& owner);
  bool IsRunning(RoutineHandle h) const;
  size_t RunningCount() const;

  // The runtime's clock, read when a seconds-wait begins and in the frame phase.
  void SetClock(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  void RunFramePhase();
  void RunPhysicsPhase();
  void RunEndOfFramePhase();

  // Used by the child awaiter: starts `child` under `parent`; false when the
  // child already finished (the parent then goes on without suspending).
  bool StartChild(RoutineHandle parent, Routine child);

 private:
  struct Entry {
    Routine::Handle h;
    ObjectId owner;
    uint32_t generation = 1;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
    RoutineHandle parent;
    RoutineHandle child;
    uint64_t queuedFrame = 0;
    double resumeAt = 0;
  };

  RoutineHandle Allocate(const Object* owner, ObjectId ownerId, Routine::Handle h);
  Entry* Find(RoutineHandle h);
  const Entry* Find(RoutineHandle h) const;
  void Resume(RoutineHandle h);
  void AfterResume(RoutineHandle h);
  void Enqueue(RoutineHandle h);
  void Free(RoutineHandle h);
  bool Ready(const Entry& e) const;
  void RunQueue(std::vector<RoutineHandle>& queue, bool frameQueue);

  std::vector<Entry> entries_{Entry{}};
  std::vector<uint32_t> free_;
  std::vector<RoutineHandle> frameQueue_, physicsQueue_, endQueue_;
  // Emptied lists kept for the next phase's snapshot and keepers, so running
  // a phase allocates nothing once they have grown.
  std::vector<std::vector<RoutineHandle>> spareLists_;
  uint64_t frame_ = 0;
  double time_ = 0;
};

}  // namespace Engine
