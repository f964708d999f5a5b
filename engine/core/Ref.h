#pragma once
// Ref<T>: a safe reference to an Object. It reads as null once the object is
// destroyed, so a stale reference can never be dereferenced. Raw pointers
// obtained from Get() are valid for the length of the current call only.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : id_(o ? o->Id() : ObjectId{}) {}
  ObjectId Id() const { return id_; }
  Object* GetObject() const { return Object::Resolve(id_); }
  void SetId(ObjectId id) { id_ = id; }
  void Reset() { id_ = {}; }
  bool IsAlive() const { return GetObject() != nullptr; }

 protected:
  ObjectId id_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : RefBase(other.Get()) {}

  // Null when never set or when the object is gone.
  T* Get() const {
    Object* o = GetObject();
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Ref& operator=(T* p) {
    id_ = p ? p->Id() : ObjectId{};
    return *this;
  }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace Engine
