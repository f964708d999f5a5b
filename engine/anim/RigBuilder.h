#pragma once
// RigBuilder: applies its rig layers, in order, after the late hooks and the
// camera director of every frame, over whatever pose the animation wrote.
// A layer that is not active, or whose rig is missing, inactive or disabled,
// does nothing.
#include <vector>

#include "engine/anim/Rig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

struct RigLayer {
  Ref<Rig> rig;
  bool active = true;
  void VisitFields(FieldVisitor& v) {
    v.Field("rig", rig);
    v.Field("active", active);
  }
};

class RigBuilder : public Component {
 public:
  std::vector<RigLayer> layers;

  // Applies every layer now (the animation system calls it).
  void Apply();

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override { v.Field("layers", layers); }
};

}  // namespace Engine
