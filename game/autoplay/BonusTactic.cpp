/*
 * Chooses whether the bot should press the hit button for the target of the current bonus stage.
 * Decide gathers the stage, target and button, gives up quietly if one is absent, settles on hit
 * or pass from the goal, and only then looks at whether the button can be pressed. It does not
 * tap; the caller taps the button it returns.
 */
#include "game/autoplay/BonusTactic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/mechanics/bonus/BonusMechanic.h"
#include "game/mechanics/bonus/BonusMechanicCanves.h"
#include "game/mechanics/bonus/Level_Bonus.h"

namespace Game::Autoplay {
namespace {

// The 1-based number of `stage` in `level`, 0 when it is not there.
int NumberOf(const Game::Bonus::Level_Bonus& level, const Game::Bonus::Stage_Bonus* stage) {
  for (size_t i = 0; i < level.stages.size(); ++i)
    if (level.stages[i].Get() == stage) return static_cast<int>(i) + 1;
  return 0;
}

// What the target looks like: the name of the first mesh of its look.
std::string LookOf(const Game::Bonus::Enemy_Bonus& target) {
  // Falls back to the target object's own name when there is no look, no mesh filter or no mesh,
  // so the log has something to name.
  const Engine::GameObject* look = target.visualModule.startedVisual.Get();
  const auto* filter = look ? look->GetComponentInChildren<Engine::MeshFilter>(true) : nullptr;
  const Engine::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
  return mesh ? mesh->name : target.GetGameObject().Name();
}

}  // namespace

Engine::GameObject* BonusTactic::Decide(Game::Bonus::BonusMechanic& mechanic) {
  Game::Bonus::Player_Bonus* thief = mechanic.player.Get();
  Game::Bonus::TriggerModule_Bonus* triggers = thief ? thief->triggerModule.Get() : nullptr;
  auto* level = dynamic_cast<Game::Bonus::Level_Bonus*>(mechanic.CurrentLevel());
  auto* canvas = dynamic_cast<Game::Bonus::BonusMechanicCanves*>(mechanic.MechanicCanvas());
  Game::Bonus::Stage_Bonus* stage = triggers ? triggers->CurrentStage() : nullptr;
  if (!level || !canvas || !stage || !stage->IsStarted()) return nullptr;
  Game::Bonus::Enemy_Bonus* target = stage->Enemy();
  Game::Bonus::HitButton_Bonus* button = canvas->hitButton.Get();
  if (!target || !button) return nullptr;
  const std::string prefix = "bonus stage " + std::to_string(NumberOf(*level, stage)) + ": ";
  const bool innocent = target->IsTrueVisual();
  const std::string what = (innocent ? "an innocent " : "a thief hiding in a ") + LookOf(*target);
  // Playing to win, a hidden thief gives true != false, so hit; an innocent gives true != true, so
  // pass. Playing to lose swaps both.
  if (!WantsHit(innocent)) {
    Say(prefix + "let " + what + " pass");
    return nullptr;
  }
  if (target->IsDead() || !button->GetGameObject().ActiveInHierarchy() || !button->IsActive()) return nullptr;
  // Said only once the button can be pressed. If the caller's tap fails, the next decision in the
  // same state returns the button again without repeating the line.
  Say(prefix + "hit " + what);
  return &button->GetGameObject();
}

void BonusTactic::Say(const std::string& text) {
  if (text == _lastSaid) return;
  _lastSaid = text;
  Engine::Log::Info("autoplay: " + text);
}

}  // namespace Game::Autoplay
