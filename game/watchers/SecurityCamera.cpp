/*
 * Passes search commands on to the camera's module and relays the module's find event to the
 * camera's own listeners. OnCreated leads to Init, which has to run before a turn-away.
 */
#include "game/watchers/SecurityCamera.h"

namespace Game::Watchers {

void SecurityCamera::VisitFields(Engine::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("searchModule", searchModule);
  v.Field("turnAwayData", turnAwayData);
}

void SecurityCamera::OnCreated() { Init(); }

void SecurityCamera::Init() {
  // Without this guard, a scene-bound Init after OnCreated would subscribe FindPlayer a second
  // time.
  if (_isInit) return;
  _isInit = true;
  // The module's routines and tweens need an owner before its first turn-away.
  searchModule.Init(this, nullptr);
  searchModule.OnFindPlayer.Subscribe(this, &SecurityCamera::FindPlayer);
}

void SecurityCamera::StartSearch() { searchModule.StartSearch(); }

void SecurityCamera::StopSearch() { searchModule.StopSearch(); }

void SecurityCamera::TurnAway() { searchModule.TurnAway(turnAwayData.NearestPoint(searchModule.Target())); }

void SecurityCamera::FindPlayer(Game::Player::PlayerHandler* player) { OnFindPlayer.Invoke(player); }

}  // namespace Game::Watchers
