// The on-screen message log: what the controller sets when it is created,
// messages (their limit and lifetime), stopwatches, and the overlay drawn
// with ImGui (frame counter, pause button) only while it is on.
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImmediateGui.h"
#include "game/common/DebugX.h"
#include "game/common/ScreenMessageController.h"

namespace {

using Orlix::Screen::ScreenMessageController;
using Orlix::Screen::Component::TimeDecorator;
using Engine::Platform::ScreenSettings;

constexpr float kFrame = 1.0f / 60.0f;

// Each test gets its own runtime and log capture. Messages and stopwatches are reached through
// static calls on the controller class, so most tests need the instance only to switch them on.
class ScreenMessages : public ::testing::Test {
 protected:
  // A controller on a root object; `showGUI` as the scene object sets it.
  ScreenMessageController* AddController(bool showGUI = false, bool showDebug = true) {
    Engine::GameObject* go = Engine::GameObject::Create("ScreenMessageController");
    go->SetActive(false);  // fields first, then the creation hook
    auto* c = go->AddComponent<ScreenMessageController>();
    c->showGUI = showGUI;
    c->showDebug = showDebug;
    go->SetActive(true);
    return c;
  }
  void RunFor(float seconds) {
    // The small margin keeps rounding in the summed frame times from adding a frame at the end.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Step(kFrame);
  }
  // Uses at(), so a missing message throws and fails the test instead of reading past the end.
  static std::string MessageAt(size_t i) { return ScreenMessageController::LogMessages().at(i)->Message; }

