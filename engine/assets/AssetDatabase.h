#pragma once
// AssetDatabase: loads content files on demand by their path under the
// content folder ("templates/Enemy.json") and caches them, failures
// included, so each file is read and reported once.
//
// One database per runtime (Runtime::Get<AssetDatabase>(), or Current()):
// loaded assets are shared, mutable records (a data asset may be changed by
// the game while it runs), so a fresh runtime — a new test — starts from the
// files again, and each runtime may point at its own content folder. The
// loaders themselves are code and are registered once per process
// (AssetLoaders).
//
// Load<T> never throws and never crashes on bad content: it returns null and
// logs every error with file and JSON path (see SetLogErrors). A referenced
// asset (an AssetRef field, a nested template) loads with the file that
// names it, so a file that loads has all it refers to. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/AssetRef.h"

namespace Engine {

class Runtime;

class AssetDatabase {
 public:
  // Content folder: ContentFolder::Current() unless given.
  AssetDatabase();
  explicit AssetDatabase(std::string contentRoot);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // The database of the current runtime (created on first use).
  static AssetDatabase& Current();

  const std::string& ContentRoot() const { return root_; }
  // Points at another folder and forgets everything loaded.
  void SetContentRoot(std::string root);
  // Serves `contents` for `path` before the disk (tests, fuzzing). Forgets a
  // cached load of that path.
  void AddMemoryFile(std::string path, std::string contents);
  // Forgets every loaded asset (memory files stay).
  void Clear();
  // Log each failed load's errors (on by default; the validator prints them itself).
  void SetLogErrors(bool log) { logErrors_ = log; }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(typeid(T), path));
  }
  // Null when the file is missing, fails to load or is not an asset of `type`.
  std::shared_ptr<void> Load(const std::type_info& type, std::string_view path, AssetErrors* errors = nullptr);
  // Loads the file as whatever kind it is; returns its errors (empty: loaded).
  AssetErrors LoadAny(std::string_view path, const AssetKind** kind = nullptr);
  // True when a file (or memory file) at this content path can be loaded as some kind.
  static bool IsAssetFile(std::string_view path);

  // For loaders: loads an asset that `fromFile` names at `jsonPath`. A failure
  // (missing, wrong kind, failed, a cycle of loads) adds one error there.
  // `nesting` names the failure a cycle of nested templates.
  std::shared_ptr<void> LoadDependency(const std::type_info& type, const std::string& path, const std::string& fromFile,
                                       const std::string& jsonPath, AssetErrors& errors, bool nesting = false);
  // For readers: fills `ref` (path and asset) from an authoring path.
  void ResolveAssetRef(AssetRefBase& ref, const std::string& path, const std::string& fromFile,
                       const std::string& jsonPath, AssetErrors& errors);

  // "a/./b//c.json" -> "a/b/c.json"; empty with a reason for absolute paths,
  // ".." segments and empty paths (content never reaches outside its folder).
  static std::string NormalizePath(std::string_view path, std::string& why);

 private:
  struct Entry {
    const AssetKind* kind = nullptr;
    std::shared_ptr<void> asset;
    AssetErrors errors;
    bool loading = false;
  };
  Entry& LoadEntry(const std::string& path);
  void Build(const std::string& path, Entry& entry);
  bool ReadFile(const std::string& path, std::string& bytes, std::string& why) const;
  static std::string KindNames(const std::type_info& type);

  std::string root_;
  std::map<std::string, Entry> cache_;
  std::map<std::string, std::string> memoryFiles_;
  std::vector<std::string> loading_;
  bool logErrors_ = true;
};

}  // namespace Engine
