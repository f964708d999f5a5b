#pragma once
// SecurityCamera: a stand-alone camera around a search module, for scenes
// that want a camera without the watcher controller. It passes the search on
// and raises OnFindPlayer when its module first finds a Visible thief. Its
// turn-away looks at the point of turnAwayData nearest to the module's
// reference point.
//
// The camera initialises its own search module (with itself as the owner the
// module's routines and tweens run on, and no visual module) when it is
// created; Init() may be bound by a scene as well and does its work once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/watchers/MoveData.h"
#include "game/watchers/SearchModule.h"

namespace Game::Player {
class PlayerHandler;
}

namespace Game::Watchers {

class SecurityCamera : public Engine::Component {
 public:
  // Authoring data.
  SearchModule searchModule;
  MoveData turnAwayData;  // only its turnAwayPoints are used

  Engine::Event<Game::Player::PlayerHandler*> OnFindPlayer;

  void Init();
  void StartSearch();
  void StopSearch();
  void TurnAway();
  void FindPlayer(Game::Player::PlayerHandler* player);

  void VisitFields(Engine::FieldVisitor& v) override;
  void OnCreated() override;

 private:
  bool _isInit = false;
};

}  // namespace Game::Watchers
