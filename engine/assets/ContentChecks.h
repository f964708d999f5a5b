#pragma once
// Checks of authoring rules that only the game knows (a stage's picker fits
// its options, a watcher can reach its patrol points), run by the content
// validator on every template it loads. The game registers them at start-up,
// so the engine runs them without knowing the game's types.
//
//   ContentChecks::Register("level rules", [](const Template& t, ContentFindings& out) { ... });
#include <functional>
#include <string>

namespace Engine {

class ContentFindings;
class Template;

class ContentChecks {
 public:
  using Check = std::function<void(const Template&, ContentFindings&)>;

  // A check registered again under the same name replaces the first.
  static void Register(const std::string& name, Check check);
  // Runs every registered check on `t`, in the order they were registered.
  static void Run(const Template& t, ContentFindings& findings);
};

}  // namespace Engine
