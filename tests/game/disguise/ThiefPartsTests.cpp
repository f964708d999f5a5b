// The shipped thief (content/characters/Thief.json) and its working parts:
// the walk on a real navigation mesh, the five-frame start, speed changes,
// forms and skins, death and ragdoll, the bone throw and the look-at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisguiseFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/StageHandler.h"

using namespace DisguiseTest;
using Engine::Vector3;
using Game::Disguise::PlayerStatus;
using Game::Disguise::StageHandler;
using Game::Disguise::StageObject;
using Game::Player::PlayerController;
using Strings = std::vector<std::string>;

namespace {

// The text logged when the agent is really sent off, not when Move is called. The tests count
// these lines with their colour markup, so a change to the logged text changes the counts.
constexpr const char* kYellowMove = "<color=#FFEB04>Move</color>";
constexpr const char* kYellowStop = "<color=#FFEB04>Stop</color>";

// Walkable ground 8 x 40 with its top at y = 0, from z = -5 to 35.
constexpr const char* kGround = R"({"kind": "template", "name": "Ground", "transform": {"localPosition": [0, -0.25, 15]},
    "components": [{"type": "MeshFilter", "fields": {"mesh": "test/ground.mesh.json"}}, {"type": "NavMeshSurface"}]})";
// The box is 0.5 high about its centre, and kGround puts that centre at y = -0.25, so the top is
// at -0.25 + 0.25 = 0. Along z it reaches 15 - 20 = -5 to 15 + 20 = 35.
constexpr const char* kGroundMesh = R"({"kind": "Mesh", "name": "Ground", "parts": [{"shape": "box", "size": [8, 0.5, 40]}]})";
// Two disguises whose roots stand off their origin, so placing them shows.
constexpr const char* kCrate = R"({"kind": "template", "name": "Crate", "transform": {"localPosition": [2, 0, 0]}})";
constexpr const char* kCone = R"({"kind": "template", "name": "Cone", "transform": {"localPosition": [0, 0, -3]}})";

// The members are built after both bases and in the order written, so the log capture exists
// before the content database. The thief pointer stays null until SpawnThief has run, and Part,
// Agent, Obstacle and Visual all go through it.
struct ShippedThief : testing::Test, Fixture {
  Engine::LogCapture log;
  // MH_SOURCE_DIR names the source root. Without it the content folder is looked for under the
  // working directory.
  Engine::AssetDatabase content{std::string(std::getenv("MH_SOURCE_DIR") ? std::getenv("MH_SOURCE_DIR") : ".") + "/content"};
  PlayerController* thief = nullptr;

