// The shipped main levels and the disguise mechanic template, loaded from the
// content folder by the real life-cycle module: every level is a real level
// whose route the thief can walk, and whose targets lead it on from volume to
// volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/platform/HapticPlugin.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ServiceHub.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicCanvas.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/ProccessLevel_v2.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/StageHandler.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/TriggerModule.h"
#include "game/ui/StartScreenUI.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/EnemyFieldOfView.h"

namespace {

using Game::Disguise::MainMechanic;
using Game::Disguise::MainMechanicCanvas;
using Game::Disguise::MainMechanicLevel;
using Game::Disguise::PlayerStatus;
using Game::Disguise::Stage;
using Game::Watchers::TypeCreature;

// The game scene with the disguise mechanic as its main mechanic.
constexpr const char* kScene = R"({"kind": "scene", "objects": [
    {"name": "Light"}, {"name": "Mechanics"},
    {"name": "Game", "components": [{"type": "GlobalGameController", "fields": {
        "lightTransform": "Light",
        "mainWithBonusMechanicModule": {"baseMechanicPosition": "Mechanics",
          "tutorialMechanicPrefab": "mechanics/TutorialMechanic.json",
          "mainMechanicPrefab": "mechanics/MainMechanic.json",
          "bonusMechanicPrefab": "mechanics/BonusMechanic.json"}}}]}]})";

// Selects one shipped level by its saved position and gives the name expected there.
struct LevelCase {
  int group;
  // Zero-based within the group, so index 0 of group 0 is Park1.
  int index;
  // Compared with the spawned level's object name and also used as the test's suffix.
  const char* name;
};

// Member order matters: prefs is built from store, and since members are destroyed in reverse, the
// runtime goes first while the preferences are still in place.
struct MainLevels : testing::Test {
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  Engine::Platform::ScopedPreferences prefs{store};
  std::shared_ptr<Engine::Platform::LocalProgressManager> progress = std::make_shared<Engine::Platform::LocalProgressManager>();
  std::shared_ptr<Engine::Platform::RecordingHaptics> haptics = std::make_shared<Engine::Platform::RecordingHaptics>();
  Engine::Runtime runtime;

  MainLevels() {
    // The scene and the templates refer to components by type name, so registration comes before
    // any load.
    Game::RegisterAllTypes();
    Engine::Platform::ServiceHub::Install(progress);
    Engine::Platform::Haptics::Install(haptics);
    runtime.Get<Engine::AssetDatabase>().AddMemoryFile("scenes/LevelsTest.json", kScene);
  }
  // This body runs before the members are destroyed, so the static service and haptics slots are
  // emptied before the runtime goes down.
  ~MainLevels() override {
    Engine::Platform::ServiceHub::Install(nullptr);
    Engine::Platform::Haptics::Install(nullptr);
  }

  // Starts the game past the tutorial at level `index` of group `group`.
  void Spawn(int group, int index) {
    // The three values are stored before the scene loads because they decide what the mechanic
    // module spawns as it starts.
    store->SetInt("LC_IsFirstLaunch", 0);
    store->SetInt("LevelGroupNumber", group);
    store->SetInt("LevelPrefabNumber", index);
    // A fatal failure here leaves only Spawn, not the calling test, so callers check Mechanic()
    // before they go on.
    ASSERT_TRUE(Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), "scenes/LevelsTest.json", runtime.GetScene()));
    // Gives the scene's components two frames to start and spawn the mechanic and its level.
    runtime.RunFrames(2, 1.0f / 60);
  }
  // Gives null when the current mechanic is of another type, for example if the tutorial had been
  // spawned.
  MainMechanic* Mechanic() {
    return dynamic_cast<MainMechanic*>(Game::GlobalGameController::InstObj()->mainWithBonusMechanicModule.CurrentMechanic());
  }
  MainMechanicLevel* Level() { return Mechanic() ? dynamic_cast<MainMechanicLevel*>(Mechanic()->CurrentLevel()) : nullptr; }
  // Dereferences the mechanic without a check, so it may be called only after Mechanic() was found
  // non-null.
  Engine::Transform* MechanicPart(const char* path) { return Mechanic()->GetTransform().Find(path); }
};

