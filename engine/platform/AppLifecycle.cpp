/*
 * Hands out a token for each registered callback and runs the callbacks before flushing the
 * preferences, so a preference that a callback sets is still included.
 */
#include "engine/platform/AppLifecycle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Preferences.h"

namespace Engine::Platform {

AppLifecycle& AppLifecycle::Of(Runtime& runtime) { return runtime.Get<AppLifecycle>(); }

uint64_t AppLifecycle::AddFlush(Flush flush) {
  const uint64_t token = nextToken_++;
  flushes_.push_back({token, std::move(flush)});
  return token;
}

void AppLifecycle::RemoveFlush(uint64_t token) {
  std::erase_if(flushes_, [token](const Entry& e) { return e.token == token; });
}

void AppLifecycle::EnterBackground() {
  ++backgroundCount_;
  // A flush may add or remove flushes: run over a copy.
  const std::vector<Entry> flushes = flushes_;
  // Because of the copy, a flush removed by an earlier one still runs this time, and one added
  // meanwhile waits for the next call.
  for (const Entry& e : flushes) e.flush();
  const bool prefsFlushed = Preferences::Flush();
  Log::Info(std::string("saved before going to the background") +
            (prefsFlushed ? "" : " (the preference store could not flush; see above)"));
}

}  // namespace Engine::Platform
