#pragma once
// ObjectData: one mesh object of a shattering, the intact object or a piece:
// its filter, renderer and (for pieces) rigid body, with the mass and volume
// the pieces share out.
//  - Mass(): the rigid body's mass when there is one, else the stored mass.
//  - Volume(): the stored volume or, the first time, the enclosed volume of
//    the filter's shared mesh (stored from then on). 0 without a mesh.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game::FreakObjects {

class ObjectData {
 public:
  Engine::Ref<Engine::MeshFilter> meshFilter;
  Engine::Ref<Engine::MeshRenderer> renderer;
  Engine::Ref<Engine::Rigidbody> rigidbody;  // absent for the intact object
  float volume = 0.0f;
  float _mass = 0.0f;
  bool _isSetVolume = false;

  ObjectData() = default;
  ObjectData(Engine::MeshFilter* filter, Engine::MeshRenderer* meshRenderer, Engine::Rigidbody* body,
             std::optional<float> mass = std::nullopt, std::optional<float> knownVolume = std::nullopt);

  float Mass() const;
  float Volume();
  // The filter's scene object; null when the filter is gone.
  Engine::GameObject* GameObject() const;

  void VisitFields(Engine::FieldVisitor& v);
};

}  // namespace Game::FreakObjects
