/*
 * Each Build walks the registered renderers, brings the active ones' cached triangles up to date
 * and copies them into the batch for their current look. The caches live in the entries that Add
 * and Remove manage; the batches are refilled from them on every call. Dissolve only selects a
 * batch, so animating it regroups cached triangles without transforming them again.
 */
#include "engine/render/RenderBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {
// A renderer without a material draws white with its vertex colours.
struct Look {
  Color color = Color::White();
  bool useVertexColors = true;
  float dissolve = 0.0f;
  bool transparent = false;
};

Look LookOf(const MeshRenderer& r) {
  const Material* m = r.GetMaterial();
  if (!m) return {};
  return {m->color, m->useVertexColors, m->GetFloat("_Dissolve", 0.0f), m->IsTransparent()};
}

void ToBytes(Color c, uint8_t out[4]) {
  out[0] = Color::ToByte(c.r);
  out[1] = Color::ToByte(c.g);
  out[2] = Color::ToByte(c.b);
  out[3] = Color::ToByte(c.a);
}
}  // namespace

RenderBatcher& RenderBatcher::Of(Runtime& runtime) { return runtime.Get<RenderBatcher>(); }

void RenderBatcher::Add(MeshRenderer& renderer) {
  // Adding a renderer twice thus leaves one entry, placed last and with an empty cache.
  Remove(renderer);
  Entry e;
  e.renderer = &renderer;
  entries_.push_back(std::move(e));
}

void RenderBatcher::Remove(MeshRenderer& renderer) {
  // Entries whose renderer has died are swept out along the way.
  std::erase_if(entries_, [&renderer](const Entry& e) { return e.renderer.Get() == &renderer || !e.renderer; });
}

// Returns true when the cache was rebuilt. The renderer must be alive, which Build ensures by
// dropping dead entries first. A new entry's pose version is ~0, so its first call rebuilds unless
// the transform reports that very value.
bool RenderBatcher::Refresh(Entry& e) {
  MeshRenderer* r = e.renderer.Get();
  MeshFilter* filter = r->GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
  const Look mat = LookOf(*r);
  const Transform& t = r->GetTransform();
  uint64_t pose = t.PoseVersion();
  size_t meshVertices = mesh ? mesh->VertexCount() : 0;
  if (pose == e.poseVersion && mesh == e.mesh && meshVertices == e.meshVertices && mat.color == e.color &&
      mat.useVertexColors == e.useVertexColors)
    return false;
  // The keys are stored even without a mesh, so a missing mesh is remembered as an empty list and
  // not retried until something changes.
  e.poseVersion = pose;
  e.mesh = mesh;
  e.meshVertices = meshVertices;
  e.color = mat.color;
  e.useVertexColors = mat.useVertexColors;
  e.world.clear();
  if (!mesh) return true;

  Matrix4x4 m = t.LocalToWorldMatrix();
  // A mirroring transform flips the winding; swap two corners to keep fronts outside.
  bool mirrored = Vector3::Dot(Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0})),
                               m.MultiplyVector({0, 0, 1})) < 0.0f;
  // Mesh colours count only when there is one per position; otherwise the material colour stands
  // alone.
  bool colors = mat.useVertexColors && mesh->colors.size() == mesh->positions.size();
  size_t n = mesh->positions.size();
  for (const auto& sub : mesh->submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      uint32_t idx[3] = {sub[i], sub[i + 1], sub[i + 2]};
      if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;  // Mesh::Validate names these
      if (mirrored) std::swap(idx[1], idx[2]);
      Vector3 p[3];
      for (int k = 0; k < 3; ++k) p[k] = m.MultiplyPoint3x4(mesh->positions[idx[k]]);
      // Taken from the transformed corners, the normal stays right under uneven scaling, where
      // rotating and scaling a mesh normal would tilt it.
      Vector3 normal = Vector3::Cross(p[1] - p[0], p[2] - p[0]).Normalized();
      for (int k = 0; k < 3; ++k) {
        RenderVertex v;
        v.position = p[k];
        v.normal = normal;
        // The material colour is baked into the vertices, which is why it is part of the cache
        // key.
        ToBytes((colors ? mesh->colors[idx[k]] : Color::White()) * mat.color, v.color);
        e.world.push_back(v);
      }
    }
  return true;
}

// Dissolve values are compared exactly, so 0.5 and 0.51 make two batches. The reference holds only
// until another batch is added.
RenderBatch& RenderBatcher::BatchFor(bool transparent, float dissolve) {
  for (RenderBatch& b : batches_)
    if (b.transparent == transparent && b.dissolve == dissolve) return b;
  batches_.push_back(RenderBatch{transparent, dissolve, {}});
  return batches_.back();
}

const std::vector<RenderBatch>& RenderBatcher::Build() {
  // Emptied rather than erased, so the vertex storage can be reused by this frame.
  for (RenderBatch& b : batches_) b.vertices.clear();
  rebuilt_ = 0;
  std::erase_if(entries_, [](const Entry& e) { return !e.renderer; });
  for (Entry& e : entries_) {
    MeshRenderer* r = e.renderer.Get();
    // An inactive renderer keeps its cache, which is used again if nothing changed by the time it
    // returns.
    if (!r->IsActiveAndEnabled()) continue;
    if (Refresh(e)) ++rebuilt_;
    if (e.world.empty()) continue;
    const Look look = LookOf(*r);
    RenderBatch& b = BatchFor(look.transparent, look.dissolve);
    b.vertices.insert(b.vertices.end(), e.world.begin(), e.world.end());
  }
  // Without this, each value passed during a dissolve animation would leave an empty batch behind.
  std::erase_if(batches_, [](const RenderBatch& b) { return b.vertices.empty(); });
  // Sorting waits until all vertices are in, since it moves batches about. Being stable, it keeps
  // the existing order within the opaque and the blended group.
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const RenderBatch& a, const RenderBatch& b) { return !a.transparent && b.transparent; });
  return batches_;
}

}  // namespace Engine
