/*
 * Pins down the order, identity and lifetime rules of event subscriptions. Handlers append short
 * strings to a log shared by the fixture, and each test compares that log with the exact sequence
 * it expects after one or more raises. Subscribers come in three forms: a component with a member
 * function, a lambda known by its token, and a plain object or lambda tied to an owning component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

struct Listener : Component {
  std::vector<std::string>* log = nullptr;
  void A(int v) { log->push_back(Name() + ".A" + std::to_string(v)); }
  void B(int v) { log->push_back(Name() + ".B" + std::to_string(v)); }
};

class Events : public testing::Test {
 protected:
  Listener* Make(const char* name) {
    auto* l = GameObject::Create(name)->AddComponent<Listener>();
    l->log = &log;
    return l;
  }
  Runtime runtime;
  std::vector<std::string> log;
  Event<int> ev;
};

TEST_F(Events, HandlersRunInSubscriptionOrderAndSubscribingTwiceDoesNothing) {
  Listener* x = Make("x");
  Listener* y = Make("y");
  // The repeated subscription of y neither adds a second call nor moves y behind x, so y keeps its
  // first place.
  ev.Subscribe(y, &Listener::A);
  ev.Subscribe(x, &Listener::A);
  ev.Subscribe(y, &Listener::A);
  ev.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"y.A1", "x.A1"}));
}

TEST_F(Events, UnsubscribeComparesObjectAndMember) {
  Listener* x = Make("x");
  Listener* y = Make("y");
  ev.Subscribe(x, &Listener::A);
  ev.Subscribe(y, &Listener::A);
  ev.Unsubscribe(x, &Listener::B);  // absent: nothing happens
  // Replace x.A by x.B.
  ev.Unsubscribe(x, &Listener::A);
  ev.Subscribe(x, &Listener::B);
  ev.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"y.A2", "x.B2"}));
}

TEST_F(Events, RaisingTakesASnapshot) {
  Listener* x = Make("x");
  // Captured by reference because the token exists only once Subscribe has returned; the handler
  // reads it later, during the raise.
  EventToken selfRemoving = 0;
  selfRemoving = ev.Subscribe([&](int v) {
    log.push_back("lambda" + std::to_string(v));
    ev.Unsubscribe(selfRemoving);
    ev.Subscribe(x, &Listener::A);  // added during the raise: next time
  });
  ev.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"lambda1"}));
  ev.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"lambda1", "x.A2"}));
}

// The raise's snapshot buffer is in use: the inner raise walks a copy of its
// own, and the outer one goes on where it was.
TEST_F(Events, AHandlerMayRaiseTheSameEventAgain) {
  ev.Subscribe([&](int v) {
    log.push_back("a" + std::to_string(v));
    // The check on v ends the recursion: only the outer raise, with 1, starts another. The inner
    // raise runs both handlers before the outer one reaches b, hence a1, a2, b2, b1.
    if (v == 1) ev.Invoke(2);
  });
  ev.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  ev.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(Events, DestroyedSubscribersAreSkippedAndDropped) {
  Listener* x = Make("x");
  Listener* y = Make("y");
  ev.Subscribe(x, &Listener::A);
  ev.Subscribe(y, &Listener::A);
  // Passing x as owner ties the lambda's life to x, although it captures nothing of x.
  ev.Subscribe([&](int) { log.push_back("bound lambda"); }, x);
  Destroy(&x->GetGameObject());
  // Destroy takes effect at the end of a frame, so a step is needed before x counts as gone.
  runtime.Step(1.0f / 60);
  ev.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"y.A3"}));
  // Both subscriptions tied to x have been dropped, leaving only y's.
  EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(Events, LambdaTokensAreTheirOwnAndClearRemovesAll) {
  EventToken a = ev.Subscribe([&](int) { log.push_back("a"); });
  ev.Subscribe([&](int) { log.push_back("b"); });
  ev.Unsubscribe(a);
  ev.Invoke(0);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  ev.Clear();
  ev.Invoke(0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Events, RecordSubscriptionsAreBoundToTheirOwner) {
  struct Record {
    std::vector<std::string>* log;
    void On(int v) { log->push_back("record" + std::to_string(v)); }
  };
  Listener* owner = Make("owner");
  Record rec{&log};
  // Record is not a component, so the event cannot tell from it when to stop. The owner decides:
  // rec is still alive at the second raise, yet it is not called because the owner has been
  // destroyed.
  ev.Subscribe(&rec, &Record::On, owner);
  ev.Invoke(1);
  Destroy(&owner->GetGameObject());
  runtime.Step(1.0f / 60);
  ev.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"record1"}));
}

}  // namespace
