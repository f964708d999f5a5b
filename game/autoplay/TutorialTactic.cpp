/*
 * Plays the tutorial by clicking its UI objects, at most one tap per Play call. Play first notices
 * a changed tutorial and resets its progress, then runs ChooseSkin until the apply tap succeeds,
 * and from then on TapStepButton. Both go through Tap, and a tap that fails records no progress,
 * so it is tried again on a later call. SeeMainThief stands apart: it reads the thief's visible
 * parts and logs the skin once per mechanic.
 */
#include "game/autoplay/TutorialTactic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/VisualModule.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"
#include "game/mechanics/tutorial/SelectSkinScreen.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"

namespace Game::Autoplay {
namespace {

constexpr const char* kSelectSkinMethod = "SelectSkinScreen.SelectSkin";

bool ChoosesSkin(const Engine::Button& button, int index) {
  for (const Engine::BoundCall& call : button.onClick)
    if (call.method == kSelectSkinMethod && call.argument.intValue == index) return true;
  return false;
}

// True when every part in `parts` is (or, with `shown` false, none is) set active.
bool AllShown(const std::vector<Engine::Ref<Engine::GameObject>>& parts, bool shown) {
  // A null part fails the test in both modes, so a missing object never counts as hidden.
  for (const Engine::Ref<Engine::GameObject>& part : parts)
    if (!part || part->ActiveSelf() != shown) return false;
  // An empty list gives false, which makes SkinShown answer "mixed" when either skin has no parts
  // listed.
  return !parts.empty();
}

std::string SkinName(int index) {
  if (index == TutorialTactic::kMaleSkin) return "male";
  if (index == TutorialTactic::kFemaleSkin) return "female";
  return std::to_string(index);
}

}  // namespace

bool TutorialTactic::Play(Engine::UiSystem& ui, Game::Tutorial::TutorialMechanic& tutorial) {
  if (_tutorial.Get() != &tutorial) {  // a new tutorial (a restart plays it from the start)
    _tutorial = &tutorial;
    _applied = false;
    _stepButtonTapped = false;
  }
  auto* canvas = dynamic_cast<Game::Tutorial::TutorialCanvas*>(tutorial.MechanicCanvas());
  if (!canvas || canvas->CurrentFinishScreen()) return false;
  if (!_applied) {
    if (auto* screen = dynamic_cast<Game::Tutorial::SelectSkinScreen*>(canvas->firstStartScreen.Get());
        screen && screen->GetGameObject().ActiveInHierarchy())
      ChooseSkin(ui, tutorial, screen->GetGameObject());
    return true;
  }
  TapStepButton(ui, tutorial);
  return true;
}

void TutorialTactic::ChooseSkin(Engine::UiSystem& ui, Game::Tutorial::TutorialMechanic& tutorial, Engine::GameObject& screen) {
  // The tutorial's own index is the proof that a choice landed: until it matches, each call looks
  // for the skin button again and leaves apply alone.
  if (tutorial.SelectedPlayerIndex() != _skin) {
    if (Engine::GameObject* button = SkinButton(screen, _skin))
      Tap(ui, *button, "choose the " + SkinName(_skin) + " skin");
    return;
  }
  auto* skinScreen = screen.GetComponent<Game::Tutorial::SelectSkinScreen>();
  Engine::GameObject* apply = skinScreen ? skinScreen->buttonSelectSkin.Get() : nullptr;
  if (apply && apply->ActiveInHierarchy() && Tap(ui, *apply, "apply the " + SkinName(_skin) + " skin")) _applied = true;
}

void TutorialTactic::TapStepButton(Engine::UiSystem& ui, Game::Tutorial::TutorialMechanic& tutorial) {
  auto* canvas = dynamic_cast<Game::Tutorial::TutorialCanvas*>(tutorial.MechanicCanvas());
  Game::Disguise::TemplateButton* button = canvas ? canvas->clickedButton.Get() : nullptr;
  const bool up = button && button->IsActive() && button->GetGameObject().ActiveInHierarchy();
  if (!up) {
    _stepButtonTapped = false;  // the next showing is a new step
    return;
  }
  // A showing ends only when a call finds the button down; one that hides and returns between two
  // calls counts as the same showing.
  if (!_stepButtonTapped && Tap(ui, button->GetGameObject(), "tap the step button")) _stepButtonTapped = true;
}

void TutorialTactic::SeeMainThief(Game::Disguise::MainMechanic& mechanic) {
  if (_seenMain.Get() == &mechanic) return;
  const Game::Player::PlayerController* thief = mechanic.player.Get();
  const Game::Player::VisualModule* visuals = thief ? thief->visualModule.Get() : nullptr;
  // Leave before recording the mechanic, so a thief whose visuals are not set yet is looked at
  // again on the next call.
  if (!visuals) return;
  _seenMain = &mechanic;
  Engine::Log::Info("autoplay: the thief shows the " + SkinShown(*visuals) + " skin");
}

std::string TutorialTactic::SkinShown(const Game::Player::VisualModule& visuals) {
  const bool male = AllShown(visuals.manVisualObjects, true) && AllShown(visuals.womanVisualObjects, false);
  const bool female = AllShown(visuals.womanVisualObjects, true) && AllShown(visuals.manVisualObjects, false);
  // The two flags cannot both be true, as each needs the other skin's parts hidden; equal flags
  // therefore mean that neither skin is cleanly shown.
  if (male != female) return male ? "male" : "female";
  return "mixed";
}

bool TutorialTactic::Tap(Engine::UiSystem& ui, Engine::GameObject& target, const std::string& what) {
  // Checked before logging, so a target that cannot be hit leaves no tap line. A line tells of an
  // attempt, as ClickObject may still return false.
  if (!ui.IsHitTestable(target)) return false;
  Engine::Log::Info("autoplay: tutorial: " + what + ": tap " + Engine::Scene::PathOf(target));
  return ui.ClickObject(target);
}

Engine::GameObject* TutorialTactic::SkinButton(Engine::GameObject& screen, int index) {
  if (!screen.ActiveInHierarchy()) return nullptr;
  if (auto* button = screen.GetComponent<Engine::Button>(); button && ChoosesSkin(*button, index)) return &screen;
  // Depth-first in child order, and the first match wins; the active check on entry cuts off a
  // hidden subtree whole.
  for (Engine::Transform* child : screen.GetTransform().Children())
    if (Engine::GameObject* found = SkinButton(child->GetGameObject(), index)) return found;
  return nullptr;
}

}  // namespace Game::Autoplay
