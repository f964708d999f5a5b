// Readability of the game's screens, measured on their screenshots: the real
// start-up scene is played to the first start screen, the win screen, the
// main start screen and the lose screen; each is rendered off-screen, written
// as a PNG and read back, and every text drawn on it is measured there.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/flow/BaseMechanicLevel.h"
#include "game/flow/GlobalGameController.h"
#include "game/mechanics/disguise/MainMechanic.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"

namespace {

// A PNG read back from disk, top row first.
struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  static Png Read(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
    if (data) png.rgb.assign(data, data + static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 3);
    stbi_image_free(data);
    return png;
  }
  // Channels 0..1 of the pixel at (x, y), y counted from the bottom row.
  std::array<float, 3> At(int x, int yFromBottom) const {
    size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
  }
};

// WCAG 2 relative luminance of an sRGB colour, channels 0..1.
float Luminance(const std::array<float, 3>& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c[0]) + 0.7152f * lin(c[1]) + 0.0722f * lin(c[2]);
}
float ContrastRatio(float l1, float l2) { return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f); }

// CIE 1976 colour difference (Delta E) of two sRGB colours, D65 white.
float DeltaE(Engine::Color a, Engine::Color b) {
  auto lab = [](Engine::Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    float r = lin(c.r), g = lin(c.g), bl = lin(c.b);
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f, y = 0.2126f * r + 0.7152f * g + 0.0722f * bl,
          z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return std::array<float, 3>{116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
  };
  auto p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// What an object adds to the frame: the pixels that change when it is
// switched off, and how far their colours move (Delta E, the median).
struct Footprint {
  int pixels = 0;
  int span = 0;  // the larger side of the box around those pixels
  float medianDifference = 0;
};
Footprint FootprintOf(const Engine::Screenshot& with, const Engine::Screenshot& without) {
  Footprint f;
  int minX = with.width, maxX = -1, minY = with.height, maxY = -1;
  std::vector<float> differences;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      Engine::Color a = with.At(x, y), b = without.At(x, y);
      if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.06f) continue;
      differences.push_back(DeltaE(a, b));
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  f.pixels = static_cast<int>(differences.size());
  if (differences.empty()) return f;
  f.span = std::max(maxX - minX + 1, maxY - minY + 1);
  std::nth_element(differences.begin(), differences.begin() + differences.size() / 2, differences.end());
  f.medianDifference = differences[differences.size() / 2];
  return f;
}

struct TextMeasure {
  std::string text;
  int fillPixels = 0;
  int ringPixels = 0;
  float contrast = 0;  // the 10th percentile over the ring: nine in ten pixels around the letters do better
  float pixelSize = 0;
  bool large = false;  // WCAG large text: 24 px, or 18.66 px bold
};

// The text's letters are the pixels of its own colour that the text
// changes (`without` is the same frame with the text switched off); the ring
// 2 to 4 pixels out from them (past the anti-aliased edge) is what they are
// read against: an outline, a shadow or the background.
TextMeasure Measure(const Png& png, const Engine::Screenshot& without, const Engine::Text& text) {
  TextMeasure m;
  m.text = text.GetText();
  const Engine::RectTransform& rt = *text.GetRectTransform();
  Engine::Rect px = rt.ScreenRect(), local = rt.LocalRect();
  float scale = local.height > 0 ? px.height / local.height : 1.0f;
  m.pixelSize = static_cast<float>(text.fontSize) * scale;
  m.large = m.pixelSize >= 24.0f || (text.bold && m.pixelSize >= 18.66f);
  Engine::Color c = text.DrawnColor();
  std::array<float, 3> fill{c.r, c.g, c.b};
  constexpr int kRing = 4;
  int x0 = std::max(0, static_cast<int>(px.XMin())), x1 = std::min(png.width, static_cast<int>(px.XMax()));
  int y0 = std::max(0, static_cast<int>(px.YMin())), y1 = std::min(png.height, static_cast<int>(px.YMax()));
  if (x1 <= x0 || y1 <= y0) return m;
  // Distance (Chebyshev, in pixels, up to kRing + 1) from the nearest letter pixel.
  int w = x1 - x0 + 2 * kRing, h = y1 - y0 + 2 * kRing;
  std::vector<int> dist(static_cast<size_t>(w) * static_cast<size_t>(h), kRing + 1);
  auto inFill = [&](int x, int y) {
    auto p = png.At(x, y);
    Engine::Color q = without.At(x, png.height - 1 - y);
    bool changed = std::fabs(p[0] - q.r) + std::fabs(p[1] - q.g) + std::fabs(p[2] - q.b) > 0.03f;
    return changed && std::fabs(p[0] - fill[0]) + std::fabs(p[1] - fill[1]) + std::fabs(p[2] - fill[2]) <= 0.08f;
  };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (!inFill(x, y)) continue;
      ++m.fillPixels;
      for (int dy = -kRing; dy <= kRing; ++dy)
        for (int dx = -kRing; dx <= kRing; ++dx) {
          int gx = x - x0 + kRing + dx, gy = y - y0 + kRing + dy;
          int& d = dist[static_cast<size_t>(gy) * static_cast<size_t>(w) + static_cast<size_t>(gx)];
          d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
        }
    }
  float fillL = Luminance(fill);
  std::vector<float> ratios;
  for (int gy = 0; gy < h; ++gy)
    for (int gx = 0; gx < w; ++gx) {
      int d = dist[static_cast<size_t>(gy) * static_cast<size_t>(w) + static_cast<size_t>(gx)];
      int x = gx + x0 - kRing, y = gy + y0 - kRing;
      if (d < 2 || d > kRing || x < 0 || y < 0 || x >= png.width || y >= png.height || inFill(x, y)) continue;
      ratios.push_back(ContrastRatio(fillL, Luminance(png.At(x, y))));
    }
  m.ringPixels = static_cast<int>(ratios.size());
  if (ratios.empty()) return m;
  std::sort(ratios.begin(), ratios.end());
  m.contrast = ratios[ratios.size() / 10];
  return m;
}

