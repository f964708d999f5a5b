#pragma once
// Registers the alternative controls' components under their class names.
namespace Game::Controls {
void RegisterControlTypes();
}
