/*
 * Copies reflected fields by running one object's field visit through a writer and another's
 * through a reader. The tape holds values without names, so both visits must meet the same fields
 * in the same order. The reader leaves the tape unchanged, so one recording can be played into
 * several objects, each with a new reader starting at the first slot.
 */
#pragma once
// FieldTape: the reflected field values of one object, recorded in visiting
// order and played back into another object of the same type. Cloning uses
// it; references can be remapped on playback.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Reflection.h"

namespace Engine {

class FieldTape {
 public:
  // Copying these pointers shares the loaded asset, or the pending load, with the source
  // reference.
  struct Asset {
    std::string path;
    std::shared_ptr<void> asset;
    std::shared_ptr<DeferredAsset> deferred;
  };
  // A type of its own, so a list length cannot be mistaken for an integer field on playback.
  struct Count {
    size_t n;
  };
  using Value = std::variant<bool, int32_t, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color, ObjectId,
                             Asset, Count>;

  std::vector<Value> values;
};

class FieldTapeWriter final : public FieldVisitor {
 public:
  explicit FieldTapeWriter(FieldTape& tape) : tape_(tape) {}
  void Leaf(const FieldInfo&, bool& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, int32_t& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, float& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, std::string& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, Vector2& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, Vector3& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, Vector4& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, Quaternion& v) override { tape_.values.emplace_back(v); }
  void Leaf(const FieldInfo&, Color& v) override { tape_.values.emplace_back(v); }
  // Stored as a plain int32_t, the same alternative that integer fields use.
  void Enum(const FieldInfo&, int32_t& v, const EnumInfo&) override { tape_.values.emplace_back(v); }
  // The id is recorded, not a pointer, which lets playback redirect it to another object.
  void ObjectRef(const FieldInfo&, RefBase& r, const RefTypeInfo&) override { tape_.values.emplace_back(r.Id()); }
  void AssetRefField(const FieldInfo&, AssetRefBase& r) override {
    tape_.values.emplace_back(FieldTape::Asset{r.path, r.asset, r.deferred});
  }
  // Records add no slot of their own. A record of an int 7 and a list of floats 1 and 2 is taped
  // as 7, Count 2, 1, 2.
  bool BeginRecord(const FieldInfo&) override { return true; }
  void EndRecord() override {}
  bool BeginList(const FieldInfo&, size_t& count) override {
    tape_.values.emplace_back(FieldTape::Count{count});
    return true;
  }
  void EndList() override {}

 private:
  FieldTape& tape_;
};

// Plays a tape back. `remap` maps each recorded object id to the id to store
// (the identity when not given).
class FieldTapeReader final : public FieldVisitor {
 public:
  using Remap = std::function<ObjectId(ObjectId)>;
  // The tape is held by reference and must outlive the reader.
  FieldTapeReader(const FieldTape& tape, Remap remap = {}) : tape_(tape), remap_(std::move(remap)) {}

  void Leaf(const FieldInfo&, bool& v) override { Take(v); }
  void Leaf(const FieldInfo&, int32_t& v) override { Take(v); }
  void Leaf(const FieldInfo&, float& v) override { Take(v); }
  void Leaf(const FieldInfo&, std::string& v) override { Take(v); }
  void Leaf(const FieldInfo&, Vector2& v) override { Take(v); }
  void Leaf(const FieldInfo&, Vector3& v) override { Take(v); }
  void Leaf(const FieldInfo&, Vector4& v) override { Take(v); }
  void Leaf(const FieldInfo&, Quaternion& v) override { Take(v); }
  void Leaf(const FieldInfo&, Color& v) override { Take(v); }
  void Enum(const FieldInfo&, int32_t& v, const EnumInfo&) override { Take(v); }
  void ObjectRef(const FieldInfo&, RefBase& r, const RefTypeInfo&) override {
    ObjectId id{};
    Take(id);
    // The remap function also receives the ids of unset references, so it has to return something
    // sensible for them.
    r.SetId(remap_ ? remap_(id) : id);
  }
  void AssetRefField(const FieldInfo&, AssetRefBase& r) override {
    FieldTape::Asset a;
    Take(a);
    r.path = a.path;
    r.asset = a.asset;
    r.deferred = a.deferred;
  }
  bool BeginRecord(const FieldInfo&) override { return true; }
  void EndRecord() override {}
  // Hands the recorded length back through `count`, so that the visiting code can walk as many
  // elements as were taped.
  bool BeginList(const FieldInfo&, size_t& count) override {
    FieldTape::Count c{0};
    Take(c);
    count = c.n;
    return true;
  }
  void EndList() override {}

 private:
  template <class T>
  void Take(T& out) {
    // A missing slot or one of another type leaves `out` as it was. A plain field therefore keeps
    // its present value, while references, assets and counts fall back to the empty local passed
    // in.
    if (pos_ < tape_.values.size())
      if (const T* v = std::get_if<T>(&tape_.values[pos_])) out = *v;
    // Advances even on a mismatch, keeping one slot per Take so that later fields stay aligned.
    ++pos_;
  }
  const FieldTape& tape_;
  Remap remap_;
  size_t pos_ = 0;
};

}  // namespace Engine
