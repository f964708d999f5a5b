#pragma once
// CallRecorder: what the local stand-ins for outside services (publisher
// layer, social SDK, haptic plug-in) use to keep a record of every call: in
// memory for tests, and as one JSON line per call appended to a file in the
// data folder (set a file to turn that on). The file is kept open (a haptic
// tap can come every frame) and written as SafeFile::Append writes: a pipe or
// a link in the file's place is refused, a full disk leaves whole lines only.
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Platform {

class CallRecorder {
 public:
  // `service` names the writer in each line ("progress", "social", "haptics").
  explicit CallRecorder(std::string service) : service_(std::move(service)) {}
  ~CallRecorder();
  CallRecorder(const CallRecorder&) = delete;
  CallRecorder& operator=(const CallRecorder&) = delete;

  // Appends to `path` from now on; empty turns file output off.
  void SetFile(std::string path);
  // Records `call` with its integer arguments: Calls() gets "Name(a, b)".
  void Record(const std::string& call, const std::vector<int>& args = {});

  std::vector<std::string> Calls() const;
  void Clear();

 private:
  std::string service_;
  std::string path_;
  void CloseFile();

  int fd_ = -1;           // the open record file, or -1 (opened at the next call)
  bool failing_ = false;  // the last append failed (and said so)
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace Engine::Platform
