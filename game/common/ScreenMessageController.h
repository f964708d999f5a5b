#pragma once
// ScreenMessageController: the debugging overlay and the place where the
// application-wide display settings are applied. On creation it keeps the
// screen from sleeping, asks for portrait orientation and a target of 30
// frames per second, and marks its scene object to survive scene loads.
// With showGUI on (the app's --debug-overlay) it draws through Dear ImGui,
// over the game: a frames-per-second counter, the on-screen messages (each
// gone six seconds after it came, at most 13 at a time) and a button that
// pauses and resumes game time.
//
// Messages and stopwatches (ScreenLog, StartTimeDecorator,
// StopTimeDecorator) are static: callable from anywhere, shared by the whole
// run and reset with the runtime. They are accepted only once a controller
// with showDebug on has been created.
//
// The ImGui drawing is plugged into the runtime's frame only once a
// controller turns showGUI on: a controller with it off costs a headless run
// no immediate-mode frames. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/common/TimeDecorator.h"

namespace Orlix::Screen {

// One on-screen message.
class ScreenMessageBlock {
 public:
  std::string Message;
  Engine::Color Color;
  bool Bold = false;

  ScreenMessageBlock(std::string message, Engine::Color color, bool bold)
      : Message(std::move(message)), Color(color), Bold(bold) {}
};

// How a label of the overlay is drawn: text colour, size in pixels, weight.
struct OverlayTextStyle {
  Engine::Color textColor = Engine::Color::White();
  float fontSize = 13;
  bool bold = false;
};

class ScreenMessageController : public Engine::Component {
 public:
  // Authoring data of the scene object.
  bool showGUI = true;    // draw the counter, the messages and the pause button
  bool showDebug = true;  // show messages (and accept messages and stopwatches)

  OverlayTextStyle style;  // the counter's: white, 32 px, bold once showGUI is on

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnFrame() override;

  // Adds an on-screen message (white when no colour is given).
  static void ScreenLog(std::string message, std::optional<Engine::Color> color = std::nullopt, bool bold = false);
  // Starts a stopwatch (cyan when no colour is given) that times out after 20 s.
  static void StartTimeDecorator(std::string tag, std::optional<Engine::Color> color = std::nullopt);
  // Stops the oldest running stopwatch of that tag and shows "Event TAG. Time: N ms".
  static void StopTimeDecorator(const std::string& tag);

  // Turns the overlay on for every controller of the current runtime, adding
  // one (a root object "ScreenMessageController") when there is none.
  static void ShowOverlay();
  // Turns this controller's drawing on or off (the counter's style with it).
  void SetShowGUI(bool on);

  // The pause button: game time stops (time scale 0), or runs again (1).
  void PressPauseButton();
  bool IsPaused() const { return _isPaused; }
  // Frames counted in the last full second.
  int FramesPerSecond() const { return counter; }

  // The messages on screen, oldest first.
  static const std::vector<std::shared_ptr<ScreenMessageBlock>>& LogMessages();
  // How many stopwatches are running.
  static size_t ActiveTimeDecoratorCount();

  // Draws the overlay into the open ImGui frame (the runtime calls it).
  void DrawGui();

 private:
  void PlugDrawing();

  bool _isPaused = false;
  int accumulator = 0;
  int counter = 0;
  double timer = 0;  // seconds; a float falls short of 1 after sixty steps of 1/60
};

}  // namespace Orlix::Screen
