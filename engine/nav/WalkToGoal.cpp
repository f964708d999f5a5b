/*
 * Starts one walk at creation, using the agent on the same object; without an agent it logs an
 * error with the object's scene path and does nothing more.
 */
#include "engine/nav/WalkToGoal.h"

#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

namespace Engine {

void WalkToGoal::OnCreated() {
  NavMeshAgent* agent = GetComponent<NavMeshAgent>();
  if (!agent) {
    Log::Error("WalkToGoal on \"" + Scene::PathOf(GetGameObject()) + "\": no NavMeshAgent on its object");
    return;
  }
  // Subscribing comes before SetDestination, so an arrival raised during that call would still be
  // logged.
  agent->Arrived.Subscribe([] { Log::Info("agent arrived"); }, this);
  agent->SetDestination(goal);
}

void WalkToGoal::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("goal", goal);
  // Checked once the whole file is read, so the agent may be listed after it.
  if (auto* sink = dynamic_cast<FieldErrorSink*>(&v))
    sink->CheckAfterReferences(nullptr, [this]() -> std::string {
      return GetGameObject().GetComponent<NavMeshAgent>() ? "" : "a WalkToGoal needs a NavMeshAgent on its own object";
    });
}

}  // namespace Engine
