#pragma once
// Stage: one checkpoint of a main level — a trigger volume on the route
// (tagged "Stage"), one watcher and a short list of disguise options.
//
// Life of a stage:
//   waiting    the level has handed it the canvas, which also links it to its
//              watcher's events
//   active     the thief entered the volume: Activate() raised OnStartStage,
//              showed the picker, started the watcher's search and handed the
//              thief a StageHandler (a stage activates once)
//   ended      the watcher was put out of action or the stage failed: the
//              picker is hidden and Activate() yields nothing any more
//   failed     the watcher caught the thief: OnFail once, and the handler
//              tells the thief
//   completed  the thief ended the handler (knock-out or leaving the volume):
//              OnStageComplete(this), then OnComplete, once; a picker still
//              showing then is completed too
// Every load of a level makes fresh stages from its template.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mechanics/disguise/StageHandler.h"
#include "game/mechanics/disguise/StageObjectInfo.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/TypeCreature.h"

namespace Game::Disguise {

class IStageCanvasControll;

class Stage : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<Engine::Transform> nextStagePosition;              // where the thief walks once inside
  Engine::TemplateRef<ProcessTemplate> buttonsTemplatePrefab;    // this stage's picker
  std::vector<StageObjectInfo> stageObjects;                     // the options, in button order
  Engine::Ref<Game::Watchers::Enemy> enemy;

  Engine::Event<Stage*> OnStageComplete;  // this stage completed
  Engine::Event<> OnStartStage;           // the stage activated (unless it had ended)
  Engine::Event<> OnFail;                 // the stage failed (once)
  Engine::Event<> OnComplete;             // raised after OnStageComplete

  void VisitFields(Engine::FieldVisitor& v) override;
  // A stage that goes with its level takes its picker copy with it.
  void OnDestroyed() override;

  // True until the picker is hidden by HideButtons.
  bool IsActive() const { return _isActive; }
  // The live picker copy, or null (not yet shown, hidden, or gone).
  ProcessTemplate* ButtonSpawnTemplate() const { return buttonSpawnTemplate.Get(); }
  // The handler made at activation, or null before it.
  StageHandler* CurrentHandler() const { return stageHandler.get(); }

  // The level hands every stage the mechanic canvas (null when the canvas is
  // of another kind); the stage links itself to its watcher's events here.
  void SetCanvasControl(IStageCanvasControll* canvasControllerInterface);
  // The canvas, or null when none was handed or it is gone.
  IStageCanvasControll* CanvasControl() const;

  // The thief entered the stage's volume. Null when the stage has already
  // activated or its picker was hidden.
  std::shared_ptr<StageHandler> Activate();
  void StageComplete();
  void StageFail(Game::Watchers::TypeCreature typeCreature);
  void EndStage();
  void ReadyFailStage(Game::Watchers::TypeCreature typeCreature);
  void HideButtons();
  // Debug entry: activates the stage as if the thief had walked in.
  void Test();

 private:
  std::vector<SpriteSettings> ButtonIcons() const;
  std::vector<StageObject> Disguises() const;
  void Complain(const std::string& text) const;

  // Kept as a reference to the canvas component, so a destroyed canvas reads as null.
  Engine::Ref<Engine::Component> _canvasControllerInterface;
  Engine::Ref<ProcessTemplate> buttonSpawnTemplate;
  // The picker copy's object, kept after the picker is hidden until it is gone.
  Engine::Ref<Engine::GameObject> _pickerObject;
  std::shared_ptr<StageHandler> stageHandler;
  bool _isActive = true;
  bool _isInitialized = false;
  bool _isFailStage = false;
  bool _isEndStage = false;
};

}  // namespace Game::Disguise
