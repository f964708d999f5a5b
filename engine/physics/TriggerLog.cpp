/*
 * Writes one info line per trigger event, naming the object that owns the other collider, not this
 * component's own.
 */
#include "engine/physics/TriggerLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace Engine {

void TriggerLog::OnTriggerEntered(Collider& other) { Log::Info("trigger enter " + other.GetGameObject().Name()); }

void TriggerLog::OnTriggerExited(Collider& other) { Log::Info("trigger exit " + other.GetGameObject().Name()); }

}  // namespace Engine
