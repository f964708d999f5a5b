#pragma once
// IStageCanvasControll: what a stage needs from the mechanic's canvas — a
// disguise picker of its own, created under the canvas's picker row and
// initialised with the stage's icons.
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace Game::Disguise {

class IStageCanvasControll {
 public:
  // A copy of `templatePrefab` under the canvas's picker parent with
  // Init(buttonIcons) called on its picker, or null when the template is
  // missing. The picker type is the template's root component (any type with
  // an Init taking the icons), so the canvas does not depend on it.
  template <class Picker, class Icons>
  Picker* GetProgressController(const Engine::TemplateRef<Picker>& templatePrefab, const Icons& buttonIcons) {
    Engine::GameObject* copy = SpawnPicker(templatePrefab.Get());
    Picker* picker = copy ? copy->GetComponent<Picker>() : nullptr;
    if (picker) picker->Init(buttonIcons);
    return picker;
  }

 protected:
  virtual ~IStageCanvasControll() = default;
  // Instantiates the picker template under the picker parent.
  virtual Engine::GameObject* SpawnPicker(const Engine::Template* templatePrefab) = 0;
};

}  // namespace Game::Disguise
