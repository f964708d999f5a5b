#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/GameObject.h"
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

}  // namespace
