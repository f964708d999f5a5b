// Drags on the input area become signed horizontal deltas, relayed by the
// control handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "game/controls/ControlHandler.h"
#include "game/controls/DragInputControl.h"

using Game::Player::Module::ControlHandler;
using Game::UI::Control::DragInputControl;

namespace {

// Feeds drags to a DragInputControl and checks what a ControlHandler built on it passes on. The
// events come either from direct calls with hand-made positions or from a simulated pointer that
// goes through the UI. A drag runs as begin, steps, end, and a step reports the horizontal move
// since the previous one, scaled by Sencity. The last test covers lifetime: the handler's
// subscriptions to the input must end with the handler.
Engine::PointerEvent At(float x, float y) {
  Engine::PointerEvent e;
  e.position = {x, y};
  return e;
}

// Every relayed event as text: "begin", "drag 30", "end".
struct Recorder {
  std::vector<std::string> seen;
  // The callbacks hold a pointer to this recorder, so it has to stay alive and in place for as
  // long as the handler may report.
  void Listen(ControlHandler& h) {
    h.OnBeginControl.Subscribe([this] { seen.push_back("begin"); });
    // The cast drops fractions, so the text is exact just for whole-numbered deltas, which is what
    // the cases use.
    h.OnControl.Subscribe([this](float d) { seen.push_back("drag " + std::to_string(static_cast<int>(d))); });
    h.OnEndControl.Subscribe([this] { seen.push_back("end"); });
  }
};

}  // namespace

TEST(DragInputControl, EachStepReportsSencityTimesTheMoveSinceThePreviousStep) {
  struct Case {
    const char* what;
    float sencity;
    std::vector<float> xs;  // begin-drag at xs[0], then one drag step per further x
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"30 pixels right", 1, {100, 130}, {"begin", "drag 30", "end"}},
      {"right then left", 1, {100, 130, 110}, {"begin", "drag 30", "drag -20", "end"}},
      {"the step that starts the drag reads 0", 1, {100, 100, 90}, {"begin", "drag 0", "drag -10", "end"}},
      {"Sencity 2 doubles it", 2, {100, 130}, {"begin", "drag 60", "end"}},
  };
  for (const Case& c : cases) {
    // A new fixture, input and handler per case, so no last point or subscription carries over.
    UiTest::UiFixture f;
    auto* input = f.Box("Pad", {540, 960}, {1080, 1920}).GetGameObject().AddComponent<DragInputControl>();
    input->Sencity = c.sencity;
    ControlHandler handler(*input);
    Recorder r;
    r.Listen(handler);
    input->OnBeginDrag(At(c.xs[0], 500));
    // Y moves by one with each step while the expected deltas count x alone, so vertical movement
    // must not leak into them.
    for (size_t i = 1; i < c.xs.size(); ++i) input->OnDrag(At(c.xs[i], 500 + static_cast<float>(i)));
    input->OnEndDrag(At(c.xs.back(), 500));
    EXPECT_EQ(r.seen, c.expected) << c.what;
    // The last point comes from the last drag step, not from the end event: for three xs its y is
    // 502, although the drag ends at y 500.
    EXPECT_EQ(input->LastPoint(), Engine::Vector3(c.xs.back(), 500 + static_cast<float>(c.xs.size() - 1), 0))
        << c.what;
  }
}

TEST(DragInputControl, APointerDragOnTheAreaReachesTheHandler) {
  UiTest::UiFixture f;
  auto* input = f.Box("Pad", {540, 960}, {600, 600}).GetGameObject().AddComponent<DragInputControl>();
  ControlHandler handler(*input);
  float total = 0;
  int begins = 0, ends = 0;
  handler.OnBeginControl.Subscribe([&] { ++begins; });
  handler.OnControl.Subscribe([&](float d) { total += d; });
  handler.OnEndControl.Subscribe([&] { ++ends; });
  f.Pointer().Press({540, 960});
  // Stepping after each pointer change lets the UI see press, moves and release in separate
  // frames, as in real input.
  f.Step();
  f.Pointer().Move({600, 960});
  f.Step();
  f.Pointer().Move({640, 960});
  f.Step();
  f.Pointer().Release({640, 960});
  f.Step();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  // The move that starts the drag reads 0 (the position is taken at its
  // begin); the next one carries its 40 pixels.
  EXPECT_FLOAT_EQ(total, 40);
}

TEST(ControlHandler, RelaysOnlyWhileItLivesAndTheEmptyOneSubscribesNothing) {
  UiTest::UiFixture f;
  auto* input = f.Box("Pad", {540, 960}, {600, 600}).GetGameObject().AddComponent<DragInputControl>();
  {
    // Built without an input, the handler still has working events: calling Control by hand
    // reaches its listeners, while the input's own events stay empty.
    ControlHandler empty;
    Recorder r;
    r.Listen(empty);
    EXPECT_TRUE(input->OnDragHandler.Empty());
    empty.Control(3);
    EXPECT_EQ(r.seen, std::vector<std::string>{"drag 3"});
  }
  {
    // The inner scope ends the handler while the input lives on, which is the case where a
    // leftover subscription would call into a destroyed object.
    ControlHandler gone(*input);
    EXPECT_EQ(input->OnDragHandler.Count(), 1u);
  }
  // The destroyed handler took its subscriptions with it.
  EXPECT_TRUE(input->OnStartDragHandler.Empty());
  EXPECT_TRUE(input->OnDragHandler.Empty());
  EXPECT_TRUE(input->OnEndDragHandler.Empty());
  input->OnDrag(At(10, 10));  // nothing to call, nothing dangling

  // Acts on the whole game object, not just on this component.
  input->SetActive(false);
  EXPECT_FALSE(input->GetGameObject().ActiveSelf());
}
