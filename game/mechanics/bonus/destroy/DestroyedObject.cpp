/*
 * Swaps an intact object for its prepared pieces and blows them apart. SetObjects stores the
 * pieces, PiecesParent finds their holder through the first one, and SetPhysics moves and shows
 * that holder alone, so all pieces need to sit under it.
 */
#include "game/mechanics/bonus/destroy/DestroyedObject.h"

#include "engine/core/GameObject.h"

namespace Game::FreakObjects {

void DestroyedObject::SetObjects(std::vector<ObjectData> list) { objects = std::move(list); }

Engine::Transform* DestroyedObject::PiecesParent() const {
  if (objects.empty()) return nullptr;
  Engine::GameObject* first = objects.front().GameObject();
  return first ? first->GetTransform().Parent() : nullptr;
}

void DestroyedObject::SetPhysics() {
  if (Engine::Transform* holder = PiecesParent()) {
    // Done before this object is hidden at the end: a holder still under it would vanish with it.
    holder->SetParent(GetTransform().Parent(), true);
    holder->GetGameObject().SetActive(true);
  }
  const Engine::Vector3 centre = explosionCenter ? explosionCenter->Position() : GetTransform().Position();
  // A piece without a rigidbody is shown but gets no push.
  for (ObjectData& piece : objects)
    if (Engine::Rigidbody* body = piece.rigidbody.Get())
      body->AddExplosionForce(explosionForce, centre, explosionRadius, upwardsModifier, forceMode);
  GetGameObject().SetActive(false);
}

void DestroyedObject::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("objects", objects);
  v.Field("explosionRadius", explosionRadius);
  v.Field("explosionForce", explosionForce);
  v.Field("upwardsModifier", upwardsModifier);
  v.Field("forceMode", forceMode);
  v.Field("explosionCenter", explosionCenter);
}

}  // namespace Game::FreakObjects
