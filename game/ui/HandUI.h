#pragma once
// HandUI: a hand image that follows the pointer. Every frame it moves to the
// pointer's last screen position (placed on its canvas's plane), plays
// "handIn" when the primary pointer went down this frame and "handOut" when
// it went up. EnableHand / DisableHand show and hide it.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HandUI : public Engine::Component {
 public:
  Engine::Ref<Engine::ClipPlayer> handAnimation;

  void EnableHand();
  void DisableHand();

  void OnFrame() override;
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("handAnimation", handAnimation); }
};
