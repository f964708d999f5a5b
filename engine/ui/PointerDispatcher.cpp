/*
 * Turns pointer samples into down, drag, up and click calls on handler components. Samples run in
 * order, each against the record kept for its pointer id. A press hit-tests and stores the
 * gesture's targets, each the nearest object at or above the hit with an active handler of that
 * kind; moves and the release use these stored targets, and the release clears them. Targets are
 * Refs resolved again before each send, since a handler may destroy objects.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject& go) {
  std::vector<Ref<Component>> out;
  for (const auto& c : go.Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) out.emplace_back(c.get());
  return out;
}

// Sends to every handler component of `target`; components are collected
// first and re-checked, since a handler may destroy or disable the others.
template <class H, class F>
void Send(const Ref<GameObject>& target, F&& call) {
  GameObject* go = target.Get();
  if (!go) return;
  for (const Ref<Component>& ref : HandlersOn<H>(*go)) {
    Component* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) call(*dynamic_cast<H*>(c));
  }
}

// One of the three interfaces is enough: an object with only an end-drag handler still takes the
// drag from its ancestors.
bool HasDragHandler(GameObject* go) {
  return !HandlersOn<IBeginDragHandler>(*go).empty() || !HandlersOn<IDragHandler>(*go).empty() ||
         !HandlersOn<IEndDragHandler>(*go).empty();
}

GameObject* FindDragHandler(GameObject* hit) {
  for (GameObject* go = hit; go; go = go->GetTransform().Parent() ? &go->GetTransform().Parent()->GetGameObject() : nullptr)
    if (HasDragHandler(go)) return go;
  return nullptr;
}

}  // namespace

template <class H>
GameObject* PointerDispatcher::FindHandler(GameObject* hit) {
  for (GameObject* go = hit; go; go = go->GetTransform().Parent() ? &go->GetTransform().Parent()->GetGameObject() : nullptr)
    if (!HandlersOn<H>(*go).empty()) return go;
  return nullptr;
}
template GameObject* PointerDispatcher::FindHandler<IPointerClickHandler>(GameObject*);
template GameObject* PointerDispatcher::FindHandler<IPointerDownHandler>(GameObject*);
template GameObject* PointerDispatcher::FindHandler<IPointerUpHandler>(GameObject*);

bool PointerDispatcher::IsPressed() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.pressed; });
}

// An unknown id gets a new record, which may move the others in memory, so a returned reference
// holds only until the next new id.
PointerDispatcher::Pointer& PointerDispatcher::PointerFor(int32_t id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  return pointers_.back();
}

PointerEvent PointerDispatcher::EventFor(const Pointer& p, Vector2 delta) const {
  PointerEvent e;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.pointerId = p.id;
  e.pressHit = p.pressHit;
  e.dragging = p.dragging;
  return e;
}

void PointerDispatcher::Dispatch(const std::vector<PointerSample>& samples, const HitTest& hit) {
  // The flags cover one call; a press and release in the same batch set both.
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  for (const PointerSample& s : samples) {
    lastPosition_ = s.position;
    Pointer& p = PointerFor(s.pointerId);
    switch (s.phase) {
      case PointerSample::Phase::Press:
        pressedThisFrame_ = true;
        Press(p, s.position, hit);
        break;
      case PointerSample::Phase::Move:
        Move(p, s.position);
        break;
      case PointerSample::Phase::Release:
        releasedThisFrame_ = true;
        Release(p, s.position, hit);
        break;
    }
  }
}

void PointerDispatcher::Press(Pointer& p, Vector2 at, const HitTest& hit) {
  // A press without a release (a lost sample) ends the earlier gesture first.
  if (p.pressed) Release(p, p.position, hit);
  GameObject* h = hit(at);
  p.pressed = true;
  p.dragging = false;
  p.pressPosition = at;
  p.position = at;
  p.pressHit = h;
  // Each kind is looked up separately, so down, up, click and drag may go to different ancestors
  // of one hit.
  p.downTarget = FindHandler<IPointerDownHandler>(h);
  p.upTarget = FindHandler<IPointerUpHandler>(h);
  p.clickTarget = FindHandler<IPointerClickHandler>(h);
  p.dragTarget = FindDragHandler(h);
  PointerEvent e = EventFor(p, {});
  Send<IPointerDownHandler>(p.downTarget, [&e](IPointerDownHandler& x) { x.OnPointerDown(e); });
}

void PointerDispatcher::Move(Pointer& p, Vector2 at) {
  Vector2 delta = at - p.position;
  p.position = at;
  if (!p.pressed) return;
  // Measured from the press, not the last sample, so small steps add up: with a threshold of 10,
  // two moves of 6 in one direction start the drag at 12. That move sends both OnBeginDrag and
  // OnDrag.
  if (!p.dragging && p.dragTarget && Vector2::Distance(at, p.pressPosition) > dragThreshold) {
    p.dragging = true;
    PointerEvent begin = EventFor(p, delta);
    Send<IBeginDragHandler>(p.dragTarget, [&begin](IBeginDragHandler& x) { x.OnBeginDrag(begin); });
  }
  if (p.dragging) {
    PointerEvent e = EventFor(p, delta);
    Send<IDragHandler>(p.dragTarget, [&e](IDragHandler& x) { x.OnDrag(e); });
  }
}

void PointerDispatcher::Release(Pointer& p, Vector2 at, const HitTest& hit) {
  // A release at a new position counts as a move first, so it can start a drag and thereby rule
  // out the click.
  if (!(at == p.position)) Move(p, at);
  if (!p.pressed) return;
  // Built before the state is cleared, so handlers still see the press position and whether this
  // was a drag.
  PointerEvent e = EventFor(p, {});
  Send<IPointerUpHandler>(p.upTarget, [&e](IPointerUpHandler& x) { x.OnPointerUp(e); });
  if (p.dragging) {
    Send<IEndDragHandler>(p.dragTarget, [&e](IEndDragHandler& x) { x.OnEndDrag(e); });
  } else if (GameObject* target = p.clickTarget.Get()) {
    // The click needs the same handler object under the release, not the same hit: pressing one
    // child of a button and releasing on another still clicks.
    if (FindHandler<IPointerClickHandler>(hit(at)) == target)
      Send<IPointerClickHandler>(p.clickTarget, [&e](IPointerClickHandler& x) { x.OnPointerClick(e); });
  }
  p.pressed = false;
  p.dragging = false;
  p.pressHit.Reset();
  p.downTarget.Reset();
  p.upTarget.Reset();
  p.clickTarget.Reset();
  p.dragTarget.Reset();
}

}  // namespace Engine
