#pragma once
// BaseTriggerAreaModule: one part of what a trigger area does, a small
// authoring record embedded in the area. The area initialises its selected
// modules on its first frame, then passes on the player's entries and exits.
#include "engine/core/Reflection.h"
#include "game/mechanics/triggers/TriggerAreaFunctional.h"
#include "game/mechanics/triggers/TriggerAreaInformation.h"

namespace Engine {
class GameObject;
class Object;
}  // namespace Engine

namespace Game::TriggerArea::Modules {

class BaseTriggerAreaModule {
 public:
  virtual ~BaseTriggerAreaModule() = default;

  bool IsActive() const { return isActive_; }

  // Lets a module fill its fields from the area's object; none needs it yet.
  virtual void AutoInut(Engine::GameObject& go) { (void)go; }
  virtual void OnInit() = 0;
  virtual void OnPlayerEnter() = 0;
  virtual void OnPlayerExit() = 0;
  virtual InfoStruct::TriggerAreaInformation GetModuleInfo() = 0;
  virtual TriggerAreaFunctional GetFunctional() const = 0;

  // The object whose lifetime bounds the module's callbacks and tweens (its
  // area); null outside an area.
  void SetOwner(const Engine::Object* owner) { owner_ = owner; }

 protected:
  BaseTriggerAreaModule() = default;
  BaseTriggerAreaModule(const BaseTriggerAreaModule&) = default;
  BaseTriggerAreaModule& operator=(const BaseTriggerAreaModule&) = default;

  bool isActive_ = false;
  InfoStruct::TriggerAreaInformation information;
  const Engine::Object* owner_ = nullptr;
};

}  // namespace Game::TriggerArea::Modules
