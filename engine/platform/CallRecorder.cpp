/*
 * Keeps each call twice: as text in calls_ and, when a path is set, as a JSON line appended
 * through a descriptor opened on demand. One mutex guards the path, the descriptor, the failure
 * flag and the list, so Record may run on several threads. A failed append closes the descriptor,
 * but the copy in memory is made first and stays.
 */
#include "engine/platform/CallRecorder.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine::Platform {

void CallRecorder::SetFile(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  CloseFile();
  failing_ = false;
}

CallRecorder::~CallRecorder() { CloseFile(); }

// Takes no lock itself: SetFile and Record call it with mutex_ already held, and locking again
// would deadlock.
void CallRecorder::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void CallRecorder::Record(const std::string& call, const std::vector<int>& args) {
  std::string text = call + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + std::to_string(args[i]);
  text += ")";
  std::lock_guard lock(mutex_);
  calls_.push_back(text);
  if (path_.empty()) return;
  const std::string line = nlohmann::json{{"service", service_}, {"call", call}, {"args", args}}.dump() + "\n";
  std::string error;
  if (fd_ < 0) fd_ = SafeFile::OpenForAppend(path_, error);
  bool ok = fd_ >= 0 && SafeFile::AppendTo(fd_, path_, {reinterpret_cast<const uint8_t*>(line.data()), line.size()}, error);
  if (!ok) CloseFile();  // opened again at the next call
  // One line per run of failures, not one per call.
  if (!ok && !failing_)
    Log::Warning("cannot record " + service_ + " calls: " + error + "; calls are kept in memory until it works again");
  failing_ = !ok;
}

std::vector<std::string> CallRecorder::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void CallRecorder::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace Engine::Platform
