#pragma once
// SdlLogSink: the engine's log through SDL's log, which a phone shows in its
// system log (Android's logcat, tag "SDL/APP"). There an app's standard error
// goes nowhere, so ForwardWhereStderrIsLost installs a sink and turns the
// standard-error copy off; desktops keep standard error and install nothing.
// Colour tags are stripped; the level becomes SDL's priority.
#include <string_view>

#include "engine/core/Log.h"

namespace Engine::Platform {

class SdlLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
  // Once per process, at start-up; does nothing on desktops.
  static void ForwardWhereStderrIsLost();
};

}  // namespace Engine::Platform
