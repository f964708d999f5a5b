#pragma once
// LevelProgressShowcase: walks a level strip through a level group, for the
// interface scene (scenes/Interface.json) where the strip can be watched
// without the game flow. On its first frame it builds the strip for the
// group at `startLevel`, then finishes one level every `stepInterval`
// seconds; after the last level it starts the group again from its first.
// Each step logs "level strip: level N of M" (1-based; "level strip: all M
// levels done" at the end) and shows it in the on-screen message log, with
// the time each fill of the bar took ("Event level N finished. Time: ...").
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/LevelGroup.h"
#include "game/ui/LevelProgress.h"

namespace Game::UI::UIElements::Progress {

class LevelProgressShowcase : public Engine::Component {
 public:
  // Authoring data.
  Engine::Ref<LevelProgress> levelProgress;
  Engine::AssetRef<LifeCycle::Group::LevelGroup> levelGroup;
  int32_t startLevel = 0;     // index in the group of the first level shown as current
  float stepInterval = 1.5f;  // seconds between finished levels

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

 private:
  Engine::Routine Walk();
  void LogStep() const;
  void OnFillStopped();

  std::string _fillTag;  // the stopwatch of the fill running, empty for none
};

}  // namespace Game::UI::UIElements::Progress
