/*
 * Registers the drag input and the demo with the engine, each under the name string passed to it.
 */
#include "game/controls/ControlTypes.h"

#include "engine/core/Component.h"
#include "game/controls/ControlsDemo.h"
#include "game/controls/DragInputControl.h"

namespace Game::Controls {

void RegisterControlTypes() {
  Engine::RegisterType<UI::Control::DragInputControl>("DragInputControl");
  Engine::RegisterType<ControlsDemo>("ControlsDemo");
}

}  // namespace Game::Controls
