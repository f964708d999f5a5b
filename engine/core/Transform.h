#pragma once
// Transform: an object's pose and its place in the hierarchy.
// World pose: position = parentPos + parentRot * (parentScale (x) localPos);
// rotation = parentRot * localRot; scale (lossy) = parentScale (x) localScale.
// Angles in degrees; Euler order and read-back as in Quaternion.h.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Scene;

enum class Space : int32_t { World = 0, Self = 1 };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  // Hierarchy. SetParent keeps the world pose by default, or the local values.
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorldPose = true);
  Transform& Root();
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& Children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Finds a descendant by a path of names ("View/EnemyFieldOfView"); null when absent.
  Transform* Find(std::string_view path) const;

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

  // Turns forward (+Z) toward a world point, with world up by default.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }
  void Rotate(Vector3 eulerDeg, Space space = Space::Self);
  void Rotate(Vector3 axis, float angleDeg, Space space = Space::Self);
  void Translate(Vector3 v, Space space = Space::Self);

  // Bumped on every change of this transform's world pose (own or a parent's
  // change); renderers and physics compare it to skip unchanged objects. A
  // setter given the very bits the transform holds is no change.
  uint64_t PoseVersion() const;
  // Bumped whenever any transform of the process changes parent (or is
  // replaced): caches of what depends on the hierarchy compare it.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  // Called after this transform's world pose may have changed.
  virtual void OnPoseChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Runtime;
  void MarkDirty();
  void UpdateCache() const;
  void DetachFromParent();
  std::vector<Transform*>& SiblingList() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::One();
  mutable uint64_t version_ = 0;
  static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace Engine
