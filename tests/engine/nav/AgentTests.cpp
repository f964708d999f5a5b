// Agents on the live mesh: binding, destinations, arrival, the stopped flag,
// disabling, warps, turning, obstacles, mesh swaps and creation order.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/nav/NavFixture.h"

using namespace NavTest;

namespace {

TEST(NavMeshAgent, DefaultsAreTheEngineRules) {
  NavMeshAgent a;
  EXPECT_FLOAT_EQ(a.radius, 0.5f);
  EXPECT_FLOAT_EQ(a.height, 2.0f);
  EXPECT_FLOAT_EQ(a.speed, 3.5f);
  EXPECT_FLOAT_EQ(a.angularSpeed, 120.0f);
  EXPECT_FLOAT_EQ(a.acceleration, 8.0f);
  EXPECT_FLOAT_EQ(a.stoppingDistance, 0.0f);
  EXPECT_TRUE(a.autoBraking);
}

TEST(NavMeshAgent, BindsWhenEnabledAndReachesAProjectedDestination) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {-5, 0, -5});
  EXPECT_TRUE(a->IsOnNavMesh());
  int arrivals = 0;
  a->Arrived.Subscribe([&] { ++arrivals; });
  // Above the floor: projected down onto it.
  ASSERT_TRUE(a->SetDestination({5, 1.5f, 4}));
  EXPECT_NEAR(a->Destination().y, 0, 0.25f);
  EXPECT_TRUE(a->HasPath());
  int frames = w.WalkUntilArrived(*a);
  EXPECT_FALSE(a->HasPath());
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(Flat(a->GetTransform().Position(), {5, 0, 4}), 1e-3f);
  EXPECT_FLOAT_EQ(a->RemainingDistance(), 0);
  // 13.45 m at 3.5 m/s takes at least 3.84 s; accelerating and braking at
  // 8 m/s² adds under half a second.
  EXPECT_GE(frames, static_cast<int>(13.45f / 3.5f * 60));
  EXPECT_LE(frames, static_cast<int>((13.45f / 3.5f + 0.6f) * 60));
  // It stands there afterwards.
  w.Frames(30);
  EXPECT_LT(Flat(a->GetTransform().Position(), {5, 0, 4}), 1e-3f);
  EXPECT_EQ(arrivals, 1);
}

TEST(NavMeshAgent, AcceleratesAndBrakesWithinItsAcceleration) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {-8, 0, 0});
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  float previous = 0, fastest = 0;
  Vector3 last = a->GetTransform().Position();
  for (int f = 0; f < 60 * 8 && a->HasPath(); ++f) {
    w.Frames(1);
    if (!a->HasPath()) break;  // the last centimetre is a placement, not a step
    Vector3 now = a->GetTransform().Position();
    float speed = Flat(now, last) / kFrame;
    EXPECT_LE(std::fabs(speed - previous) / kFrame, 8.0f * 1.15f) << "frame " << f;
    fastest = std::max(fastest, speed);
    previous = speed;
    last = now;
  }
  EXPECT_FALSE(a->HasPath());
  EXPECT_NEAR(fastest, 3.5f, 0.05f);
}

TEST(NavMeshAgent, SettingADestinationNeedsAnEnabledBoundAgent) {
  World w;
  NavMeshAgent* noMesh = w.Agent("NoMesh", {0, 0, 0});
  EXPECT_FALSE(noMesh->IsOnNavMesh());
  EXPECT_FALSE(noMesh->SetDestination({1, 0, 1}));
  Level("Level", {});
  // The new mesh binds it where it stands.
  EXPECT_TRUE(noMesh->IsOnNavMesh());
  noMesh->SetEnabled(false);
  EXPECT_FALSE(noMesh->IsOnNavMesh());
  EXPECT_FALSE(noMesh->SetDestination({1, 0, 1}));
  NavMeshAgent* far = w.Agent("Far", {0, 0, 50});
  EXPECT_FALSE(far->IsOnNavMesh());
  EXPECT_FALSE(far->SetDestination({1, 0, 1}));
  far->SetIsStopped(true);  // off the mesh, stopped: frames pass it by
  w.Frames(2);
  EXPECT_FALSE(far->IsOnNavMesh());
  far->SetIsStopped(false);
  // Put on the mesh by code, it binds there.
  far->GetTransform().SetPosition({2, 0, 2});
  w.Frames(1);
  EXPECT_TRUE(far->IsOnNavMesh());
  EXPECT_TRUE(far->SetDestination({1, 0, 1}));
}

