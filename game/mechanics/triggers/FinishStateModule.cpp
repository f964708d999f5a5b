#include "game/mechanics/triggers/FinishStateModule.h"

#include "game/common/Extansions.h"

namespace Game::TriggerArea::Modules {

void FinishStateModule::VisitFields(Engine::FieldVisitor& v) {
  v.Field("finishGirlPosition", finishGirlPosition);
  v.Field("finishBoyPosition", finishBoyPosition);
  v.Field("crowdAnimators", crowdAnimators);
  v.Field("winPS", winPS);
}

void FinishStateModule::OnInit() {
  auto instruction =
      std::make_shared<Instruction::FinishInstruction>(finishGirlPosition.Get(), finishBoyPosition.Get());
  // The instruction may outlive the area (route logic holds it): the
  // handler is bound to the area's lifetime when there is an area.
  instruction->OnComplete.Subscribe([this](bool isWin) { CompleteLevel(isWin); }, owner_);
  isActive_ = true;
  information = InfoStruct::TriggerAreaInformation(1.0f, std::move(instruction));
}

InfoStruct::TriggerAreaInformation FinishStateModule::GetModuleInfo() {
  if (!isActive_) return InfoStruct::TriggerAreaInformation::Empty();
  isActive_ = false;
  return information;
}

void FinishStateModule::CompleteLevel(bool isWin) {
  for (const auto& crowd : crowdAnimators) Extansions::SafeAnimatorTrigger(crowd.Get(), isWin ? "win" : "loose");
  if (Engine::GameObject* effect = winPS.Get()) effect->SetActive(isWin);
}

}  // namespace Game::TriggerArea::Modules
