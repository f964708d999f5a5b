/*
 * Links a component to its object, scene and runtime: enabling goes to Lifecycle, and routines go
 * to the runtime's scheduler with this component as owner. It also holds the type helpers behind
 * ComponentCast, which number component types and remember cast results.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::Name() const { return gameObject_->Name(); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  if (dynamic_cast<Transform*>(this)) return;  // a transform is always enabled
  enabled_ = enabled;
  if (enabled)
    Lifecycle::Enable(*this);
  else
    Lifecycle::Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Runtime* rt = gameObject_->GetScene().GetRuntime();
  // Enabled() is not consulted, so a disabled component on an active object can still start a
  // routine.
  if (!rt || !gameObject_->ActiveInHierarchy() || doomed_) {
    Log::Warning("a routine cannot start on \"" + gameObject_->Name() + "\": the object is inactive");
    return {};
  }
  return rt->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Runtime* rt = gameObject_->GetScene().GetRuntime()) rt->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Runtime* rt = gameObject_->GetScene().GetRuntime()) rt->Routines().StopAll(*this);
}

namespace detail {
// The demangled text is malloc'ed, hence the free; when demangling fails the raw name is returned.
std::string Demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

// Numbering starts at 1, leaving 0 to mean a component without a type.
uint32_t NextTypeId() {
  static uint32_t last = 0;
  return ++last;
}
}  // namespace detail

bool TypeInfo::CoversFirstTime(const Component& c, uint32_t exactId) const {
  const bool is = isInstance && isInstance(c);
  if (exactId == 0) return is;
  // Entries are 0 for not asked yet, 1 for no and 2 for yes. The first ask for id 5 grows the
  // table to 6 entries. Id 0 returned above uncached, because untyped components of different
  // classes share it.
  if (exactId >= covers_.size()) covers_.resize(exactId + 1, 0);
  covers_[exactId] = is ? 2 : 1;
  return is;
}

}  // namespace Engine
