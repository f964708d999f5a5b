/*
 * Flattens each typed end value into floats and passes it to RetargetRaw, which checks the
 * component count before the manager changes the tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

void Tween::Retarget(Vector2 end, bool snapStart) const {
  float v[2] = {end.x, end.y};
  RetargetRaw(v, 2, snapStart);
}

void Tween::Retarget(Vector3 end, bool snapStart) const {
  float v[3] = {end.x, end.y, end.z};
  RetargetRaw(v, 3, snapStart);
}

void Tween::Retarget(Color end, bool snapStart) const {
  float v[4] = {end.r, end.g, end.b, end.a};
  RetargetRaw(v, 4, snapStart);
}

void Tween::RetargetRaw(const float* end, int size, bool snapStart) const {
  const TweenRecord* r = Record();
  if (!r) return;
  // A Vector3 sent to a colour tween gives 3 against 4 and is refused here with a warning; the
  // manager's own size test would drop it silently.
  if (r->size != size) {
    Log::Warning("Retarget ignored: the tween animates " + std::to_string(r->size) + " components, not " +
                 std::to_string(size));
    return;
  }
  if (TweenManager* m = TweenManager::Existing()) m->Retarget(id_, end, size, snapStart);
}

void KillIfAlive(TweenHandle& handle, bool complete) {
  if (handle.IsAlive()) handle.Kill(complete);
  handle.Reset();
}

}  // namespace Engine
