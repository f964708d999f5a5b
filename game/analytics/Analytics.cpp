/*
 * Forwards app activations to the social SDK and level results to the progress manager. The
 * component's callbacks handle the SDK, while the static Tesmio_ methods need no instance and keep
 * no state: each one goes straight to the shared progress manager.
 */
#include "game/analytics/Analytics.h"

#include "engine/core/Ref.h"
#include "engine/platform/ServiceHub.h"
#include "engine/platform/SocialSdk.h"

namespace Orlix::Analytic {
namespace {
Engine::Platform::IProgressManager& Progress() { return Engine::Platform::ServiceHub::GameCore().ProgressManager(); }
}  // namespace

void Analytics::OnCreated() {
  Engine::Ref<Analytics> self = this;
  Engine::Platform::Social::Sdk().Init([self] {
    // The SDK may finish after this component is gone; then nothing is sent.
    if (!self) return;
    // Completion is not taken as success: the callback still asks IsInitialized before activating.
    auto& sdk = Engine::Platform::Social::Sdk();
    if (sdk.IsInitialized()) sdk.ActivateApp();
  });
}

void Analytics::OnAppPause(bool paused) {
  if (paused) return;
  auto& sdk = Engine::Platform::Social::Sdk();
  if (sdk.IsInitialized()) sdk.ActivateApp();
}

void Analytics::Tesmio_Init(int gameLogicLevelNumber) {
  auto& pm = Progress();
  if (gameLogicLevelNumber != pm.GetCurrentLevel()) pm.OverrideLevel(gameLogicLevelNumber);
  pm.OverrideStage(0);
}

void Analytics::Tesmio_StartLevel() { Progress().StartStage(-1); }

void Analytics::Tesmio_EndLevel(bool isWin) {
  if (isWin)
    Progress().CompleteStage(1, -1, -1);
  else
    Progress().FailStage(-1, -1);
}

}  // namespace Orlix::Analytic
