#pragma once
// Registers the trigger area's component for authoring data.
namespace Game::TriggerArea {
void RegisterTriggerTypes();
}
