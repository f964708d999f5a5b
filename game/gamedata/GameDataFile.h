#pragma once
// GameDataFile: the file side of GameDataHandler<T>, kept out of the
// template: reading and checking the stream, keeping a bad file aside, and
// writing on the background writer. Every save is answered (its "saved!" line
// or its error) on the main thread, in AnswerSaves or WaitUntilIdle, never
// on the worker: the log of a run then does not depend on the disk's speed.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/BackgroundWriter.h"
#include "engine/serial/NrbfTypes.h"

namespace Orlix::GameData::Loader {

class GameDataFile {
 public:
  // A data file larger than this is not read (it cannot be one of ours).
  static constexpr size_t MaxFileBytes = 64 * 1024;

  enum class LoadStatus : int32_t {
    Ok,          // `object` holds a checked object of the schema class
    Missing,     // no file
    Corrupt,     // the file is not a stream of the schema class; `problem` says why
    NotAFile,    // a folder, a pipe, a device or a link stands in its place; `problem` says which
    Unreadable,  // the file exists but cannot be read; `problem` says why
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    Engine::Serial::NrbfObject object;
    std::string problem;
    bool permissionDenied = false;  // for Unreadable: the file's permissions are the reason
  };

  explicit GameDataFile(std::string path);

  const std::string& Path() const { return path_; }
  // path + ".bad": where a corrupt file is kept for a developer to look at.
  static std::string BadPathOf(const std::string& path) { return path + ".bad"; }

  LoadResult Load(const Engine::Serial::NrbfClassSchema& schema) const;
  // Moves the file to BadPathOf(path), replacing an older one. Logs and
  // returns false when it cannot.
  bool KeepAsBad() const;
  // Queues `bytes` for writing on the worker. When the write that covers this
  // request is done, its answer logs "{ownerName} saved!" or the error.
  void Write(std::vector<uint8_t> bytes, const std::string& ownerName);
  // The frame's fixed point for answers (main thread): answers every request
  // made before it, waiting for their write at most kAnswerWait. A write
  // slower than that is answered at the first point after it ends, with a
  // warning logged once.
  void AnswerSaves();
  // Blocks until the last queued write is on disk and answers it (shutdown, tests).
  void WaitUntilIdle();
  // Waits at most kAnswerWait for every write queued so far and answers it,
  // however long earlier writes lagged (the app going to the background).
  // False, with a warning, when a write is still running after that.
  bool Flush();

  static constexpr std::chrono::milliseconds kAnswerWait{2000};

 private:
  std::string path_;
  std::unique_ptr<Engine::Platform::BackgroundWriter> writer_;
  bool lagging_ = false;  // a write outlasted kAnswerWait and is still unanswered
};

}  // namespace Orlix::GameData::Loader
