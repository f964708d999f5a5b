#pragma once
// AppLifecycle: what must be on disk before the application may be stopped
// without warning. A phone may end an app in the background at any moment,
// with no further event, so when SDL says the app is about to go there
// (SDL_APP_WILLENTERBACKGROUND, or SDL_APP_TERMINATING) SdlInput calls
// EnterBackground at once, on the main thread: every flush added here runs,
// then the preference store in use flushes (Preferences::Flush).
//
// It runs inside the event poll rather than at the next frame's pause hooks
// because SDL on a phone blocks the main thread in the following poll until
// the app comes back (SDL_HINT_ANDROID_BLOCK_ON_PAUSE).
//
// One per runtime (Of); the flushes go with the runtime. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::Platform {

class AppLifecycle {
 public:
  using Flush = std::function<void()>;

  static AppLifecycle& Of(Runtime& runtime);

  // Adds a flush; the token removes it again.
  uint64_t AddFlush(Flush flush);
  void RemoveFlush(uint64_t token);

  // Runs every flush in the order they were added, then flushes the
  // preference store; logs "saved before going to the background".
  void EnterBackground();
  // How many times EnterBackground has run.
  int64_t BackgroundCount() const { return backgroundCount_; }

 private:
  struct Entry {
    uint64_t token;
    Flush flush;
  };
  std::vector<Entry> flushes_;
  uint64_t nextToken_ = 1;
  int64_t backgroundCount_ = 0;
};

}  // namespace Engine::Platform
