#pragma once
// DebugX: one colour-tagged line to the platform log. Every game-cycle trace
// line and most diagnostics of the game go through it.
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

class DebugX {
 public:
  static constexpr Engine::Color WarningColor{1.0f, 1.0f, 0.3f, 1.0f};
  static constexpr Engine::Color ErrorColor{1.0f, 0.4f, 0.4f, 1.0f};

  // Writes "<color=#RRGGBB>message</color>" to the plain log; gray when no
  // colour is given. Each channel byte is the integer part of channel x 255,
  // kept to its low eight bits.
  static void ColorMessage(std::string_view message, std::optional<Engine::Color> color = std::nullopt);
  // The tagged text ColorMessage writes.
  static std::string Tagged(std::string_view message, std::optional<Engine::Color> color = std::nullopt);
};
