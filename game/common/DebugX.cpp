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

void AppendTagged(std::string& out, std::string_view message, std::optional<Engine::Color> color) {
  Engine::Color c = color.value_or(Engine::Color::Gray());
  char tag[32];
  std::snprintf(tag, sizeof(tag), "<color=#%02X%02X%02X>", ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b));
  out.append(tag);
  out.append(message);
  out += "</color>";
}
}  // namespace

std::string DebugX::Tagged(std::string_view message, std::optional<Engine::Color> color) {
  std::string out;
  AppendTagged(out, message, color);
  return out;
}

void DebugX::ColorMessage(std::string_view message, std::optional<Engine::Color> color) {
  // Built in a buffer kept per thread: a message in a level's steady state
  // allocates nothing. A sink that logs again gets a string of its own.
  thread_local std::string buffer;
  thread_local bool inUse = false;
  if (inUse) {
    Engine::Log::Info(Tagged(message, color));
    return;
  }
  inUse = true;
  buffer.clear();
  AppendTagged(buffer, message, color);
  Engine::Log::Info(buffer);
  inUse = false;
}
