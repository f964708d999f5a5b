#pragma once
// ScreenDrawList: what is drawn over the 3D scene this frame, in screen
// pixels with (0, 0) at the bottom left: coloured or textured quads (interface
// images, text glyphs). The interface layer fills it during the frame, before
// FramePoint::Render; the backend draws it in push order after the scene
// (alpha-blended, no depth). It holds one frame: the first push of a new
// frame drops the previous frame's quads, and a frame that pushes nothing
// shows none. A screenshot taken after a frame still sees that frame's quads.
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Runtime;

struct ScreenQuad {
  Rect rect;                                  // pixels (the bounding box of a free quad)
  Rect uv{0, 0, 1, 1};                        // texture coordinates, 0..1, bottom-left origin
  Color color = Color::White();               // multiplies the texture
  std::shared_ptr<const Texture2D> texture;   // null: plain colour
  // A free quad (rotated or projected elements, fill wedges) uses its four
  // corners, in order around it, instead of rect and uv; a triangle repeats
  // its last corner.
  bool free = false;
  std::array<Vector2, 4> corners{};
  std::array<Vector2, 4> cornerUvs{};
};

class ScreenDrawList {
 public:
  static ScreenDrawList& Of(Runtime& runtime);

  void AddRect(Rect rect, Color color) { Add(ScreenQuad{rect, {0, 0, 1, 1}, color, nullptr}); }
  void AddImage(Rect rect, std::shared_ptr<const Texture2D> texture, Rect uv = {0, 0, 1, 1}, Color color = Color::White()) {
    Add(ScreenQuad{rect, uv, color, std::move(texture)});
  }
  // Corners in order around the quad, with their texture coordinates.
  void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
               std::shared_ptr<const Texture2D> texture, Color color);
  void Add(ScreenQuad q);
  // This frame's quads, in push order.
  const std::vector<ScreenQuad>& Quads() const;

 private:
  bool Current() const;
  Runtime* runtime_ = nullptr;
  uint64_t frame_ = 0;
  std::vector<ScreenQuad> quads_;
};

}  // namespace Engine
