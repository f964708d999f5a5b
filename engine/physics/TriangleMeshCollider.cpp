/*
 * Builds a static Bullet triangle shape from a mesh asset, scaling the positions once and copying
 * them with the indices into arrays that Bullet then reads in place. The shape shares ownership of
 * those arrays, which keeps Bullet's pointers valid. Key and CreateShape both accept an unset
 * mesh.
 */
#include "engine/physics/TriangleMeshCollider.h"

#include <vector>

#include "engine/assets/FieldErrorSink.h"
#include "engine/physics/BulletConvert.h"

namespace Engine {

namespace {

// Bullet's mesh interface points into these arrays for the shape's life.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

// Owns the vertex data together with the shape that reads it.
class OwningMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base constructor builds the BVH straight away, so the mesh interface must already hold its
  // vertices and indices.
  OwningMeshShape(std::shared_ptr<void> keep, btStridingMeshInterface* mesh)
      : btBvhTriangleMeshShape(mesh, true), keep_(std::move(keep)) {}

 private:
  std::shared_ptr<void> keep_;
};

}  // namespace

void TriangleMeshCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("mesh", mesh);
  v.Field("size", size);
  if (size.x < 0 || size.y < 0 || size.z < 0)
    ReportFieldError(v, "size", "a triangle mesh collider's size (its scale) cannot be negative");
}

Collider::ShapeKey TriangleMeshCollider::Key() const {
  const Mesh* m = mesh.Get();
  // The counts make the key change when the same mesh object gains or loses vertices or triangles.
  return ShapeKey{{size.x, size.y, size.z, m ? static_cast<float>(m->VertexCount()) : 0.0f,
                   m ? static_cast<float>(m->TriangleCount()) : 0.0f, 0},
                  m};
}

std::unique_ptr<btCollisionShape> TriangleMeshCollider::CreateShape(Vector3 scale) const {
  const Mesh* m = mesh.Get();
  if (!m || m->TriangleCount() == 0 || !m->Validate()) return nullptr;
  auto data = std::make_shared<MeshData>();
  // With size.x 2 and scale.x 3, a position at x 0.5 is stored at x 3.
  Vector3 s = Vector3::Scale(size, scale);
  for (const Vector3& p : m->positions) {
    Vector3 q = Vector3::Scale(p, s);
    data->vertices.insert(data->vertices.end(), {q.x, q.y, q.z});
  }
  for (uint32_t i : m->AllIndices()) data->indices.push_back(static_cast<int>(i));
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(m->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  // This copies the descriptor but not the arrays it points to, so neither vector may grow from
  // here on.
  data->array.addIndexedMesh(part, PHY_INTEGER);
  btStridingMeshInterface* iface = &data->array;
  return std::make_unique<OwningMeshShape>(data, iface);
}

}  // namespace Engine
