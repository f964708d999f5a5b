/*
 * Runs a state machine whose states play clips on this object. Callers set parameters, which only
 * stores numbers; the next Evaluate acts on them. Evaluate rebuilds the values and lookup tables
 * if the controller was swapped, enters the default state if there is none, takes at most one
 * transition, advances the clip and then runs the events it passed. Names are resolved to indexes
 * beforehand, so testing a transition compares no strings.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimSystem.h"
#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Parameters are built from the controller the first time they are needed,
// and again when the controller asset is swapped.
void Animator::EnsureInitialised() {
  const AnimatorController* c = controller.Get();
  // Compares the controller's address only. A change of its counts in place is caught later, by
  // ResolvedFor.
  if (c == initialisedFor_) return;
  initialisedFor_ = c;
  warnedMissingState_ = false;
  values_.clear();
  // With -1 here, the next Evaluate enters the default state.
  state_ = -1;
  playback_.reset();
  if (!c) return;
  for (const AnimatorParameter& p : c->parameters) {
    // The three types share one float: a bool is 1 or 0, and a trigger starts at 0 whatever its
    // defaults say.
    float n = p.type == AnimatorParameterType::Float ? p.defaultFloat
              : p.type == AnimatorParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                       : 0.0f;
    values_.push_back(Value{p.name, p.type, n});
  }
  // Must follow the loop above, because Resolve stores indexes into values_.
  Resolve(*c);
}

// Conditions of all transitions lie in one flat list, and firstCondition marks where each
// transition's share begins: with two conditions on the first transition and one on the second,
// the shares begin at 0 and 2.
void Animator::Resolve(const AnimatorController& c) {
  stateNameIds_.clear();
  // States that share a name get the same index here, and so share one list of outgoing
  // transitions.
  for (const AnimatorState& s : c.states) stateNameIds_.push_back(c.FindState(s.name));
  resolved_.clear();
  conditionValues_.clear();
  anyStateTransitions_.clear();
  stateTransitions_.assign(c.states.size(), {});
  for (const AnimatorTransition& t : c.transitions) {
    ResolvedTransition r;
    if (!t.from.empty()) {
      int from = c.FindState(t.from);
      r.from = from >= 0 ? from : kNoState;
    } else {
      r.from = kAnyState;
    }
    r.to = c.FindState(t.to);
    r.firstCondition = conditionValues_.size();
    for (const AnimatorCondition& cond : t.conditions) {
      const Value* v = FindParameter(cond.parameter);
      conditionValues_.push_back(v ? static_cast<int>(v - values_.data()) : -1);
    }
    if (r.from == kAnyState)
      anyStateTransitions_.push_back(resolved_.size());
    else if (r.from >= 0)
      stateTransitions_[static_cast<size_t>(r.from)].push_back(resolved_.size());
    // Added even when the transition joined neither list, so that resolved_[i] keeps matching
    // c.transitions[i].
    resolved_.push_back(r);
  }
  resolvedSizes_[0] = c.states.size();
  resolvedSizes_[1] = c.transitions.size();
  resolvedSizes_[2] = c.parameters.size();
}

// A cheap test, made on each TryTransitions, that the controller still has the shape Resolve saw.
// It compares counts, not names.
bool Animator::ResolvedFor(const AnimatorController& c) const {
  size_t conditions = 0;
  for (const AnimatorTransition& t : c.transitions) conditions += t.conditions.size();
  return resolvedSizes_[0] == c.states.size() && resolvedSizes_[1] == c.transitions.size() &&
         resolvedSizes_[2] == c.parameters.size() && conditions == conditionValues_.size();
}

// The lookup for setters. It builds the values if needed, so a parameter can be set before the
// first Evaluate. Name and type must both match; otherwise it warns and returns null, and the
// setter does nothing.
Animator::Value* Animator::FindParameter(std::string_view name, AnimatorParameterType type, const char* action) {
  EnsureInitialised();
  for (Value& v : values_)
    if (v.name == name && v.type == type) return &v;
  Log::Warning(std::string("animator \"") + Name() + "\": cannot " + action + " \"" + std::string(name) +
               "\": the controller has no " + EnumInfoOf<AnimatorParameterType>().NameOf(static_cast<int32_t>(type)) +
               " parameter of that name");
  return nullptr;
}

// The lookup for getters and Resolve. It neither builds the values nor warns, so an unknown name
// reads as 0 or false.
const Animator::Value* Animator::FindParameter(std::string_view name) const {
  for (const Value& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

// The trigger stays set across frames until it is reset, a transition that names it fires, or the
// values are rebuilt.
void Animator::SetTrigger(std::string_view name) {
  if (Value* v = FindParameter(name, AnimatorParameterType::Trigger, "set the trigger")) v->number = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = FindParameter(name, AnimatorParameterType::Trigger, "reset the trigger")) v->number = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* v = FindParameter(name);
  return v && v->type == AnimatorParameterType::Trigger && v->number > 0.5f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = FindParameter(name, AnimatorParameterType::Float, "set the float")) v->number = value;
}

// Does not check the type: a bool that is true reads as 1.
float Animator::GetFloat(std::string_view name) const {
  const Value* v = FindParameter(name);
  return v ? v->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = FindParameter(name, AnimatorParameterType::Bool, "set the bool")) v->number = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = FindParameter(name);
  return v && v->number > 0.5f;
}

std::string Animator::CurrentStateName() const {
  const AnimatorController* c = controller.Get();
  if (!c || c->states.empty()) return {};
  // Before any state is entered, the default state's name is reported.
  int i = state_ >= 0 && state_ < static_cast<int>(c->states.size()) ? state_ : c->DefaultStateIndex();
  return c->states[static_cast<size_t>(i)].name;
}

float Animator::NormalizedTime() const { return playback_ ? playback_->NormalizedTime() : 0.0f; }

void Animator::ResetToDefault() {
  // Forgetting the controller forces a rebuild even though it is the same one.
  initialisedFor_ = nullptr;
  EnsureInitialised();
}

// Needs a controller and a valid index; neither is checked here.
void Animator::EnterState(int index) {
  const AnimatorController* c = controller.Get();
  state_ = index;
  // The last state's playback is kept for the next one, storage and all.
  if (playback_) sparePlayback_ = std::move(playback_);
  const AnimatorState& s = c->states[static_cast<size_t>(index)];
  // A state without a clip leaves playback_ empty, since the old one was moved to the spare.
  // Evaluate then stops after its transitions.
  if (!s.clip.Get()) return;
  if (sparePlayback_) {
    playback_ = std::move(sparePlayback_);
    playback_->Reuse(s.clip.Shared());
  } else {
    playback_ = std::make_unique<ClipPlayback>(s.clip.Shared());
  }
  playback_->SetSpeed(s.speed);
  playback_->Start();
}

bool Animator::Holds(const AnimatorTransition& t, const ResolvedTransition& r) const {
  // A transition with neither conditions nor an exit time would otherwise fire at once, so it
  // never holds.
  if (t.conditions.empty() && !t.hasExitTime) return false;
  // Without a playback there is nothing to wait for, and the exit time does not hold the
  // transition back. With exitTime 0.75, a clip at 0.5 does.
  if (t.hasExitTime && playback_ && playback_->NormalizedTime() < t.exitTime) return false;
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    const AnimatorCondition& c = t.conditions[i];
    const int value = conditionValues_[r.firstCondition + i];
    // A condition on an unknown parameter blocks its whole transition.
    if (value < 0) return false;
    const Value* v = &values_[static_cast<size_t>(value)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v->number > 0.5f; break;
      // Only a bool can satisfy IfNot; an unset trigger does not.
      case AnimatorConditionMode::IfNot: ok = v->type == AnimatorParameterType::Bool && v->number <= 0.5f; break;
      case AnimatorConditionMode::Greater: ok = v->number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v->number < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Fire(const AnimatorTransition& t, int to) {
  // Triggers are consumed only by the transition that fires. One tested by a transition that did
  // not hold stays set for later frames.
  for (const AnimatorCondition& c : t.conditions)
    for (Value& v : values_)
      if (v.name == c.parameter && v.type == AnimatorParameterType::Trigger) v.number = 0;
  EnterState(to);
}

bool Animator::TryTransitions() {
  const AnimatorController* c = controller.Get();
  // The indexes below are only valid for the controller's present shape, so this comes first.
  if (!ResolvedFor(*c)) Resolve(*c);
  const int current = stateNameIds_[static_cast<size_t>(state_)];
  // Any-state transitions first, then the current state's, each in authored order.
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (size_t i : anyState ? anyStateTransitions_ : stateTransitions_[static_cast<size_t>(current)]) {
      const AnimatorTransition& t = c->transitions[i];
      const ResolvedTransition& r = resolved_[i];
      int to = r.to;
      if (to < 0) {
        if (!warnedMissingState_)
          Log::Error("animator \"" + Name() + "\": a transition from \"" + (anyState ? std::string("any state") : t.from) +
                     "\" leads to the missing state \"" + t.to + "\"; it is skipped");
        warnedMissingState_ = true;
        continue;
      }
      // Without this, an any-state transition on a bool that stays true would restart its own
      // state every frame.
      if (anyState && to == state_ && !t.canTransitionToSelf) continue;
      if (!Holds(t, r)) continue;
      Fire(t, to);
      return true;
    }
  }
  return false;
}

void Animator::Evaluate(float dt) {
  EnsureInitialised();
  const AnimatorController* c = controller.Get();
  if (!c || c->states.empty()) return;
  if (state_ < 0 || state_ >= static_cast<int>(c->states.size())) EnterState(c->DefaultStateIndex());
  TryTransitions();
  if (!playback_) return;
  pendingEvents_.clear();
  playback_->Advance(dt * speed, GetTransform(), true, pendingEvents_);
  if (pendingEvents_.empty()) return;
  // An event may run code that destroys or deactivates this object. The events are therefore moved
  // to a local list, and self is tested before any member is read; the remaining events are
  // dropped once the object is gone or inactive.
  std::vector<ClipEvent> events;
  events.swap(pendingEvents_);
  Ref<Animator> self(this);
  std::string site = "clip event of state \"" + CurrentStateName() + "\" on \"" + Name() + "\"";
  for (const ClipEvent& e : events) {
    if (!self || IsDestroyRequested() || !GetGameObject().ActiveInHierarchy()) return;
    e.call.InvokeOn(&GetGameObject(), site);
  }
}

void Animator::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) AnimSystem::Of(*rt).Add(*this);
  // Enabling again starts afresh, with default parameters and state. The first enable skips this,
  // so parameters set before it survive.
  if (everEnabled_) ResetToDefault();
  everEnabled_ = true;
}

void Animator::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) AnimSystem::Of(*rt).Remove(*this);
}

void Animator::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("speed", speed);
  auto* sink = dynamic_cast<FieldErrorSink*>(&v);
  // The check is only for a visitor that collects errors, and only when the data gives a
  // controller. It is deferred because the controller must be resolved before its clips can be
  // read, and it reports the first problem found.
  if (!sink || !sink->GivesField("controller")) return;
  // The states' clip events run on this object.
  sink->CheckAfterReferences("controller", [this]() -> std::string {
    const AnimatorController* c = controller.Get();
    if (!c) return "";
    for (const AnimatorState& s : c->states)
      if (const AnimationClip* clip = s.clip.Get())
        if (std::string missing = clip->MissingEventComponent(GetGameObject()); !missing.empty())
          return "state \"" + s.name + "\": clip \"" + s.clip.path + "\" " + missing;
    return "";
  });
}

}  // namespace Engine
