#pragma once
// DeferredAssetLoad: what an asset reference that loads on first use
// remembers (see AssetRef.h): which database, the asset's path and type, the
// condition its reference type puts on it, and where it is written, to name
// that place when the asset fails to load. Made by AssetDatabase.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/assets/CheckedAssetRef.h"
#include "engine/core/AssetRef.h"

namespace Engine {

class AssetDatabase;

class DeferredAssetLoad final : public DeferredAsset {
 public:
  struct Request {
    const std::type_info* type = nullptr;
    std::string path;      // normalised
    std::string fromFile;  // the file that names it...
    std::string jsonPath;  // ...and where
    CheckedAssetRef::Acceptance condition = nullptr;  // null: any asset of the type
  };

  // Once the database is gone the asset reads as null.
  DeferredAssetLoad(std::weak_ptr<AssetDatabase*> database, Request request)
      : database_(std::move(database)), request_(std::move(request)) {}

  const std::shared_ptr<void>& Resolve() override;
  const Request& What() const { return request_; }

 private:
  std::weak_ptr<AssetDatabase*> database_;
  Request request_;
  std::shared_ptr<void> asset_;
  bool tried_ = false;
};

}  // namespace Engine
