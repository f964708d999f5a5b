/*
 * Simulates one particle emitter on the CPU. Play arms it, and each Simulate first ages and moves
 * the living particles, then emits new ones from the rate and from the bursts whose time has come.
 * EmitOne draws the random start values and places the particle in world or local space. Size,
 * colour and world position are worked out from a particle's age when asked for, not stored. The
 * component joins its runtime's FxSystem while enabled.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxSystem.h"
#include "engine/math/Mathf.h"

namespace Engine {
namespace {
// A step never emits more than this many cycles' worth of bursts, so a tiny
// duration with a long frame cannot spin.
constexpr int kMaxCyclesPerStep = 8;

RandomGenerator& RandomOf(const Component& c) {
  Runtime* rt = c.GetGameObject().GetScene().GetRuntime();
  // An object in a scene without a runtime draws from the current runtime's generator instead.
  return rt ? rt->GetRandom() : Runtime::Current().GetRandom();
}
}  // namespace

void ParticleEffect::Play() {
  // Playing again does not restart a running effect; a restart needs Stop first.
  if (emitting_) return;
  emitting_ = true;
  // Lets the next Simulate include bursts at time 0, which its range would otherwise leave out.
  startPending_ = true;
  time_ = 0;
  rateCarry_ = 0;
}

void ParticleEffect::Stop(bool clear) {
  emitting_ = false;
  startPending_ = false;
  time_ = 0;
  // Without clear, the living particles go on moving until their lifetime ends.
  if (clear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEffect::EmitOne() {
  // At the cap the particle is dropped, not postponed: the rate carry has already been reduced for
  // it.
  if (static_cast<int32_t>(particles_.size()) >= maxParticles) return;
  RandomGenerator& rng = RandomOf(*this);
  Particle p;
  p.lifetime = rng.Range(startLifetimeMin, startLifetimeMax);
  p.startSize = rng.Range(startSizeMin, startSizeMax);
  p.startColor = startColor;
  float speed = rng.Range(startSpeedMin, startSpeedMax);
  Vector3 dir, origin;
  if (shape == ParticleShape::Sphere) {
    // A uniform direction: z uniform in [-1, 1] and an angle around the
    // z axis cover the sphere evenly (equal-area slices).
    float z = rng.Range(-1.0f, 1.0f);
    float a = rng.Range(0.0f, 2.0f * Mathf::PI);
    // Rounding could push the difference just below 0, where the square root would give NaN.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
    // Volume grows with the cube of the radius, so the cube root spreads origins evenly: a draw of
    // 0.125 lands at half the radius.
    origin = dir * (shapeRadius * std::cbrt(rng.Value()));
  } else {
    float tilt = rng.Range(0.0f, shapeAngle) * Mathf::Deg2Rad;
    float around = rng.Range(0.0f, 2.0f * Mathf::PI);
    // A cone around local +Z, with the tilt at most shapeAngle degrees from it.
    dir = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
    // Area grows with the square of the radius, so a draw of 0.25 lands at half of it.
    float rr = shapeRadius * std::sqrt(rng.Value());
    float ra = rng.Range(0.0f, 2.0f * Mathf::PI);
    origin = {rr * std::cos(ra), rr * std::sin(ra), 0.0f};
  }
  // World particles are converted once, here, and ignore later moves of the object. Its scale
  // affects their origin but not their speed.
  if (simulationSpace == SimulationSpace::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(origin);
    p.velocity = t.TransformDirection(dir) * speed;
  } else {
    p.position = origin;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

float ParticleEffect::SizeOf(const Particle& p) const {
  // A particle without a positive lifetime counts as fully aged, which also avoids dividing by
  // zero.
  float u = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
  return p.startSize * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, u);
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.startColor;
  float u = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
  const auto& keys = colorOverLifetime;
  Color over = keys.front().color;
  if (u >= keys.back().time) {
    over = keys.back().color;
  } else {
    // Expects keys in ascending time. With keys at 0 and 0.5, an age fraction of 0.25 blends them
    // half and half; two keys at the same time give the later one's colour.
    for (size_t i = 1; i < keys.size(); ++i)
      if (u <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        over = Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (u - keys[i - 1].time) / span : 1.0f);
        break;
      }
  }
  return p.startColor * over;
}

Vector3 ParticleEffect::WorldPositionOf(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

// Rate emission carries fractions between steps; bursts fire when the cycle
// time passes their time (at a start, a burst at 0 fires at once).
void ParticleEffect::Emission(float from, float to, bool includeStart) {
  // Open at the start and closed at the end, so a burst at 0.5 fires in the step that ends at 0.5
  // and not again in the one that begins there.
  for (const ParticleBurst& b : bursts)
    if ((includeStart ? b.time >= from : b.time > from) && b.time <= to) Emit(b.count);
}

void ParticleEffect::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the living particles first; the ones emitted below start at age 0.
  Vector3 gravity = Vector3{0.0f, -9.81f, 0.0f} * gravityModifier;
  // Local particles move in the object's axes, so gravity is turned into them to keep pulling down
  // in the world.
  if (simulationSpace == SimulationSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removed before emission, so the freed places count towards maxParticles in this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  bool start = startPending_;
  startPending_ = false;
  // At a rate of 10 and steps of 0.016 each adds 0.16: the seventh reaches 1.12, emits one
  // particle and keeps 0.12.
  rateCarry_ += std::max(0.0f, rateOverTime) * dt;
  int fromRate = static_cast<int>(std::floor(rateCarry_));
  rateCarry_ -= static_cast<float>(fromRate);
  Emit(fromRate);

  // A duration of 0 or less would never let the loop use up the step.
  float cycle = duration > 0 ? duration : 1e-3f;
  float from = time_;
  float to = time_ + dt;
  // With duration 1, time 0.9 and a step of 0.3, the first pass fires bursts after 0.9 up to 1,
  // the second those from 0 to 0.2, and the time ends at 0.2.
  for (int n = 0; n < kMaxCyclesPerStep; ++n) {
    if (to < cycle) {
      Emission(from, to, start);
      time_ = to;
      return;
    }
    Emission(from, cycle, start);
    start = false;
    if (!looping) {
      // Emission ends with the cycle, but particles already emitted live on.
      emitting_ = false;
      time_ = 0;
      return;
    }
    // The next cycle begins: its bursts at 0 belong to it.
    to -= cycle;
    from = 0;
    start = true;
  }
  // Reached only when the cycle limit runs out; the time left over is dropped.
  time_ = 0;
}

void ParticleEffect::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) FxSystem::Of(*rt).Add(*this);
  if (playOnActivation) {
    // Disabling leaves the emitting flag set, and Play would then return at once, so Stop has to
    // come first.
    Stop(true);
    Play();
  }
}

void ParticleEffect::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) FxSystem::Of(*rt).Remove(*this);
  // Switching off just the component keeps its particles for when it is enabled again; an inactive
  // object loses them.
  if (!GetGameObject().ActiveInHierarchy()) particles_.clear();
}

void ParticleEffect::VisitFields(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnActivation", playOnActivation);
  v.Field("startLifetimeMin", startLifetimeMin);
  v.Field("startLifetimeMax", startLifetimeMax);
  v.Field("startSpeedMin", startSpeedMin);
  v.Field("startSpeedMax", startSpeedMax);
  v.Field("startSizeMin", startSizeMin);
  v.Field("startSizeMax", startSizeMax);
  v.Field("startColor", startColor);
  v.Field("gravityModifier", gravityModifier);
  v.Field("maxParticles", maxParticles);
  v.Field("simulationSpace", simulationSpace);
  v.Field("rateOverTime", rateOverTime);
  v.Field("bursts", bursts);
  v.Field("shape", shape);
  v.Field("shapeAngle", shapeAngle);
  v.Field("shapeRadius", shapeRadius);
  v.Field("sizeOverLifetimeStart", sizeOverLifetimeStart);
  v.Field("sizeOverLifetimeEnd", sizeOverLifetimeEnd);
  v.Field("colorOverLifetime", colorOverLifetime);
}

}  // namespace Engine
