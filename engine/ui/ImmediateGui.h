#pragma once
// ImmediateGui: the Dear ImGui frame of one runtime, so components'
// OnImmediateGui hooks and FramePoint::ImmediateGui functions may call ImGui
// (#include <imgui.h>) in any run. Create it for a runtime whose code draws
// with ImGui (the app does, windowed and headless): Of(runtime).
//
// Each frame it begins an ImGui frame at FramePoint::Render (before the
// hooks) at the screen size and the frame's unscaled time: every frame with
// a backend, else only while the runtime has immediate-mode code (a hook or
// a FramePoint::ImmediateGui function), since beginning one costs more than
// a whole headless game frame. The frame ends with Present(): the window's
// backend draws it over the game's frame (call it after Runtime::Step,
// before the swap). Without a backend (headless) or without Present, the
// next frame's start ends it undrawn, so the hooks still run and nothing is
// drawn. Screenshots show the game without it.
#include <memory>

struct ImDrawData;
struct ImGuiContext;

namespace Engine {

class Runtime;

// Draws ImGui frames through a platform and a graphics API (the window's).
class ImmediateGuiBackend {
 public:
  virtual ~ImmediateGuiBackend() = default;
  // Before ImGui::NewFrame: input, display size and time from the platform.
  virtual void NewFrame() = 0;
  virtual void Render(ImDrawData* data) = 0;
};

class ImmediateGui {
 public:
  ImmediateGui();
  ~ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  // The runtime's immediate-mode interface, plugged into its frame on first use.
  static ImmediateGui& Of(Runtime& runtime);

  // Not owned; null for none. Remove it before it is destroyed.
  void SetBackend(ImmediateGuiBackend* backend) { backend_ = backend; }
  // Ends the open frame and draws it through the backend (nothing without one).
  void Present();
  // Makes this ImGui context the current one (backends initialise in it).
  void MakeCurrent();
  // ImGui frames begun so far.
  int FramesBegun() const { return framesBegun_; }

 private:
  void BeginFrame(float unscaledDt);
  void EndFrame();

  ImGuiContext* context_ = nullptr;
  ImmediateGuiBackend* backend_ = nullptr;
  bool installed_ = false;
  bool frameOpen_ = false;
  int framesBegun_ = 0;
};

}  // namespace Engine
