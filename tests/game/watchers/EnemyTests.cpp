// The watcher controller with all its real parts: a post of each kind on a
// navigation mesh, the thief's capsule moved through its view and body
// volumes with the forms a disguise gives it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WatcherFixture.h"
#include "engine/physics/SphereCollider.h"

using Game::Disguise::PlayerStatus;
using Game::Watchers::Enemy;
using Game::Watchers::EnemyMoveModule;
using Game::Watchers::SearchModule;
using Game::Watchers::TypeCreature;
using Strings = std::vector<std::string>;
using namespace WatcherTest;

namespace {

constexpr Engine::Vector3 kInView{0, 0, 5};
constexpr Engine::Vector3 kBehind{0, 0, -1};  // touching the body volume, outside the view

float Flat(Engine::Vector3 a, Engine::Vector3 b) { return EnemyMoveModule::Distance(a, b); }

// What each kind does, step by step.
struct KindRow {
  const char* kind;
  TypeCreature type;
  bool patrols;          // patrol wired and started, held in the turn-away, halted and resumed by a check
  bool angers;           // first sighting: stops and takes the "anger" trigger
  bool goesForTheThief;  // catch: walks to the thief after walkDelay, hits on touch, the thief dies
  const char* tap;       // the pulse of being put out of action
  bool knockedOut;       // ragdoll, stars, animator off
  bool catchesBone;      // the "catch" trigger
  bool rigFades;
};
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.kind; }

const KindRow kKinds[] = {
    {"People", TypeCreature::People, true, true, true, "tap Heavy", true, false, true},
    {"Dog", TypeCreature::Dog, true, true, true, "tap Medium", false, true, true},
    {"Camera", TypeCreature::Camera, false, false, false, "tap Success", false, false, false},
};

struct Kinds : testing::TestWithParam<KindRow>, World {
  // Legs the watcher's patrol has started.
  int legs = 0;
  std::vector<TypeCreature> found, caught;
  int dead = 0;
  void Follow(Enemy& watcher) {
    watcher.moveModule.OnWalkInCircles.Subscribe([this] { ++legs; });
    watcher.OnFindPlayer.Subscribe([this](TypeCreature t) { found.push_back(t); });
    watcher.OnReadyKillPlayer.Subscribe([this](TypeCreature t) { caught.push_back(t); });
    watcher.OnDead.Subscribe([this] { ++dead; });
  }
  int LegsDuring(float seconds) {
    const int before = legs;
    Seconds(seconds);
    return legs - before;
  }
};

