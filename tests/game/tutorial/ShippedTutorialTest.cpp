// The shipped tutorial (mechanics/TutorialMechanic.json with levels/Tutorial1.json),
// spawned by the real life-cycle module on a first launch: its authoring
// values make the script play out as it should, since the code trusts them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ServiceHub.h"
#include "engine/render/CameraPath.h"
#include "engine/render/VirtualCamera.h"
#include "game/GameTypes.h"
#include "game/autoplay/TutorialTactic.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/tutorial/SelectSkinScreen.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"
#include "game/mechanics/tutorial/TutorialEnemy.h"
#include "game/mechanics/tutorial/TutorialLevel.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"
#include "game/mechanics/tutorial/TutorialPlayerController.h"
#include "game/mechanics/tutorial/TutorialStage.h"

namespace {

using Game::Tutorial::TutorialPlayerController;

// Only the scene is made up for the test. The tutorial prefab is the path of the shipped file, so
// an edit to that file changes what every test below sees.
constexpr const char* kScene = R"({"kind": "scene", "objects": [
    {"name": "Light"}, {"name": "Mechanics"},
    {"name": "Game", "components": [{"type": "GlobalGameController", "fields": {
        "lightTransform": "Light",
        "mainWithBonusMechanicModule": {"baseMechanicPosition": "Mechanics",
          "tutorialMechanicPrefab": "mechanics/TutorialMechanic.json",
          "mainMechanicPrefab": "mechanics/MainMechanic.json",
          "bonusMechanicPrefab": "mechanics/BonusMechanic.json"}}}]}]})";

// The walk of the thief once the tutorial starts: 50 m along +z from its
// spot, on the centre line x = 0 (it drifts there in the first metres).
constexpr float kWalk = 50;

// The preference store starts empty, which is what makes this a first launch. The order of the
// members matters: prefs takes the store declared above it, and the runtime comes after the
// services, so it is destroyed before them. The two raw pointers lead to objects spawned by the
// runtime and are valid only while it lives.
struct ShippedTutorial : testing::Test {
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  Engine::Platform::ScopedPreferences prefs{store};
  std::shared_ptr<Engine::Platform::LocalProgressManager> progress = std::make_shared<Engine::Platform::LocalProgressManager>();
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::Runtime runtime;
  Game::Tutorial::TutorialMechanic* tutorial = nullptr;
  Game::Tutorial::TutorialLevel* level = nullptr;

  // The services go in before the scene is loaded, so that the controller meets them from its
  // first frame. A failed ASSERT in here makes the test body be skipped, so the tests use tutorial
  // and level without checking them again.
  void SetUp() override {
    Game::RegisterAllTypes();
    Engine::Platform::ServiceHub::Install(progress);
    Engine::Platform::Haptics::Install(haptics);
    runtime.Get<Engine::AssetDatabase>().AddMemoryFile("scenes/TutorialTest.json", kScene);
    ASSERT_TRUE(Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), "scenes/TutorialTest.json", runtime.GetScene()));
    runtime.RunFrames(2, 1.0f / 60);
    // The mechanic is asked for only after the two frames in which it is spawned. The cast gives
    // null both when there is no mechanic and when another kind was spawned, so one check covers
    // both.
    tutorial = dynamic_cast<Game::Tutorial::TutorialMechanic*>(
        Game::GlobalGameController::InstObj()->mainWithBonusMechanicModule.CurrentMechanic());
    ASSERT_NE(tutorial, nullptr) << "a first launch spawns the tutorial";
    level = dynamic_cast<Game::Tutorial::TutorialLevel*>(tutorial->CurrentLevel());
    ASSERT_NE(level, nullptr);
  }
  // The hub and the haptics outlive a single test, so they are cleared here to keep this test's
  // recorders out of the next one. The fixture's members, the runtime among them, still exist at
  // this point.
  void TearDown() override {
    Engine::Platform::ServiceHub::Install(nullptr);
    Engine::Platform::Haptics::Install(nullptr);
  }
  // The trigger volume with `tag` in the level; null when none.
  const Engine::BoxCollider* Volume(const std::string& tag, Engine::GameObject& root) {
    // Tag and trigger box must sit on the same object. A tagged object without such a box does not
    // end the search: its children are still looked at, depth first, and the first match wins.
    if (root.CompareTag(tag))
      if (auto* box = root.GetComponent<Engine::BoxCollider>(); box && box->isTrigger) return box;
    for (Engine::Transform* child : root.GetTransform().Children())
      if (const Engine::BoxCollider* found = Volume(tag, child->GetGameObject())) return found;
    return nullptr;
  }
  // The distance along the walk from `spot` at which it first enters `box`; -1 when it never does.
  static float WalkReaches(Engine::Vector3 spot, const Engine::BoxCollider& box) {
    // Samples the walk every 5 cm, so the result can lie up to one step past the true edge, and a
    // volume thinner than a step could be passed over. For an unrotated box 6 deep whose centre is
    // 8 m ahead, the result is about 5.
    for (float d = 0; d <= kWalk; d += 0.05f) {
      // The point, 1 m above the ground on the centre line, is taken into the box's own space,
      // which accounts for any rotation or scale of the objects above it. With the centre
      // subtracted, comparing against half the size is enough; a point on the border counts as
      // inside.
      Engine::Vector3 p = box.GetTransform().InverseTransformPoint({0, 1, spot.z + d}) - box.center;
      if (std::abs(p.x) <= box.size.x / 2 && std::abs(p.y) <= box.size.y / 2 && std::abs(p.z) <= box.size.z / 2) return d;
    }
    // Zero cannot mean "never", since it is the answer for a spot that already lies in the box.
    return -1;
  }
};

