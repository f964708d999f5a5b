// The watcher's view volume and its visual module: reports per physics step,
// the tag filter, the indicators of both styles and the knock-out effects.
#include <gtest/gtest.h>

#include "SearchFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RigBuilder.h"

using namespace SearchTest;
using Game::Watchers::EnemyVisualModule;

// The subscriber reads the status when a report arrives, so the list records what the view saw at
// each step and not just how often it fired. Three frames while Invisible and two while
// Controversial give five entries in that order, which also shows that the view does not filter by
// status.
TEST(EnemyFieldOfView, ReportsEveryStepWhileAPlayerColliderStays) {
  Watcher w;
  std::vector<PlayerStatus> reports;
  w.view->OnFindPlayer.Subscribe([&](Game::Player::PlayerHandler* p) { reports.push_back(p->PlayerStatus()); });

  w.thief->SetPlayerStatus(PlayerStatus::Invisible, false);
  w.thiefObject->GetTransform().SetPosition(kInView);
  w.Frames(3);
  w.thief->SetPlayerStatus(PlayerStatus::Controversial, false);
  w.Frames(2);
  using P = PlayerStatus;
  EXPECT_EQ(reports, (std::vector<P>{P::Invisible, P::Invisible, P::Invisible, P::Controversial, P::Controversial}));
  EXPECT_TRUE(w.view->IsPlayerInside());

  reports.clear();
  w.view->SetActive(false);  // reports off; the volume still knows who is inside
  w.Frames(3);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(w.view->IsPlayerInside());
  w.view->SetActive(true);

  // The thief leaves before any frame runs with reports switched back on, so the list has to stay
  // empty. A frame between the two calls would let a report in and break the check below.
  w.Leave();
  w.Frames(3);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(w.view->IsPlayerInside());

  // A collider without the tag is nobody, even with a PlayerHandler on it.
  GameObject* bystander = GameObject::Create("Bystander");
  bystander->GetTransform().SetPosition(kInView);
  bystander->AddComponent<Engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  bystander->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
  bystander->AddComponent<Game::Player::PlayerHandler>();
  w.Frames(3);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(w.view->IsPlayerInside());

  // Disable switches the volume's object off for good.
  w.thiefObject->GetTransform().SetPosition(kInView);
  w.view->Disable();
  w.Frames(3);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(w.view->GetGameObject().ActiveSelf());
  EXPECT_FALSE(w.view->IsPlayerInside());
}

namespace {

// Members are built in the order written: the runtime stands first because the initialiser of
// guard already creates an object. Destruction runs the other way, so the visual module goes
// before the runtime.
struct Visuals {
  Engine::Runtime runtime;
  EnemyVisualModule visual;
  GameObject* guard = GameObject::Create("Guard");

  GameObject* Child(const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name, &guard->GetTransform());
    go->SetActive(active);
    return go;
  }
  void Frames(int n) { runtime.RunFrames(n, kStep); }
};

}  // namespace

// One style's pair of fields is set per pass, in a fresh world, and the calls and expectations are
// the same for both. The indicators start switched off, so an active one was switched on by the
// module.
TEST(EnemyVisualModule, IndicatorsShowCheckThenFindInEitherStyle) {
  for (bool clipStyle : {false, true}) {
    SCOPED_TRACE(clipStyle ? "clip style" : "particle style");
    Visuals v;
    GameObject* sus = v.Child("Sus", false);
    GameObject* alarm = v.Child("Alarm", false);
    if (clipStyle) {
      v.visual.susAnimation = sus->AddComponent<Engine::ClipPlayer>();
      v.visual.alarmAnimation = alarm->AddComponent<Engine::ClipPlayer>();
    } else {
      v.visual.susPS = sus->AddComponent<Engine::ParticleEffect>();
      v.visual.alarmPS = alarm->AddComponent<Engine::ParticleEffect>();
    }
    v.visual.SurptiseAnimation();
    EXPECT_TRUE(sus->ActiveSelf());
    EXPECT_FALSE(alarm->ActiveSelf());
    v.visual.PlayAlarmPS();
    EXPECT_FALSE(sus->ActiveSelf());
    EXPECT_TRUE(alarm->ActiveSelf());
    v.visual.StopAllPS();
    EXPECT_FALSE(sus->ActiveSelf());
    EXPECT_FALSE(alarm->ActiveSelf());
  }
}

TEST(EnemyVisualModule, KnockOutAndCatchTakeEffectAfterTheirDelayThenFadeTheRig) {
  for (bool knockOut : {true, false}) {
    SCOPED_TRACE(knockOut ? "guard knocked out" : "dog catches the bone");
    Visuals v;
    auto* animator = v.guard->AddComponent<Engine::Animator>();
    GameObject* stars = v.Child("Stars", false);
    GameObject* arm = v.Child("Arm");
    auto* limb = arm->AddComponent<Engine::Rigidbody>();
    // The limb starts kinematic, so the release of the ragdoll shows as this flag dropping.
    limb->SetKinematic(true);
    auto* rig = v.Child("Rig")->AddComponent<Engine::Rig>();
    auto* builder = v.guard->AddComponent<Engine::RigBuilder>();
    builder->layers.push_back(Engine::RigLayer{rig, true});
    v.visual.selfAnimator = animator;
    v.visual.starsBaseObject = stars;
    v.visual.ragdoll = {limb};
    v.visual.rigBuilder = builder;
    // Both delays get the same value so that one frame count fits either branch below.
    v.visual.deathDelay = v.visual.jumpDelay = 0.5f;
    v.visual.rigDisableDuration = 0.4f;

    if (knockOut)
      v.visual.DeadAnimation();
    else
      v.visual.CatchAnimation();
    v.Frames(24);  // 0.48 s: nothing yet
    EXPECT_FALSE(stars->ActiveSelf());
    EXPECT_TRUE(limb->IsKinematic());
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FLOAT_EQ(rig->weight, 1.0f);

    v.Frames(1);  // 0.5 s: stars and ragdoll together, for a guard only
    EXPECT_EQ(stars->ActiveSelf(), knockOut);
    EXPECT_EQ(limb->IsKinematic(), !knockOut);
    EXPECT_EQ(animator->Enabled(), !knockOut);

    v.Frames(10);  // the rig fades over 0.4 s
    EXPECT_GT(rig->weight, 0.0f);
    EXPECT_LT(rig->weight, 1.0f);
    // Together with the 10 frames before, this is 21 frames or 0.42 s, just past the 0.4 s fade,
    // so the weight must have reached 0. The check before it fell at 0.2 s, half way through.
    v.Frames(11);
    EXPECT_FLOAT_EQ(rig->weight, 0.0f);
  }
}
