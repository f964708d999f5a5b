/*
 * Steps a runtime by one frame and checks the world-space triangles that particle effects and
 * lines put in its draw list. The camera fixes the plane of the faces, so sizes can be read
 * straight from vertex coordinates. Each quad is two triangles, six vertices, which turns a vertex
 * count into a count of particles or segments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/WorldDrawList.h"

using namespace Engine;

namespace {

// The main camera at the origin looking along +Z, so faces turned to it lie
// in planes of constant z.
class FxDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
  }
  // Returns a reference into the draw list, not a copy, so finish reading one frame's vertices
  // before calling this again.
  const std::vector<RenderVertex>& Frame() {
    rt.Step(1.0f / 60.0f);
    return WorldDrawList::Of(rt).Vertices();
  }
  Runtime rt;
  GameObject* camera = nullptr;
};

TEST_F(FxDrawTest, ParticlesAreSquaresOfTheirSizeFacingTheCamera) {
  GameObject* go = GameObject::Create("Sparks");
  go->GetTransform().SetPosition({0, 0, 10});
  auto* fx = go->AddComponent<ParticleEffect>();
  fx->playOnActivation = false;
  // With no speed and no radius the three particles stay on one point, so the extent over all
  // vertices is the size of a single one: x runs from -0.25 to 0.25.
  fx->startSpeedMin = fx->startSpeedMax = 0.0f;
  fx->startSizeMin = fx->startSizeMax = 0.5f;
  fx->shapeRadius = 0.0f;
  fx->startColor = Color(1, 0.5f, 0, 1);
  fx->Emit(3);
  const auto& v = Frame();
  ASSERT_EQ(v.size(), 3u * 6u) << "two triangles per particle";
  float xmin = 1e9f, xmax = -1e9f;
  for (const RenderVertex& p : v) {
    EXPECT_NEAR(p.position.z, 10.0f, 1e-4f);
    xmin = std::min(xmin, p.position.x), xmax = std::max(xmax, p.position.x);
    EXPECT_EQ(p.color[1], Color::ToByte(0.5f));
  }
  EXPECT_NEAR(xmax - xmin, 0.5f, 1e-4f);
  camera->SetActive(false);
  EXPECT_TRUE(Frame().empty()) << "no main camera, nothing to face";
}

TEST_F(FxDrawTest, LinesAreRibbonsOfTheirWidthThroughTheirPoints) {
  auto* line = GameObject::Create("Path")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 5}, {0, 0, 5}, {1, 0, 5}});
  line->startWidth = line->endWidth = 0.2f;
  const auto& open = Frame();
  ASSERT_EQ(open.size(), 2u * 6u) << "two segments, two triangles each";
  for (const RenderVertex& p : open) EXPECT_NEAR(std::fabs(p.position.y), 0.1f, 1e-4f) << "half the width either side";
  // Three points give two open segments. The loop adds one from the last point back to the first:
  // 3 * 6 = 18 vertices.
  line->loop = true;
  EXPECT_EQ(Frame().size(), 3u * 6u) << "a loop closes with a third segment";
  line->GetGameObject().SetActive(false);
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
