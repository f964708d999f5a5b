#pragma once
// StageHandler: what a stage hands the thief when it activates. Through it the
// thief learns of disguise choices (OnSelectVisual: a button index, which is
// the index into StageObjects, or -1 for the human form), of being found, of
// the stage failing, and it ends the stage (EndStage) when it puts the
// watcher out of action or leaves the stage's volume.
//
// Held by its stage (shared with the thief while it is inside the stage). It
// forwards its picker's selections for as long as both live.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mechanics/disguise/StageObject.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/TypeCreature.h"

namespace Game::Disguise {

class StageHandler {
 public:
  Engine::Event<> OnEndStage;                                 // once, when the handler ends
  Engine::Event<int32_t> OnSelectVisual;                      // the picker's selection, -1 for none
  Engine::Event<Game::Watchers::TypeCreature> OnFoundPlayer;  // the watcher has found the thief
  Engine::Event<Game::Watchers::TypeCreature> OnFailStage;    // the stage failed

  // `buttonSpawnTemplate` may be null (no picker could be shown): then no
  // selection ever arrives.
  StageHandler(Game::Watchers::Enemy* enemy, Engine::Transform* nextStagePosition,
               std::vector<StageObject> stageObjects, ProcessTemplate* buttonSpawnTemplate);
  ~StageHandler();
  StageHandler(const StageHandler&) = delete;
  StageHandler& operator=(const StageHandler&) = delete;

  const std::vector<StageObject>& StageObjects() const { return _stageObjects; }
  Engine::Transform* NextStagePosition() const { return _nextStagePosition.Get(); }
  Game::Watchers::Enemy* EnemyKiller() const { return _enemyKiller.Get(); }
  bool IsEndStage() const { return _isEndStage; }

  // Ends the handler once; later calls do nothing.
  void EndStage();
  void SetFailStage(Game::Watchers::TypeCreature typeCreature);
  void SetFoundPlayer(Game::Watchers::TypeCreature typeCreature);

 private:
  std::vector<StageObject> _stageObjects;
  Engine::Ref<Engine::Transform> _nextStagePosition;
  Engine::Ref<Game::Watchers::Enemy> _enemyKiller;
  bool _isEndStage = false;
  // The forwarder on the picker, dropped with the handler.
  Engine::Ref<ProcessTemplate> _picker;
  Engine::EventToken _selectToken = 0;
};

}  // namespace Game::Disguise
