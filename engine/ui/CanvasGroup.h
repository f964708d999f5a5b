#pragma once
// CanvasGroup: fades and gates a whole subtree of interface elements.
// Alphas of nested groups multiply; a group with blocksRaycasts off makes
// its subtree transparent to hits; interactable off disables its buttons.
// A disabled group has no effect.
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }

  // Product of the alphas of the enabled groups on `object` and its ancestors.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on `object` or an ancestor blocks raycasts off.
  static bool AllowsRaycasts(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);

  void VisitFields(FieldVisitor& v) override;

 private:
  float alpha_ = 1.0f;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
};

}  // namespace Engine
