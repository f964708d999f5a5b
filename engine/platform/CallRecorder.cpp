#include "engine/platform/CallRecorder.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace Engine::Platform {

void CallRecorder::SetFile(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  file_.close();
  file_.clear();
}

void CallRecorder::Record(const std::string& call, const std::vector<int>& args) {
  std::string text = call + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + std::to_string(args[i]);
  text += ")";
  std::lock_guard lock(mutex_);
  calls_.push_back(text);
  if (path_.empty()) return;
  nlohmann::json line = {{"service", service_}, {"call", call}, {"args", args}};
  if (!file_.is_open()) file_.open(path_, std::ios::app);
  // Each line is flushed whole, so a killed game leaves whole lines.
  if (file_ << line.dump() << '\n' << std::flush) return;
  file_.close();  // try again at the next call
  file_.clear();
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
