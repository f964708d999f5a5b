// Frame cost of the animation and interface layers at the sizes a level
// reaches: clip players, a canvas with its layout and hit tests, particles.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {
// Builds a one-second looping clip that drives position, rotation and scale with the same three
// keys. The last key equals the first, so the loop restarts without a jump.
std::shared_ptr<AnimationClip> Sway() {
  auto c = std::make_shared<AnimationClip>();
  c->name = "Sway";
  c->wrapMode = WrapMode::Loop;
  for (ClipProperty p : {ClipProperty::LocalPosition, ClipProperty::LocalRotation, ClipProperty::LocalScale}) {
    ClipCurve k;
    k.property = p;
    k.keys = {{0, {0, 0, 0, 0}}, {0.5f, {1, 2, 3, 0}}, {1, {0, 0, 0, 0}}};
    c->curves.push_back(k);
  }
  return c;
}
}  // namespace

static void BM_ClipPlayers(benchmark::State& state) {
  Runtime rt;
  // All players share this one clip, so the benchmark varies the number of players and not the
  // amount of curve data.
  auto clip = Sway();
  for (int i = 0; i < state.range(0); ++i) {
    auto* p = GameObject::Create("Prop")->AddComponent<ClipPlayer>();
    p->AddClip(clip);
    p->Play("Sway");
  }
  // Only the steps are timed; creating the objects and starting the clips happens before the loop.
  for (auto _ : state) rt.Step(1.0f / 60);
  // Counts one item per player and step, so the rates for 200 and 1000 players compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipPlayers)->Arg(200)->Arg(1000);

static void BM_CanvasLayoutAndTaps(benchmark::State& state) {
  Runtime rt;
  RectTransform& root = RectTransform::NewObject("Canvas");
  root.GetGameObject().AddComponent<Canvas>();
  for (int i = 0; i < state.range(0); ++i) {
    RectTransform& e = RectTransform::NewObject("Icon", &root);
    e.SetAnchors({0, 0}, {0, 0});
    // Lays the icons out in rows of ten, 100 units apart: icon 37 lands at (750, 350). More icons
    // add rows, not columns.
    e.SetAnchoredPosition({static_cast<float>(i % 10) * 100 + 50, static_cast<float>(i / 10) * 100 + 50});
    e.GetGameObject().AddComponent<Image>();
  }
  PointerInput& input = rt.Get<PointerInput>();
  for (auto _ : state) {
    // Press and release at the same point are both queued ahead of the step, so each iteration
    // includes one complete tap on top of the frame's interface work.
    input.Press({360, 640});
    input.Release({360, 640});
    rt.Step(1.0f / 60);
  }
}
BENCHMARK(BM_CanvasLayoutAndTaps)->Arg(100)->Arg(400);

static void BM_Particles(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < 10; ++i) {
    auto* fx = GameObject::Create("Sparks")->AddComponent<ParticleEffect>();
    // The rate applies to each of the ten effects, so an argument of 20 asks for 200 particles per
    // second in total.
    fx->rateOverTime = static_cast<float>(state.range(0));
  }
  rt.RunFrames(300);  // reach the steady state: emission balances expiry
  for (auto _ : state) rt.Step(1.0f / 60);
}
BENCHMARK(BM_Particles)->Arg(20)->Arg(100);
