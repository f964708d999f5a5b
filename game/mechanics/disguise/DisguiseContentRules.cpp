/*
 * Checks disguise content and adds a finding, with the object, the field and a remedy, for each
 * rule broken; it changes nothing in the content. The three public checks are independent of each
 * other. The route check is the involved one: it pairs each stage with the trigger volume that
 * should come next, asks the navigation mesh for the walk to the stage's target, and tests the
 * legs of that walk against the volume as seen from above.
 */
#include "game/mechanics/disguise/DisguiseContentRules.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/assets/ContentFindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "game/mechanics/disguise/MainMechanicLevel.h"
#include "game/mechanics/disguise/PlayerController.h"
#include "game/mechanics/disguise/SpeedUpTrigger.h"
#include "game/mechanics/disguise/Stage.h"
#include "game/mechanics/disguise/picker/ProcessTemplate.h"

namespace Game::Disguise {
namespace {

// Stream formatting keeps messages short: 2.5 prints as 2.5, where std::to_string would print
// 2.500000.
std::string Number(float value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

// Looks only at boxes on the object itself and skips solid ones, so an object may carry both
// kinds. With several trigger boxes the first one found counts.
const Engine::BoxCollider* TriggerVolume(const Engine::GameObject& object) {
  for (const Engine::BoxCollider* box : object.GetComponents<Engine::BoxCollider>())
    if (box->isTrigger) return box;
  return nullptr;
}

// The finish volume: the first object tagged "Finish" under `root` that carries a trigger box.
const Engine::BoxCollider* FinishVolume(const Engine::GameObject& root) {
  for (const Engine::BoxCollider* box : root.GetComponentsInChildren<Engine::BoxCollider>(true))
    if (box->isTrigger && box->GetGameObject().CompareTag("Finish")) return box;
  return nullptr;
}

// Whether the segment a-b crosses the box seen from above (the box's own x
// and z; its height does not matter for a walk on the ground). Clips the
// segment against the box's sides in the box's local space.
bool CrossesFromAbove(const Engine::BoxCollider& box, Engine::Vector3 a, Engine::Vector3 b) {
  const Engine::Transform& t = box.GetGameObject().GetTransform();
  Engine::Vector3 from = t.InverseTransformPoint(a) - box.center;
  Engine::Vector3 to = t.InverseTransformPoint(b) - box.center;
  // Fractions of the way from a to b. Starting at 0 and 1 confines the test to the segment, so a
  // box that lies only on its extension does not count.
  float enter = 0, leave = 1;
  const float start[2] = {from.x, from.z}, delta[2] = {to.x - from.x, to.z - from.z};
  const float half[2] = {box.size.x / 2, box.size.z / 2};
  for (int axis = 0; axis < 2; ++axis) {
    // No movement along this axis, so dividing by delta would blow up. The segment is either
    // outside these two sides for its whole length, or this axis sets no limit.
    if (std::abs(delta[axis]) < 1e-6f) {
      if (std::abs(start[axis]) > half[axis]) return false;
      continue;
    }
    // With half 1, start -3 and delta 4, the sides are met at 0.5 and 1, so the segment is inside
    // from halfway on. With delta 1 they are met at 2 and 4: enter becomes 2, leave stays 1, and
    // the result is no crossing. min and max below sort the two values, as a negative delta swaps
    // them.
    float t0 = (-half[axis] - start[axis]) / delta[axis], t1 = (half[axis] - start[axis]) / delta[axis];
    enter = std::max(enter, std::min(t0, t1));
    leave = std::min(leave, std::max(t0, t1));
  }
  // The stretches inside both pairs of sides must overlap. Equality counts, so touching a side or
  // corner is a crossing.
  return enter <= leave;
}

bool PathEnters(const Engine::NavMeshPath& path, const Engine::BoxCollider& box) {
  for (size_t i = 0; i + 1 < path.corners.size(); ++i)
    if (CrossesFromAbove(box, path.corners[i], path.corners[i + 1])) return true;
  // A path of one corner has no legs. Passing the corner twice gives zero deltas, which turns the
  // test into whether that point is inside the box. An empty path enters nothing.
  return path.corners.size() == 1 && CrossesFromAbove(box, path.corners[0], path.corners[0]);
}

// Reports at most one finding per stage, since each test needs the one before it to have passed.
void CheckStageTarget(const Stage& stage, const Engine::BoxCollider& next, const Engine::NavMesh& mesh,
                      Engine::ContentFindings& out) {
  const char* field = "Stage.nextStagePosition";
  const Engine::Transform* target = stage.nextStagePosition.Get();
  if (!target) {
    out.Add(stage.GetGameObject(), field, "names no object: name where the thief walks once inside the stage");
    return;
  }
  const Engine::BoxCollider* own = TriggerVolume(stage.GetGameObject());
  const Engine::Transform& self = stage.GetGameObject().GetTransform();
  // The walk starts at the centre of the stage's own trigger box, which may be offset from the
  // object's position; the position serves only when there is no such box.
  Engine::Vector3 from = own ? self.TransformPoint(own->center) : self.Position();
  Engine::NavMeshPath path;
  // A path that stops short of the target counts as unreachable too.
  if (!mesh.CalculatePath(from, target->Position(), path) || !path.complete) {
    out.Add(stage.GetGameObject(), field,
            "\"" + target->GetGameObject().Name() +
                "\" cannot be reached on the navigation mesh from the stage: move it onto the route");
    return;
  }
  // Any leg may enter the volume, so the target can lie inside it or beyond it.
  if (PathEnters(path, next)) return;
  out.Add(stage.GetGameObject(), field,
          "\"" + target->GetGameObject().Name() + "\" lies before the next trigger volume \"" +
              Engine::Scene::PathOf(next.GetGameObject()) +
              "\", so the thief would stop short of it: move the target past that volume along the route");
}

}  // namespace

// The tests are written as !(speed > 0) rather than speed <= 0 so that a NaN speed is reported as
// well.
void DisguiseContentRules::CheckSpeeds(const Engine::GameObject& root, Engine::ContentFindings& out) {
  for (const Player::PlayerController* thief : root.GetComponentsInChildren<Player::PlayerController>(true))
    if (!(thief->moveModule.speed > 0))
      out.Add(thief->GetGameObject(), "PlayerController.moveModule.speed",
              "the thief's speed must be above 0 (speed changes divide by it), found " +
                  Number(thief->moveModule.speed) + ": give it the agent's positive speed");
  for (const Player::SpeedUpTrigger* zone : root.GetComponentsInChildren<Player::SpeedUpTrigger>(true))
    if (!(zone->newSpeed > 0))
      out.Add(zone->GetGameObject(), "SpeedUpTrigger.newSpeed",
              "a speed zone's speed must be above 0, found " + Number(zone->newSpeed) +
                  ": give the thief's walking speed inside the zone");
}

void DisguiseContentRules::CheckPicker(const Stage& stage, Engine::ContentFindings& out) {
  const Engine::Template* picker = stage.buttonsTemplatePrefab.Get();
  const ProcessTemplate* process = picker ? picker->Root().GetComponent<ProcessTemplate>() : nullptr;
  // Fewer buttons than options is accepted: 3 buttons for 4 options pass, 4 for 3 are reported.
  // Past this line process is set, which means picker is too, so the message can use both.
  if (!process || process->buttons.size() <= stage.stageObjects.size()) return;
  out.Add(stage.GetGameObject(), "Stage.buttonsTemplatePrefab",
          "the picker \"" + picker->Path() + "\" has " + std::to_string(process->buttons.size()) +
              " buttons but the stage has " + std::to_string(stage.stageObjects.size()) +
              " options: use a picker with one button per option, or add options");
}

void DisguiseContentRules::CheckRoute(const MainMechanicLevel& level, const Engine::NavMesh& mesh,
                                      Engine::ContentFindings& out) {
  // Looked up once, as only the last stage is measured against it.
  const Engine::BoxCollider* finish = FinishVolume(level.GetGameObject());
  for (size_t i = 0; i < level.stages.size(); ++i) {
    const Stage* stage = level.stages[i].Get();
    if (!stage) continue;  // loading reports an empty stage reference
    bool last = i + 1 == level.stages.size();
    const Stage* nextStage = last ? nullptr : level.stages[i + 1].Get();
    // Without the next stage there is no volume to measure against, so this pair is skipped.
    if (!last && !nextStage) continue;
    const Engine::BoxCollider* next = last ? finish : TriggerVolume(nextStage->GetGameObject());
    if (next)
      CheckStageTarget(*stage, *next, mesh, out);
    else if (last)
      out.Add(level.GetGameObject(), "MainMechanicLevel.stages",
              "the level has no finish volume (an object tagged \"Finish\" with a trigger box) after its last stage: "
              "add the finish");
    else
      out.Add(nextStage->GetGameObject(), "BoxCollider.isTrigger",
              "the stage has no trigger box, so the thief can never enter it: give it its volume");
  }
}

}  // namespace Game::Disguise
