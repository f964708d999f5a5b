/*
 * Reads single pixels of a captured frame and writes the whole frame as a PNG through
 * stb_image_write.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace Engine {

Color Screenshot::At(int x, int y) const {
  // Four bytes a pixel: at width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92. A negative
  // coordinate wraps here, but the next line rejects it before rgba is read.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  if (x < 0 || y < 0 || x >= width || y >= height || i + 3 >= rgba.size()) return Color::Clear();
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool Screenshot::WritePng(const std::string& path) const {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("no screenshot to write to \"" + path + "\"");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("cannot write the screenshot \"" + path + "\"");
    return false;
  }
  return true;
}

}  // namespace Engine
