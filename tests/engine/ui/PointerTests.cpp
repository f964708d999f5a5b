/*
 * Feeds scripted pointer input and click requests to the canvas interface, then checks which
 * object a hit test picks and which handlers run. Presses, moves and releases are queued on the
 * fixture's pointer and take effect in the next Step, so the tests step before they read a
 * counter. Raycast and IsHitTestable need no step: they answer from the hierarchy as it stands,
 * which lets one test change order, activity or flags and ask again. Two probe components record
 * the callbacks.
 */
#include <gtest/gtest.h>

#include "engine/assets/MethodRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Counts clicks that arrive as pointer events and calls made through Count, which a button can
// bind by name; both raise the same counter.
class ClickProbe : public Component, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
  void Count() { ++clicks; }
};

class DragProbe : public Component, public IPointerClickHandler, public IBeginDragHandler, public IDragHandler,
                  public IEndDragHandler {
 public:
  int clicks = 0, begins = 0, drags = 0, ends = 0;
  // Sum of the horizontal deltas. It equals the full distance from press to release only if the
  // part travelled before the drag began is also reported.
  float dragged = 0;
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
  void OnBeginDrag(const PointerEvent&) override { ++begins; }
  void OnDrag(const PointerEvent& e) override {
    ++drags;
    dragged += e.delta.x;
  }
  void OnEndDrag(const PointerEvent&) override { ++ends; }
};

}  // namespace

TEST(Pointer, AClickVersusADrag) {
  struct Case {
    const char* what;
    bool dragHandler;
    float moveX;  // pixels between press and release
    int clicks, begins, ends;
  };
  // The pad is 300 wide around x = 540, so it spans 390 to 690. A move of 60 ends at 600, still on
  // the pad; a move of 400 ends at 940, off it.
  const Case cases[] = {
      {"still", true, 0, 1, 0, 0},
      {"a wobble under the threshold", true, 6, 1, 0, 0},
      {"a drag", true, 60, 0, 1, 1},
      {"a long move without a drag handler still clicks", false, 60, 1, 0, 0},
      {"released off the element", false, 400, 0, 0, 0},
  };
  for (const Case& c : cases) {
    UiFixture f;
    Image& pad = f.Box("Pad", {540, 960}, {300, 300});
    int clicks = 0, begins = 0, ends = 0;
    if (c.dragHandler) {
      auto* p = pad.GetGameObject().AddComponent<DragProbe>();
      f.Pointer().Press({540, 960});
      // Stopping halfway splits the travel in two: for the 60 pixel case the pointer goes 540,
      // 570, 600, and the deltas must still add up to 60.
      f.Pointer().Move({540 + c.moveX / 2, 960});
      f.Pointer().Release({540 + c.moveX, 960});
      f.Step();
      clicks = p->clicks, begins = p->begins, ends = p->ends;
      if (c.begins) {
        EXPECT_FLOAT_EQ(p->dragged, c.moveX) << c.what;
      }
    } else {
      auto* p = pad.GetGameObject().AddComponent<ClickProbe>();
      f.Pointer().Press({540, 960});
      f.Pointer().Move({540 + c.moveX / 2, 960});
      f.Pointer().Release({540 + c.moveX, 960});
      f.Step();
      // This probe has no drag callbacks, so begins and ends keep their zeros, as the table
      // expects.
      clicks = p->clicks;
    }
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(begins, c.begins) << c.what;
    EXPECT_EQ(ends, c.ends) << c.what;
  }
}

TEST(Pointer, AClickOnAButtonsChildImageReachesTheButton) {
  // The bound call below names its method as text, so the type and the method are registered under
  // those names first.
  RegisterType<ClickProbe>("ClickProbe");
  MethodRegistry::Register<ClickProbe>("ClickProbe", "Count", &ClickProbe::Count);
  UiFixture f;
  RectTransform& buttonRect = f.Element("Start", {0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 200}, {540, 960});
  auto* button = buttonRect.GetGameObject().AddComponent<Button>();
  // Measured from the button's bottom left corner, (200, 100) is the middle of the 400 x 200
  // button, so the icon covers it completely. The icon has no click handler, so the click has to
  // climb to its parent.
  f.Box("Icon", {200, 100}, {400, 200}, &buttonRect);
  GameObject* listener = GameObject::Create("Listener");
  auto* bound = listener->AddComponent<ClickProbe>();
  button->onClick.push_back(BoundCall{listener, "ClickProbe.Count", {}});
  int raised = 0;
  // onClick holds calls bound by name and OnClick takes subscribers from code; one click must run
  // both.
  button->OnClick.Subscribe([&raised] { ++raised; });

  ASSERT_TRUE(f.Ui().ClickObject("Canvas/Start/Icon"));
  f.Step();
  EXPECT_EQ(bound->clicks, 1);
  EXPECT_EQ(raised, 1);

  button->interactable = false;
  f.Ui().ClickObject("Canvas/Start/Icon");
  f.Step();
  EXPECT_EQ(raised, 1);
}

