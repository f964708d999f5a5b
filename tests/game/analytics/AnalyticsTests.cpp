/*
 * Checks what the game's analytics calls turn into at two platform services: the progress manager,
 * which takes level and stage reports, and the social SDK, which is told when the app is
 * activated. The fixture installs a new local copy of each before a test, and both record the
 * calls they get. Tests compare the whole recorded list, so an additional, lost or reordered call
 * fails as well as a wrong argument.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SocialSdk.h"
#include "game/analytics/Analytics.h"

using namespace Engine;
using Orlix::Analytic::Analytics;
using Strings = std::vector<std::string>;

namespace {

class AnalyticsBridge : public testing::Test {
 protected:
  void SetUp() override {
    progress = std::make_shared<Platform::LocalProgressManager>();
    // With false the SDK stays uninitialized after Init() until a test calls
    // CompleteInitialization(), which lets a test act in between.
    sdk = std::make_shared<Platform::LocalSocialSdk>(false);
    Platform::ServiceHub::Install(progress);
    Platform::Social::Install(sdk);
  }
  void TearDown() override {
    // The installed services are reached through static calls, so they would outlive the test if
    // they were not taken out here.
    Platform::ServiceHub::Install(nullptr);
    Platform::Social::Install(nullptr);
  }
  std::shared_ptr<Platform::LocalProgressManager> progress;
  std::shared_ptr<Platform::LocalSocialSdk> sdk;
};

TEST_F(AnalyticsBridge, StartUpAlignsTheLevelOnlyWhenItDiffers) {
  progress->OverrideLevel(4);
  // OverrideLevel(4) was recorded too; clearing leaves only what Tesmio_Init causes.
  progress->Recorder().Clear();
  Analytics::Tesmio_Init(4);
  EXPECT_EQ(progress->Recorder().Calls(), (Strings{"GetCurrentLevel()", "OverrideStage(0)"}));
  progress->Recorder().Clear();
  Analytics::Tesmio_Init(5);
  EXPECT_EQ(progress->Recorder().Calls(), (Strings{"GetCurrentLevel()", "OverrideLevel(5)", "OverrideStage(0)"}));
}

TEST_F(AnalyticsBridge, LevelReportsMapToStageCalls) {
  Analytics::Tesmio_StartLevel();
  Analytics::Tesmio_EndLevel(true);
  Analytics::Tesmio_EndLevel(false);
  EXPECT_EQ(progress->Recorder().Calls(), (Strings{"StartStage(-1)", "CompleteStage(1, -1, -1)", "FailStage(-1, -1)"}));
}

TEST_F(AnalyticsBridge, AppActivationWaitsForTheSdkAndRepeatsOnResume) {
  Runtime runtime;
  GameObject::Create("Analytics")->AddComponent<Analytics>();
  EXPECT_EQ(sdk->Recorder().Calls(), (Strings{"Init()"}));
  // Resumed before the SDK is ready: nothing is sent.
  runtime.InjectAppPause(true);
  runtime.InjectAppPause(false);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(sdk->Recorder().Calls(), (Strings{"Init()"}));
  sdk->CompleteInitialization();
  EXPECT_EQ(sdk->Recorder().Calls(), (Strings{"Init()", "ActivateApp()"}));
  // Pausing sends nothing; resuming activates again.
  runtime.InjectAppPause(true);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(sdk->Recorder().Calls().size(), 2u);
  runtime.InjectAppPause(false);
  runtime.Step(1.0f / 60);
  EXPECT_EQ(sdk->Recorder().Calls(), (Strings{"Init()", "ActivateApp()", "ActivateApp()"}));
}

}  // namespace
