/*
 * Keeps weakly referenced lists of effects and lines for one runtime and hooks two phases of its
 * frame. Components add and remove themselves as they are enabled and disabled. The animation
 * phase advances the particles; the draw phase turns particles and lines into camera-facing
 * triangles and quads in the world draw list.
 */
#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/Runtime.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/WorldDrawList.h"

namespace Engine {
namespace {

void DrawParticles(const ParticleEffect& e, const Transform& camera, WorldDrawList& list) {
  // Sharing the camera's axes makes every quad parallel to the view plane.
  Vector3 right = camera.Right(), up = camera.Up();
  for (const Particle& p : e.Particles()) {
    float half = e.SizeOf(p) * 0.5f;
    if (half <= 0.0f) continue;
    Vector3 c = e.WorldPositionOf(p), r = right * half, u = up * half;
    list.AddQuad(c - r - u, c + r - u, c + r + u, c - r + u, e.ColorOf(p));
  }
}

void DrawLine(const LineRenderer& line, const Transform& camera, WorldDrawList& list) {
  std::vector<Vector3> points = line.WorldPositions();
  if (points.size() < 2) return;
  // Repeating the first point adds the closing segment.
  if (line.loop) points.push_back(points.front());
  // The ribbon turns about each segment to face the camera.
  size_t segments = points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    // Fractions go by segment index, not by length: with 4 segments, the second runs from 0.25 to
    // 0.5 however long it is.
    float t0 = static_cast<float>(i) / static_cast<float>(segments), t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    Vector3 a = points[i], b = points[i + 1];
    Vector3 toCamera = camera.Position() - (a + b) * 0.5f;
    // Perpendicular to both the segment and the view direction, so the ribbon shows its full width
    // to the camera.
    Vector3 normal = Vector3::Cross(b - a, toCamera);
    if (normal.SqrMagnitude() < 1e-12f) continue;  // a zero-length segment, or one pointing at the camera
    Vector3 side = normal.Normalized();
    Vector3 sa = side * (line.WidthAt(t0) * 0.5f), sb = side * (line.WidthAt(t1) * 0.5f);
    Color ca = line.ColorAt(t0), cb = line.ColorAt(t1);
    // One colour per triangle: the draw list is flat-coloured; short segments hide the steps.
    list.AddTriangle(a - sa, b - sb, b + sb, Color::Lerp(ca, cb, 0.5f));
    list.AddTriangle(a - sa, b + sb, a + sa, Color::Lerp(ca, cb, 0.5f));
  }
}

}  // namespace

FxSystem& FxSystem::Of(Runtime& runtime) {
  FxSystem& s = runtime.Get<FxSystem>();
  // The flag keeps repeated calls from hooking the phases again, which would simulate and draw
  // everything twice a frame. The callbacks hold a plain pointer, so this object must stay in
  // place while they can run.
  if (!s.installed_) {
    s.installed_ = true;
    FxSystem* self = &s;
    runtime.AtPoint(FramePoint::Animation, [self](float dt) { self->Simulate(dt); });
    runtime.AtPoint(FramePoint::DrawLists, [self, &runtime](float) { self->Draw(runtime); });
  }
  return s;
}

void FxSystem::Add(ParticleEffect& e) {
  // A second entry would advance the effect twice per step.
  for (const Ref<ParticleEffect>& r : effects_)
    if (r.Get() == &e) return;
  effects_.emplace_back(&e);
}

void FxSystem::Remove(ParticleEffect& e) {
  // References whose target is gone are swept out along the way.
  std::erase_if(effects_, [&e](const Ref<ParticleEffect>& r) { return !r || r.Get() == &e; });
}

void FxSystem::Simulate(float dt) {
  // Dead entries go before the walk starts. The walk then uses a copy, so each entry is checked
  // again when its turn comes, as an earlier one may have disabled or destroyed it.
  std::erase_if(effects_, [](const Ref<ParticleEffect>& r) { return !r; });
  effectWalk_.ForEach(effects_, [dt](const Ref<ParticleEffect>& r) {
    if (ParticleEffect* e = r.Get(); e && e->IsActiveAndEnabled()) e->Simulate(dt);
  });
}

}  // namespace Engine

namespace Engine {

void FxSystem::Add(LineRenderer& line) {
  for (const Ref<LineRenderer>& r : lines_)
    if (r.Get() == &line) return;
  lines_.emplace_back(&line);
}

void FxSystem::Remove(LineRenderer& line) {
  std::erase_if(lines_, [&line](const Ref<LineRenderer>& r) { return !r || r.Get() == &line; });
}

void FxSystem::Draw(Runtime& runtime) {
  Camera* camera = Camera::Main();
  if (!camera) return;
  WorldDrawList& list = WorldDrawList::Of(runtime);
  const Transform& view = camera->GetTransform();
  for (const Ref<ParticleEffect>& r : effects_)
    if (ParticleEffect* e = r.Get(); e && e->IsActiveAndEnabled()) DrawParticles(*e, view, list);
  // Lines are used only for drawing, so their dead entries are dropped here; those of effects are
  // dropped in Simulate.
  std::erase_if(lines_, [](const Ref<LineRenderer>& r) { return !r; });
  for (const Ref<LineRenderer>& r : lines_)
    if (LineRenderer* l = r.Get(); l && l->IsActiveAndEnabled()) DrawLine(*l, view, list);
}

}  // namespace Engine
