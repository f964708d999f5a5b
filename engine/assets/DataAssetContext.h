#pragma once
// Reference rules inside a data asset: asset references load through the
// database; object references cannot be stored (a data asset lives outside
// any hierarchy), so a non-null one is an error.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/JsonFieldReader.h"

namespace Engine {

class DataAssetContext final : public FieldReadContext {
 public:
  explicit DataAssetContext(AssetLoadContext& ctx) : ctx_(ctx) {}
  void ReadObjectRef(RefBase&, const RefTypeInfo&, const nlohmann::json&, const std::string& jsonPath) override {
    ctx_.Error(jsonPath, "expected null: a data asset cannot refer to scene or template objects");
  }
  void ReadAssetRef(AssetRefBase& ref, const std::string& path, const std::string& jsonPath) override {
    ctx_.db.ResolveAssetRef(ref, path, ctx_.path, jsonPath, ctx_.errors);
  }
  void AfterReferences(std::function<void()> fn) override { fn(); }

 private:
  AssetLoadContext& ctx_;
};

}  // namespace Engine
