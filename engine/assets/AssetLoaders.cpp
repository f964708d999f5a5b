/*
 * Holds the process-wide registry of asset kinds, searched by "kind" name, file ending or C++
 * type. Each kind sits behind its own pointer, so addresses handed out survive growth of the list
 * as well as replacement. Data records share one generated loader that makes a record and fills it
 * through its field visitor, collecting errors in the load context.
 */
#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/DataAssetContext.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
// A function-local static is built on first use, so registering from another file's static
// initializer works in any order.
std::vector<std::unique_ptr<AssetKind>>& kinds() {
  static std::vector<std::unique_ptr<AssetKind>> k;
  return k;
}

// Lowers only `s`, so `end` must be lower case already: "Photo.PNG" matches ".png", but no path
// would match ".PNG".
bool EndsWith(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
  return true;
}
}  // namespace

void AssetLoaders::Register(AssetKind kind) {
  for (auto& k : kinds()) {
    if (k->name != kind.name) continue;
    if (*k->type != *kind.type) {
      Log::Error("asset kinds: the name \"" + kind.name + "\" is already taken by another type");
      return;
    }
    // Replace in place: pointers handed out stay valid.
    *k = std::move(kind);
    return;
  }
  kinds().push_back(std::make_unique<AssetKind>(std::move(kind)));
}

void AssetLoaders::RegisterRecordKind(std::string name, const std::type_info& type, std::shared_ptr<void> (*make)(),
                                      void (*visit)(void*, FieldVisitor&)) {
  AssetKind kind;
  kind.name = name;
  kind.type = &type;
  kind.load = [make, visit](AssetLoadContext& ctx) -> std::shared_ptr<void> {
    // Not null: the kind has no extensions, so it is reached only through a parsed JSON object.
    const nlohmann::json& doc = *ctx.document;
    // Unknown keys do not stop the load, so they are reported together with the errors in the
    // fields.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "kind" && it.key() != "fields")
        ctx.Error(JsonPointerAppend("", it.key()), "unknown key \"" + it.key() + "\" (a data asset has \"kind\" and \"fields\")");
    std::shared_ptr<void> record = make();
    // Read even when "fields" is left out, so a record's own checks of its
    // fields (a list that may not be empty) run on every file.
    static const nlohmann::json kNoFields = nlohmann::json::object();
    auto fields = doc.find("fields");
    DataAssetContext refs(ctx);
    JsonFieldReader reader(ctx.path, refs, ctx.errors);
    void* raw = record.get();
    reader.Read(fields != doc.end() ? *fields : kNoFields, "/fields", [raw, visit](FieldVisitor& v) { visit(raw, v); });
    return record;
  };
  Register(std::move(kind));
}

const AssetKind* AssetLoaders::FindByName(std::string_view name) {
  for (auto& k : kinds())
    if (k->extensions.empty() && k->name == name) return k.get();
  return nullptr;
}

const AssetKind* AssetLoaders::FindByExtension(std::string_view path) {
  // When several endings match, the kind registered first wins.
  for (auto& k : kinds())
    for (const std::string& e : k->extensions)
      if (EndsWith(path, e)) return k.get();
  return nullptr;
}

std::vector<const AssetKind*> AssetLoaders::ForType(const std::type_info& type) {
  std::vector<const AssetKind*> out;
  for (auto& k : kinds())
    if (*k->type == type) out.push_back(k.get());
  return out;
}

std::vector<const AssetKind*> AssetLoaders::All() {
  std::vector<const AssetKind*> out;
  for (auto& k : kinds()) out.push_back(k.get());
  return out;
}

}  // namespace Engine
