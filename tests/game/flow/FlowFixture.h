#pragma once
// A small game for the flow tests: test mechanics and levels built from
// templates in memory, a scene with the global game controller, and a
// preference store that outlives each runtime, so a test can restart the
// game the way a player does.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SocialSdk.h"
#include "game/GameTypes.h"
#include "game/flow/BaseMechanic.h"
#include "game/flow/BaseMechanicLevel.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"

namespace FlowTest {

// A level that records nothing of its own; its label names it in tests.
class TestLevel : public Game::LifeCycle::BaseMechanicLevel {
 public:
  std::string label;
  void VisitFields(Engine::FieldVisitor& v) override {
    BaseMechanicLevel::VisitFields(v);
    v.Field("label", label);
  }

 protected:
  void OnLevelAwake() override {}
  void OnSetCanvas(Game::LifeCycle::BaseMechanicCanvasController*) override {}
  void OnLevelLoaded(bool) override {}
  void OnStartLevel() override {}
  void OnEndLevel(bool, Engine::Component*) override {}
  void OnDestroyLevel() override {}
};

// A main or bonus mechanic with the keys of the real ones. Without a canvas
// it has no start screen, so tests start its level through Start().
class TestMechanic : public Game::LifeCycle::BaseMechanic {
 public:
  std::string kind = "main";
  void VisitFields(Engine::FieldVisitor& v) override {
    BaseMechanic::VisitFields(v);
    v.Field("kind", kind);
  }
  void Start() { StartGame(); }
  bool FirstRun() const { return _isFirstRun; }

 protected:
  void OnAwake(std::string& groupKey, std::string& levelKey) override {
    groupKey = kind == "bonus" ? "BonusMechanicLevelGroup" : "LevelGroupNumber";
    levelKey = kind == "bonus" ? "BonusMechanicLevelNumber" : "LevelPrefabNumber";
  }
  void OnSpawnLevel(Game::LifeCycle::BaseMechanicLevel*, bool) override {}
  void OnStartGame() override {}
  void OnEndGame(bool) override {}
  void OnUnLoadMechanic() override {}
  void OnUnLoadLevel() override {}
  void OnReloadMechanic() override {}
};

inline void RegisterTypes() {
  Game::RegisterAllTypes();
  Engine::RegisterType<TestLevel>("TestLevel");
  Engine::RegisterType<TestMechanic>("TestMechanic");
}

inline std::string LevelFile(const std::string& name) {
  return R"({"kind": "template", "name": ")" + name + R"(", "components": [{"type": "TestLevel", "fields": {"label": ")" +
         name + R"("}}]})";
}

inline std::string GroupFile(const std::vector<std::string>& levels) {
  std::string list;
  for (const auto& l : levels) list += (list.empty() ? "" : ", ") + std::string("\"levels/") + l + ".json\"";
  return R"({"kind": "LevelGroup", "fields": {"levels": [)" + list + "]}}";
}

// Main groups: [M1, M2] and [M3]; bonus group: [B1, B2]; tutorial: [T1].
inline void AddContent(Engine::AssetDatabase& db) {
  for (const char* l : {"M1", "M2", "M3", "B1", "B2", "T1"}) db.AddMemoryFile(std::string("levels/") + l + ".json", LevelFile(l));
  db.AddMemoryFile("groups/MainA.json", GroupFile({"M1", "M2"}));
  db.AddMemoryFile("groups/MainB.json", GroupFile({"M3"}));
  db.AddMemoryFile("groups/Bonus.json", GroupFile({"B1", "B2"}));
  db.AddMemoryFile("groups/Tutorial.json", GroupFile({"T1"}));
  db.AddMemoryFile("mechanics/Main.json", R"({"kind": "template", "name": "MainMechanic", "components": [
      {"type": "TestMechanic", "fields": {"kind": "main", "levelGroups": ["groups/MainA.json", "groups/MainB.json"],
                                          "levelParentObject": ""}}]})");
  db.AddMemoryFile("mechanics/Bonus.json", R"({"kind": "template", "name": "BonusMechanic", "components": [
      {"type": "TestMechanic", "fields": {"kind": "bonus", "levelGroups": ["groups/Bonus.json"], "levelParentObject": ""}}]})");
  db.AddMemoryFile("mechanics/Tutorial.json", R"({"kind": "template", "name": "TutorialMechanic", "components": [
      {"type": "TutorialMechanic", "fields": {"levelGroups": ["groups/Tutorial.json"], "levelParentObject": "",
                                              "newRotationLight": [50, 200, 0], "rotateLightDuration": 1}}]})");
  db.AddMemoryFile("scenes/Game.json", R"({"kind": "scene", "objects": [
      {"name": "Light", "transform": {"localRotation": [30, 10, 0]}},
      {"name": "Mechanics"},
      {"name": "Game", "components": [{"type": "GlobalGameController", "fields": {
          "lightTransform": "Light",
          "mainWithBonusMechanicModule": {
            "baseMechanicPosition": "Mechanics",
            "tutorialMechanicPrefab": "mechanics/Tutorial.json",
            "mainMechanicPrefab": "mechanics/Main.json",
            "bonusMechanicPrefab": "mechanics/Bonus.json"}}}]}]})");
}

// One run of the game: a runtime with the test content loaded.
struct Session {
  Engine::Runtime runtime;
  explicit Session() {
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    AddContent(db);
    loaded = Engine::SceneAsset::Load(db, "scenes/Game.json", runtime.GetScene());
  }
  bool loaded = false;

  void Frames(int n) { runtime.RunFrames(n, 1.0f / 60); }
  Game::GlobalGameController& Controller() { return *Game::GlobalGameController::InstObj(); }
  Game::LifeCycle::BaseMechanic* Mechanic() { return Controller().mainWithBonusMechanicModule.CurrentMechanic(); }
  std::string MechanicName() { return Mechanic() ? Mechanic()->GetGameObject().Name() : "none"; }
  std::string Level() {
    auto* level = Mechanic() ? dynamic_cast<TestLevel*>(Mechanic()->CurrentLevel()) : nullptr;
    return level ? level->label : "none";
  }
  // Starts (when it is a test mechanic), ends the current level, leaves the
  // result screen and waits for the next level to load.
  void Play(bool win) {
    if (auto* m = dynamic_cast<TestMechanic*>(Mechanic())) m->Start();
    Mechanic()->CurrentLevel()->EndLevel(win);
    Frames(1);
    Controller().EndGameIteration();
    Frames(40);
  }
};

// Keeps the preference store, the publisher layer and the social SDK for a
// whole test, across sessions.
struct Install {
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  Engine::Platform::ScopedPreferences prefs{store};
  std::shared_ptr<Engine::Platform::LocalProgressManager> progress = std::make_shared<Engine::Platform::LocalProgressManager>();
  Install() {
    RegisterTypes();
    Engine::Platform::ServiceHub::Install(progress);
    Engine::Platform::Social::Install(std::make_shared<Engine::Platform::LocalSocialSdk>());
  }
  ~Install() {
    Engine::Platform::ServiceHub::Install(nullptr);
    Engine::Platform::Social::Install(nullptr);
  }
  int Int(const char* key, int fallback = -99) { return store->GetInt(key, fallback); }
};

}  // namespace FlowTest
