#pragma once
// Analytics: reports level progress to the publisher services layer and app
// activations to the social SDK. Fire-and-forget: nothing the layer answers
// changes the game, except that its level and stage counters are aligned at
// start-up.
#include "engine/core/Component.h"

namespace Orlix::Analytic {

class Analytics : public Engine::Component {
 public:
  // Initialises the social SDK; its completion callback activates the app.
  void OnCreated() override;
  // On resume, activates the app again once the SDK is initialised.
  void OnAppPause(bool paused) override;

  // Aligns the layer's level counter with the game's level number (only when
  // they differ) and resets its stage counter.
  static void Tesmio_Init(int gameLogicLevelNumber);
  static void Tesmio_StartLevel();
  static void Tesmio_EndLevel(bool isWin);
};

}  // namespace Orlix::Analytic
