#include "engine/ui/ImmediateGui.h"

#include <imgui.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/TrueTypeCheck.h"

namespace Engine {

ImmediateGui::ImmediateGui() {
  // ImGui keeps one current context per process; keep the caller's current.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.LogFilename = nullptr;
  // The font atlas is built by the first frame that lays anything out (see
  // BeginFrame), or by a backend's upload: a headless run with no
  // immediate-mode code never builds it (1-2 ms of its start).
  if (previous) ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
  if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
  ImGui::DestroyContext(context_);
}

ImmediateGui& ImmediateGui::Of(Runtime& runtime) {
  ImmediateGui& gui = runtime.Get<ImmediateGui>();
  if (!gui.installed_) {
    gui.installed_ = true;
    gui.runtime_ = &runtime;
    ImmediateGui* self = &gui;
    Runtime* rt = &runtime;
    runtime.AtPoint(FramePoint::Render, [self, rt](float) {
      if (self->backend_ || rt->HasImmediateGuiCode())
        self->BeginFrame(rt->GetTime().unscaledDeltaTime, rt->FrameCount());
    });
  }
  return gui;
}

void ImmediateGui::MakeCurrent() { ImGui::SetCurrentContext(context_); }

void ImmediateGui::BeginFrame(float unscaledDt, uint64_t frame) {
  MakeCurrent();
  if (frameOpen_) EndFrame();
  LoadRequestedFonts();
  ImGuiIO& io = ImGui::GetIO();
  if (backend_) {
    backend_->NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  }
  if (!io.Fonts->IsBuilt()) {  // a built atlas lets headless frames run
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  // ImGui refuses a zero time step or display size.
  io.DeltaTime = unscaledDt > 0.0f ? unscaledDt : 1.0f / 60.0f;
  if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) io.DisplaySize = ImVec2(1, 1);
  ImGui::NewFrame();
  frameOpen_ = true;
  frameEnded_ = false;
  frameOfLastBegin_ = frame;
  ++framesBegun_;
}

void ImmediateGui::EndFrame() {
  MakeCurrent();
  ImGui::Render();
  frameOpen_ = false;
  frameEnded_ = true;
}

void ImmediateGui::DrawFrameWith(ImmediateGuiBackend& painter) {
  if (framesBegun_ == 0 || !runtime_ || frameOfLastBegin_ != runtime_->FrameCount()) return;
  if (frameOpen_) EndFrame();
  if (!frameEnded_) return;
  MakeCurrent();
  if (ImDrawData* data = ImGui::GetDrawData()) painter.Render(data);
}

bool ImmediateGui::WantsPointer() {
  if (framesBegun_ == 0) return false;
  MakeCurrent();
  return ImGui::GetIO().WantCaptureMouse;
}

ImFont* ImmediateGui::Font(const std::string& file, float pixelSize) {
  for (const FontRequest& f : fonts_)
    if (f.file == file && f.pixelSize == pixelSize) return f.font;
  fonts_.push_back(FontRequest{file, pixelSize});
  return nullptr;
}

void ImmediateGui::LoadRequestedFonts() {
  bool added = false;
  ImGuiIO& io = ImGui::GetIO();
  for (FontRequest& f : fonts_) {
    if (f.tried) continue;
    f.tried = true;
    std::ifstream in(f.file, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // ImGui bakes Basic Latin and Latin-1 (32 to 255) and trusts the file.
    std::string problem = bytes.empty() ? "cannot be read" : TrueTypeCheck::Problem(bytes, 32, 224);
    if (!problem.empty()) {
      Log::Error("immediate-mode font \"" + f.file + "\": " + problem + "; the default font is used");
      continue;
    }
    // The atlas owns the copy and frees it with ImGui's allocator.
    void* owned = IM_ALLOC(bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<unsigned char*>(owned));
    f.font = io.Fonts->AddFontFromMemoryTTF(owned, static_cast<int>(bytes.size()), f.pixelSize);
    added = added || f.font;
  }
  if (!added) return;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ++atlasVersion_;
}

void ImmediateGui::Present() {
  if (!frameOpen_) return;
  EndFrame();
  if (backend_) backend_->Render(ImGui::GetDrawData());
}

}  // namespace Engine
