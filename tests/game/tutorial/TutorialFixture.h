/*
 * Builds a playable tutorial out of JSON held in memory and gives a test one object to drive it
 * with. Small functions splice names and numbers into template texts, AddContent files the results
 * under the paths by which they refer to each other, and Tutorial loads the scene, runs the first
 * frames and keeps pointers to what was spawned. A test then advances time, takes triggers from
 * the animators and reads the recorded calls. It has to check ready first, because helpers such as
 * Find and Level follow their lookups without a check.
 */
#pragma once
// The tutorial as the game runs it on a fresh install: the global game
// controller spawns a tutorial mechanic with two characters (0 "Male" at
// x = -2, 1 "Female" at x = 2, each with a selection spot 2 ahead), a canvas
// with the skin screen, the step clips and the tap button, and one level:
// a speed zone (new speed 10) from z = 5 to 11, the stage volume from 19 to
// 21 with its guard, and the finish at 35. The publisher layer and the
// haptics record their calls.
#include <memory>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/HapticPlugin.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"
#include "game/mechanics/tutorial/SelectSkinScreen.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"
#include "game/mechanics/tutorial/TutorialEnemy.h"
#include "game/mechanics/tutorial/TutorialLevel.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"
#include "game/mechanics/tutorial/TutorialPlayerController.h"
#include "game/mechanics/tutorial/TutorialStage.h"
#include "support/placeholder/PlaceholderTypes.h"

namespace TutorialTest {

// The clip has a name and a length of 1 s but no motion, as both keys hold zero. The name goes
// into the JSON as it is, so it must not contain quotes or backslashes.
inline std::string Clip(const std::string& name) {
  return R"({"kind": "AnimationClip", "fields": {"name": ")" + name + R"(", "wrapMode": "Once",
    "curves": [{"path": "", "property": "LocalPosition",
                "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 1, "value": [0, 0, 0, 0]}]}]}})";
}

// Animators with the parameters the actors use and no transitions, so a
// trigger stays set until the test takes it.
constexpr const char* kThiefAnimator = R"({"kind": "AnimatorController", "fields": {
    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "moveForward"}, {"name": "idle"}, {"name": "walk"},
                   {"name": "hit"}, {"name": "dance"}],
    "states": [{"name": "Idle"}]}})";
// Speed has to state its type, Float; the entries without one are the triggers a test takes with
// Fired.
constexpr const char* kGuardAnimator = R"({"kind": "AnimatorController", "fields": {
    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "walkInCircles"}, {"name": "idle"}],
    "states": [{"name": "Idle"}]}})";

// Gives two sibling objects, so the text belongs inside a children list. The spot is not a child
// of the character and therefore stays put when the character walks. Character("Male", -2) makes
// Male at (-2, 0, 0) and MaleSpot at (-2, 0, 2).
inline std::string Character(const std::string& n, float x) {
  const std::string xs = std::to_string(x);
  // References are paths from the root of the template, hence the name in front of each; two
  // characters must not share a name. The Human visual and the First camera start on, Object and
  // Walking start off, so a test can see each switch happen.
  return R"({"name": ")" + n + R"(", "transform": {"localPosition": [)" + xs + R"(, 0, 0]}, "components": [
      {"type": "CapsuleCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
      {"type": "TutorialTriggerModule"},
      {"type": "Animator", "fields": {"controller": "anim/Thief.json"}},
      {"type": "TutorialPlayerController", "fields": {"triggerModule": ")" + n + R"(", "selectedPosition": ")" + n +
         R"(Spot", "selfAnimator": ")" + n + R"(", "mainVisualObject": ")" + n + R"(/Human", "transformationVisualObject": ")" +
         n + R"(/Object", "virtualCamera": ")" + n + R"(/Walking", "firstCamera": ")" + n + R"(/First", "baseRigTarget": ")" +
         n + R"(/Rig", "angleRotation": 40, "rotateDuration": 0.2, "hitTime": 0.3, "hitDelay": 0.5}}],
    "children": [{"name": "Human"}, {"name": "Object", "active": false},
                 {"name": "Walking", "components": [{"type": "VirtualCamera", "enabled": false}]},
                 {"name": "First", "components": [{"type": "VirtualCamera"}]}, {"name": "Rig"}]},
    {"name": ")" + n + R"(Spot", "transform": {"localPosition": [)" + xs + R"(, 0, 2]}})";
}

