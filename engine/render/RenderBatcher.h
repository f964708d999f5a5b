#pragma once
// RenderBatcher: turns the enabled MeshRenderers of a runtime into a few big
// world-space triangle lists, one per batch key (opaque or blended, dissolve
// amount), so the backend draws the whole scene in a handful of draw calls.
// GL-free: headless runs and benchmarks can build batches too.
//
// Each renderer's world-space triangles are cached and rebuilt only when its
// transform's PoseVersion, its mesh (pointer or vertex count) or its
// material's colour / vertex-colour flag changed. A mesh edited in place with
// the same vertex count is not noticed: assign a new mesh instead.
// Triangles come out flat-shaded (face normals in world space) and in the
// renderers' enable order; blended batches are not sorted by depth.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Mesh;
class MeshRenderer;
class Runtime;

struct RenderVertex {
  Vector3 position;
  Vector3 normal;
  uint8_t color[4];
};

struct RenderBatch {
  bool transparent = false;
  float dissolve = 0.0f;  // the material's "_Dissolve"
  std::vector<RenderVertex> vertices;  // three per triangle
};

class RenderBatcher {
 public:
  // The runtime's batcher (created on first use).
  static RenderBatcher& Of(Runtime& runtime);

  // Called by MeshRenderer when it is enabled / disabled.
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);

  // This frame's batches, opaque ones first. Valid until the next Build.
  const std::vector<RenderBatch>& Build();
  size_t RendererCount() const { return entries_.size(); }
  // Renderers whose cached triangles were rebuilt by the last Build.
  size_t RebuiltLastBuild() const { return rebuilt_; }

 private:
  struct Entry {
    Ref<MeshRenderer> renderer;
    std::vector<RenderVertex> world;
    uint64_t poseVersion = ~0ull;
    const Mesh* mesh = nullptr;
    size_t meshVertices = 0;
    Color color;
    bool useVertexColors = true;
  };
  bool Refresh(Entry& e);
  RenderBatch& BatchFor(bool transparent, float dissolve);

  std::vector<Entry> entries_;
  std::vector<RenderBatch> batches_;
  size_t rebuilt_ = 0;
};

}  // namespace Engine
