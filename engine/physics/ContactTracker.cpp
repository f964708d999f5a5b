#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// Trigger hooks go to every overriding component of the object, enabled or
// not; the list is copied first because a handler may add or remove components
// (into a small buffer on the stack, the heap only for a crowded object).
void SendTrigger(Collider& self, Collider& other, bool enter, bool stay) {
  GameObject& go = self.GetGameObject();
  std::array<Ref<Component>, 8> few;
  std::vector<Ref<Component>> many;
  size_t count = 0;
  for (const auto& c : go.Components()) {
    if (!(c->Type().hooks & Hook::Trigger)) continue;
    if (count < few.size()) {
      few[count] = Ref<Component>(c.get());
    } else {
      if (many.empty()) many.assign(few.begin(), few.end());
      many.emplace_back(c.get());
    }
    ++count;
  }
  const Ref<Component>* targets = many.empty() ? few.data() : many.data();
  Ref<Collider> otherRef(&other);
  for (size_t i = 0; i < count; ++i) {
    const Ref<Component>& r = targets[i];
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
  auto it = std::lower_bound(current_.begin(), current_.end(), key,
                             [](const Entry& e, const Key& k) { return e.first < k; });
  if (it != current_.end() && it->first == key) return;  // several manifolds of one pair: the first wins
  Pair& p = current_.insert(it, Entry{key, Pair{}})->second;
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

bool ContactTracker::Contains(const std::vector<Entry>& list, const Key& key) {
  auto it = std::lower_bound(list.begin(), list.end(), key, [](const Entry& e, const Key& k) { return e.first < k; });
  return it != list.end() && it->first == key;
}

void ContactTracker::Deliver() {
  // The buffer is taken for this call, so a handler's own physics work
  // cannot write into the list being sent; it is handed back afterwards.
  std::vector<Pending> events;
  events.swap(events_);
  events.clear();
  for (const auto& [key, pair] : current_) {
    if (!Contains(previous_, key)) events.push_back({pair, Phase::Enter});
    events.push_back({pair, Phase::Stay});
  }
  // A pair gone from the list ends with an exit only when both colliders are
  // still there as they were: otherwise it was disabled or destroyed.
  for (const auto& [key, pair] : previous_)
    if (!Contains(current_, key) && StillLive(pair)) events.push_back({pair, Phase::Exit});
  for (const Pending& e : events) Send(e);
  events.clear();
  if (events.capacity() > events_.capacity()) events_.swap(events);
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
