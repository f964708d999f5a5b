/*
 * Passes log messages to SDL's log without their colour tags.
 */
#include "engine/platform/SdlLogSink.h"

#include <SDL.h>

#include <string>

namespace Engine::Platform {
namespace {

SDL_LogPriority PriorityOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
    case LogLevel::Error: return SDL_LOG_PRIORITY_ERROR;
    // Info and any other level.
    default: return SDL_LOG_PRIORITY_INFO;
  }
}

}  // namespace

void SdlLogSink::Write(LogLevel level, std::string_view message) {
  // SDL needs a null-terminated string, which a string_view need not be; the fixed "%s" keeps
  // percent signs in the message literal.
  const std::string text = Log::StripColorTags(message);
  SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, PriorityOf(level), "%s", text.c_str());
}

void SdlLogSink::ForwardWhereStderrIsLost() {
#ifdef __ANDROID__
  static SdlLogSink sink;  // lives as long as the process
  Log::AddSink(&sink);
  Log::SetStderrEnabled(false);
#endif
}

}  // namespace Engine::Platform
