#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Unrelated : Component {};
struct Pointy {  // an interface that is not a component
  virtual ~Pointy() = default;
};
struct Star : Shape, Pointy {};

// Lookups by type remember dynamic_cast's answer per pair of types: asking
// again, in another order, or about a type first seen later must give the
// same answers as the cast.
TEST(ComponentLookup, FindsComponentsByTheirClassOrABaseAndNothingElse) {
  Runtime runtime;
  GameObject* go = GameObject::Create("A");
  Round* round = go->AddComponent<Round>();
  Star* star = go->AddComponent<Star>();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(go->GetComponent<Shape>(), round);
    EXPECT_EQ(go->GetComponent<Round>(), round);
    EXPECT_EQ(go->GetComponent<Star>(), star);
    EXPECT_EQ(go->GetComponent<Square>(), nullptr);
    EXPECT_EQ(go->GetComponent<Unrelated>(), nullptr);
    EXPECT_EQ(go->GetComponent<Pointy>(), static_cast<Pointy*>(star));
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{round, star}));
    EXPECT_EQ(go->GetComponents<Component>().size(), 3u);  // with the transform
    EXPECT_EQ(go->GetComponent<Transform>(), &go->GetTransform());
    EXPECT_EQ(go->GetComponent(TypeOf<Shape>()), round);
    EXPECT_EQ(go->GetComponent(TypeOf<Unrelated>()), nullptr);
  }
  Square* square = go->AddComponent<Square>();  // a type first seen now
  EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{round, star, square}));
  EXPECT_EQ(go->GetComponent<Square>(), square);
  EXPECT_EQ(go->GetComponent<Round>(), round);

  Round loose;  // made outside any object: no type recorded
  EXPECT_EQ(ComponentCast<Shape>(&loose), &loose);
  EXPECT_EQ(ComponentCast<Square>(&loose), nullptr);
  EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

// Services are found by a slot per type: each runtime has its own, none is
// found before it is made, and they go in reverse order of creation, a
// destroyed one no longer found by those destroyed after it.
struct Earlier;
struct Later {
  int value = 7;
};
struct Earlier {
  std::vector<std::string>* log = nullptr;
  ~Earlier() {
    Runtime* rt = Runtime::TryCurrent();
    log->push_back(rt && rt->Find<Later>() ? "earlier saw later" : "earlier alone");
  }
};

TEST(RuntimeServices, EachRuntimeHasItsOwnAndTheyGoInReverseOrder) {
  std::vector<std::string> log;
  {
    Runtime runtime;
    EXPECT_EQ(runtime.Find<Later>(), nullptr);
    runtime.Get<Earlier>().log = &log;
    Later& later = runtime.Get<Later>();
    EXPECT_EQ(runtime.Find<Later>(), &later);
    EXPECT_EQ(&runtime.Get<Later>(), &later);
    later.value = 9;
    {
      Runtime other;
      EXPECT_EQ(other.Find<Later>(), nullptr);
      EXPECT_EQ(other.Get<Later>().value, 7);
    }
    EXPECT_EQ(&Runtime::Current(), &runtime);
    EXPECT_EQ(runtime.Get<Later>().value, 9);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"earlier alone"}));
}

}  // namespace
