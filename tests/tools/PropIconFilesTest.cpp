// The picker-icon tool without GL: the icons' names, the framing of a prop in
// the square frame, the edge smoothing, and the icons shipped in content/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ImageData.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Sprite.h"
#include "game/GameTypes.h"
#include "tools/IconPixels.h"
#include "tools/icons/IconFraming.h"
#include "tools/icons/PropIconFiles.h"
#include "tools/icons/PropIconRenderer.h"

namespace IconTest {
namespace {

using Engine::Vector3;
using Tools::IconFraming;
using Tools::PropIconFiles;

// Falls back to the current folder when the variable is not set, so the tests then have to run
// from the source root.
std::string ContentRoot() {
  const char* source = std::getenv("MH_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

// The cases fix the edges of the rule: a run of capitals stays one word ("TV" gives "tv"), and an
// underscore already there is not doubled.
TEST(PropIconFiles, IconNameIsTheTemplateNameInLowerCaseWordsJoinedByUnderscores) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"props/park/Bush.json", "bush"},
      {"props/park/TrafficCone.json", "traffic_cone"},
      {"props/park/LampPost.json", "lamp_post"},
      {"props/museum/TV.json", "tv"},
      {"props/park/trash_bin.json", "trash_bin"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(PropIconFiles::IconName(path), name) << path;
}

// Projects `p` with a camera at `pose`: frame coordinates, -1..1 across the square frame.
Engine::Vector2 Project(const Tools::IconPose& pose, Vector3 p, float fieldOfView) {
  Vector3 d = p - pose.position;
  // Distance along the view direction, not the straight distance. It must be above zero: a point
  // in the camera's plane would divide by zero below.
  float depth = Vector3::Dot(d, pose.rotation * Vector3::Forward());
  // Half the frame's extent at that depth. With a 60 degree field and depth 2 it is about 1.155,
  // so a point 1.155 to the right lands on 1. The frame is square, so one value serves both axes.
  float t = std::tan(0.5f * fieldOfView * 3.14159265f / 180.0f) * depth;
  return {Vector3::Dot(d, pose.rotation * Vector3::Right()) / t, Vector3::Dot(d, pose.rotation * Vector3::Up()) / t};
}

std::vector<Vector3> BoxCorners(Vector3 center, Vector3 size) {
  std::vector<Vector3> corners;
  // The bits of `i` choose the side on x, y and z. For the tall post, i = 5 gives +x, -y, +z: the
  // corner (12.1, 0, -6.9).
  for (int i = 0; i < 8; ++i)
    corners.push_back(center + Vector3{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                                       (i & 4 ? 0.5f : -0.5f) * size.z});
  return corners;
}

// Fits each point set with the same view, projects its points back through the returned pose and
// measures the rectangle they cover, so the check does not lean on the framing's own arithmetic.
TEST(IconFraming, AnyPropFillsTheFrameToTheSameShareAndSitsInItsMiddle) {
  const struct {
    const char* what;
    std::vector<Vector3> points;
  } cases[] = {
      {"a cube at the origin", BoxCorners({0, 0.5f, 0}, {1, 1, 1})},
      {"a tall post far from the origin", BoxCorners({12, 2, -7}, {0.2f, 4, 0.2f})},
      {"a long flat bench", BoxCorners({0, 0.3f, 0}, {3, 0.6f, 0.8f})},
      {"an uneven cluster", {{0, 0, 0}, {1.5f, 0.2f, 0.1f}, {0.2f, 1.1f, -0.4f}, {0.4f, 0.3f, 2.0f}}},
      {"a single point", {{3, 1, 2}}},
  };
  const Engine::Quaternion view = IconFraming::ThreeQuarterView();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tools::IconPose pose = IconFraming::Fit(c.points, view);
    // Start values far outside the frame's -1..1, so that the first point replaces all four.
    float minX = 9, maxX = -9, minY = 9, maxY = -9;
    for (Vector3 p : c.points) {
      Vector3 d = p - pose.position;
      float depth = Vector3::Dot(d, view * Vector3::Forward());
      // Checked for the single point too: even with no extent it needs a camera at some distance,
      // between the clip planes.
      EXPECT_GT(depth, pose.nearClip);
      EXPECT_LT(depth, pose.farClip);
      Engine::Vector2 f = Project(pose, p, IconFraming::kFieldOfView);
      minX = std::min(minX, f.x), maxX = std::max(maxX, f.x), minY = std::min(minY, f.y), maxY = std::max(maxY, f.y);
    }
    if (c.points.size() == 1) continue;  // nothing to fill
    // The frame is 2 units across, so a share of kFill spans 2 * kFill. Only the larger side has
    // to reach it; a post stays narrow.
    EXPECT_NEAR(std::max(maxX - minX, maxY - minY), 2 * IconFraming::kFill, 0.02f) << "the larger side spans the share";
    EXPECT_LE(std::max({-minX, maxX, -minY, maxY}), IconFraming::kFill + 1e-3f) << "nothing leaves the share";
    // The sum of the two edges is twice the middle's offset, so 0.01 allows the middle to be 0.005
    // off.
    EXPECT_NEAR(minX + maxX, 0.0f, 0.01f) << "centred across";
    EXPECT_NEAR(minY + maxY, 0.0f, 0.01f) << "centred up and down";
  }
}

TEST(IconFraming, TheViewLooksDownAtThePropsFrontFromItsRight) {
  // The direction points away from the camera, so each sign is the opposite of the side the camera
  // stands on: a negative x means it stands at +X.
  Vector3 forward = IconFraming::ThreeQuarterView() * Vector3::Forward();
  EXPECT_LT(forward.y, -0.3f) << "from above";
  EXPECT_GT(forward.z, 0.5f) << "at the front (-Z) side";
  EXPECT_LT(forward.x, -0.3f) << "from the right (+X) side";
}

// Images of 2 x 2 or 4 x 4 pixels from RGBA bytes, row by row.
Engine::Screenshot Image(int size, std::vector<uint8_t> rgba) {
  // `rgba` must hold size * size * 4 bytes; nothing here checks it.
  Engine::Screenshot image;
  image.width = image.height = size;
  image.rgba = std::move(rgba);
  return image;
}

TEST(PropIconRenderer, TheFramesOnBlackAndOnWhiteGiveEachPixelItsCoverage) {
  // Background, an opaque blue, a half-covering red and a quarter-covering white.
  Engine::Screenshot onBlack = Image(2, {0, 0, 0, 255, 20, 40, 200, 255, 128, 0, 0, 255, 64, 64, 64, 255});
  // White adds 255 minus the coverage to what black shows. For the red pixel green goes from 0 to
  // 127, so its alpha is 255 - 127 = 128; for the last one 255 - 64 = 191 leaves 64. The expected
  // colours stay as they are on black, that is, premultiplied.
  Engine::Screenshot onWhite = Image(2, {255, 255, 255, 255, 20, 40, 200, 255, 255, 127, 127, 255, 255, 255, 255, 255});
  Engine::Screenshot matte = Tools::PropIconRenderer::Matte(onBlack, onWhite);
  EXPECT_EQ(matte.rgba, (std::vector<uint8_t>{0, 0, 0, 0, 20, 40, 200, 255, 128, 0, 0, 128, 64, 64, 64, 64}));
}

TEST(PropIconRenderer, DownsamplingAveragesCoverageAndKeepsTheColourOfEdges) {
  // 4 x 4, premultiplied: one opaque red pixel in the top-left block, a
  // half-covering green over the top-right block, the bottom blocks clear.
  std::vector<uint8_t> rgba(64, 0);
  // Writes one pixel's four bytes; the row length of 4 is fixed, so (1, 1) starts at byte 20.
  auto set = [&](int x, int y, std::vector<uint8_t> p) {
    std::copy(p.begin(), p.end(), rgba.begin() + (y * 4 + x) * 4);
  };
  set(1, 1, {255, 0, 0, 255});
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) set(x, y, {0, 100, 0, 128});
  Engine::Screenshot small = Tools::PropIconRenderer::Downsample(Image(4, rgba), 2);
  // The size has to hold before `px` runs, as it indexes the result as rows of two pixels.
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 2);
  auto px = [&](int x, int y) {
    const uint8_t* p = &small.rgba[static_cast<size_t>(y * 2 + x) * 4];
    return std::vector<int>(p, p + 4);
  };
  // Alpha is 255 / 4, rounded to 64. The red sum is divided by the coverage, not by four pixels,
  // so it stays 255 and does not darken.
  EXPECT_EQ(px(0, 0), (std::vector<int>{255, 0, 0, 64})) << "a quarter covered, still pure red";
  // The input is premultiplied and the output is not: 100 * 255 / 128 gives 199.
  EXPECT_EQ(px(1, 0), (std::vector<int>{0, 199, 0, 128})) << "plain colour, as the PNG keeps it";
  // With no coverage there is nothing to divide by, and the colour is expected as zero.
  EXPECT_EQ(px(0, 1), (std::vector<int>{0, 0, 0, 0})) << "nothing: fully clear";
}

