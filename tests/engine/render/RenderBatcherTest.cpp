/*
 * Checks how RenderBatcher merges scene renderers into vertex batches, which of them it rebuilds
 * between builds, and which it leaves out. Tests place objects with Make, change them, and call
 * Build, which returns the batches for inspection; RebuiltLastBuild and RendererCount describe
 * that latest build. The batcher keeps state from build to build, so the order of changes and
 * builds matters to the counts. Vertices are read as plain triangle lists, three to a face.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/RenderTypes.h"

using namespace Engine;

namespace {

class RenderBatcherTest : public ::testing::Test {
 protected:
  // Builds an object with a mesh and a material at a position and returns its renderer as a plain
  // pointer, which the caller does not own. GameObject::Create takes no runtime, so it relies on
  // the fixture's rt being alive. A null material is allowed and the object is still drawn.
  MeshRenderer* Make(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(pos);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMaterial(std::move(mat));
    return r;
  }
  RenderBatcher& Batcher() { return RenderBatcher::Of(rt); }

  Runtime rt;
  std::shared_ptr<Mesh> box = PrimitiveMesh::Box({1, 1, 1}, Color::White());
};

TEST_F(RenderBatcherTest, RenderersShareBatchesByBlendingAndDissolveInWorldSpace) {
  auto red = std::make_shared<Material>(Color::Red());
  auto blue = std::make_shared<Material>(Color::Blue());
  auto glass = std::make_shared<Material>(Color(1, 1, 1, 0.5f));
  auto fading = std::make_shared<Material>(Color::White());
  // Dissolve is a property of the whole batch, not of a vertex, so a material with another value
  // cannot join the opaque boxes.
  fading->SetFloat("_Dissolve", 0.25f);
  Make("A", box, red, {10, 0, 0});
  Make("B", box, blue, {-10, 0, 0});
  Make("Glass", box, glass, {0, 0, 0});
  Make("Fading", box, fading, {0, 5, 0});

  const auto& batches = Batcher().Build();
  // Four renderers give three batches: red and blue share one, since colour is stored per vertex,
  // while the dissolving box and the half-transparent one stand apart.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_FALSE(batches[0].transparent);
  EXPECT_EQ(batches[0].dissolve, 0.0f);
  ASSERT_EQ(batches[0].vertices.size(), 2 * box->VertexCount()) << "two opaque boxes in one batch";
  EXPECT_FALSE(batches[1].transparent);
  EXPECT_EQ(batches[1].dissolve, 0.25f);
  EXPECT_TRUE(batches[2].transparent) << "blended batches come last";

  // Positions are in world space; the material colour is baked into the vertices.
  const RenderVertex& first = batches[0].vertices.front();
  // The box is 1 wide, so a corner of the one placed at x = 10 lies at 9.5 or 10.5.
  EXPECT_NEAR(first.position.x, 10.0f, 0.5f + 1e-5f);
  EXPECT_EQ(first.color[0], 255);
  EXPECT_EQ(first.color[2], 0);
  // Renderers are appended in creation order, so the second box starts right after the first one's
  // vertices.
  const RenderVertex& second = batches[0].vertices[box->VertexCount()];
  EXPECT_NEAR(second.position.x, -10.0f, 0.5f + 1e-5f);
  EXPECT_EQ(second.color[2], 255);
}

TEST_F(RenderBatcherTest, AMaterialFileGivesItsColourAndBlending) {
  // The types are registered before the database is asked for a Material.
  RegisterRenderTypes();
  AssetDatabase& db = rt.Get<AssetDatabase>();
  // An alpha of 0.4 is enough to make the material transparent; the second file gives no colour
  // and comes out opaque.
  db.AddMemoryFile("materials/Cone.json", R"({"kind": "Material", "fields": {"name": "Cone", "color": [1, 0.5, 1, 0.4]}})");
  db.AddMemoryFile("materials/Flat.json", R"({"kind": "Material", "fields": {"useVertexColors": false}})");
  auto cone = db.Load<Material>("materials/Cone.json");
  auto flat = db.Load<Material>("materials/Flat.json");
  ASSERT_NE(cone, nullptr);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(cone->Name(), "Cone");
  EXPECT_TRUE(cone->IsTransparent());
  EXPECT_FALSE(flat->IsTransparent());
  EXPECT_FALSE(flat->useVertexColors);

  Make("Cone", PrimitiveMesh::Box({1, 1, 1}, Color(0.5f, 1, 1)), cone, {0, 0, 0});
  const auto& batches = Batcher().Build();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].transparent);
  const RenderVertex& v = batches[0].vertices.front();
  // Colours are multiplied and stored as bytes: 0.5 * 255 = 127.5, so 127 and 128 both pass, and
  // alpha 0.4 * 255 = 102.
  EXPECT_NEAR(v.color[0], 127, 1) << "vertex red 0.5 times material red 1";
  EXPECT_NEAR(v.color[1], 127, 1) << "vertex green 1 times material green 0.5";
  EXPECT_NEAR(v.color[3], 102, 1) << "the material's alpha";

  db.AddMemoryFile("materials/Bad.json", R"({"kind": "Material", "fields": {"colour": [1, 1, 1]}})");
  EXPECT_EQ(db.Load<Material>("materials/Bad.json"), nullptr) << "an unknown field is refused";
}

TEST_F(RenderBatcherTest, RebuildsOnlyWhatChanged) {
  auto mat = std::make_shared<Material>(Color::White());
  MeshRenderer* a = Make("A", box, mat, {0, 0, 0});
  Make("B", box, mat, {3, 0, 0});
  Batcher().Build();
  EXPECT_EQ(Batcher().RebuiltLastBuild(), 2u);
  // A build with no change in between must reset the count to 0 rather than keep the earlier 2.
  Batcher().Build();
  EXPECT_EQ(Batcher().RebuiltLastBuild(), 0u) << "nothing changed";

  // Nothing tells the batcher about a change; Build has to notice it. Each change is followed by
  // its own build, or the counts would add up.
  a->GetTransform().SetPosition({0, 1, 0});
  Batcher().Build();
  EXPECT_EQ(Batcher().RebuiltLastBuild(), 1u) << "a moved transform";

  // The colour is a plain field written directly, and both boxes use this material, so both have
  // baked vertices to redo.
  mat->color = Color::Green();
  Batcher().Build();
  EXPECT_EQ(Batcher().RebuiltLastBuild(), 2u) << "a shared material's colour";

  a->GetComponent<MeshFilter>()->SetMesh(PrimitiveMesh::Sphere(1));
  const auto& batches = Batcher().Build();
  EXPECT_EQ(Batcher().RebuiltLastBuild(), 1u) << "a new mesh";
  // The unchanged box must still be in the batch beside the new sphere, although just one renderer
  // was rebuilt.
  EXPECT_EQ(batches[0].vertices.size(), PrimitiveMesh::Sphere(1)->VertexCount() + box->VertexCount());
}

TEST_F(RenderBatcherTest, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
  auto mat = std::make_shared<Material>(Color::White());
  MeshRenderer* a = Make("A", box, mat, {});
  MeshRenderer* b = Make("B", box, mat, {});
  MeshRenderer* c = Make("C", box, mat, {});
  Make("D", box, mat, {});
  // Three ways of leaving the picture: the component is off, its object is inactive, or its object
  // is gone. D alone remains.
  a->SetEnabled(false);
  b->GetGameObject().SetActive(false);
  Destroy(&c->GetGameObject());
  // A frame runs between these calls and the build, so the checks describe the scene after a step,
  // not straight after Destroy.
  rt.Step(1.0f / 60.0f);
  const auto& batches = Batcher().Build();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].vertices.size(), box->VertexCount());
  EXPECT_EQ(Batcher().RendererCount(), 1u);
}

TEST_F(RenderBatcherTest, MirroredTransformsKeepFacesPointingOutward) {
  MeshRenderer* r = Make("Mirrored", box, nullptr, {0, 0, 0});
  // A negative scale on one axis turns the winding round: (0,0,0), (0,0,1), (1,0,0) faces +Y, but
  // with x negated it faces -Y. The batcher must therefore reorder the corners of mirrored meshes.
  r->GetTransform().SetLocalScale({-1, 2, 1});
  const auto& batches = Batcher().Build();
  ASSERT_EQ(batches.size(), 1u);
  const auto& v = batches[0].vertices;
  for (size_t i = 0; i < v.size(); i += 3) {
    Vector3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
    // The cross product of two edges gives the side the corner order faces. It is compared with
    // the stored normal, because culling goes by the order and lighting by the normal, and the two
    // must agree.
    Vector3 winding = Vector3::Cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
    ASSERT_GT(Vector3::Dot(v[i].normal, centroid), 0.0f) << "triangle " << i / 3;
    ASSERT_GT(Vector3::Dot(winding, v[i].normal), 0.0f) << "front matches the normal, triangle " << i / 3;
  }
}

}  // namespace
