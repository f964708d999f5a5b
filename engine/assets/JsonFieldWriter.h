#pragma once
// JsonFieldWriter: writes the reflected fields of a component or record as
// the JSON object that JsonFieldReader reads back (same forms; rotations are
// written as quaternions [x, y, z, w] so they read back exactly).
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace Engine {

// Turns an object reference into its JSON form (a path, an object, or null).
class FieldWriteContext {
 public:
  virtual ~FieldWriteContext() = default;
  virtual nlohmann::json WriteObjectRef(const RefBase& ref, const RefTypeInfo& type) = 0;
};

class JsonFieldWriter final : public FieldVisitor {
 public:
  // Without a context, object references are written as null.
  explicit JsonFieldWriter(FieldWriteContext* context = nullptr) : context_(context) {}

  nlohmann::json Write(const std::function<void(FieldVisitor&)>& visit);
  template <class T>
  nlohmann::json WriteRecord(T& record) {
    return Write([&record](FieldVisitor& v) { record.VisitFields(v); });
  }

  void Leaf(const FieldInfo& f, bool& v) override { Put(f, v); }
  void Leaf(const FieldInfo& f, int32_t& v) override { Put(f, v); }
  void Leaf(const FieldInfo& f, float& v) override { Put(f, v); }
  void Leaf(const FieldInfo& f, std::string& v) override { Put(f, v); }
  void Leaf(const FieldInfo& f, Vector2& v) override { Put(f, nlohmann::json::array({v.x, v.y})); }
  void Leaf(const FieldInfo& f, Vector3& v) override { Put(f, nlohmann::json::array({v.x, v.y, v.z})); }
  void Leaf(const FieldInfo& f, Vector4& v) override { Put(f, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
  void Leaf(const FieldInfo& f, Quaternion& v) override { Put(f, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
  void Leaf(const FieldInfo& f, Color& v) override { Put(f, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
  void Enum(const FieldInfo& f, int32_t& v, const EnumInfo& info) override;
  void ObjectRef(const FieldInfo& f, RefBase& ref, const RefTypeInfo& type) override;
  void AssetRefField(const FieldInfo& f, AssetRefBase& ref) override;
  bool BeginRecord(const FieldInfo& f) override;
  void EndRecord() override { stack_.pop_back(); }
  bool BeginList(const FieldInfo& f, size_t& count) override;
  void EndList() override { stack_.pop_back(); }

 private:
  void Put(const FieldInfo& f, nlohmann::json value);
  nlohmann::json* Slot(const FieldInfo& f);

  FieldWriteContext* context_;
  std::vector<nlohmann::json*> stack_;
};

}  // namespace Engine
