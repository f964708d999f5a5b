#include "engine/anim/AnimTypes.h"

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
}

}  // namespace Engine
