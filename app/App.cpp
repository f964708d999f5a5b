#include "app/App.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "app/PreferenceSetup.h"
#include "app/ProgressReset.h"
#include "app/RunStats.h"
#include "app/ScriptDriver.h"
#include "app/ServicesSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentFolder.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/SceneAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/StorageFaults.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/InstalledContent.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlLogSink.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DemoScene.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/render/gl/GlImmediateGui.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/ImmediateGui.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/common/ScreenMessageController.h"

namespace App {
namespace {

std::atomic<bool> g_quit{false};

// The scene every run starts with, under the content folder.
constexpr const char* kStartScene = "scenes/Main.json";

void OnSignal(int) { g_quit = true; }

// The bot that plays when --autoplay asks for it; null otherwise.
std::unique_ptr<Game::Autoplay::AutoplayBot> MakeBot(const AppOptions& o) {
  if (o.autoplay == Autoplay::Off) return nullptr;
  auto bot = std::make_unique<Game::Autoplay::AutoplayBot>(o.autoplay == Autoplay::Lose ? Game::Autoplay::Goal::Lose
                                                                                       : Game::Autoplay::Goal::Win);
  bot->SetTutorialSkin(o.autoplaySkin == AutoplaySkin::Female ? Game::Autoplay::TutorialTactic::kFemaleSkin
                                                              : Game::Autoplay::TutorialTactic::kMaleSkin);
  return bot;
}

// True when --frames or --seconds ends the run once `frames` frames have run.
bool LimitReached(const AppOptions& o, Engine::Runtime& rt, int64_t frames) {
  if (o.frames && frames >= *o.frames) return true;
  if (o.seconds && rt.GetTime().time + 1e-9 >= *o.seconds) return true;
  return false;
}

bool ShouldStop(const AppOptions& o, Engine::Runtime& rt, int64_t frames, const ScriptDriver* script) {
  if (g_quit) return true;
  if (script && script->ExitStatus()) return true;
  return LimitReached(o, rt, frames);
}

bool ShowsSomething(const Engine::Transform& t) {
  const Engine::GameObject& go = t.GetGameObject();
  if (go.GetComponent<Engine::MeshRenderer>() || go.GetComponent<Engine::Canvas>()) return true;
  for (const Engine::Transform* child : t.Children())
    if (ShowsSomething(*child)) return true;
  return false;
}

// True when a scene has a mesh or a canvas to draw.
bool ShowsSomething(const Engine::Scene& scene) {
  for (const Engine::Transform* root : scene.Roots())
    if (ShowsSomething(*root)) return true;
  return false;
}

// Writes the runtime's current frame to `path`, with its immediate-mode
// interface drawn through `gui` when given; the renderer must be current.
bool WriteScreenshot(Engine::Gl::GlRenderer& renderer, Engine::Runtime& runtime, const std::string& path,
                     Engine::ImmediateGuiBackend* gui) {
  Engine::Screenshot shot;
  auto overlay = [&] { Engine::ImmediateGui::Of(runtime).DrawFrameWith(*gui); };
  if (!renderer.Capture(runtime, Engine::Screen::Width(), Engine::Screen::Height(), shot,
                        gui ? std::function<void()>(overlay) : std::function<void()>{}))
    return false;
  if (!shot.WritePng(path)) return false;
  Engine::Log::Info("screenshot written to " + path);
  return true;
}

// The exit status once the loop has stopped: the script's when it ended the
// run, a failure when it was still running, else `status`.
int Finish(ScriptDriver* script, int status) {
  if (!script) return status;
  script->Abandon();
  if (script->ExitStatus() && *script->ExitStatus() != 0) return *script->ExitStatus();
  return status;
}

// A hidden window and renderer opened on first use, for screenshots of headless runs.
class OffscreenCapture {
 public:
  bool Write(Engine::Runtime& runtime, const std::string& path) {
    runtime.FillDrawLists();  // in case the frame skipped them
    if (!renderer_) {
      window_ = Engine::Platform::Window::Open({.hidden = true});
      renderer_ = window_ ? Engine::Gl::GlRenderer::Create(window_->IsGles()) : nullptr;
      if (renderer_) gui_ = Engine::Gl::GlImmediateGui::ForCapture(Engine::ImmediateGui::Of(runtime), window_->IsGles());
    }
    if (!renderer_) {
      Engine::Log::Error("no screenshot: the off-screen renderer could not start");
      return false;
    }
    return WriteScreenshot(*renderer_, runtime, path, gui_.get());
  }

