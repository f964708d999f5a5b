#pragma once
// Stage: one checkpoint of a main level. So far it carries what the level
// wires to — the canvas it is handed and its four events; its activation,
// picker, watcher and handler come with the stage logic itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Game::Disguise {

class IStageCanvasControll;

class Stage : public Engine::Component {
 public:
  Engine::Event<Stage*> OnStageComplete;  // this stage completed
  Engine::Event<> OnStartStage;           // the stage activated (unless it had ended)
  Engine::Event<> OnFail;                 // the stage failed (once)
  Engine::Event<> OnComplete;             // raised after OnStageComplete

  // The level hands every stage the mechanic canvas (null when the canvas is
  // of another kind).
  void SetCanvasControl(IStageCanvasControll* canvasControllerInterface);
  // The canvas, or null when none was handed or it is gone.
  IStageCanvasControll* CanvasControl() const;

 private:
  // Kept as a reference to the canvas component, so a destroyed canvas reads as null.
  Engine::Ref<Engine::Component> _canvasControllerInterface;
};

}  // namespace Game::Disguise
