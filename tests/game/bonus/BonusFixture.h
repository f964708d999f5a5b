/*
 * Builds a playable bonus mechanic out of JSON strings and gives tests the handles to drive it.
 * The string functions nest: a target goes into a stage, four stages into a level, and the
 * mechanic reaches the level through a group file. The fixture's constructor installs the
 * recording services and registers these files; Spawn then instantiates the mechanic and fills the
 * pointers that the other helpers use, so it has to come first. After that a test moves the thief,
 * runs frames, and reads outcomes, animator triggers and reports.
 */
#pragma once
// A small bonus mechanic for the tests, loaded from memory: the real
// mechanic, canvas (hit button, hint hand, route bar, its own balance with
// quick coins), thief and a level of four stages along +z, each with a
// target beside the route whose volume (tag "Enemy") crosses it:
//   stage  z    target
//   0      10   disguised person
//   1      20   disguised person
//   2      30   innocent object
//   3      40   innocent object
// then the finish at 50. Each stage volume spans z0 - 3 .. z0 + 3, its
// target stands at (1.5, z0 + 1) with its volume over z0 + 0.5 .. z0 + 1.5.
// The thief is a kinematic body moved by the tests (its agent crawls, so it
// stays where it is put); the publisher layer and
// the haptics record their calls.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ServiceHub.h"
#include "game/GameTypes.h"
#include "game/mechanics/bonus/BonusMechanic.h"
#include "game/mechanics/bonus/BonusMechanicCanves.h"
#include "game/mechanics/bonus/Level_Bonus.h"
#include "game/mechanics/bonus/Player_Bonus.h"
#include "game/mechanics/bonus/Stage_Bonus.h"
#include "game/ui/StartScreenUI.h"

namespace BonusTest {

using Strings = std::vector<std::string>;

// Cuts to two decimals and does not round: std::to_string(1.239f) is "1.239000", the point is at
// index 1, and the first 1 + 3 characters are "1.23". It expects a finite value, as the text of an
// infinity has no point to find.
inline std::string Num(float v) {
  std::string s = std::to_string(v);
  return s.substr(0, s.find('.') + 3);
}

// A target at (1.5, 0, 1) in its stage: its look (a breakable box), the
// person it may hide (a kinematic body, shown on a right hit or a pass).
inline std::string Target(bool disguised) {
  // %S stands for the stage's name and is filled in by StageFile, so this text is of no use by
  // itself. isTrueVisual is the opposite of disguised: a disguised target's look is false and
  // hides the person. The volume is shifted by -1.5 to undo the target's own 1.5, which centres it
  // on the route at x 0, where its width of 4 covers x -2 to 2.
  return std::string(R"({"name": "Target", "transform": {"localPosition": [1.5, 0, 1]},
      "components": [{"type": "Enemy_Bonus", "fields": {
        "visualModule": {"startedVisual": "%S/Target/Look", "isTrueVisual": )") +
         (disguised ? "false" : "true") + R"(, "trueVisual": "%S/Target/Person",
          "ragdoll": ["%S/Target/Person"], "destroyedObjects": ["%S/Target/Look"], "killPeopleDelay": 1, "moneyForKill": 50, "destroyObjectDelay": 0.5},
        "playerMoneyChangeModule": {"spawnTime": 0.2, "callbackDelay": 0.1, "spawnLocationMode": "World"}}}],
      "children": [
        {"name": "Volume", "tag": "Enemy", "transform": {"localPosition": [-1.5, 0, 0]},
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 1], "center": [0, 1, 0]}}]},
        {"name": "Look", "components": [{"type": "MeshDestroy", "fields": {
           "meshFilter": "%S/Target/Look/Mesh", "meshRenderer": "%S/Target/Look/Mesh", "explodeForce": 1, "mass": 2}}],
         "children": [{"name": "Mesh", "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/Box.mesh.json"}},
                                                     {"type": "MeshRenderer"}]}]},
        {"name": "Person", "active": false, "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}]})";
}

