#pragma once
// A component that records every hook it receives into a shared journal, so
// tests can assert the exact order of the lifecycle.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Test {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  size_t Count(const std::string& s) const {
    size_t n = 0;
    for (auto& l : lines) n += (l == s);
    return n;
  }
  // Index of the first line equal to s, or -1.
  int IndexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

inline Journal* g_journal = nullptr;

class Probe : public Engine::Component {
 public:
  std::string label = "probe";
  void VisitFields(Engine::FieldVisitor& v) override { v.Field("label", label); }
  void OnCreated() override { Log("create"); }
  void OnEnabled() override { Log("enable"); }
  void OnFirstFrame() override { Log("first"); }
  void OnFrame() override { Log("frame"); }
  void OnPhysicsStep() override { Log("physics"); }
  void OnLateFrame() override { Log("late"); }
  void OnAppPause(bool p) override { Log(p ? "pause" : "resume"); }
  void OnDisabled() override { Log("disable"); }
  void OnDestroyed() override { Log("destroy"); }

 private:
  void Log(const char* what) {
    if (g_journal) g_journal->Add(label + ":" + what);
  }
};

}  // namespace Test