// Whether `point` lies inside the box collider (in its object's space).
bool Inside(const Engine::BoxCollider& box, Engine::Vector3 point) {
  // Working in the box's own space makes the comparison with half the size hold for a rotated box
  // too. Points exactly on a face count as inside.
  Engine::Vector3 p = box.GetTransform().InverseTransformPoint(point) - box.center;
  return std::abs(p.x) <= box.size.x / 2 && std::abs(p.y) <= box.size.y / 2 && std::abs(p.z) <= box.size.z / 2;
}

// Whether the walk along `path` passes through the trigger volume `box` (sampled every 10 cm, 1 m up).
bool WalkEnters(const Engine::NavMeshPath& path, const Engine::BoxCollider& box) {
  // Starts with the second corner, since each pass covers the segment that ends there. A path with
  // fewer than two corners has no segment and enters nothing.
  for (size_t i = 1; i < path.corners.size(); ++i) {
    Engine::Vector3 a = path.corners[i - 1], b = path.corners[i];
    // At least one step keeps the division below defined when two corners coincide. The count is
    // cut to a whole number: 0.35 m gives 3 steps of about 12 cm.
    int steps = std::max(1, static_cast<int>(Engine::Vector3::Distance(a, b) / 0.1f));
    for (int s = 0; s <= steps; ++s)
      if (Inside(box, Engine::Vector3::Lerp(a, b, static_cast<float>(s) / steps) + Engine::Vector3{0, 1, 0})) return true;
  }
  return false;
}

// Whether `point` lies within the reach of the view volume's fan (its mesh: apex at the origin, along +z).
bool InView(const Engine::ConvexMeshCollider& view, Engine::Vector3 point) {
  // Reach and opening are derived from the mesh itself, ignoring height. A farthest edge with
  // corners at x = -3 and 3, z = 4 would give a range of 5 and a half angle of about 37 degrees.
  // The apex has z = 0 and is left out of the angle.
  float range = 0, halfAngle = 0;
  for (Engine::Vector3 v : view.mesh.Get()->positions) {
    range = std::max(range, std::sqrt(v.x * v.x + v.z * v.z));
    if (v.z > 0) halfAngle = std::max(halfAngle, std::atan2(std::abs(v.x), v.z));
  }
  // The point is brought into the view's own space, so the watcher's position and heading are
  // already accounted for. Points level with or behind the apex are rejected by the z test.
  Engine::Vector3 p = view.GetTransform().InverseTransformPoint(point);
  return std::sqrt(p.x * p.x + p.z * p.z) <= range && p.z > 0 && std::atan2(std::abs(p.x), p.z) <= halfAngle;
}

// Returns null both when the object has no box and when its box is solid, so a non-null result is
// known to be a trigger.
const Engine::BoxCollider* TriggerOn(const Engine::GameObject& go) {
  auto* box = go.GetComponent<Engine::BoxCollider>();
  return box && box->isTrigger ? box : nullptr;
}

// The parameter is added here rather than in MainLevels, so the tests below that need no level
// case can use the same fixture.
struct EachMainLevel : MainLevels, testing::WithParamInterface<LevelCase> {};

