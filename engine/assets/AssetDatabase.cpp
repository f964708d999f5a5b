/*
 * Turns content paths into shared, cached assets. A request is normalized and looked up in the
 * cache; on a miss the bytes come from a memory file or the disk, the kind from the file ending or
 * the JSON "kind" key, and that kind's loader builds the asset. Loaders call back in for what
 * their file names, so loading recurses, and the loading flag with the loading_ stack catches
 * cycles. A failed entry keeps its errors and no asset until it is erased or the cache cleared.
 * Some references are put off and take the same path on first use.
 */
#include "engine/assets/AssetDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/CheckedAssetRef.h"
#include "engine/assets/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
// Larger files are refused rather than read: nothing in our content comes close.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Case-sensitive, unlike the ending match in AssetLoaders: "a.JSON" does not count as a JSON
// document.
bool EndsWithJson(std::string_view p) { return p.size() >= 5 && p.substr(p.size() - 5) == ".json"; }
}  // namespace

AssetDatabase::AssetDatabase() : root_(ContentFolder::Current()) {}
AssetDatabase::AssetDatabase(std::string contentRoot) : root_(std::move(contentRoot)) {}
AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Current() { return Runtime::Current().Get<AssetDatabase>(); }

// The cache is keyed by path relative to the root, so without the Clear a path loaded earlier
// would still give the old folder's asset.
void AssetDatabase::SetContentRoot(std::string root) {
  root_ = std::move(root);
  Clear();
}

void AssetDatabase::AddMemoryFile(std::string path, std::string contents) {
  std::string why;
  std::string norm = NormalizePath(path, why);
  // Drops a cached failure as well as an asset, so the next load sees the new contents. Entries of
  // other files that loaded this one stay as they were.
  cache_.erase(norm);
  memoryFiles_[norm] = std::move(contents);
}

// Must not run while a load is in progress: LoadEntry and Build hold references into cache_.
// Shared pointers held elsewhere keep their assets alive.
void AssetDatabase::Clear() { cache_.clear(); }

// Gives each file one spelling, so it has one cache key. An empty result is the only sign of
// failure, and `why` is set only then.
std::string AssetDatabase::NormalizePath(std::string_view path, std::string& why) {
  if (path.empty()) {
    why = "an empty asset path";
    return {};
  }
  if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) {
    why = "asset paths are relative to the content folder, with '/' between folders";
    return {};
  }
  std::string out;
  size_t i = 0;
  // Runs once more for an empty last segment. For "a/b" the slash is found at 1, then taken as 3
  // (the size), and i becomes 4, which ends the loop.
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view seg = path.substr(i, slash - i);
    // Refused outright rather than resolved, so "a/../b" fails even though it would stay inside
    // the folder.
    if (seg == "..") {
      why = "asset paths may not leave the content folder (\"..\")";
      return {};
    }
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    i = slash + 1;
  }
  // Reached by paths such as "." or "./", whose segments are all dropped.
  if (out.empty()) why = "an empty asset path";
  return out;
}

bool AssetDatabase::IsAssetFile(std::string_view path) {
  return EndsWithJson(path) || AssetLoaders::FindByExtension(path) != nullptr;
}

// Expects a normalized path, since memory files are keyed that way.
bool AssetDatabase::ReadFile(const std::string& path, std::string& bytes, std::string& why) const {
  if (auto it = memoryFiles_.find(path); it != memoryFiles_.end()) {
    bytes = it->second;
    return true;
  }
  // One open, one fstat and one read a file (a start reads a few hundred):
  // POSIX, on the desktop and on phones alike.
  const std::string full = root_ + "/" + path;
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a pipe in its place never blocks
  // Saved at once, before a later call can overwrite errno.
  const int openError = errno;
  // LoadDependency tells an absent file by this message's opening words "missing asset", so the
  // two must change together.
  auto missing = [&] { return "missing asset: no file \"" + path + "\" in the content folder " + root_; };
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is a file, which also counts as missing.
    why = openError == ENOENT || openError == ENOTDIR ? missing() : "cannot read the file";
    return false;
  }
  struct stat st {};
  // Checks the opened descriptor, not the path again, so what is checked is what is read. Folders
  // and pipes are reported as missing.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = missing();
    return false;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    why = "the file is larger than 64 MiB";
    return false;
  }
  bytes.assign(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  // A read may return fewer bytes than asked, so it repeats. If a 100-byte file gives 60 and then
  // 0, the loop stops at 60 and the size check below fails the load.
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != bytes.size()) {
    why = "cannot read the file";
    return false;
  }
  return true;
}

// For two kinds A and B of the type, this gives: a "A" or "B" asset.
std::string AssetDatabase::KindNames(const std::type_info& type) {
  std::string names;
  for (const AssetKind* k : AssetLoaders::ForType(type)) names += (names.empty() ? "\"" : " or \"") + k->name + "\"";
  return names.empty() ? "an asset of type " + detail::Demangle(type.name()) + " (no loader is registered for it)"
                       : "a " + names + " asset";
}