  Engine::Runtime rt;
  Engine::LogCapture log;
};

TEST_F(ScreenMessages, CreationAppliesTheDisplaySettingsAndKeepsTheObjectAcrossScenes) {
  // Sets values that differ from the expected ones first, so the checks below pass only if
  // creating the controller changes them.
  ScreenSettings::SetNeverSleep(false);
  ScreenSettings::SetOrientation(Engine::Platform::ScreenOrientation::AutoRotation);
  ScreenSettings::SetTargetFrameRate(60);
  ScreenMessageController* c = AddController();
  EXPECT_TRUE(ScreenSettings::NeverSleep());
  EXPECT_EQ(ScreenSettings::Orientation(), Engine::Platform::ScreenOrientation::Portrait);
  EXPECT_EQ(ScreenSettings::TargetFrameRate(), 30);
  EXPECT_TRUE(rt.GetScene().SurvivesSceneChange(c->GetGameObject()));
  rt.ClearScene();
  rt.Step(kFrame);
  // A Ref tests false once its object is destroyed, so this asks whether the controller outlived
  // the scene and the frame after it.
  EXPECT_TRUE(Engine::Ref<ScreenMessageController>(c)) << "a scene change keeps it";
}

TEST_F(ScreenMessages, NothingIsAcceptedBeforeAControllerWithDebugOnExists) {
  ScreenMessageController::ScreenLog("too early");
  ScreenMessageController::StartTimeDecorator("early");
  EXPECT_TRUE(ScreenMessageController::LogMessages().empty());
  EXPECT_EQ(ScreenMessageController::ActiveTimeDecoratorCount(), 0u);
  // With a controller that accepts messages, stopping an unknown tag logs "not found!"; before
  // that it stays silent.
  ScreenMessageController::StopTimeDecorator("early");
  EXPECT_FALSE(log.Contains("Decorator early")) << "no log line either";

  // A controller alone is not enough: its showDebug must be on. The one added next has it on, and
  // only the message sent after that is listed, so refused messages are not kept for later.
  AddController(false, /*showDebug=*/false);
  ScreenMessageController::ScreenLog("still off");
  EXPECT_TRUE(ScreenMessageController::LogMessages().empty());

  AddController();
  ScreenMessageController::ScreenLog("on");
  ASSERT_EQ(ScreenMessageController::LogMessages().size(), 1u);
  EXPECT_EQ(ScreenMessageController::LogMessages()[0]->Color, Engine::Color::White());
  EXPECT_FALSE(ScreenMessageController::LogMessages()[0]->Bold);
}

// Fourteen messages against a limit of 13 push out the first. The limit drops the oldest and not
// the newest.
TEST_F(ScreenMessages, AtMostThirteenMessagesShowEachForSixSecondsThroughALevelChange) {
  AddController();
  for (int i = 1; i <= 14; ++i) ScreenMessageController::ScreenLog("message " + std::to_string(i));
  ASSERT_EQ(ScreenMessageController::LogMessages().size(), 13u);
  EXPECT_EQ(MessageAt(0), "message 2") << "the oldest went first";
  EXPECT_EQ(MessageAt(12), "message 14");

  RunFor(3.0f);
  // The list is full again, so this pushes out "message 2". It is three seconds younger than the
  // rest and must outlive them.
  ScreenMessageController::ScreenLog("later", Engine::Color::Red(), true);
  ASSERT_EQ(ScreenMessageController::LogMessages().size(), 13u);
  // Message lifetimes must survive this call, or the old messages would stay on the list.
  Engine::Tweens().KillAllExcept({"DontKill"});  // what a change of level does
  // The first batch is now 6.05 seconds old and gone, while "later" is 3.05 seconds old and stays
  // for another three.
  RunFor(3.05f);
  ASSERT_EQ(ScreenMessageController::LogMessages().size(), 1u) << "six seconds after they came";
  EXPECT_EQ(MessageAt(0), "later");
  EXPECT_EQ(ScreenMessageController::LogMessages()[0]->Color, Engine::Color::Red());
  EXPECT_TRUE(ScreenMessageController::LogMessages()[0]->Bold);
  RunFor(3.0f);
  EXPECT_TRUE(ScreenMessageController::LogMessages().empty());
}

TEST_F(ScreenMessages, AStopwatchReportsTheWholeTimeAndTheOlderOfTwoTagsStopsFirst) {
  AddController();
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  // Replaces the stopwatch's clock with the local variable, so the times are exact and move only
  // where the test adds to it.
  TimeDecorator::SetClock([&now] { return now; });
  ScreenMessageController::StartTimeDecorator("load", Engine::Color::Red());
  now += std::chrono::milliseconds(500);
  ScreenMessageController::StartTimeDecorator("load", Engine::Color::Green());
  EXPECT_EQ(ScreenMessageController::ActiveTimeDecoratorCount(), 2u);
  now += std::chrono::milliseconds(2000);

  // Both watches carry the same tag. The first has run 500 + 2000 = 2500 ms, the second 2000 ms,
  // and the red colour confirms which one stopped.
  ScreenMessageController::StopTimeDecorator("load");
  ASSERT_EQ(ScreenMessageController::LogMessages().size(), 1u);
  EXPECT_EQ(MessageAt(0), "Event load. Time: 2500 ms");
  EXPECT_EQ(ScreenMessageController::LogMessages()[0]->Color, Engine::Color::Red());
  EXPECT_TRUE(ScreenMessageController::LogMessages()[0]->Bold);
  EXPECT_EQ(ScreenMessageController::ActiveTimeDecoratorCount(), 1u);

  ScreenMessageController::StopTimeDecorator("load");
  EXPECT_EQ(MessageAt(1), "Event load. Time: 2000 ms");
  EXPECT_EQ(ScreenMessageController::LogMessages()[1]->Color, Engine::Color::Green());
  EXPECT_EQ(ScreenMessageController::ActiveTimeDecoratorCount(), 0u);
  // The timeout comes after 20 seconds of frames, so 21 seconds would reveal one left behind by a
  // stopped watch. The replaced clock stands still meanwhile.
  RunFor(21.0f);
  EXPECT_FALSE(log.Contains("timeout and clear")) << "a stopped watch writes no timeout";
  // The clock function holds a reference to the local now, so it is removed before that variable
  // goes out of scope.
  TimeDecorator::SetClock({});
}

// 19.9 and then 20.1 seconds bracket the 20-second timeout. It writes to the log only: neither the
// timeout nor the late stop adds an on-screen message.
TEST_F(ScreenMessages, AStopwatchLeftRunningTimesOutOnceAndIsThenNotFound) {
  AddController();
  ScreenMessageController::StartTimeDecorator("boot");
  RunFor(19.9f);
  EXPECT_EQ(ScreenMessageController::ActiveTimeDecoratorCount(), 1u);
  RunFor(0.2f);
  EXPECT_EQ(log.Count(DebugX::Tagged("Decorator boot timeout and clear", Engine::Color::Cyan())), 1u);
  EXPECT_EQ(ScreenMessageController::ActiveTimeDecoratorCount(), 0u);
  RunFor(25.0f);
  EXPECT_EQ(log.Count("timeout and clear"), 1u);
  ScreenMessageController::StopTimeDecorator("boot");
  EXPECT_TRUE(log.Contains(DebugX::Tagged("Decorator boot not found!", Engine::Color::Yellow())));
  EXPECT_TRUE(ScreenMessageController::LogMessages().empty());
}

TEST_F(ScreenMessages, WithTheOverlayOffNoImmediateModeFrameIsBegun) {
  Engine::ImmediateGui& gui = Engine::ImmediateGui::Of(rt);
  ScreenMessageController* c = AddController(/*showGUI=*/false);
  RunFor(1.5f);
  EXPECT_EQ(gui.FramesBegun(), 0) << "a shipped controller costs a headless run nothing";
  EXPECT_EQ(c->FramesPerSecond(), 0);

  // A controller already exists, so the call turns on its overlay and sets its text style instead
  // of adding another.
  ScreenMessageController::ShowOverlay();  // --debug-overlay
  EXPECT_TRUE(c->showGUI);
  EXPECT_FLOAT_EQ(c->style.fontSize, 32.0f);
  EXPECT_TRUE(c->style.bold);
  ScreenMessageController::ScreenLog("hello");
  // The counter needs a whole second of frames before it shows a figure; the extra 0.05 seconds
  // makes sure that second has ended.
  RunFor(1.05f);
  EXPECT_GT(gui.FramesBegun(), 0);
  EXPECT_EQ(c->FramesPerSecond(), 60);
  // ImGui has draw data only once a frame has been rendered, so the frame is presented before it
  // is read.
  gui.Present();
  ASSERT_NE(ImGui::GetDrawData(), nullptr);
  EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << "counter, message and button were laid out";
}

// The scene starts empty, so the single root found here is the object the call created, and it
// must accept messages at once.
TEST_F(ScreenMessages, ShowOverlayAddsAControllerWhereTheSceneHasNone) {
  ScreenMessageController::ShowOverlay();
  ASSERT_EQ(rt.GetScene().Roots().size(), 1u);
  auto* c = rt.GetScene().Roots()[0]->GetGameObject().GetComponent<ScreenMessageController>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->showGUI);
  ScreenMessageController::ScreenLog("accepted");
  EXPECT_EQ(ScreenMessageController::LogMessages().size(), 1u);
}

