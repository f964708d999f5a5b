#pragma once
// Registers the watcher sensors and the stand-alone camera (the view volume,
// SecurityCamera) and the camera's methods that scenes may bind to.
namespace Game::Watchers {
void RegisterSearchTypes();
}
