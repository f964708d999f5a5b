/*
 * Keeps the overlay's messages, running stopwatches and list of controllers in one state object
 * per runtime, and draws the messages through ImGui. Creating a controller registers it there and,
 * with showGUI on, plugs a single drawing hook into the frame; the hook calls DrawGui on live,
 * enabled controllers that show their GUI. The logging and stopwatch calls reach the same state
 * from anywhere and do nothing until a controller has switched _showDebug on. Messages leave by a
 * timed sequence or when the list is full, stopwatches by the completion hook of their own
 * sequence.
 */
#include "game/common/ScreenMessageController.h"

#include <imgui.h>

#include <algorithm>

#include "engine/assets/ContentFolder.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ImmediateGui.h"
#include "game/common/DebugX.h"

namespace Orlix::Screen {
namespace {

using Component::TimeDecorator;

constexpr size_t kMaxMessages = 13;
constexpr float kMessageLifetime = 6.0f;      // seconds on screen
constexpr float kDecoratorLifetime = 20.0f;   // seconds before a stopwatch times out
constexpr float kFontSize = 32.0f;            // pixels
constexpr int kTargetFrameRate = 30;
constexpr const char* kRegularFont = "fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold.ttf";

// The "static" state of the overlay: one per runtime.
struct ScreenMessageState {
  // Gate for the static logging and stopwatch calls; each controller overwrites it on creation, so
  // the latest one created decides.
  bool _showDebug = false;
  std::vector<std::shared_ptr<ScreenMessageBlock>> _logMessages;
  std::vector<std::shared_ptr<TimeDecorator>> _activeTimeDecorators;
  std::vector<Engine::Ref<ScreenMessageController>> controllers;  // created ones, for drawing
  bool drawingPlugged = false;
  ImFont* fonts[2] = {nullptr, nullptr};  // regular and bold, once in the atlas
};

// Null when no runtime is current. The static entry points test for that; OnCreated, PlugDrawing
// and DrawGui dereference the result directly and so must run inside a runtime.
ScreenMessageState* State() {
  Engine::Runtime* rt = Engine::Runtime::TryCurrent();
  return rt ? &rt->Get<ScreenMessageState>() : nullptr;
}

ImU32 ToImColor(Engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// The overlay's font for a style; null (ImGui's own) until the atlas has it.
ImFont* FontFor(bool bold) {
  Engine::Runtime* rt = Engine::Runtime::TryCurrent();
  if (!rt) return nullptr;
  // A reference into the cache: a loaded face is kept, while a null answer leaves the slot empty
  // and the font is asked for again on the next call.
  ImFont*& cached = rt->Get<ScreenMessageState>().fonts[bold ? 1 : 0];
  if (!cached) {
    const std::string file = Engine::ContentFolder::Current() + "/" + (bold ? kBoldFont : kRegularFont);
    cached = Engine::ImmediateGui::Of(*rt).Font(file, kFontSize);
  }
  return cached;
}

// A label with its top left at (x, y) screen pixels. Text is not clipped to
// the label's rectangle: a longer line runs on to the right. A soft shadow
// keeps light text readable over a light scene.
void Label(float x, float y, const std::string& text, const OverlayTextStyle& style, float pixelsPerUnit) {
  ImFont* font = FontFor(style.bold);
  if (!font) font = ImGui::GetFont();
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  // Callers pass pixels and ImGui takes points, so everything is divided by the scale: at 2 pixels
  // per point a 32 pixel font becomes 16 points.
  const float size = style.fontSize / pixelsPerUnit;
  const ImVec2 at(x / pixelsPerUnit, y / pixelsPerUnit);
  const ImVec2 shadow(at.x + 2 / pixelsPerUnit, at.y + 2 / pixelsPerUnit);
  // The shadow goes in first so that the text covers it, and its alpha follows the text's, so a
  // faded label has a faded shadow.
  draw->AddText(font, size, shadow, ToImColor({0, 0, 0, 0.6f * style.textColor.a}), text.c_str());
  draw->AddText(font, size, at, ToImColor(style.textColor), text.c_str());
}

}  // namespace

void ScreenMessageController::VisitFields(Engine::FieldVisitor& v) {
  v.Field("showGUI", showGUI);
  v.Field("showDebug", showDebug);
}

void ScreenMessageController::OnCreated() {
  ScreenMessageState& state = *State();
  state._showDebug = showDebug;
  // Registered even with showGUI off, so that ShowOverlay can find this controller and turn it on
  // later.
  state.controllers.emplace_back(this);
  if (showGUI) SetShowGUI(true);
  // This object may be a child, so the walk climbs to the topmost ancestor and the mark goes
  // there.
  Engine::Transform* root = &GetTransform();
  while (root->Parent()) root = root->Parent();
  GetGameObject().GetScene().MarkSurvivesSceneChange(root->GetGameObject());
  using Engine::Platform::ScreenSettings;
  ScreenSettings::SetNeverSleep(true);
  ScreenSettings::SetOrientation(Engine::Platform::ScreenOrientation::Portrait);
  ScreenSettings::SetTargetFrameRate(kTargetFrameRate);
}

void ScreenMessageController::SetShowGUI(bool on) {
  showGUI = on;
  if (!on) return;
  style = OverlayTextStyle{Engine::Color::White(), kFontSize, true};
  FontFor(false);  // both faces load with the next frame
  FontFor(true);
  PlugDrawing();
}

void ScreenMessageController::PlugDrawing() {
  ScreenMessageState& state = *State();
  // One hook serves the whole runtime. Without this test each further controller, or each repeated
  // SetShowGUI(true), would add another hook and the overlay would be drawn several times a frame.
  if (state.drawingPlugged) return;
  state.drawingPlugged = true;
  Engine::Runtime& rt = Engine::Runtime::Current();
  Engine::ImmediateGui& gui = Engine::ImmediateGui::Of(rt);
  // The hook captures the runtime's shared state and not this controller, so it keeps working for
  // the others after the controller that plugged it is destroyed.
  rt.AtPoint(Engine::FramePoint::ImmediateGui, [&state, &gui](float) {
    if (!gui.FrameOpen()) return;  // plugged in after this frame's start
    gui.MakeCurrent();
    // Dead references go first, because the loop below uses the pointer from Get() without a null
    // test.
    std::erase_if(state.controllers, [](const Engine::Ref<ScreenMessageController>& c) { return !c; });
    for (const auto& ref : state.controllers)
      if (ScreenMessageController* c = ref.Get(); c->showGUI && c->IsActiveAndEnabled()) c->DrawGui();
  });
}

void ScreenMessageController::ShowOverlay() {
  ScreenMessageState* state = State();
  if (!state) return;
  bool found = false;
  for (const auto& ref : state->controllers)
    if (ScreenMessageController* c = ref.Get()) {
      c->SetShowGUI(true);
      found = true;
    }
  if (found) return;
  // showGUI defaults to true, so creation alone turns the drawing on through OnCreated.
  Engine::GameObject::Create("ScreenMessageController")->AddComponent<ScreenMessageController>();
}

void ScreenMessageController::OnFrame() {
  if (!showGUI) return;
  accumulator += 1;
  // Real time: the counter keeps counting frames while the game is paused.
  timer += Engine::Time::UnscaledDeltaTime();
  // The count is published by the first frame that brings the timer to a full second, and both
  // sums restart from zero. With steps of 0.3 s that is the fourth frame, at 1.2 s, and the
  // counter shows 4.
  if (timer >= 1.0f) {
    counter = accumulator;
    accumulator = 0;
    timer = 0;
  }
}

void ScreenMessageController::PressPauseButton() {
  // The flag still holds the old state here, so true means this press resumes the game. It has to
  // be flipped after the time scale is chosen.
  Engine::Time::SetTimeScale(_isPaused ? 1.0f : 0.0f);
  _isPaused = !_isPaused;
}

void ScreenMessageController::DrawGui() {
  ImGuiIO& io = ImGui::GetIO();
  // Positions and sizes are screen pixels; ImGui works in window points.
  const float scale = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
  Label(10, 10, "FPS: " + std::to_string(counter), style, scale);
  // This is the controller's own field, not the shared _showDebug: a controller can hide the
  // messages while they are still being accepted.
  if (showDebug) {
    std::vector<std::shared_ptr<ScreenMessageBlock>>& messages = State()->_logMessages;
    std::erase(messages, nullptr);
    // Rows start at 60 pixels, below the counter, and step by 50, so the thirteenth message sits
    // at 60 + 12 * 50 = 660.
    float y = 60;
    for (const auto& m : messages) {
      Label(10, y, m->Message, OverlayTextStyle{m->Color, kFontSize, m->Bold}, scale);
      y += 50;
    }
  }
  const Engine::Camera* camera = Engine::Camera::Main();
  const float width = static_cast<float>(camera ? camera->PixelWidth() : Engine::Screen::Width());
  const ImVec2 size(200 / scale, 100 / scale);
  // Puts the 200 pixel wide button against the right edge: a width of 1080 gives x = 880 pixels,
  // or 440 points at scale 2.
  ImGui::SetNextWindowPos(ImVec2((width - 200) / scale, 20 / scale));
  ImGui::SetNextWindowSize(size);
  // Without padding and border the button fills its window exactly. The two pushes are matched by
  // PopStyleVar(2) at the end.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  // ImGui identifies windows by name, so the component's index keeps the buttons of two
  // controllers in separate windows.
  const std::string window = "##PauseButton" + std::to_string(Id().index);
  ImGui::Begin(window.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing);
  ImFont* font = FontFor(false);
  if (font) ImGui::PushFont(font);
  // Immediate mode: the button is drawn and its click reported by the same call, so the label
  // changes to match the new state on the next frame.
  if (ImGui::Button(_isPaused ? "Play" : "Pause", size)) PressPauseButton();
  if (font) ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar(2);
}

void ScreenMessageController::ScreenLog(std::string message, std::optional<Engine::Color> color, bool bold) {
  ScreenMessageState* state = State();
  if (!state || !state->_showDebug) return;
  auto block = std::make_shared<ScreenMessageBlock>(std::move(message), color.value_or(Engine::Color::White()), bold);
  // True once 13 messages are present; the oldest then makes room before the new one is added, so
  // the list does not grow past 13.
  if (state->_logMessages.size() > kMaxMessages - 1) state->_logMessages.erase(state->_logMessages.begin());
  state->_logMessages.push_back(block);
  // The callback shares ownership of the block and erases by pointer, so two messages with equal
  // text expire separately. If the block was already pushed out by newer ones, the erase finds
  // nothing and does no harm.
  Engine::Tweens()
      .NewSequence()
      .Wait(kMessageLifetime)
      .ThenCall([state, block] { std::erase(state->_logMessages, block); })
      .Tagged("DontKill");
}

void ScreenMessageController::StartTimeDecorator(std::string tag, std::optional<Engine::Color> color) {
  ScreenMessageState* state = State();
  if (!state || !state->_showDebug) return;
  auto decorator = std::make_shared<TimeDecorator>();
  state->_activeTimeDecorators.push_back(decorator);
  // The hook below uses the raw pointer just to compare identities, so it does not keep the
  // stopwatch alive; the list does that.
  TimeDecorator* raw = decorator.get();
  decorator->Init(std::move(tag), color.value_or(Engine::Color::Cyan()), kDecoratorLifetime)
      .WhenCompleted([state, raw] {
        std::erase_if(state->_activeTimeDecorators, [raw](const auto& d) { return d.get() == raw; });
      });
  // Started last, once the completion hook is attached, so that the end of the sequence takes the
  // stopwatch off the list.
  decorator->Start();
}

void ScreenMessageController::StopTimeDecorator(const std::string& tag) {
  ScreenMessageState* state = State();
  if (!state || !state->_showDebug) return;
  auto& active = state->_activeTimeDecorators;
  // New stopwatches are appended, so with a repeated tag the search from the front meets the
  // oldest one first.
  auto found = std::find_if(active.begin(), active.end(), [&tag](const auto& d) { return d->Tag() == tag; });
  if (found == active.end()) {
    DebugX::ColorMessage("Decorator " + tag + " not found!", Engine::Color::Yellow());
    return;
  }
  std::shared_ptr<TimeDecorator> decorator = *found;  // the completion hook drops it from the list
  // The hook erases from the vector that found points into, so the iterator must not be used after
  // this call.
  const int ms = decorator->StopAndReturn();
  ScreenLog("Event " + tag + ". Time: " + std::to_string(ms) + " ms", decorator->DecoratorColor(), true);
}

// A live view: the list changes as messages arrive and expire, so copy it to keep a snapshot.
// Without a runtime, a shared empty list gives the reference something to refer to.
const std::vector<std::shared_ptr<ScreenMessageBlock>>& ScreenMessageController::LogMessages() {
  static const std::vector<std::shared_ptr<ScreenMessageBlock>> none;
  ScreenMessageState* state = State();
  return state ? state->_logMessages : none;
}

size_t ScreenMessageController::ActiveTimeDecoratorCount() {
  ScreenMessageState* state = State();
  return state ? state->_activeTimeDecorators.size() : 0;
}

}  // namespace Orlix::Screen
