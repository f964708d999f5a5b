#pragma once
// A watcher for the search tests, built in code: a host component carrying
// the search and visual modules, a rotating head with its scanning clips, an
// alarm light, a view volume 4 x 2 x 4 in front of it (z from 1 to 5), two
// particle indicators, and the thief: a kinematic box tagged "Player" with
// its PlayerHandler, parked far away until a test puts it in view. One frame
// is exactly one physics step (0.02 s).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/mechanics/disguise/PlayerHandler.h"
#include "game/watchers/EnemyFieldOfView.h"
#include "game/watchers/EnemyVisualModule.h"
#include "game/watchers/SearchModule.h"

namespace SearchTest {

using Engine::GameObject;
using Engine::Vector3;
using Game::Disguise::PlayerStatus;
using Game::Watchers::SearchModule;
using Status = SearchModule::StatusSearch;
using Strings = std::vector<std::string>;

// The watcher component the modules live in (their master).
class Host : public Engine::Component {
 public:
  SearchModule search;
  Game::Watchers::EnemyVisualModule visual;
};

// A looping clip that bobs its object up and down (it leaves the yaw alone,
// so the tests can read the head's rotation).
inline std::shared_ptr<Engine::AnimationClip> Bob(const std::string& name, Engine::WrapMode wrap = Engine::WrapMode::Loop) {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = name;
  clip->wrapMode = wrap;
  Engine::ClipCurve curve;
  curve.property = Engine::ClipProperty::LocalPosition;
  curve.keys = {{0, {0, 0, 0, 0}}, {1, {0, 0.1f, 0, 0}}};
  clip->curves.push_back(curve);
  return clip;
}

constexpr float kStep = 0.02f;
constexpr Vector3 kInView{0, 0, 3};
constexpr Vector3 kFarAway{0, 0, -50};

struct Watcher {
  Engine::Runtime runtime;
  Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(runtime);
  Host* host = nullptr;
  GameObject* head = nullptr;
  Engine::ClipPlayer* scan = nullptr;
  Engine::ClipPlayer* alarm = nullptr;
  Game::Watchers::EnemyFieldOfView* view = nullptr;
  GameObject* sus = nullptr;       // suspicion indicator
  GameObject* alarmSign = nullptr;  // alarm indicator
  GameObject* thiefObject = nullptr;
  Game::Player::PlayerHandler* thief = nullptr;
  Strings events;  // the search module's events, by name
  std::vector<Game::Player::PlayerHandler*> caught;

  Watcher() {
    Game::RegisterAllTypes();
    GameObject* body = GameObject::Create("Watcher");
    host = body->AddComponent<Host>();
    head = GameObject::Create("Head", &body->GetTransform());
    scan = head->AddComponent<Engine::ClipPlayer>();
    scan->clip = Engine::AssetRef<Engine::AnimationClip>(Bob("Scan"));
    scan->AddClip(Bob("Scan2"));
    GameObject* light = GameObject::Create("Light", &body->GetTransform());
    alarm = light->AddComponent<Engine::ClipPlayer>();
    alarm->playAutomatically = false;
    alarm->clip = Engine::AssetRef<Engine::AnimationClip>(Bob("AlarmOff", Engine::WrapMode::HoldLastFrame));
    alarm->AddClip(Bob("RedLightPulse"));
    GameObject* volume = GameObject::Create("View", &body->GetTransform());
    volume->GetTransform().SetLocalPosition(kInView);
    auto* box = volume->AddComponent<Engine::BoxCollider>();
    box->size = {4, 2, 4};
    box->isTrigger = true;
    view = volume->AddComponent<Game::Watchers::EnemyFieldOfView>();
    sus = Indicator("Sus", body);
    alarmSign = Indicator("Alarm", body);

    thiefObject = GameObject::Create("Thief");
    thiefObject->SetTag("Player");
    thiefObject->GetTransform().SetPosition(kFarAway);
    thiefObject->AddComponent<Engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    thiefObject->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    thief = thiefObject->AddComponent<Game::Player::PlayerHandler>();

    SearchModule& s = host->search;
    s.fieldOfView = view;
    s.rotateTargetAnimation = scan;
    s.alarmAnimation = alarm;
    s.baseTarget = &head->GetTransform();
    s.target = &body->GetTransform();
    s.checkPlayerTime = 1.0f;
    s.killPlayerDelay = 0.5f;
    s.lookAtSpeed = 90;
    s.startTurnAwaySpeed = 90;
    s.endTurnAwaySpeed = 90;
    s.turnAwayTime = 1.5f;
    host->visual.susPS = sus->GetComponent<Engine::ParticleEffect>();
    host->visual.alarmPS = alarmSign->GetComponent<Engine::ParticleEffect>();
    s.Init(host, &host->visual);
    s.StartSearch();
    Record(s.OnFindNewPlayer, "FindNewPlayer");
    Record(s.OnStartCheck, "StartCheck");
    Record(s.OnEndCheck, "EndCheck");
    Record(s.OnEndTurnAway, "EndTurnAway");
    s.OnFindPlayer.Subscribe([this](Game::Player::PlayerHandler*) { events.push_back("FindPlayer"); });
    s.OnReadyKillPlayer.Subscribe([this](Game::Player::PlayerHandler* p) {
      events.push_back("ReadyKill");
      caught.push_back(p);
    });
    // The watcher's own wiring of the indicators.
    s.OnStartCheck.Subscribe([this] { host->visual.SurptiseAnimation(); });
    s.OnFindPlayer.Subscribe([this](Game::Player::PlayerHandler*) { host->visual.PlayAlarmPS(); });
  }

  SearchModule& Search() { return host->search; }
  void Frames(int n = 1) { runtime.RunFrames(n, kStep); }
  // The thief takes a form and stands in view for one physics step.
  void Report(PlayerStatus status, bool isPlayer = false) {
    thief->SetPlayerStatus(status, isPlayer);
    thiefObject->GetTransform().SetPosition(kInView);
    Frames(1);
  }
  void Leave() { thiefObject->GetTransform().SetPosition(kFarAway); }
  // Frames until the catch, or -1 when none comes within `limit`.
  int FramesToCatch(int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (!caught.empty()) return i;
    }
    return -1;
  }
  bool Pulsing() const { return alarm->IsPlaying("RedLightPulse"); }

 private:
  static GameObject* Indicator(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, &parent->GetTransform());
    go->AddComponent<Engine::ParticleEffect>();
    go->SetActive(false);
    return go;
  }
  template <class E>
  void Record(E& event, const char* name) {
    event.Subscribe([this, name] { events.push_back(name); });
  }
};

}  // namespace SearchTest
