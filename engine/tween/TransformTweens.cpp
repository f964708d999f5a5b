#include "engine/tween/TransformTweens.h"

#include <optional>

#include "engine/tween/TweenPath.h"

namespace Engine {
namespace {

// Look-at: a world Euler rotation whose end comes from a point.
class LookAtBinding final : public EulerBinding {
 public:
  LookAtBinding(Transform& t, AxisConstraint axis)
      : EulerBinding([ref = Ref<Transform>(&t)] { return ref ? ref->Rotation() : Quaternion::Identity(); },
                     [ref = Ref<Transform>(&t)](Quaternion q) {
                       if (ref) ref->SetRotation(q);
                     },
                     RotateMode::Fast),
        transform_(&t),
        axis_(axis) {}

  void MakeChange(const float* point, const float* start, float* change) override {
    Transform* t = transform_.Get();
    Vector3 dir = t ? Vector3{point[0], point[1], point[2]} - t->Position() : Vector3::Zero();
    if (axis_ == AxisConstraint::X) dir.x = 0;
    if (axis_ == AxisConstraint::Y) dir.y = 0;
    if (axis_ == AxisConstraint::Z) dir.z = 0;
    Vector3 end = Quaternion::LookRotation(dir, Vector3::Up()).EulerAngles();
    float e[3] = {end.x, end.y, end.z};
    EulerChange(e, start, change);
  }

 private:
  Ref<Transform> transform_;
  AxisConstraint axis_;
};

// Blendable move: the value is a private offset from 0; each write adds the
// difference since the last write.
class BlendMoveBinding final : public TweenBinding {
 public:
  explicit BlendMoveBinding(Transform& t) : transform_(&t) {}
  int Size() const override { return 3; }
  void Read(float* out) override { out[0] = out[1] = out[2] = 0.0f; }
  void Write(const float* v) override {
    Vector3 now{v[0], v[1], v[2]};
    if (Transform* t = transform_.Get()) t->SetPosition(t->Position() + (now - applied_));
    applied_ = now;
  }

 private:
  Ref<Transform> transform_;
  Vector3 applied_;
};

// Path: the value is the share of the path's length travelled (0..1).
class PathBinding final : public TweenBinding {
 public:
  PathBinding(Transform& t, std::vector<Vector3> points, PathOptions options)
      : transform_(&t), points_(std::move(points)), options_(options) {}
  int Size() const override { return 1; }
  void Read(float* out) override {
    Transform* t = transform_.Get();
    std::vector<Vector3> all;
    all.reserve(points_.size() + 1);
    all.push_back(t ? (options_.local ? t->LocalPosition() : t->Position()) : Vector3::Zero());
    all.insert(all.end(), points_.begin(), points_.end());
    path_.emplace(std::move(all), options_.closed, options_.samplesPerSegment);
    out[0] = 0.0f;
  }
  void MakeChange(const float*, const float*, float* change) override { change[0] = 1.0f; }
  float Distance(const float*) const override { return path_ ? path_->Length() : 0.0f; }
  void Write(const float* v) override {
    Transform* t = transform_.Get();
    if (!t || !path_) return;
    Vector3 p = path_->PointAt(v[0]);
    if (options_.local) t->SetLocalPosition(p);
    else t->SetPosition(p);
    if (!options_.orient) return;
    Vector3 dir = path_->DirectionAt(v[0]);
    if (dir.SqrMagnitude() == 0.0f) return;
    Quaternion q = Quaternion::LookRotation(dir, Vector3::Up());
    if (options_.local) t->SetLocalRotation(q);
    else t->SetRotation(q);
  }

 private:
  Ref<Transform> transform_;
  std::vector<Vector3> points_;
  PathOptions options_;
  std::optional<TweenPath> path_;
};

}  // namespace

Tween MoveTo(Transform& t, Vector3 end, float duration) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Vec3([ref] { return ref ? ref->Position() : Vector3::Zero(); },
            [ref](Vector3 v) {
              if (ref) ref->SetPosition(v);
            },
            end, duration)
      .BoundTo(t);
}

Tween LocalMoveTo(Transform& t, Vector3 end, float duration) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Vec3([ref] { return ref ? ref->LocalPosition() : Vector3::Zero(); },
            [ref](Vector3 v) {
              if (ref) ref->SetLocalPosition(v);
            },
            end, duration)
      .BoundTo(t);
}

Tween ScaleTo(Transform& t, Vector3 end, float duration) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Vec3([ref] { return ref ? ref->LocalScale() : Vector3::One(); },
            [ref](Vector3 v) {
              if (ref) ref->SetLocalScale(v);
            },
            end, duration)
      .BoundTo(t);
}

Tween ScaleTo(Transform& t, float end, float duration) { return ScaleTo(t, Vector3{end, end, end}, duration); }

Tween RotateTo(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Rotation([ref] { return ref ? ref->Rotation() : Quaternion::Identity(); },
                [ref](Quaternion q) {
                  if (ref) ref->SetRotation(q);
                },
                endEuler, duration, mode)
      .BoundTo(t);
}

Tween LocalRotateTo(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  Ref<Transform> ref(&t);
  return Tweens()
      .Rotation([ref] { return ref ? ref->LocalRotation() : Quaternion::Identity(); },
                [ref](Quaternion q) {
                  if (ref) ref->SetLocalRotation(q);
                },
                endEuler, duration, mode)
      .BoundTo(t);
}

Tween TurnToward(Transform& t, Vector3 point, float duration, AxisConstraint axis) {
  float end[3] = {point.x, point.y, point.z};
  return Tweens().Custom(std::make_unique<LookAtBinding>(t, axis), end, duration).BoundTo(t);
}

Tween BlendMoveBy(Transform& t, Vector3 offset, float duration) {
  float end[3] = {offset.x, offset.y, offset.z};
  return Tweens().Custom(std::make_unique<BlendMoveBinding>(t), end, duration).BoundTo(t);
}

Tween FollowPath(Transform& t, std::vector<Vector3> points, float duration, PathOptions options) {
  float end[1] = {1.0f};
  return Tweens().Custom(std::make_unique<PathBinding>(t, std::move(points), options), end, duration).BoundTo(t);
}

}  // namespace Engine
