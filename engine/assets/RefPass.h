#pragma once
// RefPass: visits every object reference field of a component (lists and
// nested records included) and hands it to a function; every other field
// is left alone. Used to remap and resolve references after copying.
#include <functional>

#include "engine/core/Reflection.h"

namespace Engine {

class GameObject;

class RefPass final : public FieldVisitor {
 public:
  using Fn = std::function<void(RefBase& ref, const RefTypeInfo& type)>;
  explicit RefPass(Fn fn) : fn_(std::move(fn)) {}

  // Every component of every object under `root` (itself included).
  static void Run(GameObject& root, const Fn& fn);

  void Leaf(const FieldInfo&, bool&) override {}
  void Leaf(const FieldInfo&, int32_t&) override {}
  void Leaf(const FieldInfo&, float&) override {}
  void Leaf(const FieldInfo&, std::string&) override {}
  void Leaf(const FieldInfo&, Vector2&) override {}
  void Leaf(const FieldInfo&, Vector3&) override {}
  void Leaf(const FieldInfo&, Vector4&) override {}
  void Leaf(const FieldInfo&, Quaternion&) override {}
  void Leaf(const FieldInfo&, Color&) override {}
  void Enum(const FieldInfo&, int32_t&, const EnumInfo&) override {}
  void ObjectRef(const FieldInfo&, RefBase& ref, const RefTypeInfo& type) override { fn_(ref, type); }
  void AssetRefField(const FieldInfo&, AssetRefBase&) override {}
  bool BeginRecord(const FieldInfo&) override { return true; }
  void EndRecord() override {}
  bool BeginList(const FieldInfo&, size_t&) override { return true; }
  void EndList() override {}

 private:
  Fn fn_;
};

}  // namespace Engine
