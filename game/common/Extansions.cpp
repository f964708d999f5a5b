/*
 * Does small numeric, vector and mesh calculations and wraps engine playback and tween calls,
 * keeping no state of its own. Several helpers build on one another: CompareVector3 on IsEqFloat,
 * ToNormalRotation on ToNormalCoordinates, ProjectSize on the two percent mappings, Distance on
 * coefPloskost and Volume on SignedVolumeOfTriangle, so a change to the inner one reaches its
 * callers.
 */
#include "game/common/Extansions.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

using Engine::Vector2;
using Engine::Vector3;

bool Extansions::IsEqZero(float thisNumber, float _eps) { return std::fabs(thisNumber) <= _eps; }

// NaN on either side never counts as equal, since comparing with NaN is false.
bool Extansions::IsEqFloat(float thisNumber, float number, float _eps) { return std::fabs(thisNumber - number) <= _eps; }

// Tests each axis on its own, not the distance: with a tolerance of 1, vectors that differ by (1,
// 1, 1) are equal though about 1.73 apart.
bool Extansions::CompareVector3(Vector3 vector, Vector3 otherVector, float _eps) {
  return IsEqFloat(vector.x, otherVector.x, _eps) && IsEqFloat(vector.y, otherVector.y, _eps) &&
         IsEqFloat(vector.z, otherVector.z, _eps);
}

Vector3 Extansions::ClampVector(Vector3 vector, Vector3 min, Vector3 max) {
  return {Engine::Mathf::Clamp(vector.x, min.x, max.x), Engine::Mathf::Clamp(vector.y, min.y, max.y),
          Engine::Mathf::Clamp(vector.z, min.z, max.z)};
}

Vector3 Extansions::GetRandomPositionInside(Vector3 position, Vector3 size) {
  Vector3 half = size * 0.5f;
  // Separate statements: the draw order x, y, z is part of the contract.
  float x = Engine::Random::Range(position.x - half.x, position.x + half.x);
  float y = Engine::Random::Range(position.y - half.y, position.y + half.y);
  float z = Engine::Random::Range(position.z - half.z, position.z + half.z);
  return {x, y, z};
}

float Extansions::ToNormalCoordinates(float coordinates, float leftEdgeInterval) {
  if (!std::isfinite(coordinates) || !std::isfinite(leftEdgeInterval)) return coordinates;
  const float original = coordinates;
  const float right = leftEdgeInterval + 360.0f;
  // Whole turns one at a time, as callers expect for ordinary angles. An angle
  // thousands of turns away would take long, or never arrive where 360 is
  // below the float spacing: those are brought in by the remainder instead.
  constexpr int kMaxTurns = 1024;
  // With a left edge of 0, 725 goes to 365 and then 5, and -90 becomes 270.
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    if (coordinates < leftEdgeInterval)
      coordinates += 360.0f;
    else if (coordinates > right)
      coordinates -= 360.0f;
    else
      return coordinates;
  }
  // Starts again from the given angle, so rounding in the steps above is not carried along. With a
  // left edge of 0, -400000 would need 1112 turns: fmod keeps the sign and leaves -40, and adding
  // 360 gives 320.
  double offset = std::fmod(static_cast<double>(original) - leftEdgeInterval, 360.0);
  if (offset < 0) offset += 360.0;
  return static_cast<float>(leftEdgeInterval + offset);
}

Vector3 Extansions::ToNormalRotation(Vector3 rotation, float leftEgeIntervel) {
  return {ToNormalCoordinates(rotation.x, leftEgeIntervel), ToNormalCoordinates(rotation.y, leftEgeIntervel),
          ToNormalCoordinates(rotation.z, leftEgeIntervel)};
}

// Along one axis this is the signed component: (3, 4, 0) on (1, 0, 0) gives 3, and on (-1, 0, 0)
// also 3, as a projection ignores which way the direction points. On a diagonal the sum is not a
// length: on (1, 1, 0) it is 3.5 + 3.5 = 7.
float Extansions::ProjectDrag(Vector3 vector, Vector3 projectedSpace) {
  Vector3 p = Vector3::Project(vector, projectedSpace);
  return p.x + p.y + p.z;
}

float Extansions::ProjectDrag(Vector2 vector, Vector2 projectedSpace) {
  Vector3 p = Vector3::Project({vector.x, vector.y, 0.0f}, {projectedSpace.x, projectedSpace.y, 0.0f});
  return p.x + p.y;
}

// Not clamped: with bounds 10 and 20, 15 gives 0.5, 25 gives 1.5 and 5 gives -0.5.
float Extansions::PercentFromSize(float currentVisualSize, float minSize, float maxSize) {
  return (currentVisualSize - minSize) / (maxSize - minSize);
}

float Extansions::SizeFromPercent(float percentCurrentSize, float minSize, float maxSize) {
  return (maxSize - minSize) * percentCurrentSize + minSize;
}

