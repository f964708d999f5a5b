/*
 * Sends a component's authored text to the log and declares it as a field.
 */
#include "engine/core/LogMessage.h"

#include "engine/core/Log.h"

namespace Engine {

void LogMessage::Write() { Log::Info(text); }

void LogMessage::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("text", text);
}

}  // namespace Engine
