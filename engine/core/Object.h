#pragma once
// Every scene object and component is an Object with a generation-checked id.
// Code that keeps a reference keeps a Ref<T> (Ref.h), never a raw pointer:
// once the object is destroyed, its id no longer resolves.
#include <cstdint>
#include <string>

namespace Engine {

struct ObjectId {
  uint32_t index = 0;  // 0 is the null id
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  virtual const std::string& Name() const = 0;

  // The live object with this id, or null when it never existed or is gone.
  // Inline: every Ref is resolved through it, many times a frame.
  static Object* Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
  // Number of live objects in the process (for leak checks in tests).
  static size_t LiveCount();

  // True from the moment Destroy was requested until the object is deleted.
  bool IsDestroyRequested() const { return destroyRequested_; }

 private:
  friend class Runtime;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The id table's slots (Object.cpp owns the table; these follow it as it
  // grows). Zero-initialised before any constructor runs.
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
  struct IdTable;
  static IdTable& Ids();

  ObjectId id_;
  bool destroyRequested_ = false;
};

}  // namespace Engine