inline std::string StageFile(int i, bool disguised) {
  const std::string name = "Stage" + std::to_string(i);
  // Stage i stands at z 10 * (i + 1), so stage 2 is at 30. Its Next point lies 14 further on, past
  // the following stage's volume: for stage 0 that is z 24, while stage 1's volume ends at 23.
  std::string s = R"({"name": ")" + name + R"(", "tag": "Stage", "transform": {"localPosition": [0, 0, )" +
                  std::to_string(10 * (i + 1)) + R"(]},
      "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 2, 6], "center": [0, 1, 0]}},
        {"type": "Stage_Bonus", "fields": {"nextStagePosition": "%S/Next", "enemy": "%S/Target",
          "thief": "%S/Target/Person", "stealthObject": "%S/Target/Look", "smileEmoji": "%S/Smile"}}],
      "children": [{"name": "Next", "transform": {"localPosition": [0, 0, 14]}}, {"name": "Smile", "active": false}, )" +
                  Target(disguised) + "]}";
  // Fills in the stage's name wherever a path holds the marker, in the target's part too. The
  // search restarts from the beginning each time and ends because the name does not contain the
  // marker itself. Object paths start with the stage's name so that the four stages, which are
  // otherwise built alike, each refer to their own children.
  for (size_t at; (at = s.find("%S")) != std::string::npos;) s.replace(at, 2, name);
  return s;
}

inline std::string LevelFile() {
  // The names in "stages" have to match those StageFile makes from its index, and their order is
  // the one StageNo counts in. The first two stages get a disguised person and the last two an
  // innocent object, so a test can try a right and a wrong hit and still have another stage of the
  // same kind.
  return R"({"kind": "template", "name": "Street", "components": [{"type": "Level_Bonus", "fields": {
      "finishScreenUIPrefab": "ui/Win.json", "stages": ["Stage0", "Stage1", "Stage2", "Stage3"], "endPoint": "End"}}],
    "children": [)" + StageFile(0, true) + ", " + StageFile(1, true) + ", " + StageFile(2, false) + ", " +
         StageFile(3, false) + R"(,
      {"name": "Finish", "tag": "Finish", "transform": {"localPosition": [0, 0, 50]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 2, 2], "center": [0, 1, 0]}}]},
      {"name": "End", "transform": {"localPosition": [0, 0, 52]}},
      {"name": "Ground", "transform": {"localPosition": [0, -0.25, 25]}, "components": [
        {"type": "MeshFilter", "fields": {"mesh": "meshes/Ground.mesh.json"}}, {"type": "NavMeshSurface"}]}]})";
}

