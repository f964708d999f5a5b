#pragma once
// ControlsDemo: the controls scene's wiring (content/scenes/Controls.json).
// One drag area steers three things at once:
//   - a glider runs round a closed path and drags shift it sideways
//     (GlidePathMoveModule; the drag delta times glideScale, in units);
//   - a roller, a dynamic body, is pushed forward and steered by drags
//     (RotatablePhysicMove); once it leaves the arena it is put back at its
//     start ("controls demo: roller back to start");
//   - a launcher draws the trajectory of its projectile (AimModule) while
//     its barrel swings up and down.
// Logs "controls demo: lap N" for each completed lap of the glider.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/LineRenderer.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/AimModule.h"
#include "game/controls/ControlHandler.h"
#include "game/controls/DragInputControl.h"
#include "game/controls/GlidePathMoveModule.h"
#include "game/controls/RotatablePhysicMove.h"

namespace Game::Controls {

class ControlsDemo : public Engine::Component {
 public:
  Engine::Ref<UI::Control::DragInputControl> input;

  Player::Module::GlidePathMoveModule glide;
  Engine::Ref<Engine::Transform> glider;       // the character; its parent runs the path
  std::vector<Engine::Vector3> glidePath;      // world points after the parent's start
  Engine::Ref<Engine::LineRenderer> pathLine;  // draws the path (optional)
  Engine::Color pathColor{1.0f, 0.85f, 0.2f, 1.0f};
  float glideScale = 0.02f;                    // units per pixel of drag

  Player::Module::RotatablePhysicMove roller;
  Engine::Ref<Engine::Rigidbody> rollerBody;
  float arenaRadius = 7;                       // how far the roller may get from its start

  Player::Module::AimModule aim;
  float bulletSpeed = 8;
  float barrelPitch = -40;                     // degrees (negative tilts the barrel up)
  float barrelSwing = 15;                      // degrees either way
  float swingPeriod = 4;                       // seconds

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void VisitFields(Engine::FieldVisitor& v) override;

 private:
  void DrawPath();

  std::unique_ptr<Player::Module::ControlHandler> steering_;  // from the drag area
  std::unique_ptr<Player::Module::ControlHandler> sideways_;  // the scaled deltas for the glider
  Engine::Vector3 rollerStart_;
  Engine::Quaternion rollerStartRotation_;
};

}  // namespace Game::Controls
