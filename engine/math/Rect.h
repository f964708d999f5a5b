/*
 * A 2D rectangle kept as origin and size, with edges and corners derived on demand. The tests
 * assume non-negative width and height, and nothing reorders the edges.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace Engine {

// Axis-aligned 2D rectangle: origin at (x, y), extending by width and height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // Expects min not above max; swapped values give a negative size.
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Size() const { return {width, height}; }
  // The low edges are inside and the high edges outside, so adjoining rectangles do not both claim
  // a point on their shared edge: (0, 0, 10, 10) holds x = 0 but not x = 10.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons, so rectangles that merely touch do not overlap.
    return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
