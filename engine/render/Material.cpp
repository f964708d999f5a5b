/*
 * Stores named floats in a small list searched linearly, so each name appears at most once.
 */
#include "engine/render/Material.h"

namespace Engine {

void Material::SetFloat(std::string_view property, float value) {
  // The version rises on every call, even when the value stays the same.
  ++version_;
  for (auto& [n, v] : floats_)
    if (n == property) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  for (const auto& [n, v] : floats_)
    if (n == property) return v;
  return fallback;
}

bool Material::HasProperty(std::string_view property) const {
  for (const auto& [n, v] : floats_)
    if (n == property) return true;
  return false;
}

}  // namespace Engine
