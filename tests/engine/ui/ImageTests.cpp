/*
 * Checks what an Image computes for itself, without drawing a frame: the part a fill leaves
 * visible, the angles of a radial fill and the colour after its groups' alpha. UiFixture supplies
 * the canvas and boxes of known size, so the results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

TEST(Image, AFilledImageShowsItsAmount) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    Rect visible;  // in the 200 x 100 local rect around a centred pivot
  };
  // The local rectangle spans -100 to 100 by -50 to 50. A quarter of its width is 50, so a fill
  // from the right starts at 100 - 50 = 50. An empty fill keeps its corner and height and loses
  // only its width.
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
      {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
      {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
      {"vertical from the top", FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 50}},
      {"above 1 clamps to full", FillMethod::Horizontal, 0, 1.5f, {-100, -50, 200, 100}},
      {"below 0 clamps to empty", FillMethod::Horizontal, 0, -0.2f, {-100, -50, 0, 100}},
  };
  for (const Case& c : cases) {
    // A new fixture per case, so no fill setting carries over.
    UiFixture f;
    Image& img = f.Box("Bar", {540, 960}, {200, 100});
    img.type = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.SetFillAmount(c.amount);
    EXPECT_EQ(img.VisibleRect(), c.visible) << c.what;
  }
}

TEST(Image, RadialFillSweepsFromItsOrigin) {
  UiFixture f;
  Image& img = f.Box("Dial", {540, 960}, {100, 100});
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Radial360;
  img.fillOrigin = 2;  // top
  img.SetFillAmount(0.25f);
  float start = 0, sweep = 0;
  // The top lies at 90 degrees, counted anticlockwise, so a clockwise quarter is 0.25 * 360 with a
  // minus sign.
  img.RadialSweep(start, sweep);
  EXPECT_FLOAT_EQ(start, 90.0f);
  EXPECT_FLOAT_EQ(sweep, -90.0f);  // clockwise
  img.fillClockwise = false;
  img.RadialSweep(start, sweep);
  EXPECT_FLOAT_EQ(sweep, 90.0f);
  // The amount is still 0.25, but it counts only for filled images: this one shows whole.
  img.type = ImageType::Simple;
  EXPECT_EQ(img.VisibleRect(), (Rect{-50, -50, 100, 100}));
  img.RadialSweep(start, sweep);
  EXPECT_FLOAT_EQ(sweep, 360.0f);
}

TEST(Image, GroupAlphasMultiplyIntoTheDrawnColour) {
  UiFixture f;
  RectTransform& panel = f.Element("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* outer = panel.GetGameObject().AddComponent<CanvasGroup>();
  Image& img = f.Box("Icon", {100, 100}, {50, 50}, &panel);
  auto* inner = img.GetGameObject().AddComponent<CanvasGroup>();
  img.SetColor({1, 0, 0, 0.8f});
  outer->SetAlpha(0.5f);
  inner->SetAlpha(2.0f);  // clamped to 1
  // 0.8 * 0.5 * 1 = 0.4; an unclamped inner alpha of 2 would have given 0.8.
  EXPECT_FLOAT_EQ(img.DrawnColor().a, 0.4f);
  // A disabled group drops out of the product, leaving the image's own 0.8.
  outer->SetEnabled(false);
  EXPECT_FLOAT_EQ(img.DrawnColor().a, 0.8f);
}
