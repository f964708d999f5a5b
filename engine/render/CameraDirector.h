#pragma once
// CameraDirector: puts the main camera (Camera::Main()) where the live virtual
// camera is, once per frame at FramePoint::CameraDirector (after the late
// hooks and late tweens). One per runtime: CameraDirector::Of(runtime) creates
// it and plugs it into the frame on first use (the first enabled virtual
// camera does that).
//
//   live camera   the enabled virtual camera with the highest priority; ties
//                 go to the one enabled most recently
//   first live    the first live camera (or the first after none) cuts
//   a change      blends from the pose the main camera had in the frame before
//                 (mid-blend: the blended pose) to the new live camera over
//                 `blendDuration` seconds of frame time, w = 3t^2 - 2t^3:
//                 position lerps, rotation slerps, field of view lerps. The
//                 frame of the change shows w = 0; w reaches 1 when the
//                 frames since then add up to blendDuration.
// With no live camera the main camera is left where it is. Headless-safe:
// nothing here needs a renderer.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SnapshotBuffer.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {

class Runtime;

class CameraDirector {
 public:
  float blendDuration = 2.0f;  // seconds; 0 cuts

  static CameraDirector& Of(Runtime& runtime);
  // The blend weight curve (ease in and out), t in 0..1.
  static float BlendWeight(float t);

  // One frame: updates every enabled virtual camera, picks the live one,
  // blends, and places the main camera. `dt` in seconds.
  void Update(float dt);

  VirtualCamera* LiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // Progress of the running blend, 0..1 (1 when not blending).
  float BlendProgress() const;
  // The pose given to the main camera in the last Update.
  const CameraState& Output() const { return output_; }

  // Called by VirtualCamera when it is enabled / disabled. Register returns
  // the camera's enable stamp (larger = enabled later).
  uint64_t Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);

 private:
  VirtualCamera* PickLive() const;

  std::vector<Ref<VirtualCamera>> enabled_;
  SnapshotBuffer<Ref<VirtualCamera>> cameraWalk_;
  uint64_t nextStamp_ = 1;
  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  CameraState blendFrom_;
  CameraState output_;
  bool installed_ = false;
};

}  // namespace Engine
