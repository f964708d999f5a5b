/*
 * Keeps the named checks in one list shared by the whole process, created on first use, and hands
 * a template to each of them in turn.
 */
#include "engine/assets/ContentChecks.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

std::vector<std::pair<std::string, ContentChecks::Check>>& Registered() {
  static std::vector<std::pair<std::string, ContentChecks::Check>> checks;
  return checks;
}

}  // namespace

void ContentChecks::Register(const std::string& name, Check check) {
  for (auto& [known, existing] : Registered())
    if (known == name) {
      // Replaced in place, so the check keeps its first position in the run order.
      existing = std::move(check);
      return;
    }
  Registered().emplace_back(name, std::move(check));
}

void ContentChecks::Run(const Template& t, ContentFindings& findings) {
  for (const auto& entry : Registered()) entry.second(t, findings);
}

}  // namespace Engine
