#pragma once
// The type registry: every component type by name, how to create it, and
// which lifecycle hooks it overrides (the runtime dispatches a hook only to
// classes that override it, so an unused hook costs nothing per frame).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

namespace Hook {
enum : uint32_t {
  Frame = 1u << 0,
  PhysicsStep = 1u << 1,
  LateFrame = 1u << 2,
  AppPause = 1u << 3,
  ImmediateGui = 1u << 4,
  Trigger = 1u << 5,  // any of the three trigger hooks
};
}

struct TypeInfo {
  std::string name;
  const std::type_info* cppType = nullptr;
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract types
  bool (*isInstance)(const Component&) = nullptr;
  uint32_t hooks = 0;
  uint32_t id = 0;  // one per C++ type, from 1; indexes `covers`

  // True when `c` is an instance of this type (the class or a subclass).
  // isInstance (a dynamic_cast) runs once per exact type of the components
  // asked about; the answer is kept, so per-frame lookups by type cost an
  // index. Defined in Component.h.
  bool Covers(const Component& c) const;

 private:
  bool CoversFirstTime(const Component& c, uint32_t exactId) const;
  // By the exact type's id: 0 not asked yet, 1 no, 2 yes. Scene code runs
  // on the main thread only.
  mutable std::vector<uint8_t> covers_;
};

class TypeRegistry {
 public:
  // Makes a type findable by name (authoring data names types this way).
  static void Register(TypeInfo& info, std::string name);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

template <class T>
uint32_t HookMaskOf();  // defined in Component.h

template <class T>
const TypeInfo& TypeOf();  // defined in Component.h

template <class T>
void RegisterType(std::string name);  // defined in Component.h

}  // namespace Engine