// Follows the thief's whole way through one level: the finish and the mesh first, then the leg
// into the first stage, then each stage with its watcher, its options and the leg onward. Fatal
// assertions guard pointers and lists that later lines use; the others let one run report several
// faults of a level.
TEST_P(EachMainLevel, IsARealLevelWhoseRouteLeadsTheThiefFromVolumeToVolume) {
  const LevelCase c = GetParam();
  Spawn(c.group, c.index);
  ASSERT_NE(Mechanic(), nullptr) << "the disguise mechanic is spawned";
  MainMechanicLevel* level = Level();
  ASSERT_NE(level, nullptr) << c.name << " is a MainMechanicLevel";
  EXPECT_EQ(level->GetGameObject().Name(), c.name);
  ASSERT_GE(level->StagesCount(), 1);
  ASSERT_LE(level->StagesCount(), 4);

  // The finish: one volume tagged "Finish", the end point behind it.
  std::vector<const Engine::BoxCollider*> finishes;
  for (auto* box : level->GetGameObject().GetComponentsInChildren<Engine::BoxCollider>())
    if (box->GetGameObject().CompareTag("Finish") && box->isTrigger) finishes.push_back(box);
  // Exactly one is required because the last stage's onward leg is tested against the first entry.
  ASSERT_EQ(finishes.size(), 1u);
  ASSERT_NE(level->EndPoint(), nullptr);

  // The navigation mesh was built with the level and reaches from the start to the finish.
  auto* surface = level->GetGameObject().GetComponent<Engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->GetNavMesh(), nullptr);
  const Engine::NavMesh& mesh = *surface->GetNavMesh();
  // StartPosition is where the walk begins; StartPoint, used further down, is the first target the
  // thief heads for.
  Engine::Vector3 start = MechanicPart("StartPosition")->Position();
  Engine::NavMeshPath route;
  // Getting a path and the path being complete are checked separately, and only the first is
  // needed to go on.
  ASSERT_TRUE(mesh.CalculatePath(start, level->EndPoint()->Position(), route));
  EXPECT_TRUE(route.complete) << "the route reaches the finish";

  // Collected once for the whole level, since every leg is tested against all of the zones.
  std::vector<const Engine::BoxCollider*> speedZones;
  for (auto* box : level->GetGameObject().GetComponentsInChildren<Engine::BoxCollider>())
    if (box->GetGameObject().CompareTag("SpeedUp") && box->isTrigger) speedZones.push_back(box);

  // The thief's first target lies past the first stage's volume.
  Engine::NavMeshPath walk;
  ASSERT_TRUE(mesh.CalculatePath(start, MechanicPart("StartPoint")->Position(), walk));
  EXPECT_TRUE(walk.complete);
  ASSERT_NE(level->stages[0].Get(), nullptr);
  EXPECT_TRUE(WalkEnters(walk, *TriggerOn(level->stages[0]->GetGameObject()))) << "the start point is beyond stage 1's volume";
  // With an empty list any_of is false, so a level without speed zones fails here as well.
  EXPECT_TRUE(std::any_of(speedZones.begin(), speedZones.end(), [&](const Engine::BoxCollider* zone) { return WalkEnters(walk, *zone); }))
      << "the way into the first stage crosses a speed zone";

  for (int i = 0; i < level->StagesCount(); ++i) {
    SCOPED_TRACE("stage " + std::to_string(i + 1));
    Stage* stage = level->stages[static_cast<size_t>(i)].Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->GetGameObject().CompareTag("Stage"));
    const Engine::BoxCollider* volume = TriggerOn(stage->GetGameObject());
    ASSERT_NE(volume, nullptr) << "the stage is its own trigger volume";

    // Its watcher stands in the widening, inside the volume.
    Game::Watchers::Enemy* watcher = stage->enemy.Get();
    ASSERT_NE(watcher, nullptr);
    // Raised by 1 m, the same height at which walks are sampled, so the test does not hinge on the
    // volume's lower face.
    EXPECT_TRUE(Inside(*volume, watcher->GetTransform().Position() + Engine::Vector3{0, 1, 0}));
    // Looking back along the route, it sees the place where a thief who stops on entering stands.
    const Game::Watchers::EnemyFieldOfView* view = watcher->searchModule.fieldOfView.Get();
    ASSERT_NE(view, nullptr);
    auto* fan = view->GetGameObject().GetComponent<Engine::ConvexMeshCollider>();
    ASSERT_TRUE(fan && fan->mesh.Get());
    // The middle of the volume's near face, seen along the stage's forward axis. With a centre at
    // z 4 and a length of 8 it lies at local z 0, and the thief is then assumed to stop 1 m
    // further in.
    Engine::Vector3 entry = stage->GetTransform().TransformPoint(volume->center - Engine::Vector3{0, 0, volume->size.z / 2});
    EXPECT_TRUE(InView(*fan, entry + stage->GetTransform().Forward() * 1.0f)) << "a thief stopping on entry is in view";
    // Cameras are exempt because they do not walk; the other watchers must have mesh within 0.3 m
    // of where they stand.
    if (watcher->TypeCreature() != TypeCreature::Camera) {
      Engine::Vector3 onMesh;
      EXPECT_TRUE(mesh.SamplePosition(watcher->GetTransform().Position(), 0.3f, onMesh)) << "a walking watcher stands on the mesh";
    }
    // Point names count stages from one, so index 0 looks for Stage1PatrolPoint1 and
    // Stage1TurnAwayPoint1.
    std::string name = "Stage" + std::to_string(i + 1);
    for (const std::string& point : {name + "PatrolPoint1", name + "TurnAwayPoint1"}) {
      Engine::Transform* p = level->GetTransform().Find(point);
      ASSERT_NE(p, nullptr) << point;
      EXPECT_EQ(p->Parent(), &level->GetTransform()) << point << " is a child of the level";
    }

    // Its options: one picker button each, an icon each, and one that makes the thief invisible.
    ASSERT_GE(stage->stageObjects.size(), 2u);
    ASSERT_NE(stage->buttonsTemplatePrefab.Get(), nullptr);
    auto* picker = stage->buttonsTemplatePrefab.Get()->Root().GetComponent<Game::Disguise::ProcessTemplate>();
    ASSERT_NE(picker, nullptr);
    // The picker has to match the option list in length, so no option lacks a button and no button
    // lacks an option.
    EXPECT_EQ(picker->buttons.size(), stage->stageObjects.size());
    int invisible = 0;
    for (const auto& option : stage->stageObjects) {
      EXPECT_NE(option.TransformationObject().TransformationObject(), nullptr) << option.Name();
      EXPECT_NE(option.TransformationObjectIcon().sprite.Get(), nullptr) << option.Name();
      // The comparison adds 1 for each option that hides the thief; with none, the stage would
      // offer no way to become invisible.
      invisible += option.TransformationObject().TransformationChangedStatus() == PlayerStatus::Invisible;
    }
    EXPECT_GE(invisible, 1);

    // Its target lies past the next volume the thief has to reach.
    ASSERT_NE(stage->nextStagePosition.Get(), nullptr);
    // In a level with two stages, index 0 is tested against the second stage's volume and index 1
    // against the finish.
    const Engine::BoxCollider* next = i + 1 < level->StagesCount()
                                          ? TriggerOn(level->stages[static_cast<size_t>(i + 1)]->GetGameObject())
                                          : finishes[0];
    ASSERT_NE(next, nullptr);
    Engine::NavMeshPath onward;
    // The leg is measured from the stage's own position, not from the spot where the thief
    // stopped.
    ASSERT_TRUE(mesh.CalculatePath(stage->GetTransform().Position(), stage->nextStagePosition->Position(), onward));
    EXPECT_TRUE(onward.complete);
    EXPECT_TRUE(WalkEnters(onward, *next)) << "walking to the target enters the next volume";
    // Needed beside the walk test, which a target lying inside the volume would also pass.
    EXPECT_FALSE(Inside(*next, stage->nextStagePosition->Position() + Engine::Vector3{0, 1, 0}))
        << "the target is beyond the next volume, not in it";
    EXPECT_TRUE(std::any_of(speedZones.begin(), speedZones.end(), [&](const Engine::BoxCollider* zone) { return WalkEnters(onward, *zone); }))
        << "the way on from the stage crosses a speed zone";
  }
}

