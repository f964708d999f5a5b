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
// drawn. A screenshot draws the frame through a painter of its own
// (DrawFrameWith), windowed or headless.
//
// Fonts beyond ImGui's own: Font() loads a TrueType file at a pixel size into
// the atlas at the start of the next ImGui frame (the atlas cannot change
// while a frame is open); backends upload the atlas again when AtlasVersion()
// changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ImDrawData;
struct ImFont;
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
  ImmediateGuiBackend* Backend() const { return backend_; }
  // ImGui frames begun so far.
  int FramesBegun() const { return framesBegun_; }
  // True between the frame's start (FramePoint::Render) and its end: ImGui
  // may be called. Code plugged in after the frame began finds it closed.
  bool FrameOpen() const { return frameOpen_; }

  // True when the pointer is over one of ImGui's windows or held by one, as
  // of the last frame: a press there is the interface's, not the game's.
  bool WantsPointer();

  // Draws the runtime's current ImGui frame through `painter` (into whatever
  // framebuffer is bound), ending the frame first when it is still open.
  // Nothing when no ImGui frame was begun in the runtime's latest frame.
  void DrawFrameWith(ImmediateGuiBackend& painter);

  // The font of that TrueType file (a file path) at that pixel size, once it
  // is in the atlas; null until the next frame has loaded it, and for a file
  // that cannot be read or is not a safe TrueType font (logged once).
  ImFont* Font(const std::string& file, float pixelSize);
  // Changes each time fonts are added to the atlas.
  int AtlasVersion() const { return atlasVersion_; }

 private:
  struct FontRequest {
    std::string file;
    float pixelSize = 0;
    bool tried = false;
    ImFont* font = nullptr;
  };
  void BeginFrame(float unscaledDt, uint64_t frame);
  void EndFrame();
  void LoadRequestedFonts();

  ImGuiContext* context_ = nullptr;
  ImmediateGuiBackend* backend_ = nullptr;
  Runtime* runtime_ = nullptr;
  bool installed_ = false;
  bool frameOpen_ = false;
  bool frameEnded_ = false;  // the latest begun frame was ended (its draw data stands)
  int framesBegun_ = 0;
  uint64_t frameOfLastBegin_ = 0;  // runtime frame that began the latest ImGui frame
  int atlasVersion_ = 0;
  std::vector<FontRequest> fonts_;
};

}  // namespace Engine
