#include "engine/ui/ImmediateGui.h"

#include <imgui.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace Engine {

ImmediateGui::ImmediateGui() {
  // ImGui keeps one current context per process; keep the caller's current.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.LogFilename = nullptr;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // a built atlas lets headless frames run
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
    ImmediateGui* self = &gui;
    Runtime* rt = &runtime;
    runtime.AtPoint(FramePoint::Render, [self, rt](float) {
      if (self->backend_ || rt->HasImmediateGuiCode()) self->BeginFrame(rt->GetTime().unscaledDeltaTime);
    });
  }
  return gui;
}

void ImmediateGui::MakeCurrent() { ImGui::SetCurrentContext(context_); }

void ImmediateGui::BeginFrame(float unscaledDt) {
  MakeCurrent();
  if (frameOpen_) EndFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (backend_) {
    backend_->NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  }
  // ImGui refuses a zero time step or display size.
  io.DeltaTime = unscaledDt > 0.0f ? unscaledDt : 1.0f / 60.0f;
  if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) io.DisplaySize = ImVec2(1, 1);
  ImGui::NewFrame();
  frameOpen_ = true;
  ++framesBegun_;
}

void ImmediateGui::EndFrame() {
  MakeCurrent();
  ImGui::Render();
  frameOpen_ = false;
}

void ImmediateGui::Present() {
  if (!frameOpen_) return;
  EndFrame();
  if (backend_) backend_->Render(ImGui::GetDrawData());
}

}  // namespace Engine
