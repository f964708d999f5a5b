/*
 * Builds a complete level out of in-memory JSON, so no test needs asset files on disk. The World
 * constructor registers the game types, fills the asset database with the clip, controller and
 * post texts made by the functions above it, then lays the floor and creates the thief. A test
 * next calls Post to bring a watcher in, moves time on with Frames, Seconds or Thief, and reads
 * the outcome through Took and Shown. Nothing in the level advances between those calls, so a
 * check sees the state left by the last frame run.
 */
#pragma once
// A watcher post for the tests: a floor with its navigation mesh, and a post
// template holding one watcher of a given kind (guard, dog or camera) with
// every part it needs — agent, animator with the seven triggers, rig, body
// volume, view volume in front of it, scanning head, alarm light, particle
// indicators, stars, a ragdoll limb — one patrol point where it stands and
// two turn-away points. The thief is a kinematic capsule tagged "Player"
// with its PlayerHandler, moved by code.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/GameTypes.h"
#include "game/mechanics/disguise/PlayerHandler.h"
#include "game/watchers/Enemy.h"

namespace WatcherTest {

// Shared by AnimatorFile, which declares these as controller parameters, and ForgetTriggers, which
// clears them. A trigger added to the watcher must be listed here to get both.
inline const char* const kTriggers[] = {"anger", "walk", "idle", "walkInCircles", "surprise", "hit", "catch"};

// The one curve holds scale 1 at both 0 s and 2 s, so a clip has a length of two seconds but
// changes no pose. Both arguments are pasted in unescaped and must not contain quotes or
// backslashes.
inline std::string Clip(const std::string& name, const std::string& wrap) {
  return R"({"kind": "AnimationClip", "fields": {"name": ")" + name + R"(", "wrapMode": ")" + wrap + R"(",
    "curves": [{"path": "", "property": "LocalScale",
                "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": 2, "value": [1, 1, 1, 0]}]}]}})";
}

// The controller has a single state and lists no transitions, so no transition uses up a trigger:
// it stays set until Took or ForgetTriggers resets it.
inline std::string AnimatorFile() {
  std::string parameters;
  // The separator is empty only before the first entry, which keeps the JSON array free of a
  // leading comma.
  for (const char* t : kTriggers) parameters += std::string(parameters.empty() ? "" : ", ") + R"({"name": ")" + t + R"("})";
  return R"({"kind": "AnimatorController", "fields": {"parameters": [)" + parameters +
         R"(], "states": [{"name": "Idle", "clip": "clips/Scan.json"}]}})";
}

