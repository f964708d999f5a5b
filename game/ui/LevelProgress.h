#pragma once
// LevelProgress: the strip of one level group: a row of level icons (success
// marks on the finished levels, the current mark on the level being played)
// over a progress bar that spans the first to the last level's index and
// advances one level at a time. No game flow drives it; a canvas that wants
// per-group progress calls Init for the group and NextLevelAnimation when
// the current level is finished.
//
// Init may be called again for another group: the old icons go and the strip
// is rebuilt. Each NextLevelAnimation moves the current index one level on,
// until it equals the number of levels.
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LevelIcon.h"
#include "game/ui/ProgressbarModule.h"

namespace Game::UI::UIElements::Progress {

class LevelProgress : public Engine::Component {
 public:
  // Authoring data.
  Module::ProgressbarModule progressbarModule;      // the bar behind the row
  Engine::Ref<Engine::RectTransform> baseLevelIcons;  // the row; parent of the icons
  Engine::Ref<Engine::RectTransform> baseProgress;    // the bar's frame, sized to the row
  Engine::TemplateRef<LevelIcon> levelIconPrefab;
  float fillDuration = 1.0f;                        // seconds per level step of the bar
  Engine::Ref<Engine::ClipPlayer> progressAnimation;  // plays "ProgressGridStart" once laid out
  std::vector<Engine::Ref<LevelIcon>> levelIcons;   // in level order

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

  // Builds the strip for a group of `countLvlsInGroup` levels with the level
  // at index `numLvlInGroup` (0-based) being played.
  void Init(int numLvlInGroup, int countLvlsInGroup);
  // The current level is finished: its icon shows success and the bar fills
  // on to the next level, whose icon shows the current mark once it stops.
  void NextLevelAnimation();

  int CurrentIndex() const { return _numLvlInGroup; }
  int LevelCount() const { return _countLvlsInGroup; }

 private:
  void DestroyIcons();
  void MarkCurrentAfterFill();
  Engine::Routine FitBarToRow();

  int _numLvlInGroup = 0;
  int _countLvlsInGroup = 0;
  Engine::RoutineHandle _fitRoutine;
};

}  // namespace Game::UI::UIElements::Progress
