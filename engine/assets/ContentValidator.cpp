#include "engine/assets/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/assets/AssetDatabase.h"

namespace Engine {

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
  size_t errors = ec ? 1 : 0;
  for (const std::string& f : files)
    for (const AssetError& e : db.LoadAny(f)) {
      out << e.Format() << "\n";
      ++errors;
    }
  out << "content " << contentFolder << ": " << files.size() << " files checked, " << errors
      << (errors == 1 ? " error" : " errors") << "\n";
  return errors;
}

}  // namespace Engine
