#pragma once
// JsonFieldReader: reads authoring data into any reflected component or
// record, driven by its one VisitFields declaration. Strict: a key that names
// no field, a value of the wrong JSON type, an unknown enum name or a value
// out of range is an error (file, JSON pointer, what was expected); the
// field then keeps its current value and reading goes on, so one pass
// reports every problem. A field absent from the JSON keeps its value.
//
// Value forms (see content/README.md): bool, integer, number, string,
// vectors as [x, y(, z(, w))], rotations as Euler degrees [x, y, z] or a
// quaternion [x, y, z, w], colours as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)",
// enums by name (flag enums: a list of names), lists as arrays, records as
// objects. Object and asset references are handed to the FieldReadContext.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldErrorSink.h"
#include "engine/core/Reflection.h"

namespace Engine {

// Resolves references met while reading. Null values never reach it.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // An object or component reference; may set `ref` now or remember it.
  virtual void ReadObjectRef(RefBase& ref, const RefTypeInfo& type, const nlohmann::json& value,
                             const std::string& jsonPath) = 0;
  // An asset reference by content path (a JSON string).
  virtual void ReadAssetRef(AssetRefBase& ref, const std::string& path, const std::string& jsonPath) = 0;
  // Runs `fn` once the object references read so far are resolved (at
  // once where there are none to resolve).
  virtual void AfterReferences(std::function<void()> fn) = 0;
};

// Appends "/" and `key` escaped as a JSON pointer token.
std::string JsonPointerAppend(const std::string& base, std::string_view key);
// "a string", "an object", ... for error messages.
std::string JsonTypeName(const nlohmann::json& value);

class JsonFieldReader final : public FieldVisitor, public FieldErrorSink {
 public:
  JsonFieldReader(std::string file, FieldReadContext& context, AssetErrors& errors);

  // Reads the JSON object `fields` (found at `jsonPath`) into the record that
  // `visit` visits.
  void Read(const nlohmann::json& fields, const std::string& jsonPath, const std::function<void(FieldVisitor&)>& visit);
  template <class T>
  void ReadRecord(const nlohmann::json& fields, const std::string& jsonPath, T& record) {
    Read(fields, jsonPath, [&record](FieldVisitor& v) { record.VisitFields(v); });
  }

  void Leaf(const FieldInfo& f, bool& v) override;
  void Leaf(const FieldInfo& f, int32_t& v) override;
  void Leaf(const FieldInfo& f, float& v) override;
  void Leaf(const FieldInfo& f, std::string& v) override;
  void Leaf(const FieldInfo& f, Vector2& v) override;
  void Leaf(const FieldInfo& f, Vector3& v) override;
  void Leaf(const FieldInfo& f, Vector4& v) override;
  void Leaf(const FieldInfo& f, Quaternion& v) override;
  void Leaf(const FieldInfo& f, Color& v) override;
  void Enum(const FieldInfo& f, int32_t& v, const EnumInfo& info) override;
  void ObjectRef(const FieldInfo& f, RefBase& ref, const RefTypeInfo& type) override;
  void AssetRefField(const FieldInfo& f, AssetRefBase& ref) override;
  bool BeginRecord(const FieldInfo& f) override;
  void EndRecord() override;
  bool BeginList(const FieldInfo& f, size_t& count) override;
  void EndList() override;

  void FieldError(const char* field, const std::string& message) override;
  bool GivesField(const char* field) override;
  void CheckAfterReferences(const char* field, LateCheck check) override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    bool isList;
    std::vector<const char*> known;  // field names the record declared (VisitFields' literals)
  };
  // The JSON value of field `f` in the current frame, or null when absent.
  const nlohmann::json* Locate(const FieldInfo& f);
  // The JSON pointer of field `f` in the current frame: built only for an
  // error or a reference that keeps it (a load reads thousands of fields).
  std::string PathOf(const FieldInfo& f) const;
  void Error(const std::string& path, const std::string& message);
  std::string FieldPath(const char* field) const;
  void Mismatch(const std::string& path, const std::string& expected, const nlohmann::json& found);
  bool ReadNumbers(const nlohmann::json& value, const FieldInfo& f, size_t minCount, size_t maxCount,
                   float* out, size_t& count, const char* what);
  void CheckUnknownKeys(const Frame& frame);

  std::string file_;
  FieldReadContext& context_;
  AssetErrors& errors_;
  std::vector<Frame> frames_;
};

}  // namespace Engine