// The numbers must agree with the order of the mechanic's level groups; a swapped level shows up
// as a name mismatch in the test.
INSTANTIATE_TEST_SUITE_P(Shipped, EachMainLevel,
                         testing::Values(LevelCase{0, 0, "Park1"}, LevelCase{0, 1, "Park2"}, LevelCase{0, 2, "Park3"},
                                         LevelCase{0, 3, "Park4"}, LevelCase{1, 0, "Warehouse1"},
                                         LevelCase{1, 1, "Warehouse2"}, LevelCase{1, 2, "Warehouse3"},
                                         LevelCase{1, 3, "Warehouse4"}, LevelCase{2, 0, "Museum1"},
                                         LevelCase{2, 1, "Museum2"}, LevelCase{2, 2, "Museum3"},
                                         LevelCase{2, 3, "Museum4"}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// Plays the opening of the first level instead of only inspecting it: the spawned parts are
// checked first, then the thief is set walking and frames run until a stage reports the entry.
TEST_F(MainLevels, TheMechanicTemplateSpawnsPark1AndItsThiefWalksIntoTheFirstStage) {
  Spawn(0, 0);
  MainMechanic* mechanic = Mechanic();
  ASSERT_NE(mechanic, nullptr);
  auto* canvas = dynamic_cast<MainMechanicCanvas*>(mechanic->MechanicCanvas());
  ASSERT_NE(canvas, nullptr) << "the mechanic's canvas is a MainMechanicCanvas";
  ASSERT_NE(mechanic->player.Get(), nullptr) << "the thief";
  MainMechanicLevel* level = Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetGameObject().Name(), "Park1");
  ASSERT_EQ(level->StagesCount(), 2);
  EXPECT_EQ(level->stages[0]->enemy->TypeCreature(), TypeCreature::People) << "a guard first";
  EXPECT_EQ(level->stages[1]->enemy->TypeCreature(), TypeCreature::Dog) << "then a dog";
  EXPECT_EQ(level->moneyFromComplete, 100);

  // The route bar came in with the level and shows this level and the next.
  ASSERT_NE(canvas->levelProcess.Get(), nullptr);
  // The bar counts from one, so saved index 0 is shown as level 1 with level 2 next.
  EXPECT_EQ(canvas->levelProcess->currLevelText->GetText(), "1");
  EXPECT_EQ(canvas->levelProcess->nextLevelText->GetText(), "2");
  ASSERT_NE(canvas->proccessAnimation.Get(), nullptr);
  EXPECT_TRUE(canvas->proccessAnimation->IsPlaying("ProccessStart"));

  // Tapped in, the thief walks from its start into the first stage, which shows its picker.
  auto* triggers = mechanic->player->GetGameObject().GetComponent<Game::Player::TriggerModule>();
  ASSERT_NE(triggers, nullptr);
  std::vector<Game::Disguise::StageHandler*> entered;
  // Subscribed before the walk begins, so that the first entry cannot be missed.
  triggers->OnStageEnter.Subscribe([&](Game::Disguise::StageHandler& h) { entered.push_back(&h); });
  // Hiding the start button stands in for the player's tap and sets the thief off.
  canvas->mainStartScreen->HideButton();
  // Runs at most 600 frames of 1/60 s and stops at the first entry, so a thief that gets stuck
  // ends in a failed count and not in an endless loop.
  for (int frame = 0; frame < 10 * 60 && entered.empty(); ++frame) runtime.RunFrames(1, 1.0f / 60);
  ASSERT_EQ(entered.size(), 1u) << "the thief reaches the first stage within 10 s";
  // The handler is matched to the stage through the next position both refer to, which shows that
  // it was the first stage that was entered.
  EXPECT_EQ(entered[0]->NextStagePosition(), level->stages[0]->nextStagePosition.Get());
  // Read only after the entry, because entering the stage is what brings its picker up.
  Game::Disguise::ProcessTemplate* picker = level->stages[0]->ButtonSpawnTemplate();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTransform().Parent(), canvas->baseButtonTemplate.Get()) << "the picker row sits in the canvas's picker place";
  EXPECT_EQ(picker->buttons.size(), 3u);
}