TEST(NavMeshAgent, TurnsTowardItsMovementAtMostItsAngularSpeed) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {0, 0, 4});
  a->angularSpeed = 90;
  // Facing +Z, sent to -Z: a half turn takes two seconds at 90°/s.
  ASSERT_TRUE(a->SetDestination({0, 0, -8}));
  Quaternion last = a->GetTransform().Rotation();
  float largest = 0;
  for (int f = 0; f < 60; ++f) {
    w.Frames(1);
    Quaternion now = a->GetTransform().Rotation();
    largest = std::max(largest, Quaternion::Angle(last, now));
    last = now;
  }
  EXPECT_LE(largest, 90.0f * kFrame + 1e-3f);
  EXPECT_GT(largest, 90.0f * kFrame * 0.9f);
  // After one second, half-way round.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), last), 90.0f, 3.0f);
  w.Frames(70);
  Vector3 f = a->GetTransform().Forward();
  EXPECT_LT(f.z, -0.99f);
}

TEST(NavMeshAgent, StoppedHaltsAtOnceKeepsThePathAndResumes) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {-8, 0, 0});
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  w.Frames(60);
  ASSERT_GT(a->Velocity().Magnitude(), 3.0f);
  a->SetIsStopped(true);
  EXPECT_EQ(a->Velocity().Magnitude(), 0.0f);
  Vector3 at = a->GetTransform().Position();
  w.Frames(30);
  EXPECT_LT(Vector3::Distance(a->GetTransform().Position(), at), 1e-4f);
  EXPECT_EQ(a->Velocity().Magnitude(), 0.0f);
  EXPECT_TRUE(a->HasPath());
  EXPECT_TRUE(a->IsStopped());
  EXPECT_NEAR(a->RemainingDistance(), 8 - at.x, 1e-2);
  a->SetIsStopped(false);
  w.Frames(1);
  // Starting again from standing, within its acceleration.
  EXPECT_GT(a->Velocity().Magnitude(), 0.0f);
  EXPECT_LE(a->Velocity().Magnitude(), 8.0f * kFrame + 1e-3f);
  w.WalkUntilArrived(*a);
  EXPECT_LT(Flat(a->GetTransform().Position(), {8, 0, 0}), 1e-3f);
}

TEST(NavMeshAgent, DisabledItNeverMovesAndEnabledItRebindsWithoutAPath) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {-8, 0, 0});
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  w.Frames(30);
  a->SetEnabled(false);
  Vector3 at = a->GetTransform().Position();
  w.Frames(60);
  EXPECT_EQ(a->GetTransform().Position(), at);
  // Moved by code while disabled: it binds there.
  a->GetTransform().SetPosition({0, 0, 5});
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_FALSE(a->HasPath());
  w.Frames(60);
  EXPECT_LT(Flat(a->GetTransform().Position(), {0, 0, 5}), 1e-4f);
  // The object deactivated: the same.
  ASSERT_TRUE(a->SetDestination({8, 0, 5}));
  w.Frames(10);
  a->GetGameObject().SetActive(false);
  at = a->GetTransform().Position();
  w.Frames(30);
  EXPECT_EQ(a->GetTransform().Position(), at);
}

TEST(NavMeshAgent, MovingItsTransformWarpsItAndDropsThePath) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {-8, 0, 0});
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  w.Frames(30);
  a->GetTransform().SetPosition({0, 0, -6});
  w.Frames(1);
  EXPECT_LT(Flat(a->GetTransform().Position(), {0, 0, -6}), 1e-4f);
  EXPECT_FALSE(a->HasPath());
  EXPECT_EQ(a->Velocity().Magnitude(), 0.0f);
  w.Frames(60);
  EXPECT_LT(Flat(a->GetTransform().Position(), {0, 0, -6}), 1e-4f);
  // It walks on from there.
  ASSERT_TRUE(a->SetDestination({0, 0, 6}));
  w.WalkUntilArrived(*a);
  EXPECT_LT(Flat(a->GetTransform().Position(), {0, 0, 6}), 1e-3f);
}

