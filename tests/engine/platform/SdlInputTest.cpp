/*
 * Feeds made-up SDL events through SdlInput and checks what the engine receives. Helpers push
 * mouse, finger and window events onto SDL's queue, Poll takes them off and translates them, and
 * Drain collects the resulting pointer samples from the runtime. Nothing is translated until Poll
 * runs, so a test pushes first and polls after. No window is created: the fixture states the size
 * in points and pixels, and the expected positions follow from it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"

using namespace Engine;
using Phase = PointerSample::Phase;

namespace {

class PauseRecorder : public Component {
 public:
  std::vector<bool> calls;
  void OnAppPause(bool paused) override { calls.push_back(paused); }
};

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the event queue is started, so the tests need no display.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // SDL's queue is shared by the whole process; an event left from before would turn up as an
    // extra sample.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A high-DPI window: 360 x 640 points, 720 x 1280 pixels.
    input.SetWindowSize(360, 640, 720, 1280);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // Positions are in window points from the top left. Motion and button events lie in different
  // members of the SDL_Event union, so the fields must be set through the member that fits the
  // type; button is not used for motion.
  static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    // SDL_PushEvent returns 1 when queued, 0 when filtered out and -1 on error. A failed ASSERT
    // here leaves only the helper, and the test body goes on.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Finger positions are fractions of the window from 0 to 1, unlike the mouse's points.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void Push(Uint32 type, Uint8 windowEvent = 0, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    e.window.data1 = d1;
    e.window.data2 = d2;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  std::vector<PointerSample> Drain() { return rt.Get<PointerInput>().Drain(); }

  Runtime rt;
  Platform::SdlInput input;
};

void ExpectSample(const PointerSample& s, Phase phase, Vector2 pos, int32_t id) {
  EXPECT_EQ(s.phase, phase);
  EXPECT_FLOAT_EQ(s.position.x, pos.x);
  EXPECT_FLOAT_EQ(s.position.y, pos.y);
  EXPECT_EQ(s.pointerId, id);
}

TEST_F(SdlInputTest, MouseDragBecomesPressMoveReleaseInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEMOTION, 10, 10);                    // hover: no sample
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);  // not the left button
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEMOTION, 110, 220);
  Mouse(SDL_MOUSEBUTTONUP, 120, 0);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // made from a touch: ignored
  ASSERT_TRUE(input.Poll(rt));
  auto s = Drain();
  ASSERT_EQ(s.size(), 3u);
  // Points are doubled to pixels and y is flipped against the last row: x is 100 * 2 = 200, y is
  // 1279 - 200 * 2 = 879. A mouse y of 0 gives 1279.
  ExpectSample(s[0], Phase::Press, {200, 1279 - 400}, 0);
  ExpectSample(s[1], Phase::Move, {220, 1279 - 440}, 0);
  ExpectSample(s[2], Phase::Release, {240, 1279}, 0);
}

TEST_F(SdlInputTest, TouchFingersGetSmallPointerIdsReusedAfterRelease) {
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 7, 1.0f, 0.0f);
  Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // never pressed: ignored
  ASSERT_TRUE(input.Poll(rt));
  auto s = Drain();
  ASSERT_EQ(s.size(), 5u);
  // Fractions scale by the full pixel size: x is 0.25 * 720 = 180, y is (1 - 0.75) * 1280 = 320. A
  // finger at y 0 thus gives 1280, one more than the mouse's top row. Fingers count from 1 because
  // the mouse has 0.
  ExpectSample(s[0], Phase::Press, {180, 320}, 1);
  ExpectSample(s[1], Phase::Press, {360, 640}, 2);
  ExpectSample(s[2], Phase::Move, {360, 960}, 1);
  ExpectSample(s[3], Phase::Release, {360, 960}, 1);
  // Finger 9001 has lifted and freed id 1, while finger 42 still holds 2, so the new finger gets
  // the lowest free id.
  ExpectSample(s[4], Phase::Press, {720, 1280}, 1);
}

// The debug overlay's button over the game: a press it captures never reaches
// the game, while one the game already has ends as usual.
TEST_F(SdlInputTest, PressesTheImmediateModeInterfaceCapturesNeverReachTheGame) {
  bool captured = true;
  input.SetPointerCapture([&] { return captured; });
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEMOTION, 110, 220);
  Mouse(SDL_MOUSEBUTTONUP, 120, 230);
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
  ASSERT_TRUE(input.Poll(rt));
  EXPECT_TRUE(Drain().empty());

  captured = false;
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  // The flag is read while events are polled, not when they are pushed, so press and release need
  // separate polls to see different values.
  ASSERT_TRUE(input.Poll(rt));
  captured = true;  // the pointer moved over the interface while held
  Mouse(SDL_MOUSEBUTTONUP, 120, 0);
  ASSERT_TRUE(input.Poll(rt));
  auto s = Drain();
  ASSERT_EQ(s.size(), 2u);
  ExpectSample(s[0], Phase::Press, {200, 1279 - 400}, 0);
  ExpectSample(s[1], Phase::Release, {240, 1279}, 0);
}

TEST_F(SdlInputTest, BackgroundAndMinimiseReachThePauseHooksOncePerChange) {
  auto* recorder = GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // same change on desktop: not sent twice
  Push(SDL_APP_DIDENTERFOREGROUND);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(input.Poll(rt));
  rt.Step(1.0f / 60.0f);
  // Five events make three calls: background gives true, minimised repeats it, foreground gives
  // false, restored repeats that, and the last minimise gives true.
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(input.AppPaused());
}

TEST_F(SdlInputTest, ResizeSetsTheScreenSizeAndQuitStopsPolling) {
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 400, 500);
  ASSERT_TRUE(input.Poll(rt));
  EXPECT_EQ(Screen::Width(), 800);  // no real window: the known pixel scale (2) applies
  EXPECT_EQ(Screen::Height(), 1000);
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
  ASSERT_TRUE(input.Poll(rt));
  // The top row is now 1000 - 1 = 999, which shows that the flip uses the new height and not the
  // fixture's 1280.
  ExpectSample(Drain().at(0), Phase::Press, {0, 999}, 0);
  Push(SDL_QUIT);
  EXPECT_FALSE(input.Poll(rt));
}

}  // namespace
