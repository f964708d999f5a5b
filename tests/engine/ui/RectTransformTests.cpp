#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {
void ExpectRect(const Rect& got, const Rect& want, const char* what, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.width, want.width, tolerance) << what;
  EXPECT_NEAR(got.height, want.height, tolerance) << what;
}
}  // namespace

TEST(RectTransform, AnchorsAndPivotsGiveTheRightRectsAtTwoScreenSizes) {
  struct Case {
    int width, height;
    Rect corner, stretch;            // canvas units
    Rect cornerPixels;               // screen pixels
  };
  const Case cases[] = {
      {1080, 1920, {860, 1790, 200, 100}, {20, 0, 1040, 960}, {860, 1790, 200, 100}},
      {540, 960, {860, 1790, 200, 100}, {20, 0, 1040, 960}, {430, 895, 100, 50}},
      // A taller phone keeps the width: the canvas grows to 1080 x 2400 units.
      {1080, 2400, {860, 2270, 200, 100}, {20, 0, 1040, 1200}, {860, 2270, 200, 100}},
  };
  for (const Case& c : cases) {
    UiFixture f;  // laid out at 1080 x 1920, then resized
    // Pinned to the top right corner by its top right point.
    RectTransform& corner = f.Element("Corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
    // Stretched over the bottom half, 20 units in from each side.
    RectTransform& stretch = f.Element("Stretch", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 0}, {0, 0});
    f.Step();
    Screen::SetSize(c.width, c.height);
    f.Step();
    ExpectRect(corner.CanvasRect(), c.corner, "corner, canvas units");
    ExpectRect(stretch.CanvasRect(), c.stretch, "stretch, canvas units");
    ExpectRect(corner.ScreenRect(), c.cornerPixels, "corner, pixels");
    EXPECT_NEAR(corner.AnchoredPosition().x, -20.0f, 0.01f);
    EXPECT_NEAR(corner.AnchoredPosition().y, -30.0f, 0.01f);
  }
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
  UiFixture f;
  RectTransform& e = f.Element("E", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100});
  e.SetPosition(e.Position() + Vector3{50, 0, 0});  // a tween or a world move
  EXPECT_NEAR(e.AnchoredPosition().x, 150.0f, 0.01f);
  f.Step();
  ExpectRect(e.CanvasRect(), {100, 50, 100, 100}, "after layout");
}

TEST(RectTransform, ResizingAParentKeepsItsChildrenAnchoredAtOnce) {
  UiFixture f;
  RectTransform& panel = f.Element("Panel", {0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100});
  RectTransform& close = f.Element("Close", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}, &panel);
  RectTransform& body = f.Element("Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, &panel);
  RectTransform& icon = f.Element("Icon", {1, 0}, {1, 0}, {1, 0}, {10, 10}, {0, 0}, &body);
  panel.SetSizeDelta({600, 300});
  ExpectRect(close.CanvasRect(), {650, 350, 50, 50}, "pinned top right");
  ExpectRect(body.CanvasRect(), {110, 110, 580, 280}, "stretched");
  ExpectRect(icon.CanvasRect(), {680, 110, 10, 10}, "grandchild pinned to the stretched body");
  panel.SetPivot({0.5f, 0.5f});
  // The panel now hangs by its centre at (100, 100); the button stays in its corner.
  ExpectRect(close.CanvasRect(), {350, 200, 50, 50}, "after a pivot change");
}