// What a level's watchers are: which kinds stand in its stages and whether any of them patrols.
struct Watchers {
  int guards = 0, dogs = 0, cameras = 0, patrolling = 0, stages = 0;
};

Watchers WatchersOf(const MainMechanicLevel& level) {
  Watchers w;
  w.stages = level.StagesCount();
  for (const auto& stage : level.stages) {
    // An empty stage slot or a stage without a watcher is skipped here but still counted in the
    // number of stages.
    const Game::Watchers::Enemy* watcher = stage.Get() ? stage->enemy.Get() : nullptr;
    if (!watcher) continue;
    switch (watcher->TypeCreature()) {
      case TypeCreature::People: ++w.guards; break;
      case TypeCreature::Dog: ++w.dogs; break;
      case TypeCreature::Camera: ++w.cameras; break;
      default: break;
    }
    // Adds 1 only when walking in circles is switched on and there are at least two points; with a
    // single point the watcher has nowhere to walk to.
    w.patrolling += watcher->moveModule.IsWalkInCircles() && watcher->moveModule.walkingPoints.size() > 1;
  }
  return w;
}

// Each group climbs the same way: standing watchers led by a guard; then dogs and cameras; then mixed watchers
// that patrol, with no fewer stages as the group goes on; and the rewards grow from group to group.
TEST_F(MainLevels, EachGroupStartsWithGuardsThenDogsAndCamerasThenMixedPatrols) {
  constexpr const char* kGroups[] = {"Park", "Warehouse", "Museum"};
  // Kept across groups, while the stage count and the group's reward start afresh in each.
  // Starting from 0, it also requires the first group to pay something.
  int previousReward = 0;
  for (int group = 0; group < 3; ++group) {
    int previousStages = 0, reward = 0;
    for (int index = 0; index < 4; ++index) {
      SCOPED_TRACE("group " + std::to_string(group) + ", level " + std::to_string(index + 1));
      const std::string name = std::string(kGroups[group]) + std::to_string(index + 1);
      auto file = runtime.Get<Engine::AssetDatabase>().Load<Engine::Template>("levels/" + name + ".json");
      ASSERT_NE(file, nullptr) << name;
      Engine::GameObject* copy = file->Instantiate();
      // A failed instantiation becomes a null level, so the assertion below covers both that and a
      // missing component.
      MainMechanicLevel* level = copy ? copy->GetComponent<MainMechanicLevel>() : nullptr;
      ASSERT_NE(level, nullptr) << name;
      Watchers w = WatchersOf(*level);
      if (index == 0) {
        EXPECT_EQ(level->stages.front()->enemy->TypeCreature(), TypeCreature::People) << "a guard first";
        EXPECT_EQ(w.cameras, 0) << "no cameras yet";
        EXPECT_EQ(w.patrolling, 0) << "standing still";
      } else if (index == 1) {
        EXPECT_EQ(w.guards, 0);
        EXPECT_GE(w.dogs, 1);
        EXPECT_GE(w.cameras, 1);
      } else {
        // Each comparison contributes 0 or 1, so 3 means that all three kinds are present. Two
        // guards and a dog without a camera give 2 and fail.
        EXPECT_GE((w.guards > 0) + (w.dogs > 0) + (w.cameras > 0), 3) << "mixed watchers";
        EXPECT_GE(w.patrolling, 2) << "walking ones patrol";
      }
      EXPECT_GE(w.stages, previousStages) << "no fewer stages than the level before";
      previousStages = w.stages;
      // The group's first level sets the reward; the comparison below then holds trivially for it
      // and binds the other three.
      if (index == 0) reward = level->moneyFromComplete;
      EXPECT_EQ(level->moneyFromComplete, reward) << "one reward per group";
      // The copy is removed and a frame is run before the next level is created, so the levels do
      // not pile up in one scene.
      Engine::Destroy(copy);
      runtime.RunFrames(1, 1.0f / 60);
    }
    EXPECT_GT(reward, previousReward) << "later groups pay more";
    if (group == 0) {
      EXPECT_EQ(reward, 100);
    }
    previousReward = reward;
  }
}

}  // namespace