TEST(NavMeshObstacle, AgentsPlanThroughItAndSteerAroundIt) {
  World w;
  Level("Level", {});
  GameObject* block = GameObject::Create("Block");
  block->GetTransform().SetPosition({0, 1, 0});
  NavMeshObstacle* obstacle = block->AddComponent<NavMeshObstacle>();
  obstacle->size = {1.5f, 2, 1.5f};
  NavMeshAgent* a = w.Agent("A", {-7, 0, 0.1f});
  ASSERT_TRUE(a->SetDestination({7, 0, 0}));
  w.Frames(1);
  // The path goes straight through: the obstacle cuts nothing.
  NavMeshPath path = a->CurrentPath();
  EXPECT_EQ(path.corners.size(), 2u);
  float closest = 100;
  for (int f = 0; f < 60 * 10 && a->HasPath(); ++f) {
    w.Frames(1);
    closest = std::min(closest, Flat(a->GetTransform().Position(), {0, 0, 0}));
  }
  EXPECT_FALSE(a->HasPath());
  EXPECT_LT(Flat(a->GetTransform().Position(), {7, 0, 0}), 1e-3f);
  // It kept (nearly) its radius clear of the obstacle's circle.
  EXPECT_GT(closest, obstacle->AvoidanceRadius() + 0.5f * 0.8f);

  // Without the obstacle the same walk passes through the middle.
  obstacle->SetEnabled(false);
  a->GetTransform().SetPosition({-7, 0, 0.1f});
  w.Frames(1);
  ASSERT_TRUE(a->SetDestination({7, 0, 0}));
  closest = 100;
  for (int f = 0; f < 60 * 10 && a->HasPath(); ++f) {
    w.Frames(1);
    closest = std::min(closest, Flat(a->GetTransform().Position(), {0, 0, 0}));
  }
  EXPECT_LT(closest, 0.2f);
}

TEST(NavMeshAgent, TwoAgentsWalkingHeadOnPassEachOther) {
  World w;
  Level("Level", {});
  NavMeshAgent* a = w.Agent("A", {-7, 0, 0});
  NavMeshAgent* b = w.Agent("B", {7, 0, 0.05f});
  ASSERT_TRUE(a->SetDestination({7, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-7, 0, 0}));
  float closest = 100;
  for (int f = 0; f < 60 * 12 && (a->HasPath() || b->HasPath()); ++f) {
    w.Frames(1);
    closest = std::min(closest, Flat(a->GetTransform().Position(), b->GetTransform().Position()));
  }
  EXPECT_FALSE(a->HasPath());
  EXPECT_FALSE(b->HasPath());
  EXPECT_LT(Flat(a->GetTransform().Position(), {7, 0, 0}), 1e-3f);
  EXPECT_LT(Flat(b->GetTransform().Position(), {-7, 0, 0}), 1e-3f);
  EXPECT_GT(closest, (a->radius + b->radius) * 0.8f);
}

TEST(NavMeshAgent, RebindsWhenTheLiveMeshIsSwapped) {
  World w;
  GameObject* small = Level("Small", {{0, 0, 0}, 10, 10});
  NavMeshAgent* a = w.Agent("A", {0, 0, 0});
  ASSERT_TRUE(a->IsOnNavMesh());
  // Off the small level: projected to its edge, not reached.
  ASSERT_TRUE(a->SetDestination({3, 0, 0}));
  EXPECT_FALSE(a->SetDestination({15, 0, 0}));

  // The next level loads (raised, wider), the old one unloads at the frame's end.
  GameObject* wide = Level("Wide", {{0, 0.5f, 0}, 40, 10});
  Destroy(small);
  w.Frames(1);
  EXPECT_EQ(w.nav.LiveMesh(), wide->GetComponent<NavMeshSurface>()->GetNavMesh().get());
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_FALSE(a->HasPath());  // rebinding drops the old path
  ASSERT_TRUE(a->SetDestination({15, 0, 0}));
  w.WalkUntilArrived(*a);
  EXPECT_LT(Flat(a->GetTransform().Position(), {15, 0, 0}), 1e-3f);
  EXPECT_NEAR(a->GetTransform().Position().y, 0.5f, 0.25f);

  // The last surface gone: no mesh, the agent is off it.
  Destroy(wide);
  w.Frames(1);
  EXPECT_EQ(w.nav.LiveMesh(), nullptr);
  EXPECT_FALSE(a->IsOnNavMesh());
}

