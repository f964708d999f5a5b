#pragma once
// Texture2D: an RGBA8 image on the CPU (rows bottom to top, as GL reads
// them). The backend uploads it on first use and again when Version() changes.
#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D {
 public:
  Texture2D(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Writable pixels; call MarkChanged after editing them.
  std::vector<uint8_t>& MutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

}  // namespace Engine
