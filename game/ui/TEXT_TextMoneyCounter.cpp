/*
 * Writes the counter's colour and text to an Engine::Text, resolving the reference anew on each
 * call.
 */
#include "game/ui/TEXT_TextMoneyCounter.h"

namespace Game::UI::UIElements::Counter {

void TEXT_TextMoneyCounter::SetColor(Engine::Color newColor) {
  if (Engine::Text* text = moneyCountText.Get()) text->SetColor(newColor);
}

void TEXT_TextMoneyCounter::SetText(const std::string& newText) {
  if (Engine::Text* text = moneyCountText.Get()) text->SetText(newText);
}

}  // namespace Game::UI::UIElements::Counter
