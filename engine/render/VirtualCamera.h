#pragma once
// VirtualCamera: a camera placement the CameraDirector can put the main camera
// at. Each frame (at the director's point of the frame) an enabled virtual
// camera places its own transform:
//   position  on `path` at `pathPosition` (tracked dolly) when a path is set;
//             else at `follow`'s position + `followOffset` (world units),
//             damped so that 99 % of a gap closes in `followDamping` seconds
//             (0: no damping); else its transform is left where it is
//   rotation  toward `lookAt` when set; else its own rotation
// A camera snaps to its follow target on the first frame after it is enabled.
// The live camera is the enabled one with the highest `priority`, ties going
// to the one enabled most recently (CameraDirector).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class CameraPath;
class Transform;

// A camera's pose and lens, as the director blends them.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;  // vertical, degrees
};

class VirtualCamera : public Component {
 public:
  int32_t priority = 10;
  float fieldOfView = 60.0f;  // vertical, degrees
  Ref<Transform> follow;
  Vector3 followOffset{0, 0, 0};
  float followDamping = 0.0f;  // seconds for 99 % of a gap
  Ref<Transform> lookAt;
  Ref<CameraPath> path;
  float pathPosition = 0.0f;   // path units (waypoint k at k)

  // Places the transform for this frame (dt: frame time in seconds) and
  // returns the resulting state. Called by the director.
  CameraState UpdateState(float dt);
  CameraState State() const;
  uint64_t EnableStamp() const { return enableStamp_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  uint64_t enableStamp_ = 0;
  bool snapNext_ = true;
};

}  // namespace Engine
