#pragma once
// MeshDestroy: shatters a mesh object into physics pieces. Each shattering
// cuts the mesh with random planes (`cutCascades` rounds, each halving every
// piece), closes every cut with a cap, turns each piece of at least
// `minVolume` into a child object of this one with its own mesh, renderer,
// convex collider and rigid body (mass shared out by volume), and throws it
// with a velocity change of (piece bounds centre in mesh space) x
// `explodeForce`. The mesh object is then hidden.
//
// Pieces keep the mesh's normals, texture coordinates and vertex colours;
// where a cut crosses a triangle they are interpolated along the cut edge,
// and the cap corners take the values of the cut edges they sit on.
//
// Layout: the mesh object is a child of (or beside) this object, never this
// object itself nor an ancestor, since the pieces live under this object and
// the mesh object is deactivated. Content that breaks this is logged and its
// pieces go beside the mesh object.
//
// Lifetime: pieces are ordinary children of this object and go with it (the
// level's unload). A piece cut again by a later shattering is destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Vector3Clamped.h"
#include "game/common/Vector3Interval.h"
#include "game/mechanics/bonus/destroy/ObjectData.h"

namespace Game::FreakObjects {

class PartMesh;

class MeshDestroy : public Engine::Component {
 public:
  Engine::Ref<Engine::MeshFilter> meshFilter;
  Engine::Ref<Engine::MeshRenderer> meshRenderer;
  // Cut-plane normal components are drawn from these ranges, then normalised.
  Orlix::Types::Vector3Interval clampNormalPlane{Engine::Vector3(-1, -1, -1), Engine::Vector3(1, 1, 1), false};
  int32_t cutCascades = 1;
  float explodeForce = 0.0f;
  float mass = 0.0f;
  float minVolume = 0.00001f;
  // Per axis, how far the cut point keeps from the edges of the piece's box
  // (0: anywhere in the box, 1: the centre).
  Orlix::Types::Vector3Clamped planeOffset{Engine::Vector3(0, 0, 0), Engine::Vector3(1, 1, 1), false};
  int32_t iterationCount = 1;

  // Cap under construction (one fan per closed cut outline).
  bool edgeSet = false;
  Engine::Vector3 edgeVertex;
  Engine::Vector2 edgeUV;
  Engine::Color edgeColor = Engine::Color::White();

  bool _isDestroyed = false;
  std::vector<ObjectData> newObjects;  // pieces of the last shattering

  // Shatters now: `iterationCount` rounds; the first ever round cuts the
  // intact mesh, every later one (in this call or a later call) cuts each
  // piece of the round before. Without a mesh nothing happens.
  void DestroyMesh();
  // Authoring: meshFilter = the filter on this object.
  void AutoInit();
  // Authoring (outside play): prepares the pieces in advance under a hidden
  // holder "<name> (destroyed)" beside the mesh and hands them to a
  // DestroyedObject on the mesh object; the mesh object stays. Replaces an
  // earlier preparation.
  void PrepareDestroyedObject();

  bool IsDestroyed() const { return _isDestroyed; }
  const std::vector<ObjectData>& Pieces() const { return newObjects; }

  void VisitFields(Engine::FieldVisitor& v) override;

  // One object into pieces under `parent`.
  void DestroyMesh(ObjectData obj, Engine::Transform* parent, bool isFirstIteration);
  // The part of `original` on the `left` (positive) side of `plane`, capped.
  PartMesh GenerateMesh(const PartMesh& original, Engine::Plane plane, bool left);
  // Adds one cut edge to the cap of the current outline: the first edge of an
  // outline sets its fan centre, every later one adds the triangle
  // (centre, vertex1, vertex2). vertex1 -> vertex2 runs the outline so that
  // the triangle faces out of the piece.
  void AddEdge(int subMesh, PartMesh& partMesh, Engine::Vector3 normal, Engine::Vector3 vertex1,
               Engine::Vector3 vertex2, Engine::Vector2 uv1, Engine::Vector2 uv2,
               Engine::Color color1 = Engine::Color::White(), Engine::Color color2 = Engine::Color::White());
  // Uniform in [min + d, max - d], d = offset x half of (max - min).
  float GetRandomOnInterval(float min, float max, float offset);

 private:
  void RunRounds(Engine::Transform* parent, bool duringPlay);
  // This object's transform, or (logged) the mesh object's parent when the
  // mesh object is this object or one of its ancestors.
  Engine::Transform* PiecesParent();
  // Depth first, children in order; `root` itself is not a candidate.
  static Engine::GameObject* FindInHierarchy(const Engine::GameObject& root, const std::string& name);
  bool duringPlay_ = true;
};

}  // namespace Game::FreakObjects
