/*
 * Checks that generated shapes and parsed mesh files are well-formed, closed and facing outwards,
 * and that broken files are refused with an exact message. Geometry is judged by numbers derived
 * independently of the mesh code: signed volume, bounds and normals. The file tests go from text
 * through MeshFile::Parse, from disk through MeshFile::Load, and finally through the
 * AssetDatabase, where the same error must come back as a returned value and not from the loader's
 * own log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/MeshFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/PrimitiveMesh.h"

using namespace Engine;

namespace {

// Signed volume by the divergence theorem: positive and equal to the shape's
// volume only when the mesh is closed and every face points outward.
float SignedVolume(const Mesh& m) {
  // Each triangle spans a tetrahedron with the origin, of volume a . (b x c) / 6, negative when
  // the face is turned towards the origin. On a closed mesh the parts outside the shape cancel, so
  // the origin may lie anywhere. The sum is kept in double to limit rounding over many triangles.
  double v = 0;
  for (const auto& sub : m.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3)
      v += Vector3::Dot(m.positions[sub[i]], Vector3::Cross(m.positions[sub[i + 1]], m.positions[sub[i + 2]])) / 6.0;
  return static_cast<float>(v);
}

// A regular polygon with corners at distance r is n triangles of area r * r * sin(2 pi / n) / 2.
// For r = 1 and n = 8 that is 4 * sin(45 degrees), about 2.83, against 3.14 for the full circle.
float PolygonArea(float r, int n) { return 0.5f * static_cast<float>(n) * r * r * std::sin(2 * Mathf::PI / static_cast<float>(n)); }

TEST(PrimitiveMeshTest, ShapesAreClosedFaceOutwardAndHaveTheirSize) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    // Zero means that no exact volume is given, and the test then asks just for a positive one.
    float volume;  // of the faceted shape
    // The x and y extents are compared below; z is not.
    Vector3 size;  // bounds
  };
  // The 8-sided cylinder of height 2 has volume 2.83 * 2, about 5.66; the cone of height 3 has a
  // third of base times height, about 2.83.
  const Case cases[] = {
      {"box", PrimitiveMesh::Box({1, 2, 3}), 6.0f, {1, 2, 3}},
      {"cylinder", PrimitiveMesh::Cylinder(1, 2, Color::White(), 8), PolygonArea(1, 8) * 2, {2, 2, 2}},
      {"cone", PrimitiveMesh::Cone(1, 3, Color::White(), 8), PolygonArea(1, 8) * 3 / 3, {2, 3, 0}},
      {"sphere", PrimitiveMesh::Sphere(1, Color::White(), 12, 8), 0, {2, 2, 0}},
      {"capsule", PrimitiveMesh::Capsule(0.5f, 3, Color::White(), 12), 0, {1, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    std::string why;
    // Validation comes first because the loops below index the positions, normals and submeshes
    // directly.
    ASSERT_TRUE(m.Validate(&why)) << why;
    ASSERT_EQ(m.colors.size(), m.positions.size());
    float v = SignedVolume(m);
    if (c.volume > 0)
      EXPECT_NEAR(v, c.volume, 1e-3f);
    else
      EXPECT_GT(v, 0.0f);
    // Every face's normal points away from the centre (all shapes are convex).
    for (size_t i = 0; i < m.positions.size(); i += 3) {
      // Stepping by three relies on faces not sharing vertices, so positions i to i + 2 are one
      // triangle. The centroid serves as the outward direction because the shapes are centred on
      // the origin.
      Vector3 centroid = (m.positions[i] + m.positions[i + 1] + m.positions[i + 2]) / 3.0f;
      ASSERT_GT(Vector3::Dot(m.normals[i], centroid), 0.0f) << "face " << i / 3;
    }
    Vector3 size = m.GetBounds().Max() - m.GetBounds().Min();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
  }
  // The sphere's faceted volume sits just under the round one.
  float sphere = SignedVolume(*PrimitiveMesh::Sphere(1, Color::White(), 24, 16));
  // The flat faces cut inside the round surface, so the volume must fall between about 3.77 and
  // 4.19.
  EXPECT_GT(sphere, 0.9f * 4.0f / 3.0f * Mathf::PI);
  EXPECT_LT(sphere, 4.0f / 3.0f * Mathf::PI);
}

TEST(PrimitiveMeshTest, PlaneFacesUpAndCarriesItsColour) {
  auto plane = PrimitiveMesh::Plane(4, 2, Color::Red());
  ASSERT_EQ(plane->TriangleCount(), 2u);
  for (size_t i = 0; i < plane->VertexCount(); ++i) {
    EXPECT_EQ(plane->normals[i], Vector3::Up());
    EXPECT_EQ(plane->colors[i], Color::Red());
  }
  // The two arguments are the extents along x and z, and the plane has no thickness in y.
  EXPECT_EQ(plane->GetBounds().Max() - plane->GetBounds().Min(), Vector3(4, 0, 2));
}

TEST(MeshFileTest, PartsAndRawTrianglesMakeOneMesh) {
  const char* text = R"({
    "name": "Sign",
    "parts": [
      { "shape": "box", "size": [2, 2, 2], "position": [0, 1, 0], "color": [1, 0, 0] },
      { "shape": "cylinder", "size": [0.2, 1, 0.2], "position": [5, 0, 0], "rotation": [0, 0, 90], "segments": 6 }
    ],
    "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]],
    "colors": [[0, 1, 0], [0, 1, 0], [0, 1, 0, 0.5]],
    "triangles": [0, 1, 2]
  })";
  auto m = MeshFile::Parse(text, "sign.mesh.json");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "Sign");
  // The numbers give 12 for the box, 6 * 4 = 24 for the cylinder (6 per cap and 12 for the sides)
  // and 1 raw triangle, 37 in all.
  EXPECT_EQ(m->TriangleCount(), 12u + 6u * 4u + 1u);  // box, 6-sided cylinder (caps and sides), one triangle
  // Parts are emitted in file order and raw triangles after them, so the first vertex belongs to
  // the red box and the last to the half-transparent green corner.
  EXPECT_EQ(m->colors.front(), Color::Red());
  EXPECT_EQ(m->colors.back(), Color(0, 1, 0, 0.5f));
  // The box stands on y = 0; the cylinder lies along X (turned 90 degrees about Z) at x = 5.
  EXPECT_NEAR(m->GetBounds().Min().y, -0.1f, 1e-4f);
  // The cylinder is 1 long and centred at x = 5, so once turned it reaches from 4.5 to 5.5; its
  // radius of 0.1 gives the lowest y of -0.1.
  EXPECT_NEAR(m->GetBounds().Max().x, 5.5f, 1e-4f);
  EXPECT_NEAR(m->GetBounds().Max().y, 2.0f, 1e-4f);
  // The raw triangle (0,0,0), (0,0,1), (1,0,0) faces +Y by the winding rule.
  EXPECT_NEAR(m->normals.back().y, 1.0f, 1e-5f);
}

TEST(MeshFileTest, EveryContentMeshLoadsAndIsValid) {
  const char* root = std::getenv("MH_SOURCE_DIR");
  std::filesystem::path dir = std::filesystem::path(root ? root : ".") / "content" / "meshes";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Other files in the folder are passed over; the count keeps an empty or renamed set from
    // passing unnoticed.
    if (entry.path().string().find(".mesh.json") == std::string::npos) continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    std::string error, why;
    auto mesh = MeshFile::Load(entry.path().string(), &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_TRUE(mesh->Validate(&why)) << why;
    EXPECT_GT(SignedVolume(*mesh), 0.0f) << "faces point outward";
  }
  EXPECT_GT(files, 0u);
}

TEST(MeshFileTest, BadFilesLoadAsNothingWithTheirPlaceNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages name the source, then a JSON pointer to the faulty value. With three vertices the
  // valid indices are 0 to 2, so [0, 1, 3] is reported at /triangles/2, the position of the 3.
  const Case cases[] = {
      {"{ not json", "m.json:/: not valid JSON"},
      {"[]", "m.json:/: expected an object with \"parts\" and/or \"vertices\"/\"triangles\""},
      {"{}", "m.json:/: expected at least one part or triangle"},
      {R"({"parts": [{"shape": "torus"}]})", "m.json:/parts/0/shape: expected box, sphere, cylinder, capsule, cone or plane, not \"torus\""},
      {R"({"parts": [{"shape": "box", "size": [1, 2]}]})", "m.json:/parts/0/size: expected an array of 3 numbers"},
      {R"({"parts": [{"shape": "box", "colour": [1, 0, 0]}]})", "m.json:/parts/0/colour: expected no such field"},
      {R"({"parts": [{"shape": "sphere", "segments": 2}]})", "m.json:/parts/0/segments: expected a whole number 3..64"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})", "m.json:/triangles/2: expected a vertex index 0..2"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})", "m.json:/triangles: expected three indices per triangle, not 2"},
      {R"({"vertices": [[0,0,0]], "colors": [], "triangles": []})", "m.json:/colors: expected one colour per vertex (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh capture per case keeps one case's log from satisfying the check of another.
    LogCapture log;
    std::string error;
    EXPECT_EQ(MeshFile::Parse(c.text, "m.json", &error), nullptr);
    EXPECT_EQ(error, c.message);
    EXPECT_TRUE(log.Contains(c.message));
  }
  std::string error;
  EXPECT_EQ(MeshFile::Load("/nonexistent/m.json", &error), nullptr);
  EXPECT_EQ(error, "cannot read the mesh file \"/nonexistent/m.json\"");
}

// Through the asset database (as the game and --validate load it): the
// error is the mesh file's own, at its JSON pointer, and logged once by the
// database alone.
TEST(MeshFileTest, ABadMeshFileFailsAtItsJsonPointerInTheDatabase) {
  Engine::RegisterRenderTypes();
  Engine::AssetDatabase db("unused");
  // With the database's own logging off, "size" in the captured log could come only from the mesh
  // loader.
  db.SetLogErrors(false);
  // The first part is valid and the second is not, so the pointer must carry index 1.
  db.AddMemoryFile("meshes/bad.mesh.json", R"({"kind": "Mesh", "parts": [{"shape": "box"}, {"shape": "box", "size": [1]}]})");
  LogCapture log;
  Engine::AssetErrors errors = db.LoadAny("meshes/bad.mesh.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Format(), "meshes/bad.mesh.json:/parts/1/size: expected an array of 3 numbers");
  EXPECT_FALSE(log.Contains("size")) << "the loader logged the error itself";
}

}  // namespace
