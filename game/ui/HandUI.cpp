/*
 * Keeps a hand image at the pointer and starts its press and release clips, reading the pointer
 * state afresh each frame.
 */
#include "game/ui/HandUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/common/Extansions.h"

void HandUI::EnableHand() { GetGameObject().SetActive(true); }

void HandUI::DisableHand() { GetGameObject().SetActive(false); }

void HandUI::OnFrame() {
  const Engine::PointerDispatcher& pointers = Engine::UiSystem::Of(Engine::Runtime::Current()).Pointers();
  Engine::Vector2 screen = pointers.LastPosition();
  // A camera canvas is a plane in the world: the pointer's pixel maps onto it.
  Engine::Canvas* canvas = GetGameObject().GetComponentInParent<Engine::Canvas>();
  // Without a parent canvas the pixel values serve directly as the position: a pointer at (300,
  // 200) gives (300, 200, 0).
  GetTransform().SetPosition(canvas ? canvas->ScreenToWorld(screen) : Engine::Vector3{screen.x, screen.y, 0.0f});
  // Two separate tests: if press and release fall in the same frame, both clips are requested,
  // "handOut" last.
  if (pointers.PressedThisFrame()) Extansions::SafeAnimationPlay(handAnimation.Get(), "handIn");
  if (pointers.ReleasedThisFrame()) Extansions::SafeAnimationPlay(handAnimation.Get(), "handOut");
}
