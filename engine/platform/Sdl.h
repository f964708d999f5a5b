#pragma once
// The platform layer owns SDL's initialisation: each subsystem is started the
// first time something needs it, and everything is shut down at exit.
#include <cstdint>

namespace Engine::Platform {

// Starts the given SDL subsystems (SDL_INIT_* flags) if not yet running.
// False (logged) when SDL cannot start them.
bool EnsureSdlSubsystems(uint32_t flags);
// Stops every subsystem started through EnsureSdlSubsystems.
void ShutdownSdl();

}  // namespace Engine::Platform
