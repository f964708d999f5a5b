// Loading templates: every field kind, nested templates with overrides,
// references inside a template, and writing a template back.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateWriter.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/assets/AssetTestTypes.h"

namespace AssetTest {
namespace {

using Engine::AssetDatabase;
using Engine::GameObject;
using Engine::Template;

// The database stands alone, without a Runtime, because these tests look at loaded templates and
// never instantiate them. Each test gets a new fixture object and so starts with an empty cache.
class TemplateLoad : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  AssetDatabase db{FixtureDir()};
};

// Compares Guard.json with the loaded fields one kind at a time. The ASSERT lines guard the
// pointers and sizes that later lines rely on.
TEST_F(TemplateLoad, ReadsEveryFieldKind) {
  auto t = db.Load<Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  GameObject& root = t->Root();
  EXPECT_EQ(root.Name(), "Guard");
  EXPECT_EQ(root.Tag(), "Enemy");
  EXPECT_EQ(root.GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 3}));
  EXPECT_EQ(root.GetTransform().LocalScale(), (Engine::Vector3{2, 2, 2}));
  auto* g = root.GetComponent<Guard>();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->count, 4);
  EXPECT_TRUE(g->alert);
  EXPECT_EQ(g->label, "guard");
  EXPECT_EQ(g->offset, (Engine::Vector3{0, 1, 0}));
  EXPECT_FLOAT_EQ(g->tint.r, 1.0f);
  // Colour channels are checked as steps of 255: 128 / 255 is about 0.502, so a plain 0.5 would
  // fail.
  EXPECT_FLOAT_EQ(g->tint.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(g->tint.a, 128 / 255.0f);
  EXPECT_EQ(g->mood, Mood::Alert);
  // Sight (1) and Smell (4) give 5. Hearing (2) must stay out.
  EXPECT_EQ(static_cast<int>(g->senses), 1 | 4);
  EXPECT_FLOAT_EQ(g->tuning.turnSpeed, 90);
  EXPECT_EQ(g->tuning.steps, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_TRUE(g->spawn);
  EXPECT_EQ(g->spawn.path, "templates/Marker.json");
  // Both fields name the same file, so an untyped reference and one that requires a Marker root
  // end at the same object.
  EXPECT_EQ(g->spawn.Get(), g->bonus.Get());  // one cached asset
  ASSERT_TRUE(g->icon);
  EXPECT_EQ(g->icon->width, 2);
  EXPECT_EQ(g->icon->height, 3);
  EXPECT_EQ(g->icon->rgba[0], 255);
  ASSERT_TRUE(g->group);
  EXPECT_EQ(g->group->title, "First group");
  ASSERT_EQ(g->group->levels.size(), 2u);
  EXPECT_EQ(g->group->levels[1]->Root().Name(), "Eye");
}

// View/Eye in Guard.json is an instance of Eye.json. Guard.json changes some of its values, and
// whatever it does not mention has to come from Eye.json.
TEST_F(TemplateLoad, NestedTemplateTakesOverridesAndKeepsTheRest) {
  auto t = db.Load<Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  Engine::Transform* eye = t->Root().GetTransform().Find("View/Eye");
  ASSERT_NE(eye, nullptr);
  auto* e = eye->GetGameObject().GetComponent<Eye>();
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->range, 9);  // overridden
  EXPECT_EQ(eye->LocalPosition(), (Engine::Vector3{0, 1.5f, 0}));
  // The nested template's own reference points into this copy of it.
  ASSERT_TRUE(e->lens);
  EXPECT_EQ(e->lens.Get(), eye->Find("Lens"));
  // The nested file itself is untouched.
  auto plain = db.Load<Template>("templates/Eye.json");
  // The override gave 9 above, while the file's own value is 5. Loading it from the same database
  // shows that the override was applied to a copy and not to the cached template.
  EXPECT_FLOAT_EQ(plain->Root().GetComponent<Eye>()->range, 5);
  // A renamed nested instance keeps its template's tag.
  Engine::Transform* prize = t->Root().GetTransform().Find("Prize");
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->GetGameObject().Tag(), "Finish");
}