TEST(Pointer, AGroupThatDoesNotBlockRaycastsLetsHitsThrough) {
  UiFixture f;
  Image& back = f.Box("Back", {540, 960}, {500, 500});
  auto* backProbe = back.GetGameObject().AddComponent<ClickProbe>();
  Image& front = f.Box("Front", {540, 960}, {500, 500});
  front.GetGameObject().AddComponent<ClickProbe>();
  auto* group = front.GetGameObject().AddComponent<CanvasGroup>();
  // Front is the later sibling with the same box as Back, so without this setting it would take
  // the hit.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(f.Ui().Raycast({540, 960}), &back.GetGameObject());
  f.Ui().ClickObject(back.GetGameObject());
  f.Step();
  EXPECT_EQ(backProbe->clicks, 1);
  EXPECT_FALSE(f.Ui().IsHitTestable(front.GetGameObject()));
}

TEST(Pointer, HitTestingSkipsInactiveObjectsAndRespectsSiblingOrder) {
  UiFixture f;
  // A spans x 340 to 740 and B spans 400 to 800. So x = 560 lies on both, while 380 and the
  // child's 360 lie on A alone.
  Image& a = f.Box("A", {540, 960}, {400, 400});
  Image& b = f.Box("B", {600, 960}, {400, 400});
  Image& child = f.Box("Child", {20, 100}, {30, 30}, &a.GetTransform());  // at canvas (360, 860)
  GameObject* hitA = &a.GetGameObject();
  GameObject* hitB = &b.GetGameObject();
  EXPECT_EQ(f.Ui().Raycast({560, 960}), hitB) << "the later sibling draws on top";
  EXPECT_EQ(f.Ui().Raycast({380, 960}), hitA) << "only A is there";
  b.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(f.Ui().Raycast({560, 960}), hitA);
  EXPECT_EQ(f.Ui().Raycast({360, 860}), &child.GetGameObject()) << "a child draws over its parent";
  a.GetGameObject().SetActive(false);
  EXPECT_EQ(f.Ui().Raycast({560, 960}), hitB);
  EXPECT_EQ(f.Ui().Raycast({360, 860}), nullptr) << "the child went with its parent";
  b.SetRaycastTarget(false);
  EXPECT_EQ(f.Ui().Raycast({560, 960}), nullptr);
  // The flag is restored first, so the next miss can only come from the disabled image.
  b.SetRaycastTarget(true);
  b.SetEnabled(false);
  EXPECT_EQ(f.Ui().Raycast({560, 960}), nullptr);
  EXPECT_EQ(f.Ui().Raycast({20, 20}), nullptr) << "empty canvas";
}

TEST(Pointer, ClickingByPathRefusesWhatCannotBeHit) {
  UiFixture f;
  Image& img = f.Box("Hidden", {540, 960}, {100, 100});
  img.GetGameObject().SetActive(false);
  LogCapture log;
  EXPECT_FALSE(f.Ui().ClickObject("Canvas/Hidden"));
  EXPECT_FALSE(f.Ui().ClickObject("Canvas/Nowhere"));
  EXPECT_TRUE(log.Contains("\"Canvas/Hidden\" is inactive"));
  EXPECT_TRUE(log.Contains("no object at \"Canvas/Nowhere\""));
  // A refused click must leave no events queued, or a later step would deliver them.
  EXPECT_TRUE(f.Pointer().Empty());
  EXPECT_FALSE(f.Ui().IsHitTestable("Canvas/Hidden"));
  img.GetGameObject().SetActive(true);
  EXPECT_TRUE(f.Ui().IsHitTestable("Canvas/Hidden"));
}

TEST(Pointer, HigherSortingOrderCanvasesAreHitFirst) {
  UiFixture f;
  Image& low = f.Box("Low", {540, 960}, {300, 300});
  RectTransform& topRoot = RectTransform::NewObject("Top");
  auto* top = topRoot.GetGameObject().AddComponent<Canvas>();
  top->sortingOrder = 5;
  Image& high = f.Box("High", {540, 960}, {300, 300}, &topRoot);
  EXPECT_EQ(f.Ui().Raycast({540, 960}), &high.GetGameObject());
  // No step runs between the change and the next raycast, so the hit test has to read the current
  // order.
  top->sortingOrder = -1;
  EXPECT_EQ(f.Ui().Raycast({540, 960}), &low.GetGameObject());
}
