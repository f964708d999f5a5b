#pragma once
// NavMeshObstacle: a shape that agents steer around while it is enabled. It
// does not cut the mesh: agents still plan paths through it and avoid it
// locally (seen as a circle around its footprint). It follows its
// transform each frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class NavSystem;

enum class NavMeshObstacleShape : int32_t { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Component {
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center;                // local offset
  Vector3 size = Vector3::One();  // box: full edges (local)
  float radius = 0.5f;           // capsule
  float height = 2.0f;           // capsule

  ~NavMeshObstacle() override;

  // The circle agents keep out of (world centre on the ground, radius).
  float AvoidanceRadius() const;
  Vector3 WorldCentre() const;
  float WorldHeight() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class NavSystem;
  NavSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  Vector3 placedAt_;
};

}  // namespace Engine

MH_ENUM(Engine::NavMeshObstacleShape, {"Capsule", 0}, {"Box", 1})
