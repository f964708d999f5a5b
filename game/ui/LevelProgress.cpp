/*
 * Shows progress through a group of levels as a row of icons over a fill bar. Init rebuilds the
 * row, marks the icons up to the current level and starts a routine that fits the bar to the row.
 * NextLevelAnimation then moves one level on: it marks the finished icon, starts the fill and
 * advances _numLvlInGroup, and MarkCurrentAfterFill marks the new icon when the fill stops. That
 * index counts from 0 and ties the steps together.
 */
#include "game/ui/LevelProgress.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/common/DebugX.h"
#include "game/common/Extansions.h"

namespace Game::UI::UIElements::Progress {
namespace {
constexpr int kLayoutFrames = 3;  // the row's layout has settled after this many frames
}  // namespace

void LevelProgress::VisitFields(Engine::FieldVisitor& v) {
  v.Field("progressbarModule", progressbarModule);
  v.Field("baseLevelIcons", baseLevelIcons);
  v.Field("baseProgress", baseProgress);
  v.Field("levelIconPrefab", levelIconPrefab);
  v.Field("fillDuration", fillDuration);
  v.Field("progressAnimation", progressAnimation);
  v.Field("levelIcons", levelIcons);
}

void LevelProgress::OnCreated() { progressbarModule.SetMaster(*this); }

void LevelProgress::DestroyIcons() {
  // levelIcons is also a visited field, so icons listed there by content are removed by the first
  // Init as well.
  for (const auto& ref : levelIcons) {
    LevelIcon* icon = ref.Get();
    if (!icon) continue;
    // Destruction waits for the end of the frame; the old row must not be
    // laid out or drawn beside the new one meanwhile.
    icon->GetGameObject().SetActive(false);
    Engine::Destroy(&icon->GetGameObject());
  }
  // Init appends to this list, so it must start empty for an icon's position to match its level
  // index.
  levelIcons.clear();
}

void LevelProgress::Init(int numLvlInGroup, int countLvlsInGroup) {
  if (countLvlsInGroup < 0) {
    DebugX::ColorMessage("level strip " + GetGameObject().Name() + ": a group of " + std::to_string(countLvlsInGroup) +
                             " levels; showing none",
                         DebugX::ErrorColor);
    countLvlsInGroup = 0;
  }
  DestroyIcons();
  _numLvlInGroup = numLvlInGroup;
  _countLvlsInGroup = countLvlsInGroup;
  // The bar runs over level indices, not counts: a group of 5 spans 0 to 4, and level index 2 sits
  // in the middle.
  progressbarModule.Init(static_cast<float>(numLvlInGroup), 0.0f, static_cast<float>(countLvlsInGroup - 1));

  Engine::Transform* row = baseLevelIcons.Get();
  if (!levelIconPrefab.Get() || !row) {
    DebugX::ColorMessage("level strip " + GetGameObject().Name() + " has no icon template or no row for the icons",
                         DebugX::ErrorColor);
  } else {
    for (int i = 0; i < countLvlsInGroup; ++i)
      if (LevelIcon* icon = levelIconPrefab.Instantiate(row)) levelIcons.emplace_back(icon);
  }
  // With level index 2 in a group of 5, icons 0 and 1 get the success mark, icon 2 the current
  // mark, and icons 3 and 4 none. An index past the end marks them all as success.
  for (size_t i = 0; i < levelIcons.size(); ++i) {
    LevelIcon* icon = levelIcons[i].Get();
    icon->Init(GetTransform().Parent());
    const int index = static_cast<int>(i);
    if (index < numLvlInGroup) icon->SetStatusIcon(LevelStatus::Success, 0.0f);
    if (index == numLvlInGroup) icon->SetStatusIcon(LevelStatus::Current, 0.0f);
  }
  if (!GetGameObject().ActiveInHierarchy()) return;  // a routine cannot start on an inactive strip
  // A second Init during the layout wait would otherwise leave two routines running, and each
  // would start the clip.
  StopRoutine(_fitRoutine);
  _fitRoutine = StartRoutine(FitBarToRow());
}

Engine::Routine LevelProgress::FitBarToRow() {
  // The row's size is read after this wait, because the new icons have not been laid out when Init
  // returns.
  for (int i = 0; i < kLayoutFrames; ++i) co_await Engine::Wait::EndOfFrame{};
  Engine::RectTransform* bar = baseProgress.Get();
  Engine::RectTransform* row = baseLevelIcons.Get();
  if (bar && row) bar->SetSize(row->Size());
  Extansions::SafeAnimationPlay(progressAnimation.Get(), "ProgressGridStart");
}

void LevelProgress::NextLevelAnimation() {
  // This uses the index before it advances, so it marks the level just finished.
  if (_numLvlInGroup >= 0 && _numLvlInGroup < static_cast<int>(levelIcons.size()))
    if (LevelIcon* icon = levelIcons[_numLvlInGroup].Get()) icon->SetStatusIcon(LevelStatus::Success, 0.0f);
  // The index stops at the group size: in a group of 5 it can go from 4 to 5, and further calls
  // return here.
  if (_numLvlInGroup >= _countLvlsInGroup) return;
  progressbarModule.AddValue(1.0f, fillDuration, Engine::Ease::OutQuad);
  // One subscription serves every step (a member subscribes once): the mark
  // goes to the index of the moment the fill stops.
  progressbarModule.OnStopFill.Subscribe(this, &LevelProgress::MarkCurrentAfterFill);
  // Going from 1 to 2, icon 1 has its success mark already, and icon 2 gets the current mark when
  // the fill stops.
  _numLvlInGroup += 1;
}

void LevelProgress::MarkCurrentAfterFill() {
  // After the last level the index equals the number of icons, so there is no next icon to mark.
  if (_numLvlInGroup < 0 || _numLvlInGroup >= static_cast<int>(levelIcons.size())) return;
  if (LevelIcon* icon = levelIcons[_numLvlInGroup].Get()) icon->SetStatusIcon(LevelStatus::Current, 0.0f);
}

}  // namespace Game::UI::UIElements::Progress
