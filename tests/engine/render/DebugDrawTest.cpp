/*
 * Checks that debug lines are gathered only while the view is on, and that shapes turn into the
 * right lines. A test gets the DebugDraw of its runtime, adds lines directly or through a source,
 * runs frames and reads the line vertices back. A frame drops the lines of the one before and then
 * runs the sources, so lines added by hand must be read before the next frame.
 */
#include "engine/render/DebugDraw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

// Line i owns vertices 2 * i and 2 * i + 1, so At(d, 1) is the end of the first line.
Vector3 At(const DebugDraw& d, size_t vertex) { return d.LineVertices()[vertex].position; }

TEST(DebugDrawTest, WhileOffSourcesDoNotRunAndLinesAreDropped) {
  Runtime rt;
  DebugDraw& d = DebugDraw::Of(rt);
  int calls = 0;
  d.AddSource([&](DebugDraw& out) {
    ++calls;
    out.AddLine({0, 0, 0}, {1, 0, 0}, Color::Red());
  });
  d.AddLine({0, 0, 0}, {0, 1, 0}, Color::Green());
  rt.RunFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(d.LineCount(), 0u);
}

TEST(DebugDrawTest, SourcesRunOncePerFrameAndEachFrameStartsEmpty) {
  Runtime rt;
  DebugDraw& d = DebugDraw::Of(rt);
  d.SetEnabled(true);
  int calls = 0;
  d.AddSource([&](DebugDraw& out) {
    ++calls;
    // The end point carries the number of the call, so the test can tell which frame a line came
    // from.
    out.AddLine({0, 0, 0}, {static_cast<float>(calls), 0, 0}, Color::Red());
  });
  rt.RunFrames(1);
  d.AddLine({0, 0, 0}, {0, 5, 0}, Color::Green());  // after the frame: joins its lines (screenshots)
  EXPECT_EQ(d.LineCount(), 2u);
  rt.RunFrames(2);
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(d.LineCount(), 1u) << "only this frame's source line";
  // x = 3 shows that the line left is from the third call, not an older one.
  EXPECT_FLOAT_EQ(At(d, 1).x, 3.0f);
  EXPECT_EQ(d.LineVertices()[0].color[0], 255);
  EXPECT_EQ(d.LineVertices()[0].color[1], 0);
}

TEST(DebugDrawTest, RemovedSourceStopsDrawing) {
  Runtime rt;
  DebugDraw& d = DebugDraw::Of(rt);
  d.SetEnabled(true);
  int a = d.AddSource([](DebugDraw& out) { out.AddLine({}, {1, 0, 0}, Color::Red()); });
  d.AddSource([](DebugDraw& out) { out.AddLine({}, {0, 1, 0}, Color::Red()); });
  d.RemoveSource(a);
  rt.RunFrames(1);
  // The count alone can't tell which source is left; the end at y = 1 belongs to the second.
  ASSERT_EQ(d.LineCount(), 1u);
  EXPECT_FLOAT_EQ(At(d, 1).y, 1.0f);
}

TEST(DebugDrawTest, ShapesAreMadeOfTheirEdges) {
  Runtime rt;
  DebugDraw& d = DebugDraw::Of(rt);
  d.SetEnabled(true);
  // A 2 x 4 x 6 box turned 90 degrees about y: x and z extents swap.
  d.AddBox({10, 0, 0}, {1, 2, 3}, Quaternion::Euler(0, 90, 0), Color::White());
  ASSERT_EQ(d.LineCount(), 12u);
  // The half extents (1, 2, 3) become (3, 2, 1) after the turn, so each vertex must be a corner at
  // those distances from the centre.
  for (size_t i = 0; i < d.LineVertices().size(); ++i) {
    Vector3 p = At(d, i);
    EXPECT_NEAR(std::fabs(p.x - 10.0f), 3.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(p.y), 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(p.z), 1.0f, 1e-4f);
    // Flipping the lowest bit gives the other end of the same line: 0 and 1, 2 and 3, and so on.
    Vector3 other = At(d, i ^ 1u);
    Vector3 e = other - p;
    int axes = (std::fabs(e.x) > 1e-3f) + (std::fabs(e.y) > 1e-3f) + (std::fabs(e.z) > 1e-3f);
    EXPECT_EQ(axes, 1) << "an edge runs along one axis";
  }
  // A circle of radius 2 about a slanted normal: every point at 2 from the
  // centre, square to the normal.
  rt.RunFrames(1);
  // The frame just run has cleared the box's lines, so the count below is the circle's alone.
  Vector3 n = Vector3{1, 1, 0}.Normalized();
  d.AddCircle({0, 1, 0}, n, 2.0f, Color::White(), 16);
  ASSERT_EQ(d.LineCount(), 16u);
  for (size_t i = 0; i < d.LineVertices().size(); ++i) {
    Vector3 r = At(d, i) - Vector3{0, 1, 0};
    EXPECT_NEAR(r.Magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(r, n), 0.0f, 1e-4f);
  }
}

}  // namespace
