#pragma once
// An asset reference type that puts a condition on the asset it accepts
// (TemplateRef<T>: the template's root must carry a T). The loader asks it
// after loading the referenced asset.
#include <string>

namespace Engine {

class CheckedAssetRef {
 public:
  // False with a reason (what was expected) when `asset` does not fit. A
  // plain function, so that a load put off until first use can keep it.
  using Acceptance = bool (*)(const void* asset, std::string& why);

  virtual ~CheckedAssetRef() = default;
  virtual Acceptance Condition() const = 0;
  bool Accepts(const void* asset, std::string& why) const { return Condition()(asset, why); }
};

}  // namespace Engine
