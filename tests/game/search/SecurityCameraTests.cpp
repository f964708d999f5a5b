// The stand-alone camera, built from a template as a scene would author it:
// it runs its own search module, looks away at the turn-away point nearest
// to its reference point, and passes the first sighting of a Visible thief on.
#include <gtest/gtest.h>

#include "SearchFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "game/watchers/SecurityCamera.h"

using namespace SearchTest;
using Game::Watchers::SecurityCamera;

namespace {

// Turn-away points: "Far" to the right, "Near" to the left, beside the
// reference point.
constexpr const char* kCamera = R"({"kind": "template", "name": "Camera",
  "components": [{"type": "SecurityCamera", "fields": {
    "searchModule": {"fieldOfView": "View", "baseTarget": "Swivel", "target": "Reference",
                     "startTurnAwaySpeed": 90, "turnAwayTime": 10},
    "turnAwayData": {"turnAwayPoints": ["Far", "Near"]}}}],
  "children": [
    {"name": "Swivel"},
    {"name": "View", "transform": {"localPosition": [0, 0, 3]},
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 4]}}, {"type": "EnemyFieldOfView"}]},
    {"name": "Reference", "transform": {"localPosition": [-4, 0, 1]}},
    {"name": "Far", "transform": {"localPosition": [5, 0, 0]}},
    {"name": "Near", "transform": {"localPosition": [-5, 0, 0]}}]})";

}  // namespace

TEST(SecurityCamera, TurnsAwayToTheNearestPointAndReportsAFind) {
  Engine::Runtime runtime;
  Engine::PhysicsWorld::Of(runtime);
  Game::RegisterAllTypes();
  Engine::AssetDatabase& db = runtime.Get<Engine::AssetDatabase>();
  db.AddMemoryFile("watchers/Camera.json", kCamera);
  auto tpl = db.Load<Engine::Template>("watchers/Camera.json");
  ASSERT_NE(tpl, nullptr);
  SecurityCamera* camera = tpl->InstantiateAs<SecurityCamera>();
  ASSERT_NE(camera, nullptr);
  SearchModule& search = camera->searchModule;
  ASSERT_NE(search.fieldOfView.Get(), nullptr);
  EXPECT_FLOAT_EQ(search.turnAwayTime, 10);

  std::vector<Game::Player::PlayerHandler*> found;
  camera->OnFindPlayer.Subscribe([&](Game::Player::PlayerHandler* p) { found.push_back(p); });
  camera->StartSearch();
  camera->TurnAway();  // needs the module initialised on creation
  runtime.RunFrames(60, kStep);
  EXPECT_TRUE(search.IsTurnAway());
  EXPECT_NEAR(search.CurrentAngle(), -90, 0.5f);

  GameObject* thiefObject = GameObject::Create("Thief");
  thiefObject->SetTag("Player");
  thiefObject->GetTransform().SetPosition(kInView);
  thiefObject->AddComponent<Engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  thiefObject->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
  auto* thief = thiefObject->AddComponent<Game::Player::PlayerHandler>();
  thief->SetPlayerStatus(PlayerStatus::Visible, true);
  runtime.RunFrames(3, kStep);
  EXPECT_EQ(found, std::vector<Game::Player::PlayerHandler*>{thief});
  EXPECT_FALSE(search.IsTurnAway());
}
