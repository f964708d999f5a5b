/*
 * Registers the bonus components under the string names their content uses, and one click handler
 * by name. The visual and turning modules are absent because they are plain classes held by value,
 * whose fields are visited through their owning components.
 */
#include "game/mechanics/bonus/BonusTypes.h"

#include "engine/assets/MethodRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "game/mechanics/bonus/BonusMechanic.h"
#include "game/mechanics/bonus/BonusMechanicCanves.h"
#include "game/mechanics/bonus/Enemy_Bonus.h"
#include "game/mechanics/bonus/HitButton_Bonus.h"
#include "game/mechanics/bonus/Level_Bonus.h"
#include "game/mechanics/bonus/Player_Bonus.h"
#include "game/mechanics/bonus/Stage_Bonus.h"
#include "game/mechanics/bonus/TriggerModule_Bonus.h"

namespace Game::Bonus {

void RegisterBonusTypes() {
  using Engine::RegisterType;
  RegisterType<BonusMechanic>("BonusMechanic");
  RegisterType<BonusMechanicCanves>("BonusMechanicCanves");
  RegisterType<HitButton_Bonus>("HitButton_Bonus");
  RegisterType<Level_Bonus>("Level_Bonus");
  RegisterType<Stage_Bonus>("Stage_Bonus");
  RegisterType<Player_Bonus>("Player_Bonus");
  RegisterType<TriggerModule_Bonus>("TriggerModule_Bonus");
  RegisterType<Enemy_Bonus>("Enemy_Bonus");
  // The interface button finds its handler by this pair of strings, so renaming either one breaks
  // content that still uses the old name.
  Engine::MethodRegistry::Register<HitButton_Bonus>("HitButton_Bonus", "Button_Click", &HitButton_Bonus::Button_Click);
}

}  // namespace Game::Bonus
