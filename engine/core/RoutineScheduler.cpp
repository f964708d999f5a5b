/*
 * Drives coroutines through a table of entries addressed by index and generation, so a stale
 * handle finds nothing. Start and StartChild allocate an entry and go through Resume, which runs
 * the body to its next suspension; AfterResume then frees the entry, leaves it parked or queues it
 * by its kind of wait. The phase functions pass their queue to RunQueue, which resumes what is
 * due. Code run by a resume can grow the table, so entries are looked up again by handle
 * afterwards.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
  // Slot 0 is a placeholder that Find rejects, so the walk begins at 1.
  for (size_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].used && entries_[i].h) entries_[i].h.destroy();
}

// Reuses a freed slot if there is one, else grows the table. Growing can move the entries, so a
// pointer got from Find before this call must not be used after it.
RoutineHandle RoutineScheduler::Allocate(const Object*, ObjectId ownerId, Routine::Handle h) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.push_back(Entry{});
  }
  Entry& e = entries_[index];
  // The generation outlives the reset. Free has raised it, so a slot last handed out as {3, 1}
  // comes back as {3, 2} and the old handle no longer matches.
  uint32_t gen = e.generation;
  e = Entry{};
  e.generation = gen;
  e.used = true;
  e.h = h;
  e.owner = ownerId;
  RoutineHandle id{index, gen};
  h.promise().scheduler = this;
  h.promise().self = id;
  return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) {
  if (h.index == 0 || h.index >= entries_.size()) return nullptr;
  Entry& e = entries_[h.index];
  return (e.used && e.generation == h.generation) ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) const {
  return const_cast<RoutineScheduler*>(this)->Find(h);
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  RoutineHandle id = Allocate(&owner, owner.Id(), h);
  Resume(id);
  return id;
}

bool RoutineScheduler::StartChild(RoutineHandle parent, Routine child) {
  Entry* pe = Find(parent);
  Routine::Handle h = child.Release();
  if (!pe || !h) {
    // The frame was released from child, so without a parent to run under it has to be destroyed
    // here.
    if (h) h.destroy();
    return false;
  }
  ObjectId owner = pe->owner;
  RoutineHandle id = Allocate(nullptr, owner, h);
  // Both entries are looked up afresh because Allocate may have moved the table under pe.
  Find(id)->parent = parent;
  Find(parent)->child = id;
  Resume(id);
  // The child may have ended at once, clearing the link.
  pe = Find(parent);
  return pe && pe->child == id;
}

void RoutineScheduler::Resume(RoutineHandle id) {
  Entry* e = Find(id);
  if (!e) return;
  if (!Object::IsAlive(e->owner)) {
    Free(id);
    return;
  }
  e->running = true;
  // The handle is copied out because the body may start other routines and move the table, leaving
  // e dangling.
  Routine::Handle h = e->h;
  h.promise().wait = WaitKind::None;
  h.resume();
  AfterResume(id);
}

void RoutineScheduler::AfterResume(RoutineHandle id) {
  Entry* e = Find(id);
  if (!e) return;
  e->running = false;
  auto& promise = e->h.promise();
  if (promise.error) {
    std::string what = "unknown exception";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      what = ex.what();
    } catch (...) {
    }
    promise.error = nullptr;
    Log::Error("a routine stopped on an exception: " + what);
    Free(id);
    return;
  }
  // Stop was called while the body ran; now that control is back here, the frame can be destroyed.
  if (e->stopRequested) {
    Free(id);
    return;
  }
  if (e->h.done()) {
    RoutineHandle parent = e->parent;
    Free(id);
    Entry* pe = Find(parent);
    if (pe && pe->child == id) {
      pe->child = {};
      Resume(parent);
    }
    return;
  }
  if (promise.wait == WaitKind::Child) return;  // parked until the child ends
  Enqueue(id);
}

void RoutineScheduler::Enqueue(RoutineHandle id) {
  Entry* e = Find(id);
  const auto& promise = e->h.promise();
  e->queuedFrame = frame_;
  switch (promise.wait) {
    case WaitKind::PhysicsStep: physicsQueue_.push_back(id); break;
    case WaitKind::EndOfFrame: endQueue_.push_back(id); break;
    case WaitKind::Seconds:
      // The due time is fixed when the wait is queued: 0.5 seconds asked for at time 2.0 gives
      // 2.5.
      e->resumeAt = time_ + static_cast<double>(promise.seconds);
      frameQueue_.push_back(id);
      break;
    default: frameQueue_.push_back(id); break;
  }
}

void RoutineScheduler::Free(RoutineHandle id) {
  Entry* e = Find(id);
  if (!e) return;
  // The child and frame are copied and the slot given up before the frame is destroyed:
  // destructors of the routine's locals may call back into the scheduler, and by then the old
  // handle must find nothing.
  RoutineHandle child = e->child;
  Routine::Handle h = e->h;
  e->used = false;
  e->h = nullptr;
  ++e->generation;
  free_.push_back(id.index);
  if (h) h.destroy();
  if (!child.IsNull()) Stop(child);
}

void RoutineScheduler::Stop(RoutineHandle h) {
  Entry* e = Find(h);
  if (!e) return;
  // A frame cannot be destroyed while its body is executing, so it is only flagged and AfterResume
  // frees it.
  if (e->running) {
    e->stopRequested = true;
    if (!e->child.IsNull()) Stop(e->child);
    return;
  }
  Free(h);
}

void RoutineScheduler::StopAll(const Object& owner) {
  ObjectId id = owner.Id();
  for (uint32_t i = 1; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.used && e.owner == id) Stop(RoutineHandle{i, e.generation});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  const Entry* e = Find(h);
  return e && !e->stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (size_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].used && !entries_[i].stopRequested) ++n;
  return n;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  // A routine queued in frame 10 is ready in frame 11 at the earliest, even if its condition
  // already holds.
  if (frame_ <= e.queuedFrame) return false;
  switch (e.h.promise().wait) {
    case WaitKind::Seconds: return time_ + 1e-6 >= e.resumeAt;
    // An empty condition counts as false: Until then stays queued, while While goes on.
    case WaitKind::Until: return e.h.promise().condition && e.h.promise().condition();
    case WaitKind::While: return !e.h.promise().condition || !e.h.promise().condition();
    default: return true;
  }
}

void RoutineScheduler::RunQueue(std::vector<RoutineHandle>& queue, bool frameQueue) {
  auto takeSpare = [this] {
    std::vector<RoutineHandle> list;
    if (!spareLists_.empty()) {
      list.swap(spareLists_.back());
      spareLists_.pop_back();
    }
    return list;
  };
  // The queue takes an empty spare list; routines resumed below queue into it.
  std::vector<RoutineHandle> snapshot = takeSpare();
  snapshot.swap(queue);
  std::vector<RoutineHandle> kept = takeSpare();
  for (RoutineHandle h : snapshot) {
    Entry* e = Find(h);
    // Free leaves handles in the queues; those of stopped routines are dropped here.
    if (!e) continue;
    if (frameQueue) {
      // A condition may run game code; look the entry up again afterwards.
      bool ready = Ready(*e);
      if (!Find(h)) continue;
      if (!ready) {
        kept.push_back(h);
        continue;
      }
    }
    Resume(h);
  }
  // Routines still waiting go ahead of those queued during this pass, which keeps the order of
  // queueing.
  kept.insert(kept.end(), queue.begin(), queue.end());
  queue.swap(kept);
  for (std::vector<RoutineHandle>* done : {&kept, &snapshot}) {
    done->clear();
    spareLists_.push_back(std::move(*done));
  }
}

void RoutineScheduler::RunFramePhase() { RunQueue(frameQueue_, true); }
void RoutineScheduler::RunPhysicsPhase() { RunQueue(physicsQueue_, false); }
void RoutineScheduler::RunEndOfFramePhase() { RunQueue(endQueue_, false); }

}  // namespace Engine
