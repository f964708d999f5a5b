#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"

namespace Engine {

// The transform is swapped while no hooks have run yet: swapping it on a live
// object would leave the runtime holding the replaced transform.
RectTransform& RectTransform::NewObject(std::string name, Transform* parent) {
  GameObject* go = nullptr;
  RectTransform* rt = nullptr;
  {
    Lifecycle::BatchGuard batch;
    go = GameObject::Create(std::move(name), parent);
    rt = go->UseTransform<RectTransform>();
  }
  Lifecycle::Awaken(*go);
  return *rt;
}

Vector2 RectTransform::Size() const {
  Vector2 parentSize;
  if (auto* p = ComponentCast<RectTransform>(Parent())) parentSize = p->Size();
  return Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
  Vector2 s = Size();
  return Rect(-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y);
}

Vector2 RectTransform::AnchorReference() const {
  auto* p = ComponentCast<RectTransform>(Parent());
  if (!p) return {};
  Rect pr = p->LocalRect();
  Vector2 frac = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return pr.Min() + Vector2::Scale(pr.Size(), frac);
}

// The reference the current local position was placed against: the one of
// the last layout pass while the parent is unchanged (so a parent resize does
// not silently change the anchored position before the pass runs), else the
// current one (after re-parenting the local position is simply re-read).
Vector2 RectTransform::KnownReference() const {
  if (referenceKnown_ && lastParent_ == Parent()) return lastReference_;
  return AnchorReference();
}

void RectTransform::Remember(Vector2 reference) {
  lastReference_ = reference;
  lastParent_ = Parent();
  referenceKnown_ = true;
  rememberedRects_ = rectVersion_;
  rememberedHierarchy_ = HierarchyVersion();
}

bool RectTransform::ReferenceStillHolds() const {
  return referenceKnown_ && lastParent_ == Parent() && rememberedRects_ == rectVersion_ &&
         rememberedHierarchy_ == HierarchyVersion();
}

Vector2 RectTransform::AnchoredPosition() const {
  Vector3 p = LocalPosition();
  return Vector2(p.x, p.y) - KnownReference();
}

void RectTransform::SetAnchoredPosition(Vector2 a) {
  Vector2 ref = AnchorReference();
  Remember(ref);
  Vector3 p = LocalPosition();
  Vector3 target{ref.x + a.x, ref.y + a.y, p.z};
  // Layout sets the same values every frame: an unchanged pose keeps its
  // version, so renderers and physics can skip it.
  if (!(target == p)) SetLocalPosition(target);
}

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Vector2 keep = AnchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  RectChanged();
  SetAnchoredPosition(keep);
  KeepChildrenAnchored();
}

void RectTransform::SetPivot(Vector2 p) {
  if (p == pivot_) return;
  Vector2 keep = AnchoredPosition();
  pivot_ = p;
  RectChanged();
  SetAnchoredPosition(keep);
  KeepChildrenAnchored();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  if (s == sizeDelta_) return;
  Vector2 keep = AnchoredPosition();
  sizeDelta_ = s;
  RectChanged();
  SetAnchoredPosition(keep);
  KeepChildrenAnchored();
}

// This rectangle changed: the children keep their anchored positions at once,
// so rectangles read before the next layout pass are already right.
void RectTransform::KeepChildrenAnchored() {
  for (Transform* c : Children())
    if (auto* rt = ComponentCast<RectTransform>(c)) {
      rt->KeepAnchoredPosition();
      rt->KeepChildrenAnchored();
    }
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 parentSize;
  if (auto* p = ComponentCast<RectTransform>(Parent())) parentSize = p->Size();
  SetSizeDelta(size - Vector2::Scale(parentSize, anchorMax_ - anchorMin_));
}

void RectTransform::KeepAnchoredPosition() {
  if (ReferenceStillHolds()) return;
  Vector2 ref = AnchorReference();
  if (referenceKnown_ && lastParent_ == Parent() && !(ref == lastReference_)) {
    Vector3 p = LocalPosition();
    SetLocalPosition({p.x + ref.x - lastReference_.x, p.y + ref.y - lastReference_.y, p.z});
  }
  Remember(ref);
}

void RectTransform::WorldCorners(Vector3 out[4]) const {
  Rect r = LocalRect();
  out[0] = TransformPoint({r.XMin(), r.YMin(), 0});
  out[1] = TransformPoint({r.XMin(), r.YMax(), 0});
  out[2] = TransformPoint({r.XMax(), r.YMax(), 0});
  out[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = this; t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
  return found;
}

namespace {
Rect BoundsOf(const Vector2 p[4]) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}
}  // namespace

Rect RectTransform::CanvasRect() const {
  Vector3 w[4];
  WorldCorners(w);
  Vector2 p[4];
  Canvas* canvas = RootCanvas();
  auto* root = canvas ? ComponentCast<RectTransform>(&canvas->GetTransform()) : nullptr;
  Vector2 origin = root ? root->LocalRect().Min() : Vector2{};
  for (int i = 0; i < 4; ++i) {
    Vector3 local = root ? root->InverseTransformPoint(w[i]) : w[i];
    p[i] = Vector2(local.x, local.y) - origin;
  }
  return BoundsOf(p);
}

Rect RectTransform::ScreenRect() const {
  Vector3 w[4];
  WorldCorners(w);
  Vector2 p[4];
  Canvas* canvas = RootCanvas();
  for (int i = 0; i < 4; ++i) p[i] = canvas ? canvas->WorldToScreen(w[i]) : Vector2(w[i].x, w[i].y);
  return BoundsOf(p);
}

void RectTransform::VisitFields(FieldVisitor& v) {
  Transform::VisitFields(v);
  Vector2 amin = anchorMin_, amax = anchorMax_, piv = pivot_, size = sizeDelta_;
  Vector2 anchored = AnchoredPosition();
  const Vector2 anchoredBefore = anchored;
  v.Field("anchorMin", amin);
  v.Field("anchorMax", amax);
  v.Field("pivot", piv);
  v.Field("sizeDelta", size);
  v.Field("anchoredPosition", anchored);
  // A reader (cloning, loading) may have changed any of them: the anchored
  // position wins over the local position, as for the setters.
  if (!(amin == anchorMin_) || !(amax == anchorMax_) || !(piv == pivot_) || !(size == sizeDelta_) ||
      !(anchored == anchoredBefore)) {
    anchorMin_ = amin;
    anchorMax_ = amax;
    pivot_ = piv;
    sizeDelta_ = size;
    RectChanged();
    SetAnchoredPosition(anchored);
  }
}

}  // namespace Engine
