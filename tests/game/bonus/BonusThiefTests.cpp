// The bonus thief's hit: the turn to the target, the walk to it when the
// press came early, the kick time, the turn back and the walk on.
#include <gtest/gtest.h>

#include <cmath>

#include "BonusFixture.h"
#include "game/mechanics/bonus/Enemy_Bonus.h"

using namespace BonusTest;

namespace {

float Yaw(const Fixture& f) {
  float y = f.thief->visualTransform->LocalEulerAngles().y;
  return y > 180 ? y - 360 : y;
}

}  // namespace

TEST(BonusThief, PressInsideTheTargetVolumeTurnsHitsWaitsTurnsBackAndWalksOn) {
  Fixture f;
  f.Spawn(false);
  f.Walk(8);
  f.Walk(11);
  EXPECT_EQ(f.AnimatorTriggers(), (Strings{"walk"})) << "it walks through the stage";
  f.canvas->hitButton->Button_Click();
  f.Seconds(0.5f);
  EXPECT_EQ(f.AnimatorTriggers(), (Strings{"idle"})) << "stopped, turning: no hit yet";
  EXPECT_NEAR(Yaw(f), 45, 3) << "half way round to the target on its right, at 90 degrees a second";
  EXPECT_FALSE(f.StageNo(0).TrueKill().has_value());
  f.Seconds(0.6f);
  EXPECT_EQ(f.AnimatorTriggers(), (Strings{"hit"}));
  EXPECT_NEAR(Yaw(f), 90, 1);
  EXPECT_EQ(f.StageNo(0).TrueKill(), std::optional<bool>(true)) << "the target has its hit";
  f.Seconds(0.9f);  // the hit came at 1 s: kickTime, then half of the way back
  EXPECT_NEAR(Yaw(f), 45, 3) << "turning back after kickTime";
  EXPECT_TRUE(f.AnimatorTriggers().empty());
  f.Seconds(0.6f);
  EXPECT_NEAR(Yaw(f), 0, 1);
  EXPECT_EQ(f.AnimatorTriggers(), (Strings{"walk"})) << "back at rest it walks on";
  EXPECT_EQ(f.thief->moveModule_navMesh.Target(), f.StageNo(0).NextStagePosition());
  EXPECT_TRUE(f.thief->moveModule_navMesh.IsMove());
}

TEST(BonusThief, EarlyPressWalksToTheTargetAndHitsOnReachingIt) {
  Fixture f;
  f.Spawn(false);
  f.Walk(28);  // stage 2: the target stands 3 m ahead, 1.5 m to the right
  f.AnimatorTriggers();
  f.canvas->hitButton->Button_Click();
  f.Seconds(0.5f);
  Game::Bonus::Enemy_Bonus* target = f.StageNo(2).Enemy();
  EXPECT_NEAR(Yaw(f), std::atan2(1.5f, 3.0f) * 180 / 3.14159265f, 2) << "turned toward the target";
  EXPECT_TRUE(f.thief->IsGoingForTarget());
  EXPECT_EQ(f.thief->moveModule_navMesh.Target(), &target->GetTransform()) << "it walks to the target";
  EXPECT_EQ(f.AnimatorTriggers(), (Strings{"walk", "idle"})) << "stopped to turn, then walking";
  EXPECT_FALSE(target->IsDead());
  f.Walk(31);
  EXPECT_EQ(f.AnimatorTriggers(), (Strings{"idle", "hit"})) << "it stops on reaching the target's volume and hits";
  EXPECT_TRUE(target->IsDead());
  EXPECT_FALSE(f.thief->IsGoingForTarget());
  EXPECT_EQ(f.StageNo(2).TrueKill(), std::optional<bool>(false)) << "an innocent object: the wrong hit";
}
