#pragma once
// TapArea: an invisible tap target. A tap raises OnTap, then runs the
// authoring-bound onTapActions in order. It needs a hit-testable graphic
// (for instance a fully transparent image) to receive taps.
#include <vector>

#include "engine/assets/BoundCall.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

class TapArea : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  std::vector<Engine::BoundCall> onTapActions;
  Engine::Event<> OnTap;

  void OnPointerClick(const Engine::PointerEvent& e) override;
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("onTapActions", onTapActions); }
};
