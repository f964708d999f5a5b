/*
 * Holds an agent's settings and passes its movement calls to the NavSystem it is registered with.
 * Registration is requested in BindBeforeCreation and OnEnabled, and removal in OnDisabled and the
 * destructor. A null system_ means unregistered: the queries then return neutral values, and
 * SetDestination and Warp return false. Visiting the fields also checks their ranges and can queue
 * a later check that the level has a surface.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace Engine {
namespace {

bool SceneHasSurface(const Scene& scene) {
  for (Transform* root : scene.Roots())
    if (root->GetGameObject().GetComponentInChildren<NavMeshSurface>(true)) return true;
  return false;
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
  // NavSystem lists its agents by pointer, so a destroyed agent has to leave that list.
  if (system_) system_->Remove(*this);
}

void NavMeshAgent::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("speed", speed);
  v.Field("angularSpeed", angularSpeed);
  v.Field("acceleration", acceleration);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("autoBraking", autoBraking);
  v.Field("surfaceFromLevel", surfaceFromLevel);
  // The checks follow the Field calls so that they see values a loading visitor has just stored.
  // Radius and height must be above 0, while the speeds, acceleration and stopping distance may be
  // 0.
  if (radius <= 0) ReportFieldError(v, "radius", "an agent's radius must be above 0");
  if (height <= 0) ReportFieldError(v, "height", "an agent's height must be above 0");
  if (speed < 0) ReportFieldError(v, "speed", "an agent's speed cannot be negative");
  if (angularSpeed < 0) ReportFieldError(v, "angularSpeed", "an agent's angular speed cannot be negative");
  if (acceleration < 0) ReportFieldError(v, "acceleration", "an agent's acceleration cannot be negative");
  if (stoppingDistance < 0) ReportFieldError(v, "stoppingDistance", "the stopping distance cannot be negative");
  // The whole file is loaded by the time references are resolved: then the
  // level the agent stands in can be searched for its surface.
  if (auto* sink = dynamic_cast<FieldErrorSink*>(&v); sink && !surfaceFromLevel) {
    // The lambda keeps a pointer to this agent, so the agent must still exist when the deferred
    // check runs.
    sink->CheckAfterReferences(nullptr, [this]() -> std::string {
      if (SceneHasSurface(GetGameObject().GetScene())) return "";
      return "a NavMeshAgent needs a NavMeshSurface in its level, and this file has none (set surfaceFromLevel "
             "when the template is placed into a level that has one)";
    });
  }
}

void NavMeshAgent::BindBeforeCreation() {
  // OnEnabled makes the same call, so an agent that goes through both relies on Add accepting one
  // already registered. A scene without a runtime leaves the agent unregistered.
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) NavSystem::Of(*rt).Add(*this);
}

void NavMeshAgent::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) NavSystem::Of(*rt).Add(*this);
}

void NavMeshAgent::OnDisabled() {
  if (system_) system_->Remove(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!system_ || !IsActiveAndEnabled()) {
    Log::Error("NavMeshAgent on \"" + Scene::PathOf(GetGameObject()) +
               "\": SetDestination needs an enabled agent on a navigation mesh");
    return false;
  }
  return system_->SetDestination(*this, target);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  // While registered, the system applies the flag; otherwise it is only stored, so IsStopped still
  // reports it.
  if (system_)
    system_->SetStopped(*this, stopped);
  else
    stopped_ = stopped;
}

void NavMeshAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
  // Cleared here as well, so HasPath turns false even without a system.
  hasPath_ = false;
}

bool NavMeshAgent::Warp(Vector3 position) { return system_ && system_->Warp(*this, position); }

bool NavMeshAgent::PathPending() const { return system_ && system_->PathPending(*this); }
// An unregistered agent also reports 0, so a distance of 0 alone does not prove arrival.
float NavMeshAgent::RemainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }
Vector3 NavMeshAgent::Velocity() const { return system_ ? system_->Velocity(*this) : Vector3{}; }
NavMeshPath NavMeshAgent::CurrentPath() const { return system_ ? system_->CurrentPath(*this) : NavMeshPath{}; }

}  // namespace Engine