 private:
  std::unique_ptr<Engine::Platform::Window> window_;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer_;
  std::unique_ptr<Engine::Gl::GlImmediateGui> gui_;  // draws the overlay into screenshots
};

// Headless: no window while playing; a screenshot opens a hidden one. Only
// frames a screenshot may show fill their draw lists: one the script may
// capture, and, when --screenshot asks for the last one, any the run may
// stop after.
int RunHeadless(const AppOptions& options, Engine::Runtime& runtime, int64_t& frames, RunStats* stats) {
  Engine::ImmediateGui::Of(runtime);  // the hooks run; nothing is drawn
  OffscreenCapture capture;
  std::unique_ptr<ScriptDriver> script;
  if (!options.script.empty()) {
    script = ScriptDriver::Load(options.script, [&](const std::string& path) { return capture.Write(runtime, path); });
    if (!script) return 2;
  }
  const bool stopShows = !options.screenshot.empty();
  runtime.SetDrawListsWanted([&] {
    if (script && script->MayShowNext(runtime, stopShows)) return true;
    // `frames` counts the frames before this one.
    return stopShows && (g_quit || LimitReached(options, runtime, frames + 1));
  });
  std::unique_ptr<Game::Autoplay::AutoplayBot> bot = MakeBot(options);
  while (!ShouldStop(options, runtime, frames, script.get())) {
    runtime.Step(options.fixedDt);
    ++frames;
    if (stats)
      stats->FrameDone();
    else if (frames == 1)
      RunStats::LogFirstFrame();
    if (bot) bot->Update(runtime);
    if (!script) continue;
    script->Update(runtime);
    if (script->Finished()) break;  // nobody is left to stop a headless run
  }
  int status = 0;
  if (!options.screenshot.empty() && !capture.Write(runtime, options.screenshot)) status = 3;
  return Finish(script.get(), status);
}

// A phone lost the GL context in the background and SDL made a new one: the
// interface's backend starts again first (it deletes its old names), then
// the renderer builds its objects again.
bool RecreateGl(Engine::Platform::Window& window, Engine::Gl::GlImmediateGui* gui, Engine::Gl::GlRenderer& renderer) {
  Engine::Log::Warning("the OpenGL context was lost; building the renderer again");
  window.AdoptCurrentContext();
  if (gui) gui->RecreateAfterContextLoss(window.IsGles());
  if (renderer.RecreateAfterContextLoss()) return true;
  Engine::Log::Error("the renderer could not start again on the new OpenGL context");
  return false;
}

// The devices a window run opens once its first frame is on screen: opening
// them first only kept that frame waiting.
void OpenDevices(Engine::Runtime& runtime) {
  Engine::AudioSystem::Of(runtime).Backend().StartDevice();
  OpenServiceDevices();
}

// The first frame's texts need the default font's atlas: it bakes on a worker
// while the window opens. Nothing when the file is not there.
void BakeDefaultFontAhead() {
  std::ifstream in(Engine::ContentFolder::Current() + "/" + Engine::CanvasPainter::kDefaultFontFile, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ttf.empty()) Engine::FontAtlas::BakeAhead(std::move(ttf), Engine::FontAtlas::kBakedHeight);
}

int RunWindowed(const AppOptions& options, Engine::Runtime& runtime, int64_t& frames, RunStats* stats) {
  BakeDefaultFontAhead();
  auto window = Engine::Platform::Window::Open();
  if (!window) {
    Engine::Log::Error("no window: run with --headless to play without one");
    return 3;
  }
  auto renderer = Engine::Gl::GlRenderer::Create(window->IsGles());
  if (!renderer) return 3;
  Engine::Log::Info("window open, " + window->Description());
  if (!window->IsOnScreen())
    Engine::Log::Warning("no display: the window is drawn off-screen (SDL video driver \"" + window->VideoDriver() +
                         "\") and nobody can see it. Play on a desktop, run under a virtual X server (xvfb-run -a "
                         "mimic-heist ...), or use --headless to run without a window");
  int pw = 0, ph = 0, ptw = 0, pth = 0;
  window->PixelSize(pw, ph);
  window->PointSize(ptw, pth);
  Engine::Screen::SetSize(pw, ph);
  if (ptw > 0) runtime.Get<Engine::ScreenState>().dpiScale = static_cast<float>(pw) / static_cast<float>(ptw);
  Engine::Platform::SdlInput input;
  input.SetWindowSize(ptw, pth, pw, ph);
  renderer->AttachTo(runtime);
  Engine::ImmediateGui& gui = Engine::ImmediateGui::Of(runtime);
  auto guiBackend = Engine::Gl::GlImmediateGui::Attach(*window, gui);
  if (guiBackend) {
    input.SetEventObserver([&](const SDL_Event& e) { guiBackend->ProcessEvent(e); });
    // A press on the overlay's pause button must not also tap the game under it.
    input.SetPointerCapture([&] { return gui.WantsPointer(); });
  }
  std::unique_ptr<ScriptDriver> script;
  if (!options.script.empty()) {
    script = ScriptDriver::Load(options.script,
                                [&](const std::string& path) { return WriteScreenshot(*renderer, runtime, path, guiBackend.get()); });
    if (!script) return 2;
  }
  std::unique_ptr<Game::Autoplay::AutoplayBot> bot = MakeBot(options);
  Engine::Platform::FramePacer pacer;
  while (!ShouldStop(options, runtime, frames, script.get())) {
    if (!input.Poll(runtime)) break;
    if (input.TakeContextLost() && !RecreateGl(*window, guiBackend.get(), *renderer)) return Finish(script.get(), 3);
    runtime.Step(pacer.WaitForNextFrame());
    gui.Present();
    window->Swap();
    ++frames;
    if (frames == 1) OpenDevices(runtime);
    if (stats)
      stats->FrameDone();
    else if (frames == 1)
      RunStats::LogFirstFrame();
    if (bot) bot->Update(runtime);
    if (script) script->Update(runtime);
  }
  int status = 0;
  if (!options.screenshot.empty() && !WriteScreenshot(*renderer, runtime, options.screenshot, guiBackend.get()))
    status = 3;
  return Finish(script.get(), status);
}

// The content path of the scene to play: --scene, else the start-up scene;
// a window shows the demo while the start-up scene has nothing to show yet.
std::string SceneToPlay(const AppOptions& options, Engine::AssetDatabase& db) {
  if (!options.scene.empty()) return options.scene;
  if (options.headless) return kStartScene;
  auto start = db.Load<Engine::SceneAsset>(kStartScene);
  if (!start || ShowsSomething(start->Objects())) return kStartScene;
  Engine::Log::Info(std::string("the start-up scene has nothing to show yet: showing ") +
                    std::string(Engine::DemoScene::kPath));
  return std::string(Engine::DemoScene::kPath);
}

}  // namespace

int Run(const AppOptions& options) {
  // A window's GL driver loads while the content does (joined before the
  // window opens). Nothing before the window may load SDL's own libraries:
  // it would wait for the driver (the audio and haptic devices open after
  // the first frame).
  Engine::Platform::GlDriverPreload glPreload;
  if (!options.headless && !options.validate) glPreload.Start();
  Engine::Platform::SdlLogSink::ForwardWhereStderrIsLost();
  std::unique_ptr<Engine::LogFile> logFile;
  if (!options.logFile.empty()) {
    logFile = std::make_unique<Engine::LogFile>(options.logFile);
    if (!logFile->IsOpen()) {
      Engine::Log::Error("cannot open the log file \"" + options.logFile + "\"");
      return 2;
    }
  }
  if (!options.dataDir.empty() && !Engine::Platform::DataFolder::Use(options.dataDir)) return 2;
  Engine::Platform::StorageFaults::InstallFromEnvironment();
  InstallPreferenceStore();
  if (options.resetProgress) ResetProgress();
  InstallServices(options.headless);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Engine::ContentFolder::SetInstalledFinder(&Engine::Platform::InstalledContent::Find);
  if (!options.contentDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
      Engine::Log::Error("the content folder \"" + options.contentDir + "\" does not exist");
      return 2;
    }
    Engine::ContentFolder::Use(options.contentDir);
  }