// Every text drawn at full opacity, in drawing order.
std::vector<Engine::Text*> DrawnTexts(Engine::Runtime& runtime) {
  std::vector<Engine::Text*> out;
  auto& ui = Engine::UiSystem::Of(runtime);
  for (Engine::Canvas* canvas : ui.Canvases())
    for (Engine::Graphic* g : ui.DrawList(*canvas))
      if (auto* t = dynamic_cast<Engine::Text*>(g); t && !t->GetText().empty() && t->GetRectTransform() &&
                                                           t->DrawnColor().a >= 0.99f)
        out.push_back(t);
  return out;
}

class ScreenReadability : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::Game::RegisterAllTypes();
    window_ = Engine::Platform::Window::Open({.hidden = true}).release();
    if (window_) renderer_ = Engine::Gl::GlRenderer::Create(window_->IsGles()).release();
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
    Engine::Platform::ShutdownSdl();
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 or GL 3.3 context could be created (no display, no EGL)";
    Engine::Platform::DataFolder::Use(data.Path());
    runtime = std::make_unique<Engine::Runtime>();
    Engine::Screen::SetSize(720, 1280);
    Engine::UiSystem::Of(*runtime);
    ASSERT_TRUE(Engine::SceneAsset::Load(runtime->Get<Engine::AssetDatabase>(), "scenes/Main.json", runtime->GetScene()));
    ASSERT_TRUE(WaitFor("GAME_CYCLE:: LOADED NEW MECHANIC"));
  }

  void Seconds(float s) { runtime->RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  bool WaitFor(const std::string& text, float timeout = 10) {
    for (int i = 0; i < static_cast<int>(timeout * 60) && !log.Contains(text); ++i) runtime->Step(1.0f / 60);
    return log.Contains(text);
  }
  bool Tap(const std::string& path) {
    auto& ui = Engine::UiSystem::Of(*runtime);
    for (int i = 0; i < 300; ++i, runtime->Step(1.0f / 60))
      if (ui.IsHitTestable(path)) {
        bool ok = ui.ClickObject(path);
        runtime->RunFrames(2);
        return ok;
      }
    return false;
  }
  // Plays the first-run tutorial to its win screen: a skin and apply, then
  // the script's button in its first and third steps.
  void PlayTheTutorial() {
    const std::string canvas = "Mechanics/TutorialMechanic/MechanicCanvas";
    ASSERT_TRUE(Tap(canvas + "/FirstStartScreen/SkinMale"));
    ASSERT_TRUE(Tap(canvas + "/FirstStartScreen/Apply"));
    for (const char* step : {"proccessStep 1", "proccessStep 3"}) {
      ASSERT_TRUE(WaitFor(step));
      ASSERT_TRUE(Tap(canvas + "/TapButton"));
    }
    ASSERT_TRUE(WaitFor("SHOW FINISH SCREEN"));
  }
  void ToTheMainStartScreen() {
    PlayTheTutorial();
    ASSERT_TRUE(Tap("Mechanics/TutorialMechanic/MechanicCanvas/Screens/WinScreen/CollectButton"));
    ASSERT_TRUE(WaitFor("GAME_CYCLE:: Load level Park1"));
    Seconds(1.5f);
  }

  // Renders the screen, writes it as `name`.png next to this test's binary
  // and reads the file back.
  Engine::Screenshot Capture() {
    Engine::Screenshot shot;
    EXPECT_TRUE(renderer_->Capture(*runtime, 720, 1280, shot));
    return shot;
  }
  // What `object` adds to the current frame (frames of no time, so nothing
  // else moves between the two captures).
  Footprint FootprintOf(Engine::GameObject& object) {
    runtime->Step(0);
    Engine::Screenshot with = Capture();
    object.SetActive(false);
    runtime->Step(0);
    Engine::Screenshot without = Capture();
    object.SetActive(true);
    return ::FootprintOf(with, without);
  }

  Png Shoot(const std::string& name) {
    Engine::Screenshot shot;
    EXPECT_TRUE(renderer_->Capture(*runtime, 720, 1280, shot));
    std::filesystem::create_directories(MH_SCREENS_DIR);
    std::string path = std::string(MH_SCREENS_DIR) + "/" + name + ".png";
    EXPECT_TRUE(shot.WritePng(path));
    Png png = Png::Read(path);
    EXPECT_EQ(png.width, 720) << path;
    return png;
  }

  // Every text on the screen reads against what is around it: 3 : 1 for
  // large text, 4.5 : 1 for small. `expected` texts must be among them.
  void ExpectReadable(const std::string& screen, const std::vector<std::string>& expected) {
    // The frame with each text switched off in turn shows where that text is.
    std::vector<Engine::Text*> texts = DrawnTexts(*runtime);
    std::vector<Engine::Screenshot> without(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      texts[i]->SetEnabled(false);
      runtime->Step(1.0f / 60);
      EXPECT_TRUE(renderer_->Capture(*runtime, 720, 1280, without[i]));
      texts[i]->SetEnabled(true);
    }
    runtime->Step(1.0f / 60);
    Png png = Shoot(screen);
    ASSERT_GT(png.width, 0);
    std::vector<std::string> seen;
    std::ostringstream report;
    for (size_t i = 0; i < texts.size(); ++i) {
      TextMeasure m = Measure(png, without[i], *texts[i]);
      seen.push_back(m.text);
      report << screen << ": \"" << m.text << "\" " << m.pixelSize << " px, contrast " << m.contrast << " : 1 ("
             << m.fillPixels << " letter and " << m.ringPixels << " ring pixels)\n";
      SCOPED_TRACE(screen + ": \"" + m.text + "\"");
      EXPECT_GT(m.fillPixels, 40) << "the letters are drawn in the text's colour";
      EXPECT_GE(m.contrast, m.large ? 3.0f : 4.5f);
    }
    std::cout << report.str();
    for (const std::string& want : expected)
      EXPECT_NE(std::find(seen.begin(), seen.end(), want), seen.end()) << screen << " shows \"" << want << "\"";
  }

  TestSupport::TempFolder data;
  std::shared_ptr<Engine::Platform::MemoryPreferenceStore> store = std::make_shared<Engine::Platform::MemoryPreferenceStore>();
  Engine::Platform::ScopedPreferences prefs{store};
  Engine::LogCapture log;
  std::unique_ptr<Engine::Runtime> runtime;

  static Engine::Platform::Window* window_;
  static Engine::Gl::GlRenderer* renderer_;
};
Engine::Platform::Window* ScreenReadability::window_ = nullptr;
Engine::Gl::GlRenderer* ScreenReadability::renderer_ = nullptr;

