/*
 * Holds three display settings in process-wide atomics, so a getter answers from the stored value
 * without asking SDL. Sleep and orientation are stored and also handed to SDL as hints; a running
 * video subsystem is told about sleep directly as well. The frame rate goes nowhere from here: its
 * reader has to fetch it.
 */
#include "engine/platform/ScreenSettings.h"

#include <SDL.h>

#include <atomic>

namespace Engine::Platform {
namespace {
// Process-wide, as the display itself is.
std::atomic<bool> g_neverSleep{false};
std::atomic<int32_t> g_orientation{static_cast<int32_t>(ScreenOrientation::Portrait)};
std::atomic<int> g_frameRate{60};
}  // namespace

void ScreenSettings::SetNeverSleep(bool neverSleep) {
  g_neverSleep = neverSleep;
  // SDL's video subsystem applies it when running; the hint covers a later start.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, neverSleep ? "0" : "1");
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (neverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

bool ScreenSettings::NeverSleep() { return g_neverSleep; }

void ScreenSettings::SetOrientation(ScreenOrientation orientation) {
  g_orientation = static_cast<int32_t>(orientation);
  // Any value other than Portrait or Landscape, AutoRotation included, allows all four
  // orientations.
  const char* hint = orientation == ScreenOrientation::Portrait    ? "Portrait PortraitUpsideDown"
                     : orientation == ScreenOrientation::Landscape ? "LandscapeLeft LandscapeRight"
                                                                   : "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight";
  SDL_SetHint(SDL_HINT_ORIENTATIONS, hint);
}

ScreenOrientation ScreenSettings::Orientation() { return static_cast<ScreenOrientation>(g_orientation.load()); }

// Stored as given: 0 or a negative number reaches the reader unchanged.
void ScreenSettings::SetTargetFrameRate(int framesPerSecond) { g_frameRate = framesPerSecond; }
int ScreenSettings::TargetFrameRate() { return g_frameRate; }

}  // namespace Engine::Platform
