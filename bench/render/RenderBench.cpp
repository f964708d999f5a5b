// Frame time of the demo scene: one runtime step, the scene drawn through the
// GL backend into a 720 x 1280 off-screen framebuffer, and glFinish (the
// off-screen swap returns before the GPU is done). Printed, not asserted.
// A CPU-only variant measures batch building for many moving objects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/DemoScene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

namespace {

struct Gpu {
  std::unique_ptr<Platform::Window> window;
  std::unique_ptr<Gl::GlRenderer> renderer;
};

Gpu& SharedGpu() {
  static Gpu gpu = [] {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Gpu g;
    g.window = Platform::Window::Open({.hidden = true});
    if (g.window) g.renderer = Gl::GlRenderer::Create(g.window->IsGles());
    return g;
  }();
  return gpu;
}

void BM_DemoSceneFrame(benchmark::State& state) {
  Gpu& gpu = SharedGpu();
  if (!gpu.renderer) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
    return;
  }
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterUiTypes();
  RegisterRenderTypes();
  Runtime rt;
  if (!DemoScene::Load(rt)) {
    state.SkipWithError("the demo scene does not load (see the log)");
    return;
  }
  rt.RunFrames(5);
  for (auto _ : state) {
    rt.Step(1.0f / 60.0f);
    gpu.renderer->DrawOffscreen(rt, 720, 1280);
    gpu.renderer->Finish();
  }
  state.counters["draw_calls"] = static_cast<double>(gpu.renderer->LastFrame().drawCalls);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

// N boxes, a tenth of them moving every frame (their triangles are re-made).
void BM_BatchBuildMovingObjects(benchmark::State& state) {
  Runtime rt;
  auto box = PrimitiveMesh::Box({1, 1, 1});
  std::vector<Transform*> movers;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("Box");
    go->GetTransform().SetPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    go->AddComponent<MeshFilter>()->SetMesh(box);
    go->AddComponent<MeshRenderer>();
    if (i % 10 == 0) movers.push_back(&go->GetTransform());
  }
  RenderBatcher& batcher = RenderBatcher::Of(rt);
  batcher.Build();
  float y = 0;
  for (auto _ : state) {
    y += 0.01f;
    for (Transform* t : movers) t->SetPosition({t->Position().x, y, t->Position().z});
    benchmark::DoNotOptimize(batcher.Build().size());
  }
}
BENCHMARK(BM_BatchBuildMovingObjects)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  SharedGpu().renderer.reset();  // the renderer goes before its context
  SharedGpu().window.reset();
  benchmark::Shutdown();
  Platform::ShutdownSdl();
  return 0;
}