// A size outside its own range lands outside the other one too: 25 in 10 to 20 is 1.5, which in
// 100 to 300 is 400.
float Extansions::ProjectSize(float size, float minSelfSize, float maxSelfSize, float minOtherSize, float maxOtherSize) {
  return SizeFromPercent(PercentFromSize(size, minSelfSize, maxSelfSize), minOtherSize, maxOtherSize);
}

float Extansions::ClampMax(float value, float maxValue) { return value > maxValue ? maxValue : value; }

float Extansions::ClampMin(float value, float minValue) { return value < minValue ? minValue : value; }

float Extansions::DistanceTo(float thisValue, float value) { return std::fabs(thisValue - value); }

std::array<float, 4> Extansions::coefPloskost(Vector3 point, Vector3 normVector) {
  return {normVector.x, normVector.y, normVector.z, -Vector3::Dot(point, normVector)};
}

// Dividing by the normal's length allows a normal that is not unit length: for point (0, 5, 0),
// plane point (0, 2, 0) and normal (0, 2, 0), d is -4 and |10 - 4| / 2 = 3.
float Extansions::Distance(Vector3 point, Vector3 pointPloscost, Vector3 normVector) {
  auto [a, b, c, d] = coefPloskost(pointPloscost, normVector);
  return std::fabs(a * point.x + b * point.y + c * point.z + d) / std::sqrt(a * a + b * b + c * c);
}

// Swapping two vertices flips the sign; Volume relies on this to cancel the space between the
// origin and the mesh.
float Extansions::SignedVolumeOfTriangle(Vector3 p1, Vector3 p2, Vector3 p3) {
  return Vector3::Dot(p1, Vector3::Cross(p2, p3)) / 6.0f;
}

float Extansions::Volume(const Engine::Mesh& mesh) {
  const size_t vertexCount = mesh.positions.size();
  float sum = 0.0f;
  // Shared by all submeshes, so one call logs only the first bad triangle and skips later ones
  // silently.
  bool reported = false;
  for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
    const std::vector<uint32_t>& indices = mesh.submeshes[s];
    // Adding 2 to i, instead of subtracting it from the unsigned size, keeps an empty list from
    // wrapping around; one or two leftover indices are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
        if (!reported)
          Engine::Log::Error("Volume: mesh \"" + mesh.name + "\" submesh " + std::to_string(s) + " triangle " +
                             std::to_string(i / 3) + " indexes past its " + std::to_string(vertexCount) +
                             " vertices; such triangles are skipped");
        reported = true;
        continue;
      }
      sum += SignedVolumeOfTriangle(mesh.positions[a], mesh.positions[b], mesh.positions[c]);
    }
  }
  // The absolute value belongs on the total: taken per triangle, the opposite signs could no
  // longer cancel.
  return std::fabs(sum);
}

std::string Extansions::ToFormatString(int32_t number) { return std::to_string(number); }

void Extansions::SafeAnimationPlay(Engine::ClipPlayer* animation, std::string_view animationName) {
  if (animation) animation->Play(animationName);
}

void Extansions::SafeAnimationPlay(Engine::ClipPlayer* animation) {
  if (animation) animation->Play();
}

void Extansions::SafeAnimatorTrigger(Engine::Animator* animatior, std::string_view triggerParameter) {
  if (animatior) animatior->SetTrigger(triggerParameter);
}

void Extansions::SafePlay(Engine::ParticleEffect* particleSystem) {
  if (particleSystem) particleSystem->Play();
}

void Extansions::SafeKill(Engine::Sequence& sequence) { Engine::KillIfAlive(sequence); }

void Extansions::SafeKill(Engine::Tween& tweener) { Engine::KillIfAlive(tweener); }

void Extansions::SetSpeed(Engine::ClipPlayer& animation, float speed) {
  animation.SetSpeed(animation.DefaultClipName(), speed);
}

void Extansions::SetSpeed(Engine::ClipPlayer& animation, std::string_view name, float speed) {
  animation.SetSpeed(name, speed);
}

void Extansions::SetDissolve(Engine::Material* material, bool isActive, float duration) {
  if (!material) return;
  Engine::TweenManager& tweens = Engine::Tweens();
  // Must come before the new tween, or an earlier fade still running would write "_Dissolve" as
  // well. Tweens of the material's other properties stop too.
  tweens.KillTarget(*material, false);
  // Through a Ref: the tween must not write to a material destroyed meanwhile.
  Engine::Ref<Engine::Material> ref(material);
  // The start value is read from the material, so a fade reversed at 0.4 goes on from 0.4 and
  // still takes the full duration.
  tweens
      .Float([ref] { return ref ? ref->GetFloat("_Dissolve") : 0.0f; },
             [ref](float v) {
               if (ref) ref->SetFloat("_Dissolve", v);
             },
             isActive ? 0.0f : 1.0f, duration)
      .WithEase(Engine::Ease::Linear)
      .BoundTo(*material);
}
