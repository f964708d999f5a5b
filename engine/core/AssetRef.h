#pragma once
// AssetRef<T>: an authoring reference to an asset (a template, mesh, clip,
// sprite...) by its path under the content folder, with the loaded asset
// cached beside it. The asset database fills `asset`; copying a reference
// shares the loaded asset.
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  std::string path;
  std::shared_ptr<void> asset;

  bool IsSet() const { return !path.empty() || asset != nullptr; }
  virtual const std::type_info& AssetType() const = 0;
};

template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  explicit AssetRef(std::shared_ptr<T> a, std::string p = {}) {
    asset = std::move(a);
    path = std::move(p);
  }
  T* Get() const { return static_cast<T*>(asset.get()); }
  std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(asset); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return asset != nullptr; }
  const std::type_info& AssetType() const override { return typeid(T); }
};

}  // namespace Engine
