// On a phone the log reaches the system log through SDL's.
#include "engine/platform/SdlLogSink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine::Platform {
namespace {

using Line = std::pair<SDL_LogPriority, std::string>;

// Messages in other SDL categories are skipped, since one of them would break the exact comparison
// of lines.
void Record(void* userdata, int category, SDL_LogPriority priority, const char* message) {
  if (category == SDL_LOG_CATEGORY_APPLICATION) static_cast<std::vector<Line>*>(userdata)->emplace_back(priority, message);
}

TEST(SdlLogSink, EachLevelReachesSdlsLogAtItsPriorityWithoutColourTags) {
  std::vector<Line> lines;
  SDL_LogOutputFunction previous = nullptr;
  void* previousData = nullptr;
  // The output function belongs to the whole process. It is saved here and put back before the
  // test ends, because SDL would otherwise keep a pointer to the local vector.
  SDL_LogGetOutputFunction(&previous, &previousData);
  SDL_LogSetOutputFunction(&Record, &lines);
  SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);  // SDL's default drops info lines
  SdlLogSink sink;
  Log::AddSink(&sink);
  Log::Info("<color=#FFEB04>Find data in /data</color>");
  Log::Warning("still writing");
  Log::Error("cannot unpack: 100% full");  // no printf formatting of the text
  // The sink is a local registered by address, so it must be taken out before it goes out of
  // scope.
  Log::RemoveSink(&sink);
  SDL_LogSetOutputFunction(previous, previousData);
  // As a printf format, the "% f" in the last text would be read as a floating-point conversion.
  EXPECT_EQ(lines, (std::vector<Line>{{SDL_LOG_PRIORITY_INFO, "Find data in /data"},
                                      {SDL_LOG_PRIORITY_WARN, "still writing"},
                                      {SDL_LOG_PRIORITY_ERROR, "cannot unpack: 100% full"}}));
}

}  // namespace
}  // namespace Engine::Platform
