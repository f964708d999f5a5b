// Building navigation meshes from level geometry, and the queries on them.
#include <gtest/gtest.h>

#include "engine/nav/NavDebugView.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/DebugDraw.h"
#include "tests/engine/nav/NavFixture.h"

using namespace NavTest;

namespace {

// A 20 x 20 floor with a wall across the middle (x from -10 to 6, so the way
// from one side to the other goes round its end at x = 6..10).
GameObject* WalledLevel() {
  GameObject* root = GameObject::Create("Level");
  Slab(&root->GetTransform(), "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
  Slab(&root->GetTransform(), "Wall", {-2, 1, 0}, {16, 2, 0.5f});
  root->AddComponent<NavMeshSurface>();
  return root;
}

TEST(NavMeshSurface, BuildsFromTheMeshesUnderItAndBecomesTheLiveMesh) {
  World w;
  GameObject* level = WalledLevel();
  NavMesh* mesh = level->GetComponent<NavMeshSurface>()->GetNavMesh().get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(w.nav.LiveMesh(), mesh);
  EXPECT_GT(mesh->PolygonCount(), 0);

  Vector3 on;
  ASSERT_TRUE(mesh->SamplePosition({3, 0.5f, 3}, 1.0f, on));
  EXPECT_NEAR(on.x, 3, 1e-3);
  EXPECT_NEAR(on.y, 0, 0.25f);
  // Far off the floor: nothing.
  EXPECT_FALSE(mesh->SamplePosition({40, 0, 0}, 2.0f, on));
  // Kept the agent's radius away from the wall.
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0.4f}, 0.1f, on));
}

TEST(NavMeshSurface, PathsGoAroundWallsAndStopShortOfUnreachablePoints) {
  World w;
  WalledLevel();
  NavMesh& mesh = *w.nav.LiveMesh();

  NavMeshPath path;
  ASSERT_TRUE(mesh.CalculatePath({-5, 0, -5}, {-5, 0, 5}, path));
  EXPECT_TRUE(path.complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -5, 1e-3);
  EXPECT_NEAR(path.corners.back().z, 5, 1e-3);
  // Round the wall's end, never through it.
  float furthestX = -100;
  for (Vector3 c : path.corners) furthestX = std::max(furthestX, c.x);
  EXPECT_GT(furthestX, 6.0f);
  EXPECT_GT(path.Length(), 20.0f);

  // An island the floor does not reach.
  GameObject* island = GameObject::Create("Island");
  Slab(&island->GetTransform(), "Floor", {40, -0.25f, 0}, {6, 0.5f, 6});
  island->AddComponent<NavMeshSurface>();
  // The island is its own mesh; the first level's mesh has no way there.
  ASSERT_TRUE(mesh.CalculatePath({-5, 0, -5}, {9.5f, 0, 9.5f}, path));
  EXPECT_TRUE(path.complete);
  EXPECT_FALSE(mesh.CalculatePath({-5, 0, -5}, {40, 0, 0}, path));
}

