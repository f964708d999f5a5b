/*
 * Keeps the list of registered canvases and hooks four points of the runtime's frame. At input,
 * queued pointer samples go to the dispatcher with Raycast as its hit test; layout updates each
 * canvas root and then walks its subtree; later points realign camera canvases and paint.
 * CollectCanvases and CollectGraphics give drawing and hit testing one shared order, so what is
 * drawn last is hit first. ClickObject feeds the same input queue, so its click takes the ordinary
 * path at the next drain.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
  const GameObject& go = t.GetGameObject();
  if (!go.ActiveInHierarchy()) return;
  for (const auto& c : go.Components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->Enabled()) out.push_back(g);
  for (Transform* child : t.Children()) {
    // A nested canvas draws as part of its parent canvas, in place.
    CollectGraphics(*child, out);
  }
}

// `groups`: whether any layout group is live, so worth looking for.
void LayoutSubtree(Transform& t, bool groups) {
  GameObject& go = t.GetGameObject();
  if (!go.ActiveInHierarchy()) return;
  // Must come before the recursion: a child's anchor reference is computed from this rectangle, so
  // parents are settled first.
  if (auto* rt = ComponentCast<RectTransform>(&t)) rt->KeepAnchoredPosition();
  if (groups)
    for (const auto& c : go.Components())
      if (auto* g = ComponentCast<HorizontalLayoutGroup>(c.get()); g && g->Enabled()) g->Arrange();
  for (Transform* child : t.Children()) LayoutSubtree(*child, groups);
}

}  // namespace

UiSystem& UiSystem::Of(Runtime& runtime) {
  UiSystem& s = runtime.Get<UiSystem>();
  // Of may be called any number of times; the flag keeps the frame callbacks from being
  // registered, and so run, more than once.
  if (!s.installed_) s.Install(runtime);
  return s;
}

void UiSystem::Install(Runtime& runtime) {
  installed_ = true;
  runtime_ = &runtime;
  // The callbacks capture this, so the system must stay at its address for as long as the runtime
  // can call them.
  runtime.AtPoint(FramePoint::Input, [this](float) { RunInput(); });
  runtime.AtPoint(FramePoint::Layout, [this](float) { RunLayout(); });
  // The camera director places the cameras after the layout phase: camera
  // canvases follow their camera again before anything is drawn.
  runtime.AtPoint(FramePoint::RigConstraints, [this](float) {
    // Collected afresh, since the raw pointers left from the layout phase may name canvases
    // disabled or destroyed in between.
    CollectCanvases(frameCanvases_);
    for (Canvas* c : frameCanvases_)
      if (c->RenderCamera()) c->UpdateRoot();
  });
  runtime.AtPoint(FramePoint::DrawLists, [this](float) { runtime_->Get<CanvasPainter>().Paint(*runtime_, *this); });
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Adding a listed canvas again leaves its place alone, and with it its rank among canvases of
  // equal sorting order.
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  CollectCanvases(out);
  return out;
}

void UiSystem::CollectCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
  // A stable insertion sort by sorting order: the list is short, and
  // std::stable_sort would allocate its buffer in every frame.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* moving = out[i];
    size_t j = i;
    // The strict comparison stops at equals: orders 2, 0, 2 become 0, 2, 2 with the two 2s still
    // in the order they were added.
    for (; j > 0 && out[j - 1]->sortingOrder > moving->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = moving;
  }
}

std::vector<Graphic*> UiSystem::DrawList(const Canvas& canvas) const {
  std::vector<Graphic*> out;
  CollectGraphics(canvas.GetTransform(), out);
  return out;
}

GameObject* UiSystem::Raycast(Vector2 screen) const {
  std::vector<Canvas*> canvases = Canvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<Graphic*> list = DrawList(**c);
    for (auto g = list.rbegin(); g != list.rend(); ++g)
      if ((*g)->IsHitTestable() && (*g)->GetRectTransform()->ScreenRect().Contains(screen)) return &(*g)->GetGameObject();
  }
  return nullptr;
}

// Looks only at the object's own graphics and those below it; true does not mean the object is
// uncovered, as a later graphic may still win the raycast.
bool UiSystem::IsHitTestable(const GameObject& object) const {
  if (!object.ActiveInHierarchy()) return false;
  for (Canvas* c : Canvases()) {
    if (!object.GetTransform().IsChildOf(c->GetTransform())) continue;
    for (Graphic* g : DrawList(*c))
      if (g->GetTransform().IsChildOf(object.GetTransform()) && g->IsHitTestable()) return true;
  }
  return false;
}

bool UiSystem::IsHitTestable(std::string_view scenePath) const {
  const GameObject* go = runtime_ ? runtime_->GetScene().Find(scenePath) : nullptr;
  return go && IsHitTestable(*go);
}

bool UiSystem::ClickObject(std::string_view scenePath) {
  GameObject* go = runtime_ ? runtime_->GetScene().Find(scenePath) : nullptr;
  if (!go) {
    Log::Error("click: no object at \"" + std::string(scenePath) + "\" in the scene");
    return false;
  }
  return ClickObject(*go);
}

bool UiSystem::ClickObject(const GameObject& object) {
  auto* rt = ComponentCast<RectTransform>(&object.GetTransform());
  std::string path = Scene::PathOf(object);
  if (!rt) {
    Log::Error("click: \"" + path + "\" is not an interface element (no RectTransform)");
    return false;
  }
  if (!IsHitTestable(object)) {
    Log::Error("click: \"" + path + "\" is inactive or has no hit-testable image or text");
    return false;
  }
  Vector2 centre = rt->ScreenRect().Center();
  PointerInput& input = runtime_->Get<PointerInput>();
  input.Press(centre);
  input.Release(centre);
  return true;
}

void UiSystem::RunInput() {
  if (!runtime_) return;
  std::vector<PointerSample> samples = runtime_->Get<PointerInput>().Drain();
  // Roots are updated before any raycast so that hits are tested against current screen
  // rectangles; a frame without samples skips that work.
  if (!samples.empty())
    for (Canvas* c : Canvases()) c->UpdateRoot();
  // Dispatched even when empty, because the dispatcher's pressed and released flags describe its
  // last dispatch and would otherwise speak of an older frame.
  dispatcher_.Dispatch(samples, [this](Vector2 p) { return Raycast(p); });
}

void UiSystem::RunLayout() {
  // Dead references are erased here because CollectCanvases is const and can only skip them.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  CollectCanvases(frameCanvases_);
  for (Canvas* c : frameCanvases_) {
    c->UpdateRoot();
    LayoutSubtree(c->GetTransform(), liveLayoutGroups_ > 0);
  }
}

}  // namespace Engine
