#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"

namespace Engine {

FxSystem& FxSystem::Of(Runtime& runtime) {
  FxSystem& s = runtime.Get<FxSystem>();
  if (!s.installed_) {
    s.installed_ = true;
    FxSystem* self = &s;
    runtime.AtPoint(FramePoint::Animation, [self](float dt) { self->Simulate(dt); });
  }
  return s;
}

void FxSystem::Add(ParticleEffect& e) {
  for (const Ref<ParticleEffect>& r : effects_)
    if (r.Get() == &e) return;
  effects_.emplace_back(&e);
}

void FxSystem::Remove(ParticleEffect& e) {
  std::erase_if(effects_, [&e](const Ref<ParticleEffect>& r) { return !r || r.Get() == &e; });
}

void FxSystem::Simulate(float dt) {
  std::erase_if(effects_, [](const Ref<ParticleEffect>& r) { return !r; });
  std::vector<Ref<ParticleEffect>> snapshot = effects_;
  for (const Ref<ParticleEffect>& r : snapshot)
    if (ParticleEffect* e = r.Get(); e && e->IsActiveAndEnabled()) e->Simulate(dt);
}

}  // namespace Engine
