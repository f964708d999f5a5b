#pragma once
// Field reflection. Each component and record declares its authoring fields
// once, in VisitFields(FieldVisitor&):
//
//   void VisitFields(Engine::FieldVisitor& v) override {
//     Base::VisitFields(v);
//     v.Field("speed", speed);
//     v.Field("target", target);       // Ref<T>: object inside the template or scene
//     v.Field("points", points);       // std::vector<...>
//   }
//
// That one declaration serves cloning (Instantiate), loading authoring data,
// validation and debugging: each is a FieldVisitor.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

class GameObject;

// Where a value sits: a named field of a record, or element `index` of a list.
struct FieldInfo {
  const char* name = nullptr;  // null for list elements
  size_t index = 0;
};

// Names of an enumeration's values, for loading and printing by name.
struct EnumInfo {
  const char* typeName;
  std::vector<std::pair<const char*, int32_t>> values;
  bool isFlags = false;
  const char* NameOf(int32_t v) const {
    for (auto& [n, x] : values)
      if (x == v) return n;
    return nullptr;
  }
};

// Specialise for every enumeration used as a field (see MH_ENUM below).
template <class E>
const EnumInfo& EnumInfoOf();

// How a Ref<T> field finds its target on an object named by path: the object
// itself, its transform, or a component of T's type.
struct RefTypeInfo {
  const char* typeName;
  Object* (*pick)(GameObject& object);
  bool (*accepts)(const Object* object);
};

template <class T>
const RefTypeInfo& RefTypeOf();  // defined in GameObject.h

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // Entry point for a field of any supported type.
  template <class T>
  void Field(const char* name, T& value) {
    Visit(FieldInfo{name, 0}, value);
  }

  template <class T>
  void Visit(const FieldInfo& f, T& value);

  // Leaves.
  virtual void Leaf(const FieldInfo& f, bool& v) = 0;
  virtual void Leaf(const FieldInfo& f, int32_t& v) = 0;
  virtual void Leaf(const FieldInfo& f, float& v) = 0;
  virtual void Leaf(const FieldInfo& f, std::string& v) = 0;
  virtual void Leaf(const FieldInfo& f, Vector2& v) = 0;
  virtual void Leaf(const FieldInfo& f, Vector3& v) = 0;
  virtual void Leaf(const FieldInfo& f, Vector4& v) = 0;
  virtual void Leaf(const FieldInfo& f, Quaternion& v) = 0;
  virtual void Leaf(const FieldInfo& f, Color& v) = 0;
  virtual void Enum(const FieldInfo& f, int32_t& v, const EnumInfo& info) = 0;
  virtual void ObjectRef(const FieldInfo& f, RefBase& ref, const RefTypeInfo& type) = 0;
  virtual void AssetRefField(const FieldInfo& f, AssetRefBase& ref) = 0;

  // Structure. Begin* returns false to skip the contents (EndX is then not called).
  // BeginList may change `count` (a reader sets it; the list is resized to it).
  virtual bool BeginRecord(const FieldInfo& f) = 0;
  virtual void EndRecord() = 0;
  virtual bool BeginList(const FieldInfo& f, size_t& count) = 0;
  virtual void EndList() = 0;
};

namespace detail {
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept HasVisitFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

template <class T>
struct RefTarget;
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};
}  // namespace detail

template <class T>
void FieldVisitor::Visit(const FieldInfo& f, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int32_t raw = static_cast<int32_t>(value);
    Enum(f, raw, EnumInfoOf<T>());
    value = static_cast<T>(raw);
  } else if constexpr (detail::IsStdVector<T>::value) {
    size_t count = value.size();
    if (!BeginList(f, count)) return;
    value.resize(count);
    for (size_t i = 0; i < count; ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool b = value[i];
        Leaf(FieldInfo{nullptr, i}, b);
        value[i] = b;
      } else {
        Visit(FieldInfo{nullptr, i}, value[i]);
      }
    }
    EndList();
  } else if constexpr (std::is_base_of_v<RefBase, T>) {
    ObjectRef(f, value, RefTypeOf<typename detail::RefTarget<T>::type>());
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
    AssetRefField(f, value);
  } else if constexpr (detail::HasVisitFields<T>) {
    if (!BeginRecord(f)) return;
    value.VisitFields(*this);
    EndRecord();
  } else {
    Leaf(f, value);
  }
}

}  // namespace Engine

// Declares the value names of an enumeration, at namespace scope of Engine's
// user: MH_ENUM(Game::PlayerStatus, {"Visible", 0}, {"Controversial", 1}).
#define MH_ENUM(EnumType, ...)                                                      \
  template <>                                                                       \
  inline const ::Engine::EnumInfo& ::Engine::EnumInfoOf<EnumType>() {               \
    static const ::Engine::EnumInfo info{#EnumType, {__VA_ARGS__}, false};           \
    return info;                                                                    \
  }
#define MH_FLAGS_ENUM(EnumType, ...)                                                \
  template <>                                                                       \
  inline const ::Engine::EnumInfo& ::Engine::EnumInfoOf<EnumType>() {               \
    static const ::Engine::EnumInfo info{#EnumType, {__VA_ARGS__}, true};            \
    return info;                                                                    \
  }
