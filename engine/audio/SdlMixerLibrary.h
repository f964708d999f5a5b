#pragma once
// SdlMixerLibrary: the SDL_mixer functions the SDL audio backend calls. On
// the desktop the library is opened when the sound device first opens (a
// window run), not linked: a headless run, which plays no sound, never maps it
// nor the ~16 decoder and synthesiser libraries it pulls in, about 6 ms of
// every start. A phone links it into the game (android/app/jni).
#include <SDL_mixer.h>

#include <string>

namespace Engine {

struct SdlMixerLibrary {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;

  // The functions, or null with the reason in `why` when the library (or a
  // function in it) is missing. Opened once; it stays open for the process.
  static const SdlMixerLibrary* Get(std::string& why);
};

}  // namespace Engine