  Game::RegisterAllTypes();  // the validator needs every type
  if (options.validate) return Engine::ContentValidator::Run(Engine::ContentFolder::Current(), std::cout) == 0 ? 0 : 1;
  Engine::RuntimeOptions ro;
  if (options.seed) ro.seed = *options.seed;
  // A window run plays sound through SDL, its device opened once the first
  // frame is on screen (silent, logged, without one); headless runs stay silent.
  Engine::AudioSystem::UseBackend(options.headless ? Engine::AudioSystem::BackendFactory{} : &Engine::DeferredSdlBackend);
  int64_t frames = 0;
  int status = 0;
  {
    Engine::Runtime runtime(ro);
    Engine::UiSystem::Of(runtime);  // drains pointer input even before the first canvas
    Engine::DebugDraw::Of(runtime).SetEnabled(options.debugDraw);
    // Values the disk refused (full, read-only, the folder gone) are saved once it takes them again.
    runtime.AtPoint(Engine::FramePoint::SaveAnswers, [](float) {
      if (auto* store = dynamic_cast<Engine::Platform::SqlitePreferenceStore*>(Engine::Platform::Preferences::Installed()))
        store->SaveHeldValues();
    });
    std::unique_ptr<RunStats> stats;  // before the scene loads, so that its first level load counts
    if (!options.stats.empty()) {
      stats = std::make_unique<RunStats>(options.stats, runtime);
      if (!stats->CanWrite()) return 2;
    }
    std::string scene = SceneToPlay(options, runtime.Get<Engine::AssetDatabase>());
    if (!Engine::SceneAsset::Load(runtime.Get<Engine::AssetDatabase>(), scene, runtime.GetScene())) {
      Engine::Log::Error("cannot load the scene \"" + scene + "\" from " + Engine::ContentFolder::Current() +
                         " (run with --validate for every error)");
      return 3;
    }
    if (options.debugOverlay) Orlix::Screen::ScreenMessageController::ShowOverlay();
    Engine::Log::Info(std::string("Mimic Heist started") + (options.headless ? " (headless)" : "") + ", data folder " +
                      Engine::Platform::DataFolder::Path());
    if (stats) stats->LoopStarts();
    glPreload.Wait();
    status = options.headless ? RunHeadless(options, runtime, frames, stats.get())
                              : RunWindowed(options, runtime, frames, stats.get());
    if (stats && !stats->Write(frames) && status == 0) status = 2;
    Engine::Log::Info("Mimic Heist stopped after " + std::to_string(frames) + (frames == 1 ? " frame" : " frames"));
  }
  UninstallServices();
  Engine::AudioSystem::UseBackend({});
  Engine::Platform::Preferences::Use(nullptr);  // closes prefs.db
  Engine::Platform::ShutdownSdl();
  return status;
}

}  // namespace App
