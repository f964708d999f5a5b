#pragma once
// Test helpers for content errors: whether a list holds the error expected
// at a JSON pointer, and the whole list written out for a failure message.
#include <string>

#include "engine/assets/AssetError.h"

namespace TestSupport {

// True when an error at `jsonPath` has `message` somewhere in its text.
inline bool HasErrorAt(const Engine::AssetErrors& errors, const std::string& jsonPath, const std::string& message) {
  for (const auto& e : errors)
    if (e.jsonPath == jsonPath && e.message.find(message) != std::string::npos) return true;
  return false;
}

// Every error on its own indented line, for the message of a failed check.
inline std::string Listed(const Engine::AssetErrors& errors) {
  std::string all;
  for (const auto& e : errors) all += "\n  " + e.Format();
  return all;
}

}  // namespace TestSupport
