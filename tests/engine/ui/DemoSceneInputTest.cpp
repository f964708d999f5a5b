/*
 * Drives the demo scene's button with real SDL mouse events and counts its clicks. Events are
 * pushed onto the SDL queue, Poll hands them to the runtime, and the Step after it lets the
 * interface react. The fixture finds the button's centre in window coordinates once, for the tests
 * to aim at.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

using namespace Engine;

namespace {

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it.
void PushMouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The demo scene from content, a 720 x 1280 window of as many points.
class DemoSceneInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterAssetTypes();
    RegisterUiTypes();
    RegisterRenderTypes();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The queue is shared by the whole process, so leftovers from earlier tests are dropped before
    // they can count as clicks.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input.SetWindowSize(720, 1280, 720, 1280);
    ASSERT_TRUE(DemoScene::Load(rt));
    // The scene runs two frames before the button's rectangle is read.
    rt.RunFrames(2);
    GameObject* go = rt.GetScene().Find(DemoScene::kButtonObject);
    ASSERT_NE(go, nullptr);
    button = go->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick.Subscribe([this] { ++clicks; });
    // With 1280 rows, a centre at y = 300 becomes row 1279 - 300 = 979.
    Rect r = dynamic_cast<RectTransform&>(go->GetTransform()).ScreenRect();
    // Window rows count from the top.
    centre = {static_cast<int>(r.Center().x), 1279 - static_cast<int>(r.Center().y)};
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  void PollAndStep() {
    ASSERT_TRUE(input.Poll(rt));
    rt.Step(1.0f / 60.0f);
  }

  Runtime rt;
  Platform::SdlInput input;
  Button* button = nullptr;
  int clicks = 0;
  SDL_Point centre{};
};

TEST_F(DemoSceneInputTest, MousePressAndReleaseOnTheButtonClickIt) {
  LogCapture log;
  // Both events wait in the queue for one Poll, so a click shorter than a frame must not be lost.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, centre.x, centre.y);
  PushMouseButton(SDL_MOUSEBUTTONUP, centre.x, centre.y);
  PollAndStep();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains(DemoScene::kButtonLog)) << "the authored click list ran";
}

TEST_F(DemoSceneInputTest, PressOnTheButtonReleasedOverTheSkyIsNoClick) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, centre.x, centre.y);
  PushMouseButton(SDL_MOUSEBUTTONUP, 360, 20);  // near the top: sky, no element
  PollAndStep();
  EXPECT_EQ(clicks, 0);
  // The cancelled press must leave nothing behind that blocks or adds to this click.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, centre.x, centre.y);
  PollAndStep();
  PushMouseButton(SDL_MOUSEBUTTONUP, centre.x, centre.y);
  PollAndStep();
  EXPECT_EQ(clicks, 1) << "press and release in different frames still click";
}

}  // namespace
