/*
 * Serves the current progress manager and implements the local one, whose counters can live in a
 * small JSON file. GameCore and ServiceHub::Progress both read the same shared pointer, which
 * Install replaces. In the local manager a call is recorded first, then the counters may change,
 * then Persist compares them with saved_ and writes only a difference. File errors are logged as
 * warnings and the counters carry on in memory.
 */
#include "engine/platform/ServiceHub.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine::Platform {
namespace {
// Returned by reference so that Install can replace the pointer itself.
std::shared_ptr<IProgressManager>& installed() {
  static std::shared_ptr<IProgressManager> m = std::make_shared<LocalProgressManager>();
  return m;
}
}  // namespace

LocalProgressManager::LocalProgressManager(std::string counterFile) : counterFile_(std::move(counterFile)) {
  if (counterFile_.empty()) return;
  SafeFile::RemoveLeftoverTemps(counterFile_);
  // Far more than two counters need: anything larger is not ours.
  constexpr size_t kMaxBytes = 4096;
  SafeFile::ReadResult read = SafeFile::Read(counterFile_, kMaxBytes);
  if (read.status == SafeFile::ReadStatus::Missing) {
    saved_ = {level_, stage_};  // no file reads as the starting counters
    return;
  }
  nlohmann::json j;
  // The last argument turns exceptions off: bad JSON gives a discarded value, which is no object
  // and so ends in the warning below, as does a failed read.
  if (read.status == SafeFile::ReadStatus::Ok) j = nlohmann::json::parse(read.bytes, nullptr, false);
  // value() throws on anything but an object, so is_object() must come first.
  if (j.is_object() && j.value("level", nlohmann::json()).is_number_integer() &&
      j.value("stage", nlohmann::json()).is_number_integer()) {
    level_ = j["level"].get<int>();
    stage_ = j["stage"].get<int>();
    saved_ = {level_, stage_};
  } else {
    Log::Warning("publisher progress file \"" + counterFile_ + "\" is unreadable" +
                 (read.error.empty() ? "" : " (" + read.error + ")") + "; counters start afresh");
  }
}

void LocalProgressManager::Persist() {
  // A set to the values the file holds already writes nothing (each write
  // syncs the file and its folder: milliseconds on the first frame).
  if (counterFile_.empty() || saved_ == std::pair{level_, stage_}) return;
  const std::string text = nlohmann::json{{"level", level_}, {"stage", stage_}}.dump() + "\n";
  std::string error;
  if (SafeFile::WriteAtomically(counterFile_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error))
    saved_ = {level_, stage_};
  else
    Log::Warning("cannot save the publisher progress file: " + error);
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
  // A negative number keeps the current stage and writes nothing.
  if (stageNumber >= 0) {
    stage_ = stageNumber;
    Persist();
  }
}

bool LocalProgressManager::CompleteStage(int levelSize, int score, int stageNumber) {
  recorder_.Record("CompleteStage", {levelSize, score, stageNumber});
  // At stage 4, stageNumber -1 gives 5 and stageNumber 7 gives 8.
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
  // Null brings back a fresh in-memory manager with the starting counters. The old manager is
  // destroyed here unless shared elsewhere, so a reference from Progress() must not be kept across
  // an Install.
  installed() = manager ? std::move(manager) : std::make_shared<LocalProgressManager>();
}

IProgressManager& ServiceHub::Progress() { return *installed(); }

}  // namespace Engine::Platform
