/*
 * Reveals the marks on a level's icon. SetStatusIcon turns a status into the mark to activate and
 * hides nothing, so marks add up over successive calls.
 */
#include "game/ui/LevelIcon.h"

#include "engine/tween/Tweens.h"

namespace Game::UI::UIElements::Progress {

void LevelIcon::VisitFields(Engine::FieldVisitor& v) {
  v.Field("currentImage", currentImage);
  v.Field("successImage", successImage);
  v.Field("sizeCoef", sizeCoef);
}

void LevelIcon::SetStatusIcon(LevelStatus stageStatus, float duration) {
  switch (stageStatus) {
    case LevelStatus::Success:
      ChangeSizeEnable(successImage.Get(), duration);
      break;
    case LevelStatus::Current:
      if (Engine::GameObject* mark = currentImage.Get()) mark->SetActive(true);
      break;
    case LevelStatus::None:
      // None leaves marks that are already showing as they are.
      break;
  }
}

void LevelIcon::ChangeSizeEnable(Engine::GameObject* icon, float duration) {
  (void)duration;
  if (icon) icon->SetActive(true);
}

void LevelIcon::MoveAndEnable(Engine::GameObject* icon, float duration) {
  Engine::Transform* start = _startPosition.Get();
  if (!icon || !start) return;
  Engine::Transform& t = icon->GetTransform();
  // Place and scale are read before the lines below overwrite them, because the sequence has to
  // end on them.
  const Engine::Vector3 target = t.LocalPosition();
  const Engine::Vector3 scale = t.LocalScale();
  t.SetPosition(start->Position());
  t.SetLocalScale(scale * sizeCoef);
  icon->SetActive(true);
  const float part = duration / 3.0f;
  // Three equal parts: grow, hold, then move home while shrinking. With scale 1, sizeCoef 2 and a
  // duration of 0.9, the icon starts at 2, grows to 4 in 0.3 seconds, holds for 0.3 and returns to
  // 1 in the last 0.3.
  Engine::Tweens()
      .NewSequence()
      .Then(Engine::ScaleTo(t, scale * sizeCoef * sizeCoef, part).WithEase(Engine::Ease::OutBounce))
      .Wait(part)
      .Then(Engine::LocalMoveTo(t, target, part))
      .WithPrevious(Engine::ScaleTo(t, scale, part))
      .OwnedBy(*this);
}

}  // namespace Game::UI::UIElements::Progress
