#pragma once
// UiSystem: the interface layer of one runtime. Created on first use (a
// canvas becoming enabled creates it) and torn down with the runtime.
//  - input phase: drains the runtime's PointerInput and dispatches pointer
//    events against the current layout;
//  - layout phase: places root canvases for the screen, keeps anchored
//    positions when parents resize, runs layout groups;
//  - rig-constraint phase (after the camera director): camera canvases
//    follow their camera's final pose of the frame.
//  - draw-lists phase: the CanvasPainter draws the canvases.
// Drawing order: canvases by sorting order (then the order they were
// enabled in); within one, a pre-order walk: a parent before its children,
// siblings in sibling order. Hit testing walks that order backwards.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerDispatcher.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class Runtime;

class UiSystem {
 public:
  // The system of `runtime`, plugged into its frame on first use.
  static UiSystem& Of(Runtime& runtime);

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Enabled canvases in drawing order.
  std::vector<Canvas*> Canvases() const;
  // The same into `out` (cleared first; its capacity is kept, so a caller
  // in every frame allocates nothing once it has grown).
  void CollectCanvases(std::vector<Canvas*>& out) const;

  // Active, enabled graphics of `canvas` in drawing order (what the renderer draws).
  std::vector<Graphic*> DrawList(const Canvas& canvas) const;
  // The topmost hit-testable graphic's object under a screen pixel, or null.
  GameObject* Raycast(Vector2 screen) const;

  // True when `object` is active and it or one of its descendants has a
  // hit-testable graphic on an enabled canvas.
  bool IsHitTestable(const GameObject& object) const;
  // The same for the object at a path from the scene root; false when missing.
  bool IsHitTestable(std::string_view scenePath) const;
  // Queues a press and a release at the centre of the object's screen
  // rectangle for the next input phase. The object is found by its path from
  // the scene root; false (logged) when it is missing, has no RectTransform
  // or is not hit-testable. Whatever is drawn on top at that point receives
  // the click, as it would for a finger.
  bool ClickObject(std::string_view scenePath);
  bool ClickObject(const GameObject& object);

  PointerDispatcher& Pointers() { return dispatcher_; }

  // HorizontalLayoutGroup's enable and disable hooks keep the count of live groups.
  void LayoutGroupEnabled() { ++liveLayoutGroups_; }
  void LayoutGroupDisabled() {
    if (liveLayoutGroups_ > 0) --liveLayoutGroups_;
  }

  // The frame phases; public for tests that drive one phase alone.
  void RunInput();
  void RunLayout();

 private:
  void Install(Runtime& runtime);
  bool installed_ = false;
  Runtime* runtime_ = nullptr;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> frameCanvases_;  // the layout and camera-canvas phases' list, kept between frames
  PointerDispatcher dispatcher_;
  int liveLayoutGroups_ = 0;
};

}  // namespace Engine
