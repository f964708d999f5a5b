// The controls scene as content: loaded with the game's types, a finger drag
// across the screen reaches all three modules through the authored fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/fx/LineRenderer.h"
#include "game/GameTypes.h"
#include "game/controls/ControlsDemo.h"

TEST(ControlsScene, ADragAcrossTheScreenShiftsTheGliderAndTurnsTheRoller) {
  Engine::Runtime rt;
  Engine::Screen::SetSize(720, 1280);
  Game::RegisterAllTypes();
  Engine::LogCapture log;
  ASSERT_TRUE(Engine::SceneAsset::Load(rt.Get<Engine::AssetDatabase>(), "scenes/Controls.json", rt.GetScene()));
  const float step = rt.GetTime().fixedDeltaTime;
  rt.RunFrames(10, step);
  Engine::Scene& scene = rt.GetScene();
  Engine::Transform& glider = scene.Find("Glider/Body")->GetTransform();
  Engine::Transform& roller = scene.Find("Roller")->GetTransform();
  // No trip back to the start (and to heading 0) during the test.
  scene.Find("ControlsDemo")->GetComponent<Game::Controls::ControlsDemo>()->arenaRadius = 100;
  EXPECT_EQ(scene.Find("AimLine")->GetComponent<Engine::LineRenderer>()->PositionCount(), 16);
  EXPECT_GT(scene.Find("Glider")->GetTransform().Position().x, -4.0f) << "the glider is under way";
  EXPECT_EQ(glider.LocalPosition().x, 0.0f);

  // A drag to the right in steps of 20 pixels.
  Engine::PointerInput& pointer = rt.Get<Engine::PointerInput>();
  pointer.Press({300, 640});
  rt.RunFrames(1, step);
  for (int i = 1; i <= 6; ++i) {
    pointer.Move({300.0f + 20.0f * static_cast<float>(i), 640});
    rt.RunFrames(1, step);
  }
  rt.RunFrames(30, step);  // the last steps' eases end
  // Five 20-pixel steps (0.02 units a pixel) after the one that starts the drag.
  EXPECT_NEAR(glider.LocalPosition().x, 5 * 20 * 0.02f, 1e-3f);
  float yaw = roller.EulerAngles().y;
  EXPECT_NEAR(yaw, 20.0f, 0.5f) << "the latest drag step's 20 degrees";
  pointer.Release({420, 640});
  rt.RunFrames(60, step);
  yaw = roller.EulerAngles().y;
  EXPECT_LT(std::min(yaw, 360 - yaw), 0.5f) << "back to heading 0 after the drag";
  EXPECT_FALSE(log.Contains("ControlsDemo:"));
}