TEST_F(ScreenReadability, FirstStartScreen) {
  Seconds(1.0f);
  ExpectReadable("first-start", {"CHOOSE YOUR THIEF", "LEVEL 1", "HIM", "HER"});
}

TEST_F(ScreenReadability, WinScreen) {
  PlayTheTutorial();
  Seconds(1.0f);
  ExpectReadable("win", {"LEVEL 1", "COMPLETED!", "100", "COLLECT"});
}

TEST_F(ScreenReadability, MainStartScreen) {
  ToTheMainStartScreen();
  ExpectReadable("main-start", {"TAP TO PLAY", "LEVEL 2"});
}

TEST_F(ScreenReadability, LoseScreen) {
  ToTheMainStartScreen();
  ASSERT_TRUE(Tap("Mechanics/MainMechanic/MechanicCanvas/MainStartScreen"));
  Engine::GameObject* levels = runtime->GetScene().Find("Mechanics/MainMechanic/Levels");
  ASSERT_TRUE(levels && !levels->GetTransform().Children().empty());
  auto* level = levels->GetTransform().Children().front()->GetGameObject().GetComponent<::Game::LifeCycle::BaseMechanicLevel>();
  ASSERT_NE(level, nullptr);
  level->EndLevel(false);
  Seconds(1.0f);
  ExpectReadable("lose", {"CAUGHT!", "RETRY"});
}

