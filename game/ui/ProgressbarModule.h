#pragma once
// ProgressbarModule: a bar of filled images over a value range of the
// holder's choosing (level indices, for the level strip). Values map to fill
// amounts in 0..1 (clamped to the range) and back (not clamped); fills are
// animated by tweens, one per image, each reporting its updates and its end.
// An image can be tinted along a gradient as the fill moves.
//
// A record held by an interface component: give it its holder with
// SetMaster before the first fill, so that its tween callbacks die with the
// holder. A range whose maximum is not above its minimum has no fill to
// speak of: every value then maps to a full bar (a level group of one level
// is complete as soon as it starts).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace Game::UI::UIElements::Progress::Module {

class ProgressbarModule {
 public:
  virtual ~ProgressbarModule() = default;

  // Authoring data.
  std::vector<Engine::Ref<Engine::Image>> images;  // all show the same fill
  Engine::Ref<Engine::Image> colorizeImage;
  bool isNeedColorize = false;
  Engine::Gradient gradient;  // colour by fill amount 0..1

  // A fill tween has completed (once per image).
  Engine::Event<> OnStopFill;
  // A completed fill ended at the maximum / the minimum value.
  Engine::Event<> OnMaxFillComplete;
  Engine::Event<> OnMinFillComplete;
  // The shown fill moved; the value it stands for.
  Engine::Event<float> OnUpdate;

  void VisitFields(Engine::FieldVisitor& v);

  // The component whose lifetime bounds the fill tweens' callbacks.
  void SetMaster(Engine::Component& master) { _master = &master; }

  // Stops a running fill, sets the range and shows startValue at once (no
  // tween, no tint, no event).
  void Init(float startValue, float minValue, float maxValue);
  // Animates to `value` / by `value` (the sum clamped to the range).
  void SetValue(float value, float duration, Engine::Ease ease);
  void AddValue(float value, float duration, Engine::Ease ease);
  // Stops every image where it is, without an event.
  void StopFill();
  // The value being filled to (also while the fill is still running).
  float CurrentValue() const { return DeCalculate(_currentLocalValue); }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }

  // Value -> fill amount (clamped to the range) and fill amount -> value.
  virtual float Calculate(float value) const;
  virtual float DeCalculate(float value) const;
  // Tweens every image to `fill`.
  virtual void PrintValue(float fill, float duration, Engine::Ease ease);

 private:
  void SetColor(float value);
  void EndFill();

  Engine::Ref<Engine::Component> _master;
  float _currentLocalValue = 0;
  float _minValue = 0, _maxValue = 0;
};

}  // namespace Game::UI::UIElements::Progress::Module
