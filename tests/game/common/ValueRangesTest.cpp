// Interval, IntInterval, Vector3Interval, Vector3Clamped and DisposableEvent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/common/DisposableEvent.h"
#include "game/common/IntInterval.h"
#include "game/common/Interval.h"
#include "game/common/Vector3Clamped.h"
#include "game/common/Vector3Interval.h"

using namespace Orlix::Types;
using Engine::Vector3;

namespace {

// Records the float and int leaves a record declares, by name.
class FieldNames final : public Engine::FieldVisitor {
 public:
  // Filled in visiting order, so comparing the whole list checks the declaration order as well as
  // the names.
  std::vector<std::string> names;
  void Leaf(const Engine::FieldInfo& f, bool&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, int32_t&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, float&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, std::string&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, Engine::Vector2&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, Vector3&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, Engine::Vector4&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, Engine::Quaternion&) override { names.push_back(f.name); }
  void Leaf(const Engine::FieldInfo& f, Engine::Color&) override { names.push_back(f.name); }
  // Enums, object references and asset references leave no name behind, so a field of one of those
  // kinds would not show up in the compared list.
  void Enum(const Engine::FieldInfo&, int32_t&, const Engine::EnumInfo&) override {}
  void ObjectRef(const Engine::FieldInfo&, Engine::RefBase&, const Engine::RefTypeInfo&) override {}
  void AssetRefField(const Engine::FieldInfo&, Engine::AssetRefBase&) override {}
  bool BeginRecord(const Engine::FieldInfo&) override { return true; }
  void EndRecord() override {}
  bool BeginList(const Engine::FieldInfo&, size_t&) override { return true; }
  void EndList() override {}
};

// Writes given floats into fields by name (as content loading does).
class SetFloats final : public Engine::FieldVisitor {
 public:
  // Needs just the fields a test cares about; the map is matched by field name, so the order of
  // its entries does not matter.
  explicit SetFloats(std::map<std::string, float> v) : values(std::move(v)) {}
  std::map<std::string, float> values;
  void Leaf(const Engine::FieldInfo& f, float& v) override {
    // Writes straight through the reference, past the record's setters, so no limit is applied on
    // the way in. A field whose name is not in the map keeps its current value.
    if (auto it = values.find(f.name); it != values.end()) v = it->second;
  }
  void Leaf(const Engine::FieldInfo& f, int32_t& v) override {
    // The cast drops the fraction, so 2.9 would be stored as 2.
    if (auto it = values.find(f.name); it != values.end()) v = static_cast<int32_t>(it->second);
  }
  void Leaf(const Engine::FieldInfo&, bool&) override {}
  void Leaf(const Engine::FieldInfo&, std::string&) override {}
  void Leaf(const Engine::FieldInfo&, Engine::Vector2&) override {}
  void Leaf(const Engine::FieldInfo&, Vector3&) override {}
  void Leaf(const Engine::FieldInfo&, Engine::Vector4&) override {}
  void Leaf(const Engine::FieldInfo&, Engine::Quaternion&) override {}
  void Leaf(const Engine::FieldInfo&, Engine::Color&) override {}
  void Enum(const Engine::FieldInfo&, int32_t&, const Engine::EnumInfo&) override {}
  void ObjectRef(const Engine::FieldInfo&, Engine::RefBase&, const Engine::RefTypeInfo&) override {}
  void AssetRefField(const Engine::FieldInfo&, Engine::AssetRefBase&) override {}
  bool BeginRecord(const Engine::FieldInfo&) override { return true; }
  void EndRecord() override {}
  bool BeginList(const Engine::FieldInfo&, size_t&) override { return true; }
  void EndList() override {}
};

// Takes the record by value so that a temporary such as Interval{} becomes a local object, whose
// fields can then be handed to the visitor by non-const reference.
template <class T>
std::vector<std::string> NamesOf(T record) {
  FieldNames v;
  record.VisitFields(v);
  return v.names;
}

// Vector equality is sensitive to order and length, so renaming, reordering, adding or removing a
// recorded field fails here. Content is matched to fields by name, which makes these strings part
// of the data format.
TEST(ValueRanges, AuthoringFieldsAreDeclaredUnderTheirNamesInOrder) {
  using Names = std::vector<std::string>;
  const Names ends = {"minValue", "maxValue", "canChangeLimit", "minLimit", "maxLimit"};
  EXPECT_EQ(NamesOf(Interval{}), ends);
  EXPECT_EQ(NamesOf(IntInterval{}), ends);
  EXPECT_EQ(NamesOf(Vector3Interval{}), (Names{"minValueX", "maxValueX", "minValueY", "maxValueY", "minValueZ",
                                               "maxValueZ", "canChangeLimit", "minLimit", "maxLimit"}));
  EXPECT_EQ(NamesOf(Vector3Clamped{}),
            (Names{"minValue", "maxValue", "canChangeLimit", "valueX", "valueY", "valueZ"}));
}

TEST(Interval, DefaultsAndLimitConstructorKeepTheEnds) {
  Interval d;
  EXPECT_EQ(d.MinValue(), 0.25f);
  EXPECT_EQ(d.MaxValue(), 0.75f);
  // Wider limits do not move the ends, which stay at 0.25 and 0.75. The later write of 4 is kept
  // because the upper limit is now 5; under the default limits it would be cut to 1.
  Interval limited(-5, 5, false);
  EXPECT_EQ(limited.MinValue(), 0.25f);
  EXPECT_EQ(limited.MaxValue(), 0.75f);
  limited.SetMaxValue(4);
  EXPECT_EQ(limited.MaxValue(), 4);
}

TEST(Interval, WrittenEndsAreClampedToTheLimitsButNotOrdered) {
  Interval i;  // limits [0, 1]
  i.SetMaxValue(2);
  i.SetMinValue(-1);
  EXPECT_EQ(i.MaxValue(), 1);
  EXPECT_EQ(i.MinValue(), 0);
  // Both values lie inside [0, 1], so both are stored although the minimum ends up above the
  // maximum. Code that reads an interval cannot assume ordered ends.
  i.SetMinValue(0.9f);
  i.SetMaxValue(0.1f);
  EXPECT_EQ(i.MinValue(), 0.9f);
  EXPECT_EQ(i.MaxValue(), 0.1f);
}

TEST(Interval, ProportionInterpolatesWithoutClamping) {
  Interval i;
  i.SetMinValue(0.2f);
  i.SetMaxValue(0.6f);
  EXPECT_FLOAT_EQ(i.Proportion(0), 0.2f);
  EXPECT_FLOAT_EQ(i.Proportion(1), 0.6f);
  // Past the ends the line simply continues: 0.2 + (0.6 - 0.2) * 2 = 1.0, and for -1 it is 0.2 -
  // 0.4 = -0.2. A caller that needs a value between the ends must keep the argument in [0, 1].
  EXPECT_FLOAT_EQ(i.Proportion(2), 1.0f);
  EXPECT_FLOAT_EQ(i.Proportion(-1), -0.2f);
}

TEST(Interval, RandomValueStaysInsideTheEnds) {
  // The tests here that draw random values create a Runtime first; those that just set and read
  // ends do without one.
  Engine::Runtime runtime;
  Interval i;
  SetFloats set({{"minValue", 2}, {"maxValue", 3}});  // content may hold ends past the default limits
  i.VisitFields(set);
  for (int n = 0; n < 1000; ++n) {
    float v = i.RandomValue();
    // ASSERT rather than EXPECT, so a bad range stops at the first wrong draw instead of reporting
    // up to 1000 of them.
    ASSERT_TRUE(v >= 2 && v <= 3) << v;
  }
  Interval point;
  // Equal ends are a valid range with one possible result, which must come back exactly, hence
  // EXPECT_EQ on floats.
  point.SetMinValue(0.5f);
  point.SetMaxValue(0.5f);
  EXPECT_EQ(point.RandomValue(), 0.5f);
}

TEST(IntInterval, WrittenEndsAreClampedAsFloatsThenTruncated) {
  IntInterval i(0, 5, true);
  const struct {
    float written, stored;
  } cases[] = {{2.9f, 2}, {-3, 0}, {7.5f, 5}, {4.999f, 4}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    i.SetMaxValue(c.written);
    EXPECT_EQ(i.MaxValue(), c.stored) << c.written;
  }
  IntInterval negative(-5, 5, true);
  // Positive inputs cannot tell truncation from rounding down. Here they differ: rounding down
  // would store -3.
  negative.SetMinValue(-2.7f);
  EXPECT_EQ(negative.MinValue(), -2);  // toward zero
}

TEST(IntInterval, RandomValueIncludesTheLowerEndAndExcludesTheUpper) {
  Engine::Runtime runtime;
  IntInterval i(0, 10, true);
  i.SetMaxValue(3);
  // Equal ends are the exception to the excluded upper end: the range [3, 3) is empty, yet the
  // draw returns 3.
  i.SetMinValue(3);
  for (int n = 0; n < 50; ++n) ASSERT_EQ(i.RandomValue(), 3);
  // With ends 3 and 4 the upper one is excluded, so 3 is the one value left.
  i.SetMaxValue(4);
  for (int n = 0; n < 200; ++n) ASSERT_EQ(i.RandomValue(), 3);
  i.SetMinValue(0);
  i.SetMaxValue(3);
  std::map<int, int> seen;
  // With three equally likely values, the chance that 600 draws miss one is negligible. A size of
  // exactly 3 also rules out the upper end, 3, turning up as a fourth value.
  for (int n = 0; n < 600; ++n) ++seen[i.RandomValue()];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.count(0) && seen.count(1) && seen.count(2));
}

