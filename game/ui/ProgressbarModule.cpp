/*
 * Maps values to fill amounts and moves the images there with one tween each. SetValue and
 * AddValue store the target fill and then call PrintValue, whose callbacks tint, report progress
 * and finish in EndFill. The stored fill is the target and not the amount shown, so the limit
 * checks and later additions build on where the bar is going.
 */
#include "game/ui/ProgressbarModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"  // RefTypeOf, for the image references in VisitFields
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Game::UI::UIElements::Progress::Module {
namespace {
// Slack for rounding, since EndFill compares values rebuilt from a fill amount.
constexpr float kLimitTolerance = 1e-6f;
}  // namespace

void ProgressbarModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("images", images);
  v.Field("colorizeImage", colorizeImage);
  v.Field("isNeedColorize", isNeedColorize);
  v.Field("gradient", gradient);
}

float ProgressbarModule::Calculate(float value) const {
  // An empty range would divide by zero: a one-level group is all done. An
  // inverted one has no sensible fill either.
  if (!(_maxValue > _minValue)) return 1.0f;
  value = std::clamp(value, _minValue, _maxValue);
  // In a range of 0 to 4, the value 3 gives 0.75.
  return (value - _minValue) / (_maxValue - _minValue);
}

float ProgressbarModule::DeCalculate(float value) const { return _minValue + (_maxValue - _minValue) * value; }

void ProgressbarModule::Init(float startValue, float minValue, float maxValue) {
  // A fill still running would overwrite the new start and report a stop.
  StopFill();
  // Calculate reads both limits, so they are set before the start value is mapped.
  _minValue = minValue;
  _maxValue = maxValue;
  _currentLocalValue = Calculate(startValue);
  for (const auto& ref : images)
    if (Engine::Image* image = ref.Get()) image->SetFillAmount(_currentLocalValue);
}

void ProgressbarModule::SetValue(float value, float duration, Engine::Ease ease) {
  _currentLocalValue = Calculate(value);
  PrintValue(_currentLocalValue, duration, ease);
}

void ProgressbarModule::AddValue(float value, float duration, Engine::Ease ease) {
  // In a range of 0 to 4 with a stored fill of 0.25, adding 1 gives 1 + 1 = 2, stored as 0.5. A
  // second call during a fill adds to the first one's target, so no step is lost.
  _currentLocalValue = Calculate(DeCalculate(_currentLocalValue) + value);
  PrintValue(_currentLocalValue, duration, ease);
}

void ProgressbarModule::PrintValue(float fill, float duration, Engine::Ease ease) {
  for (const auto& ref : images) {
    Engine::Image* image = ref.Get();
    if (!image) continue;
    // An earlier fill of this image would go on writing to it beside the new one; it ends here
    // without a stop event.
    Engine::Tweens().KillTarget(*image);
    Engine::Ref<Engine::Image> shown(image);
    Engine::Tween tween = Engine::FillTo(*image, fill, duration).WithEase(ease);
    tween.WhenUpdated([this, shown] {
      if (!shown) return;
      SetColor(shown->FillAmount());
      OnUpdate.Invoke(DeCalculate(shown->FillAmount()));
    });
    tween.WhenCompleted([this] { EndFill(); });
    if (Engine::Component* master = _master.Get()) tween.OwnedBy(*master);
  }
}

void ProgressbarModule::SetColor(float value) {
  if (!isNeedColorize) return;
  if (Engine::Image* image = colorizeImage.Get()) image->SetColor(gradient.Evaluate(value));
}

void ProgressbarModule::EndFill() {
  OnStopFill.Invoke();
  const float value = DeCalculate(_currentLocalValue);
  // When the limits are equal, both tests hold and both events are raised.
  if (std::fabs(value - _maxValue) <= kLimitTolerance) OnMaxFillComplete.Invoke();
  if (std::fabs(value - _minValue) <= kLimitTolerance) OnMinFillComplete.Invoke();
}

void ProgressbarModule::StopFill() {
  for (const auto& ref : images)
    if (Engine::Image* image = ref.Get()) Engine::Tweens().KillTarget(*image);
}

}  // namespace Game::UI::UIElements::Progress::Module
