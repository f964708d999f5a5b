#pragma once
// What the content checks found in one template file. Each finding names the
// object (its path from the template's root, root included) and the field
// (component type, then the field inside it: "Enemy.moveModule.speed"), and
// says what is wrong and what to do about it.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class ContentFindings {
 public:
  struct Finding {
    std::string objectPath;
    std::string field;
    std::string message;
  };

  explicit ContentFindings(std::string file) : file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  void Add(const GameObject& object, std::string field, std::string message);
  const std::vector<Finding>& List() const { return findings_; }
  // levels/Park2.json: object "Park2/Stage1", field Stage.buttonsTemplatePrefab: what is wrong
  std::string Format(const Finding& finding) const;

 private:
  std::string file_;
  std::vector<Finding> findings_;
};

}  // namespace Engine
