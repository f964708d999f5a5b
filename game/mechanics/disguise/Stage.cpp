#include "game/mechanics/disguise/Stage.h"

#include "game/mechanics/disguise/IStageCanvasControll.h"

namespace Game::Disguise {

void Stage::SetCanvasControl(IStageCanvasControll* canvasControllerInterface) {
  _canvasControllerInterface = dynamic_cast<Engine::Component*>(canvasControllerInterface);
}

IStageCanvasControll* Stage::CanvasControl() const {
  return dynamic_cast<IStageCanvasControll*>(_canvasControllerInterface.Get());
}

}  // namespace Game::Disguise
