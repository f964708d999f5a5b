#include "game/mechanics/disguise/ProccessLevel_v2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiTweens.h"
#include "game/common/DebugX.h"
#include "game/flow/GlobalGameController.h"

namespace Game::Disguise {
namespace {
void SetFill(Engine::Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}
}  // namespace

void ProccessLevel_v2::VisitFields(Engine::FieldVisitor& v) {
  v.Field("startImg", startImg);
  v.Field("currLevelText", currLevelText);
  v.Field("startFillTime", startFillTime);
  v.Field("fill", fill);
  v.Field("endImg", endImg);
  v.Field("nextLevelText", nextLevelText);
  v.Field("endFillTime", endFillTime);
}

float ProccessLevel_v2::Progress(float pathLength, float distance) {
  // Zero or a broken length would divide into nothing sensible: no progress.
  if (!(pathLength > 0) || !std::isfinite(pathLength) || std::isnan(distance)) return 0;
  return std::clamp((pathLength - distance) / pathLength, 0.0f, 1.0f);
}

void ProccessLevel_v2::Init(Engine::Transform* player, Engine::Transform* endPoint) {
  _player = player;
  _endPoint = endPoint;
  Engine::Log::Info("INIT PROCCESS");
  ShowLevelNumbers();
  _pathLenght = DistanceLeft();
  Reset();
}

void ProccessLevel_v2::ShowLevelNumbers() {
  GlobalGameController* game = GlobalGameController::InstObj();
  if (!game) {
    DebugX::ColorMessage("the route bar " + GetGameObject().Name() + " finds no global game controller for the level number",
                         DebugX::ErrorColor);
    return;
  }
  int level = game->CurrentLevelNumber();
  if (Engine::Text* text = currLevelText.Get()) text->SetText(std::to_string(level));
  if (Engine::Text* text = nextLevelText.Get()) text->SetText(std::to_string(level + 1));
}

float ProccessLevel_v2::DistanceLeft() const {
  Engine::Transform* player = _player.Get();
  Engine::Transform* end = _endPoint.Get();
  if (!player || !end) return 0;
  return Engine::Vector3::Distance(end->Position(), player->Position());
}

void ProccessLevel_v2::Reset() {
  Engine::Log::Info("RESET");
  StopAllRoutines();
  _isFollowing = false;
  // A start fill still running belongs to the previous reset: its end must
  // not start a second follower. An end fill belongs to the previous finish.
  Engine::KillIfAlive(_startFill);
  Engine::KillIfAlive(_endFill);
  SetFill(fill.Get(), 0);
  SetFill(startImg.Get(), 0);
  SetFill(endImg.Get(), 0);
  Engine::Image* start = startImg.Get();
  if (!start) {
    DebugX::ColorMessage("the route bar " + GetGameObject().Name() + " has no start marker image", DebugX::ErrorColor);
    StartFollowing();
    return;
  }
  Engine::Ref<ProccessLevel_v2> self = this;
  _startFill = Engine::FillTo(*start, 1, startFillTime);
  _startFill.OwnedBy(*this).WhenCompleted([self] {
    if (ProccessLevel_v2* bar = self.Get()) bar->StartFollowing();
  });
}

void ProccessLevel_v2::StartFollowing() {
  // A routine cannot run on an inactive object; the bar then stays where it is.
  if (!GetGameObject().ActiveInHierarchy()) return;
  _isFollowing = true;
  StartRoutine(ProgressRoutine());
}

Engine::Routine ProccessLevel_v2::ProgressRoutine() {
  float best = 0;
  while (true) {
    // A thief or end point that is gone (the level unloaded) leaves the bar alone.
    if (_player && _endPoint) {
      float progress = Progress(_pathLenght, DistanceLeft());
      if (progress > best) {
        best = progress;
        SetFill(fill.Get(), best);
      }
    }
    co_await Engine::Wait::NextFrame{};
  }
}

void ProccessLevel_v2::Finish() {
  StopAllRoutines();
  _isFollowing = false;
  // A win before the start marker has filled: the marker is shown full and
  // its end starts no follower after the finish.
  if (Engine::IsAlive(_startFill)) {
    Engine::KillIfAlive(_startFill);
    SetFill(startImg.Get(), 1);
  }
  Engine::Log::Info("FINISH PROCCESS");
  SetFill(fill.Get(), 1);
  Engine::KillIfAlive(_endFill);
  if (Engine::Image* end = endImg.Get()) {
    _endFill = Engine::FillTo(*end, 1, endFillTime);
    _endFill.OwnedBy(*this);
  }
}

}  // namespace Game::Disguise
