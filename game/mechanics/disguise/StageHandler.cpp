#include "game/mechanics/disguise/StageHandler.h"

#include <utility>

namespace Game::Disguise {

StageHandler::StageHandler(Game::Watchers::Enemy* enemy, Engine::Transform* nextStagePosition,
                           std::vector<StageObject> stageObjects, ProcessTemplate* buttonSpawnTemplate)
    : _stageObjects(std::move(stageObjects)),
      _nextStagePosition(nextStagePosition),
      _enemyKiller(enemy),
      _picker(buttonSpawnTemplate) {
  if (buttonSpawnTemplate)
    _selectToken =
        buttonSpawnTemplate->OnSelectButton.Subscribe([this](int32_t index) { OnSelectVisual.Invoke(index); });
}

StageHandler::~StageHandler() {
  // The picker may outlive the handler (it removes itself later); it must not
  // call into a handler that is gone.
  if (ProcessTemplate* picker = _picker.Get()) picker->OnSelectButton.Unsubscribe(_selectToken);
}

void StageHandler::EndStage() {
  if (_isEndStage) return;
  _isEndStage = true;
  OnEndStage.Invoke();
}

void StageHandler::SetFailStage(Game::Watchers::TypeCreature typeCreature) { OnFailStage.Invoke(typeCreature); }

void StageHandler::SetFoundPlayer(Game::Watchers::TypeCreature typeCreature) { OnFoundPlayer.Invoke(typeCreature); }

}  // namespace Game::Disguise
