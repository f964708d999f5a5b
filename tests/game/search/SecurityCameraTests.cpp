// The stand-alone camera: it runs its own search module, looks away at the
// turn-away point nearest to its reference point, and passes the first
// sighting of a Visible thief on.
#include <gtest/gtest.h>

#include "SearchFixture.h"
#include "game/watchers/SecurityCamera.h"

using namespace SearchTest;
using Game::Watchers::SecurityCamera;

TEST(SecurityCamera, TurnsAwayToTheNearestPointAndReportsAFind) {
  Engine::Runtime runtime;
  Engine::PhysicsWorld::Of(runtime);
  Game::RegisterAllTypes();
  // Built inactive so that its fields are in place when it is created, as
  // from a template.
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetActive(false);
  auto* camera = cameraObject->AddComponent<SecurityCamera>();
  GameObject* swivel = GameObject::Create("Swivel", &cameraObject->GetTransform());
  GameObject* volume = GameObject::Create("View", &cameraObject->GetTransform());
  volume->GetTransform().SetLocalPosition(kInView);
  auto* box = volume->AddComponent<Engine::BoxCollider>();
  box->size = {4, 2, 4};
  box->isTrigger = true;
  auto* view = volume->AddComponent<Game::Watchers::EnemyFieldOfView>();
  GameObject* reference = GameObject::Create("Reference", &cameraObject->GetTransform());
  reference->GetTransform().SetLocalPosition({-4, 0, 1});
  GameObject* far = GameObject::Create("Far");
  far->GetTransform().SetPosition({5, 0, 0});
  GameObject* near = GameObject::Create("Near");
  near->GetTransform().SetPosition({-5, 0, 0});

  SearchModule& search = camera->searchModule;
  search.fieldOfView = view;
  search.baseTarget = &swivel->GetTransform();
  search.target = &reference->GetTransform();
  search.startTurnAwaySpeed = 90;
  search.turnAwayTime = 10;
  camera->turnAwayData.turnAwayPoints = {&far->GetTransform(), &near->GetTransform()};
  view->SetActive(false);
  cameraObject->SetActive(true);
  EXPECT_TRUE(view->IsActive());  // its module was initialised on creation

  std::vector<Game::Player::PlayerHandler*> found;
  camera->OnFindPlayer.Subscribe([&](Game::Player::PlayerHandler* p) { found.push_back(p); });
  camera->StartSearch();
  camera->TurnAway();
  runtime.RunFrames(60, kStep);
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
