#pragma once
// The publisher services layer, as far as the game uses it: the progress
// manager reached through ServiceHub::GameCore().ProgressManager(). The real
// layer is supplied from outside; LocalProgressManager stands in for it here,
// keeps its level and stage counters in a small file in the data folder and
// records every call (CallRecorder).
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class IProgressManager {
 public:
  virtual ~IProgressManager() = default;
  virtual int GetCurrentLevel() = 0;
  virtual int GetCurrentStage() = 0;
  // stageNumber -1: the current stage.
  virtual void StartStage(int stageNumber) = 0;
  // score -1: none; stageNumber -1: the current stage.
  virtual bool CompleteStage(int levelSize, int score, int stageNumber) = 0;
  virtual void FailStage(int score, int stageNumber) = 0;
  virtual void OverrideLevel(int level) = 0;
  virtual void OverrideStage(int stage) = 0;
};

// Counters start at level 1, stage 0. StartStage and FailStage keep the stage;
// CompleteStage moves the stage on by one. With a file path, the counters are
// read at construction and written (atomically) after each change.
class LocalProgressManager final : public IProgressManager {
 public:
  explicit LocalProgressManager(std::string counterFile = {});

  int GetCurrentLevel() override;
  int GetCurrentStage() override;
  void StartStage(int stageNumber) override;
  bool CompleteStage(int levelSize, int score, int stageNumber) override;
  void FailStage(int score, int stageNumber) override;
  void OverrideLevel(int level) override;
  void OverrideStage(int stage) override;

  CallRecorder& Recorder() { return recorder_; }

 private:
  void Persist();
  std::string counterFile_;
  int level_ = 1;
  int stage_ = 0;
  // What the file holds as far as this run knows (nothing known: an
  // unreadable file or a failed write is written at the next set).
  std::optional<std::pair<int, int>> saved_;
  CallRecorder recorder_{"progress"};
};

class GameCore {
 public:
  IProgressManager& ProgressManager();
};

class ServiceHub {
 public:
  static ::Engine::Platform::GameCore& GameCore();
  // Installs the progress manager the game talks to (process-wide). Until one
  // is installed, an in-memory LocalProgressManager answers.
  static void Install(std::shared_ptr<IProgressManager> manager);
  static IProgressManager& Progress();
};

}  // namespace Engine::Platform
