#pragma once
// Screenshot: a captured frame, RGBA8, top row first (as image files store it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Pixel (x, y) with (0, 0) at the top left, channels 0..1.
  Color At(int x, int y) const;
  // Writes a PNG; false (logged, naming the file) when it cannot.
  bool WritePng(const std::string& path) const;
};

}  // namespace Engine