TEST(IntInterval, ProportionTruncatesTheSpanPart) {
  IntInterval i(0, 10, true);
  i.SetMinValue(2);
  i.SetMaxValue(7);
  EXPECT_EQ(i.Proportion(0), 2);
  // The span is 7 - 2 = 5, and the product is truncated before the minimum is added. For -0.5
  // rounding down would give 2 - 3 = -1 instead of the expected 0.
  EXPECT_EQ(i.Proportion(0.5f), 4);  // 2 + trunc(2.5)
  EXPECT_EQ(i.Proportion(1), 7);
  EXPECT_EQ(i.Proportion(-0.5f), 0);  // 2 + trunc(-2.5)
}

TEST(Vector3Interval, EndsAndRandomValuesPerAxisInOrder) {
  Engine::Runtime runtime;
  Vector3Interval v(Vector3(-1, -1, -1), Vector3(1, 1, 1), false);
  // The limits passed in leave the ends at their defaults on all three axes, as with the plain
  // interval.
  EXPECT_EQ(v.MinValue(), Vector3(0.25f, 0.25f, 0.25f));
  EXPECT_EQ(v.MaxValue(), Vector3(0.75f, 0.75f, 0.75f));
  SetFloats set({{"minValueX", 0}, {"maxValueX", 1}, {"minValueY", 10}, {"maxValueY", 20}, {"minValueZ", -3},
                 {"maxValueZ", -3}});
  v.VisitFields(set);
  // Seeding again with the same number replays the same sequence, so the two manual draws below
  // must match x and then y. Drawing the axes in another order would change the result. Z has
  // equal ends and comes last, so its value is known without a draw.
  Engine::Random::InitState(7);
  Vector3 r = v.RandomValue();
  Engine::Random::InitState(7);
  float x = Engine::Random::Range(0.0f, 1.0f);
  float y = Engine::Random::Range(10.0f, 20.0f);
  EXPECT_EQ(r, Vector3(x, y, -3));
  // Takes its ends from the arguments, not from the stored axes, none of which spans 5 to 6.
  float single = v.Random(5, 6);
  EXPECT_TRUE(single >= 5 && single <= 6);
}

