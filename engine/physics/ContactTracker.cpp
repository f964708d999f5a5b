#include "engine/physics/ContactTracker.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// Trigger hooks go to every overriding component of the object, enabled or
// not; the list is copied first because a handler may add or remove components.
void SendTrigger(Collider& self, Collider& other, bool enter, bool stay) {
  GameObject& go = self.GetGameObject();
  std::vector<Ref<Component>> targets;
  for (const auto& c : go.Components())
    if (c->Type().hooks & Hook::Trigger) targets.emplace_back(c.get());
  Ref<Collider> otherRef(&other);
  for (const Ref<Component>& r : targets) {
    Component* c = r.Get();
    Collider* o = otherRef.Get();
    if (!c || !o) continue;
    if (enter)
      c->OnTriggerEntered(*o);
    else if (stay)
      c->OnTriggerStaying(*o);
    else
      c->OnTriggerExited(*o);
  }
}

}  // namespace

void ContactTracker::BeginStep() {
  previous_.swap(current_);
  current_.clear();
}

void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
}

void ContactTracker::Touch(Collider& a, Collider& b, bool trigger, Vector3 pointOnA, Vector3 pointOnB,
                           Vector3 normalOnB, Vector3 velocityAB) {
  Collider* first = &a;
  Collider* second = &b;
  if (first->serial_ > second->serial_) {
    std::swap(first, second);
    std::swap(pointOnA, pointOnB);
    normalOnB = -normalOnB;
    velocityAB = -velocityAB;
  }
  Key key{first->serial_, first->generation_, second->serial_, second->generation_};
  auto [it, added] = current_.try_emplace(key);
  if (!added) return;  // several manifolds of one pair: the first wins
  Pair& p = it->second;
  p.a = Ref<Collider>(first);
  p.b = Ref<Collider>(second);
  p.genA = first->generation_;
  p.genB = second->generation_;
  p.trigger = trigger;
  p.pointOnA = pointOnA;
  p.pointOnB = pointOnB;
  p.normalOnB = normalOnB;
  p.velocityAB = velocityAB;
}

bool ContactTracker::StillLive(const Pair& p) {
  Collider* a = p.a.Get();
  Collider* b = p.b.Get();
  return a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() && a->generation_ == p.genA &&
         b->generation_ == p.genB;
}

void ContactTracker::Deliver() {
  std::vector<Pending> events;
  for (const auto& [key, pair] : current_) {
    if (!previous_.count(key)) events.push_back({pair, Phase::Enter});
    events.push_back({pair, Phase::Stay});
  }
  // A pair gone from the list ends with an exit only when both colliders are
  // still there as they were: otherwise it was disabled or destroyed.
  for (const auto& [key, pair] : previous_)
    if (!current_.count(key) && StillLive(pair)) events.push_back({pair, Phase::Exit});
  for (const Pending& e : events) Send(e);
}

void ContactTracker::Send(const Pending& e) {
  const Pair& p = e.pair;
  if (p.trigger) {
    if (Collider* a = p.a.Get(); a && p.b) SendTrigger(*a, *p.b.Get(), e.phase == Phase::Enter, e.phase == Phase::Stay);
    if (Collider* b = p.b.Get(); b && p.a) SendTrigger(*b, *p.a.Get(), e.phase == Phase::Enter, e.phase == Phase::Stay);
    return;
  }
  auto raise = [&e](Collider& self, Collider& other, Vector3 point, Vector3 normal, Vector3 velocity) {
    Collision c{&other, other.AttachedRigidbody(), point, normal, velocity};
    if (e.phase == Phase::Enter)
      self.CollisionEntered.Invoke(c);
    else if (e.phase == Phase::Stay)
      self.CollisionStaying.Invoke(c);
    else
      self.CollisionExited.Invoke(c);
  };
  if (Collider* a = p.a.Get(); a && p.b) raise(*a, *p.b.Get(), p.pointOnA, p.normalOnB, p.velocityAB);
  if (Collider* b = p.b.Get(); b && p.a) raise(*b, *p.a.Get(), p.pointOnB, -p.normalOnB, -p.velocityAB);
}

}  // namespace Engine
