/*
 * Makes type names readable and warns when a handler's value type has no type code; the warning
 * does not stop the handler from being built.
 */
#include "game/gamedata/BasePlayerPrefsHandler.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace Orlix::GameData::PPSave {

std::string BasePlayerPrefsHandler::DemangledName(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // A failed conversion falls back to the mangled name. The text is copied before the malloc'ed
  // buffer is freed.
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

void BasePlayerPrefsHandler::CheckValidType(const std::string& type) const {
  if (typeCode_ != ::Orlix::GameData::PPSave::TypeCode::NotRegister) return;
  Engine::Log::Warning("WARNING! " + type + " is wrong type for PlayerPrefs. Если уверен, что все пучком - то забей");
}

}  // namespace Orlix::GameData::PPSave
