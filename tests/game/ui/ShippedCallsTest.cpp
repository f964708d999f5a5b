// The shipped screens' calls, loaded from the content folder with the game's
// types, reach their methods (the scripted runs tap the start and win screens;
// the lose screen is played end to end by the bot in
// autoplay_loses_park1_and_plays_it_again_headless; its call is checked alone here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/CoinWorld.h"
#include "game/flow/GlobalGameController.h"

namespace CoinTest {
namespace {

TEST(ShippedCalls, TheLoseScreensRetryButtonEndsTheGameIteration) {
  CoinWorld w;
  Engine::GameObject::Create("Game")->AddComponent<Game::GlobalGameController>();
  w.rt.Step(kFrame);
  const char* src = std::getenv("MH_SOURCE_DIR");
  Engine::AssetDatabase db(std::string(src ? src : ".") + "/content");
  auto lose = db.Load<Engine::Template>("ui/LoseScreen.json");
  ASSERT_TRUE(lose);
  Engine::GameObject* screen = lose->Instantiate(&NewCanvas());
  Engine::Transform* retry = screen->GetTransform().Find("RetryButton");
  ASSERT_NE(retry, nullptr);
  auto* button = retry->GetGameObject().GetComponent<Engine::Button>();
  ASSERT_NE(button, nullptr);
  Engine::LogCapture log;
  button->Press();
  EXPECT_EQ(log.Count("GAME_CYCLE:: END GAME ITERATION"), 1u);
}

}  // namespace
}  // namespace CoinTest
