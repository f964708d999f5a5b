#pragma once
// FxSystem: the effects layer of one runtime, created on first use and torn
// down with it. Active, enabled particle effects are simulated in the
// animation phase with the scaled frame time, in the order they were enabled.
// In the draw-lists phase it draws them and the enabled line renderers into
// the WorldDrawList, facing the main camera (nothing without one):
//  - a particle is a square of its size centred on its position;
//  - a line is a ribbon through its points, as wide as WidthAt and coloured
//    by ColorAt along its length, closed when it loops.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SnapshotBuffer.h"

namespace Engine {

class LineRenderer;
class ParticleEffect;
class Runtime;

class FxSystem {
 public:
  static FxSystem& Of(Runtime& runtime);

  void Add(ParticleEffect& e);
  void Remove(ParticleEffect& e);
  void Add(LineRenderer& line);
  void Remove(LineRenderer& line);
  void Simulate(float dt);
  void Draw(Runtime& runtime);

 private:
  bool installed_ = false;
  std::vector<Ref<ParticleEffect>> effects_;
  SnapshotBuffer<Ref<ParticleEffect>> effectWalk_;
  std::vector<Ref<LineRenderer>> lines_;
};

}  // namespace Engine
