#pragma once
// An asset reference type that puts a condition on the asset it accepts
// (TemplateRef<T>: the template's root must carry a T). The loader asks it
// after loading the referenced asset.
#include <string>

namespace Engine {

class CheckedAssetRef {
 public:
  virtual ~CheckedAssetRef() = default;
  // False with a reason (what was expected) when `asset` does not fit.
  virtual bool Accepts(const void* asset, std::string& why) const = 0;
};

}  // namespace Engine