TEST_F(TemplateLoad, VariantStartsFromAnotherTemplate) {
  auto t = db.Load<Template>("templates/BigMarker.json");
  ASSERT_TRUE(t);
  GameObject& root = t->Root();
  EXPECT_EQ(root.Name(), "BigMarker");
  EXPECT_EQ(root.Tag(), "Finish");
  EXPECT_EQ(root.GetTransform().LocalScale(), (Engine::Vector3{3, 3, 3}));
  EXPECT_EQ(root.GetComponent<Marker>()->value, 10);
  EXPECT_NE(root.GetTransform().Find("Glow"), nullptr);
  // The variant set its value to 10. The template it starts from must still read 3.
  EXPECT_EQ(db.Load<Template>("templates/Marker.json")->Root().GetComponent<Marker>()->value, 3);
}

TEST_F(TemplateLoad, ResolvesPathsFromTheRootAndNamedComponents) {
  auto t = db.Load<Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  GameObject& root = t->Root();
  auto* g = root.GetComponent<Guard>();
  Engine::Transform& view = *root.GetTransform().Find("View");
  EXPECT_EQ(g->view.Get(), root.GetTransform().Find("View/Eye")->GetGameObject().GetComponent<Eye>());
  EXPECT_EQ(g->viewTransform.Get(), &view);
  ASSERT_EQ(g->waypoints.size(), 3u);
  EXPECT_EQ(g->waypoints[0].Get(), &root.GetTransform().Find("Route/A")->GetGameObject());
  // Route/B is inactive and Find still reaches it, so a waypoint may point to a disabled object.
  EXPECT_FALSE(root.GetTransform().Find("Route/B")->GetGameObject().ActiveSelf());
  // A reference may also name the template's own root, which becomes the copy's root on
  // instantiation.
  EXPECT_EQ(g->waypoints[2].Get(), &root);
  // A scene reference reads null until the template is instantiated.
  EXPECT_FALSE(g->balance);
  // The field itself is null, so the path to the scene object is kept in this table beside the
  // template.
  EXPECT_FALSE(t->GetSceneRefs().Empty());
  // Euler degrees in the file.
  EXPECT_NEAR(view.LocalEulerAngles().y, 90.0f, 1e-3f);
}

// Compares two written texts with each other rather than with Guard.json, so the file's own layout
// and key order do not matter.
TEST_F(TemplateLoad, WrittenTemplateLoadsBackToTheSameFields) {
  auto t = db.Load<Template>("templates/Guard.json");
  ASSERT_TRUE(t);
  // The scene references are passed along because balance is null in the template. From the object
  // tree alone its path could not be written.
  std::string first = Engine::TemplateWriter::Write(t->Root(), &t->GetSceneRefs());
  // Stored under a new path, since loading templates/Guard.json again would return the cached
  // template and prove nothing.
  db.AddMemoryFile("written/Guard.json", first);
  auto again = db.Load<Template>("written/Guard.json");
  ASSERT_TRUE(again) << first;
  std::string second = Engine::TemplateWriter::Write(again->Root(), &again->GetSceneRefs());
  EXPECT_EQ(first, second);
  // Two equal texts could both lack a reference, so these lines check that the inner path and the
  // scene path were really written.
  EXPECT_NE(first.find("\"View/Eye\""), std::string::npos);
  EXPECT_NE(first.find("\"scene\": \"World/Balance\""), std::string::npos);
}

TEST_F(TemplateLoad, CachesEachFileOnce) {
  auto a = db.Load<Template>("templates/Marker.json");
  // The leading "./" and the doubled slash are removed before the cache lookup, so both spellings
  // lead to one entry.
  auto b = db.Load<Template>("./templates//Marker.json");
  EXPECT_EQ(a.get(), b.get());
  db.Clear();
  // The old template is still held by a, so the new one cannot land at the same address and make
  // the pointers equal by chance.
  EXPECT_NE(db.Load<Template>("templates/Marker.json").get(), a.get());
}

}  // namespace
}  // namespace AssetTest
