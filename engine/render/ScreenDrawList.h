#pragma once
// ScreenDrawList: what is drawn over the 3D scene this frame, in screen
// pixels with (0, 0) at the bottom left: coloured or textured quads (interface
// images, text glyphs). The interface layer fills it during the frame, before
// FramePoint::Render; the backend draws it in push order after the scene
// (alpha-blended, no depth) and it is emptied at FramePoint::ImmediateGui, so
// headless runs do not pile it up.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Runtime;

struct ScreenQuad {
  Rect rect;                                  // pixels
  Rect uv{0, 0, 1, 1};                        // texture coordinates, 0..1, bottom-left origin
  Color color = Color::White();               // multiplies the texture
  std::shared_ptr<const Texture2D> texture;   // null: plain colour
};

class ScreenDrawList {
 public:
  static ScreenDrawList& Of(Runtime& runtime);

  void AddRect(Rect rect, Color color) { quads_.push_back(ScreenQuad{rect, {0, 0, 1, 1}, color, nullptr}); }
  void AddImage(Rect rect, std::shared_ptr<const Texture2D> texture, Rect uv = {0, 0, 1, 1}, Color color = Color::White()) {
    quads_.push_back(ScreenQuad{rect, uv, color, std::move(texture)});
  }
  void Add(ScreenQuad q) { quads_.push_back(std::move(q)); }
  const std::vector<ScreenQuad>& Quads() const { return quads_; }
  void Clear() { quads_.clear(); }

 private:
  std::vector<ScreenQuad> quads_;
  bool installed_ = false;
};

}  // namespace Engine
