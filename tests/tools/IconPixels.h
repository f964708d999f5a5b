#pragma once
// What a picker icon's pixels show: where its opaque part is, whether its
// border is clear, and whether a colour appears in it (in any shade).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace IconTest {

struct IconPixels {
  int width = 0, height = 0;
  const std::vector<uint8_t>* rgba = nullptr;

  uint8_t Alpha(int x, int y) const { return (*rgba)[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  Engine::Color At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {(*rgba)[i] / 255.0f, (*rgba)[i + 1] / 255.0f, (*rgba)[i + 2] / 255.0f, (*rgba)[i + 3] / 255.0f};
  }

  // Bounding box of the pixels at least `minAlpha` opaque (by default every
  // pixel not fully clear): x0, y0, x1, y1 (inclusive); empty: x1 < x0.
  struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0; }
    float CenterX() const { return 0.5f * (x0 + x1 + 1); }
    float CenterY() const { return 0.5f * (y0 + y1 + 1); }
    int Larger() const { return std::max(x1 - x0 + 1, y1 - y0 + 1); }
  };
  Box Drawn(uint8_t minAlpha = 1) const {
    Box b;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (Alpha(x, y) >= minAlpha) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
  }
  // True when every pixel within `band` of the edge is fully transparent.
  bool ClearBorder(int band) const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        bool inBand = x < band || y < band || x >= width - band || y >= height - band;
        if (inBand && Alpha(x, y) != 0) return false;
      }
    return true;
  }
  int CountPartlyClear() const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += Alpha(x, y) > 0 && Alpha(x, y) < 255;
    return n;
  }
  // Pixels with an alpha in [minAlpha, maxAlpha] that are `colour` lit
  // somewhere between dim and full (opaque ones by default).
  int CountShadesOf(Engine::Color colour, float minAlpha = 0.98f, float maxAlpha = 1.0f) const {
    const float cc = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        Engine::Color p = At(x, y);
        if (p.a < minAlpha || p.a > maxAlpha) continue;
        float k = (p.r * colour.r + p.g * colour.g + p.b * colour.b) / cc;
        float off = std::fabs(p.r - k * colour.r) + std::fabs(p.g - k * colour.g) + std::fabs(p.b - k * colour.b);
        n += k > 0.35f && k < 1.15f && off < 0.08f;
      }
    return n;
  }
};

}  // namespace IconTest
