/*
 * Fills the engine's registries with what content may name: component types, record assets,
 * callable methods and the level content rules. RegisterAllTypes runs the engine modules'
 * registrations and then RegisterGameTypes, which lists some classes itself and hands others to
 * subsystem functions. Nothing is kept here; the results live in the registries, so this code must
 * run before content that uses these names is loaded. The strings are what content refers to, so
 * changing one means changing the content that uses it.
 */
#include "game/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/CoreTypes.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/LevelContentCheck.h"
#include "game/analytics/Analytics.h"
#include "game/common/ScreenMessageController.h"
#include "game/controls/ControlTypes.h"
#include "game/flow/GlobalGameController.h"
#include "game/flow/LevelGroup.h"
#include "game/flow/MechanicGroup.h"
#include "game/gamedata/DataLoader.h"
#include "game/haptics/TapticController.h"
#include "game/mechanics/bonus/BonusTypes.h"
#include "game/mechanics/bonus/destroy/DestroyTypes.h"
#include "game/mechanics/disguise/DisguiseTypes.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"
#include "game/mechanics/disguise/picker/TemplateButton.h"
#include "game/mechanics/triggers/TriggerTypes.h"
#include "game/mechanics/tutorial/SelectSkinScreen.h"
#include "game/mechanics/tutorial/TutorialCanvas.h"
#include "game/mechanics/tutorial/TutorialEnemy.h"
#include "game/mechanics/tutorial/TutorialLevel.h"
#include "game/mechanics/tutorial/TutorialMechanic.h"
#include "game/mechanics/tutorial/TutorialPlayerController.h"
#include "game/mechanics/tutorial/TutorialStage.h"
#include "game/mechanics/tutorial/TutorialTriggerModule.h"
#include "game/metagame/PlayerMoneyController.h"
#include "game/metagame/PlayerMoneyVisual.h"
#include "game/metagame/PlayerMoneyVisual_3D.h"
#include "game/sound/SoundTypes.h"
#include "game/ui/AnimationButton.h"
#include "game/ui/GlobalCanvasController.h"
#include "game/ui/HandUI.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/LevelProgressShowcase.h"
#include "game/ui/Loading.h"
#include "game/ui/LoseScreenUI.h"
#include "game/ui/Orlix_CheckBox.h"
#include "game/ui/SettingController.h"
#include "game/ui/StartScreenUI.h"
#include "game/ui/TapArea.h"
#include "game/ui/WinScreenUI.h"
#include "game/watchers/Enemy.h"
#include "game/watchers/EnemyTriggerModule.h"
#include "game/watchers/ExitDoor.h"
#include "game/watchers/SearchTypes.h"

