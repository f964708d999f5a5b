#pragma once
// ContactTracker: turns the pairs found overlapping after each step into
// enter / stay / exit events (rules in PhysicsWorld.h). A pair is keyed by
// both colliders and the generation each was enabled in, so a collider that
// is disabled and enabled again makes a new pair (a fresh enter) and the old
// one ends silently. The lists are vectors sorted by key that keep their
// storage from step to step, so a steady scene allocates nothing here.
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

class ContactTracker {
 public:
  // Starts the list of pairs touching after this step.
  void BeginStep();
  // `a` and `b` touch; points and `normalOnB` (from b towards a) are in
  // world space; `velocityAB` is a's velocity minus b's as the step began.
  void Touch(Collider& a, Collider& b, bool trigger, Vector3 pointOnA, Vector3 pointOnB, Vector3 normalOnB,
             Vector3 velocityAB);
  // Sends this step's events. Handlers may create, disable or destroy anything.
  void Deliver();
  size_t PairCount() const { return current_.size(); }
  void Clear();

 private:
  using Key = std::tuple<uint64_t, uint32_t, uint64_t, uint32_t>;  // serial and generation of each collider
  struct Pair {
    Ref<Collider> a, b;
    uint32_t genA = 0, genB = 0;
    bool trigger = false;
    Vector3 pointOnA, pointOnB, normalOnB, velocityAB;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Pending {
    Pair pair;
    Phase phase;
  };

  using Entry = std::pair<Key, Pair>;

  static bool StillLive(const Pair& p);
  static void Send(const Pending& e);
  static bool Contains(const std::vector<Entry>& list, const Key& key);

  std::vector<Entry> previous_, current_;  // sorted by key, one entry per key
  std::vector<Pending> events_;            // Deliver's buffer, kept for its storage
};

}  // namespace Engine