TEST_F(ShippedTutorial, TheWalkFromEitherSpotEntersTheSpeedZoneTheStageAndThenTheFinish) {
  Engine::GameObject& root = level->GetGameObject();
  const Engine::BoxCollider* zone = Volume("SpeedUp", root);
  const Engine::BoxCollider* stage = Volume("Stage", root);
  const Engine::BoxCollider* finish = Volume("Finish", root);
  ASSERT_TRUE(zone && stage && finish);
  ASSERT_EQ(level->stages.size(), 1u);
  // The listed stage must be the component on the object that carries the trigger volume, not one
  // elsewhere in the level.
  EXPECT_EQ(level->stages[0].Get(), stage->GetGameObject().GetComponent<Game::Tutorial::TutorialStage>());
  ASSERT_EQ(tutorial->playerControllers.size(), 2u);
  for (const auto& character : tutorial->playerControllers) {
    ASSERT_TRUE(character && character->selectedPosition);
    const Engine::Vector3 spot = character->selectedPosition->Position();
    SCOPED_TRACE(character->GetGameObject().Name());
    // Only the spot's z enters these distances, because the walk is sampled on x = 0. Both
    // characters are measured, as their spots may differ in z.
    const float toZone = WalkReaches(spot, *zone), toStage = WalkReaches(spot, *stage), toFinish = WalkReaches(spot, *finish);
    // Zero is allowed, for a spot already in the zone; the -1 of a zone never reached is not. The
    // next check then rules out -1 for the stage as well.
    EXPECT_GE(toZone, 0);
    EXPECT_GT(toStage, toZone);
    // The script stops the thief firstDelay after it enters the stage; it
    // must still stand in the stage then (at its fastest, 8 m/s in the zone).
    EXPECT_GT(toFinish, toStage + level->stages[0]->firstDelay * 8) << "the finish within the stage's first steps";
    // A finish that is never met gives -1 and fails the check above too; this one names that cause
    // in its message.
    EXPECT_GT(toFinish, 0) << "the finish lies beyond the 50 m walk";
  }
}

TEST_F(ShippedTutorial, TheGuardFallsAfterTheThiefsHit) {
  Game::Tutorial::TutorialEnemy* guard = level->stages[0]->enemy.Get();
  ASSERT_NE(guard, nullptr);
  // The count is exact, so giving the guard another limb, or taking one away, means changing this
  // number as well.
  EXPECT_EQ(guard->ragdoll.size(), 7u);
  for (const auto& body : guard->ragdoll) {
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKinematic()) << "a ragdoll body stands kinematic until the fall";
    // Standing inside the stage's volume, a limb's collider would be tested every physics step.
    for (const Engine::Collider* c : body->GetGameObject().GetComponents<Engine::Collider>())
      EXPECT_FALSE(c->Enabled()) << body->GetGameObject().Name() << "'s collider is off until the fall";
  }
  // All five references are checked together before the first of them is followed on the next
  // line.
  ASSERT_TRUE(guard->stars && guard->baseRotateHead && guard->headAnimation && guard->playerPosition && guard->endPosition);
  EXPECT_FALSE(guard->stars->ActiveSelf());
  for (const auto& character : tutorial->playerControllers) {
    SCOPED_TRACE(character->GetGameObject().Name());
    // Ties together values authored on two different actors: the thief's delay plus its turn must
    // end before the guard's ragdoll takes over. With a delay of 0.5 s and a turn of 0.2 s, for
    // instance, the guard would have to wait longer than 0.7 s.
    EXPECT_LT(character->hitDelay + character->rotateDuration, guard->enableRagdollDelay);
    EXPECT_GT(character->hitTime, 0);
  }
}

