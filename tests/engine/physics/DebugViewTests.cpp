/*
 * Checks the geometry the physics debug view hands to the line drawer, without a window or a
 * renderer. Each test builds a small scene in a World, steps it and then reads the line vertices
 * straight from the runtime's DebugDraw. Vertices are told apart by colour alone, so the first
 * test has one visible collider of each kind and its bounds can be compared with that object's
 * pose and size. The view must be enabled before the step that is to draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsDebugView.h"
#include "engine/render/DebugDraw.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// Vertices store colours as bytes, so the float colour goes through the same conversion and can be
// compared exactly. Alpha is left out.
bool Same(const RenderVertex& v, Color c) {
  return v.color[0] == Color::ToByte(c.r) && v.color[1] == Color::ToByte(c.g) && v.color[2] == Color::ToByte(c.b);
}

// The box around the line vertices of one colour; false when there are none.
bool BoundsOf(const DebugDraw& d, Color c, Vector3& lo, Vector3& hi) {
  // The first match seeds both corners, so values left in lo and hi by an earlier call do not leak
  // in. Without a match they stay as they were.
  bool any = false;
  for (const RenderVertex& v : d.LineVertices()) {
    if (!Same(v, c)) continue;
    lo = any ? Vector3::Min(lo, v.position) : v.position;
    hi = any ? Vector3::Max(hi, v.position) : v.position;
    any = true;
  }
  return any;
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(PhysicsDebugViewTest, DrawsEachVolumeWhereTheSimulationHasItInTheColourOfItsKind) {
  World w;
  DebugDraw& d = DebugDraw::Of(w.runtime);
  d.SetEnabled(true);
  w.Floor(5.0f);
  w.Box("Crate", {3, 2, 0}, {1, 1, 1});
  GameObject* zone = w.Object("Zone", {-3, 1, 0});
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->radius = 0.75f;
  sphere->isTrigger = true;
  Rigidbody* mover = w.Box("Mover", {0, 3, 4}, {0.5f, 0.5f, 0.5f});
  mover->SetKinematic(true);
  GameObject* hidden = w.Object("Hidden", {0, 5, -4});
  hidden->AddComponent<BoxCollider>()->SetEnabled(false);
  w.Step();

  Vector3 lo, hi;
  ASSERT_TRUE(BoundsOf(d, PhysicsDebugView::kStatic, lo, hi));
  // Floor(5) is 10 x 1 x 10 m centred at y = -0.5, which gives corners (-5, -1, -5) and (5, 0, 5).
  ExpectNear(lo, {-5, -1, -5}, 1e-3f, "floor");
  ExpectNear(hi, {5, 0, 5}, 1e-3f, "floor");
  ASSERT_TRUE(BoundsOf(d, PhysicsDebugView::kDynamic, lo, hi));
  Vector3 crate = w.runtime.GetScene().Find("Crate")->GetTransform().Position();
  EXPECT_LT(crate.y, 2.0f) << "the crate has fallen a little";
  ExpectNear((lo + hi) * 0.5f, crate, 1e-3f, "crate at its simulated pose");
  ExpectNear(hi - lo, {1, 1, 1}, 1e-3f, "crate size");
  ASSERT_TRUE(BoundsOf(d, PhysicsDebugView::kTrigger, lo, hi));
  ExpectNear((lo + hi) * 0.5f, {-3, 1, 0}, 1e-3f, "trigger sphere");
  EXPECT_NEAR(hi.y - lo.y, 1.5f, 1e-2f) << "trigger sphere diameter";
  ASSERT_TRUE(BoundsOf(d, PhysicsDebugView::kKinematic, lo, hi));
  ExpectNear((lo + hi) * 0.5f, {0, 3, 4}, 1e-3f, "kinematic box");
  // The disabled box would span y = 4.5 to 5.5, while the highest drawn volume, the mover, ends at
  // 3.25, so a height of 4 separates them.
  for (const RenderVertex& v : d.LineVertices())
    EXPECT_LT(v.position.y, 4.0f) << "the disabled collider above everything is not drawn";
}

TEST(PhysicsDebugViewTest, DrawsNothingWhileTheViewIsOff) {
  World w;
  w.Floor();
  w.Box("Crate", {0, 2, 0});
  w.Step(2);
  EXPECT_EQ(DebugDraw::Of(w.runtime).LineCount(), 0u);
}

}  // namespace
