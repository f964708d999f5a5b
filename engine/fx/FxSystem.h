#pragma once
// FxSystem: the effects layer of one runtime, created on first use and torn
// down with it. Active, enabled particle effects are simulated in the
// animation phase with the scaled frame time, in the order they were enabled.
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class ParticleEffect;
class Runtime;

class FxSystem {
 public:
  static FxSystem& Of(Runtime& runtime);

  void Add(ParticleEffect& e);
  void Remove(ParticleEffect& e);
  void Simulate(float dt);

 private:
  bool installed_ = false;
  std::vector<Ref<ParticleEffect>> effects_;
};

}  // namespace Engine