inline std::string MechanicFile(bool showOnce) {
  // One Start object serves as both the main and the first start screen, so a test can spawn
  // either kind of run with the same canvas. The object names here are also the paths used in the
  // fields: renaming one means changing each path that goes through it. showOnce is passed on to
  // the canvas field of that name.
  return std::string(R"({"kind": "template", "name": "Bonus", "components": [
        {"type": "BonusMechanic", "fields": {"levelGroups": ["groups/Bonus.json"], "levelParentObject": "Levels",
                                             "baseMechanicCanvas": "Canvas", "player": "Player"}}],
      "children": [
        {"name": "Levels"},
        {"name": "ThiefStart", "transform": {"localPosition": [0, 0, -1]}},
        {"name": "StartPoint", "transform": {"localPosition": [0, 0, 60]}},
        {"name": "Player", "tag": "Player", "components": [
          {"type": "CapsuleCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
          {"type": "NavMeshAgent", "enabled": false, "fields": {"speed": 0.001, "surfaceFromLevel": true}},
          {"type": "Player_Bonus", "fields": {
            "startPosition": "ThiefStart", "basePlayerPosition": "Player", "visualTransform": "Player/Body",
            "triggerModule": "Player", "kickTime": 0.5,
            "moveModule_navMesh": {"navMeshAgent": "Player", "startPoint": "StartPoint", "speed": 0.001},
            "moveModule_glide": {"lookAtSpeed": 90}, "visualModule": {"selfAnimator": "Player/Body"},
            "searchModule": {"startTarget": "Player/AimRest", "aim": "Player/AimRest/Aim", "lookAtDuration": 0.2}}},
          {"type": "TriggerModule_Bonus"}],
         "children": [{"name": "Body", "components": [{"type": "Animator", "fields": {"controller": "anim/Thief.json"}}]},
                      {"name": "AimRest", "transform": {"localPosition": [0, 1.6, 2]}, "children": [{"name": "Aim"}]}]},
        {"name": "Canvas", "components": [
          {"type": "BonusMechanicCanves", "fields": {
            "mainStartScreen": "Canvas/Start", "firstStartScreen": "Canvas/Start", "failScreenUI": "ui/Lose.json",
            "finishScreenPlace": "Canvas/Screens", "playerMoneyController": "Canvas/Balance", "hitButton": "Canvas/Hit",
            "tutorialHand": "Canvas/Hand", "levelProcess": "Canvas/Bar", "showOnce": )") +
         (showOnce ? "true" : "false") + R"(}}],
         "children": [
          {"name": "Start", "active": false, "components": [{"type": "CanvasGroup"}, {"type": "StartScreenUI"}]},
          {"name": "Screens"},
          {"name": "Hit", "active": false, "components": [{"type": "HitButton_Bonus"}]},
          {"name": "Hand", "active": false},
          {"name": "Balance", "components": [{"type": "PlayerMoneyController", "fields": {
             "textMoneyCounter": {"moneyCountText": "Canvas/Balance/Text"}, "money_3D_Prefab": "templates/Coin3D.json"}}],
           "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
          {"name": "Bar", "components": [{"type": "ProccessLevel_v2", "fields": {
              "startImg": "Canvas/Bar/Start", "fill": "Canvas/Bar/Fill", "endImg": "Canvas/Bar/End",
              "currLevelText": "Canvas/Bar/Current", "nextLevelText": "Canvas/Bar/Next"}}],
           "children": [
            {"name": "Start", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
            {"name": "Fill", "components": [{"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal"}}]},
            {"name": "End", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
            {"name": "Current", "components": [{"type": "Text"}]}, {"name": "Next", "components": [{"type": "Text"}]}]}]}]})";
}

struct Fixture {
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  // Declared ahead of the runtime, so the in-memory store is in place before the runtime is built
  // and is removed only after the runtime is destroyed; members are destroyed in reverse order.
  Engine::Platform::ScopedPreferences prefs{store};
  std::shared_ptr<Engine::Platform::LocalProgressManager> progress = std::make_shared<Engine::Platform::LocalProgressManager>();
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::Runtime runtime;
  // Being declared after the runtime, the capture starts once the runtime exists and ends before
  // it is destroyed, so messages from either moment are not in it.
  Engine::LogCapture log;
  // This pointer and the two after it are null until Spawn sets them. They do not own their
  // objects, which live in the runtime's scene.
  Game::Bonus::BonusMechanic* mechanic = nullptr;
  Game::Bonus::BonusMechanicCanves* canvas = nullptr;
  Game::Bonus::Player_Bonus* thief = nullptr;
  std::vector<bool> outcomes;  // the mechanic's OnLevelComplete, in order

  explicit Fixture(bool showOnce = false) {
    // The component types have to be known by name before a template that mentions them is loaded.
    Game::RegisterAllTypes();
    Engine::Platform::ServiceHub::Install(progress);
    Engine::Platform::Haptics::Install(haptics);
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("ui/Win.json", R"({"kind": "template", "name": "Win", "active": false,
                                       "components": [{"type": "WinScreenUI"}]})");
    db.AddMemoryFile("ui/Lose.json", R"({"kind": "template", "name": "Lose", "components": [{"type": "LoseScreenUI"}]})");
    // Equal minimum and maximum make the first part of the flight exactly 0.1 s; with the 0.3 s
    // after it a coin lands about 0.4 s after it is spawned, so a test can tell how long to run
    // before it reads the balance.
    db.AddMemoryFile("templates/Coin3D.json", R"({"kind": "template", "name": "Coin3D", "components": [
        {"type": "PlayerMoneyVisual_3D", "fields": {"flyTime": {"minValue": 0.1, "maxValue": 0.1}, "endFlyTime": 0.3}}]})");
    // No transitions: a trigger stays set until the test reads it.
    db.AddMemoryFile("anim/Thief.json", R"({"kind": "AnimatorController", "fields": {
        "parameters": [{"name": "walk"}, {"name": "idle"}, {"name": "hit"}, {"name": "dance"}], "states": [{"name": "Idle"}]}})");
    // The ground object stands at z 25, so a length of 70 covers z -10 to 60: from behind the
    // thief's start at -1 up to StartPoint at 60. At a height of 0.5, placed at y -0.25, its top
    // is level with the route at y 0.
    db.AddMemoryFile("meshes/Ground.mesh.json",
                     R"({"kind": "Mesh", "name": "Ground", "parts": [{"shape": "box", "size": [10, 0.5, 70]}]})");
    db.AddMemoryFile("meshes/Box.mesh.json",
                     R"({"kind": "Mesh", "name": "Box", "parts": [{"shape": "box", "size": [0.6, 1, 0.6], "position": [0, 0.5, 0]}]})");
    db.AddMemoryFile("levels/Street.json", LevelFile());
    // The same level is listed twice, so the group still has an entry to go on to after the first
    // level is won.
    db.AddMemoryFile("groups/Bonus.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Street.json", "levels/Street.json"]}})");
    db.AddMemoryFile("mechanics/Bonus.json", MechanicFile(showOnce));
  }
  // The body runs before the members are destroyed, so the services are already uninstalled when
  // the runtime goes. The recorders themselves are still alive then, held by the shared pointers
  // above.
  ~Fixture() {
    Engine::Platform::ServiceHub::Install(nullptr);
    Engine::Platform::Haptics::Install(nullptr);
  }

  // The mechanic spawns its level (a first run or not) and, when asked, the start is tapped.
  void Spawn(bool firstRun, bool start = true) {
    auto tpl = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("mechanics/Bonus.json");
    mechanic = tpl ? tpl->InstantiateAs<Game::Bonus::BonusMechanic>() : nullptr;
    // On a failed load or instantiation the fixture is left with null pointers, and the other
    // helpers use them unchecked, so a test should assert that mechanic is set before it goes on.
    if (!mechanic) return;
    canvas = dynamic_cast<Game::Bonus::BonusMechanicCanves*>(mechanic->MechanicCanvas());
    thief = mechanic->player.Get();
    // Subscribed before the settings start the level, so no outcome can be missed. The callback
    // holds this fixture's address, so the fixture must not be copied or moved after Spawn.
    mechanic->OnLevelComplete.Subscribe([this](bool win) { outcomes.push_back(win); });
    mechanic->LC_SetSettings(false, true, firstRun);
    // The spawned level gets one frame before its start screen is dismissed. With start set to
    // false the level stays at that screen, for tests of what comes before the tap.
    Frames(1);
    if (start) (firstRun ? canvas->firstStartScreen : canvas->mainStartScreen)->HideButton();
  }

  Game::Bonus::Level_Bonus* Level() const { return dynamic_cast<Game::Bonus::Level_Bonus*>(mechanic->CurrentLevel()); }
  // Valid for i from 0 to 3, and only while a level is loaded; neither is checked.
  Game::Bonus::Stage_Bonus& StageNo(int i) const { return *Level()->stages[static_cast<size_t>(i)].Get(); }
  Engine::GameObject& InStage(int i, const char* path) const {
    // The path starts below the stage, for example "Target/Person", and has to exist, because the
    // result of Find is used at once.
    return StageNo(i).GetTransform().Find(path)->GetGameObject();
  }
  Engine::GameObject& HitButton() const { return canvas->hitButton->GetGameObject(); }
  bool HandShown() const { return canvas->tutorialHand->ActiveSelf(); }
  // The thief, moved as a kinematic body; a few physics steps follow.
  void Walk(float z, float x = 0) {
    // The thief jumps to the new place and does not pass what lies between. Walk(10) puts it in
    // stage 0's volume, z 7 to 13, but short of the target's volume, which begins at 10.5;
    // Walk(11) puts it inside both. To enter several stages, walk to each in turn.
    thief->GetTransform().SetPosition({x, 0, z});
    Frames(3);
  }
  // The animator triggers set since the last look (each is then cleared).
  Strings AnimatorTriggers() const {
    Strings set;
    Engine::Animator* animator = thief->visualModule.selfAnimator.Get();
    // The result follows the order of this list, not the order in which the triggers were set, and
    // a trigger set twice since the last call appears once. Clearing each one read makes the next
    // call show only what is new.
    for (const char* trigger : {"walk", "idle", "hit", "dance"})
      if (animator->IsTriggerSet(trigger)) {
        set.push_back(trigger);
        animator->ResetTrigger(trigger);
      }
    return set;
  }
  // The list grows from the fixture's start on, with the reports made while spawning in it, so a
  // test that compares an exact list calls ClearReports first.
  Strings Reports() const { return progress->Recorder().Calls(); }
  void ClearReports() const { progress->Recorder().Clear(); }
  void Frames(int n) { runtime.RunFrames(n, 1.0f / 60); }
  // Adding 0.5 rounds to the nearest whole frame, so a product that falls just under a whole
  // number does not lose one: 0.125 s is 7.5 frames and runs 8.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace BonusTest