TEST_P(Kinds, SearchCheckSightingAndCatchGoAsTheKindSays) {
  const KindRow& row = GetParam();
  int deaths = 0;
  thief->OnDeath.Subscribe([&] { ++deaths; });

  // Created: guards and dogs patrol at once, before any stage.
  Enemy* watcher = Post(row.kind, {0, 0, 0});
  ASSERT_NE(watcher, nullptr);
  Follow(*watcher);
  EXPECT_EQ(watcher->moveModule.IsWalk(), row.patrols);
  EXPECT_EQ(Took(*watcher, "walkInCircles"), row.patrols);
  EXPECT_EQ(LegsDuring(3) > 0, row.patrols) << "legs of the one-point patrol";
  EXPECT_FALSE(log.Contains("watcher Watcher:")) << "a complete template has nothing to complain about";

  // The stage starts: a turn-away, during which the patrol holds.
  watcher->StartSearch();
  EXPECT_TRUE(watcher->IsActive());
  EXPECT_TRUE(watcher->searchModule.IsTurnAway());
  if (row.patrols) {
    EXPECT_FALSE(watcher->moveModule.IsCanWalkInCircle());
  }
  Seconds(0.7f);  // the stay at the point is over: held at the gate
  EXPECT_EQ(LegsDuring(0.25f), 0);
  Seconds(3);
  EXPECT_FALSE(watcher->searchModule.IsTurnAway());
  if (row.patrols) {
    EXPECT_TRUE(watcher->moveModule.IsCanWalkInCircle());
  }
  EXPECT_EQ(LegsDuring(2) > 0, row.patrols) << "released when the turn-away ended";

  // A check halts the patrol; the thief turning invisible resumes it.
  ForgetTriggers(*watcher);
  Thief(kInView, PlayerStatus::Controversial, false);
  EXPECT_EQ(watcher->searchModule.Status(), SearchModule::StatusSearch::FoundSmth);
  EXPECT_TRUE(Took(*watcher, "surprise"));
  EXPECT_TRUE(Shown(*watcher, "Sus"));
  EXPECT_EQ(LegsDuring(0.6f), 0);
  Thief(kInView, PlayerStatus::Invisible, false);
  EXPECT_EQ(watcher->searchModule.Status(), SearchModule::StatusSearch::None);
  EXPECT_TRUE(Took(*watcher, "idle"));
  EXPECT_FALSE(Shown(*watcher, "Sus"));
  EXPECT_EQ(LegsDuring(1.5f) > 0, row.patrols);
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(caught.empty());

  // First sighting of the thief in human form.
  ForgetTriggers(*watcher);
  const int legsBefore = legs;
  Thief(kInView, PlayerStatus::Visible, true, 2);
  EXPECT_TRUE(Shown(*watcher, "Alarm"));
  EXPECT_EQ(Took(*watcher, "anger"), row.angers);
  EXPECT_FALSE(found.empty());
  for (TypeCreature t : found) EXPECT_EQ(t, row.type);
  if (row.angers) {
    EXPECT_FALSE(watcher->moveModule.IsWalk());
  }
  const Engine::Vector3 stoodAt = watcher->GetTransform().Position();

  // The catch, killPlayerDelay later.
  Frames(30);
  EXPECT_EQ(caught, std::vector<TypeCreature>{row.type});
  EXPECT_EQ(watcher->IsCanKillPlayer(), row.goesForTheThief);
  EXPECT_EQ(Took(*watcher, "walk"), row.goesForTheThief);
  EXPECT_EQ(legs, legsBefore) << "no patrol after the sighting";
  if (!row.goesForTheThief) {
    Seconds(3);
    EXPECT_LT(Flat(watcher->GetTransform().Position(), stoodAt), 1e-3f) << "a camera never moves";
    EXPECT_EQ(caught.size(), 1u);
    EXPECT_EQ(deaths, 0);
    return;
  }
  // The thief steps aside during walkDelay; then the watcher heads for where
  // it stands at the end of the delay, and does not follow it further.
  const Engine::Vector3 aside{1, 0, 4};
  Thief(aside, PlayerStatus::Visible, true);
  EXPECT_LT(Flat(watcher->GetTransform().Position(), stoodAt), 1e-3f) << "it waits first";
  Seconds(0.5f);
  EXPECT_LT(Flat(watcher->moveModule.navMeshAgent->Destination(), aside), 0.05f);
  thief->GetTransform().SetPosition({1.3f, 0, 4});
  Frames(10);
  EXPECT_LT(Flat(watcher->moveModule.navMeshAgent->Destination(), aside), 0.05f);
  EXPECT_FLOAT_EQ(watcher->moveModule.navMeshAgent->speed, 3.5f);

  // It reaches the thief: the strike, and the thief dies stikeBlowDelay later.
  for (int i = 0; i < 600 && caught.size() < 2; ++i) Frames(1);
  ASSERT_EQ(caught.size(), 2u) << "raised again on the touch";
  EXPECT_TRUE(Took(*watcher, "hit"));
  EXPECT_FALSE(watcher->IsActive());
  Seconds(0.3f);
  EXPECT_EQ(deaths, 0);
  Seconds(0.15f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(dead, 0);
}

TEST_P(Kinds, AThiefInHumanFormTouchingItFromOutsideItsViewPutsItOutOfAction) {
  const KindRow& row = GetParam();
  Strings order;
  thief->OnKillEnemy.Subscribe([&](Enemy* e) { order.push_back(e ? "KillEneny " + e->GetGameObject().Name() : "null"); });
  Enemy* watcher = Post(row.kind, {0, 0, 0});
  ASSERT_NE(watcher, nullptr);
  Follow(*watcher);
  watcher->OnDead.Subscribe([&] { order.push_back("OnDead"); });

  // Before its stage a touch does nothing.
  Thief(kBehind, PlayerStatus::Visible, true);
  EXPECT_TRUE(order.empty());
  Thief(World::kFar, PlayerStatus::Visible, true);

  watcher->StartSearch();
  Seconds(0.5f);
  ForgetTriggers(*watcher);
  Thief(kBehind, PlayerStatus::Visible, true);
  EXPECT_EQ(order, (Strings{"OnDead", "KillEneny Watcher"}));
  EXPECT_TRUE(found.empty()) << "touched from outside the view";
  EXPECT_TRUE(caught.empty());
  EXPECT_FALSE(watcher->IsActive());
  EXPECT_FALSE(watcher->searchModule.fieldOfView->GetGameObject().ActiveSelf()) << "the view is switched off";
  EXPECT_FALSE(watcher->moveModule.IsWalk());
  const int legsThen = legs;

  Engine::Rig* rig = watcher->GetTransform().Find("Rig")->GetGameObject().GetComponent<Engine::Rig>();
  auto* limb = watcher->GetTransform().Find("Limb")->GetGameObject().GetComponent<Engine::Rigidbody>();
  EXPECT_EQ(log.Count(row.tap), row.type == TypeCreature::Camera ? 1u : 0u) << "a camera goes off at once";
  Seconds(0.4f);
  EXPECT_FALSE(Shown(*watcher, "Stars"));
  Seconds(0.2f);  // deathDelay / jumpDelay
  EXPECT_EQ(log.Count(row.tap), 1u);
  EXPECT_EQ(Shown(*watcher, "Stars"), row.knockedOut);
  EXPECT_EQ(!limb->IsKinematic(), row.knockedOut);
  EXPECT_EQ(limb->GetGameObject().GetComponent<Engine::SphereCollider>()->Enabled(), row.knockedOut)
      << "the limb's collider comes on with the ragdoll";
  EXPECT_EQ(!watcher->visualModule.selfAnimator->Enabled(), row.knockedOut);
  EXPECT_EQ(Took(*watcher, "catch"), row.catchesBone);
  Seconds(0.6f);  // the rig fade
  EXPECT_FLOAT_EQ(rig->weight, row.rigFades ? 0.0f : 1.0f);

  // A second touch is ignored, and the watcher stays put.
  Thief(World::kFar, PlayerStatus::Visible, true);
  Thief(kBehind, PlayerStatus::Visible, true);
  Seconds(2);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(legs, legsThen);
}

INSTANTIATE_TEST_SUITE_P(Watchers, Kinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindRow>& info) { return std::string(info.param.kind); });