// Has no "kind", because it is not a file of its own: it is spliced into the mechanic's children,
// which is why its paths begin with "Canvas/". Both start screens point at Skins, so the skin
// screen opens whichever is picked. The clip player does not start by itself, so a step clip that
// plays was started by the code.
constexpr const char* kCanvas = R"({"name": "Canvas", "components": [
      {"type": "TutorialCanvas", "fields": {"mainStartScreen": "Canvas/Skins", "firstStartScreen": "Canvas/Skins",
        "finishScreenPlace": "Canvas/Screens", "failScreenUI": "ui/Lose.json", "proccessAnimation": "Canvas",
        "clickedButton": "Canvas/Tap"}},
      {"type": "ClipPlayer", "fields": {"playAutomatically": false, "clips": ["clips/ProccessStep_1.json",
        "clips/ProccessStep_2.json", "clips/ProccessStep_3.json", "clips/ProccessStep_4.json"]}}],
    "children": [
      {"name": "Skins", "active": false, "components": [{"type": "SelectSkinScreen", "fields": {
          "hasStartAnimation": false, "buttonSelectSkin": "Canvas/Skins/Apply"}}],
       "children": [{"name": "Apply", "active": false}]},
      {"name": "Screens"},
      {"name": "Tap", "components": [{"type": "TemplateButton"}]}]})";

// A trigger box across the route at z, `depth` deep.
inline std::string Volume(const std::string& name, const std::string& tag, float z, float depth,
                          const std::string& components = "", const std::string& members = "") {
  // The extra components and members are pasted in right after an existing entry, so a text that
  // is not empty must begin with a comma. z is the middle of the box: 35 with a depth of 2 reaches
  // from 34 to 36. The width of 8 spans x from -4 to 4 and so takes in both characters at -2 and
  // 2.
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"localPosition": [0, 0, )" +
         std::to_string(z) + R"(]}, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 2, )" +
         std::to_string(depth) + "]}}" + components + "]" + members + "}";
}

// The guard at (3, 0, 4) in the stage: it walks to Beside (whose y of 5 it
// must ignore), then Away; its head turns 30 degrees in 0.2 s, it falls 0.6 s
// after step 4; its walking times keep their defaults (2, 1 and 1 s).
inline std::string Guard(const std::string& path, const std::string& headRotation = "[0, 0, 0]") {
  // The path is the prefix of the guard's parent with its slash: "Stage/" turns into
  // "Stage/Guard/Bone". Beside and Away are siblings of the guard, so they do not move along with
  // it. All three positions are relative to the stage at z = 20, which puts the guard at z = 24 in
  // the level. The headRotation is a JSON list, so a test can start with the head already turned.
  return R"({"name": "Guard", "transform": {"localPosition": [3, 0, 4]}, "components": [
        {"type": "Animator", "fields": {"controller": "anim/Guard.json"}},
        {"type": "TutorialEnemy", "fields": {"selfAnimator": ")" + path + R"(Guard", "ragdoll": [")" + path + R"(Guard/Bone"],
          "playerPosition": ")" + path + R"(Beside", "endPosition": ")" + path + R"(Away", "baseRotateHead": ")" + path +
         R"(Guard/Head", "headAnimation": ")" + path + R"(Guard/Head", "stopRotateDuration": 0.2, "angleRotate": 30,
          "enableRagdollDelay": 0.6, "stars": ")" + path + R"(Guard/Stars"}}],
      "children": [{"name": "Head", "transform": {"localRotation": )" + headRotation + R"(},
                    "components": [{"type": "ClipPlayer", "fields": {"playAutomatically": false}}]},
                   {"name": "Bone", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                                                   {"type": "BoxCollider", "enabled": false}]},
                   {"name": "Stars", "active": false}]},
     {"name": "Beside", "transform": {"localPosition": [1.5, 5, 3]}},
     {"name": "Away", "transform": {"localPosition": [6, 0, 6]}})";
}