  // The memory files sit beside the shipped content and load through the same database. The mesh
  // path here must be the one written in the MeshFilter of kGround.
  ShippedThief() {
    content.AddMemoryFile("test/Ground.json", kGround);
    content.AddMemoryFile("test/ground.mesh.json", kGroundMesh);
    content.AddMemoryFile("test/Crate.json", kCrate);
    content.AddMemoryFile("test/Cone.json", kCone);
  }
  // Gives null when the template does not load, so callers can assert on the result.
  Engine::GameObject* Spawn(const std::string& file) {
    auto tpl = content.Load<Engine::Template>(file);
    return tpl ? tpl->Instantiate() : nullptr;
  }
  // The ground, then the thief at the origin facing +Z.
  void SpawnThief(bool withGround = true) {
    // Tests that never send the agent pass false and do without a navigation mesh. This helper has
    // to return void, because the ASSERT macros leave a function with a plain return.
    if (withGround) {
      ASSERT_NE(Spawn("test/Ground.json"), nullptr);
    }
    auto tpl = content.Load<Engine::Template>("characters/Thief.json");
    ASSERT_NE(tpl, nullptr);
    thief = tpl->InstantiateAs<PlayerController>();
    ASSERT_NE(thief, nullptr);
  }
  // The path runs from the thief's own transform, with slashes between the names. A name that is
  // not found is reported with its whole path.
  Engine::Transform& Part(const char* path) {
    Engine::Transform* t = thief->GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  bool Active(const char* path) { return Part(path).GetGameObject().ActiveSelf(); }
  Engine::NavMeshAgent& Agent() { return *thief->moveModule.navMeshAgent.Get(); }
  Engine::NavMeshObstacle& Obstacle() { return *thief->moveModule.navMeshObstacle.Get(); }
  Game::Player::VisualModule& Visual() { return *thief->visualModule.Get(); }
  Engine::Transform* Point(const std::string& name, Vector3 at) {
    Engine::Transform* t = &Engine::GameObject::Create(name)->GetTransform();
    t->SetPosition(at);
    return t;
  }
  // The stage's two disguises, the crate (Invisible) and the cone (Visible), made on the thief.
  std::unique_ptr<StageHandler> DisguiseStage() {
    // The order here fixes the index given to OnSelectVisual: 0 is the crate, 1 is the cone, and
    // -1 goes back to the human form.
    std::vector<StageObject> disguises(2);
    disguises[0].transformationObject = Engine::AssetRef<Engine::Template>(content.Load<Engine::Template>("test/Crate.json"));
    disguises[0].changedStatus = PlayerStatus::Invisible;
    disguises[1].transformationObject = Engine::AssetRef<Engine::Template>(content.Load<Engine::Template>("test/Cone.json"));
    disguises[1].changedStatus = PlayerStatus::Visible;
    auto handler = std::make_unique<StageHandler>(nullptr, nullptr, std::move(disguises), nullptr);
    // From here on, invoking OnSelectVisual on the handler changes what the thief shows. The
    // caller has to keep the returned handler, since it is the sole owner.
    Visual().InitStageVisuals(*handler);
    return handler;
  }
  // Lists the body first, then the copies in child order. Comparing the whole list with a single
  // name also proves that nothing else is showing.
  Strings Shown() {
    Strings shown;
    if (Active("Body")) shown.push_back("Body");
    for (Engine::Transform* copy : Part("Disguises").Children())
      if (copy->GetGameObject().ActiveSelf()) shown.push_back(copy->GetGameObject().Name());
    return shown;
  }
  std::vector<Engine::Rigidbody*> Bones() {
    std::vector<Engine::Rigidbody*> bones;
    for (const auto& bone : Visual().ragdoll) bones.push_back(bone.Get());
    return bones;
  }
  // Each true adds 1. A result equal to the number of bones means the animator's pose holds them
  // all, and 0 means physics moves them all.
  size_t KinematicBones() {
    size_t n = 0;
    for (Engine::Rigidbody* bone : Bones()) n += bone->IsKinematic();
    return n;
  }
  // Counts enabled colliders, not bones, so a bone with two enabled colliders would count twice.
  // With 7 bones, the expected 7 means one enabled collider for each.
  size_t BonesWithColliderOn() {
    size_t n = 0;
    for (Engine::Rigidbody* bone : Bones())
      for (Engine::Collider* c : bone->GetGameObject().GetComponents<Engine::Collider>()) n += c->Enabled();
    return n;
  }
};

// The gate's trigger is 2 deep around z = 6, so it spans z = 5 to 7, and the thief must cross it
// before it can reach the start point at z = 10.
TEST_F(ShippedThief, WalksOnTheNavigationMeshToItsStartPointAndOnThroughAStage) {
  // A stage volume across the way to the start point; its next position lies beyond.
  content.AddMemoryFile("test/Stage.json", R"({"kind": "template", "name": "Gate", "tag": "Stage",
      "transform": {"localPosition": [0, 0, 6]},
      "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 2, 2], "center": [0, 1, 0]}},
        {"type": "Stage", "fields": {"nextStagePosition": "Next", "stageObjects": [
          {"name": "bush", "transformationObject": {"transformationObject": "props/park/Bush.json", "changedStatus": "Invisible"}}]}}],
      "children": [{"name": "Next", "transform": {"localPosition": [1.5, 0, 12]}}]})");
  SpawnThief();
  ASSERT_NE(Spawn("test/Stage.json"), nullptr);
  thief->moveModule.startPoint = Point("StartPoint", {0, 0, 10});
  thief->Init();
  Frames(1);
  thief->StartGame();
  EXPECT_FLOAT_EQ(Agent().speed, thief->moveModule.speed) << "the agent's authored speed is the module's";

  int frames = 0;
  // Next is a child of the gate: 6 + 12 = 18 along z, and 1.5 to the side.
  const Vector3 next{1.5f, 0, 18};
  // The log line alone would end the loop at the gate, and having no path is also true before the
  // walk sets off. Together with an enabled agent they mean that the second walk has ended. The
  // cap is 8 seconds of frames.
  while (frames < 60 * 8 && (!log.Contains("Stage enter!") || Agent().HasPath() || !Agent().Enabled())) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(log.Count("Stage enter!"), 1u);
  EXPECT_EQ(log.Count(kYellowMove), 2u) << "set off, then on again from the stage";
  Vector3 at = thief->GetTransform().Position();
  EXPECT_NEAR(at.x, next.x, 0.1f) << "it stands at the stage's next position, beyond the start point";
  EXPECT_NEAR(at.z, next.z, 0.1f);
  // Staying under the cap shows that the loop ended by arrival and not by running out of time.
  EXPECT_LT(frames, 60 * 8);
  Strings copies;
  for (Engine::Transform* copy : Part("Disguises").Children()) copies.push_back(copy->GetGameObject().Name());
  // The copy bears the template's name, "Bush", and not the stage entry's name, "bush". No choice
  // was made, so it stays hidden and the body shows.
  EXPECT_EQ(copies, Strings{"Bush"});
  EXPECT_EQ(Shown(), Strings{"Body"});
  EXPECT_EQ(Visual().selfAnimator->CurrentStateName(), "Walk") << "arrival is not a stop";
}