TEST_F(ShippedTutorial, SkinZeroIsTheMaleThiefAndOneTheFemaleOneWithTheirButtons) {
  // A part that does not exist counts as not shown. Each part is asked for on both characters,
  // expected on one and not on the other, so a renamed part still fails a check.
  auto shown = [](const TutorialPlayerController& c, const char* part) {
    Engine::Transform* t = c.GetTransform().Find(std::string("Body/Pelvis/Torso/") + part);
    return t && t->GetGameObject().ActiveSelf();
  };
  // The position in playerControllers is the skin number, so reordering that list in the prefab
  // would swap the thieves.
  const TutorialPlayerController& male = *tutorial->playerControllers[0];
  const TutorialPlayerController& female = *tutorial->playerControllers[1];
  EXPECT_TRUE(shown(male, "Shoulders") && shown(male, "Head/ShortHair"));
  EXPECT_FALSE(shown(male, "Waist") || shown(male, "Head/Ponytail"));
  EXPECT_TRUE(shown(female, "Waist") && shown(female, "Head/Ponytail"));
  EXPECT_FALSE(shown(female, "Shoulders") || shown(female, "Head/ShortHair"));

  auto* canvas = dynamic_cast<Game::Tutorial::TutorialCanvas*>(tutorial->MechanicCanvas());
  ASSERT_NE(canvas, nullptr);
  auto* skins = dynamic_cast<Game::Tutorial::SelectSkinScreen*>(canvas->firstStartScreen.Get());
  ASSERT_NE(skins, nullptr) << "the tutorial opens on the skin screen";
  // Looks the buttons up with the autoplay tactic's own search, so a screen that passes here is
  // also one the tactic can find its way on.
  for (int index : {0, 1}) EXPECT_NE(Game::Autoplay::TutorialTactic::SkinButton(skins->GetGameObject(), index), nullptr) << index;
  ASSERT_TRUE(skins->buttonSelectSkin);
  EXPECT_FALSE(skins->buttonSelectSkin->ActiveSelf()) << "apply shows with the first choice";
}

TEST_F(ShippedTutorial, TheClipsTheCodeNamesAreThere) {
  auto* canvas = dynamic_cast<Game::Tutorial::TutorialCanvas*>(tutorial->MechanicCanvas());
  ASSERT_TRUE(canvas && canvas->proccessAnimation && canvas->clickedButton);
  // The names are put together as text, "ProccessStep_1" to "ProccessStep_4", so the clips have to
  // keep this exact spelling, double c included.
  for (int step = 1; step <= 4; ++step)
    EXPECT_TRUE(canvas->proccessAnimation->HasClip("ProccessStep_" + std::to_string(step))) << step;
  // The screen's clips are looked for in a player on the screen's own object, not in the canvas's
  // player checked above.
  auto* skinPlayer = canvas->firstStartScreen->GetGameObject().GetComponent<Engine::ClipPlayer>();
  ASSERT_NE(skinPlayer, nullptr);
  EXPECT_TRUE(skinPlayer->HasClip("StartStart"));
  EXPECT_TRUE(skinPlayer->HasClip("GenderEnd"));
}

TEST_F(ShippedTutorial, TheFlyInEndsBehindTheChosenThiefOnItsTrack) {
  for (const auto& character : tutorial->playerControllers) {
    SCOPED_TRACE(character->GetGameObject().Name());
    Engine::VirtualCamera* first = character->firstCamera.Get();
    ASSERT_TRUE(first && first->path && character->virtualCamera);
    // Exactly one of the character's two cameras is on at the start; having both on would leave it
    // open which one shows the skin choice.
    EXPECT_TRUE(first->Enabled()) << "the skin choice is seen through it";
    EXPECT_FALSE(character->virtualCamera->Enabled()) << "the walking camera waits for the fly-in";
    const Engine::CameraPath& track = *first->path;
    // Normalize returns a position on the track unchanged, so any difference means that the
    // authored end lies off the track. If the track ended at 3, an end of 3.5 would not come back
    // as 3.5.
    EXPECT_FLOAT_EQ(track.Normalize(character->endDollyPosition), character->endDollyPosition) << "clamped short of its end";
    const Engine::Vector3 end = track.EvaluatePosition(character->endDollyPosition);
    const Engine::Vector3 spot = character->selectedPosition->Position();
    // The walk runs along +z, so behind means a smaller z. For a spot at z = 2 the camera has to
    // stop short of z = -2.
    EXPECT_LT(end.z, spot.z - 4) << "behind the thief";
    // This is a height in the world, not above the spot, so it relies on the thief standing near y
    // = 0.
    EXPECT_GT(end.y, 4) << "above it";
  }
}

}  // namespace
