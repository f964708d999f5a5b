#pragma once
// Loads every asset file of a content folder (every ".json" and every file
// of a registered file kind, in all sub-folders) and prints every error, one
// per line, as "file:/json/pointer: message", then a summary line.
// Other files (README.md) are skipped. Register every component type, asset
// kind and bound method first. A folder without the start-up scene
// (scenes/Main.json, which every start plays) is an error.
//
// Every template that loads is then given to the checks the game registered
// (ContentChecks); each finding they make is an error.
//
// Scene references of templates are also looked up in the start-up scene
// (scenes/Main.json); one it lacks is printed as a warning only, since the
// game may create that object before it instantiates the template.
#include <ostream>
#include <string>

namespace Engine {

class ContentValidator {
 public:
  // Returns the number of errors found (0: the content is valid).
  static size_t Run(const std::string& contentFolder, std::ostream& out);
};

}  // namespace Engine
