/*
 * Runs the interface tween shortcuts frame by frame and checks their midpoint, their end values
 * and a kill by target.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

using namespace Engine;

TEST(UiTweens, FillColourAndAlphaReachTheirEndsAndStopWithTheirTarget) {
  UiTest::UiFixture ui;
  Image& image = ui.Box("Bar", {540, 960}, {100, 20});
  image.type = ImageType::Filled;
  image.SetFillAmount(0);
  CanvasGroup* group = image.GetGameObject().AddComponent<CanvasGroup>();
  // Linear easing makes half the time give half the fill.
  FillTo(image, 1.0f, 0.5f).WithEase(Ease::Linear);
  FadeTo(*group, 0.0f, 0.5f);
  ColorTo(image, Color::Red(), 0.5f);
  ui.runtime.RunFrames(15);  // 0.25 s
  EXPECT_NEAR(image.FillAmount(), 0.5f, 0.02f);
  // 35 frames in total, about 0.58 s, which is past the 0.5 s end.
  ui.runtime.RunFrames(20);
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(image.GetColor(), Color::Red());

  // Killing by target stops a shortcut where it stands.
  FadeTo(image, 0.0f, 1.0f);
  ui.runtime.RunFrames(10);
  float alpha = image.Alpha();
  // Only the new fade counts; the finished fill and colour tweens on this image do not.
  EXPECT_EQ(Tweens().KillTarget(image), 1);
  ui.runtime.RunFrames(10);
  EXPECT_FLOAT_EQ(image.Alpha(), alpha);
  EXPECT_GT(alpha, 0.0f);
}
