/*
 * Holds the local pose as the source of truth and derives the world pose from it on demand.
 * Setters store local values and mark the transform and its descendants dirty; world reads go
 * through UpdateCache, which refreshes the parents first. World-space setters convert their input
 * through the parent into local values. Reparenting moves the transform between sibling lists,
 * which are the parent's children or, for a root, the scene's roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {
// Shared by all transforms, so a recomputed pose gets a number that no other pose has had.
uint64_t g_poseCounter = 0;

// An axis with zero scale gives 0 instead of infinity or NaN: (4, 6, 2) by (2, 0, 1) gives (2, 0,
// 2).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

// Animation, layout and game code set the same pose every frame. A value with
// the very bits the transform holds changes nothing (-0 and 0 differ, so does
// every NaN), so the pose keeps its version and its children their caches.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) == sizeof(float) * (sizeof(T) / sizeof(float)), "float components only");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Transform::~Transform() = default;

// Descendants of a dirty transform are dirty too, because UpdateCache cleans a parent before its
// child. The walk can therefore stop at a dirty transform. OnPoseChanged still runs on this one at
// every call, while descendants hear nothing more until a read has cleaned it.
void Transform::MarkDirty() {
  if (!dirty_) {
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
  }
  OnPoseChanged();
}

void Transform::UpdateCache() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent's world values must be current before they are combined. With an unrotated parent
    // at x = 10 and scale 2, local x = 1 becomes 10 + 2 * 1 = 12.
    parent_->UpdateCache();
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // Changes are numbered when read: several sets between two reads raise the version once.
  version_ = ++g_poseCounter;
  dirty_ = false;
}

uint64_t Transform::PoseVersion() const {
  // Without this refresh a pending change would still show the old version.
  UpdateCache();
  return version_;
}

void Transform::SetLocalPosition(Vector3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalising before the comparison keeps the stored rotation in one form and lets a scaled copy
  // of it count as no change.
  Quaternion n = q.Normalized();
  if (SameBits(n, localRotation_)) return;
  localRotation_ = n;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::Position() const {
  UpdateCache();
  return worldPosition_;
}

Quaternion Transform::Rotation() const {
  UpdateCache();
  return worldRotation_;
}

Vector3 Transform::LossyScale() const {
  UpdateCache();
  return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
  if (parent_) {
    // Undoes the steps of UpdateCache in reverse order: with the parent at x = 10 and scale 2,
    // world x = 12 becomes (12 - 10) / 2 = 1.
    Vector3 rel = Quaternion::Inverse(parent_->Rotation()) * (p - parent_->Position());
    SetLocalPosition(SafeDivide(rel, parent_->LossyScale()));
  } else {
    SetLocalPosition(p);
  }
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

// Each step reads only the parent's pose, so their order does not affect the result.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

// The answer follows parent_, so a caller must fetch the list before it changes that pointer.
std::vector<Transform*>& Transform::SiblingList() const {
  if (parent_) return parent_->children_;
  return GetGameObject().GetScene().roots_;
}

// Leaves the transform in no sibling list; the caller has to insert it into one.
void Transform::DetachFromParent() {
  auto& list = SiblingList();
  list.erase(std::remove(list.begin(), list.end(), const_cast<Transform*>(this)), list.end());
  parent_ = nullptr;
  ++hierarchyVersion_;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf is true for the transform itself, so this refuses self-parenting as well.
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose and the activity are read while the old parent is still linked; after the
  // detach they could no longer be derived.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  bool wasActive = GetGameObject().ActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  ++hierarchyVersion_;
  SiblingList().push_back(this);
  if (keepWorldPose) {
    if (parent_) {
      localRotation_ = (Quaternion::Inverse(parent_->Rotation()) * rot).Normalized();
      localPosition_ = SafeDivide(Quaternion::Inverse(parent_->Rotation()) * (pos - parent_->Position()), parent_->LossyScale());
      localScale_ = SafeDivide(scale, parent_->LossyScale());
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  // Needed even when the local values are kept, since a new parent gives them a new world pose.
  MarkDirty();
  GetGameObject().HierarchyActivityMayHaveChanged(wasActive);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  // A transform missing from its list reports 0, the same as the first sibling.
  auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  // Removed before the clamp, so the index counts the remaining siblings: moving A to 1 in A, B, C
  // gives B, A, C. A huge index lands at the end.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), this);
  // The pose is unchanged and keeps its version; the call only tells subclasses about the new
  // order.
  OnPoseChanged();
}

// An empty path returns this transform, and empty segments are skipped. At each level the first
// child with the name is taken without going back, so a second child of the same name is not
// searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->GetGameObject().Name() == name) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  UpdateCache();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  UpdateCache();
  return SafeDivide(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
  UpdateCache();
  return worldRotation_ * Vector3::Scale(worldScale_, v);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  UpdateCache();
  return SafeDivide(Quaternion::Inverse(worldRotation_) * v, worldScale_);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  UpdateCache();
  return Matrix4x4::TRS(worldPosition_, worldRotation_, worldScale_);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 dir = worldPoint - Position();
  // A point within about a millionth of a unit gives no usable direction, so the rotation stays.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space space) {
  Quaternion q = Quaternion::AngleAxis(angleDeg, space == Space::Self ? TransformDirection(axis) : axis);
  SetRotation(q * Rotation());
}

void Transform::Translate(Vector3 v, Space space) {
  // A Self offset is rotated but not scaled, so a length of 1 moves one world unit at any scale.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::VisitFields(FieldVisitor& v) {
  Vector3 p = localPosition_;
  Quaternion r = localRotation_;
  Vector3 s = localScale_;
  v.Field("localPosition", p);
  v.Field("localRotation", r);
  v.Field("localScale", s);
  // The visitor may read or overwrite the copies; only a changed value is stored, followed by a
  // single MarkDirty for all three.
  if (!(p == localPosition_) || !(r == localRotation_) || !(s == localScale_)) {
    localPosition_ = p;
    localRotation_ = r.Normalized();
    localScale_ = s;
    MarkDirty();
  }
}

}  // namespace Engine
