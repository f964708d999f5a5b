#pragma once
// Extansions: small stateless helpers the whole game calls. Numbers and
// vectors with a tolerance, range mapping, angle normalisation, planes, mesh
// volume, counter formatting, random positions, component lookup.
//
// None guards against a zero divisor: PercentFromSize and ProjectSize with
// equal bounds, and Distance with a zero normal, follow floating-point rules.
// Angles are in degrees. Main thread only (the random helpers draw from the
// current runtime's generator).
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Material;
}

class Extansions {
 public:
  // Null-safe playback: each does nothing for an absent target, and otherwise
  // exactly the engine call (no rewind, stop or cross-fade of its own).
  static void SafeAnimationPlay(Engine::ClipPlayer* animation, std::string_view animationName);
  static void SafeAnimationPlay(Engine::ClipPlayer* animation);
  static void SafeAnimatorTrigger(Engine::Animator* animatior, std::string_view triggerParameter);
  static void SafePlay(Engine::ParticleEffect* particleSystem);
  // Kill without completing: the value stays where it stands, no completion callback.
  static void SafeKill(Engine::Sequence& sequence);
  static void SafeKill(Engine::Tween& tweener);

  // Playback speed of the default clip, or of the named clip (no null check).
  static void SetSpeed(Engine::ClipPlayer& animation, float speed);
  static void SetSpeed(Engine::ClipPlayer& animation, std::string_view name, float speed);

  // Numbers and vectors. A difference equal to the tolerance counts as equal.
  static bool IsEqZero(float thisNumber, float _eps);
  static bool IsEqFloat(float thisNumber, float number, float _eps);
  static bool CompareVector3(Engine::Vector3 vector, Engine::Vector3 otherVector, float _eps);
  // Each component clamped to [min, max] of the same component.
  static Engine::Vector3 ClampVector(Engine::Vector3 vector, Engine::Vector3 min, Engine::Vector3 max);
  // Each component uniform in [position - size/2, position + size/2], drawn
  // x, then y, then z from the engine's random generator.
  static Engine::Vector3 GetRandomPositionInside(Engine::Vector3 position, Engine::Vector3 size);

  // The angle brought into [left, left + 360] by whole turns; both edges are
  // inclusive (720 with left 0 gives 360). Infinity and NaN come back as given.
  static float ToNormalCoordinates(float coordinates, float leftEdgeInterval);
  static Engine::Vector3 ToNormalRotation(Engine::Vector3 rotation, float leftEgeIntervel);

  // The projection of `vector` on the direction `projectedSpace`, as the sum
  // of its components (zero for a zero direction).
  static float ProjectDrag(Engine::Vector3 vector, Engine::Vector3 projectedSpace);
  static float ProjectDrag(Engine::Vector2 vector, Engine::Vector2 projectedSpace);

  // Range mapping.
  static float PercentFromSize(float currentVisualSize, float minSize, float maxSize);
  static float SizeFromPercent(float percentCurrentSize, float minSize, float maxSize);
  static float ProjectSize(float size, float minSelfSize, float maxSelfSize, float minOtherSize, float maxOtherSize);
  static float ClampMax(float value, float maxValue);
  static float ClampMin(float value, float minValue);
  static float DistanceTo(float thisValue, float value);

  // Planes: [A, B, C, D] = [n.x, n.y, n.z, -(p . n)] of the plane through
  // `point` with normal `normVector` (not normalised).
  static std::array<float, 4> coefPloskost(Engine::Vector3 point, Engine::Vector3 normVector);
  // Distance from `point` to the plane through `pointPloscost` with normal `normVector`.
  static float Distance(Engine::Vector3 point, Engine::Vector3 pointPloscost, Engine::Vector3 normVector);

  // Volumes, in cubic units of the vertex positions.
  // (1/6) p1 . (p2 x p3): the signed volume of the tetrahedron spanned by the
  // origin and the triangle.
  static float SignedVolumeOfTriangle(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3);
  // |sum of SignedVolumeOfTriangle over every triangle of every submesh|: the
  // enclosed volume of a closed mesh, whatever its winding. A triangle with
  // an index outside the vertex list is skipped, with an error logged.
  static float Volume(const Engine::Mesh& mesh);

  // Decimal text without grouping separators ("1234567").
  static std::string ToFormatString(int32_t number);

  // Fades a material in or out through its "_Dissolve" float property: kills
  // every tween targeting the material (without completing them), then tweens
  // "_Dissolve" linearly to 0 (shown) when `isActive`, to 1 (dissolved)
  // otherwise, over `duration` seconds, with the material as the tween's
  // target. A null material does nothing.
  static void SetDissolve(Engine::Material* material, bool isActive, float duration);

  // The T on `baseObject`, added when there is none. Null for a null object.
  template <class T>
  static T* CheckAndAddComponent(Engine::GameObject* baseObject) {
    if (!baseObject) return nullptr;
    if (T* existing = baseObject->GetComponent<T>()) return existing;
    return baseObject->AddComponent<T>();
  }

  // True when the collection is absent (null) or has no element.
  template <class T>
  static bool IsNullOrEmpty(const T* collection) {
    return collection == nullptr || std::empty(*collection);
  }
};
