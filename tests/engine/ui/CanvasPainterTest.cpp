/*
 * Steps a runtime and checks the quads its canvases leave in the screen draw list: their place,
 * order, colour and number. The fixture builds one canvas with one element; a test adds an Image
 * or Text to it, changes its settings and calls Frame to draw again. Helpers then reduce the quads
 * to an area, a bounding rectangle or those of one colour. Positions are screen pixels with y
 * growing upward. Frame returns a reference to the draw list, so quads needed after a later Frame
 * must be copied first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Camera.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

namespace {

// The sign of the sum depends on the winding, so the absolute value accepts both directions. A
// repeated corner adds nothing, as its cross product with itself is zero. For a 400 x 200
// rectangle the sum is 160000 and the area 80000.
float Area(const ScreenQuad& q) {
  // Shoelace over the four corners (a triangle repeats its last corner).
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    // The modulo joins the last corner back to the first, closing the outline.
    Vector2 p = q.corners[static_cast<size_t>(i)], n = q.corners[static_cast<size_t>((i + 1) % 4)];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

// An overlay canvas at the reference resolution (1 canvas unit = 1 pixel
// on a 1080 x 1920 screen) with one 400 x 200 element centred on (540, 960).
class CanvasPainterTest : public ::testing::Test {
 protected:
  // The types are registered and the screen sized before the first object is made. The runtime is
  // a member, so it already exists when these objects are created.
  void SetUp() override {
    RegisterCoreTypes();
    RegisterAssetTypes();
    RegisterUiTypes();
    Screen::SetSize(1080, 1920);
    RectTransform& root = RectTransform::NewObject("Canvas");
    canvas = root.GetGameObject().AddComponent<Canvas>();
    element = &RectTransform::NewObject("Element", &root);
    element->SetSizeDelta({400, 200});
  }
  // Each call advances the runtime by one frame, so settings changed since the last call show up
  // in the quads returned.
  const std::vector<ScreenQuad>& Frame() {
    rt.Step(1.0f / 60.0f);
    return ScreenDrawList::Of(rt).Quads();
  }
  static Rect Bounds(const std::vector<ScreenQuad>& quads) {
    // Inverted extremes, so the first quad replaces all four. With no quads they stay inverted, so
    // the result means something only for a list that isn't empty.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ScreenQuad& q : quads) {
      x0 = std::min(x0, q.rect.XMin()), y0 = std::min(y0, q.rect.YMin());
      x1 = std::max(x1, q.rect.XMax()), y1 = std::max(y1, q.rect.YMax());
    }
    return Rect::MinMax(x0, y0, x1, y1);
  }

  Runtime rt;
  Canvas* canvas = nullptr;
  RectTransform* element = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.5f);
  EXPECT_NEAR(got.y, want.y, 0.5f);
  EXPECT_NEAR(got.width, want.width, 0.5f);
  EXPECT_NEAR(got.height, want.height, 0.5f);
}

TEST_F(CanvasPainterTest, StripFillsDrawTheFilledPartOfTheRectangle) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect expected;  // screen pixels; the element spans 340..740 x 860..1060
  };
  // A quarter of 400 is 100 pixels: from the left it starts at 340, from the right at 740 - 100 =
  // 640. Half of 200 is 100: origin 0 fills up from 860, origin 1 takes the upper half from 960.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {340, 860, 100, 200}},
      {FillMethod::Horizontal, 1, 0.25f, {640, 860, 100, 200}},
      {FillMethod::Vertical, 0, 0.5f, {340, 860, 400, 100}},
      {FillMethod::Vertical, 1, 0.5f, {340, 960, 400, 100}},
  };
  // One image serves the whole table, so each case sets method, origin and amount anew.
  auto* image = element->GetGameObject().AddComponent<Image>();
  image->type = ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin));
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    const auto& quads = Frame();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].rect, c.expected);
    EXPECT_EQ(quads[0].texture, nullptr) << "no sprite: plain white";
  }
  image->SetFillAmount(0.0f);
  EXPECT_TRUE(Frame().empty()) << "an empty fill draws nothing";
}

TEST_F(CanvasPainterTest, RadialFillCoversItsShareOfTheRectangleOnTheRightSide) {
  auto* image = element->GetGameObject().AddComponent<Image>();
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  image->fillOrigin = 2;  // top
  image->fillClockwise = true;
  // The comparisons with 0.8f below are exact, which works because amount is copied from the same
  // literal.
  for (float amount : {0.25f, 0.5f, 0.8f}) {
    SCOPED_TRACE(amount);
    image->SetFillAmount(amount);
    const auto& quads = Frame();
    float area = 0;
    for (const ScreenQuad& q : quads) area += Area(q);
    // Equal angles do not sweep equal areas of a rectangle, except at
    // quarter turns; at 0.8 the sweep has passed three of them.
    if (amount != 0.8f) {
      // A quarter turn from the top covers the upper right 200 x 100, or 20000 of 80000; a half
      // turn covers the right half, 40000.
      EXPECT_NEAR(area, 400.0f * 200.0f * amount, 1.0f);
    } else {
      EXPECT_GT(area, 400.0f * 200.0f * 0.75f);
    }
    Rect b = Bounds(quads);
    // Up to half a turn nothing lies left of the centre at 540. At 0.8 the sweep is 288 degrees,
    // past the 270 at which it reaches the middle of the left edge, so the bounds extend to 340.
    EXPECT_NEAR(b.XMin(), amount <= 0.5f ? 540.0f : 340.0f, 0.5f) << "clockwise from the top fills the right first";
    EXPECT_NEAR(b.YMax(), 1060.0f, 0.5f);
  }
}

TEST_F(CanvasPainterTest, GroupAlphaMultipliesAndInactiveOrTransparentElementsAreSkipped) {
  auto* image = element->GetGameObject().AddComponent<Image>();
  image->SetColor(Color(1, 0, 0, 0.8f));
  // The group sits on the canvas object, above both images, and scales the parent's alpha to 0.8 *
  // 0.5 = 0.4.
  canvas->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  RectTransform& child = RectTransform::NewObject("Child", element);
  child.GetGameObject().AddComponent<Image>()->SetColor(Color::Blue());
  const auto& quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].color.a, 0.4f, 1e-4f);
  EXPECT_EQ(quads[1].color.b, 1.0f) << "children draw after their parent";
  // The child goes first: its own quad would otherwise remain when its parent's image turns
  // transparent below.
  child.GetGameObject().SetActive(false);
  EXPECT_EQ(Frame().size(), 1u);
  image->SetAlpha(0.0f);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(CanvasPainterTest, CameraCanvasElementsAppearWhereTheirRectanglesProject) {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  Camera* camera = camObject->AddComponent<Camera>();
  // Moved and turned away from the axes, so the expected place comes out only if the canvas
  // follows the camera's position and rotation.
  camObject->GetTransform().SetPosition({3, 2, -5});
  camObject->GetTransform().SetEulerAngles({10, 20, 0});
  canvas->SetRenderCamera(camera);
  canvas->SetPlaneDistance(10.0f);
  element->SetAnchoredPosition({-200, 300});
  element->GetGameObject().AddComponent<Image>();
  const auto& quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  ExpectRect(quads[0].rect, element->ScreenRect());
  // Although drawn through a camera, the offset of (-200, 300) still counts in pixels from the
  // screen centre, giving (340, 1260).
  EXPECT_NEAR(quads[0].rect.Center().x, 540.0f - 200.0f, 1.0f) << "the canvas fills the camera's view";
  EXPECT_NEAR(quads[0].rect.Center().y, 960.0f + 300.0f, 1.0f);
}

TEST_F(CanvasPainterTest, TextIsAlignedInItsRectangleAndFakeBoldDrawsTwice) {
  auto* text = element->GetGameObject().AddComponent<Text>();
  text->SetText("HEIST");
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleCenter;
  size_t plain = Frame().size();
  EXPECT_EQ(plain, 5u) << "one glyph quad per letter";
  Rect b = Bounds(Frame());
  EXPECT_NEAR(b.Center().x, 540.0f, 3.0f);
  EXPECT_NEAR(b.Center().y, 960.0f, 6.0f);
  // The letters must be shorter than the font size of 60 but more than half of it, which catches a
  // wrong scale without fixing the font's exact metrics.
  EXPECT_GT(b.height, 35.0f);
  EXPECT_LT(b.height, 60.0f);

  text->alignment = TextAnchor::UpperLeft;
  b = Bounds(Frame());
  // The left edge may be off by a few pixels, but the top must lie inside the rectangle, less than
  // 12 pixels below its upper edge.
  EXPECT_NEAR(b.XMin(), 340.0f, 5.0f);
  EXPECT_LE(b.YMax(), 1060.0f);
  EXPECT_GT(b.YMax(), 1060.0f - 12.0f);

  text->bold = true;
  EXPECT_EQ(Frame().size(), 2 * plain);
}

}  // namespace

namespace {

// The quads of `quads` drawn in `color` (alpha compared loosely).
std::vector<ScreenQuad> InColor(const std::vector<ScreenQuad>& quads, Color color) {
  // Alpha takes no part in the match, so a band faded by a group is still found by its colour.
  // Draw order is kept, which the checks on front() and on the shadow's stamps rely on.
  std::vector<ScreenQuad> out;
  for (const ScreenQuad& q : quads)
    if (std::fabs(q.color.r - color.r) + std::fabs(q.color.g - color.g) + std::fabs(q.color.b - color.b) < 1e-3f)
      out.push_back(q);
  return out;
}

TEST_F(CanvasPainterTest, ShadowThenOutlineAreDrawnUnderTheLettersAroundThem) {
  auto* text = element->GetGameObject().AddComponent<Text>();
  text->SetText("HEIST");
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleCenter;
  // The three differ in red (1, 0.1 and 0.2), so red alone tells the layers apart in the order
  // checks.
  const Color fill = Color::White(), band(0.1f, 0.1f, 0.3f), shade(0.2f, 0.0f, 0.0f, 0.5f);
  // Measured before any effect is set, as the base for the outline's and shadow's expected bounds.
  Rect letters = Bounds(Frame());
  text->outlineColor = band;
  text->outlineWidth = 4;  // canvas units = pixels here
  text->shadowColor = shade;
  text->shadowOffset = {6, -8};
  // A copy, since later calls to Frame redraw the list.
  const std::vector<ScreenQuad> quads = Frame();
  std::vector<ScreenQuad> shadow = InColor(quads, shade), outline = InColor(quads, band), fill5 = InColor(quads, fill);
  ASSERT_EQ(fill5.size(), 5u);
  ASSERT_FALSE(outline.empty());
  ASSERT_FALSE(shadow.empty());
  EXPECT_EQ(shadow.size(), outline.size()) << "the shadow has the outlined letters' shape";
  // Order: the shadow, the outline, then the letters on top.
  EXPECT_EQ(quads.front().color.r, shade.r);
  // The shadow takes the first shadow.size() places, so this index is the first quad of the
  // outline.
  EXPECT_EQ(quads[shadow.size()].color.r, band.r);
  EXPECT_EQ(quads.back().color, fill);
  // The outline adds 4 on each side, hence 8 to width and height. The shadow is that same shape
  // moved by (6, -8): -4 + 6 = 2 across and -4 - 8 = -12 down.
  ExpectRect(Bounds(outline), {letters.x - 4, letters.y - 4, letters.width + 8, letters.height + 8});
  ExpectRect(Bounds(shadow), {letters.x + 2, letters.y - 12, letters.width + 8, letters.height + 8});
  // A translucent shadow stays as translucent where all its stamps overlap.
  float clear = 1.0f;
  // Every fifth quad is the same letter in the next stamp. Multiplying what each lets through
  // gives what shows behind the whole stack, which must be half. Two stamps, for instance, would
  // need an alpha of about 0.293 each, as 0.707 * 0.707 = 0.5.
  for (size_t i = 0; i < shadow.size() / 5; ++i) clear *= 1.0f - shadow[i * 5].color.a;
  EXPECT_NEAR(1.0f - clear, 0.5f, 1e-3f);

  // A synthesised bold's two copies share one band, at least the width
  // around both of them.
  text->bold = true;
  std::vector<ScreenQuad> bold = Frame();
  Rect boldLetters = Bounds(InColor(bold, fill)), boldBand = Bounds(InColor(bold, band));
  // The sides must match the width to half a pixel, while above and below the band may reach
  // further; the 1e-3 there only absorbs rounding.
  EXPECT_NEAR(boldBand.XMin(), boldLetters.XMin() - 4, 0.5f);
  EXPECT_NEAR(boldBand.XMax(), boldLetters.XMax() + 4, 0.5f);
  EXPECT_LE(boldBand.YMin(), boldLetters.YMin() - 4 + 1e-3f);
  EXPECT_GE(boldBand.YMax(), boldLetters.YMax() + 4 - 1e-3f);
  text->bold = false;

  // Both scale with the canvas and fade with an enclosing group.
  auto* group = element->GetGameObject().AddComponent<CanvasGroup>();
  // Bold is off again by now, so the band must have as many quads as before: the fade shows in
  // alpha, not in the number of stamps.
  group->SetAlpha(0.5f);
  std::vector<ScreenQuad> faded = InColor(Frame(), band);
  ASSERT_EQ(faded.size(), outline.size());
  EXPECT_LT(faded.front().color.a, 0.5f);
  EXPECT_GT(faded.front().color.a, 0.0f);

  // No width and no offset: the letters alone.
  text->outlineWidth = 0;
  // Both have to be switched off, as the outline and the shadow each add quads of their own.
  text->shadowOffset = {0, 0};
  EXPECT_EQ(Frame().size(), 5u);
}

}  // namespace

namespace {

// A sliced image keeps its sprite's corners at the border's size and
// stretches the rest, on any size of rectangle.
TEST_F(CanvasPainterTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
  // The border reads left, bottom, right, top. The middle is then 400 - 40 - 40 = 320 wide and 200
  // - 48 - 40 = 112 high, starting at (380, 908).
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = "sprites/button.png";  // 96 x 96
  sprite->border = {40, 48, 40, 40};
  auto* image = element->GetGameObject().AddComponent<Image>();
  image->sprite = AssetRef<Sprite>(sprite);
  image->type = ImageType::Sliced;
  std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 9u);
  ExpectRect(Bounds(quads), {340, 860, 400, 200});
  // Bottom-left corner: 40 x 48 canvas units showing the sprite's 40 x 48 pixels.
  ExpectRect(quads[0].rect, {340, 860, 40, 48});
  // Corner 2 is the quad's upper right, where the slice ends: border pixels divided by the
  // texture's 96.
  EXPECT_NEAR(quads[0].cornerUvs[2].x, 40.0f / 96.0f, 1e-4f);
  EXPECT_NEAR(quads[0].cornerUvs[2].y, 48.0f / 96.0f, 1e-4f);
  // The middle stretches over what the borders leave.
  ExpectRect(quads[4].rect, {380, 908, 320, 112});
  // A rectangle smaller than the borders shrinks them to fit.
  element->SetSizeDelta({40, 44});
  quads = Frame();
  ASSERT_FALSE(quads.empty());
  ExpectRect(Bounds(quads), {520, 938, 40, 44});
  EXPECT_NEAR(quads[0].rect.width, 20.0f, 0.5f);
  EXPECT_NEAR(quads[0].rect.height, 44.0f * 48.0f / 88.0f, 0.5f);
}

}  // namespace