// Leaves the entry with either an asset or at least one error, never both and never neither;
// callers test only the asset.
void AssetDatabase::Build(const std::string& path, Entry& entry) {
  std::string bytes, why;
  if (!ReadFile(path, bytes, why)) {
    entry.errors.push_back(AssetError{path, "", why});
    return;
  }
  nlohmann::json doc;
  const nlohmann::json* docPtr = nullptr;
  // The ending is tried first, so the "kind" key is read only for files that no file kind claims.
  const AssetKind* kind = AssetLoaders::FindByExtension(path);
  if (!kind) {
    if (!EndsWithJson(path)) {
      entry.errors.push_back(AssetError{path, "", "no loader for files of this kind (JSON documents end in \".json\")"});
      return;
    }
    try {
      doc = nlohmann::json::parse(bytes, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
      entry.errors.push_back(AssetError{path, "", std::string("malformed JSON: ") + e.what()});
      return;
    }
    auto k = doc.is_object() ? doc.find("kind") : doc.end();
    // The order of the tests matters: k is dereferenced only once it is known to point at a key. A
    // non-object is reported for the whole file, a bad or absent key at "/kind".
    if (!doc.is_object() || k == doc.end() || !k->is_string()) {
      entry.errors.push_back(AssetError{path, doc.is_object() ? "/kind" : "",
                                        "expected an object with a \"kind\" string (\"template\", \"scene\", or a data kind)"});
      return;
    }
    // Finds only kinds without extensions, so a document that says "kind": "image" is unknown
    // here; the list of known kinds below leaves file kinds out too.
    kind = AssetLoaders::FindByName(k->get<std::string>());
    if (!kind) {
      std::string known;
      for (const AssetKind* a : AssetLoaders::All())
        if (a->extensions.empty()) known += (known.empty() ? "\"" : ", \"") + a->name + "\"";
      entry.errors.push_back(
          AssetError{path, "/kind", "unknown asset kind \"" + k->get<std::string>() + "\" (known kinds: " + known + ")"});
      return;
    }
    docPtr = &doc;
  }
  entry.kind = kind;
  // The context refers to locals of this call, so a loader must not keep it, or the document,
  // after returning.
  AssetLoadContext ctx{*this, path, bytes, docPtr, entry.errors};
  std::shared_ptr<void> asset = kind->load(ctx);
  // Any error fails the whole asset: nothing half-loaded is ever handed out.
  if (entry.errors.empty()) {
    if (asset)
      entry.asset = std::move(asset);
    else
      entry.errors.push_back(AssetError{path, "", "the loader failed without saying why"});
  }
}

AssetDatabase::Entry& AssetDatabase::LoadEntry(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return it->second;
  // Goes into the cache before the build, so a nested request for the same path finds it marked as
  // loading instead of starting over.
  Entry& entry = cache_[path];
  entry.loading = true;
  loading_.push_back(path);
  Build(path, entry);  // may load other files: map nodes stay where they are
  loading_.pop_back();
  entry.loading = false;
  // Reached only when the file is first built; a cached failure returns above and is not logged
  // again.
  if (logErrors_)
    for (const AssetError& e : entry.errors) Log::Error(e.Format());
  return entry;
}

std::shared_ptr<void> AssetDatabase::Load(const std::type_info& type, std::string_view path, AssetErrors* errors) {
  std::string why;
  std::string norm = NormalizePath(path, why);
  AssetErrors local;
  AssetErrors& out = errors ? *errors : local;
  if (norm.empty()) {
    out.push_back(AssetError{std::string(path), "", why});
    if (logErrors_ && !errors) Log::Error(out.back().Format());
    return nullptr;
  }
  // Passing the path as its own fromFile with an empty JSON path marks a direct request, for which
  // the file's errors are copied over as they are, without a wrapping message.
  std::shared_ptr<void> asset = LoadDependency(type, norm, norm, "", out);
  if (!asset && logErrors_ && !errors) {
    // A file that failed has had its errors logged once already; log what
    // is wrong with the request itself (a wrong kind, a cycle).
    auto it = cache_.find(norm);
    // With a wrong kind the entry does have its asset, so this is false and the mismatch is logged
    // here.
    bool fileFailed = it != cache_.end() && !it->second.asset;
    if (!fileFailed)
      for (const AssetError& e : out) Log::Error(e.Format());
  }
  return asset;
}

AssetErrors AssetDatabase::LoadAny(std::string_view path, const AssetKind** kind) {
  std::string why;
  std::string norm = NormalizePath(path, why);
  if (norm.empty()) return {AssetError{std::string(path), "", why}};
  Entry& e = LoadEntry(norm);
  // Null when the load failed before a kind was found; a bad path returns above and leaves *kind
  // untouched.
  if (kind) *kind = e.kind;
  return e.errors;
}

std::shared_ptr<void> AssetDatabase::LoadDependency(const std::type_info& type, const std::string& path,
                                                    const std::string& fromFile, const std::string& jsonPath,
                                                    AssetErrors& errors, bool nesting) {
  std::string why;
  std::string norm = NormalizePath(path, why);
  if (norm.empty()) {
    errors.push_back(AssetError{fromFile, jsonPath, why});
    return nullptr;
  }
  auto cached = cache_.find(norm);
  // Must come before LoadEntry, which would return the half-built entry as if it were finished.
  if (cached != cache_.end() && cached->second.loading) {
    std::string chain;
    bool on = false;
    // Starts the chain at the repeated file. With x, a and b loading and b naming a, it reads "a
    // -> b -> a" and leaves x out.
    for (const std::string& p : loading_) {
      if (p == norm) on = true;
      if (on) chain += p + " -> ";
    }
    chain += norm;
    errors.push_back(AssetError{fromFile, jsonPath,
                                std::string(nesting ? "cycle of nested templates: " : "cycle of asset references: ") + chain});
    return nullptr;
  }
  bool isRequest = fromFile == norm && jsonPath.empty();
  Entry& entry = LoadEntry(norm);
  if (!entry.asset) {
    if (isRequest) {
      errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    } else {
      // Quotes only the first error and counts the rest: three errors end in "(and 2 more)".
      std::string first = entry.errors.empty() ? std::string("unknown reason") : entry.errors.front().Format();
      // Missing only when the file itself is absent, not when something it names is.
      bool missing = entry.errors.size() == 1 && entry.errors.front().file == norm &&
                     entry.errors.front().jsonPath.empty() && entry.errors.front().message.starts_with("missing asset");
      errors.push_back(AssetError{fromFile, jsonPath,
                                  missing ? "missing asset \"" + norm + "\" (no such file in the content folder)"
                                          : "the asset \"" + norm + "\" failed to load: " + first +
                                                (entry.errors.size() > 1 ? " (and " + std::to_string(entry.errors.size() - 1) + " more)" : "")});
    }
    return nullptr;
  }
  // Load<T> casts the untyped pointer statically, so this exact match is what makes that cast
  // valid. The kind is set here, since Build stores it before any asset.
  if (*entry.kind->type != type) {
    errors.push_back(AssetError{fromFile, jsonPath,
                                "expected " + KindNames(type) + ", \"" + norm + "\" is a \"" + entry.kind->name + "\" asset"});
    return nullptr;
  }
  return entry.asset;
}

bool AssetDatabase::HasFile(const std::string& path) const {
  if (memoryFiles_.count(path)) return true;
  std::error_code ec;
  // The error_code overload returns false on a failed lookup instead of throwing.
  return std::filesystem::is_regular_file(std::filesystem::path(root_) / path, ec);
}

bool AssetDatabase::Defer(AssetRefBase& ref, const std::string& path, const std::string& fromFile,
                          const std::string& jsonPath) {
  std::string why;
  std::string norm = NormalizePath(path, why);
  // Returns before touching `ref`, so the caller can go on with an immediate load.
  if (norm.empty() || !HasFile(norm)) return false;
  const auto* checked = dynamic_cast<const CheckedAssetRef*>(&ref);
  // Filled before norm is moved into the reference below. It carries the reference's condition
  // along, so LoadDeferred can check the asset without the reference.
  DeferredAssetLoad::Request request{&ref.AssetType(), norm, fromFile, jsonPath, checked ? checked->Condition() : nullptr};
  ref.path = std::move(norm);
  ref.asset.reset();
  ref.deferred = std::make_shared<DeferredAssetLoad>(self_, std::move(request));
  return true;
}

std::shared_ptr<void> AssetDatabase::LoadDeferred(const DeferredAssetLoad::Request& request) {
  AssetErrors errors;
  std::shared_ptr<void> asset = LoadDependency(*request.type, request.path, request.fromFile, request.jsonPath, errors);
  std::string why;
  if (asset && request.condition && !request.condition(asset.get(), why)) {
    errors.push_back(AssetError{request.fromFile, request.jsonPath, why});
    // Drops only this result; the cache keeps the asset for references that accept it.
    asset.reset();
  }
  // The file's own errors were logged as it loaded; this names where it is used.
  if (logErrors_)
    for (const AssetError& e : errors) Log::Error(e.Format());
  return asset;
}

// On failure `ref` keeps its old path and asset, and the reason is in `errors`.
void AssetDatabase::ResolveAssetRef(AssetRefBase& ref, const std::string& path, const std::string& fromFile,
                                    const std::string& jsonPath, AssetErrors& errors) {
  if (deferLoads_ && ref.LoadsOnFirstUse() && Defer(ref, path, fromFile, jsonPath)) return;
  size_t before = errors.size();
  std::shared_ptr<void> asset = LoadDependency(ref.AssetType(), path, fromFile, jsonPath, errors);
  if (!asset) return;
  if (auto* checked = dynamic_cast<const CheckedAssetRef*>(&ref)) {
    std::string why;
    if (!checked->Accepts(asset.get(), why)) {
      errors.push_back(AssetError{fromFile, jsonPath, why});
      return;
    }
  }
  if (errors.size() != before) return;
  std::string unused;
  // Cannot fail here: LoadDependency has already normalized the same path.
  ref.path = NormalizePath(path, unused);
  ref.asset = std::move(asset);
  ref.deferred.reset();
}

}  // namespace Engine
