#pragma once
// CallRecorder: what the local stand-ins for outside services (publisher
// layer, social SDK, haptic plug-in) use to keep a record of every call: in
// memory for tests, and as one JSON line per call appended to a file in the
// data folder (set a file to turn that on).
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Platform {

class CallRecorder {
 public:
  // `service` names the writer in each line ("progress", "social", "haptics").
  explicit CallRecorder(std::string service) : service_(std::move(service)) {}

  // Appends to `path` from now on; empty turns file output off.
  void SetFile(std::string path);
  // Records `call` with its integer arguments: Calls() gets "Name(a, b)".
  void Record(const std::string& call, const std::vector<int>& args = {});

  std::vector<std::string> Calls() const;
  void Clear();

 private:
  std::string service_;
  std::string path_;
  std::ofstream file_;  // kept open: a haptic tap can come every frame
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace Engine::Platform
