/*
 * Reads mass and volume for one mesh object through references that may be empty, so each getter
 * has a fallback. The constructor can preset both numbers, and a preset volume spares Volume()
 * from ever measuring the mesh.
 */
#include "game/mechanics/bonus/destroy/ObjectData.h"

#include "game/common/Extansions.h"

namespace Game::FreakObjects {

ObjectData::ObjectData(Engine::MeshFilter* filter, Engine::MeshRenderer* meshRenderer, Engine::Rigidbody* body,
                       std::optional<float> mass, std::optional<float> knownVolume)
    : meshFilter(filter), renderer(meshRenderer), rigidbody(body) {
  if (mass) _mass = *mass;
  if (knownVolume) {
    volume = *knownVolume;
    _isSetVolume = true;
  }
}

float ObjectData::Mass() const {
  if (Engine::Rigidbody* body = rigidbody.Get()) return body->Mass();
  return _mass;
}

// The flag marks the cache, not the value, so a measured 0 is kept too. A mesh swapped in after
// the first measurement does not change the result.
float ObjectData::Volume() {
  if (_isSetVolume) return volume;
  Engine::MeshFilter* filter = meshFilter.Get();
  const Engine::Mesh* mesh = filter ? filter->GetMesh() : nullptr;
  if (!mesh) return 0.0f;  // not stored: a mesh may still arrive
  volume = Extansions::Volume(*mesh);
  _isSetVolume = true;
  return volume;
}

Engine::GameObject* ObjectData::GameObject() const {
  Engine::MeshFilter* filter = meshFilter.Get();
  return filter ? &filter->GetGameObject() : nullptr;
}

void ObjectData::VisitFields(Engine::FieldVisitor& v) {
  v.Field("meshFilter", meshFilter);
  v.Field("renderer", renderer);
  v.Field("rigidbody", rigidbody);
  v.Field("volume", volume);
  v.Field("_mass", _mass);
  // Goes with volume: without the flag, Volume() would measure again and overwrite it.
  v.Field("_isSetVolume", _isSetVolume);
}

}  // namespace Game::FreakObjects
