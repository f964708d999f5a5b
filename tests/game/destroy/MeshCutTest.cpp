// Cutting one mesh by one plane: what each half keeps, how its caps close it,
// and how values carry over to the cut points.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/mechanics/bonus/destroy/PartMesh.h"
#include "tests/game/destroy/PieceChecks.h"

namespace DestroyTest {
namespace {

using Engine::Color;
using Engine::Plane;
using Engine::Vector2;
using Game::FreakObjects::MeshDestroy;
using Game::FreakObjects::PartMesh;

// Colours and texture coordinates that are linear in the position: a cut
// point interpolated on the right edge by the right fraction has exactly
// these values, so any slip in the interpolation shows.
Color ColorAt(Vector3 p) { return {0.5f + 0.3f * p.x, 0.5f + 0.2f * p.y, 0.5f - 0.25f * p.z, 1.0f}; }
Vector2 UvAt(Vector3 p) { return {p.x + 2.0f * p.z, p.y - p.x}; }

std::shared_ptr<Engine::Mesh> PaintedBoxes(std::vector<Vector3> centres) {
  auto mesh = std::make_shared<Engine::Mesh>();
  mesh->submeshes.resize(1);
  for (Vector3 c : centres) {
    auto box = Engine::PrimitiveMesh::Box(Vector3::One());
    const auto first = static_cast<uint32_t>(mesh->positions.size());
    for (size_t i = 0; i < box->positions.size(); ++i) {
      const Vector3 p = box->positions[i] + c;
      mesh->positions.push_back(p);
      mesh->normals.push_back(box->normals[i]);
      mesh->uvs.push_back(UvAt(p));
      mesh->colors.push_back(ColorAt(p));
    }
    for (uint32_t i : box->AllIndices()) mesh->submeshes[0].push_back(first + i);
  }
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Engine::Mesh> AsMesh(const PartMesh& part) { return part.BuildMesh("piece"); }

// Total area of the triangles whose stored normal is `normal`.
float AreaFacing(const Engine::Mesh& m, Vector3 normal) {
  float area = 0;
  for (const auto& s : m.submeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      if ((m.normals[s[i]] - normal).Magnitude() > 1e-4f) continue;
      area += 0.5f * Vector3::Cross(m.positions[s[i + 1]] - m.positions[s[i]], m.positions[s[i + 2]] - m.positions[s[i]]).Magnitude();
    }
  return area;
}

struct CutCase {
  const char* name;
  std::vector<Vector3> boxes;
  Vector3 normal;
  Vector3 point;
};

TEST(MeshCut, BothHalvesAreClosedOutwardFacingAndCarryValuesAlongTheCut) {
  const CutCase cases[] = {
      {"straight through one box", {{0, 0, 0}}, {1, 0, 0}, {0.1f, 0, 0}},
      {"slanted through one box", {{0, 0, 0}}, {0.3f, 0.6f, 0.45f}, {0.05f, -0.1f, 0.2f}},
      {"through a corner region", {{0, 0, 0}}, {0.7f, 0.7f, 0.7f}, {0.35f, 0.35f, 0.3f}},
      {"through two separate boxes", {{0, 0, -2}, {0, 0, 2}}, {0.4f, 0.25f, 0.5f}, {0, 0.1f, 0}},
  };
  Engine::Runtime runtime;
  auto* destroy = Engine::GameObject::Create("Cutter")->AddComponent<MeshDestroy>();
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = PaintedBoxes(c.boxes);
    const PartMesh whole = PartMesh::FromMesh(*mesh);
    const Plane plane(c.normal, c.point);
    double volume = 0;
    for (bool left : {true, false}) {
      SCOPED_TRACE(left ? "left" : "right");
      auto half = AsMesh(destroy->GenerateMesh(whole, plane, left));
      EXPECT_EQ(UnmatchedEdges(*half), 0u);
      EXPECT_GT(SignedVolume(*half), 0.01) << "wound like the source, caps included";
      volume += SignedVolume(*half);
      for (size_t i = 0; i < half->positions.size(); ++i) {
        const Vector3 p = half->positions[i];
        EXPECT_NEAR(half->colors[i].r, ColorAt(p).r, 1e-5f);
        EXPECT_NEAR(half->colors[i].g, ColorAt(p).g, 1e-5f);
        EXPECT_NEAR(half->colors[i].b, ColorAt(p).b, 1e-5f);
        EXPECT_NEAR((half->uvs[i] - UvAt(p)).Magnitude(), 0.0f, 1e-5f);
      }
      // Cap triangles carry the outward plane normal and are wound to face it.
      const Vector3 out = left ? -plane.normal : plane.normal;
      for (const auto& s : half->submeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3)
          if ((half->normals[s[i]] - out).Magnitude() < 1e-4f) {
            const Vector3 n = Vector3::Cross(half->positions[s[i + 1]] - half->positions[s[i]],
                                             half->positions[s[i + 2]] - half->positions[s[i]]);
            EXPECT_GE(Vector3::Dot(n, out), -1e-6f);
          }
    }
    EXPECT_NEAR(volume, static_cast<double>(c.boxes.size()), 1e-4);
  }
}

TEST(MeshCut, EachOutlineGetsItsOwnCapSoTwoSeparateSectionsAreCoveredOnce) {
  // A plane across two unit boxes side by side: each half's cap is exactly
  // the two unit squares, with no triangle bridging the gap between them.
  Engine::Runtime runtime;
  auto* destroy = Engine::GameObject::Create("Cutter")->AddComponent<MeshDestroy>();
  auto mesh = PaintedBoxes({{0, 0, -2}, {0, 0, 2}});
  const Plane plane(Vector3::Right(), Vector3(0.2f, 0, 0));
  for (bool left : {true, false}) {
    auto half = AsMesh(destroy->GenerateMesh(PartMesh::FromMesh(*mesh), plane, left));
    const Vector3 out = left ? Vector3::Left() : Vector3::Right();
    // No face of either box looks that way on this side of the cut.
    EXPECT_NEAR(AreaFacing(*half, out), 2.0f, 1e-4f) << (left ? "left" : "right");
  }
}

TEST(MeshCut, ATriangleKeepsOneOrTwoTrianglesByHowManyCornersStay) {
  struct Case {
    float cutX;  // plane x = cutX, keeping x > cutX
    size_t triangles;
    float keptArea;
  };
  // Triangle (0,0,0) (1,0,0) (0,1,0): x > c keeps the strip right of c.
  const Case cases[] = {{-0.5f, 1, 0.5f}, {0.5f, 1, 0.125f}, {1.5f, 0, 0.0f}};
  const Case quadCases[] = {{0.5f, 2, 0.375f}};  // the other side of x = 0.5
  Engine::Runtime runtime;
  auto* destroy = Engine::GameObject::Create("Cutter")->AddComponent<MeshDestroy>();
  auto mesh = std::make_shared<Engine::Mesh>();
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->normals.assign(3, Vector3::Forward());
  mesh->uvs.assign(3, {});
  mesh->submeshes = {{0, 1, 2}};
  mesh->RecalculateBounds();
  auto area = [](const Engine::Mesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.submeshes[0].size(); i += 3) {
      const auto& s = m.submeshes[0];
      a += Vector3::Dot(Vector3::Cross(m.positions[s[i + 1]] - m.positions[s[i]], m.positions[s[i + 2]] - m.positions[s[i]]),
                        Vector3::Forward()) * 0.5f;
    }
    return a;
  };
  auto check = [&](const Case& c, bool left) {
    SCOPED_TRACE(c.cutX);
    auto part = destroy->GenerateMesh(PartMesh::FromMesh(*mesh), Plane(Vector3::Right(), Vector3(c.cutX, 0, 0)), left);
    ASSERT_EQ(part.Triangles.size(), 1u);
    // An open triangle has one cut edge: no outline to cap.
    EXPECT_EQ(part.Triangles[0].size(), 3 * c.triangles);
    EXPECT_NEAR(area(*AsMesh(part)), c.keptArea, 1e-5f);
  };
  for (const Case& c : cases) check(c, true);
  for (const Case& c : quadCases) check(c, false);
}

TEST(MeshCut, APlaneThatMissesLeavesAnEmptyHalfAndTheWholeMesh) {
  Engine::Runtime runtime;
  auto* destroy = Engine::GameObject::Create("Cutter")->AddComponent<MeshDestroy>();
  auto mesh = PaintedBoxes({{0, 0, 0}});
  const PartMesh whole = PartMesh::FromMesh(*mesh);
  const Plane plane(Vector3(0.5f, 0.5f, 0.5f), Vector3(3, 3, 3));
  const PartMesh beyond = destroy->GenerateMesh(whole, plane, true);
  const PartMesh all = destroy->GenerateMesh(whole, plane, false);
  EXPECT_TRUE(beyond.Vertices.empty());
  EXPECT_EQ(all.Triangles, whole.Triangles);
  EXPECT_EQ(all.Vertices, whole.Vertices);
  EXPECT_NEAR(SignedVolume(*AsMesh(all)), 1.0, 1e-5);
}

TEST(MeshCut, RandomCutPositionKeepsItsOffsetFromTheEnds) {
  Engine::Runtime runtime;
  auto* destroy = Engine::GameObject::Create("Cutter")->AddComponent<MeshDestroy>();
  struct Case {
    float offset, lo, hi;
  };
  // Over [2, 6]: offset 0 the whole range, 0.5 the middle half, 1 the centre.
  for (const Case& c : {Case{0.0f, 2.0f, 6.0f}, Case{0.5f, 3.0f, 5.0f}, Case{1.0f, 4.0f, 4.0f}}) {
    float seenLo = 10, seenHi = -10;
    for (int i = 0; i < 400; ++i) {
      const float v = destroy->GetRandomOnInterval(2.0f, 6.0f, c.offset);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    EXPECT_GE(seenLo, c.lo);
    EXPECT_LE(seenHi, c.hi);
    EXPECT_LT(seenLo, c.lo + 0.1f) << "reaches the low end for offset " << c.offset;
    EXPECT_GT(seenHi, c.hi - 0.1f) << "reaches the high end for offset " << c.offset;
  }
}

}  // namespace
}  // namespace DestroyTest