TEST_F(ShippedThief, MoveThenStopWithinFiveFramesNeverSendsTheAgent) {
  SpawnThief();
  thief->Init();
  EXPECT_FALSE(Obstacle().Enabled()) << "Init takes the obstacle away";
  int starts = 0, stops = 0;
  thief->moveModule.OnStartMove.Subscribe([&] { ++starts; });
  thief->moveModule.OnStopMove.Subscribe([&] { ++stops; });
  thief->moveModule.SetTarget(Point("Far", {0, 0, 20}));
  thief->moveModule.Move();
  EXPECT_FALSE(Obstacle().Enabled());
  // One frame short of the five that Move waits before it sends the agent.
  Frames(4);
  thief->moveModule.StopMove();
  // Runs well past the fifth frame, so a start that outlived the stop would show up in the checks
  // below.
  Frames(10);
  EXPECT_FALSE(Agent().Enabled());
  EXPECT_FALSE(Agent().HasPath());
  EXPECT_EQ(log.Count(kYellowMove), 0u);
  EXPECT_EQ(log.Count(kYellowStop), 1u);
  EXPECT_TRUE(Obstacle().Enabled()) << "it stands in the thief's place";
  EXPECT_NEAR(thief->GetTransform().Position().z, 0, 1e-4f);
  // The start event belongs to the call of Move and not to the agent setting off, so listeners
  // still get one start for one stop.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
}

TEST_F(ShippedThief, TheAgentSetsOffOnTheFifthFrameTowardWhereTheTargetStandsThen) {
  SpawnThief();
  thief->Init();
  int starts = 0;
  thief->moveModule.OnStartMove.Subscribe([&] { ++starts; });
  Engine::Transform* target = Point("Target", {0, 0, 8});
  thief->moveModule.SetTarget(target);
  thief->moveModule.Move();
  Frames(4);
  EXPECT_FALSE(Agent().Enabled());
  target->SetPosition({2, 0, 12});  // the target moves before the walk sets off
  Frames(1);
  ASSERT_TRUE(Agent().Enabled());
  EXPECT_FALSE(Agent().IsStopped());
  // The target stood at (0, 8) when Move was called and at (2, 12) on the fifth frame. Reaching
  // for the second place shows that the position is read late.
  EXPECT_NEAR(Agent().Destination().x, 2, 0.05f);
  EXPECT_NEAR(Agent().Destination().z, 12, 0.05f);
  EXPECT_EQ(log.Count(kYellowMove), 1u);

  // Moving again while walking: a new target, five more frames on the old path.
  thief->moveModule.SetTarget(Point("Other", {-2, 0, 20}));
  thief->moveModule.Move();
  Frames(4);
  EXPECT_TRUE(Agent().Enabled());
  EXPECT_NEAR(Agent().Destination().z, 12, 0.05f);
  Frames(1);
  EXPECT_NEAR(Agent().Destination().z, 20, 0.05f);
  // The event marks the change from standing to walking, while the log line marks each time the
  // agent is sent. A new target during a walk therefore raises the second count alone.
  EXPECT_EQ(starts, 1) << "it was walking already";
  EXPECT_EQ(log.Count(kYellowMove), 2u);

  // No frame runs between this call and the checks, so a stop takes effect inside the call, unlike
  // a start.
  thief->moveModule.StopMove();
  EXPECT_TRUE(Agent().IsStopped());
  EXPECT_FALSE(Agent().Enabled());
  EXPECT_TRUE(Obstacle().Enabled());
}

