#include "game/common/DebugX.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace {
unsigned ChannelByte(float channel) { return static_cast<unsigned>(static_cast<int>(channel * 255.0f)) & 0xFFu; }
}  // namespace

std::string DebugX::Tagged(std::string_view message, std::optional<Engine::Color> color) {
  Engine::Color c = color.value_or(Engine::Color::Gray());
  char tag[32];
  std::snprintf(tag, sizeof(tag), "<color=#%02X%02X%02X>", ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b));
  std::string out(tag);
  out.append(message);
  out += "</color>";
  return out;
}

void DebugX::ColorMessage(std::string_view message, std::optional<Engine::Color> color) {
  Engine::Log::Info(Tagged(message, color));
}
