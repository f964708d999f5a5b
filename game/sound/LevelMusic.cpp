/*
 * Hands a level's two playlists to the sound controller on the component's first frame. If there
 * is no controller, or the list for this kind of level is empty, it logs a warning and leaves the
 * controller as it was.
 */
#include "game/sound/LevelMusic.h"

#include "game/common/DebugX.h"
#include "game/sound/SoundController.h"

namespace Game::Audio {

void LevelMusic::OnFirstFrame() {
  SoundController* controller = SoundController::InstObj();
  if (!controller) {
    DebugX::ColorMessage("LevelMusic: there is no sound controller, the level plays without music",
                         DebugX::WarningColor);
    return;
  }
  // Just the list this level uses is checked; the other one may be empty.
  if ((isBonusLevel ? bonusMusic : casualMusic).empty()) {
    DebugX::ColorMessage(std::string("LevelMusic: the ") + (isBonusLevel ? "bonus" : "casual") +
                             " playlist is empty, the level plays without music",
                         DebugX::WarningColor);
    return;
  }
  controller->SetAudioClips(casualMusic, bonusMusic, isBonusLevel);
}

void LevelMusic::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("casualMusic", casualMusic);
  v.Field("bonusMusic", bonusMusic);
  v.Field("isBonusLevel", isBonusLevel);
}

}  // namespace Game::Audio
