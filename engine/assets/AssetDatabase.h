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
// names it, so a file that loads has all it refers to — except through a
// reference type that loads on first use (DeferredTemplateRef): then only
// its file's presence is checked with the file that names it, and what is
// wrong inside is logged when it is first used (SetDeferLoads). Main thread
// only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/DeferredAssetLoad.h"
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
  // References that ask for it load on first use (on by default); off, they
  // load with the file that names them, like any other (the validator, which
  // reports every error of every file).
  void SetDeferLoads(bool defer) { deferLoads_ = defer; }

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
  // For DeferredAssetLoad: loads the asset a deferred reference names, or
  // returns null after logging what is wrong (where the reference is written).
  std::shared_ptr<void> LoadDeferred(const DeferredAssetLoad::Request& request);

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
  // Puts `ref` off until its first use; false when it must load now (its
  // path is bad or names no file: the load reports that).
  bool Defer(AssetRefBase& ref, const std::string& path, const std::string& fromFile, const std::string& jsonPath);
  bool HasFile(const std::string& path) const;
  void Build(const std::string& path, Entry& entry);
  bool ReadFile(const std::string& path, std::string& bytes, std::string& why) const;
  static std::string KindNames(const std::type_info& type);

  std::string root_;
  std::map<std::string, Entry> cache_;
  std::map<std::string, std::string> memoryFiles_;
  std::vector<std::string> loading_;
  bool logErrors_ = true;
  bool deferLoads_ = true;
  // What deferred loads reach this database through; it goes with it.
  std::shared_ptr<AssetDatabase*> self_ = std::make_shared<AssetDatabase*>(this);
};

}  // namespace Engine
