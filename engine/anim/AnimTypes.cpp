/*
 * Registers five components under the names data uses for them, and two data structs as record
 * assets. The strings are part of the data format: renaming one here means renaming it in the data
 * that uses it.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/assets/AssetLoaders.h"

#include "engine/anim/AimConstraint.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"

namespace Engine {

void RegisterAnimTypes() {
  RegisterType<ClipPlayer>("ClipPlayer");
  RegisterType<Animator>("Animator");
  RegisterType<Rig>("Rig");
  RegisterType<RigBuilder>("RigBuilder");
  RegisterType<AimConstraint>("AimConstraint");
  // Clips and state machines are data assets: {"kind": "AnimationClip", "fields": {...}}.
  AssetLoaders::RegisterRecord<AnimationClip>("AnimationClip");
  AssetLoaders::RegisterRecord<AnimatorController>("AnimatorController");
}

}  // namespace Engine