TEST(Vector3Clamped, ReadsTheValuesAsStored) {
  Vector3Clamped c(Vector3(0, 0, 0), Vector3(1, 1, 1), false);
  EXPECT_EQ(c.X(), 0.5f);
  // Y and Z are put outside the bounds 0 to 1 on purpose, so a getter that clamped would return 1
  // and 0 instead.
  SetFloats set({{"valueX", 0.1f}, {"valueY", 3}, {"valueZ", -1}});
  c.VisitFields(set);
  EXPECT_EQ(c.X(), 0.1f);
  EXPECT_EQ(c.Y(), 3);  // beyond the bounds: reading does not clamp
  EXPECT_EQ(c.Z(), -1);
}

TEST(DisposableEvent, InvokeCallsInOrderOnceAndDropsEveryone) {
  DisposableEvent e;
  std::vector<std::string> calls;
  e.Subscribe([&] { calls.push_back("a"); });
  // The inner handler is added while the event is running. It is neither called in that run nor
  // kept for the next one, as the zero count and the second Invoke show.
  e.OnInvoke([&] {
    calls.push_back("b");
    e.OnInvoke([&] { calls.push_back("late"); });  // joins during the call
  });
  // Unsubscribing by token takes out this one handler and leaves "a" and "b" in place.
  auto token = e.Subscribe([&] { calls.push_back("removed"); });
  e.Unsubscribe(token);
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(e.SubscriberCount(), 0u);
  e.Invoke();
  EXPECT_EQ(calls.size(), 2u);
  // Invoking empties the event but does not close it: a handler added afterwards is called by the
  // next Invoke.
  e.OnInvoke([&] { calls.push_back("again"); });
  e.Invoke();
  EXPECT_EQ(calls.back(), "again");
}

TEST(DisposableEvent, InvokeWithoutSubscribersDoesNothing) {
  DisposableEvent e;
  e.Invoke();
  EXPECT_EQ(e.SubscriberCount(), 0u);
}

}  // namespace
