#pragma once
// The bonus mechanic's components and the methods its content names.
namespace Game::Bonus {
void RegisterBonusTypes();
}
