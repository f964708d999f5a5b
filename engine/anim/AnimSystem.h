#pragma once
// AnimSystem: the animation layer of one runtime, created on first use and
// torn down with it. Clip players and animators (active and enabled) are
// evaluated in the animation phase, in the order they were enabled; rig
// builders apply their constraints in the rig-constraint phase.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SnapshotBuffer.h"

namespace Engine {

class Animator;
class ClipPlayer;
class RigBuilder;
class Runtime;

class AnimSystem {
 public:
  static AnimSystem& Of(Runtime& runtime);

  void Add(ClipPlayer& p);
  void Remove(ClipPlayer& p);
  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(RigBuilder& r);
  void Remove(RigBuilder& r);

  void RunAnimation(float dt);
  void RunRigs();

 private:
  bool installed_ = false;
  std::vector<Ref<ClipPlayer>> players_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<RigBuilder>> rigs_;
  SnapshotBuffer<Ref<ClipPlayer>> playerWalk_;
  SnapshotBuffer<Ref<Animator>> animatorWalk_;
  SnapshotBuffer<Ref<RigBuilder>> rigWalk_;
};

}  // namespace Engine
