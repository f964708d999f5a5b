#pragma once
// TutorialTactic: how the autoplay bot plays the first-run tutorial, through
// taps like a player. On the skin screen it taps the skin button of its skin
// (the button whose click chooses that skin index: 0 male, 1 female) until
// that character is the chosen one, then the apply button once it shows;
// afterwards it taps the tutorial's step button each time the button comes
// up active (once per showing). Every tap is a log line beginning
// "autoplay: tutorial: ". In the main game that follows it says once per
// main mechanic which skin the thief shows, "autoplay: the thief shows the
// female skin", so a run can tell that the choice carried over.
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class UiSystem;
}  // namespace Engine

namespace Game::Tutorial {
class TutorialMechanic;
}

namespace Game::Disguise {
class MainMechanic;
}

namespace Game::Player {
class VisualModule;
}

namespace Game::Autoplay {

class TutorialTactic {
 public:
  static constexpr int kMaleSkin = 0;
  static constexpr int kFemaleSkin = 1;

  explicit TutorialTactic(int skinIndex = kMaleSkin) : _skin(skinIndex) {}
  void SetSkin(int skinIndex) { _skin = skinIndex; }
  int Skin() const { return _skin; }

  // One decision in `tutorial`. False when the tutorial's own screens are not
  // up (a result screen is, or there is no tutorial canvas): the bot's
  // general screen play takes over. True otherwise, whether it tapped or waits.
  bool Play(Engine::UiSystem& ui, Game::Tutorial::TutorialMechanic& tutorial);

  // Logs once per main mechanic the skin its thief shows.
  void SeeMainThief(Game::Disguise::MainMechanic& mechanic);
  // "male" or "female" when exactly that skin's parts are shown, else "mixed".
  static std::string SkinShown(const Game::Player::VisualModule& visuals);

  // The button under `screen` (itself included) whose click chooses skin
  // `index` through SelectSkinScreen.SelectSkin; null when there is none.
  static Engine::GameObject* SkinButton(Engine::GameObject& screen, int index);

 private:
  void ChooseSkin(Engine::UiSystem& ui, Game::Tutorial::TutorialMechanic& tutorial, Engine::GameObject& screen);
  void TapStepButton(Engine::UiSystem& ui, Game::Tutorial::TutorialMechanic& tutorial);
  static bool Tap(Engine::UiSystem& ui, Engine::GameObject& target, const std::string& what);

  int _skin;
  Engine::Ref<Game::Tutorial::TutorialMechanic> _tutorial;  // the tutorial being played; a new one starts over
  bool _applied = false;
  bool _stepButtonTapped = false;  // tapped in this showing of the step button
  Engine::Ref<Game::Disguise::MainMechanic> _seenMain;  // the main mechanic whose thief's skin was logged
};

}  // namespace Game::Autoplay
