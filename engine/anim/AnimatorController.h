#pragma once
// AnimatorController: a state machine asset for the Animator, loaded by the
// asset database from its reflected fields.
//  - parameters: floats, bools and triggers, with defaults;
//  - states: a name, a clip (its curves pose the animator's object and the
//    objects below it) and a speed; a Once clip holds its last frame;
//  - transitions: from a state (or from any state when `from` is empty) to
//    a state, when every condition holds and, with hasExitTime, once the
//    state has played `exitTime` (normalised: 1 = one clip length). A
//    transition without conditions and without exit time never fires.
// Transitions are instant (no cross-fade).
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Reflection.h"

namespace Engine {

enum class AnimatorParameterType : int32_t { Float = 0, Bool = 1, Trigger = 2 };
// If / IfNot: a bool is true / false, or a trigger is set (If only).
enum class AnimatorConditionMode : int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  bool defaultBool = false;
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("defaultFloat", defaultFloat);
    v.Field("defaultBool", defaultBool);
  }
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  void VisitFields(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("mode", mode);
    v.Field("threshold", threshold);
  }
};

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1;
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("speed", speed);
  }
};

struct AnimatorTransition {
  std::string from;  // empty = any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = false;  // any-state transitions only
  void VisitFields(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("conditions", conditions);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
    v.Field("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimatorController {
  std::string defaultState;  // empty = the first state
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  // Index of the named state, or -1.
  int FindState(const std::string& name) const;
  int DefaultStateIndex() const;
  void VisitFields(FieldVisitor& v) {
    v.Field("defaultState", defaultState);
    v.Field("parameters", parameters);
    v.Field("states", states);
    v.Field("transitions", transitions);
  }
};

}  // namespace Engine

MH_ENUM(Engine::AnimatorParameterType, {"Float", 0}, {"Bool", 1}, {"Trigger", 2})
MH_ENUM(Engine::AnimatorConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3})
