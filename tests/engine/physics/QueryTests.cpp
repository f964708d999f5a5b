/*
 * Checks raycasts and overlap queries against known layouts, then the mesh colliders with the help
 * of the same rays. Most layer and trigger cases use the Corridor, whose walls sit on different
 * layers so that the name of what was found tells which filter applied. Many queries run without a
 * step in between, so they also rely on the physics world picking up new and moved objects by
 * itself. Expected distances follow from the collider sizes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/TriangleMeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// Keeps the order of the query's result, so comparisons with several names also fix that order.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
  std::vector<std::string> out;
  for (Collider* c : found) out.push_back(c->GetGameObject().Name());
  return out;
}

// Two walls in a row along +Z, on layers 1 and 2, and a trigger in front of both.
struct Corridor : World {
  // With walls 1 m thick the solid parts are z = 4.5 to 5.5 and 9.5 to 10.5. The sensor keeps the
  // default box size and, like the walls, is centred on the ray's path.
  Corridor() {
    Wall("Near", 5, 1);
    Wall("Far", 10, 2);
    GameObject* t = Object("Sensor", {0, 0, 2});
    auto* box = t->AddComponent<BoxCollider>();
    box->isTrigger = true;
  }
  void Wall(const char* name, float z, int32_t layer) {
    GameObject* w = Object(name, {0, 0, z});
    w->SetLayer(layer);
    w->AddComponent<BoxCollider>()->size = {4, 4, 1};
  }
  // The direction has length 3 on purpose: a ray need not be given a unit vector. A miss comes
  // back as the text "nothing", so hits and misses compare alike.
  std::string FirstHit(uint32_t mask, QueryTriggers triggers = QueryTriggers::Ignore) {
    RaycastHit hit;
    if (!world.Raycast({0, 0, 0}, {0, 0, 3}, 50, hit, mask, triggers)) return "nothing";
    return hit.collider->GetGameObject().Name();
  }
};

}  // namespace

TEST(Raycast, HitsTheNearestColliderInTheMaskAndSkipsTriggersUnlessAsked) {
  Corridor c;
  EXPECT_EQ(c.FirstHit(kAllLayers), "Near");
  // With Near masked out, the ray has to pass through it and go on to Far.
  EXPECT_EQ(c.FirstHit(LayerBit(2)), "Far");
  EXPECT_EQ(c.FirstHit(LayerBit(3)), "nothing");
  EXPECT_EQ(c.FirstHit(kAllLayers, QueryTriggers::Collide), "Sensor");
  RaycastHit hit;
  ASSERT_TRUE(c.world.Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
  // The near face is at 5 - 0.5 = 4.5, and its normal points back at the ray's start.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_FALSE(c.world.Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit));  // too short
  EXPECT_FALSE(c.world.Raycast({0, 0, 0}, {0, 0, 0}, 50, hit));    // no direction
}

TEST(Raycast, FindsTheColliderOfABodyWithSeveralParts) {
  World s;
  Rigidbody* rb = s.Box("Body", {0, 0, 5});
  rb->SetUseGravity(false);
  auto* side = rb->GetGameObject().AddComponent<SphereCollider>();
  // The box covers x = -0.5 to 0.5 and the sphere sits around x = 3, so each ray below can meet
  // just one of the two parts.
  side->center = {3, 0, 0};
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({3, 0, 0}, {0, 0, 1}, 50, hit));
  // The hit must name the part that was struck, while the body is shared by both.
  EXPECT_EQ(hit.collider, side);
  EXPECT_EQ(hit.rigidbody, rb);
  ASSERT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
  EXPECT_EQ(hit.collider, rb->GetGameObject().GetComponent<BoxCollider>());
}

TEST(Overlap, SphereAndBoxFindTheCollidersInsideWithTheMask) {
  Corridor c;
  EXPECT_EQ(Names(c.world.OverlapSphere({0, 0, 5}, 1.0f)), std::vector<std::string>{"Near"});
  // The sphere spans z = 4.5 to 10.5 and so cuts into both walls; with radius 1 it spans 6.5 to
  // 8.5 and fits in the gap between them.
  EXPECT_EQ(Names(c.world.OverlapSphere({0, 0, 7.5f}, 3.0f)), (std::vector<std::string>{"Near", "Far"}));
  EXPECT_EQ(Names(c.world.OverlapSphere({0, 0, 7.5f}, 3.0f, LayerBit(2))), std::vector<std::string>{"Far"});
  EXPECT_TRUE(c.world.OverlapSphere({0, 0, 7.5f}, 1.0f).empty());
  EXPECT_EQ(Names(c.world.OverlapBox({0, 0, 2}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity(), kAllLayers,
                                     QueryTriggers::Collide)),
            std::vector<std::string>{"Sensor"});
  // A thin box turned 90 degrees about Y reaches from z = 2 to 8 only when turned.
  EXPECT_TRUE(c.world.OverlapBox({0, 0, 5}, {3, 0.1f, 0.1f}, Quaternion::Identity(), LayerBit(2)).empty());
  // The size is given as half extents: turned, the long side covers z = 3.6 to 10.4, past Far's
  // front at 9.5. It runs through Near too, which the mask leaves out.
  EXPECT_EQ(Names(c.world.OverlapBox({0, 0, 7}, {3.4f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0), LayerBit(2))),
            std::vector<std::string>{"Far"});
}

TEST(Overlap, SeesACodeMoveBeforeTheNextStep) {
  Corridor c;
  // The step puts the wall into the simulation at its old place first, so the query further down
  // depends on the move being carried over.
  c.Step();
  GameObject* near = c.runtime.GetScene().Find("Near");
  ASSERT_NE(near, nullptr);
  near->GetTransform().SetPosition({20, 0, 0});
  EXPECT_EQ(Names(c.world.OverlapSphere({20, 0, 0}, 0.5f)), std::vector<std::string>{"Near"});
}

namespace {
std::shared_ptr<Mesh> Tetrahedron() {
  auto m = std::make_shared<Mesh>();
  // One corner is at the origin and none lies below y = 0, so a piece at rest on its base has its
  // object's position at floor height.
  m->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  m->submeshes = {{0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}};
  m->RecalculateBounds();
  return m;
}
std::shared_ptr<Mesh> Ramp() {
  // A 10 × 10 m floor quad tilted 45° about X: y = z for z in [0, 10].
  auto m = std::make_shared<Mesh>();
  // Height equals z at each corner, so a ray straight down at z = 4 must hit at y = 4.
  m->positions = {{-5, 0, 0}, {5, 0, 0}, {5, 10, 10}, {-5, 10, 10}};
  m->submeshes = {{0, 3, 2, 0, 2, 1}};
  m->RecalculateBounds();
  return m;
}
}  // namespace

TEST(MeshColliders, AConvexPieceRestsOnATriangleMeshFloor) {
  World s;
  // The mesh runs from z = 0 to 10, so shifting the object by -5 centres the ground under the
  // piece.
  GameObject* floor = s.Object("Ground", {0, 0, -5});
  auto* tri = floor->AddComponent<TriangleMeshCollider>();
  auto flat = std::make_shared<Mesh>();
  flat->positions = {{-5, 0, 0}, {5, 0, 0}, {5, 0, 10}, {-5, 0, 10}};
  flat->submeshes = {{0, 3, 2, 0, 2, 1}};
  tri->mesh = AssetRef<Mesh>(flat);
  GameObject* piece = s.Object("Piece", {0, 2, 0});
  piece->AddComponent<ConvexMeshCollider>()->mesh = AssetRef<Mesh>(Tetrahedron());
  Rigidbody* rb = piece->AddComponent<Rigidbody>();
  s.Step(150);
  EXPECT_NEAR(rb->GetTransform().Position().y, 0.0f, 0.05f);  // its lowest vertex is its origin
  RaycastHit hit;
  // Aimed at z = 3, clear of the piece that landed near the origin, so that the ground is what it
  // hits.
  ASSERT_TRUE(s.world.Raycast({0, 5, 3}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider, tri);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST(MeshColliders, TriangleMeshTakesTheObjectsTransform) {
  World s;
  GameObject* ramp = s.Object("Ramp", {0, 0, 0});
  ramp->AddComponent<TriangleMeshCollider>()->mesh = AssetRef<Mesh>(Ramp());
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 20, 4}, {0, -1, 0}, 50, hit));
  EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
  // No step follows: the raycast itself has to see the new position, which lifts the hit from 4 to
  // 5.
  ramp->GetTransform().SetPosition({0, 1, 0});
  ASSERT_TRUE(s.world.Raycast({0, 20, 4}, {0, -1, 0}, 50, hit));
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
}
