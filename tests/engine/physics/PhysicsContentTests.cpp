// Physics components in authoring data: they load and run, and bad values
// are precise errors (file, JSON pointer, what is wrong).
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/assets/Template.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "support/AssetErrorMatch.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using PhysicsTest::World;

namespace {

// The loader can resolve a type name such as "BoxCollider" only after its module has registered
// it. Each test calls this first, and the parameterised one does so for each case, so registration
// must stand being repeated in one process.
void RegisterTypes() {
  RegisterCoreTypes();
  RegisterAssetTypes();
  RegisterPhysicsTypes();
}

// One bad template and the error it must give: jsonPath is the JSON pointer to the offending place
// and message the text expected there.
struct ContentError {
  const char* name;
  const char* json;
  const char* jsonPath;
  const char* message;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ContentError.
// Failures then show the case name instead of pointers.
void PrintTo(const ContentError& c, std::ostream* os) { *os << c.name; }

// Each template breaks one rule. The number in the pointer is the component's place in the list:
// joints that break some other rule have a Rigidbody at index 0, so they sit at /components/1 and
// do not also trip the missing body check. A joint without its body is reported at "fields" as a
// whole, since no single value is to blame.
const ContentError kErrors[] = {
    {"NegativeBoxSize",
     R"({"kind": "template", "name": "T", "components": [{"type": "BoxCollider", "fields": {"size": [1, -2, 1]}}]})",
     "/components/0/fields/size", "a box's size cannot be negative"},
    {"NegativeSphereRadius",
     R"({"kind": "template", "name": "T", "components": [{"type": "SphereCollider", "fields": {"radius": -0.5}}]})",
     "/components/0/fields/radius", "a sphere's radius cannot be negative"},
    {"NegativeCapsuleHeight",
     R"({"kind": "template", "name": "T", "components": [{"type": "CapsuleCollider", "fields": {"height": -1}}]})",
     "/components/0/fields/height", "a capsule's height cannot be negative"},
    {"NegativeMeshScale",
     R"({"kind": "template", "name": "T", "components": [{"type": "ConvexMeshCollider", "fields": {"size": [-1, 1, 1]}}]})",
     "/components/0/fields/size", "size (its scale) cannot be negative"},
    {"ZeroMass",
     R"({"kind": "template", "name": "T", "components": [{"type": "Rigidbody", "fields": {"mass": 0}}]})",
     "/components/0/fields/mass", "mass must be above 0"},
    {"JointWithoutItsBody",
     R"({"kind": "template", "name": "T", "components": [{"type": "HingeJoint", "fields": {"axis": [1, 0, 0]}}]})",
     "/components/0/fields", "a HingeJoint needs a Rigidbody on its own object"},
    {"JointWithoutFieldsOrBody",  // no "fields" key: its checks run all the same
     R"({"kind": "template", "name": "T", "components": [{"type": "FixedJoint"}]})", "/components/0/fields",
     "a FixedJoint needs a Rigidbody on its own object"},
    {"JointConnectedToAnObjectWithoutABody",
     R"({"kind": "template", "name": "T", "components": [{"type": "Rigidbody"},
        {"type": "FixedJoint", "fields": {"connectedBody": "Other"}}], "children": [{"name": "Other"}]})",
     "/components/1/fields/connectedBody", "has no Rigidbody component"},
    {"JointConnectedToNothing",
     R"({"kind": "template", "name": "T", "components": [{"type": "Rigidbody"},
        {"type": "ConeTwistJoint", "fields": {"connectedBody": "Nowhere"}}]})",
     "/components/1/fields/connectedBody", "dangling reference"},
    {"HingeLimitsUpsideDown",
     R"({"kind": "template", "name": "T", "components": [{"type": "Rigidbody"},
        {"type": "HingeJoint", "fields": {"useLimits": true, "minAngle": 10, "maxAngle": -10}}]})",
     "/components/1/fields/minAngle", "minAngle is above its maxAngle"},
    {"ExplosionWithoutReach",
     R"({"kind": "template", "name": "T", "components": [{"type": "ExplosionPulse", "fields": {"radius": 0}}]})",
     "/components/0/fields/radius", "radius must be above 0"},
    {"WalkerGoingBackwards",
     R"({"kind": "template", "name": "T", "components": [{"type": "KinematicWalker", "fields": {"speed": -1}}]})",
     "/components/0/fields/speed", "speed cannot be negative"},
};

class PhysicsContentErrors : public ::testing::TestWithParam<ContentError> {};

TEST_P(PhysicsContentErrors, NameTheFieldAndWhatIsWrong) {
  RegisterTypes();
  const ContentError& c = GetParam();
  // A fresh database for each case keeps files and errors of one case out of the next.
  AssetDatabase db(".");
  // The errors are expected here, so they are checked through the return value and kept out of the
  // log.
  db.SetLogErrors(false);
  db.AddMemoryFile("t.json", c.json);
  // LoadAny hands back the errors themselves, which lets the test look at pointer and message
  // rather than just at a failed load.
  AssetErrors errors = db.LoadAny("t.json");
  // Looks for the expected error among those returned; a failure lists what was reported instead.
  EXPECT_TRUE(TestSupport::HasErrorAt(errors, c.jsonPath, c.message))
      << "expected \"" << c.message << "\" at " << c.jsonPath << "; got:" << TestSupport::Listed(errors);
}

// The suffix function names each test after its case, so a single bad value can be run or found by
// name. Names must be unique, letters and digits only.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContentErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(PhysicsContent, ATemplatedBodyFallsOntoATemplatedFloorAndItsJointHolds) {
  RegisterTypes();
  AssetDatabase db(".");
  // The floor's top is at -0.5 + 0.5 = 0. The crate has nothing to hold it, while the lamp has a
  // joint without a connectedBody, which ties it to the world.
  db.AddMemoryFile("rig.json", R"({"kind": "template", "name": "Rig", "children": [
      {"name": "Floor", "transform": {"localPosition": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
      {"name": "Crate", "transform": {"localPosition": [0, 2, 0]},
       "components": [{"type": "Rigidbody", "fields": {"mass": 3}}, {"type": "BoxCollider"}]},
      {"name": "Lamp", "transform": {"localPosition": [3, 2, 0]},
       "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.2}},
                      {"type": "FixedJoint"}]}]})");
  // The runtime has to exist before Instantiate, which creates its objects without being told
  // where.
  World s;
  std::shared_ptr<Template> t = db.Load<Template>("rig.json");
  // Stops here on a failed load, since the next line would go through a null pointer.
  ASSERT_TRUE(t);
  // A null parent puts the rig at the top of the scene, so the local positions in the JSON are
  // also world positions.
  GameObject* rig = t->Instantiate(nullptr);
  ASSERT_NE(rig, nullptr);
  s.Step(100);
  Transform* crate = rig->GetTransform().Find("Crate");
  Transform* lamp = rig->GetTransform().Find("Lamp");
  ASSERT_TRUE(crate && lamp);
  // The box has no size in the JSON, so this also relies on the default 1 m cube: resting on y = 0
  // puts its centre at 0.5.
  EXPECT_NEAR(crate->Position().y, 0.5f, 0.03f);
  // Shows that the value was read from the JSON and reached the live body.
  EXPECT_FLOAT_EQ(crate->GetGameObject().GetComponent<Rigidbody>()->Mass(), 3.0f);
  // The floor reaches to x = 5 and so lies under the lamp at x = 3. If the joint let go, the lamp
  // would drop and rest at its radius, 0.2.
  EXPECT_NEAR(lamp->Position().y, 2.0f, 0.02f);
}