// The name "Stage" appears in three places that have to agree: the list of stages, the enemy's
// path and the prefix handed to Guard. The guard goes in through the members text, which makes it
// a child of the stage volume.
inline std::string LevelFile() {
  return R"({"kind": "template", "name": "Tutorial", "components": [{"type": "TutorialLevel", "fields": {
      "finishScreenUIPrefab": "ui/Win.json", "stages": ["Stage"]}}],
    "children": [)" +
         Volume("Zone", "SpeedUp", 8, 6, R"(, {"type": "SpeedUpTrigger", "fields": {"newSpeed": 10}})") + ", " +
         Volume("Stage", "Stage", 20, 2, R"(, {"type": "TutorialStage", "fields": {"enemy": "Stage/Guard"}})",
                R"(, "children": [)" + Guard("Stage/") + "]") +
         ", " + Volume("Finish", "Finish", 35, 2) + "]}";
}

// The paths form a chain: scenes/Game.json names mechanics/Tutorial.json, that names
// groups/Tutorial.json, and that names levels/Tutorial.json. A path changed here must also be
// changed in the text that refers to it.
inline void AddContent(Engine::AssetDatabase& db) {
  for (int i = 1; i <= 4; ++i) {
    // One name serves twice: kCanvas lists the clip by its file path, while the clip itself
    // carries the name in its fields.
    const std::string name = "ProccessStep_" + std::to_string(i);
    db.AddMemoryFile("clips/" + name + ".json", Clip(name));
  }
  db.AddMemoryFile("anim/Thief.json", kThiefAnimator);
  db.AddMemoryFile("anim/Guard.json", kGuardAnimator);
  db.AddMemoryFile("ui/Win.json", R"({"kind": "template", "name": "Win", "active": false, "components": [{"type": "WinScreenUI"}]})");
  db.AddMemoryFile("ui/Lose.json", R"({"kind": "template", "name": "Lose", "components": [{"type": "LoseScreenUI"}]})");
  db.AddMemoryFile("levels/Tutorial.json", LevelFile());
  db.AddMemoryFile("groups/Tutorial.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Tutorial.json"]}})");
  // The order Male, Female in playerControllers is what gives the characters their indices 0 and
  // 1.
  db.AddMemoryFile("mechanics/Tutorial.json", R"({"kind": "template", "name": "TutorialMechanic", "components": [
      {"type": "TutorialMechanic", "fields": {"levelGroups": ["groups/Tutorial.json"], "levelParentObject": "Levels",
        "baseMechanicCanvas": "Canvas", "playerControllers": ["Male", "Female"],
        "newRotationLight": [50, 200, 0], "rotateLightDuration": 1}}],
    "children": [{"name": "Levels"}, )" + Character("Male", -2) + ", " + Character("Female", 2) + ", " + kCanvas + "]}");
  // The main game is a placeholder here: only the tutorial plays.
  db.AddMemoryFile("levels/Other.json", R"({"kind": "template", "name": "Other", "components": [{"type": "PlaceholderLevel"}]})");
  db.AddMemoryFile("groups/Other.json", R"({"kind": "LevelGroup", "fields": {"levels": ["levels/Other.json"]}})");
  db.AddMemoryFile("mechanics/Other.json", R"({"kind": "template", "name": "Other", "components": [
      {"type": "PlaceholderMechanic", "fields": {"levelGroups": ["groups/Other.json"], "levelParentObject": ""}}]})");
  // The light starts at (30, 10, 0), away from the mechanic's newRotationLight of (50, 200, 0), so
  // its turn can be observed.
  db.AddMemoryFile("scenes/Game.json", R"({"kind": "scene", "objects": [
      {"name": "Light", "transform": {"localRotation": [30, 10, 0]}}, {"name": "Mechanics"},
      {"name": "Game", "components": [{"type": "GlobalGameController", "fields": {
          "lightTransform": "Light",
          "mainWithBonusMechanicModule": {"baseMechanicPosition": "Mechanics", "tutorialMechanicPrefab": "mechanics/Tutorial.json",
            "mainMechanicPrefab": "mechanics/Other.json", "bonusMechanicPrefab": "mechanics/Other.json"}}}]}]})");
}

