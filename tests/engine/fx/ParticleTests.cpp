/*
 * Plays particle effects in steps of 0.1 s and checks how many particles live, how they change
 * with age and that a seed repeats a run; a last test covers the points, widths and colours of a
 * line. The fixture sets up an effect while its object is inactive, then activates it. Each test
 * adds its bursts or rates and calls Play before it runs frames, so the expected counts follow
 * from elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"

using namespace Engine;

namespace {
struct EffectFixture {
  // Declared first so that the runtime exists when the initialiser of go creates an object, and is
  // destroyed last.
  Runtime runtime;
  GameObject* go = GameObject::Create("Sparks");
  ParticleEffect* fx = nullptr;

  explicit EffectFixture(bool playOnActivation = false) {
    // Configure before the effect becomes active, as a template would.
    go->SetActive(false);
    fx = go->AddComponent<ParticleEffect>();
    fx->playOnActivation = playOnActivation;
    fx->looping = false;
    fx->duration = 1.0f;
    fx->rateOverTime = 0;
    fx->startLifetimeMin = fx->startLifetimeMax = 0.5f;
    go->SetActive(true);
  }
  void Run(int frames) { runtime.RunFrames(frames, 0.1f); }
};
}  // namespace

TEST(ParticleEffect, ABurstIsEmittedAndExpiresAfterItsLifetime) {
  EffectFixture f;
  f.fx->bursts = {{0.0f, 12}, {0.55f, 3}};
  f.fx->Play();
  f.Run(1);
  EXPECT_EQ(f.fx->ParticleCount(), 12u);
  f.Run(5);  // t = 0.6: the first burst is 0.5 s old and gone, the second is fresh
  EXPECT_EQ(f.fx->ParticleCount(), 3u);
  f.Run(5);  // t = 1.1: the cycle ended, nothing loops, the last ones expired
  EXPECT_EQ(f.fx->ParticleCount(), 0u);
  EXPECT_FALSE(f.fx->IsPlaying());
}

TEST(ParticleEffect, RateEmissionCarriesFractionsAndLoopsRestartTheCycle) {
  EffectFixture f;
  // The half particle left over from a frame must carry into the next: four frames give 4 * 2.5 =
  // 10, where dropping fractions would give 8.
  f.fx->rateOverTime = 25;  // 2.5 per 0.1 s frame
  f.fx->startLifetimeMin = f.fx->startLifetimeMax = 10;
  f.fx->looping = true;
  f.fx->duration = 0.5f;
  f.fx->bursts = {{0.0f, 100}};
  f.fx->Play();
  f.Run(4);
  EXPECT_EQ(f.fx->ParticleCount(), 110u);  // one burst + 10 from the rate
  f.Run(2);                                // t = 0.6: the second cycle's burst
  // Two bursts of 100 and six frames of 2.5 make 200 + 15 = 215. The lifetime of 10 s means that
  // none has expired yet.
  EXPECT_EQ(f.fx->ParticleCount(), 215u);
  f.fx->Stop();
  f.Run(2);
  EXPECT_EQ(f.fx->ParticleCount(), 215u) << "stopping lets particles live out";
  // An effect counts as playing while particles are alive, even after emission has stopped.
  // Stop(true) ends it at once.
  EXPECT_TRUE(f.fx->IsPlaying());
  f.fx->Stop(true);
  EXPECT_FALSE(f.fx->IsPlaying());
}

TEST(ParticleEffect, ParticlesMoveGrowAndFadeOverTheirLife) {
  EffectFixture f;
  f.fx->bursts = {{0.0f, 1}};
  f.fx->startSpeedMin = f.fx->startSpeedMax = 2;
  // Zero angle and zero radius send the particle from the object's origin straight along its +Z,
  // so its path can be worked out exactly.
  f.fx->shapeAngle = 0;
  f.fx->shapeRadius = 0;
  f.fx->sizeOverLifetimeEnd = 3;
  f.fx->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
  f.go->GetTransform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
  f.fx->Play();
  f.Run(1);  // emitted at age 0
  f.Run(2);  // 0.2 s old
  ASSERT_EQ(f.fx->ParticleCount(), 1u);
  const Particle& p = f.fx->Particles()[0];
  Vector3 world = f.fx->WorldPositionOf(p);
  EXPECT_NEAR(world.x, 5.4f, 1e-4f);  // +Z of the object is world +X
  // At 0.2 s of a 0.5 s life the fraction is 0.4: size 1 + (3 - 1) * 0.4 = 1.8 and alpha 1 - 0.4 =
  // 0.6. The distance is 2 * 0.2 = 0.4, hence x = 5.4 above.
  EXPECT_NEAR(f.fx->SizeOf(p), 1.8f, 1e-4f);
  EXPECT_NEAR(f.fx->ColorOf(p).a, 0.6f, 1e-4f);
}

TEST(ParticleEffect, PlayOnActivationRestartsEachTimeAndTheSeedRepeatsARun) {
  auto run = [](uint64_t seed) {
    Runtime rt(RuntimeOptions{seed});
    GameObject* go = GameObject::Create("Puff");
    go->SetActive(false);
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->looping = false;
    fx->rateOverTime = 0;
    // A sphere gives random directions, so the velocity of the first particle shows whether two
    // runs drew the same numbers.
    fx->shape = ParticleShape::Sphere;
    fx->startLifetimeMin = fx->startLifetimeMax = 0.3f;
    fx->bursts = {{0.0f, 4}};
    std::vector<size_t> counts;
    for (int i = 0; i < 2; ++i) {
      go->SetActive(true);
      rt.RunFrames(1, 0.1f);
      counts.push_back(fx->ParticleCount());
      rt.RunFrames(5, 0.1f);
      counts.push_back(fx->ParticleCount());
      go->SetActive(false);
    }
    // A third activation is needed because the rounds above end with no particles, and the
    // velocity is read from a live one.
    go->SetActive(true);
    rt.RunFrames(1, 0.1f);
    return std::make_pair(counts, fx->Particles()[0].velocity);
  };
  auto [counts, velocity] = run(7);
  EXPECT_EQ(counts, (std::vector<size_t>{4, 0, 4, 0}));
  auto again = run(7);
  EXPECT_EQ(again.second, velocity);
  EXPECT_FALSE(run(8).second == velocity);
}

TEST(LineRenderer, PointsWidthsAndColoursAlongTheLine) {
  Runtime rt;
  GameObject* go = GameObject::Create("Aim");
  go->GetTransform().SetPosition({0, 1, 0});
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {0, 0, 4});
  line->SetPosition(5, {9, 9, 9});  // out of range: ignored
  line->startWidth = 1;
  line->endWidth = 0;
  line->endColor = Color::Red();
  EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.75f);
  EXPECT_EQ(line->ColorAt(1.0f), Color::Red());
  EXPECT_EQ(line->WorldPositions()[1], (Vector3{0, 0, 4}));
  line->useWorldSpace = false;
  // In local space the points follow the object: {0, 0, 4} moved by {0, 1, 0} is {0, 1, 4}.
  EXPECT_EQ(line->WorldPositions()[1], (Vector3{0, 1, 4}));
  // Reading past the last point gives a zero vector instead of failing.
  EXPECT_EQ(line->GetPosition(7), Vector3{});
}
