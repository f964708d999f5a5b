/*
 * Reduces an obstacle to an upright circle with a base point and a height, which NavSystem places
 * in its crowd. Enabling registers the component with its runtime's NavSystem, which rereads the
 * base point to follow the transform. Disabling or destroying it takes it out again.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace Engine {

NavMeshObstacle::~NavMeshObstacle() {
  // NavSystem nulls system_ on removal and in its own destructor, so a non-null pointer leads to a
  // living system.
  if (system_) system_->Remove(*this);
}

void NavMeshObstacle::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("shape", shape);
  v.Field("center", center);
  v.Field("size", size);
  v.Field("radius", radius);
  v.Field("height", height);
  if (size.x < 0 || size.y < 0 || size.z < 0) ReportFieldError(v, "size", "an obstacle's size cannot be negative");
  if (radius < 0) ReportFieldError(v, "radius", "an obstacle's radius cannot be negative");
  if (height < 0) ReportFieldError(v, "height", "an obstacle's height cannot be negative");
}

float NavMeshObstacle::AvoidanceRadius() const {
  Vector3 s = GetTransform().LossyScale();
  float sx = std::fabs(s.x), sz = std::fabs(s.z);
  if (shape == NavMeshObstacleShape::Capsule) return radius * std::max(sx, sz);
  float hx = size.x * sx * 0.5f, hz = size.z * sz * 0.5f;
  // Half the footprint's diagonal, so the circle holds the corners at any turn about y: edges 3
  // and 4 at scale 1 give sqrt(2.25 + 4) = 2.5.
  return std::sqrt(hx * hx + hz * hz);
}

float NavMeshObstacle::WorldHeight() const {
  float sy = std::fabs(GetTransform().LossyScale().y);
  return (shape == NavMeshObstacleShape::Capsule ? height : size.y) * sy;
}

Vector3 NavMeshObstacle::WorldCentre() const {
  Vector3 c = GetTransform().TransformPoint(center);
  c.y -= WorldHeight() * 0.5f;  // the crowd works with the footprint's base
  return c;
}

void NavMeshObstacle::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) NavSystem::Of(*rt).Add(*this);
}

void NavMeshObstacle::OnDisabled() {
  if (system_) system_->Remove(*this);
}

}  // namespace Engine
