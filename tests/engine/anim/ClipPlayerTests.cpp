/*
 * Pins down how a ClipPlayer moves its playhead and what it writes to the objects it animates.
 * Most tests play a clip that takes local x from 0 to 10, step the runtime in 0.1 s frames and
 * read the playhead back from x. With a 1 s clip, each frame is worth one unit. Later tests cover
 * activation, child paths, interface properties and rotations, where the player competes with
 * other code for the same values.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Engine;
using AnimTest::MoveClip;
using AnimTest::PlayerFixture;

// Over 2 s the clip moves 5 units per second, so five frames give 2.5 and the sixth 3.0. A rewind
// by the second Play would show 0.5 instead.
TEST(ClipPlayer, PlayingAPlayingClipDoesNotRewind) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("Move", WrapMode::Once, 2.0f));
  ASSERT_TRUE(f.player->Play("Move"));
  f.Run(5);
  EXPECT_NEAR(f.X(), 2.5f, 1e-3f);
  EXPECT_TRUE(f.player->Play("Move"));
  f.Run(1);
  EXPECT_NEAR(f.X(), 3.0f, 1e-3f);
}

TEST(ClipPlayer, AnEndedClipWritesItsLastFrameAndRestartsOnPlay) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("Move", WrapMode::Once));
  f.player->Play("Move");
  // 1.2 s overshoots the 1 s clip. The last step must still write the end pose, so x is 10 and not
  // the 9 of the frame before.
  f.Run(12);
  EXPECT_FALSE(f.player->IsPlaying("Move"));
  EXPECT_FLOAT_EQ(f.X(), 10.0f);
  f.player->Play("Move");
  f.Run(1);
  EXPECT_NEAR(f.X(), 1.0f, 1e-3f);
}

TEST(ClipPlayer, WrapModesPlacePlayheadAfterTheEnd) {
  struct Case {
    WrapMode wrap;
    float x;  // after 1.3 s of a 1 s clip
    bool playing;
  };
  // At 1.3 s Loop wraps to 0.3, which is x = 3, and PingPong is on its way back at 0.7, which is x
  // = 7. Once and HoldLastFrame show the same pose and differ only in whether the clip still
  // counts as playing.
  const Case cases[] = {
      {WrapMode::Once, 10.0f, false},
      {WrapMode::HoldLastFrame, 10.0f, true},
      {WrapMode::Loop, 3.0f, true},
      {WrapMode::PingPong, 7.0f, true},
  };
  for (const Case& c : cases) {
    PlayerFixture f;
    f.player->AddClip(MoveClip("Move", c.wrap));
    f.player->Play("Move");
    f.Run(13);
    EXPECT_NEAR(f.X(), c.x, 1e-3f) << EnumInfoOf<WrapMode>().NameOf(static_cast<int32_t>(c.wrap));
    EXPECT_EQ(f.player->IsPlaying(), c.playing) << EnumInfoOf<WrapMode>().NameOf(static_cast<int32_t>(c.wrap));
  }
}

// A held clip still counts as playing, so Play leaves its playhead at the end. A restart would put
// x at 1 after the last frame.
TEST(ClipPlayer, HoldLastFrameKeepsItsFrameWhenPlayedAgain) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("Show", WrapMode::HoldLastFrame));
  f.player->Play("Show");
  f.Run(15);
  f.player->Play("Show");
  f.Run(1);
  EXPECT_FLOAT_EQ(f.X(), 10.0f);
}

TEST(ClipPlayer, MissingClipsReturnFalseWithAWarning) {
  PlayerFixture f;
  LogCapture log;
  EXPECT_FALSE(f.player->Play());  // no default clip
  f.player->AddClip(MoveClip("Move", WrapMode::Once));
  EXPECT_FALSE(f.player->Play("Nope"));
  EXPECT_TRUE(log.Contains("has no clip \"Nope\""));
  EXPECT_FALSE(f.player->IsPlaying());
}

// Stopping alone is not enough: A's time must also return to 0, so that a later Play of A begins
// at its start.
TEST(ClipPlayer, PlayingOneClipStopsAndRewindsTheOthers) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("A", WrapMode::Loop));
  f.player->AddClip(MoveClip("B", WrapMode::Loop, 4.0f));
  f.player->Play("A");
  f.Run(3);
  f.player->Play("B");
  EXPECT_FALSE(f.player->IsPlaying("A"));
  EXPECT_FLOAT_EQ(f.player->Time("A"), 0.0f);
  f.Run(2);
  EXPECT_NEAR(f.X(), 0.5f, 1e-3f);  // B alone: 0.2 s of 4 s
}

TEST(ClipPlayer, StopRewindsWithoutWritingAFrame) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("Move", WrapMode::Loop));
  f.player->Play("Move");
  f.Run(4);
  f.player->Stop();
  f.Run(2);
  EXPECT_NEAR(f.X(), 4.0f, 1e-3f);  // the pose stays where it was
  f.player->Play("Move");
  f.Run(1);
  EXPECT_NEAR(f.X(), 1.0f, 1e-3f);
}

// Played backwards from rest, the clip starts at its end: 0.3 s back from 1.0 is 0.7, so x = 7.
// Speed 0 freezes the playhead there but keeps the clip playing, so the 50 set by code is
// overwritten.
TEST(ClipPlayer, SpeedIsPerClipNegativePlaysBackwardsZeroHolds) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("Move", WrapMode::Once));
  f.player->SetSpeed("Move", -1.0f);
  f.player->Play("Move");
  f.Run(3);
  EXPECT_NEAR(f.X(), 7.0f, 1e-3f);
  f.player->SetSpeed("Move", 0.0f);
  f.go->GetTransform().SetLocalPosition({50, 0, 0});
  f.Run(2);
  EXPECT_NEAR(f.X(), 7.0f, 1e-3f);  // speed 0 still writes the held pose
  EXPECT_TRUE(f.player->IsPlaying("Move"));
}

namespace {
// Moves its transform every frame, as a tween would.
class Driver : public Component {
 public:
  float x = 100;
  void OnFrame() override { GetTransform().SetLocalPosition({x += 1, 0, 0}); }
};
}  // namespace

TEST(ClipPlayer, ADisabledPlayerWritesNothingAndItsTimeStandsStill) {
  PlayerFixture f;
  f.player->AddClip(MoveClip("Move", WrapMode::Once));
  f.player->Play("Move");
  f.Run(3);
  f.player->SetEnabled(false);
  // Driver starts at 100 and adds 1 per frame, so 105 after five frames shows that the disabled
  // player wrote over none of them.
  Driver* d = f.go->AddComponent<Driver>();
  f.Run(5);
  EXPECT_FLOAT_EQ(f.X(), 105.0f);
  // Driver has to stop first, or both components would write x in the same frame.
  d->SetEnabled(false);
  f.player->SetEnabled(true);
  f.Run(1);
  EXPECT_NEAR(f.X(), 4.0f, 1e-3f);  // resumes from 0.3 s
}

TEST(ClipPlayer, PlayAutomaticallyPlaysAgainOnEveryActivation) {
  // The clip is assigned only after the fixture has added the player, so the object is switched
  // off and on to get an activation that finds it.
  PlayerFixture f(true);
  f.player->clip = AssetRef<AnimationClip>(MoveClip("Pop", WrapMode::Once, 0.5f));
  f.go->SetActive(false);
  f.go->SetActive(true);  // first activation with the clip assigned
  // The clip covers 20 units per second, so three frames from the start give 6. If the second
  // round resumed at 0.3 s instead of starting over, it would run into the end at 10.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(f.player->IsPlaying("Pop")) << round;
    f.Run(3);
    EXPECT_NEAR(f.X(), 6.0f, 1e-3f) << round;
    f.go->SetActive(false);
    f.Run(2);
    EXPECT_NEAR(f.X(), 6.0f, 1e-3f) << round;  // nothing evaluates while inactive
    f.go->SetActive(true);
  }
  f.Run(10);
  EXPECT_FALSE(f.player->IsPlaying());
  f.go->SetActive(false);
  f.go->SetActive(true);
  f.Run(1);
  EXPECT_NEAR(f.X(), 2.0f, 1e-3f);  // an ended clip starts over too
}

TEST(ClipPlayer, APlayOnAnInactiveObjectTakesEffectOnActivation) {
  PlayerFixture f(true);
  f.player->clip = AssetRef<AnimationClip>(MoveClip("Idle", WrapMode::Loop));
  f.player->AddClip(MoveClip("Jump", WrapMode::Once, 2.0f));
  f.go->SetActive(false);
  EXPECT_TRUE(f.player->Play("Jump"));
  f.Run(2);
  EXPECT_FLOAT_EQ(f.X(), 0.0f);
  f.go->SetActive(true);
  f.Run(2);
  EXPECT_TRUE(f.player->IsPlaying("Jump"));
  EXPECT_FALSE(f.player->IsPlaying("Idle"));
  EXPECT_NEAR(f.X(), 1.0f, 1e-3f);
}

TEST(ClipPlayer, CurvesReachChildrenByPathAndSkipMissingOnes) {
  PlayerFixture f;
  GameObject* child = GameObject::Create("Light", &f.go->GetTransform());
  auto c = std::make_shared<AnimationClip>();
  c->name = "Blink";
  ClipCurve on;
  on.path = "Light";
  on.property = ClipProperty::Active;
  // The child is checked at 0.2 s, where it is still on, and at 0.6 s, past the second key, where
  // it is off. The curve with the unknown path only logs and must not hold this one back.
  on.keys = {{0.0f, {1, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}};
  ClipCurve missing;
  missing.path = "Nowhere";
  missing.keys = {{0.0f, {1, 1, 1, 0}}};
  c->curves = {on, missing};
  f.player->AddClip(c);
  LogCapture log;
  f.player->Play("Blink");
  f.Run(2);
  EXPECT_TRUE(child->ActiveSelf());
  f.Run(4);
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(log.Contains("nothing to animate at \"Nowhere\""));
}

TEST(ClipPlayer, CurvesDriveInterfaceColoursFillsAndAlphas) {
  PlayerFixture f;
  GameObject* icon = GameObject::Create("Icon", &f.go->GetTransform());
  auto* image = icon->AddComponent<Image>();
  auto* text = GameObject::Create("Label", &f.go->GetTransform())->AddComponent<Text>();
  auto* group = f.go->AddComponent<CanvasGroup>();
  auto c = std::make_shared<AnimationClip>();
  c->name = "Fade";
  auto curve = [](const char* path, ClipProperty p, Vector4 a, Vector4 b) {
    ClipCurve k;
    k.path = path;
    k.property = p;
    k.keys = {{0.0f, a}, {1.0f, b}};
    return k;
  };
  // Single-number properties such as fill and alpha take their value from the first component. The
  // label's colour curve keeps alpha at 1 throughout, so if it were applied after the TextAlpha
  // curve, alpha would read 1 instead of 0.5.
  c->curves = {curve("Icon", ClipProperty::ImageColor, {1, 0, 0, 1}, {0, 0, 1, 0}),
               curve("Icon", ClipProperty::ImageFill, {0, 0, 0, 0}, {1, 0, 0, 0}),
               curve("Label", ClipProperty::TextColor, {0, 0, 0, 1}, {1, 1, 1, 1}),
               curve("Label", ClipProperty::TextAlpha, {1, 0, 0, 0}, {0, 0, 0, 0}),
               curve("", ClipProperty::GroupAlpha, {0, 0, 0, 0}, {1, 0, 0, 0})};
  f.player->AddClip(c);
  f.player->Play("Fade");
  f.Run(5);
  EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-3f);
  EXPECT_NEAR(image->GetColor().b, 0.5f, 1e-3f);
  EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(text->GetColor().g, 0.5f, 1e-3f);
  EXPECT_NEAR(text->Alpha(), 0.5f, 1e-3f);  // the alpha curve comes after the colour curve
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
}

// A curve that holds its value (a bone standing still) and a turning one:
// the held pose is written again over code that moved the bone, and the
// turning curve's rotation follows its angles frame by frame.
TEST(ClipPlayer, HeldAndTurningRotationCurvesWinOverCodeEveryFrame) {
  PlayerFixture f;
  Transform& arm = GameObject::Create("Arm", &f.go->GetTransform())->GetTransform();
  auto c = std::make_shared<AnimationClip>();
  c->name = "Idle";
  c->wrapMode = WrapMode::Loop;
  ClipCurve held;
  held.path = "Arm";
  held.property = ClipProperty::LocalRotation;
  held.keys = {{0.0f, {0, 0, -5, 0}}, {1.0f, {0, 0, -5, 0}}, {2.0f, {0, 0, -5, 0}}};
  ClipCurve turning;
  turning.property = ClipProperty::LocalRotation;
  // 40 degrees in 2 s is 2 degrees per 0.1 s frame: 4 after two frames and 10 after five, whatever
  // code sets in between.
  turning.keys = {{0.0f, {0, 0, 0, 0}}, {2.0f, {0, 40, 0, 0}}};
  c->curves = {held, turning};
  f.player->AddClip(c);
  f.player->Play("Idle");
  f.Run(1);
  // The checks compare without a tolerance, so the expected value is built from the same angles as
  // the keys and normalized.
  const Quaternion heldRotation = Quaternion::Euler(0, 0, -5).Normalized();
  EXPECT_EQ(arm.LocalRotation(), heldRotation);
  arm.SetLocalEulerAngles({30, 0, 0});
  f.Run(1);
  EXPECT_EQ(arm.LocalRotation(), heldRotation);
  EXPECT_NEAR(f.go->GetTransform().LocalEulerAngles().y, 4.0f, 1e-3f);
  f.go->GetTransform().SetLocalEulerAngles({0, 90, 0});
  f.Run(3);
  EXPECT_NEAR(f.go->GetTransform().LocalEulerAngles().y, 10.0f, 1e-3f);
  EXPECT_EQ(arm.LocalRotation(), heldRotation);
}