// A watcher-like component listed before its object's agent: its creation
// hook finds the level's mesh and sends the agent walking.
struct SendOnCreation : Component {
  inline static bool sawMesh = false;
  inline static bool sent = false;
  void OnCreated() override {
    Runtime& rt = *GetGameObject().GetScene().GetRuntime();
    sawMesh = NavSystem::Of(rt).LiveMesh() != nullptr;
    sent = GetComponent<NavMeshAgent>()->SetDestination({6, 0, 6});
  }
};

TEST(NavMeshAgent, ALevelsMeshAndAgentsAreReadyForItsCreationHooks) {
  World w;
  SendOnCreation::sawMesh = SendOnCreation::sent = false;
  // The template: the watcher comes before the object with the surface.
  Scene holding("Templates");
  GameObject* level = GameObject::CreateIn(holding, "Level");
  GameObject* watcher = GameObject::CreateIn(holding, "Watcher", &level->GetTransform());
  watcher->GetTransform().SetPosition({-6, 0, -6});
  watcher->AddComponent<SendOnCreation>();
  watcher->AddComponent<NavMeshAgent>();
  GameObject* ground = GameObject::CreateIn(holding, "Ground", &level->GetTransform());
  Slab(&ground->GetTransform(), "Floor", {0, -0.25f, 0}, {20, 0.5f, 20}, &holding);
  ground->AddComponent<NavMeshSurface>();

  GameObject* copy = Instantiate(*level);
  EXPECT_TRUE(SendOnCreation::sawMesh);
  EXPECT_TRUE(SendOnCreation::sent);
  NavMeshAgent* agent = copy->GetTransform().Find("Watcher")->GetGameObject().GetComponent<NavMeshAgent>();
  w.WalkUntilArrived(*agent);
  EXPECT_LT(Flat(agent->GetTransform().Position(), {6, 0, 6}), 1e-3f);
}

TEST(NavMeshAgent, ADisabledAgentInATemplateDoesNotBindAtCreation) {
  World w;
  Level("Level", {});
  Scene holding("Templates");
  GameObject* t = GameObject::CreateIn(holding, "Thief");
  t->AddComponent<NavMeshAgent>()->SetEnabled(false);
  GameObject* copy = Instantiate(*t);
  NavMeshAgent* a = copy->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(a->IsOnNavMesh());
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsOnNavMesh());
}

}  // namespace

// An agent or an obstacle far wider than any level (a typo of 1e6 for 1.0)
// once sent the crowd's nearest-polygon search over millions of tiles at
// every bind: the game hung loading the scene. Such an agent stays off the
// mesh, saying so, and the others walk as usual.
TEST(NavMeshAgent, AnAgentTooWideForTheCrowdStaysOffTheMeshAndTheOthersWalk) {
  World w;
  Level("Level", {});
  NavMeshAgent* small = w.Agent("Small", {-5, 0, -5});
  NavMeshAgent* wide = w.Agent("Wide", {5, 0, 5});
  wide->SetEnabled(false);
  wide->radius = 1e6f;
  wide->SetEnabled(true);
  EXPECT_FALSE(wide->IsOnNavMesh());
  ASSERT_TRUE(small->IsOnNavMesh());
  ASSERT_TRUE(small->SetDestination({5, 0, -5}));
  w.WalkUntilArrived(*small);
  EXPECT_LT(Flat(small->GetTransform().Position(), {5, 0, -5}), 0.5f);
}
