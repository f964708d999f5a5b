/*
 * Supplies SDL_mixer's functions as a table of pointers, loaded at run time when
 * MH_SDL_MIXER_ON_DEMAND is defined and taken from the linked library otherwise. Get runs Open
 * once per process and keeps the outcome, so a failed load is not retried and a returned pointer
 * stays valid until static teardown.
 */
#include "engine/audio/SdlMixerLibrary.h"

#include <SDL_loadso.h>

#include <optional>

namespace Engine {
namespace {

#ifdef MH_SDL_MIXER_ON_DEMAND
// Fills `fn` from the library; false with the reason when it is not there.
template <class Fn>
bool Find(void* library, const char* name, Fn& fn, std::string& why) {
  // The cast is unchecked, so the field's type must match the real function's signature.
  fn = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
  if (!fn) why = std::string(MH_SDL_MIXER_FILE " has no ") + name + ": " + SDL_GetError();
  return fn != nullptr;
}

std::optional<SdlMixerLibrary> Open(std::string& why) {
  void* library = SDL_LoadObject(MH_SDL_MIXER_FILE);
  if (!library) {
    why = std::string("cannot open " MH_SDL_MIXER_FILE ": ") + SDL_GetError();
    return std::nullopt;
  }
  SdlMixerLibrary m;
  // The chain stops at the first missing function, so `why` names that one. On success the library
  // stays loaded, because the pointers lead into it.
  if (Find(library, "Mix_Init", m.Init, why) && Find(library, "Mix_Quit", m.Quit, why) &&
      Find(library, "Mix_OpenAudio", m.OpenAudio, why) && Find(library, "Mix_CloseAudio", m.CloseAudio, why) &&
      Find(library, "Mix_AllocateChannels", m.AllocateChannels, why) &&
      Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, why) && Find(library, "Mix_FreeChunk", m.FreeChunk, why) &&
      Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, why) &&
      Find(library, "Mix_HaltChannel", m.HaltChannel, why) && Find(library, "Mix_Volume", m.Volume, why))
    return m;
  SDL_UnloadObject(library);
  return std::nullopt;
}
#else
std::optional<SdlMixerLibrary> Open(std::string&) {
  // Filled by position, so this order must match the order of the struct's fields.
  return SdlMixerLibrary{&Mix_Init,         &Mix_Quit,        &Mix_OpenAudio,       &Mix_CloseAudio,
                         &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannelTimed,
                         &Mix_HaltChannel,  &Mix_Volume};
}
#endif

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get(std::string& why) {
  // Declared ahead of `library`, whose initialiser writes to it, and kept so that later calls
  // report the same reason.
  static std::string failure;
  static const std::optional<SdlMixerLibrary> library = Open(failure);
  if (!library) why = failure;
  return library ? &*library : nullptr;
}

}  // namespace Engine
