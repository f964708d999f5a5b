#pragma once
// Light: a directional light. It shines along its transform's forward (+Z),
// so turning the object turns the light. The renderer lights the scene with
// the main light only (one directional light, flat look).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 0.6f;  // multiplies `color`; 0 leaves only the ambient light

  // The first enabled light on an active object (creation order), or null.
  static Light* Main();

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace Engine
