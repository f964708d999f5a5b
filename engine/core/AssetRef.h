#pragma once
// AssetRef<T>: an authoring reference to an asset (a template, mesh, clip,
// sprite...) by its path under the content folder, with the loaded asset
// cached beside it. The asset database fills `asset`; copying a reference
// shares the loaded asset.
//
// A reference type may ask to be loaded on first use instead (LoadsOnFirstUse:
// a level group's levels, of which a run plays one at a time): the database
// then fills `deferred`, and the first Get() of any copy loads the asset.
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

// The load an asset reference puts off until its first use; shared by the
// copies of the reference, so the asset loads once.
class DeferredAsset {
 public:
  virtual ~DeferredAsset() = default;
  // The asset, loaded on the first call; null when it does not load (what is
  // wrong is logged once, at that first call).
  virtual const std::shared_ptr<void>& Resolve() = 0;
};

class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  std::string path;
  std::shared_ptr<void> asset;
  std::shared_ptr<DeferredAsset> deferred;  // set instead of `asset` until the first use

  bool IsSet() const { return !path.empty() || asset != nullptr; }
  // The asset, loading a deferred one now.
  const std::shared_ptr<void>& Loaded() const { return asset || !deferred ? asset : deferred->Resolve(); }
  virtual const std::type_info& AssetType() const = 0;
  // True for reference types that load their asset on first use rather than
  // with the file that names them.
  virtual bool LoadsOnFirstUse() const { return false; }
};

template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  explicit AssetRef(std::shared_ptr<T> a, std::string p = {}) {
    asset = std::move(a);
    path = std::move(p);
  }
  T* Get() const { return static_cast<T*>(Loaded().get()); }
  std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(Loaded()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Loaded() != nullptr; }
  const std::type_info& AssetType() const override { return typeid(T); }
};

}  // namespace Engine
