#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {
struct Row {
  UiFixture f;
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<RectTransform*> items;

  Row() {
    // A 600 x 200 row whose bottom left sits at canvas (100, 500).
    row = &f.Element("Row", {0, 0}, {0, 0}, {0, 0}, {600, 200}, {100, 500});
    group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group->paddingLeft = 20;
    group->paddingTop = 10;
    group->spacing = 10;
    for (const char* name : {"A", "B", "C"})
      items.push_back(&f.Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, row));
  }
};
}  // namespace

TEST(HorizontalLayoutGroup, LinesUpActiveChildrenInSiblingOrder) {
  Row r;
  r.items[1]->GetGameObject().SetActive(false);
  r.items[2]->SetAsFirstSibling();
  r.f.Step();
  // C first, then A; B is skipped. Top aligned under the padding.
  EXPECT_EQ(r.items[2]->CanvasRect(), (Rect{120, 640, 100, 50}));
  EXPECT_EQ(r.items[0]->CanvasRect(), (Rect{230, 640, 100, 50}));
}

TEST(HorizontalLayoutGroup, AlignsTheRowAndCanControlSizes) {
  Row r;
  r.group->childAlignment = TextAnchor::MiddleCenter;
  r.f.Step();
  // Row of 320 in an inner width of 580, centred: starts at 20 + 130.
  EXPECT_EQ(r.items[0]->CanvasRect(), (Rect{250, 570, 100, 50}));
  r.group->childControlWidth = true;
  r.group->childForceExpandWidth = true;
  r.group->childControlHeight = true;
  r.f.Step();
  float w = (580.0f - 20.0f) / 3.0f;
  Rect c = r.items[2]->CanvasRect();
  EXPECT_NEAR(c.x, 120.0f + 2 * (w + 10), 1e-3f);
  EXPECT_NEAR(c.width, w, 1e-3f);
  EXPECT_NEAR(c.height, 190.0f, 1e-3f);
}
