// The aim line: the trajectory's points against the ballistic formula, and
// the refresh loop between StartAim and StopAim.
#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"
#include "game/controls/AimModule.h"
#include "tests/game/controls/ControlsFixture.h"

using Engine::Quaternion;
using Engine::Vector3;
using Game::Player::Module::AimModule;

namespace {

// Gives an AimModule a real line renderer and a spawner transform, then reads back the points it
// writes. One test calls ShowTrajectory directly and compares the points with the ballistic
// formula; the other starts the aim and steps frames to see the line follow the spawner until
// StopAim clears it. The stepped runtime is the first member, so it is built before the objects
// below it and destroyed after them.
class Aim : public ::testing::Test {
 protected:
  ControlsTest::Steps s;
  Engine::LineRenderer* line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
  Engine::Transform& spawner = Engine::GameObject::Create("Spawner")->GetTransform();
  AimModule aim;

  void SetUp() override {
    aim.lineRenderer = line;
    aim.bulletSpawner = &spawner;
  }
};

}  // namespace

TEST_F(Aim, ShowTrajectoryPlacesEachPointWhereTheProjectileIsAfterAccurateTimesISeconds) {
  spawner.SetPosition({1, 2, 3});
  spawner.SetRotation(Quaternion::Euler(-30, 20, 0));
  aim.Init(12);
  struct Case {
    const char* what;
    Vector3 gravity;
  };
  // The second gravity also pulls along x, so a line that assumed a fixed or purely vertical
  // gravity would fail.
  for (Case c : {Case{"the default gravity", {0, -9.81f, 0}}, Case{"the world's own gravity", {1, -3, 0}}}) {
    s.world.SetGravity(c.gravity);
    aim.ShowTrajectory();
    ASSERT_EQ(line->PositionCount(), 100) << c.what;
    const Vector3 v = spawner.Forward() * 12.0f;
    for (int i = 0; i < 100; ++i) {
      const float t = 0.1f * static_cast<float>(i);
      const Vector3 expected = Vector3(1, 2, 3) + v * t + c.gravity * (0.5f * t * t);
      ASSERT_LT(Vector3::Distance(line->GetPosition(i), expected), 1e-3f) << c.what << ", point " << i;
    }
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3)) << "the first point is the launch";
  }
  // 100 points 0.1 s apart: the last one is 9.9 s into the flight.
  s.world.SetGravity({0, -9.81f, 0});
  // With launch speed 0 just the fall remains, 9.81 * 9.9 * 9.9 / 2 = 480.74 units below the
  // start. The tolerance is wider because floats are coarser at that size.
  aim.Init(0);
  aim.ShowTrajectory();
  EXPECT_NEAR(line->GetPosition(99).y, 2 - 9.81f * 9.9f * 9.9f / 2, 1e-2f);
}

TEST_F(Aim, StartAimRefreshesTheLineEveryPhysicsStepUntilStopAim) {
  aim.linePoint = 5;
  aim.Init(4);
  aim.StartAim();
  EXPECT_EQ(line->PositionCount(), 5);
  s.Frames(1);
  // Point 1 is at t = 0.1: forward 4 * 0.1 = 0.4, down 9.81 * 0.1 * 0.1 / 2 = 9.81 * 0.005.
  EXPECT_LT(Vector3::Distance(line->GetPosition(1), Vector3(0, -9.81f * 0.005f, 0.4f)), 1e-5f);
  spawner.SetPosition({0, 1, 0});
  s.Frames(1);
  EXPECT_EQ(line->GetPosition(0), Vector3(0, 1, 0)) << "follows the spawner at the next step";

  aim.StartAim();  // again: still one refresh loop
  EXPECT_EQ(s.tweens.Count(), 1u);

  aim.StopAim();
  EXPECT_EQ(line->PositionCount(), 0);
  EXPECT_EQ(s.tweens.Count(), 0u);
  // Further steps would draw the points again if a refresh loop had survived StopAim.
  s.Frames(2);
  EXPECT_EQ(line->PositionCount(), 0);
}
