#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/assets/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ImmediateGui.h"

using namespace Engine;

namespace {

class DebugPanel : public Component {
 public:
  int calls = 0;
  void OnImmediateGui() override {
    ++calls;
    ImGui::Begin("Debug");
    ImGui::Text("frame %d", calls);
    ImGui::End();
  }
};

TEST(ImmediateGuiTest, HeadlessHooksRunInsideAnImGuiFrameThatIsNotDrawn) {
  Runtime rt;
  ImmediateGui& gui = ImmediateGui::Of(rt);
  auto* panel = GameObject::Create("Panel")->AddComponent<DebugPanel>();
  int pointCalls = 0;
  rt.AtPoint(FramePoint::ImmediateGui, [&](float) {
    ++pointCalls;
    EXPECT_NE(ImGui::GetCurrentContext(), nullptr);
    ImGui::Text("from the frame point");
  });
  rt.RunFrames(3);
  EXPECT_EQ(panel->calls, 3);
  EXPECT_EQ(pointCalls, 3);
  EXPECT_EQ(gui.FramesBegun(), 3);
  gui.Present();  // no backend: the frame ends, laid out but not drawn
  ASSERT_NE(ImGui::GetDrawData(), nullptr);
  EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << "the panel and its text were laid out";
}

// Beginning an ImGui frame costs more than a whole headless frame of the
// game: without a backend it is begun only while something may call ImGui.
TEST(ImmediateGuiTest, HeadlessFramesBeginOnlyWhileAHookMayDrawWithImGui) {
  Runtime rt;
  ImmediateGui& gui = ImmediateGui::Of(rt);
  GameObject* holder = GameObject::Create("Panel");
  rt.RunFrames(2);
  EXPECT_EQ(gui.FramesBegun(), 0);
  auto* panel = holder->AddComponent<DebugPanel>();
  rt.RunFrames(2);
  EXPECT_EQ(gui.FramesBegun(), 2);
  EXPECT_EQ(panel->calls, 2);
  Destroy(holder);
  rt.RunFrames(3);
  EXPECT_EQ(gui.FramesBegun(), 3);  // the frame that destroyed it still had it
}

// Fonts join the atlas at the next frame's start (never while a frame is
// open); a file that is missing or not a font is refused once, with a log line.
TEST(ImmediateGuiTest, FontsLoadAtTheNextFrameAndBrokenFilesAreRefusedOnce) {
  Runtime rt;
  LogCapture log;
  ImmediateGui& gui = ImmediateGui::Of(rt);
  GameObject::Create("Panel")->AddComponent<DebugPanel>();
  rt.RunFrames(1);  // a frame is open
  const std::string font = ContentFolder::Default() + "/fonts/DejaVuSans.ttf";
  const std::string missing = ContentFolder::Default() + "/fonts/NoSuchFont.ttf";
  const std::string notAFont = ContentFolder::Default() + "/fonts/DejaVuSans.font.json";
  EXPECT_EQ(gui.Font(font, 32), nullptr);
  EXPECT_EQ(gui.Font(missing, 32), nullptr);
  EXPECT_EQ(gui.Font(notAFont, 32), nullptr);
  const int version = gui.AtlasVersion();
  rt.RunFrames(1);
  ImFont* loaded = gui.Font(font, 32);
  ASSERT_NE(loaded, nullptr);
  EXPECT_FLOAT_EQ(loaded->FontSize, 32);
  EXPECT_EQ(gui.AtlasVersion(), version + 1);
  EXPECT_EQ(gui.Font(missing, 32), nullptr);
  EXPECT_EQ(gui.Font(notAFont, 32), nullptr);
  rt.RunFrames(2);
  EXPECT_EQ(gui.AtlasVersion(), version + 1);
  EXPECT_EQ(log.Count("NoSuchFont.ttf\": cannot be read"), 1u);
  EXPECT_EQ(log.Count("DejaVuSans.font.json"), 1u);
}

}  // namespace