TEST_F(ShippedThief, ASpeedChangeScalesTheAgentsTurning) {
  SpawnThief();
  thief->Init();
  // Both values are read before the first change, as the base that the later values are compared
  // with.
  const float speed = thief->moveModule.speed, turning = Agent().angularSpeed;
  thief->moveModule.SetSpeed(speed * 2);
  EXPECT_FLOAT_EQ(Agent().speed, speed * 2);
  EXPECT_FLOAT_EQ(Agent().angularSpeed, turning * 2);
  EXPECT_FLOAT_EQ(thief->moveModule.CurrentSpeed(), speed * 2);
  // Going back to the first speed must give the first turning rate again, so repeated changes do
  // not pile up.
  thief->moveModule.SetSpeed(speed);
  EXPECT_FLOAT_EQ(Agent().speed, speed);
  EXPECT_FLOAT_EQ(Agent().angularSpeed, turning);
}

// The stored skin choice, read when the thief is made.
struct SkinRow {
  const char* stored;  // nullptr: no choice stored
  bool male;
};
struct ShippedThiefSkin : ShippedThief, testing::WithParamInterface<SkinRow> {};

TEST_P(ShippedThiefSkin, ShowsTheStoredSkinFromItsCreation) {
  const SkinRow row = GetParam();
  // The store has to be filled before the thief is made. A null row leaves the key unset, which
  // covers the default, the male skin.
  if (row.stored) store->SetInt("IsMaleSkin", std::string(row.stored) == "1");
  SpawnThief(false);
  for (const char* part : {"Body/Pelvis/Torso/Shoulders", "Body/Pelvis/Torso/Head/ShortHair"})
    EXPECT_EQ(Active(part), row.male) << part;
  for (const char* part : {"Body/Pelvis/Torso/Waist", "Body/Pelvis/Torso/Head/Ponytail"})
    EXPECT_EQ(Active(part), !row.male) << part;
  store->SetInt("IsMaleSkin", row.male ? 0 : 1);  // changed later: the thief keeps its skin
  // Gives the thief frames in which it could pick up the new value, so the check after it means
  // something.
  Frames(2);
  EXPECT_EQ(Active("Body/Pelvis/Torso/Shoulders"), row.male);
}

INSTANTIATE_TEST_SUITE_P(Skins, ShippedThiefSkin,
                         testing::Values(SkinRow{nullptr, true}, SkinRow{"1", true}, SkinRow{"0", false}),
                         [](const testing::TestParamInfo<SkinRow>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, so each row gets a word of its own.
                           return std::string(info.param.stored ? (info.param.stored[0] == '1' ? "StoredMale" : "StoredFemale")
                                                                : "NothingStored");
                         });

