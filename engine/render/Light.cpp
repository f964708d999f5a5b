#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
// Enabled lights of the runtime in the order they were enabled; the list is
// tiny, so Main() is a scan and no scene walk.
struct EnabledLights {
  std::vector<Ref<Light>> list;
};
}  // namespace

Light* Light::Main() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return nullptr;
  auto* lights = rt->Find<EnabledLights>();
  if (!lights) return nullptr;
  for (auto& l : lights->list)
    if (Light* p = l.Get(); p && p->IsActiveAndEnabled()) return p;
  return nullptr;
}

void Light::OnEnabled() { PerRuntime<EnabledLights>().list.push_back(Ref<Light>(this)); }

void Light::OnDisabled() {
  auto& list = PerRuntime<EnabledLights>().list;
  std::erase_if(list, [this](const Ref<Light>& l) { return l.Get() == this || !l; });
}

void Light::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("color", color);
  v.Field("intensity", intensity);
}

}  // namespace Engine
