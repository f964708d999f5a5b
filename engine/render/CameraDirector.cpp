#include "engine/render/CameraDirector.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

CameraDirector& CameraDirector::Of(Runtime& runtime) {
  CameraDirector& d = runtime.Get<CameraDirector>();
  if (!d.installed_) {
    d.installed_ = true;
    // The service lives as long as the runtime, so the point may keep a reference.
    runtime.AtPoint(FramePoint::CameraDirector, [&d](float dt) { d.Update(dt); });
  }
  return d;
}

float CameraDirector::BlendWeight(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

uint64_t CameraDirector::Register(VirtualCamera& camera) {
  Unregister(camera);
  enabled_.push_back(Ref<VirtualCamera>(&camera));
  return nextStamp_++;
}

void CameraDirector::Unregister(VirtualCamera& camera) {
  std::erase_if(enabled_, [&camera](const Ref<VirtualCamera>& r) { return r.Get() == &camera || !r; });
}

VirtualCamera* CameraDirector::PickLive() const {
  VirtualCamera* best = nullptr;
  for (const auto& r : enabled_) {
    VirtualCamera* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority || (c->priority == best->priority && c->EnableStamp() > best->EnableStamp()))
      best = c;
  }
  return best;
}

float CameraDirector::BlendProgress() const {
  if (!blending_) return 1.0f;
  return blendDuration > 0.0f ? Mathf::Clamp01(blendElapsed_ / blendDuration) : 1.0f;
}

void CameraDirector::Update(float dt) {
  // Every enabled camera keeps its damping state current, live or not, so a
  // camera that becomes live is already where it should be.
  // A camera may disable another while placing itself: walk a snapshot.
  cameraWalk_.ForEach(enabled_, [dt](const Ref<VirtualCamera>& r) {
    if (VirtualCamera* c = r.Get(); c && c->IsActiveAndEnabled()) c->UpdateState(dt);
  });

  VirtualCamera* live = PickLive();
  if (!live) {
    live_ = nullptr;
    blending_ = false;
    return;
  }
  if (live != live_.Get()) {
    bool hadLive = static_cast<bool>(live_);
    live_ = live;
    if (hadLive && hasOutput_ && blendDuration > 0.0f) {
      blendFrom_ = output_;  // mid-blend too: start from what was shown
      blending_ = true;
      blendElapsed_ = 0.0f;
    } else {
      blending_ = false;
    }
  } else if (blending_) {
    blendElapsed_ += dt;
  }

  CameraState target = live->State();
  if (blending_) {
    float w = BlendWeight(BlendProgress());
    output_.position = Vector3::LerpUnclamped(blendFrom_.position, target.position, w);
    output_.rotation = Quaternion::Slerp(blendFrom_.rotation, target.rotation, w);
    output_.fieldOfView = Mathf::LerpUnclamped(blendFrom_.fieldOfView, target.fieldOfView, w);
    if (blendElapsed_ >= blendDuration) blending_ = false;
  } else {
    output_ = target;
  }
  hasOutput_ = true;

  if (Camera* main = Camera::Main()) {
    main->GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
    main->fieldOfView = output_.fieldOfView;
  }
}

}  // namespace Engine