// Times (seconds): check 1, kill delay 0.5, turn-away 1, stay at the point
// 0.5, walk delay 0.5, strike 0.4, knock-out and catch 0.5.
inline std::string PostFile(const std::string& kind) {
  // Only typeCreature differs between kinds; the geometry is the same for all. The view box spans
  // z 2 to 8 (centre 5, half of 6) and the body box z -0.8 to 0.8, so the gap between them lets a
  // test put the thief in one without the other. References are paths from the post's root, so
  // renaming a child means changing its paths here and the names that tests pass to Shown and
  // Find.
  return R"({"kind": "template", "name": "Post", "children": [
    {"name": "Watcher", "components": [
      {"type": "NavMeshAgent", "fields": {"surfaceFromLevel": true}},
      {"type": "Animator", "fields": {"controller": "anim/Watcher.json"}},
      {"type": "RigBuilder", "fields": {"layers": [{"rig": "Watcher/Rig"}]}},
      {"type": "Enemy", "fields": {
        "triggerModule": "Watcher/Body",
        "visualModule": {"selfAnimator": "Watcher", "ragdoll": ["Watcher/Limb"], "rigBuilder": "Watcher",
          "susPS": "Watcher/Sus", "alarmPS": "Watcher/Alarm", "hitPS": "Watcher/Hit", "starsBaseObject": "Watcher/Stars",
          "deathDelay": 0.5, "jumpDelay": 0.5, "hitPSDelay": 0.2, "rigDisableDuration": 0.5},
        "searchModule": {"fieldOfView": "Watcher/View", "rotateTargetAnimation": "Watcher/Head",
          "alarmAnimation": "Watcher/Light", "baseTarget": "Watcher/Head", "target": "Watcher/Head/Eye",
          "checkPlayerTime": 1, "killPlayerDelay": 0.5, "lookAtSpeed": 90, "turnAwayTime": 1},
        "moveModule": {"navMeshAgent": "Watcher", "isWalkInCircles": true, "walkInCirclesSpeed": 1, "speed": 3.5,
          "walkingPoints": [{"point": "Point", "angle": 0, "time": 0.5, "turnAwayPoints": ["Look0", "Look1"]}]},
        "typeCreature": ")" + kind + R"(", "objectForCatch": "Watcher/Catch", "objectAim": "Watcher/Aim",
        "walkDelay": 0.5, "stikeBlowDelay": 0.4}}],
     "children": [
      {"name": "Head", "components": [{"type": "ClipPlayer", "fields": {"clip": "clips/Scan.json", "clips": ["clips/Scan.json"]}}],
       "children": [{"name": "Eye", "transform": {"localPosition": [0, 0, 1]}}]},
      {"name": "Light", "components": [{"type": "ClipPlayer", "fields": {"playAutomatically": false,
        "clip": "clips/LightOff.json", "clips": ["clips/LightOff.json", "clips/RedLightPulse.json"]}}]},
      {"name": "View", "transform": {"localPosition": [0, 1, 5]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 6]}}, {"type": "EnemyFieldOfView"}]},
      {"name": "Body", "transform": {"localPosition": [0, 1, 0]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.6, 2, 1.6]}}, {"type": "EnemyTriggerModule"}]},
      {"name": "Sus", "active": false, "components": [{"type": "ParticleEffect"}]},
      {"name": "Alarm", "active": false, "components": [{"type": "ParticleEffect"}]},
      {"name": "Hit", "components": [{"type": "ParticleEffect", "fields": {"playOnActivation": false}}]},
      {"name": "Stars", "active": false},
      {"name": "Limb", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                                      {"type": "SphereCollider", "enabled": false, "fields": {"radius": 0.1}}]},
      {"name": "Rig", "components": [{"type": "Rig"}]},
      {"name": "Catch"}, {"name": "Aim"}]},
    {"name": "Point"},
    {"name": "Look0", "transform": {"localPosition": [3, 0, 1]}},
    {"name": "Look1", "transform": {"localPosition": [-3, 0, -1]}}]})";
}

// Member order matters: the log is declared before the runtime, so it is already capturing when
// the runtime starts and is destroyed after it.
struct World {
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::LogCapture log;
  Engine::Runtime runtime;
  // Initialised from the runtime, so it must stay declared below it.
  Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(runtime);
  Game::Player::PlayerHandler* thief = nullptr;
  int frame = 0;

  World() {
    // Comes before any template is loaded, because the post files name their components by type
    // string.
    Game::RegisterAllTypes();
    Engine::Platform::Haptics::Install(haptics);
    Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("clips/Scan.json", Clip("Scan", "Loop"));
    db.AddMemoryFile("clips/LightOff.json", Clip("LightOff", "Once"));
    db.AddMemoryFile("clips/RedLightPulse.json", Clip("RedLightPulse", "Loop"));
    db.AddMemoryFile("anim/Watcher.json", AnimatorFile());
    // Post builds the same path from its kind, so a kind left out of this list has no file for it
    // to load.
    for (const char* kind : {"People", "Dog", "Camera"}) db.AddMemoryFile(std::string("posts/") + kind + ".json", PostFile(kind));

    // A 40 x 40 floor, top at y = 0, with its navigation mesh.
    Engine::GameObject* level = Engine::GameObject::Create("Level");
    Engine::GameObject* floor = Engine::GameObject::Create("Floor", &level->GetTransform());
    // Half the 0.5 thickness above -0.25 puts the top at 0.
    floor->GetTransform().SetPosition({0, -0.25f, 0});
    floor->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::PrimitiveMesh::Box({40, 0.5f, 40}));
    // Added last, once the floor hangs under the level with its mesh set, so there is geometry to
    // build from.
    level->AddComponent<Engine::NavMeshSurface>();

