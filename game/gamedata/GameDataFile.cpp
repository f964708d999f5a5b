/*
 * Loads, sets aside and writes one data file. Load turns each read outcome into a status that the
 * handler acts on, and decodes the bytes against the schema only when the read succeeded. Write
 * hands the bytes to the background writer, and their answers are logged later from AnswerSaves,
 * Flush or WaitUntilIdle. The lagging flag, shared by those three, keeps one slow write from
 * stalling frame after frame.
 */
#include "game/gamedata/GameDataFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/serial/NrbfReader.h"
#include "game/common/DebugX.h"

namespace Orlix::GameData::Loader {

using Engine::Platform::SafeFile;

GameDataFile::GameDataFile(std::string path)
    : path_(std::move(path)), writer_(std::make_unique<Engine::Platform::BackgroundWriter>(path_)) {
  // What an earlier run killed mid-save left beside the file.
  SafeFile::RemoveLeftoverTemps(path_);
}

GameDataFile::LoadResult GameDataFile::Load(const Engine::Serial::NrbfClassSchema& schema) const {
  LoadResult result;
  SafeFile::ReadResult read = SafeFile::Read(path_, MaxFileBytes);
  switch (read.status) {
    case SafeFile::ReadStatus::Missing: result.status = LoadStatus::Missing; return result;
    case SafeFile::ReadStatus::NotAFile:
      result.status = LoadStatus::NotAFile;
      result.problem = read.error;
      return result;
    case SafeFile::ReadStatus::Failed:
      result.status = LoadStatus::Unreadable;
      result.problem = read.error;
      result.permissionDenied = read.errorNumber == EACCES || read.errorNumber == EPERM;
      return result;
    // An oversized file counts as corrupt, so the handler moves it aside and writes the defaults;
    // NotAFile and Unreadable leave what is on disk untouched.
    case SafeFile::ReadStatus::TooLarge:
      result.status = LoadStatus::Corrupt;
      result.problem = read.error;
      return result;
    case SafeFile::ReadStatus::Ok: break;
  }
  // Only the handler's own class is allowed: a file holding any other class
  // is as unusable as a damaged one.
  Engine::Serial::NrbfReadResult decoded = Engine::Serial::NrbfReader::Read(read.bytes, {&schema, 1});
  if (!decoded.Ok()) {
    result.status = LoadStatus::Corrupt;
    result.problem = decoded.Describe();
    return result;
  }
  result.status = LoadStatus::Ok;
  // Moved out only after Ok() has passed; the decoded result is not used again.
  result.object = std::move(*decoded.object);
  return result;
}

bool GameDataFile::KeepAsBad() const {
  const std::string bad = BadPathOf(path_);
  if (std::rename(path_.c_str(), bad.c_str()) == 0) return true;
  Engine::Log::Error("cannot keep \"" + path_ + "\" as \"" + bad + "\": " + std::strerror(errno));
  return false;
}

void GameDataFile::Write(std::vector<uint8_t> bytes, const std::string& ownerName) {
  // The answer may run after this object is gone (at the writer's
  // destruction): it captures copies only.
  writer_->Submit(std::move(bytes), [ownerName, path = path_](bool ok, const std::string& error) {
    if (ok)
      DebugX::ColorMessage(ownerName + " saved!", Engine::Color::Yellow());
    else
      Engine::Log::Error(ownerName + " could not save \"" + path + "\" (" + error + ")");
  });
}

void GameDataFile::AnswerSaves() {
  // Taken before waiting, so the wait covers the requests made up to this point and has a fixed
  // end.
  const uint64_t due = writer_->LastTicket();
  // Once a write has outlasted the wait, do not stall every frame on it.
  bool caughtUp = writer_->Answer(due, lagging_ ? std::chrono::milliseconds(0) : kAnswerWait);
  if (!caughtUp && !lagging_)
    Engine::Log::Warning("still writing \"" + path_ + "\" after " + std::to_string(kAnswerWait.count()) +
                         " ms; the game carries on and reports the save when it ends");
  lagging_ = !caughtUp;
}

bool GameDataFile::Flush() {
  // Uses the full wait even when lagging_ is already set. Storing the outcome means that, after a
  // timeout here, the next AnswerSaves neither waits nor warns a second time.
  lagging_ = !writer_->Answer(writer_->LastTicket(), kAnswerWait);
  if (lagging_)
    Engine::Log::Warning("still writing \"" + path_ + "\" after " + std::to_string(kAnswerWait.count()) +
                         " ms while going to the background; it finishes on its own");
  return !lagging_;
}

void GameDataFile::WaitUntilIdle() {
  writer_->WaitUntilIdle();
  // Nothing is left unanswered now, so the next AnswerSaves may use its full wait again.
  lagging_ = false;
}

}  // namespace Orlix::GameData::Loader
