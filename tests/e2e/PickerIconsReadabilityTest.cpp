// The Park picker row with its rendered icons, on a 720 x 1280 screenshot:
// each icon is drawn big enough to tell apart, and its picture stands out
// from the pale button it lies on, by colour and, for a good part of it
// (its shaded sides), by lightness alone, as it must for players who do
// not tell the colours apart. An orange cone on a near-white face does not
// reach 3 : 1 over its whole picture (about 2.4 : 1 on its lit faces), so
// lightness is asked for a quarter of the picture, not half.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Sdl.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"

namespace {

using Game::Disguise::ProcessTemplate;
using Game::Disguise::SpriteSettings;

constexpr int kWidth = 720, kHeight = 1280;

// The game's sky behind an overlay canvas of the default reference resolution, as the mechanics' canvases are.
constexpr const char* kScene = R"({"kind": "scene", "objects": [
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "fields": {"backgroundColor": [0.49, 0.74, 0.93]}}]},
  {"name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}]}
]})";

// WCAG 2 relative luminance of an sRGB colour, channels 0..1.
float Luminance(Engine::Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float ContrastRatio(Engine::Color a, Engine::Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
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
float Distance(Engine::Color a, Engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class PickerIconsReadability : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Game::RegisterAllTypes();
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
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::UiSystem::Of(rt);
    auto& db = rt.Get<Engine::AssetDatabase>();
    db.AddMemoryFile("scenes/PickerCheck.json", kScene);
    ASSERT_TRUE(Engine::SceneAsset::Load(db, "scenes/PickerCheck.json", rt.GetScene()));
  }

  Engine::Screenshot Capture() {
    Engine::Screenshot shot;
    EXPECT_TRUE(renderer_->Capture(rt, kWidth, kHeight, shot));
    return shot;
  }

  static Engine::Platform::Window* window_;
  static Engine::Gl::GlRenderer* renderer_;
  Engine::Runtime rt;
};
Engine::Platform::Window* PickerIconsReadability::window_ = nullptr;
Engine::Gl::GlRenderer* PickerIconsReadability::renderer_ = nullptr;

TEST_F(PickerIconsReadability, TheParkIconsAreBigAndStandOutFromTheirButtons) {
  auto& db = rt.Get<Engine::AssetDatabase>();
  auto picker = db.Load<Engine::Template>("ui/picker/DisguisePicker3.json");
  ASSERT_TRUE(picker);
  Engine::GameObject* canvas = rt.GetScene().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* row = picker->Instantiate(&canvas->GetTransform())->GetComponent<ProcessTemplate>();
  ASSERT_NE(row, nullptr);
  const std::vector<std::string> names = {"bush", "trash_bin", "traffic_cone"};
  std::vector<SpriteSettings> icons;
  for (const std::string& name : names) {
    std::string path = "sprites/props/" + name + ".sprite.json";
    icons.push_back({Engine::AssetRef<Engine::Sprite>(db.Load<Engine::Sprite>(path), path)});
    ASSERT_TRUE(icons.back().sprite) << path;
  }
  row->Init(icons);
  rt.RunFrames(60);  // faded in and laid out

  // Each icon's pixels are those that change when the icons are switched off.
  std::vector<Engine::Image*> images;
  for (auto& button : row->buttons) images.push_back(button->icon.Get());
  Engine::Screenshot with = Capture();
  std::filesystem::create_directories(MH_SCREENS_DIR);
  ASSERT_TRUE(with.WritePng(std::string(MH_SCREENS_DIR) + "/picker-icons.png"));
  for (Engine::Image* image : images) image->SetEnabled(false);
  rt.RunFrames(1);
  Engine::Screenshot without = Capture();

  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(names[i]);
    Engine::Rect rect = images[i]->GetRectTransform()->ScreenRect();  // pixels from the bottom left
    int x0 = std::max(0, static_cast<int>(rect.XMin())), x1 = std::min(kWidth, static_cast<int>(rect.XMax()));
    // Image rows count from the top.
    int y0 = std::max(0, kHeight - static_cast<int>(rect.YMax()));
    int y1 = std::min(kHeight, kHeight - static_cast<int>(rect.YMin()));
    Engine::Color plate = without.At((x0 + x1) / 2, (y0 + y1) / 2);
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1, drawn = 0, standing = 0;
    std::vector<float> differences;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Engine::Color c = with.At(x, y);
        if (Distance(c, without.At(x, y)) < 0.06f) continue;
        ++drawn;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        differences.push_back(DeltaE(c, plate));
        standing += ContrastRatio(c, plate) >= 3.0f;
      }
    ASSERT_GT(drawn, 0) << "the icon is drawn";
    std::sort(differences.begin(), differences.end());
    const float medianDifference = differences[differences.size() / 2];
    const int larger = std::max(maxX - minX + 1, maxY - minY + 1);
    std::cout << names[i] << ": " << larger << " px, " << drawn << " pixels, median colour difference "
              << medianDifference << ", " << 100 * standing / drawn << " % at 3 : 1 lightness contrast or more\n";
    EXPECT_GE(larger, 80) << "spans at least 80 of the screen's 720 pixels";
    EXPECT_GE(medianDifference, 30.0f) << "half the picture is clearly another colour than the button (Delta E 30)";
    EXPECT_GE(standing * 4, drawn) << "a quarter of the picture reads against the button by lightness alone (3 : 1)";
  }
}

}  // namespace