TEST_F(ShippedThief, EachChoiceShowsOneFormAtTheDisguiseParentAndReportsItsStatus) {
  SpawnThief(false);
  // Away from the origin, a copy left at its template's own position would miss the disguise
  // parent and fail the distance checks.
  thief->GetTransform().SetPosition({3, 0, 5});
  Frames(1);
  std::vector<std::pair<PlayerStatus, bool>> reported;
  Visual().OnChangeVisualState.Subscribe([&](PlayerStatus s, bool human) { reported.emplace_back(s, human); });
  auto stage = DisguiseStage();
  EXPECT_EQ(Shown(), Strings{"Body"}) << "the copies are made hidden";
  Engine::ParticleEffect& puff = *Visual().particlesOnChangeVisualState.Get();
  Engine::Animator& animator = *Visual().selfAnimator.Get();
  const Vector3 place = Part("Disguises").Position();

  stage->OnSelectVisual.Invoke(1);
  EXPECT_EQ(Shown(), Strings{"Cone"});
  EXPECT_LT(Vector3::Distance(Part("Disguises/Cone").Position(), place), 1e-4f);
  EXPECT_TRUE(puff.IsPlaying());
  stage->OnSelectVisual.Invoke(0);
  EXPECT_EQ(Shown(), Strings{"Crate"});
  EXPECT_LT(Vector3::Distance(Part("Disguises/Crate").Position(), place), 1e-4f);
  // Neither disguise sets the trigger. Checking this first makes the later check prove that going
  // back to the body sets it.
  EXPECT_FALSE(animator.IsTriggerSet("walk"));
  stage->OnSelectVisual.Invoke(-1);
  EXPECT_EQ(Shown(), Strings{"Body"});
  EXPECT_TRUE(animator.IsTriggerSet("walk")) << "the human form walks on";
  // The cone and the human form both report Visible, so the second value is what tells them apart.
  EXPECT_EQ(reported, (std::vector<std::pair<PlayerStatus, bool>>{
                          {PlayerStatus::Visible, false}, {PlayerStatus::Invisible, false}, {PlayerStatus::Visible, true}}));
}

TEST_F(ShippedThief, DeathShowsTheBodyWithStarsAtOnceAndTheRagdollASecondLaterUntilClear) {
  SpawnThief(false);
  Frames(1);
  auto stage = DisguiseStage();
  // The thief dies as a crate, so the body showing afterwards is the work of DeathAnimation.
  stage->OnSelectVisual.Invoke(0);
  Engine::Animator& animator = *Visual().selfAnimator.Get();
  const size_t bones = Bones().size();
  // A fixed count keeps the comparisons below from passing with an empty ragdoll, where 0 would
  // equal 0.
  ASSERT_EQ(bones, 7u);

  Visual().DeathAnimation();
  EXPECT_EQ(Shown(), Strings{"Body"});
  EXPECT_TRUE(Active("Stars"));
  Frames(58);  // 0.97 s
  EXPECT_EQ(KinematicBones(), bones) << "the body still stands";
  EXPECT_EQ(BonesWithColliderOn(), 0u) << "a standing body's limbs have no colliders";
  EXPECT_TRUE(animator.Enabled());
  // 58 + 3 = 61 frames is about 1.02 s, so the two groups of checks stand on either side of the
  // one-second delay.
  Frames(3);
  EXPECT_EQ(KinematicBones(), 0u) << "the ragdoll takes over after deathDelay";
  EXPECT_EQ(BonesWithColliderOn(), bones) << "a falling body's limbs collide";
  EXPECT_FALSE(animator.Enabled());
  const float standing = Part("Body/Pelvis").Position().y;
  Frames(20);
  EXPECT_LT(Part("Body/Pelvis").Position().y, standing - 0.1f) << "and falls";

  Visual().Clear();
  EXPECT_EQ(KinematicBones(), bones);
  EXPECT_EQ(BonesWithColliderOn(), 0u);
  EXPECT_TRUE(animator.Enabled());
  EXPECT_FALSE(Active("Stars"));
  // The bones, animator and stars are reset within Clear itself, but the destroyed copies and the
  // body's pose are checked only after a frame has run.
  Frames(1);
  EXPECT_TRUE(Part("Disguises").Children().empty()) << "the level's copies are destroyed";
  EXPECT_EQ(Shown(), Strings{"Body"});
  EXPECT_LT(Vector3::Distance(Part("Body/Pelvis").LocalPosition(), {0, 0.84f, 0}), 0.02f)
      << "the animator puts the body back together";
}

TEST_F(ShippedThief, AClearBeforeTheRagdollTakesOverKeepsTheNextLevelsThiefStanding) {
  SpawnThief(false);
  Frames(1);
  Visual().DeathAnimation();
  // Half a second in, the ragdoll is still due. The 60 frames after Clear reach 1.5 s, past the
  // moment it would have taken over, so Clear must have called it off.
  Frames(30);
  Visual().Clear();
  Frames(60);
  EXPECT_EQ(KinematicBones(), Bones().size());
  EXPECT_TRUE(Visual().selfAnimator->Enabled());
}