// The route fills the portrait frame down to its bottom edge: no band of
// sky (the camera's background) under the stage.
TEST_F(ScreenReadability, TheStageFillsTheBottomOfTheFrame) {
  Seconds(1.0f);
  Png png = Shoot("framing");
  ASSERT_GT(png.width, 0);
  Engine::Color sky = Engine::Camera::Main()->backgroundColor;
  int skyPixels = 0, samples = 0;
  for (int y = 0; y < png.height / 6; y += 4)
    for (int x = 0; x < png.width; x += 4) {
      auto p = png.At(x, y);
      ++samples;
      skyPixels += std::fabs(p[0] - sky.r) + std::fabs(p[1] - sky.g) + std::fabs(p[2] - sky.b) < 0.06f;
    }
  EXPECT_LT(skyPixels, samples / 50) << "sky in the bottom sixth of the frame";
}

// Mid-stage in Park1, the thief hidden as the bush and the guard scanning:
// the route bar's numbers and the level caption read, each picker icon is
// drawn whole and big on its button, and the guard's view cone on the
// ground is plain to see against the path and the grass.
TEST_F(ScreenReadability, MainStage) {
  ToTheMainStartScreen();
  ASSERT_TRUE(Tap("Mechanics/MainMechanic/MechanicCanvas/MainStartScreen"));
  ASSERT_TRUE(WaitFor("Stage enter!"));
  auto* mechanic = dynamic_cast<::Game::Disguise::MainMechanic*>(
      ::Game::GlobalGameController::InstObj()->mainWithBonusMechanicModule.CurrentMechanic());
  ASSERT_NE(mechanic, nullptr);
  auto* level = dynamic_cast<::Game::Disguise::MainMechanicLevel*>(mechanic->CurrentLevel());
  ASSERT_TRUE(level && level->StagesCount() >= 1);
  ::Game::Disguise::Stage& stage = *level->stages[0];
  Seconds(0.5f);  // the picker has faded in
  ::Game::Disguise::ProcessTemplate* picker = stage.ButtonSpawnTemplate();
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->buttons.size(), 3u);
  size_t hiding = 0;
  while (hiding < stage.stageObjects.size() &&
         stage.stageObjects[hiding].transformationObject.changedStatus != ::Game::Disguise::PlayerStatus::Invisible)
    ++hiding;
  ASSERT_LT(hiding, picker->buttons.size()) << "an option hides the thief";
  ASSERT_TRUE(Engine::UiSystem::Of(*runtime).ClickObject(picker->buttons[hiding]->GetGameObject()));
  Seconds(1.0f);
  ASSERT_TRUE(stage.IsActive()) << "the stage is still in play";
  ExpectReadable("main-stage", {"2", "3", "LEVEL 2"});

  for (size_t i = 0; i < picker->buttons.size(); ++i) {
    SCOPED_TRACE("picker icon " + std::to_string(i));
    Engine::Image* icon = picker->buttons[i]->icon.Get();
    ASSERT_NE(icon, nullptr);
    Footprint f = FootprintOf(icon->GetGameObject());
    std::cout << "main-stage: icon " << i << " " << f.span << " px, median colour difference " << f.medianDifference << "\n";
    EXPECT_GE(f.span, 80) << "spans at least 80 of the screen's 720 pixels";
    EXPECT_GE(f.medianDifference, 30.0f) << "half the picture is clearly another colour than what is under it";
  }

  Engine::Transform* cone = stage.enemy->GetTransform().Find("LookPivot/View/Cone");
  ASSERT_NE(cone, nullptr);
  Footprint f = FootprintOf(cone->GetGameObject());
  std::cout << "main-stage: view cone " << f.pixels << " pixels, median colour difference " << f.medianDifference << "\n";
  EXPECT_GE(f.pixels, 20000) << "the cone covers a good part of the frame";
  EXPECT_GE(f.medianDifference, 25.0f) << "the cone reads against the ground at a glance (Delta E 25)";
}

}  // namespace
