#pragma once
// Animator: runs an AnimatorController state machine on its object.
//  - SetTrigger sets a trigger until a transition consumes it (each fired
//    transition consumes the triggers of its conditions; one transition fires
//    per evaluation); ResetTrigger clears it. Floats and bools are plain
//    values. All take effect at the next evaluation (after the per-frame
//    hooks). An unknown parameter name logs a warning and does nothing.
//  - Each evaluation: any-state transitions, then the current state's, in
//    authored order; the first that holds fires; then the state's clip
//    advances and poses the objects.
//  - Disabling keeps the current pose and writes nothing. Enabling again (or
//    reactivating the object) resets it to the default state with default
//    parameters, which re-poses the objects at the next evaluation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator : public Component {
 public:
  AssetRef<AnimatorController> controller;
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // The current state's name ("" without a controller).
  std::string CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Time in the current state, in clip lengths.
  float NormalizedTime() const;

  // Back to the default state and parameters (the next evaluation poses).
  void ResetToDefault();
  // One evaluation step (the animation system calls it).
  void Evaluate(float dt);

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Value {
    std::string name;
    AnimatorParameterType type;
    float number;  // float value, or 1 / 0 for bools and triggers
  };
  Value* FindParameter(std::string_view name, AnimatorParameterType type, const char* action);
  const Value* FindParameter(std::string_view name) const;
  void EnsureInitialised();
  // The controller's names resolved to indices, so that an evaluation
  // compares numbers: rebuilt with the parameters, and when the
  // controller's lists change length.
  struct ResolvedTransition {
    int from = -1;             // first state of the `from` name; kAnyState, or kNoState when none has it
    int to = -1;               // FindState(to)
    size_t firstCondition = 0;  // into conditionValues_
  };
  static constexpr int kAnyState = -1;
  static constexpr int kNoState = -2;
  void Resolve(const AnimatorController& c);
  bool ResolvedFor(const AnimatorController& c) const;
  bool Holds(const AnimatorTransition& t, const ResolvedTransition& r) const;
  void Fire(const AnimatorTransition& t, int to);
  void EnterState(int index);
  bool TryTransitions();

  const AnimatorController* initialisedFor_ = nullptr;
  std::vector<Value> values_;
  int state_ = -1;
  std::unique_ptr<ClipPlayback> playback_;
  std::unique_ptr<ClipPlayback> sparePlayback_;  // the last state's, reused by EnterState
  bool everEnabled_ = false;
  bool warnedMissingState_ = false;  // bad content is reported once, not every frame
  std::vector<ClipEvent> pendingEvents_;
  std::vector<int> stateNameIds_;          // per state: the first state of its name
  std::vector<ResolvedTransition> resolved_;  // per transition
  std::vector<int> conditionValues_;      // per condition: its parameter in values_, or -1
  std::vector<size_t> anyStateTransitions_;             // in authored order
  std::vector<std::vector<size_t>> stateTransitions_;  // per state (first of its name), in authored order
  size_t resolvedSizes_[3] = {};          // states, transitions, parameters at Resolve
};

}  // namespace Engine
