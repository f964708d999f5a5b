#pragma once
// What a loader gets: the database (to load what the file depends on), the
// file's content path and bytes, its parsed document for JSON kinds, and the
// error list to add to.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace Engine {

class AssetDatabase;

struct AssetLoadContext {
  AssetDatabase& db;
  const std::string& path;
  const std::string& bytes;
  const nlohmann::json* document;  // null for file kinds
  AssetErrors& errors;

  void Error(const std::string& jsonPath, const std::string& message) const {
    errors.push_back(AssetError{path, jsonPath, message});
  }
};

}  // namespace Engine
