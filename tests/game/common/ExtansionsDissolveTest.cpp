/*
 * Checks the tween that SetDissolve runs on a material's _Dissolve value. The fixture owns a
 * runtime and a material; each test sets a start value, calls SetDissolve, steps the runtime at 60
 * frames a second and reads the value back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/common/Extansions.h"

using namespace Engine;

namespace {

class SetDissolveTest : public ::testing::Test {
 protected:
  // Adding 0.5 before the cast rounds to the nearest whole frame, so a product just under 36 still
  // runs 36 frames.
  void Seconds(float s) { rt.RunFrames(static_cast<int>(s * 60.0f + 0.5f), 1.0f / 60.0f); }
  // The fallback of -1 lies outside the 0 to 1 range, so a missing property cannot pass for a
  // dissolve value.
  float Dissolve() const { return material->GetFloat("_Dissolve", -1.0f); }

  Runtime rt;
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

TEST_F(SetDissolveTest, TweensLinearlyToZeroWhenActiveAndToOneWhenNot) {
  struct Case {
    bool isActive;
    float start, half, end;
  };
  // The third case starts part way: from 0.6 to 1 the half-way value is 0.6 + 0.4 / 2 = 0.8.
  for (Case c : {Case{true, 1.0f, 0.5f, 0.0f}, Case{false, 0.0f, 0.5f, 1.0f}, Case{false, 0.6f, 0.8f, 1.0f}}) {
    SCOPED_TRACE(std::string(c.isActive ? "active" : "inactive") + " from " + std::to_string(c.start));
    material->SetFloat("_Dissolve", c.start);
    Extansions::SetDissolve(material.get(), c.isActive, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(Dissolve(), c.half, 1e-3f) << "linear, not the default OutQuad";
    // 1.1 seconds in all, past the one-second duration, so the end value is exact.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Dissolve(), c.end);
  }
}

TEST_F(SetDissolveTest, KillsTheMaterialsTweensWithoutCompletingAndTargetsTheMaterial) {
  material->SetFloat("_Dissolve", 0.0f);
  Extansions::SetDissolve(material.get(), false, 1.0f);
  bool colourCompleted = false;
  Ref<Material> ref(material.get());
  Tweens()
      .Float([ref] { return ref->color.r; }, [ref](float v) { ref->color.r = v; }, 0.0f, 1.0f)
      .WhenCompleted([&] { colourCompleted = true; })
      .BoundTo(*material);
  // A second material with its own tween shows that only the given material's tweens are killed.
  auto other = std::make_shared<Material>();
  Ref<Material> otherRef(other.get());
  Tweens().Float([otherRef] { return otherRef->color.g; }, [otherRef](float v) { otherRef->color.g = v; }, 0.0f, 1.0f).BoundTo(*other);
  Seconds(0.5f);
  ASSERT_NEAR(Dissolve(), 0.5f, 1e-3f);

  Extansions::SetDissolve(material.get(), true, 1.0f);
  EXPECT_NEAR(Dissolve(), 0.5f, 1e-3f) << "the old dissolve stopped where it was, not at its end";
  EXPECT_FALSE(colourCompleted);
  Seconds(0.5f);
  // The new tween takes a full second from 0.5 to 0, so half a second brings it to 0.25.
  EXPECT_NEAR(Dissolve(), 0.25f, 1e-3f) << "from where it stood to 0";
  EXPECT_LT(material->color.r, 1.0f) << "a killed tween writes no more";
  float r = material->color.r;
  Seconds(0.5f);
  EXPECT_EQ(material->color.r, r);
  EXPECT_LT(other->color.g, 0.01f) << "tweens of other targets keep running";
  EXPECT_EQ(Tweens().KillTarget(*material), 0) << "the finished dissolve was the material's only tween";

  Extansions::SetDissolve(material.get(), false, 1.0f);
  EXPECT_EQ(Tweens().KillTarget(*material), 1) << "the dissolve tween targets the material";
  Extansions::SetDissolve(nullptr, true, 1.0f);  // nothing to do, no crash
}

}  // namespace