// Every disguise prop in the content has its icon, and every icon loads as a
// sprite whose image is a 128 x 128 picture with a clear border.
TEST(ShippedPropIcons, EveryPropHasAnIconThatLoadsAsASpriteOfAClearBorderedPicture) {
  Game::RegisterAllTypes();
  Engine::Runtime rt;
  Engine::AssetDatabase& db = rt.Get<Engine::AssetDatabase>();
  db.SetContentRoot(ContentRoot());
  // Filled from two sides: names derived from the props reveal a missing icon, and the folder
  // listing below adds icons that no prop asks for. An icon found both ways is checked twice.
  std::vector<std::string> sprites;
  for (const std::string& prop : PropIconFiles::FindProps(ContentRoot()))
    sprites.push_back(std::string(PropIconFiles::kIconFolder) + "/" + PropIconFiles::IconName(prop) + ".sprite.json");
  // Stands before the folder is listed, so it counts props alone; a search that found none would
  // otherwise pass.
  ASSERT_GE(sprites.size(), 3u) << "the Park props at least";
  for (const auto& file : std::filesystem::directory_iterator(ContentRoot() + "/" + PropIconFiles::kIconFolder))
    if (file.path().string().ends_with(".sprite.json"))
      sprites.push_back(std::string(PropIconFiles::kIconFolder) + "/" + file.path().filename().string());
  for (const std::string& path : sprites) {
    SCOPED_TRACE(path);
    auto sprite = db.Load<Engine::Sprite>(path);
    // An icon that fails to load ends the whole test, since the next lines dereference it; the
    // EXPECT checks let the loop go on.
    ASSERT_TRUE(sprite);
    auto image = db.Load<Engine::ImageData>(sprite->texture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 128);
    EXPECT_EQ(image->height, 128);
    // Holds only a pointer to the bytes, so `image` has to outlive it.
    IconPixels pixels{image->width, image->height, &image->rgba};
    // For 128 pixels this covers columns and rows 0, 1, 126 and 127.
    EXPECT_TRUE(pixels.ClearBorder(2));
    // Any alpha above zero counts as drawn, and the longer side of that box has to pass half of
    // the 128 pixels.
    EXPECT_GT(pixels.Drawn().Larger(), 64) << "the prop fills a good part of the icon";
  }
}

}  // namespace
}  // namespace IconTest
