#include "engine/platform/ServiceHub.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine::Platform {
namespace {
std::shared_ptr<IProgressManager>& installed() {
  static std::shared_ptr<IProgressManager> m = std::make_shared<LocalProgressManager>();
  return m;
}
}  // namespace

LocalProgressManager::LocalProgressManager(std::string counterFile) : counterFile_(std::move(counterFile)) {
  if (counterFile_.empty() || !std::filesystem::exists(counterFile_)) return;
  std::ifstream in(counterFile_);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.value("level", nlohmann::json()).is_number_integer() &&
      j.value("stage", nlohmann::json()).is_number_integer()) {
    level_ = j["level"].get<int>();
    stage_ = j["stage"].get<int>();
  } else {
    Log::Warning("publisher progress file \"" + counterFile_ + "\" is unreadable; counters start afresh");
  }
}

void LocalProgressManager::Persist() {
  if (counterFile_.empty()) return;
  std::string tmp = counterFile_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << nlohmann::json{{"level", level_}, {"stage", stage_}}.dump() << '\n';
    if (!out) {
      Log::Warning("cannot write the publisher progress file \"" + tmp + "\"");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, counterFile_, ec);
  if (ec) Log::Warning("cannot replace the publisher progress file: " + ec.message());
}

int LocalProgressManager::GetCurrentLevel() {
  recorder_.Record("GetCurrentLevel");
  return level_;
}

int LocalProgressManager::GetCurrentStage() {
  recorder_.Record("GetCurrentStage");
  return stage_;
}

void LocalProgressManager::StartStage(int stageNumber) {
  recorder_.Record("StartStage", {stageNumber});
  if (stageNumber >= 0) {
    stage_ = stageNumber;
    Persist();
  }
}

bool LocalProgressManager::CompleteStage(int levelSize, int score, int stageNumber) {
  recorder_.Record("CompleteStage", {levelSize, score, stageNumber});
  stage_ = (stageNumber >= 0 ? stageNumber : stage_) + 1;
  Persist();
  return true;
}

void LocalProgressManager::FailStage(int score, int stageNumber) { recorder_.Record("FailStage", {score, stageNumber}); }

void LocalProgressManager::OverrideLevel(int level) {
  recorder_.Record("OverrideLevel", {level});
  level_ = level;
  Persist();
}

void LocalProgressManager::OverrideStage(int stage) {
  recorder_.Record("OverrideStage", {stage});
  stage_ = stage;
  Persist();
}

IProgressManager& GameCore::ProgressManager() { return *installed(); }

::Engine::Platform::GameCore& ServiceHub::GameCore() {
  static Platform::GameCore core;
  return core;
}

void ServiceHub::Install(std::shared_ptr<IProgressManager> manager) {
  installed() = manager ? std::move(manager) : std::make_shared<LocalProgressManager>();
}

IProgressManager& ServiceHub::Progress() { return *installed(); }

}  // namespace Engine::Platform
