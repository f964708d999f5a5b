#pragma once
// LevelMusic: put on a mechanic template's root. When the mechanic spawns it
// hands both playlists to the sound controller and says which one its levels
// use: the main and tutorial mechanics the casual list, the bonus mechanic
// the bonus list. The controller keeps the track playing when neither the
// lists nor the kind changed, and cross-fades otherwise.
#include "engine/core/Component.h"
#include "game/sound/AudioLink.h"

namespace Game::Audio {

class LevelMusic : public Engine::Component {
 public:
  AudioLinks casualMusic;
  AudioLinks bonusMusic;
  bool isBonusLevel = false;

  void OnFirstFrame() override;
  void VisitFields(Engine::FieldVisitor& v) override;
};

}  // namespace Game::Audio
