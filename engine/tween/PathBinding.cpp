/*
 * Builds a path from the transform's current position through the given points, then places the
 * transform at a share of its length. Read must run first: until then Write does nothing and
 * Distance is 0.
 */
#include "engine/tween/PathBinding.h"

namespace Engine {

void PathBinding::Read(float* out) {
  Transform* t = transform_.Get();
  std::vector<Vector3> all;
  all.reserve(points_.size() + 1);
  all.push_back(t ? (options_.local ? t->LocalPosition() : t->Position()) : Vector3::Zero());
  all.insert(all.end(), points_.begin(), points_.end());
  path_.emplace(std::move(all), options_.closed, options_.samplesPerSegment);
  out[0] = 0.0f;
}

void PathBinding::Write(const float* value) {
  Transform* t = transform_.Get();
  if (!t || !path_) return;
  Vector3 p = path_->PointAt(value[0]);
  if (options_.local) t->SetLocalPosition(p);
  else t->SetPosition(p);
  if (!options_.orient) return;
  Vector3 dir = path_->DirectionAt(value[0]);
  // A zero direction gives nothing to face, so the rotation stays as it was.
  if (dir.SqrMagnitude() == 0.0f) return;
  Quaternion q = Quaternion::LookRotation(dir, Vector3::Up());
  if (options_.local) t->SetLocalRotation(q);
  else t->SetRotation(q);
}

}  // namespace Engine
