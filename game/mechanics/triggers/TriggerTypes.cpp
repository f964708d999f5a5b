/*
 * Registers the TriggerArea component with the engine under the name "TriggerArea".
 */
#include "game/mechanics/triggers/TriggerTypes.h"

#include "engine/core/Component.h"
#include "game/mechanics/triggers/TriggerArea.h"

namespace Game::TriggerArea {

void RegisterTriggerTypes() { Engine::RegisterType<TriggerArea>("TriggerArea"); }

}  // namespace Game::TriggerArea
