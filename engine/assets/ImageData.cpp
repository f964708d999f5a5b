#include "engine/assets/ImageData.h"

#include <climits>

#include <stb/stb_image.h>

namespace Engine {
namespace {
// Larger images are refused before decoding: 8192 x 8192 is far beyond any
// phone texture we ship, and the limit keeps a hostile header from asking
// for gigabytes.
constexpr int kMaxSide = 8192;
}

std::shared_ptr<ImageData> ImageData::Decode(const std::string& bytes, std::string& why) {
  if (bytes.empty() || bytes.size() > INT_MAX) {
    why = "not an image (empty or too large)";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
    why = std::string("not a readable image: ") + stbi_failure_reason();
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    why = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels: at most 8192 on a side";
    return nullptr;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
  if (!pixels) {
    why = std::string("cannot decode the image: ") + stbi_failure_reason();
    return nullptr;
  }
  auto image = std::make_shared<ImageData>();
  image->width = w;
  image->height = h;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace Engine
