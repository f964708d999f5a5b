#pragma once
// A small world for coin and interface tests: an in-memory preference store,
// a runtime, the game's types, and a balance component with its text and
// interface and world coin templates built from JSON in memory (bursts of
// 0.1 s, so a coin lands 0.4 s after it is spawned).
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/metagame/PlayerMoneyController.h"

namespace CoinTest {

inline constexpr float kFrame = 1.0f / 60.0f;

class CoinWorld {
 public:
  explicit CoinWorld(int storedBalance = -1) {
    Game::RegisterAllTypes();
    if (storedBalance >= 0) Engine::Platform::Preferences::SetInt("PlayerMoneyCount", storedBalance);
    auto& db = rt.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("templates/Coin.json", R"({"kind": "template", "name": "Coin", "components": [
        {"type": "PlayerMoneyVisual", "fields": {"flyTime": {"minValue": 0.1, "maxValue": 0.1}, "endFlyTime": 0.3}}]})");
    db.AddMemoryFile("templates/Coin3D.json", R"({"kind": "template", "name": "Coin3D", "components": [
        {"type": "PlayerMoneyVisual_3D", "fields": {"flyTime": {"minValue": 0.1, "maxValue": 0.1}, "endFlyTime": 0.3}}]})");

    Engine::GameObject* go = Engine::GameObject::Create("Balance");
    go->SetActive(false);  // fields first, then the creation hook
    balanceText = Engine::GameObject::Create("Text", &go->GetTransform())->AddComponent<Engine::Text>();
    balance = go->AddComponent<Game::Metagame::PlayerMoneyController>();
    balance->textMoneyCounter.moneyCountText = balanceText;
    balance->moneySpritePrefab.asset = db.Load<Engine::Template>("templates/Coin.json");
    balance->money_3D_Prefab.asset = db.Load<Engine::Template>("templates/Coin3D.json");
    go->SetActive(true);
  }

  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) rt.Step(kFrame);
  }
  // Steps until `done` holds (at most `limit` seconds); false when it never did.
  template <class F>
  bool RunUntil(F done, float limit = 10.0f) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      rt.Step(kFrame);
    }
    return done();
  }
  static int Stored() { return Engine::Platform::Preferences::GetInt("PlayerMoneyCount", -1); }
  size_t Saves() const { return log.Count("PlayerMoneyCount save value"); }

  Engine::Platform::ScopedPreferences prefs{std::make_shared<Engine::Platform::MemoryPreferenceStore>()};
  Engine::Runtime rt;
  Engine::LogCapture log;
  Game::Metagame::PlayerMoneyController* balance = nullptr;
  Engine::Text* balanceText = nullptr;
};

// An interface object under `parent` (the scene root when null). The
// transform is swapped while the object is not live yet (under an inactive
// holder), so the runtime never sees the plain one.
inline Engine::RectTransform& NewRect(std::string name, Engine::Transform* parent) {
  Engine::GameObject* holder = Engine::GameObject::Create("Holder");
  holder->SetActive(false);
  Engine::GameObject* go = Engine::GameObject::Create(std::move(name), &holder->GetTransform());
  Engine::RectTransform* rect = go->UseTransform<Engine::RectTransform>();
  rect->SetParent(parent, false);
  Engine::Destroy(holder);
  return *rect;
}

// An overlay canvas at the scene root.
inline Engine::RectTransform& NewCanvas() {
  Engine::RectTransform& rect = NewRect("Canvas", nullptr);
  rect.GetGameObject().AddComponent<Engine::Canvas>();
  return rect;
}

// An interface element under `parent` with an image, so it can be tapped.
inline Engine::GameObject& NewTappable(std::string name, Engine::Transform& parent) {
  Engine::GameObject& go = NewRect(std::move(name), &parent).GetGameObject();
  go.AddComponent<Engine::Image>();
  return go;
}

// Taps the element as a finger would and runs the frame that delivers it.
inline void Tap(Engine::Runtime& rt, const Engine::GameObject& element) {
  Engine::UiSystem::Of(rt).ClickObject(element);
  rt.Step(kFrame);
}

// A clip player on `go` that knows one long clip of each given name.
inline Engine::ClipPlayer* AddClips(Engine::GameObject& go, std::initializer_list<const char*> names) {
  auto* player = go.AddComponent<Engine::ClipPlayer>();
  player->playAutomatically = false;
  for (const char* name : names) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = name;
    clip->curves.push_back(Engine::ClipCurve{"", Engine::ClipProperty::LocalScale, false,
                                             {Engine::ClipKey{0, {1, 1, 1, 0}}, Engine::ClipKey{10, {1, 1, 1, 0}}}});
    player->AddClip(clip);
  }
  return player;
}

}  // namespace CoinTest
