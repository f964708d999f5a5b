#pragma once
// TEXT_TextMoneyCounter: a rolling coin counter that writes into an interface
// text (authoring data: moneyCountText). A missing text shows nothing.
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseTextCounter.h"

namespace Game::UI::UIElements::Counter {

class TEXT_TextMoneyCounter : public BaseTextCounter {
 public:
  Engine::Ref<Engine::Text> moneyCountText;

  void VisitFields(Engine::FieldVisitor& v) { v.Field("moneyCountText", moneyCountText); }

  void SetColor(Engine::Color newColor) override;

 protected:
  void OnInit() override {}
  void SetText(const std::string& newText) override;
};

}  // namespace Game::UI::UIElements::Counter