struct Guard : testing::Test, World {
  Enemy* watcher = nullptr;
  int dead = 0;
  void SetUp() override {
    watcher = Post("People", {0, 0, 0});
    ASSERT_NE(watcher, nullptr);
    watcher->OnDead.Subscribe([this] { ++dead; });
    watcher->StartSearch();
    Seconds(0.5f);
  }
};

TEST_F(Guard, AnInvisibleThiefTouchingChangesNothingUntilItTurnsHumanWhileStillTouching) {
  Thief(kBehind, PlayerStatus::Invisible, false, 30);
  EXPECT_EQ(dead, 0);
  EXPECT_TRUE(watcher->IsActive());
  // The touch test's line: not active, Invisible, not touching, not going for it, disguised.
  EXPECT_TRUE(log.Contains("False                 True                  False     (True && True)"));

  // Still inside: the status change alone re-runs the touch test.
  thief->SetPlayerStatus(PlayerStatus::Visible, true);
  EXPECT_EQ(dead, 1) << "at once, on the status change";
  EXPECT_FALSE(watcher->IsActive());
}

TEST_F(Guard, AFormChangeAfterTheThiefLeftTheBodyDoesNothing) {
  Thief(kBehind, PlayerStatus::Controversial, false);
  Thief(World::kFar, PlayerStatus::Controversial, false);
  thief->SetPlayerStatus(PlayerStatus::Visible, true);
  EXPECT_EQ(dead, 0) << "not touching any more";
  EXPECT_TRUE(log.Contains("False                 False                  True     (True && False)"));
}

}  // namespace

namespace {

TEST(BareWatcher, SaysWhatIsMissingAndStillRunsItsStage) {
  World w;
  Engine::GameObject* go = Engine::GameObject::Create("Lonely");
  go->SetActive(false);
  auto* watcher = go->AddComponent<Enemy>();
  watcher->moveModule.isWalkInCircles = true;
  watcher->moveModule.walkingPoints.emplace_back();  // a point without a position
  go->SetActive(true);
  EXPECT_TRUE(w.log.Contains("watcher Lonely: has no body volume (triggerModule)"));
  EXPECT_TRUE(w.log.Contains("watcher Lonely: stikeBlowDelay is not set"));
  EXPECT_TRUE(w.log.Contains("the watcher Lonely patrols but has no navigation agent"));
  EXPECT_FALSE(watcher->moveModule.IsWalk());

  watcher->StartSearch();
  w.Seconds(1);
  EXPECT_TRUE(watcher->IsActive());
  EXPECT_FALSE(watcher->searchModule.IsTurnAway()) << "a turn-away without a point still ends";
  EXPECT_TRUE(watcher->moveModule.IsCanWalkInCircle());

  // With an agent the patrol starts, and stops at the point it cannot find.
  go->AddComponent<Engine::NavMeshAgent>();
  watcher->moveModule.navMeshAgent = go->GetComponent<Engine::NavMeshAgent>();
  watcher->moveModule.WalkInCircles();
  EXPECT_TRUE(w.log.Contains("the patrol of Lonely stops: patrol point 0 has no position"));
  EXPECT_FALSE(watcher->moveModule.IsWalk());
}

}  // namespace
