/*
 * Folds the groups on an object and its ancestors into one alpha or one yes/no answer. The parent
 * chain is walked anew for each query, so a changed flag or parent counts at once.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const auto& c : t->GetGameObject().Components())
      if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->Enabled()) f(*g);
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  // Without groups the result stays 1; two nested groups at 0.5 give 0.25.
  float a = 1.0f;
  ForEachGroup(object, [&a](CanvasGroup& g) { a *= g.alpha_; });
  return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&allowed](CanvasGroup& g) { allowed = allowed && g.blocksRaycasts_; });
  return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&allowed](CanvasGroup& g) { allowed = allowed && g.interactable_; });
  return allowed;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  v.Field("alpha", alpha_);
  v.Field("blocksRaycasts", blocksRaycasts_);
  v.Field("interactable", interactable_);
  // The visitor gets the field itself and may write it past SetAlpha, so the range is restored
  // here.
  alpha_ = Mathf::Clamp01(alpha_);
}

}  // namespace Engine
