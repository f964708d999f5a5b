#pragma once
// DestroyedObject: pieces prepared in advance (MeshDestroy's authoring path)
// that wait, hidden under their holder object, until SetPhysics() releases
// them: the holder moves beside this object and shows, every piece gets an
// explosion force, and this object (the intact mesh) is hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/mechanics/bonus/destroy/ObjectData.h"

namespace Game::FreakObjects {

class DestroyedObject : public Engine::Component {
 public:
  std::vector<ObjectData> objects;
  float explosionRadius = 10.0f;
  float explosionForce = 5.0f;
  float upwardsModifier = 1.0f;
  Engine::ForceMode forceMode = Engine::ForceMode::VelocityChange;
  Engine::Ref<Engine::Transform> explosionCenter;  // optional: this object's position when unset

  void SetObjects(std::vector<ObjectData> list);
  void SetPhysics();
  // The holder of the pieces: the parent of the first piece's object (null
  // without pieces).
  Engine::Transform* PiecesParent() const;

  void VisitFields(Engine::FieldVisitor& v) override;
};

}  // namespace Game::FreakObjects
