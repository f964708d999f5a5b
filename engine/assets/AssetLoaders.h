#pragma once
// The asset kinds the asset database can load, registered once per process
// by the modules that own them (like component types). A kind is either a
// JSON kind, whose files are ".json" documents naming it in their "kind" key
// ("template", "scene", a data record kind such as "LevelGroup"), or a file
// kind recognised by its name's ending (".png"). Each kind loads into one
// C++ type; an AssetRef<T> field accepts the files of the kinds of T.
//
// Data assets: any reflected record (a type with VisitFields) becomes
// loadable with one line, e.g. in the module's Register*Types:
//   AssetLoaders::RegisterRecord<AnimationClip>("AnimationClip");
// Its files are {"kind": "AnimationClip", "fields": {...}}.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Reflection.h"

namespace Engine {

struct AssetLoadContext;  // AssetLoadContext.h

struct AssetKind {
  std::string name;
  const std::type_info* type = nullptr;
  // File kinds: name endings, lower case (".png"). Empty for a JSON kind.
  std::vector<std::string> extensions;
  // Builds the asset, or returns null after adding errors to the context.
  std::function<std::shared_ptr<void>(AssetLoadContext&)> load;
};

class AssetLoaders {
 public:
  // Registering a name again replaces its loader when the type is the same
  // (so start-up code may run twice); another type under a taken name is
  // refused with a logged error.
  static void Register(AssetKind kind);

  template <class T>
  static void RegisterRecord(std::string kind) {
    RegisterRecordKind(
        std::move(kind), typeid(T), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
        [](void* record, FieldVisitor& v) { static_cast<T*>(record)->VisitFields(v); });
  }
  static void RegisterRecordKind(std::string kind, const std::type_info& type, std::shared_ptr<void> (*make)(),
                                 void (*visit)(void*, FieldVisitor&));

  static const AssetKind* FindByName(std::string_view name);
  // The file kind whose ending `path` has, or null.
  static const AssetKind* FindByExtension(std::string_view path);
  static std::vector<const AssetKind*> ForType(const std::type_info& type);
  static std::vector<const AssetKind*> All();
};

}  // namespace Engine
