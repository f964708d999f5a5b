/*
 * Keeps one process-wide table of callable methods and looks them up by "Type.Method". Add fills
 * the table, replacing an entry whose type and method names both match, and Find and All hand out
 * pointers into it. The lookups are linear and take no lock.
 */
#include "engine/assets/MethodRegistry.h"

#include <memory>

#include "engine/assets/RefTargets.h"

namespace Engine {
namespace {
std::vector<std::unique_ptr<MethodRegistry::Method>>& methods() {
  static std::vector<std::unique_ptr<MethodRegistry::Method>> m;
  return m;
}
}  // namespace

// Replacing assigns into the existing entry, so a pointer obtained earlier from Find stays valid
// and sees the new registration.
void MethodRegistry::Add(Method m) {
  for (auto& existing : methods())
    if (existing->typeName == m.typeName && existing->methodName == m.methodName) {
      *existing = std::move(m);  // registering again replaces (start-up may run twice)
      return;
    }
  // Each entry has its own heap allocation, so pointers handed out earlier survive growth of the
  // vector.
  methods().push_back(std::make_unique<Method>(std::move(m)));
}

const MethodRegistry::Method* MethodRegistry::Find(std::string_view qualifiedName) {
  size_t dot = qualifiedName.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  // The split is at the last dot: "A.B.Run" gives type "A.B" and method "Run".
  std::string_view type = qualifiedName.substr(0, dot), name = qualifiedName.substr(dot + 1);
  for (auto& m : methods())
    if (m->typeName == type && m->methodName == name) return m.get();
  return nullptr;
}

std::vector<const MethodRegistry::Method*> MethodRegistry::All() {
  std::vector<const Method*> out;
  for (auto& m : methods()) out.push_back(m.get());
  return out;
}

const char* MethodRegistry::ArgKey(MethodArg kind) {
  switch (kind) {
    case MethodArg::None: return nullptr;
    case MethodArg::Bool: return "bool";
    case MethodArg::Int: return "int";
    case MethodArg::Float: return "float";
    case MethodArg::String: return "string";
    case MethodArg::Object: return "object";
  }
  return nullptr;
}

std::string MethodRegistry::DescribeSignature(const Method& m) {
  switch (m.arg) {
    case MethodArg::None: return "no argument";
    case MethodArg::Bool: return "a bool argument (\"bool\": true or false)";
    case MethodArg::Int: return "an int argument (\"int\": a whole number)";
    case MethodArg::Float: return "a float argument (\"float\": a number)";
    case MethodArg::String: return "a string argument (\"string\": text)";
    case MethodArg::Object: {
      // A missing objectType reads as "GameObject", which needs no component and so gets the
      // shorter text.
      std::string type = m.objectType ? RefTypeName(*m.objectType) : "GameObject";
      return "an object argument (\"object\": a path to an object" +
             (type == "GameObject" ? std::string(")") : " with a " + type + " component)");
    }
  }
  return "";
}

}  // namespace Engine
