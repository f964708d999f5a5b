/*
 * Provides the local social SDK and the process-wide slot that Sdk() reads and Install() fills.
 */
#include "engine/platform/SocialSdk.h"

namespace Engine::Platform {
namespace {
std::shared_ptr<ISocialSdk>& installed() {
  static std::shared_ptr<ISocialSdk> s = std::make_shared<LocalSocialSdk>();
  return s;
}
}  // namespace

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
  recorder_.Record("Init");
  pending_ = std::move(onInitComplete);
  if (completeAtOnce_) CompleteInitialization();
}

void LocalSocialSdk::CompleteInitialization() {
  initialized_ = true;
  // Emptied before the call, so the callback runs at most once per Init and may itself call Init
  // without its new callback being wiped afterwards.
  if (auto cb = std::move(pending_)) {
    pending_ = nullptr;
    cb();
  }
}

void LocalSocialSdk::ActivateApp() { recorder_.Record("ActivateApp"); }

ISocialSdk& Social::Sdk() { return *installed(); }

void Social::Install(std::shared_ptr<ISocialSdk> sdk) {
  installed() = sdk ? std::move(sdk) : std::make_shared<LocalSocialSdk>();
}

}  // namespace Engine::Platform