    Engine::GameObject* body = Engine::GameObject::Create("Thief");
    body->SetTag("Player");
    // Placed before the collider is added, so the capsule never sits at the origin, where tests
    // put their posts.
    body->GetTransform().SetPosition(kFar);
    body->AddComponent<Engine::CapsuleCollider>();
    // Kinematic, so gravity and contacts do not shift the thief from where a test sets it.
    body->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    thief = body->AddComponent<Game::Player::PlayerHandler>();
    thief->Init();
  }
  // Haptics are installed through a static call rather than held by the runtime, so without this
  // the recorder would stay installed for the next test.
  ~World() { Engine::Platform::Haptics::Install(nullptr); }

  // Still on the floor, which reaches z = -20, and well behind a post at the origin, whose body
  // volume ends at z = -0.8.
  static constexpr Engine::Vector3 kFar{0, 0, -15};

  // The watcher of a post of `kind` ("People", "Dog", "Camera") placed at `at`, facing +z.
  Game::Watchers::Enemy* Post(const std::string& kind, Engine::Vector3 at) {
    // A missing file, a failed instantiation or an absent Watcher child each give null, so callers
    // assert on the result before using it.
    auto tpl = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("posts/" + kind + ".json");
    if (!tpl) return nullptr;
    Engine::GameObject* post = tpl->Instantiate(at, Engine::Quaternion::Identity());
    Engine::Transform* watcher = post ? post->GetTransform().Find("Watcher") : nullptr;
    return watcher ? watcher->GetGameObject().GetComponent<Game::Watchers::Enemy>() : nullptr;
  }

  void Frames(int n) {
    // Runs single steps so that frame rises after each one; a callback raised during a step reads
    // the index of the frame in progress.
    for (int i = 0; i < n; ++i, ++frame) runtime.RunFrames(1, 1.0f / 60);
  }
  // Adding a half rounds to the nearest frame instead of cutting down: 0.7 s becomes 42.5, then 42
  // frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Puts the thief at `at` with a form and lets a few physics steps pass.
  void Thief(Engine::Vector3 at, Game::Disguise::PlayerStatus status, bool isPlayer, int frames = 3) {
    thief->GetTransform().SetPosition(at);
    // A form the thief already has is not set again, so a plain move raises no status change. When
    // the form does change, this happens after the move but before any physics step has seen the
    // new position.
    if (thief->PlayerStatus() != status || thief->IsPlayer() != isPlayer) thief->SetPlayerStatus(status, isPlayer);
    Frames(frames);
  }

  // Whether `trigger` was set on the watcher's animator since the last look.
  static bool Took(Game::Watchers::Enemy& watcher, const char* trigger) {
    // Reading also clears: after one "anger", the first call returns true and the next false.
    // Without an animator the answer is false.
    Engine::Animator* animator = watcher.visualModule.selfAnimator.Get();
    const bool set = animator && animator->IsTriggerSet(trigger);
    if (animator) animator->ResetTrigger(trigger);
    return set;
  }
  static void ForgetTriggers(Game::Watchers::Enemy& watcher) {
    // Called only for the clearing; the results are dropped.
    for (const char* t : kTriggers) Took(watcher, t);
  }
  static bool Shown(Game::Watchers::Enemy& watcher, const char* child) {
    // Reads the child's own active flag, whatever its parents' state. The name must be that of a
    // child in the post template.
    return watcher.GetTransform().Find(child)->GetGameObject().ActiveSelf();
  }
};

}  // namespace WatcherTest
