/*
 * Drives a level strip on a timer from one endless routine. OnFirstFrame checks the references and
 * subscribes to the bar's stop event before it starts Walk, which then alternates between
 * rebuilding the strip and stepping it until the strip is gone. _fillTag links the two sides: Walk
 * sets it as it starts a stopwatch, and OnFillStopped uses it to stop that stopwatch and then
 * clears it.
 */
#include "game/ui/LevelProgressShowcase.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/DebugX.h"
#include "game/common/ScreenMessageController.h"

namespace Game::UI::UIElements::Progress {

void LevelProgressShowcase::VisitFields(Engine::FieldVisitor& v) {
  v.Field("levelProgress", levelProgress);
  v.Field("levelGroup", levelGroup);
  v.Field("startLevel", startLevel);
  v.Field("stepInterval", stepInterval);
}

void LevelProgressShowcase::OnFirstFrame() {
  if (!levelProgress || !levelGroup.Get()) {
    DebugX::ColorMessage("level strip showcase " + GetGameObject().Name() + " has no strip or no level group",
                         DebugX::ErrorColor);
    return;
  }
  levelProgress->progressbarModule.OnStopFill.Subscribe(this, &LevelProgressShowcase::OnFillStopped);
  StartRoutine(Walk());
}

void LevelProgressShowcase::OnFillStopped() {
  // The bar raises its stop event once per image, so with several images the calls after the first
  // find the tag empty.
  if (_fillTag.empty()) return;
  Orlix::Screen::ScreenMessageController::StopTimeDecorator(_fillTag);
  _fillTag.clear();
}

Engine::Routine LevelProgressShowcase::Walk() {
  const int count = static_cast<int>(levelGroup.Get()->levels.size());
  int start = startLevel;
  for (;;) {
    if (LevelProgress* strip = levelProgress.Get()) strip->Init(start, count);
    LogStep();
    // startLevel applies to the first round only.
    start = 0;
    for (;;) {
      co_await Engine::Wait::Seconds{stepInterval};
      // The strip may have been destroyed during the wait, so the reference is resolved again
      // after each one.
      LevelProgress* strip = levelProgress.Get();
      if (!strip) co_return;
      // With 3 levels and a start at 0, the steps leave the index at 1, 2 and 3, and the wait
      // after the third ends the round.
      if (strip->CurrentIndex() >= strip->LevelCount()) break;  // the group is done: start it again
      OnFillStopped();  // a fill cut short by the next one
      // Built before NextLevelAnimation moves the index on, so finishing index 0 gives "level 1
      // finished".
      _fillTag = "level " + std::to_string(strip->CurrentIndex() + 1) + " finished";
      Orlix::Screen::ScreenMessageController::StartTimeDecorator(_fillTag);
      strip->NextLevelAnimation();
      LogStep();
    }
  }
}

void LevelProgressShowcase::LogStep() const {
  const LevelProgress* strip = levelProgress.Get();
  if (!strip) return;
  const std::string count = std::to_string(strip->LevelCount());
  const std::string step = strip->CurrentIndex() >= strip->LevelCount()
                               ? "all " + count + " levels done"
                               : "level " + std::to_string(strip->CurrentIndex() + 1) + " of " + count;
  Engine::Log::Info("level strip: " + step);
  Orlix::Screen::ScreenMessageController::ScreenLog("Level strip: " + step);
}

}  // namespace Game::UI::UIElements::Progress
