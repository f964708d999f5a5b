/*
 * Turns the laid-out graphics of the canvases into quads and glyph draws on the runtime's
 * ScreenDrawList. Paint follows the order the UiSystem gives and sends each graphic to PaintImage
 * or PaintText. Images are built in local units and mapped to pixels corner by corner through
 * ElementMapping, while text is laid out directly in screen pixels. Sprite textures are converted
 * once and kept in textures_ for as long as their image lives; font atlases are asked of the
 * AssetDatabase on each paint.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ImageData.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Maps points of an element's local rectangle to screen pixels and to
// texture coordinates of its sprite region.
struct ElementMapping {
  // The rectangle and canvas are held by reference, so a mapping must not outlive the paint call
  // that builds it.
  const RectTransform& rect;
  const Canvas& canvas;
  Engine::Rect local;
  Engine::Rect uv;

  Vector2 Screen(Vector2 p) const { return canvas.WorldToScreen(rect.TransformPoint({p.x, p.y, 0.0f})); }
  // Example: in a rectangle from x = -50 to 50, p.x = 0 is half-way, so a region from 0.25 of
  // width 0.5 gives 0.5. A rectangle without width or height uses the region's lower edge on that
  // axis.
  Vector2 Uv(Vector2 p) const {
    float fx = local.width != 0 ? (p.x - local.x) / local.width : 0.0f;
    float fy = local.height != 0 ? (p.y - local.y) / local.height : 0.0f;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
  }
};

// The point where a ray from the rectangle's centre at `degrees` leaves it.
Vector2 BoundaryPoint(const Engine::Rect& r, float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The nearer of the two side distances is where the ray leaves. At 45 degrees in a 200 x 100
  // rectangle tx is 141.4 and ty 70.7, so the point is (50, 50) from the centre. A ray parallel to
  // a pair of sides gets a huge distance to them and so ignores them.
  float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
  float t = std::min(tx, ty);
  return r.Center() + Vector2{d.x * t, d.y * t};
}

// The angles of a radial sweep at which the boundary turns a corner, plus
// its two ends: between neighbours the boundary is one straight edge.
std::vector<float> SweepAngles(const Engine::Rect& r, float start, float sweep) {
  std::vector<float> angles{start};
  // A 200 x 100 rectangle has its first corner at about 26.6 degrees; the other three follow by
  // symmetry.
  float cornerDeg = std::atan2(r.height, r.width) * Mathf::Rad2Deg;
  float corners[4] = {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg};
  std::vector<float> inside;
  for (float c : corners) {
    // Offset of the corner from the start along the sweep's direction, 0..360.
    float off = sweep >= 0 ? c - start : start - c;
    // fmod keeps the sign, so the second round brings negative offsets into range. With start 90
    // and sweep -180, the corners at 26.6 and 333.4 degrees get offsets 63.4 and 116.6 and are
    // kept; the others come out above 180 and are dropped.
    off = std::fmod(std::fmod(off, 360.0f) + 360.0f, 360.0f);
    if (off > 0.0f && off < std::fabs(sweep)) inside.push_back(off);
  }
  // The corners are listed from angle 0, not from the start, so they need sorting into sweep
  // order.
  std::sort(inside.begin(), inside.end());
  for (float off : inside) angles.push_back(sweep >= 0 ? start + off : start - off);
  angles.push_back(start + sweep);
  return angles;
}

// Nine quads: the sprite's border at a fixed size in the corners, the edges
// and the middle stretched between them.
void PaintSliced(ScreenDrawList& list, const ElementMapping& map, const Sprite& sprite, const Texture2D& texture,
                 const std::shared_ptr<const Texture2D>& shared, Color color) {
  const Engine::Rect& r = map.local;
  // Converts border pixels to canvas units: at 200 pixels per unit a border of 40 is drawn 20
  // wide.
  float k = sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
  float left = std::max(0.0f, sprite.border.x * k), bottom = std::max(0.0f, sprite.border.y * k);
  float right = std::max(0.0f, sprite.border.z * k), top = std::max(0.0f, sprite.border.w * k);
  // Borders too large for the rectangle shrink in proportion: 60 and 40 in a width of 50 become 30
  // and 20, leaving no middle.
  if (left + right > r.width && left + right > 0) {
    float f = r.width / (left + right);
    left *= f, right *= f;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float f = r.height / (bottom + top);
    bottom *= f, top *= f;
  }
  const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
  const Engine::Rect& uv = map.uv;
  const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
  const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
  // Texture coordinates use the unscaled border in texture pixels, so shrinking a corner on screen
  // still shows all of its picture.
  const float us[4] = {uv.XMin(), uv.XMin() + sprite.border.x / tw, uv.XMax() - sprite.border.z / tw, uv.XMax()};
  const float vs[4] = {uv.YMin(), uv.YMin() + sprite.border.y / th, uv.YMax() - sprite.border.w / th, uv.YMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      // Positions and texture coordinates must list the corners in the same order, here from the
      // lower left through the lower right.
      std::array<Vector2, 4> p{Vector2{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      std::array<Vector2, 4> t{Vector2{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
      list.AddQuad({map.Screen(p[0]), map.Screen(p[1]), map.Screen(p[2]), map.Screen(p[3])}, t, shared, color);
    }
}

// The views point into `text`, which must outlive them. The result has at least one entry, and a
// trailing newline adds an empty last line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t from = 0;
  for (size_t nl; (nl = text.find('\n', from)) != std::string_view::npos; from = nl + 1) out.push_back(text.substr(from, nl - from));
  out.push_back(text.substr(from));
  return out;
}

std::shared_ptr<const Texture2D> ToTexture(const ImageData& image) {
  auto tex = std::make_shared<Texture2D>(image.width, image.height);
  auto& px = tex->MutablePixels();
  size_t stride = static_cast<size_t>(image.width) * 4;
  // Decoded images keep the top row first; textures the bottom row.
  for (int32_t y = 0; y < image.height; ++y)
    std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride), stride,
                px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * stride));
  return tex;
}

}  // namespace

void CanvasPainter::Paint(Runtime& runtime, const UiSystem& ui) {
  ScreenDrawList& list = ScreenDrawList::Of(runtime);
  for (Canvas* canvas : ui.Canvases())
    for (Graphic* g : ui.DrawList(*canvas)) {
      // PaintImage and PaintText dereference the rectangle without a check of their own.
      if (!g->GetRectTransform()) continue;
      if (auto* image = ComponentCast<Image>(g))
        PaintImage(runtime, list, *canvas, *image);
      else if (auto* text = ComponentCast<Text>(g))
        PaintText(runtime, list, *text);
    }
}

void CanvasPainter::PaintImage(Runtime& runtime, ScreenDrawList& list, const Canvas& canvas, const Image& image) {
  Color color = image.DrawnColor();
  if (color.a <= 0.0f) return;
  std::shared_ptr<const Texture2D> texture;
  // Without a sprite or a loaded texture the image is still drawn, with a null texture and its
  // colour.
  Engine::Rect uv{0, 0, 1, 1};
  if (const Sprite* sprite = image.sprite.Get()) {
    texture = TextureOf(runtime, *sprite);
    // A sprite rectangle without width or height means the whole texture. Otherwise pixels become
    // fractions: x 64 and width 32 in a texture 128 wide give 0.5 and 0.25.
    if (texture && sprite->rect.z > 0 && sprite->rect.w > 0) {
      float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
      uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.z / w, sprite->rect.w / h};
    }
  }
  const RectTransform& rt = *image.GetRectTransform();
  ElementMapping map{rt, canvas, rt.LocalRect(), uv};
  if (image.type == ImageType::Sliced && texture && image.sprite.Get()) {
    PaintSliced(list, map, *image.sprite.Get(), *texture, texture, color);
    return;
  }
  bool radial = image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360;
  if (!radial) {
    // Uv measures the visible corners against the full rectangle, so a partly filled image is cut
    // off, not squeezed.
    Engine::Rect v = image.VisibleRect();
    if (v.width <= 0 || v.height <= 0) return;
    std::array<Vector2, 4> p{Vector2{v.XMin(), v.YMin()}, {v.XMax(), v.YMin()}, {v.XMax(), v.YMax()}, {v.XMin(), v.YMax()}};
    list.AddQuad({map.Screen(p[0]), map.Screen(p[1]), map.Screen(p[2]), map.Screen(p[3])},
                 {map.Uv(p[0]), map.Uv(p[1]), map.Uv(p[2]), map.Uv(p[3])}, texture, color);
    return;
  }
  float start = 0, sweep = 0;
  image.RadialSweep(start, sweep);
  if (sweep == 0.0f || map.local.width <= 0 || map.local.height <= 0) return;
  std::vector<float> angles = SweepAngles(map.local, start, sweep);
  Vector2 c = map.local.Center();
  // One triangle from the centre per straight piece of boundary, passed as a quad whose last
  // corner is repeated.
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 a = BoundaryPoint(map.local, angles[i]), b = BoundaryPoint(map.local, angles[i + 1]);
    list.AddQuad({map.Screen(c), map.Screen(a), map.Screen(b), map.Screen(b)}, {map.Uv(c), map.Uv(a), map.Uv(b), map.Uv(b)},
                 texture, color);
  }
}

void CanvasPainter::PaintText(Runtime& runtime, ScreenDrawList& list, const Text& text) {
  if (text.GetText().empty()) return;
  Color color = text.DrawnColor();
  if (color.a <= 0.0f) return;
  std::shared_ptr<FontAtlas> atlas = AtlasOf(runtime, text);
  if (!atlas) return;
  const RectTransform& rt = *text.GetRectTransform();
  Engine::Rect px = rt.ScreenRect();
  Engine::Rect local = rt.LocalRect();
  Canvas* canvas = rt.RootCanvas();
  // Pixels per local unit, taken from the rectangle as it appears on screen: 50 units shown 100
  // pixels high give 2, so font size 24 is drawn at 48.
  float scale = local.height > 0 ? px.height / local.height : (canvas ? canvas->ScaleFactor() : 1.0f);
  float size = static_cast<float>(text.fontSize) * scale;
  if (size <= 0.5f) return;

  std::vector<std::string_view> lines = Lines(text.GetText());
  // The alignment counts row by row, three columns to a row: 5 is row 1, column 2, the middle
  // right.
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  // The block reaches from the first line's ascent to the last baseline: three lines of height 20
  // with ascent 16 make 56. In the bottom row the last baseline therefore sits on the lower edge,
  // with descenders below it.
  float blockHeight = atlas->LineHeight(size) * static_cast<float>(lines.size() - 1) + atlas->Ascent(size);
  float blockTop = row == 0 ? px.YMax() : row == 1 ? px.Center().y + blockHeight * 0.5f : px.YMin() + blockHeight;
  const Font* font = text.font.Get();
  // AtlasOf picks the bold file by the matching test; change both together, or a real bold would
  // be thickened again.
  bool fakeBold = text.bold && (!font || font->boldFile.empty());
  float boldOffset = std::max(1.0f, size / 24.0f);
  // Where each line starts; the letters (both copies of a synthesised bold)
  // are drawn at these points, their shadow and outline first.
  std::vector<Vector2> starts;
  float baseline = blockTop - atlas->Ascent(size);
  for (std::string_view line : lines) {
    // The second copy of a synthesised bold widens the line, which centred and right-aligned text
    // must allow for.
    float width = atlas->MeasureWidth(line, size) + (fakeBold ? boldOffset : 0.0f);
    float left = column == 0 ? px.XMin() : column == 1 ? px.Center().x - width * 0.5f : px.XMax() - width;
    starts.push_back({left, baseline});
    baseline -= atlas->LineHeight(size);
  }
  // The outline and the shadow fade with the letters (the enclosing groups' alpha).
  float fade = text.GetColor().a > 0.0f ? color.a / text.GetColor().a : 0.0f;
  float outline = text.HasOutline() ? text.outlineWidth * scale : 0.0f;
  // The two copies of a synthesised bold share one outline, half the offset
  // wider, around the point between them.
  float bandWidth = outline + (fakeBold ? boldOffset * 0.5f : 0.0f);
  // For a bold offset of 2 the outline is centred 1 pixel to the right and is 1 pixel wider.
  float bandShift = fakeBold ? boldOffset * 0.5f : 0.0f;
  // Draws the outlined shape of every line, moved by `shift`.
  auto band = [&](Vector2 shift, Color c) {
    for (size_t i = 0; i < lines.size(); ++i)
      atlas->DrawOutline(list, lines[i], {starts[i].x + shift.x + bandShift, starts[i].y + shift.y}, size, c, bandWidth);
  };
  // Draws the letters of every line (both copies of a synthesised bold), moved by `shift`.
  auto letters = [&](Vector2 shift, Color c) {
    for (size_t i = 0; i < lines.size(); ++i)
      for (int copy = 0; copy < (fakeBold ? 2 : 1); ++copy)
        atlas->Draw(list, lines[i], {starts[i].x + shift.x + (copy ? boldOffset : 0.0f), starts[i].y + shift.y}, size, c);
  };
  if (text.HasShadow()) {
    // The shadow has the outlined letters' shape: the outline's stamps cover the letters too.
    Color shadow = text.shadowColor.WithAlpha(text.shadowColor.a * fade);
    Vector2 shift{text.shadowOffset.x * scale, text.shadowOffset.y * scale};
    if (outline > 0.0f)
      band(shift, shadow);
    else
      letters(shift, shadow);
  }
  // The test is on `outline`, since bandWidth is above zero for a synthesised bold even without an
  // outline.
  if (outline > 0.0f) band({0, 0}, text.outlineColor.WithAlpha(text.outlineColor.a * fade));
  letters({0, 0}, color);
}

std::shared_ptr<const Texture2D> CanvasPainter::TextureOf(Runtime& runtime, const Sprite& sprite) {
  std::shared_ptr<ImageData> image = runtime.Get<AssetDatabase>().Load<ImageData>(sprite.texture);
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  // The key is an address, which a new image may reuse after the old one is freed. The expired
  // weak reference shows this and forces a new conversion; pixels changed inside a living image
  // are not noticed.
  auto& slot = textures_[image.get()];
  if (slot.first.expired() || !slot.second) slot = {image, ToTexture(*image)};
  return slot.second;
}

std::shared_ptr<FontAtlas> CanvasPainter::AtlasOf(Runtime& runtime, const Text& text) {
  const Font* font = text.font.Get();
  std::string file = kDefaultFontFile;
  // A bold text whose font has no bold file gets the regular one, and PaintText thickens it.
  if (font) file = text.bold && !font->boldFile.empty() ? font->boldFile : font->file;
  return runtime.Get<AssetDatabase>().Load<FontAtlas>(file);
}

}  // namespace Engine
