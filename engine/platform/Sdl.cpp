/*
 * Starts SDL subsystems on demand and stops them all together.
 */
#include "engine/platform/Sdl.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace Engine::Platform {

bool EnsureSdlSubsystems(uint32_t flags) {
  // SDL_WasInit(0) returns the mask of running subsystems: asking for 0x30 with 0x20 running
  // leaves 0x10 to start.
  uint32_t missing = flags & ~SDL_WasInit(0);
  if (missing == 0) return true;
  if (SDL_InitSubSystem(missing) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return false;
  }
  return true;
}

void ShutdownSdl() {
  if (SDL_WasInit(0) != 0) SDL_Quit();
}

}  // namespace Engine::Platform
