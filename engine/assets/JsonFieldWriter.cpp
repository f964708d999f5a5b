/*
 * Builds a JSON tree while a record visits its fields. The stack points at the container being
 * filled: Write starts it with the root object, BeginRecord and BeginList store a new container
 * and push it, and the matching End call pops it, so every Begin needs its End.
 */
#include "engine/assets/JsonFieldWriter.h"

namespace Engine {

using nlohmann::json;

json JsonFieldWriter::Write(const std::function<void(FieldVisitor&)>& visit) {
  json out = json::object();
  stack_.assign(1, &out);
  visit(*this);
  stack_.clear();
  return out;
}

json* JsonFieldWriter::Slot(const FieldInfo& f) {
  json& top = *stack_.back();
  // List elements are appended and carry no key. Growing the array may move its earlier elements,
  // but no stacked pointer refers to those, since this is the innermost container.
  if (top.is_array()) {
    top.push_back(nullptr);
    return &top.back();
  }
  return &top[f.name ? f.name : "?"];
}

void JsonFieldWriter::Put(const FieldInfo& f, json value) { *Slot(f) = std::move(value); }

void JsonFieldWriter::Enum(const FieldInfo& f, int32_t& v, const EnumInfo& info) {
  if (info.isFlags) {
    json names = json::array();
    // Zero is skipped because it would match every v. With values 1, 2 and 3, v = 3 lists all
    // three names.
    for (auto& [n, x] : info.values)
      if (x != 0 && (v & x) == x) names.push_back(n);
    Put(f, std::move(names));
    return;
  }
  const char* name = info.NameOf(v);
  Put(f, name ? json(name) : json(v));
}

void JsonFieldWriter::ObjectRef(const FieldInfo& f, RefBase& ref, const RefTypeInfo& type) {
  Put(f, context_ && !ref.Id().IsNull() ? context_->WriteObjectRef(ref, type) : json(nullptr));
}

void JsonFieldWriter::AssetRefField(const FieldInfo& f, AssetRefBase& ref) {
  Put(f, ref.path.empty() ? json(nullptr) : json(ref.path));
}

bool JsonFieldWriter::BeginRecord(const FieldInfo& f) {
  json* slot = Slot(f);
  *slot = json::object();
  stack_.push_back(slot);
  return true;
}

bool JsonFieldWriter::BeginList(const FieldInfo& f, size_t&) {
  json* slot = Slot(f);
  *slot = json::array();
  stack_.push_back(slot);
  return true;
}

}  // namespace Engine