namespace Game {
namespace {
// Methods of the interface shell that buttons' click lists may call.
void RegisterShellMethods() {
  using Engine::MethodRegistry;
  using UI::Screen::WinScreenUI;
  using UI::UIElements::Buttons::AnimationButton;
  // The compiler checks the member pointer but not the two strings. After a method is renamed in
  // C++, its old string still works for content once the pointer is updated, while a changed
  // string no longer matches click lists that use the old one.
  MethodRegistry::Register<WinScreenUI>("WinScreenUI", "ButtonClick", &WinScreenUI::ButtonClick);
  MethodRegistry::Register<WinScreenUI>("WinScreenUI", "NextIteration", &WinScreenUI::NextIteration);
  MethodRegistry::Register<AnimationButton>("AnimationButton", "SetButtonActive", &AnimationButton::SetButtonActive);
  MethodRegistry::Register<HandUI>("HandUI", "EnableHand", &HandUI::EnableHand);
  MethodRegistry::Register<HandUI>("HandUI", "DisableHand", &HandUI::DisableHand);
  // Namespaces are left out of the strings: UI::Indicator::Loading is plain "Loading". A second
  // class called Loading in another namespace would need a different string to be told apart.
  MethodRegistry::Register<UI::Indicator::Loading>("Loading", "KillAnimation", &UI::Indicator::Loading::KillAnimation);
  using UI::Control::Setting::SettingController;
  MethodRegistry::Register<SettingController>("SettingController", "Show", &SettingController::Show);
  MethodRegistry::Register<SettingController>("SettingController", "Hide", &SettingController::Hide);
  MethodRegistry::Register<SettingController>("SettingController", "Deactivate", &SettingController::Deactivate);
}
}  // namespace

// Works through component types, then record assets and methods, with the content check last. It
// covers the game alone, so content that also uses engine components needs RegisterAllTypes.
void RegisterGameTypes() {
  using Engine::RegisterType;
  // Each subsystem adds its components and data assets here as it arrives.
  RegisterType<Orlix::Analytic::Analytics>("Analytics");
  RegisterType<Orlix::GameData::Loader::DataLoader>("DataLoader");
  RegisterType<GlobalGameController>("GlobalGameController");
  RegisterType<TapticControl::TapticController>("TapticController");
  RegisterType<Tutorial::TutorialMechanic>("TutorialMechanic");
  RegisterType<Tutorial::TutorialCanvas>("TutorialCanvas");
  RegisterType<Tutorial::SelectSkinScreen>("SelectSkinScreen");
  RegisterType<Tutorial::TutorialLevel>("TutorialLevel");
  RegisterType<Tutorial::TutorialStage>("TutorialStage");
  RegisterType<Tutorial::TutorialPlayerController>("TutorialPlayerController");
  RegisterType<Tutorial::TutorialTriggerModule>("TutorialTriggerModule");
  RegisterType<Tutorial::TutorialEnemy>("TutorialEnemy");
  RegisterType<UI::GlobalCanvasController>("GlobalCanvasController");
  RegisterType<UI::Screen::StartScreenUI>("StartScreenUI");
  RegisterType<UI::Screen::WinScreenUI>("WinScreenUI");
  RegisterType<UI::Screen::LoseScreenUI>("LoseScreenUI");
  // Calls like this one hand over to a subsystem's own list, so a type that is absent from this
  // function may still be registered through one of them; look there before adding a line here.
  Disguise::RegisterDisguiseTypes();
  Bonus::RegisterBonusTypes();
  FreakObjects::RegisterDestroyTypes();
  RegisterType<Watchers::Enemy>("Enemy");
  RegisterType<Watchers::EnemyTriggerModule>("EnemyTriggerModule");
  RegisterType<Watchers::ExitDoor>("ExitDoor");
  Watchers::RegisterSearchTypes();
  TriggerArea::RegisterTriggerTypes();
  Audio::RegisterSoundTypes();
  RegisterType<UI::UIElements::Buttons::AnimationButton>("AnimationButton");
  RegisterType<UI::UIElements::Buttons::Orlix_CheckBox>("Orlix_CheckBox");
  RegisterType<UI::Control::Setting::SettingController>("SettingController");
  RegisterType<Disguise::ProcessTemplate>("ProcessTemplate");
  RegisterType<Disguise::TemplateButton>("TemplateButton");
  RegisterType<TapArea>("TapArea");
  RegisterType<HandUI>("HandUI");
  RegisterType<UI::Indicator::Loading>("Loading");
  RegisterType<UI::UIElements::Progress::LevelIcon>("LevelIcon");
  RegisterType<UI::UIElements::Progress::LevelProgress>("LevelProgress");
  RegisterType<UI::UIElements::Progress::LevelProgressShowcase>("LevelProgressShowcase");
  RegisterType<Orlix::Screen::ScreenMessageController>("ScreenMessageController");
  RegisterType<Metagame::PlayerMoneyController>("PlayerMoneyController");
  RegisterType<Metagame::PlayerMoneyVisual>("PlayerMoneyVisual");
  RegisterType<PlayerMoneyVisual_3D>("PlayerMoneyVisual_3D");
  Controls::RegisterControlTypes();
  // Runs after the five classes whose methods it names have had their types registered above. A
  // class needs both entries: the type so that content can place the component, the method so that
  // a click list can call it.
  RegisterShellMethods();
  // Level and mechanic groups are data assets, not components, so they go to the asset loaders.
  // They use the plain record loader, without the extra step that Font and Sprite get in
  // UiTypes.cpp, where a named file is loaded along with the record.
  Engine::AssetLoaders::RegisterRecord<LifeCycle::Group::LevelGroup>("LevelGroup");
  Engine::AssetLoaders::RegisterRecord<LifeCycle::Group::MechanicGroup>("MechanicGroup");

  // Methods that buttons and clips name in content.
  using Engine::MethodRegistry;
  MethodRegistry::Register<UI::Screen::StartScreenUI>("StartScreenUI", "HideButton", &UI::Screen::StartScreenUI::HideButton);
  MethodRegistry::Register<UI::Screen::StartScreenUI>("StartScreenUI", "HideScreen", &UI::Screen::StartScreenUI::HideScreen);
  MethodRegistry::Register<Tutorial::SelectSkinScreen>("SelectSkinScreen", "SelectSkin", &Tutorial::SelectSkinScreen::SelectSkin);
  MethodRegistry::Register<Tutorial::SelectSkinScreen>("SelectSkinScreen", "Apply", &Tutorial::SelectSkinScreen::Apply);
  // The template argument is StartScreenUI although the string says SelectSkinScreen. In C++,
  // taking the address of an inherited member through the derived class gives a pointer typed on
  // the base that declares it, so these two entries name the base, while the two above name the
  // derived class.
  MethodRegistry::Register<UI::Screen::StartScreenUI>("SelectSkinScreen", "HideButton", &Tutorial::SelectSkinScreen::HideButton);
  MethodRegistry::Register<UI::Screen::StartScreenUI>("SelectSkinScreen", "HideScreen", &Tutorial::SelectSkinScreen::HideScreen);
  MethodRegistry::Register<UI::Screen::LoseScreenUI>("LoseScreenUI", "EndGameIteration",
                                                     &UI::Screen::LoseScreenUI::EndGameIteration);
  MethodRegistry::Register<Disguise::TemplateButton>("TemplateButton", "Button_Click",
                                                     &Disguise::TemplateButton::Button_Click);
  // Authoring rules the validator checks beyond what loading checks.
  LevelContentCheck::Register();
}

// RegisterGameTypes alone would leave out names such as RectTransform or Button, which come from
// RegisterUiTypes, so a screen that combines them with WinScreenUI needs this function.
void RegisterAllTypes() {
  Engine::RegisterCoreTypes();
  Engine::RegisterAssetTypes();
  // The Font and Sprite loaders set up here ask for their FontAtlas and ImageData files when a
  // record is loaded, not during registration, so the loaders for those files must be in place by
  // the first load, not before this call.
  Engine::RegisterUiTypes();
  Engine::RegisterAnimTypes();
  Engine::RegisterFxTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterNavTypes();
  Engine::RegisterRenderTypes();
  Engine::RegisterAudioTypes();
  RegisterGameTypes();
}

}  // namespace Game
