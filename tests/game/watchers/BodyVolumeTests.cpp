// The watcher's body volume and the exit door, with real trigger contacts: a
// kinematic body moved in and out of a trigger box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/mechanics/disguise/PlayerHandler.h"
#include "game/watchers/EnemyTriggerModule.h"
#include "game/watchers/ExitDoor.h"

using Game::Player::PlayerHandler;
using Game::Watchers::EnemyTriggerModule;
using Game::Watchers::ExitDoor;

namespace {

struct Volumes : testing::Test {
  Engine::Runtime runtime;
  // Looked up from the runtime, so it has to be declared after it.
  Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(runtime);
  Engine::LogCapture log;

  Volumes() { Game::RegisterAllTypes(); }

  // A trigger box 2 x 2 x 2 at the origin.
  Engine::GameObject* Box(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::BoxCollider>()->isTrigger = true;
    go->GetComponent<Engine::BoxCollider>()->size = {2, 2, 2};
    return go;
  }
  // A kinematic capsule with `tag`, 5 units away, and a PlayerHandler when asked.
  Engine::GameObject* Body(const std::string& name, const std::string& tag, bool handler) {
    // The box reaches from -1 to 1 on each axis, so a body at z = 5 starts well outside and its
    // first move to 0 is a real entry.
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetTag(tag);
    go->GetTransform().SetPosition({0, 0, 5});
    go->AddComponent<Engine::CapsuleCollider>();
    // Kinematic, so gravity and contacts don't move the body and only MoveTo decides where it is.
    go->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    if (handler) go->AddComponent<PlayerHandler>();
    return go;
  }
  // Jumps the body straight to `z`, then runs three frames (0.05 s) so that the physics can notice
  // the overlap and raise its enter or exit calls. Nothing is reported before those frames run.
  void MoveTo(Engine::GameObject* body, float z) {
    body->GetTransform().SetPosition({0, 0, z});
    runtime.RunFrames(3, 1.0f / 60);
  }
};

TEST_F(Volumes, TheBodyVolumeReportsTheThiefsTouchAndWhileItLasts) {
  auto* module = Box("Body")->AddComponent<EnemyTriggerModule>();
  std::vector<PlayerHandler*> touches;
  module->OnEnterPlayer.Subscribe([&](PlayerHandler* p) { touches.push_back(p); });
  Engine::GameObject* thief = Body("Thief", "Player", true);
  // The stranger carries a PlayerHandler too, so the tag alone tells it apart from the thief.
  Engine::GameObject* stranger = Body("Stranger", "Untagged", true);

  MoveTo(stranger, 0);
  EXPECT_TRUE(touches.empty()) << "only the Player tag counts";
  EXPECT_FALSE(module->IsOnPlayer());

  // The stranger is still inside at this point, so the thief's entry has to be recognised among
  // other bodies.
  MoveTo(thief, 0);
  ASSERT_EQ(touches.size(), 1u) << "once on entry, not on every step inside";
  EXPECT_EQ(touches[0], thief->GetComponent<PlayerHandler>());
  EXPECT_TRUE(module->IsOnPlayer());

  // The stranger leaves first while the thief stays. A volume that cleared its flag on any exit
  // would fail here.
  MoveTo(stranger, 5);
  EXPECT_TRUE(module->IsOnPlayer()) << "another collider leaving changes nothing";
  MoveTo(thief, 5);
  EXPECT_FALSE(module->IsOnPlayer());
  EXPECT_EQ(touches.size(), 1u) << "leaving raises nothing";

  MoveTo(thief, 0);
  EXPECT_EQ(touches.size(), 2u) << "a new entry is a new touch";
}

TEST_F(Volumes, ATouchByAPlayerTaggedBodyWithoutAHandlerIsLoggedAndRaisesNothing) {
  auto* module = Box("Body")->AddComponent<EnemyTriggerModule>();
  int touches = 0;
  module->OnEnterPlayer.Subscribe([&](PlayerHandler*) { ++touches; });
  // The event hands its subscribers a PlayerHandler. A body with the right tag but no handler
  // gives it nothing to pass, so the touch ends in a log line.
  MoveTo(Body("Decoy", "Player", false), 0);
  EXPECT_EQ(touches, 0);
  EXPECT_TRUE(log.Contains("tagged Player but without a PlayerHandler"));
}

TEST_F(Volumes, TheExitDoorOpensOnceForTheThiefAndNeedsNoClipPlayer) {
  Engine::GameObject* doorBox = Box("Door");
  auto* clips = doorBox->AddComponent<Engine::ClipPlayer>();
  // Without this the clip player might start a clip by itself, and a playing "Exit" would no
  // longer prove that the door started it.
  clips->playAutomatically = false;
  // "Exit" runs half a second, once.
  auto exit = std::make_shared<Engine::AnimationClip>();
  exit->name = "Exit";
  // Both keys hold the same scale, so nothing visibly changes; the second key at 0.5 s is there to
  // give the clip its length.
  exit->curves.push_back(Engine::ClipCurve{"", Engine::ClipProperty::LocalScale, false,
                                           {Engine::ClipKey{0, {1, 1, 1, 0}}, Engine::ClipKey{0.5f, {1, 1, 1, 0}}}});
  clips->AddClip(exit);
  auto* door = doorBox->AddComponent<ExitDoor>();
  door->doorAnimation = clips;
  Engine::GameObject* thief = Body("Thief", "Player", true);
  Engine::GameObject* stranger = Body("Stranger", "Untagged", false);

  // An untagged body must leave the door as it was: still active, with no clip started.
  MoveTo(stranger, 0);
  EXPECT_TRUE(door->IsActive());
  EXPECT_FALSE(clips->IsPlaying("Exit"));
  MoveTo(thief, 0);
  EXPECT_FALSE(door->IsActive());
  EXPECT_TRUE(clips->IsPlaying("Exit"));
  MoveTo(thief, 5);
  // Sixty frames are one second, twice the clip's length. The clip has to be over before the thief
  // returns, or a restart could not be told from the first run.
  runtime.RunFrames(60, 1.0f / 60);
  ASSERT_FALSE(clips->IsPlaying("Exit")) << "it has run to its end";
  MoveTo(thief, 0);
  EXPECT_FALSE(clips->IsPlaying("Exit")) << "a door opens once";

  // A door without its clip player opens without complaint.
  Engine::GameObject* bare = Box("Bare");
  // Ten units away, this box spans z from 9 to 11 and can't overlap the first door's, so moving
  // the thief to 10 touches only this one.
  bare->GetTransform().SetPosition({0, 0, 10});
  auto* bareDoor = bare->AddComponent<ExitDoor>();
  MoveTo(thief, 10);
  // Its doorAnimation was never set. The door still becomes inactive, so opening does not depend
  // on having a clip to play.
  EXPECT_FALSE(bareDoor->IsActive());
}

}  // namespace
