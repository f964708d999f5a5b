#pragma once
// ImageData: decoded pixels of a PNG or JPEG file, 8-bit RGBA, rows from the top.
// Loaded by the asset database (files ending in .png, .jpg, .jpeg).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ImageData {
 public:
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  // Decodes an encoded file; null with a reason when it is not a readable image.
  static std::shared_ptr<ImageData> Decode(const std::string& bytes, std::string& why);
};

}  // namespace Engine