// Takes a trigger: true when it was set since the last look.
inline bool Fired(Engine::Animator& animator, const char* trigger) {
  // Reads before it resets, so each trigger is reported once: two calls in a row give true and
  // then false, unless it was set again in between.
  const bool set = animator.IsTriggerSet(trigger);
  animator.ResetTrigger(trigger);
  return set;
}

// Owns everything a test needs, with the preferences and haptics declared before the runtime so
// that they outlive it. The constructor cannot use ASSERT, so on a failed load or a missing
// mechanic it returns early, leaving the pointers null and ready false.
struct Tutorial {
  FlowTest::Install install;
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::Runtime runtime;
  Game::Tutorial::TutorialMechanic* mechanic = nullptr;
  Game::Tutorial::SelectSkinScreen* screen = nullptr;
  Game::Tutorial::TutorialPlayerController* characters[2] = {};
  bool ready = false;

  Tutorial() {
    // The main and bonus mechanics are made of placeholder types, which have to be known before
    // the scene is loaded.
    TestSupport::RegisterPlaceholderTypes();
    Engine::Platform::Haptics::Install(haptics);
    AddContent(runtime.Get<Engine::AssetDatabase>());
    if (!Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), "scenes/Game.json", runtime.GetScene())) return;
    Frames(3);  // spawned, level loaded, skin screen shown
    mechanic = dynamic_cast<Game::Tutorial::TutorialMechanic*>(
        Game::GlobalGameController::InstObj()->mainWithBonusMechanicModule.CurrentMechanic());
    if (!mechanic) return;
    Engine::Transform* skins = mechanic->GetTransform().Find("Canvas/Skins");
    screen = skins ? skins->GetGameObject().GetComponent<Game::Tutorial::SelectSkinScreen>() : nullptr;
    characters[0] = mechanic->playerControllers[0].Get();
    characters[1] = mechanic->playerControllers[1].Get();
    ready = screen && characters[0] && characters[1];
  }
  // The body runs before the members are destroyed, so the shared haptics are cleared while the
  // runtime still exists, and no later test records into this object.
  ~Tutorial() { Engine::Platform::Haptics::Install(nullptr); }

  void Frames(int n) { runtime.RunFrames(n, 1.0f / 60); }
  // Rounds to the nearest whole frame: 0.2 s is 12 frames, and 0.51 s, or 30.6, becomes 31.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Paths start below the mechanic's root, as in "Canvas/Tap". The object must exist, since the
  // result is dereferenced at once.
  Engine::Transform& Find(const std::string& path) { return *mechanic->GetTransform().Find(path); }
  Engine::Animator& AnimatorOf(int character) { return *characters[character]->GetGameObject().GetComponent<Engine::Animator>(); }
  // Asks the mechanic anew on each call, so Stage and Guard, which build on it, follow a change of
  // level; a reference kept from an earlier call does not.
  Game::Tutorial::TutorialLevel& Level() { return *dynamic_cast<Game::Tutorial::TutorialLevel*>(mechanic->CurrentLevel()); }
  Game::Tutorial::TutorialStage& Stage() { return *Level().stages[0].Get(); }
  Game::Tutorial::TutorialEnemy& Guard() { return *Stage().enemy.Get(); }
  Game::Disguise::TemplateButton& TapButton() {
    return *Find("Canvas/Tap").GetGameObject().GetComponent<Game::Disguise::TemplateButton>();
  }
  // Runs frames until `done` holds or `seconds` pass; true when it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    // The condition is tested before the first frame, so one that already holds costs no time. The
    // limit is cut down to whole frames, unlike in Seconds: 0.51 s gives 30.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    // Looks once more, because the last frame of the loop may be the one that fulfils the
    // condition.
    return done();
  }
  // Progress reports of stages, in order.
  std::vector<std::string> StageReports() const {
    std::vector<std::string> out;
    // Matching just the start of each call leaves whatever follows the name in the result, so a
    // test can compare that part as well.
    for (const std::string& call : install.progress->Recorder().Calls())
      if (call.starts_with("StartStage") || call.starts_with("CompleteStage")) out.push_back(call);
    return out;
  }
};

}  // namespace TutorialTest
