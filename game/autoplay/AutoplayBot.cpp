/*
 * Turns game state into taps at a fixed pace. Update lets Decide through once per period; Decide
 * finds the current mechanic and tries the tutorial, then the result and start screens, then the
 * disguise stage and the bonus button, in that order. The tactics for stages and bonus levels only
 * choose; their taps, like those for screens, go through Tap, which checks that the target can be
 * hit. Between decisions the bot remembers the stage it is playing and the last line said through
 * SayOnce.
 */
#include "game/autoplay/AutoplayBot.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/BaseMechanic.h"
#include "game/flow/BaseMechanicCanvasController.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/bonus/BonusMechanic.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/StartScreenUI.h"
#include "game/ui/WinScreenUI.h"

namespace Game::Autoplay {
namespace {

// A disabled handler does not count, so the search in TapTarget goes on to the children.
bool HandlesClicks(const Engine::GameObject& object) {
  for (const auto& component : object.Components())
    if (component->IsActiveAndEnabled() && dynamic_cast<const Engine::IPointerClickHandler*>(component.get())) return true;
  return false;
}

// The level's stage that made `handler`, with its 1-based number; null when none.
Game::Disguise::Stage* StageOf(const Game::Disguise::MainMechanicLevel& level, const Game::Disguise::StageHandler* handler,
                               int& number) {
  // A null handler would match the first stage that has none, so PlayStage makes sure of a handler
  // before it calls. `number` is left as it was when nothing matches.
  for (size_t i = 0; i < level.stages.size(); ++i) {
    Game::Disguise::Stage* stage = level.stages[i].Get();
    if (stage && stage->CurrentHandler() == handler) {
      number = static_cast<int>(i) + 1;
      return stage;
    }
  }
  return nullptr;
}

// The options as the picker offers them: one per button that has an option.
std::vector<StageTactic::Option> OptionsOf(const Game::Disguise::Stage& stage, const Game::Disguise::ProcessTemplate& picker) {
  std::vector<StageTactic::Option> options;
  // Stops at the shorter list, so an option's index is also a valid button index: 3 stage objects
  // and 4 buttons give options 0 to 2.
  const size_t count = std::min(stage.stageObjects.size(), picker.buttons.size());
  for (size_t i = 0; i < count; ++i) {
    const auto& info = stage.stageObjects[i];
    options.push_back({info.Name(), info.TransformationObject().TransformationChangedStatus()});
  }
  return options;
}

// What the bot sees of its stage: the offered options, the selection, the watcher.
StageTactic::Sight SightOf(const Game::Disguise::Stage& stage, const Game::Disguise::ProcessTemplate& picker,
                           const Game::Disguise::StageHandler& handler, const Game::Player::PlayerController& thief) {
  StageTactic::Sight sight;
  sight.options = OptionsOf(stage, picker);
  sight.selected = picker.LastSelectedIndex();
  const Game::Player::PlayerHandler* body = thief.playerDataHandler.Get();
  sight.watcher = WatcherSafety::Judge(handler.EnemyKiller(), body ? &body->GetTransform() : nullptr);
  return sight;
}

std::string Seconds(double s) {
  // Stream output drops trailing zeros: 0.25 gives "0.25 s", where std::to_string would give
  // 0.250000.
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

}  // namespace

AutoplayBot::AutoplayBot(Goal goal, double decisionPeriod) : _period(decisionPeriod), _tactic(goal), _bonusTactic(goal) {
  Engine::Log::Info(std::string("autoplay: on, playing to ") + (goal == Goal::Win ? "win" : "lose") +
                    ", a decision every " + Seconds(_period));
}

void AutoplayBot::Update(Engine::Runtime& runtime) {
  const double now = runtime.GetTime().unscaledTime;
  // The small allowance lets a frame through when rounding leaves it a hair short of the due time.
  // The next time is counted from now, not from the time that was due: with a period of 0.25, a
  // decision made late at 1.40 puts the next at 1.65, so a slow frame causes no burst of
  // decisions.
  if (now + 1e-9 < _nextDecision) return;
  _nextDecision = now + _period;
  Decide(runtime);
}

void AutoplayBot::Decide(Engine::Runtime& runtime) {
  Game::GlobalGameController* game = Game::GlobalGameController::InstObj();
  if (!game) {
    SayOnce("no game controller in this scene: nothing to play");
    return;
  }
  Game::LifeCycle::BaseMechanic* mechanic = game->mainWithBonusMechanicModule.CurrentMechanic();
  if (!mechanic) return;  // between mechanics
  Engine::UiSystem& ui = Engine::UiSystem::Of(runtime);
  if (auto* tutorial = dynamic_cast<Game::Tutorial::TutorialMechanic*>(mechanic))
    if (_tutorialTactic.Play(ui, *tutorial)) return;
  auto* main = dynamic_cast<Game::Disguise::MainMechanic*>(mechanic);
  if (main) _tutorialTactic.SeeMainThief(*main);
  if (PlayScreens(ui, *mechanic)) return;
  if (main) PlayStage(ui, *main);
  if (auto* bonus = dynamic_cast<Game::Bonus::BonusMechanic*>(mechanic))
    if (Engine::GameObject* hitButton = _bonusTactic.Decide(*bonus)) Tap(ui, *hitButton);
}

bool AutoplayBot::PlayScreens(Engine::UiSystem& ui, Game::LifeCycle::BaseMechanic& mechanic) {
  Game::LifeCycle::BaseMechanicCanvasController* canvas = mechanic.MechanicCanvas();
  if (!canvas) return false;
  Engine::Component* result = canvas->CurrentFinishScreen();
  // A result screen holds the turn even after its button was taken, so the bot waits for it to go.
  // A start screen ends the turn only if the tap went through; one that cannot be hit yet lets
  // play fall through to the stage.
  if (auto* win = dynamic_cast<Game::UI::Screen::WinScreenUI*>(result)) {
    if (!win->IsCollected())
      TapScreen(ui, win->GetGameObject(), "collect " + std::to_string(win->CoinsCount()) + " coins on the win screen");
    return true;
  }
  if (auto* lose = dynamic_cast<Game::UI::Screen::LoseScreenUI*>(result)) {
    if (!lose->IsRetried()) TapScreen(ui, lose->GetGameObject(), "retry on the lose screen");
    return true;
  }
  for (Game::UI::Screen::StartScreenUI* start : {canvas->firstStartScreen.Get(), canvas->mainStartScreen.Get()})
    if (start && TapScreen(ui, start->GetGameObject(), "start " + mechanic.GetGameObject().Name())) return true;
  return false;
}

void AutoplayBot::PlayStage(Engine::UiSystem& ui, Game::Disguise::MainMechanic& mechanic) {
  Game::Player::PlayerController* thief = mechanic.player.Get();
  Game::Player::TriggerModule* triggers = thief ? thief->triggerModule.Get() : nullptr;
  auto* level = dynamic_cast<Game::Disguise::MainMechanicLevel*>(mechanic.CurrentLevel());
  Game::Disguise::StageHandler* handler = triggers ? triggers->CurrentStage() : nullptr;
  int number = 0;
  Game::Disguise::Stage* stage = level && handler ? StageOf(*level, handler, number) : nullptr;
  if (!stage) {
    // Forgetting the stage means that entering the same one again counts as a new start and calls
    // Begin again.
    _stage = nullptr;  // outside every stage, or the level is gone
    return;
  }
  if (stage != _stage.Get()) {
    _stage = stage;
    _tactic.Begin(number);
  }
  Game::Disguise::ProcessTemplate* picker = stage->ButtonSpawnTemplate();
  if (handler->IsEndStage() || !picker) {
    _tactic.Over(handler->IsEndStage() ? "it has ended" : "its picker is gone");
    return;
  }
  // The tactic is not asked until the picker can be hit, so it makes no choice for buttons still
  // out of reach.
  if (!ui.IsHitTestable(picker->GetGameObject())) return;  // still coming into view
  std::optional<int32_t> tap = _tactic.Decide(SightOf(*stage, *picker, *handler, *thief));
  if (!tap) return;
  // The index is into the options, which OptionsOf never makes longer than the button list.
  Game::Disguise::TemplateButton* button = picker->buttons[static_cast<size_t>(*tap)].Get();
  if (button && button->IsActive()) Tap(ui, button->GetGameObject());
}

bool AutoplayBot::TapScreen(Engine::UiSystem& ui, Engine::GameObject& screen, const std::string& what) {
  Engine::GameObject* target = TapTarget(screen);
  if (!target || !ui.IsHitTestable(*target)) return false;
  // Logged before the click, so the line shows the attempt even if ClickObject then returns false.
  Engine::Log::Info("autoplay: " + what + ": tap " + Engine::Scene::PathOf(*target));
  return Tap(ui, *target);
}

bool AutoplayBot::Tap(Engine::UiSystem& ui, Engine::GameObject& target) {
  return ui.IsHitTestable(target) && ui.ClickObject(target);
}

// Searches depth first, parent before children, and skips the whole subtree of an inactive object.
// The first match wins: if it cannot be hit yet, TapScreen gives up for this turn rather than
// trying a later one.
Engine::GameObject* AutoplayBot::TapTarget(Engine::GameObject& screen) {
  if (!screen.ActiveInHierarchy()) return nullptr;
  if (HandlesClicks(screen)) return &screen;
  for (Engine::Transform* child : screen.GetTransform().Children())
    if (Engine::GameObject* found = TapTarget(child->GetGameObject())) return found;
  return nullptr;
}

void AutoplayBot::SayOnce(const std::string& text) {
  // Only the last text is compared: saying A, A, B, A logs A, B, A.
  if (text == _lastSaid) return;
  _lastSaid = text;
  Engine::Log::Info("autoplay: " + text);
}

}  // namespace Game::Autoplay
