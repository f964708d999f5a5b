#pragma once
// GameDataFile: the file side of GameDataHandler<T>, kept out of the
// template: reading and checking the stream, keeping a bad file aside, and
// writing on the background writer.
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
    Unreadable,  // the file exists but cannot be read; `problem` says why
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    Engine::Serial::NrbfObject object;
    std::string problem;
  };

  explicit GameDataFile(std::string path);

  const std::string& Path() const { return path_; }
  // path + ".bad": where a corrupt file is kept for a developer to look at.
  static std::string BadPathOf(const std::string& path) { return path + ".bad"; }

  LoadResult Load(const Engine::Serial::NrbfClassSchema& schema) const;
  // Moves the file to BadPathOf(path), replacing an older one. Logs and
  // returns false when it cannot.
  bool KeepAsBad() const;
  // Queues `bytes` for writing on the worker; logs "{ownerName} saved!"
  // there when the write succeeded, an error when it failed.
  void Write(std::vector<uint8_t> bytes, const std::string& ownerName);
  // Blocks until the last queued write is on disk (shutdown, tests).
  void WaitUntilIdle();

 private:
  std::string path_;
  std::unique_ptr<Engine::Platform::BackgroundWriter> writer_;
};

}  // namespace Orlix::GameData::Loader
