/*
 * Stores each finding with its object's path as text, taken when it is added, so it stays readable
 * after the object is gone.
 */
#include "engine/assets/ContentFindings.h"

#include "engine/core/Scene.h"

namespace Engine {

void ContentFindings::Add(const GameObject& object, std::string field, std::string message) {
  findings_.push_back({Scene::PathOf(object), std::move(field), std::move(message)});
}

std::string ContentFindings::Format(const Finding& finding) const {
  return file_ + ": object \"" + finding.objectPath + "\", field " + finding.field + ": " + finding.message;
}

}  // namespace Engine
