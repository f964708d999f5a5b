#include "game/common/DebugX.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace {
unsigned ChannelByte(float channel) {
  float v = channel * 255.0f;
  // NaN or beyond the int range has no integer part in C++ (undefined); such
  // a channel writes 00, as it would on the platform.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<unsigned>(static_cast<int>(v)) & 0xFFu;
}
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
