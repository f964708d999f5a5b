#pragma once
// One problem found in a content file: which file, where in it (a JSON
// pointer such as "/children/2/components/0/fields/speed", empty for the
// whole file) and what was expected.
#include <string>
#include <vector>

namespace Engine {

struct AssetError {
  std::string file;      // content path, e.g. "templates/Enemy.json"
  std::string jsonPath;  // JSON pointer into the file
  std::string message;

  // "templates/Enemy.json:/children/2/fields/speed: expected a number, found a string"
  std::string Format() const { return file + ":" + (jsonPath.empty() ? "/" : jsonPath) + ": " + message; }
};

using AssetErrors = std::vector<AssetError>;

}  // namespace Engine