// Presses the overlay's button as a mouse would: down in one frame, up in the next.
void Click(Engine::Runtime& rt, Engine::ImmediateGui& gui, ImVec2 at) {
  // ImGui calls act on the current context, so this gui's context is selected before its input is
  // changed, and again after the step, which runs other code.
  gui.MakeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = at;
  io.MouseDown[0] = true;
  rt.Step(kFrame);
  gui.MakeCurrent();
  // An ImGui button reacts by default to the release over it, so press and release each need a
  // frame of their own.
  io.MouseDown[0] = false;
  rt.Step(kFrame);
}

TEST_F(ScreenMessages, ThePauseButtonAtTheTopRightStopsAndRestartsGameTime) {
  Engine::ImmediateGui& gui = Engine::ImmediateGui::Of(rt);
  ScreenMessageController* c = AddController(/*showGUI=*/true);
  RunFor(0.1f);
  Click(rt, gui, ImVec2(300, 70));  // beside the button
  EXPECT_FALSE(c->IsPaused());
  EXPECT_FALSE(gui.WantsPointer()) << "the game keeps presses beside the button";
  Click(rt, gui, ImVec2(720 - 100, 70));  // the screen is 720 wide
  EXPECT_TRUE(c->IsPaused());
  EXPECT_TRUE(gui.WantsPointer()) << "a press on the button is not the game's";
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
  // Frames keep coming while the time scale is 0. A counter fed by scaled time would never
  // complete its second.
  RunFor(1.05f);
  EXPECT_EQ(c->FramesPerSecond(), 60) << "the counter counts real frames while paused";
  // The same button works as a toggle: the second click ends the pause and brings the time scale
  // back to 1.
  Click(rt, gui, ImVec2(720 - 100, 70));
  EXPECT_FALSE(c->IsPaused());
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