TEST(NavMeshSurface, LeavesOutWhatMovesAndOtherLayers) {
  World w;
  GameObject* root = GameObject::Create("Level");
  Slab(&root->GetTransform(), "Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
  // A watcher whose body parts hang under its agent, an obstacle's crate, a
  // block on a layer the surface ignores, and an inactive block.
  GameObject* watcher = GameObject::Create("Watcher", &root->GetTransform());
  watcher->AddComponent<NavMeshAgent>()->SetEnabled(false);
  Slab(&watcher->GetTransform(), "Body", {-5, 1, 0}, {2, 2, 2});
  GameObject* crate = Slab(&root->GetTransform(), "Crate", {5, 1, 0}, {2, 2, 2});
  crate->AddComponent<NavMeshObstacle>()->SetEnabled(false);
  Slab(&root->GetTransform(), "Decor", {0, 1, 5}, {2, 2, 2})->SetLayer(3);
  Slab(&root->GetTransform(), "Off", {0, 1, -5}, {2, 2, 2})->SetActive(false);
  NavMeshSurface* surface = root->AddComponent<NavMeshSurface>();
  surface->layerMask = ~(1u << 3);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(surface->CollectGeometry().TriangleCount(), 12u) << "the floor's box only";
  Vector3 on;
  for (Vector3 p : {Vector3{-5, 0, 0}, Vector3{5, 0, 0}, Vector3{0, 0, 5}, Vector3{0, 0, -5}})
    EXPECT_TRUE(surface->GetNavMesh()->SamplePosition(p, 0.3f, on)) << p.x << " " << p.z;
}

TEST(NavMeshBuilder, ATiledMultiThreadedBuildMatchesASingleThreadedOne) {
  NavGeometry g;
  g.AddBox({0, -0.25f, 0}, {60, 0.5f, 60});
  for (int i = 0; i < 6; ++i) g.AddBox({-20.0f + i * 8, 1, 5}, {2, 2, 2});
  NavMeshBuildSettings s;
  s.tileSize = 32;
  s.threads = 1;
  auto one = NavMeshBuilder::Build(g, s);
  s.threads = 3;
  auto three = NavMeshBuilder::Build(g, s);
  ASSERT_TRUE(one && three);
  EXPECT_EQ(one->PolygonEdges(), three->PolygonEdges());
  // Paths cross tile borders.
  NavMeshPath path;
  ASSERT_TRUE(three->CalculatePath({-25, 0, -25}, {25, 0, 25}, path));
  EXPECT_TRUE(path.complete);
}

TEST(NavMeshBuilder, NothingWalkableIsAReasonNotACrash) {
  std::string why;
  EXPECT_EQ(NavMeshBuilder::Build(NavGeometry{}, NavMeshBuildSettings{}, &why), nullptr);
  EXPECT_NE(why.find("no geometry"), std::string::npos);
  NavGeometry wall;  // vertical only
  wall.AddTriangle({0, 0, 0}, {0, 3, 0}, {3, 0, 0});
  EXPECT_EQ(NavMeshBuilder::Build(wall, NavMeshBuildSettings{}, &why), nullptr);
  EXPECT_NE(why.find("walkable"), std::string::npos);
}

// Settings in range one by one but absurd for the level (a cell of 10 µm on a
// 50 m floor, a tile wider than memory, an agent as wide as a city) are a
// reason, not an overflow, a hang or an abort.
TEST(NavMeshBuilder, SettingsTooFineOrTooLargeForTheLevelAreAReason) {
  NavGeometry floor;
  floor.AddTriangle({-25, 0, -25}, {25, 0, -25}, {25, 0, 25});
  floor.AddTriangle({-25, 0, -25}, {25, 0, 25}, {-25, 0, 25});
  struct Case {
    const char* name;
    void (*apply)(NavMeshBuildSettings&);
  };
  const Case cases[] = {
      {"tiny cell", [](NavMeshBuildSettings& s) { s.cellSize = 0.00001f; }},
      {"tiny cell, large tile", [](NavMeshBuildSettings& s) { s.cellSize = 0.0001f; s.tileSize = 1 << 20; }},
      {"huge tile", [](NavMeshBuildSettings& s) { s.tileSize = 1 << 30; }},
      {"huge agent", [](NavMeshBuildSettings& s) { s.agentRadius = 1e9f; }},
      {"tiny cell height", [](NavMeshBuildSettings& s) { s.cellHeight = 1e-9f; }},
  };
  for (const Case& c : cases) {
    NavMeshBuildSettings s;
    c.apply(s);
    std::string why;
    EXPECT_EQ(NavMeshBuilder::Build(floor, s, &why), nullptr) << c.name;
    EXPECT_NE(why.find("too"), std::string::npos) << c.name << ": " << why;
  }
}

TEST(NavGeometry, DownwardWindingIsFlippedSoEitherSideOfAFloorIsWalkable) {
  NavGeometry g;
  g.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // winds to point down
  g.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1});  // and up
  for (int t = 0; t < 2; ++t) {
    const float* v = g.vertices.data();
    const int* i = &g.triangles[t * 3];
    Vector3 a{v[i[0] * 3], v[i[0] * 3 + 1], v[i[0] * 3 + 2]};
    Vector3 b{v[i[1] * 3], v[i[1] * 3 + 1], v[i[1] * 3 + 2]};
    Vector3 c{v[i[2] * 3], v[i[2] * 3 + 1], v[i[2] * 3 + 2]};
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0) << t;
  }
}

bool IsColour(const RenderVertex& v, Color c) {
  return v.color[0] == Color::ToByte(c.r) && v.color[1] == Color::ToByte(c.g) && v.color[2] == Color::ToByte(c.b);
}

TEST(NavDebugView, DrawsTheLiveMeshAgentsPathsAndObstaclesWhileTheViewIsOn) {
  World w;
  DebugDraw& d = DebugDraw::Of(w.runtime);
  WalledLevel();
  NavMeshAgent* a = w.Agent("A", {-5, 0, -5});
  ASSERT_TRUE(a->SetDestination({-5, 0, 5}));
  GameObject* post = GameObject::Create("Post");
  post->GetTransform().SetPosition({5, 1, 5});
  post->AddComponent<NavMeshObstacle>();
  w.Frames(2);
  EXPECT_EQ(d.LineCount(), 0u) << "nothing while the view is off";

  d.SetEnabled(true);
  w.Frames(1);
  size_t mesh = 0, path = 0, agent = 0, obstacle = 0;
  float pathFurthestX = -100;
  for (size_t i = 0; i < d.LineVertices().size(); ++i) {
    const RenderVertex& v = d.LineVertices()[i];
    if (IsColour(v, NavDebugView::kMesh)) ++mesh;
    if (IsColour(v, NavDebugView::kAgent)) ++agent;
    if (IsColour(v, NavDebugView::kObstacle)) ++obstacle;
    if (IsColour(v, NavDebugView::kPath)) {
      ++path;
      pathFurthestX = std::max(pathFurthestX, v.position.x);
    }
  }
  EXPECT_EQ(mesh / 2, w.nav.LiveMesh()->PolygonEdges().size() / 2);
  EXPECT_GT(agent, 0u);
  EXPECT_GT(obstacle, 0u);
  EXPECT_GT(path, 0u);
  EXPECT_GT(pathFurthestX, 6.0f) << "the path drawn goes round the wall";
}

}  // namespace
