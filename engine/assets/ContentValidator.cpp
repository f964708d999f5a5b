#include "engine/assets/ContentValidator.h"

#include <algorithm>
#include <set>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentChecks.h"
#include "engine/assets/ContentFindings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"

namespace Engine {
namespace {

constexpr const char* kStartScene = "scenes/Main.json";

// Warns about scene references of the loaded templates that the start-up
// scene cannot satisfy. Each reference once, where it is written.
size_t CheckSceneRefs(AssetDatabase& db, const std::vector<std::string>& files, std::ostream& out) {
  std::shared_ptr<SceneAsset> start = db.Load<SceneAsset>(kStartScene);
  if (!start) return 0;
  std::set<std::string> seen;
  size_t warnings = 0;
  for (const std::string& f : files) {
    const AssetKind* kind = nullptr;
    if (!db.LoadAny(f, &kind).empty() || !kind || *kind->type != typeid(Template)) continue;
    for (const SceneRef* ref : db.Load<Template>(f)->GetSceneRefs().List()) {
      if (!seen.insert(ref->file + ":" + ref->jsonPath).second) continue;
      GameObject* target = start->Objects().Find(ref->scenePath);
      const TypeInfo* type = ref->componentType.empty() ? nullptr : TypeRegistry::Find(ref->componentType);
      if (target && (!type || target->GetComponent(*type))) continue;
      out << "warning: " << ref->file << ":" << ref->jsonPath << ": the start-up scene " << kStartScene << " has no "
          << (target ? ref->componentType + " on \"" : "object \"") << ref->scenePath
          << "\" (fine if the game creates it before instantiating this template)\n";
      ++warnings;
    }
  }
  return warnings;
}

// Runs the game's registered content checks on every template that loaded
// and prints what they found; each finding is an error.
size_t CheckContentRules(AssetDatabase& db, const std::vector<std::string>& files, std::ostream& out) {
  size_t errors = 0;
  for (const std::string& f : files) {
    const AssetKind* kind = nullptr;
    if (!db.LoadAny(f, &kind).empty() || !kind || *kind->type != typeid(Template)) continue;
    ContentFindings findings(f);
    ContentChecks::Run(*db.Load<Template>(f), findings);
    for (const ContentFindings::Finding& finding : findings.List()) out << findings.Format(finding) << "\n";
    errors += findings.List().size();
  }
  return errors;
}

// Every start plays the start-up scene: an error when it is absent or is
// not a scene. (A start-up scene that fails to load has had its errors
// printed with the other files.)
size_t CheckStartScene(AssetDatabase& db, const std::vector<std::string>& files, std::ostream& out) {
  if (!std::binary_search(files.begin(), files.end(), std::string(kStartScene))) {
    out << AssetError{kStartScene, "", "missing asset: the start-up scene, which every start plays, is not in the content folder"}
               .Format()
        << "\n";
    return 1;
  }
  if (!db.LoadAny(kStartScene).empty()) return 0;
  AssetErrors errors;
  if (db.Load(typeid(SceneAsset), kStartScene, &errors)) return 0;
  for (const AssetError& e : errors) out << e.Format() << "\n";
  return errors.size();
}

}  // namespace

size_t ContentValidator::Run(const std::string& contentFolder, std::ostream& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(contentFolder, ec)) {
    out << contentFolder << ": not a content folder\n";
    return 1;
  }
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(contentFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), contentFolder, ec).generic_string();
    if (!ec && AssetDatabase::IsAssetFile(rel)) files.push_back(rel);
  }
  if (ec) out << contentFolder << ": cannot list every file: " << ec.message() << "\n";
  std::sort(files.begin(), files.end());

  AssetDatabase db(contentFolder);
  db.SetLogErrors(false);
  db.SetDeferLoads(false);  // every reference loads with its file, so its errors are found here
  size_t errors = ec ? 1 : 0;
  for (const std::string& f : files)
    for (const AssetError& e : db.LoadAny(f)) {
      out << e.Format() << "\n";
      ++errors;
    }
  errors += CheckStartScene(db, files, out);
  errors += CheckContentRules(db, files, out);
  size_t warnings = CheckSceneRefs(db, files, out);
  out << "content " << contentFolder << ": " << files.size() << " files checked, " << errors
      << (errors == 1 ? " error" : " errors");
  if (warnings) out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
  out << "\n";
  return errors;
}

}  // namespace Engine
