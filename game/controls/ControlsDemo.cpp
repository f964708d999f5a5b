/*
 * Wires one drag input to a glider and a roller through two handlers and runs a launcher's aim
 * beside them. steering_ relays the raw deltas, which the roller takes as degrees, while sideways_
 * has no input of its own and is fed the same deltas scaled for the glider. OnCreated builds both
 * handlers before any module subscribes to them. OnFrame then swings the barrel and returns a
 * strayed roller.
 */
#include "game/controls/ControlsDemo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenPath.h"

namespace Game::Controls {

using Engine::Vector3;

void ControlsDemo::VisitFields(Engine::FieldVisitor& v) {
  v.Field("input", input);
  v.Field("glide", glide);
  v.Field("glider", glider);
  v.Field("glidePath", glidePath);
  v.Field("pathLine", pathLine);
  v.Field("pathColor", pathColor);
  v.Field("glideScale", glideScale);
  v.Field("roller", roller);
  v.Field("rollerBody", rollerBody);
  v.Field("arenaRadius", arenaRadius);
  v.Field("aim", aim);
  v.Field("bulletSpeed", bulletSpeed);
  v.Field("barrelPitch", barrelPitch);
  v.Field("barrelSwing", barrelSwing);
  v.Field("swingPeriod", swingPeriod);
}

void ControlsDemo::OnCreated() {
  if (!input || !glider || !rollerBody) {
    Engine::Log::Error("ControlsDemo: input, glider and rollerBody must all be set");
    return;
  }
  steering_ = std::make_unique<Player::Module::ControlHandler>(*input);
  sideways_ = std::make_unique<Player::Module::ControlHandler>();
  steering_->OnBeginControl.Subscribe([this] { sideways_->BeginControl(); }, this);
  // With glideScale 0.02 a step of 50 becomes a sideways shift of 1 unit, while the roller still
  // receives 50.
  steering_->OnControl.Subscribe([this](float delta) { sideways_->Control(delta * glideScale); }, this);
  steering_->OnEndControl.Subscribe([this] { sideways_->EndControl(); }, this);

  // The drawn curve starts at the parent's present position, so it has to be sampled before
  // AllowMove lets the path carry the parent away.
  DrawPath();
  glide.Init(glidePath, *sideways_, *glider, true, Engine::kEndlessLoops, pathColor);
  glide.OnStepComplete.Subscribe([](int laps) { Engine::Log::Info("controls demo: lap " + std::to_string(laps)); },
                                 this);
  glide.AllowMove();

  rollerStart_ = rollerBody->GetTransform().Position();
  rollerStartRotation_ = rollerBody->GetTransform().Rotation();
  roller.Init(*rollerBody, *steering_);
  roller.AllowMove();

  aim.Init(bulletSpeed);
  aim.StartAim();
}

void ControlsDemo::OnFrame() {
  if (Engine::Transform* barrel = aim.bulletSpawner.Get(); barrel && swingPeriod > 0) {
    // One full sine wave per swingPeriod, which the check above keeps from being a zero divisor.
    // With pitch -40, swing 15 and period 4, the angle is -25 at 1 second and -55 at 3 seconds.
    float phase = static_cast<float>(Engine::Time::TimeSinceStart()) * 2.0f * Engine::Mathf::PI / swingPeriod;
    Vector3 e = barrel->LocalEulerAngles();
    barrel->SetLocalEulerAngles(Vector3(barrelPitch + barrelSwing * std::sin(phase), e.y, e.z));
  }
  if (Engine::Rigidbody* body = rollerBody.Get()) {
    Engine::Transform& t = body->GetTransform();
    if (Vector3::Distance(t.Position(), rollerStart_) > arenaRadius) {
      t.SetPositionAndRotation(rollerStart_, rollerStartRotation_);
      // MoveMethod builds the next speed from the current one, so without this the roller would
      // leave the start at its old speed.
      body->SetVelocity(Vector3::Zero());
      Engine::Log::Info("controls demo: roller back to start");
    }
  }
}

void ControlsDemo::OnDestroyed() {
  // The modules' tweens and subscriptions die with the objects they move; the
  // handlers go with this component.
  aim.StopAim();
  steering_.reset();
  sideways_.reset();
}

void ControlsDemo::DrawPath() {
  Engine::LineRenderer* line = pathLine.Get();
  Engine::Transform* runner = glider ? glider->Parent() : nullptr;
  if (!line || !runner || glidePath.empty()) return;
  std::vector<Vector3> all{runner->Position()};
  all.insert(all.end(), glidePath.begin(), glidePath.end());
  Engine::TweenPath path(all, true, 10);
  const int samples = 96;
  std::vector<Vector3> points;
  const Vector3 lift(0, 0.02f, 0);  // just above the floor
  // The last sample is at 95/96, short of the end; line->loop draws the remaining piece back to
  // the first point.
  for (int i = 0; i < samples; ++i) points.push_back(path.PointAt(static_cast<float>(i) / samples) + lift);
  line->loop = true;
  line->startColor = line->endColor = pathColor;
  line->SetPositions(std::move(points));
}

}  // namespace Game::Controls