TEST_F(ShippedThief, TheBoneLeavesTheHandAfterTheDelayAndEndsInTheDogsCatchPoint) {
  SpawnThief(false);
  Frames(1);
  Engine::Transform* dog = Point("Dog", {0, 0, 4});
  dog->SetEulerAngles({0, 180, 0});
  Engine::Transform* katch = Point("Catch", {0, 0.5f, 3.6f});
  katch->SetParent(dog);
  // The tilt gives the catch point a rotation that the aim does not have yet, so equal angles
  // after the throw can only come from ThrowBone.
  katch->SetLocalEulerAngles({0, 0, 30});
  Engine::Transform* aim = Point("Aim", {0, 1.5f, 3});
  Engine::Transform& hand = Part("Body/Pelvis/Torso/ArmR/Hand");
  Game::Player::Module::CastModule& cast = thief->castModule;

  cast.ThrowBone(katch, aim);
  ASSERT_EQ(hand.Children().size(), 1u) << "a bone in the hand";
  // The same pointer is followed through all three parents, hand, aim and catch point, which shows
  // that one bone makes the whole trip.
  Engine::Transform* bone = hand.Children()[0];
  EXPECT_LT(bone->LocalPosition().Magnitude(), 1e-5f);
  EXPECT_LT(Vector3::Distance(aim->EulerAngles(), katch->EulerAngles()), 1e-3f) << "the aim turns as the catch point";
  Frames(18);  // 0.3 s of the 0.35 s delay
  EXPECT_EQ(bone->Parent(), &hand);
  Frames(18);  // 0.6 s: in flight
  EXPECT_EQ(bone->Parent(), aim);
  const float away = bone->LocalPosition().Magnitude();
  // The bone is measured from the aim it now hangs under, so a distance above zero means it is
  // still on its way.
  EXPECT_GT(away, 0.05f);
  Frames(30);  // 1.1 s: past castDelay + castDuration + castDuration / 10
  EXPECT_EQ(bone->Parent(), katch) << "it stays with the dog";
  EXPECT_LT(bone->LocalPosition().Magnitude(), 1e-4f);
  EXPECT_LT(Vector3::Distance(bone->Position(), katch->Position()), 1e-4f);
  EXPECT_NEAR(bone->LocalEulerAngles().Magnitude(), 0, 1e-2f);
}

TEST_F(ShippedThief, TheLookAtTargetMovesUnderTheWatcherWhereItStandsThenSlidesAtItsSpeed) {
  SpawnThief(false);
  Frames(1);
  Game::Player::Module::RigModule& rig = thief->rigModule;
  Engine::Transform& aim = *rig.aim.Get();
  const Vector3 rest = aim.Position();
  Engine::Transform* watcher = Point("Watcher", rest + Vector3{0, 0, 5});

  rig.LookAt(watcher);
  EXPECT_EQ(aim.Parent(), watcher);
  EXPECT_LT(Vector3::Distance(aim.Position(), rest), 1e-4f) << "re-parented where it stands";
  Frames(15);  // 0.25 s at 10 units a second
  // The aim starts 5 units away and covers 0.25 x 10 = 2.5 of them.
  EXPECT_NEAR(Vector3::Distance(aim.Position(), watcher->Position()), 5 - 0.25f * rig.lookAtSpeed, 0.05f);
  // 35 frames is about 0.58 s, more than the 0.5 s that 5 units take, so the aim has arrived and
  // rests on the watcher.
  Frames(20);
  EXPECT_LT(aim.LocalPosition().Magnitude(), 1e-4f);

  rig.ResetLookAt();
  EXPECT_EQ(aim.Parent(), rig.baseAim.Get());
  Frames(15);
  // The way back is 5 units again, with 2.5 left after 0.25 s. The number is written out here, so
  // a new lookAtSpeed needs a new number.
  EXPECT_NEAR(Vector3::Distance(aim.Position(), rest), 2.5f, 0.05f);
  Frames(20);
  EXPECT_LT(Vector3::Distance(aim.Position(), rest), 1e-4f);
}

}  // namespace
