#pragma once
// The social SDK, as far as the game uses it: initialise with a completion
// callback, ask whether it is initialised, send the app-activation event.
// LocalSocialSdk stands in for the real one and records every call.
#include <functional>
#include <memory>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
};

// Completes its initialisation at once, or, with completeAtOnce false, only
// when CompleteInitialization() is called (tests use that to resume before the
// SDK is ready).
class LocalSocialSdk final : public ISocialSdk {
 public:
  explicit LocalSocialSdk(bool completeAtOnce = true) : completeAtOnce_(completeAtOnce) {}
  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  void CompleteInitialization();
  CallRecorder& Recorder() { return recorder_; }

 private:
  bool completeAtOnce_;
  bool initialized_ = false;
  std::function<void()> pending_;
  CallRecorder recorder_{"social"};
};

class Social {
 public:
  static ISocialSdk& Sdk();
  // Process-wide; until one is installed a LocalSocialSdk answers.
  static void Install(std::shared_ptr<ISocialSdk> sdk);
};

}  // namespace Engine::Platform
