#pragma once
// Authoring rules of the disguise mechanic that loading alone cannot check,
// for the content validator: the thief's and the speed zones' speeds, a
// stage's picker against its options, and a level's route (each stage's next
// position takes the thief into the next trigger volume).
namespace Engine {
class ContentFindings;
class GameObject;
class NavMesh;
}  // namespace Engine

namespace Game::Disguise {

class MainMechanicLevel;
class Stage;

class DisguiseContentRules {
 public:
  // The thief's walking speed and every speed zone's speed under `root` are positive.
  static void CheckSpeeds(const Engine::GameObject& root, Engine::ContentFindings& out);
  // The stage's picker has no more buttons than the stage has options.
  static void CheckPicker(const Stage& stage, Engine::ContentFindings& out);
  // Walking from each stage's volume to its next position on `mesh` enters
  // the next trigger volume: the next stage's, or the finish (the object
  // tagged "Finish" under `root`) after the last stage.
  static void CheckRoute(const MainMechanicLevel& level, const Engine::NavMesh& mesh, Engine::ContentFindings& out);
};

}  // namespace Game::Disguise
