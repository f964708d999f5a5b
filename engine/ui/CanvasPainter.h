#pragma once
// CanvasPainter: draws the interface of one runtime into its ScreenDrawList
// each frame (the DrawLists phase, after layout and the camera director), so
// the frame's screenshot and the window show the same thing, headless too.
//
// What it draws, canvases in UiSystem order and within one canvas parents
// before children, siblings in sibling order:
//  - Image: its sprite (the sprite's texture region; white without a
//    sprite) over the visible part of its rectangle, tinted by its colour
//    with the alpha of every enclosing CanvasGroup. Horizontal and vertical
//    fills draw the filled strip; a radial fill draws its sweep as wedges.
//    A sliced image with a sprite draws nine quads (Image: the border's
//    corners at a fixed size, the rest stretched).
//  - Text: its string in its font (a "Font" asset; the content folder's
//    fonts/DejaVuSans.ttf when none is set), at fontSize canvas units,
//    aligned in its rectangle, one line per '\n'. Bold without a bold face
//    is drawn twice, a little apart. Under the letters: first the shadow,
//    then the outline (FontAtlas::DrawOutline), both scaled like the size.
// A sprite's rect counts texture pixels from the bottom-left corner.
// Camera-mode canvases are projected through their camera, corner by
// corner, so elements appear where their rect transforms are; they draw over
// the 3D scene (no depth test). Texts are laid out on the projected
// rectangle's bounding box (rotated texts draw upright).
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace Engine {

class Canvas;
class FontAtlas;
class Image;
class Runtime;
class ScreenDrawList;
class Text;
struct Font;
struct Sprite;
class UiSystem;

class CanvasPainter {
 public:
  // The content path of the font texts use when they name none.
  static constexpr const char* kDefaultFontFile = "fonts/DejaVuSans.ttf";

  // Draws every enabled root canvas of `ui` into the runtime's ScreenDrawList.
  void Paint(Runtime& runtime, const UiSystem& ui);

 private:
  void PaintImage(Runtime& runtime, ScreenDrawList& list, const Canvas& canvas, const Image& image);
  void PaintText(Runtime& runtime, ScreenDrawList& list, const Text& text);
  // The sprite's texture (converted once per loaded image), or null.
  std::shared_ptr<const Texture2D> TextureOf(Runtime& runtime, const Sprite& sprite);
  std::shared_ptr<FontAtlas> AtlasOf(Runtime& runtime, const Text& text);

  std::map<const void*, std::pair<std::weak_ptr<const void>, std::shared_ptr<const Texture2D>>> textures_;
};

}  // namespace Engine
