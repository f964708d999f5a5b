// The interface scene is the start-up scene with the level strip's canvas
// added: a change to scenes/Main.json that is not made to it as well fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentFolder.h"

namespace {

nlohmann::json Scene(const std::string& path) {
  std::ifstream in(Engine::ContentFolder::Default() + "/" + path);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

TEST(InterfaceScene, IsTheStartUpSceneWithTheStripCanvasAdded) {
  nlohmann::json main = Scene("scenes/Main.json");
  nlohmann::json interface = Scene("scenes/Interface.json");
  nlohmann::json& objects = interface["objects"];
  auto strip = std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o["name"] == "InterfaceCanvas"; });
  ASSERT_NE(strip, objects.end());
  objects.erase(strip);
  EXPECT_EQ(interface, main) << "bring scenes/Interface.json in step with scenes/Main.json";
}

}  // namespace
