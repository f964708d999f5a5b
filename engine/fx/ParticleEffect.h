#pragma once
// ParticleEffect: a particle emitter simulated on the CPU once per frame (in
// the animation phase, scaled time); the renderer only draws the particles.
//  - Play() starts emitting (nothing when already emitting); Stop() stops
//    emitting and lets the particles live out, Stop(true) also clears them.
//  - IsPlaying() is true while it emits or any particle is alive.
//  - Emission: `rateOverTime` particles per second plus bursts at their
//    times within each cycle of `duration` seconds; a looping effect starts
//    a new cycle at the end, a non-looping one stops emitting.
//  - Each particle gets a lifetime, a speed and a size drawn in their
//    [min, max] ranges, the start colour, and a direction from the shape:
//    Cone = within `shapeAngle` degrees of the object's +Z, from a disc of
//    `shapeRadius`; Sphere = any direction, from a ball of `shapeRadius`.
//  - Over its life a particle's size is scaled from sizeOverLifetimeStart to
//    sizeOverLifetimeEnd and its colour multiplied by colorOverLifetime.
//  - Local simulation keeps particles in the object's space (they move with
//    it); World leaves them where they were emitted.
//  - With playOnActivation it restarts each time its object becomes active;
//    deactivation clears the particles.
// Randomness comes from the runtime's generator, so a seeded run repeats.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class ParticleShape : int32_t { Cone = 0, Sphere = 1 };
enum class SimulationSpace : int32_t { Local = 0, World = 1 };

struct ParticleBurst {
  float time = 0;     // seconds into each cycle
  int32_t count = 10;
  void VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
  }
};

struct ParticleColorKey {
  float time = 0;  // 0..1 of the particle's life
  Color color = Color::White();
  void VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("color", color);
  }
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;  // units per second, in the simulation space
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor = Color::White();
};

class ParticleEffect : public Component {
 public:
  float duration = 5.0f;
  bool looping = true;
  bool playOnActivation = true;
  float startLifetimeMin = 5.0f, startLifetimeMax = 5.0f;
  float startSpeedMin = 5.0f, startSpeedMax = 5.0f;
  float startSizeMin = 1.0f, startSizeMax = 1.0f;
  Color startColor = Color::White();
  float gravityModifier = 0.0f;
  int32_t maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;
  float shapeRadius = 1.0f;
  float sizeOverLifetimeStart = 1.0f, sizeOverLifetimeEnd = 1.0f;
  std::vector<ParticleColorKey> colorOverLifetime;  // empty = white

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  // Emits `count` particles at once (within maxParticles).
  void Emit(int count);

  const std::vector<Particle>& Particles() const { return particles_; }
  size_t ParticleCount() const { return particles_.size(); }
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  Vector3 WorldPositionOf(const Particle& p) const;
  // Seconds into the current emission cycle.
  float CycleTime() const { return time_; }

  // One simulation step (the effects system calls it).
  void Simulate(float dt);

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void EmitOne();
  void Emission(float from, float to, bool includeStart);

  std::vector<Particle> particles_;
  float time_ = 0;
  float rateCarry_ = 0;
  bool emitting_ = false;
  bool startPending_ = false;
};

}  // namespace Engine

MH_ENUM(Engine::ParticleShape, {"Cone", 0}, {"Sphere", 1})
MH_ENUM(Engine::SimulationSpace, {"Local", 0}, {"World", 1})
