#pragma once
// AutoplayBot: plays the game as a player would, only by tapping the
// interface (a pointer press and release at the centre of what it taps,
// delivered to whatever is drawn there). It reads the game's state to decide
// what to tap and never changes it; every decision is a log line beginning
// "autoplay: ".
//   start screens  tapped once they take a press
//   win screen     its collect button, until the reward is collected
//   lose screen    its retry button, until the retry is taken
//   a stage        the picker's buttons, as StageTactic decides from the
//                  options' statuses and the watcher (WatcherSafety)
//   a bonus stage  the hit button, as BonusTactic decides from the target
//   the tutorial   its skin screen and step button, as TutorialTactic
//                  decides (the skin set with SetTutorialSkin, male by default)
// The app calls Update after every frame, windowed or
// headless; the bot decides at most once per decision period, so a tap has
// landed and the game has answered before the next one.
#include <string>

#include "engine/core/Ref.h"
#include "game/autoplay/BonusTactic.h"
#include "game/autoplay/StageTactic.h"
#include "game/autoplay/TutorialTactic.h"

namespace Engine {
class GameObject;
class Runtime;
class UiSystem;
}  // namespace Engine

namespace Game::LifeCycle {
class BaseMechanic;
}

namespace Game::Disguise {
class MainMechanic;
class Stage;
}  // namespace Game::Disguise

namespace Game::Autoplay {

class AutoplayBot {
 public:
  static constexpr double kDecisionPeriod = 0.25;  // seconds of unscaled game time

  explicit AutoplayBot(Goal goal, double decisionPeriod = kDecisionPeriod);

  // After a frame of `runtime`: decides when the decision period has passed.
  void Update(Engine::Runtime& runtime);
  // The skin the bot picks in the tutorial: TutorialTactic::kMaleSkin or kFemaleSkin.
  void SetTutorialSkin(int skinIndex) { _tutorialTactic.SetSkin(skinIndex); }

  // The first object of `screen`'s tree (itself first) that takes taps: it is
  // active and a component of it handles pointer clicks. Null when none.
  static Engine::GameObject* TapTarget(Engine::GameObject& screen);

 private:
  void Decide(Engine::Runtime& runtime);
  // True when a result or start screen is up (tapped or waited for).
  bool PlayScreens(Engine::UiSystem& ui, Game::LifeCycle::BaseMechanic& mechanic);
  void PlayStage(Engine::UiSystem& ui, Game::Disguise::MainMechanic& mechanic);
  // Taps the tap target of `screen` when it can be hit; false when it cannot yet.
  bool TapScreen(Engine::UiSystem& ui, Engine::GameObject& screen, const std::string& what);
  // A press and release at the centre of `target`; false when it cannot be hit.
  static bool Tap(Engine::UiSystem& ui, Engine::GameObject& target);
  void SayOnce(const std::string& text);

  double _period;
  double _nextDecision = 0;
  StageTactic _tactic;
  BonusTactic _bonusTactic;
  TutorialTactic _tutorialTactic;
  Engine::Ref<Game::Disguise::Stage> _stage;  // the stage being played
  std::string _lastSaid;
};

}  // namespace Game::Autoplay
