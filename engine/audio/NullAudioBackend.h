#pragma once
// NullAudioBackend: plays nothing and keeps each voice's clock and playing
// state (the base's bookkeeping), for headless runs, CI and tests.
#include "engine/audio/AudioBackend.h"

namespace Engine {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
};

}  // namespace Engine
