/*
 * Checks when a playing clip calls the methods its events name. A probe component on the fixture's
 * object counts the calls, and its methods are registered by name before a clip that needs them
 * plays. Each case sets up a clip, plays it and steps the runtime by fixed amounts, so the
 * expected hits follow from the event time and the wrap mode.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipFixture.h"
#include "engine/assets/MethodRegistry.h"
#include "engine/core/Log.h"

using namespace Engine;
using AnimTest::MoveClip;
using AnimTest::PlayerFixture;

namespace {
class EventProbe : public Component {
 public:
  int hits = 0;
  std::string lastArgument;
  void Hit(const std::string& argument) {
    ++hits;
    lastArgument = argument;
  }
  void Hide() { GetGameObject().SetActive(false); }
  void Count() { ++hits; }
};

// Tests call this repeatedly within one process, so registering the same names again has to be
// harmless.
void RegisterProbe() {
  RegisterType<EventProbe>("EventProbe");
  MethodRegistry::Register<EventProbe>("EventProbe", "Hit", &EventProbe::Hit);
  MethodRegistry::Register<EventProbe>("EventProbe", "Hide", &EventProbe::Hide);
  MethodRegistry::Register<EventProbe>("EventProbe", "Count", &EventProbe::Count);
}

ClipEvent Event(float time, const char* method, std::string argument = {}) {
  // The call names no target, yet the tests expect the probe on the playing object to receive it.
  ClipEvent e{time, BoundCall{{}, method, {}}};
  e.call.argument.stringValue = std::move(argument);
  return e;
}

std::shared_ptr<AnimationClip> ClipWithEvent(WrapMode wrap, float eventTime) {
  auto c = MoveClip("Beat", wrap);
  c->events.push_back(Event(eventTime, "EventProbe.Hit", "boom"));
  return c;
}
}  // namespace

TEST(ClipEvents, FireOnceEachTimeThePlayheadPassesTheirTime) {
  RegisterProbe();
  struct Case {
    const char* what;
    WrapMode wrap;
    float eventTime;
    int frames;  // of 0.1 s, on a 1 s clip
    int hits;
  };
  // Hits are counted by hand from the run length. A loop run for 2.5 s passes 0.25 at 0.25, 1.25
  // and 2.25 s. Ping-pong reaches 1.0 at 1 s and 3 s only, since the turn at 2 s is at time 0. The
  // 0.45 event is passed at 0.45, 1.55 and 2.45 s, and its next pass at 3.55 s falls just after
  // the run.
  const Case cases[] = {
      {"once, mid-clip", WrapMode::Once, 0.25f, 30, 1},
      {"once, at the start", WrapMode::Once, 0.0f, 30, 1},
      {"once, at the end", WrapMode::Once, 1.0f, 30, 1},
      {"hold, mid-clip", WrapMode::HoldLastFrame, 0.25f, 30, 1},
      {"loop, mid-clip, 2.5 loops", WrapMode::Loop, 0.25f, 25, 3},
      {"loop, at the start, 2.5 loops", WrapMode::Loop, 0.0f, 25, 3},
      {"ping-pong, at the turn, 3.5 legs", WrapMode::PingPong, 1.0f, 35, 2},
      {"ping-pong, mid-leg, 3.5 legs", WrapMode::PingPong, 0.45f, 35, 3},
  };
  for (const Case& c : cases) {
    // A new runtime and probe for each case, so hits start from zero.
    PlayerFixture f;
    auto* probe = f.go->AddComponent<EventProbe>();
    f.player->AddClip(ClipWithEvent(c.wrap, c.eventTime));
    f.player->Play("Beat");
    f.Run(c.frames);
    EXPECT_EQ(probe->hits, c.hits) << c.what;
    EXPECT_EQ(probe->lastArgument, "boom") << c.what;
  }
}

TEST(ClipEvents, ALoopStepEndingExactlyOnTheWrapStillFiresTheStartEvent) {
  RegisterProbe();
  PlayerFixture f;
  auto* probe = f.go->AddComponent<EventProbe>();
  f.player->AddClip(ClipWithEvent(WrapMode::Loop, 0.0f));
  f.player->Play("Beat");
  // 0.25 has an exact binary form, so four steps sum to 1.0 without rounding. The one hit so far
  // is the event at the start of play; the wrap adds the second.
  f.Run(4, 0.25f);  // lands on 1.0 exactly
  EXPECT_EQ(probe->hits, 1);
  f.Run(1, 0.25f);
  EXPECT_EQ(probe->hits, 2);
}

TEST(ClipEvents, AnEventWithoutAHandlerIsLoggedAndTheClipPlaysOn) {
  PlayerFixture f;
  auto c = MoveClip("Beat", WrapMode::Once);
  c->events.push_back(Event(0.2f, "EventProbe.NoSuchMethod"));
  f.player->AddClip(c);
  LogCapture log;
  f.player->Play("Beat");
  f.Run(5);
  EXPECT_EQ(log.Count("\"EventProbe.NoSuchMethod\": no such registered method"), 1u);
  EXPECT_NEAR(f.X(), 5.0f, 1e-3f);
}

TEST(ClipEvents, AnEventThatDeactivatesTheObjectEndsTheStep) {
  RegisterProbe();
  PlayerFixture f;
  auto* probe = f.go->AddComponent<EventProbe>();
  auto c = MoveClip("Beat", WrapMode::Once);
  c->events = {Event(0.1f, "EventProbe.Hide"), Event(0.15f, "EventProbe.Count")};
  f.player->AddClip(c);
  f.player->Play("Beat");
  // One 0.2 s step covers both events. Hide runs first at 0.1, and the Count at 0.15 must then be
  // dropped, or hits would be 1.
  f.Run(1, 0.2f);
  EXPECT_FALSE(f.go->ActiveSelf());
  EXPECT_EQ(probe->hits, 0);
}