TEST(RectTransform, ACopyUnderAnotherParentKeepsItsAnchoredPosition) {
  UiFixture f;
  RectTransform& small = f.Element("Small", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
  RectTransform& big = f.Element("Big", {0, 0}, {0, 0}, {0, 0}, {800, 800}, {0, 0});
  RectTransform& badge = f.Element("Badge", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, &small);
  GameObject* copy = Instantiate(badge.GetGameObject(), &big);
  auto* rt = dynamic_cast<RectTransform*>(&copy->GetTransform());
  ASSERT_NE(rt, nullptr);
  ExpectRect(rt->CanvasRect(), {740, 740, 50, 50}, "copy in the big parent");
}

// The layout pass skips elements whose anchor reference cannot have moved.
// A change above the parent (here the parent goes into a larger panel, so its
// stretched rectangle grows) must still move the element at the next pass,
// and passes with no change must not undo a move made by code.
TEST(RectTransform, ALayoutPassFollowsChangesAboveTheParentAndLeavesMovedElementsAlone) {
  UiFixture f;
  RectTransform& small = f.Element("Small", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
  RectTransform& big = f.Element("Big", {0, 0}, {0, 0}, {0, 0}, {800, 800}, {0, 0});
  RectTransform& fill = f.Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &small);
  RectTransform& badge = f.Element("Badge", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}, &fill);
  f.Step();
  ExpectRect(badge.CanvasRect(), {150, 150, 50, 50}, "in the small panel");
  // The fill keeps its local position (100, 100) and now spans -300..500.
  fill.SetParent(&big, false);
  f.Step();
  ExpectRect(badge.CanvasRect(), {450, 450, 50, 50}, "pinned to the grown parent's corner");
  badge.SetPosition(badge.Position() + Vector3{-100, 0, 0});
  f.Step();
  f.Step();
  ExpectRect(badge.CanvasRect(), {350, 450, 50, 50}, "moved by code, unchanged by the passes");
}

TEST(Canvas, ACameraCanvasIsAPlaneFillingTheViewAtItsDistance) {
  UiFixture f;
  GameObject* camObject = GameObject::Create("Camera");
  auto* cam = camObject->AddComponent<Camera>();
  camObject->GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 30, 0));
  f.canvas->SetRenderCamera(cam);
  f.canvas->SetPlaneDistance(10);
  RectTransform& corner = f.Element("Corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
  f.Step();
  // The canvas centre is on the view axis, its top right corner at the view's.
  Vector3 centre = f.root->Position();
  Vector3 axis = camObject->GetTransform().Position() + camObject->GetTransform().Forward() * 10;
  EXPECT_NEAR(Vector3::Distance(centre, axis), 0.0f, 1e-3f);
  Vector3 w[4];
  f.root->WorldCorners(w);
  Vector3 topRight = cam->ScreenToWorldPoint({1080, 1920, 10});
  EXPECT_NEAR(Vector3::Distance(w[2], topRight), 0.0f, 1e-3f);
  // Pixels come out as for an overlay canvas.
  ExpectRect(corner.ScreenRect(), {860, 1790, 200, 100}, "camera canvas, pixels", 0.1f);
  // A world object moved into the interface keeps its world pose.
  GameObject* coin = GameObject::Create("Coin");
  coin->GetTransform().SetPosition(topRight);
  coin->GetTransform().SetParent(&corner, true);
  EXPECT_NEAR(Vector3::Distance(coin->GetTransform().Position(), topRight), 0.0f, 1e-3f);
}

namespace {
// Moves the camera after the layout phase, as the camera director does.
class LateMover : public Component {
 public:
  void OnLateFrame() override { GetTransform().SetPosition(GetTransform().Position() + Vector3{0, 0, 1}); }
};
}  // namespace

TEST(Canvas, ACameraCanvasFollowsACameraMovedAfterTheLayout) {
  UiFixture f;
  GameObject* camObject = GameObject::Create("Camera");
  auto* cam = camObject->AddComponent<Camera>();
  camObject->AddComponent<LateMover>();
  f.canvas->SetRenderCamera(cam);
  f.canvas->SetPlaneDistance(5);
  for (int i = 0; i < 3; ++i) {
    f.Step();
    Vector3 expected = camObject->GetTransform().Position() + Vector3{0, 0, 5};
    EXPECT_NEAR(Vector3::Distance(f.root->Position(), expected), 0.0f, 1e-4f) << i;
  }
}
