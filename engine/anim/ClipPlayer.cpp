/*
 * Plays named clips on one object, at most one started at a time. The public calls by name go
 * through Find, which first brings the playback states in line with the clip fields. Play stops
 * the other states and starts the chosen one; Evaluate then advances it, writes the pose and runs
 * the events it passed. Enabling registers the player with the animation system and may start the
 * default clip, depending on how the player was last disabled and whether something was played in
 * the meantime.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/anim/AnimSystem.h"
#include "engine/assets/FieldErrorSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
std::string ClipName(const AssetRef<AnimationClip>& ref) {
  if (const AnimationClip* c = ref.Get(); c && !c->name.empty()) return c->name;
  // An unnamed clip goes by its file name without folder and extension.
  std::string p = ref.path;
  size_t slash = p.find_last_of('/');
  if (slash != std::string::npos) p = p.substr(slash + 1);
  // Only the last extension goes: "ui/door.open.anim" becomes "door.open.anim", then "door.open".
  size_t dot = p.find_last_of('.');
  return dot == std::string::npos ? p : p.substr(0, dot);
}
}  // namespace

// States follow the authored clip list: a clip added or replaced in the
// fields (loading, cloning) gets its state on the next call.
void ClipPlayer::SyncStates() const {
  if (ClipsAsSynced()) return;
  auto hasState = [this](const AnimationClip* c) {
    for (const State& s : states_)
      if (s.playback->SharedClip().get() == c) return true;
    return false;
  };
  // A clip that already has a state keeps it, with its time and speed. A new clip takes over its
  // name: the old state of that name is destroyed, so a ClipPlayback pointer must not be kept
  // across a sync. A state whose clip has left the fields stays until its name is taken.
  auto ensure = [this, &hasState](const AssetRef<AnimationClip>& ref) {
    if (!ref.Get() || hasState(ref.Get())) return;
    std::string name = ClipName(ref);
    std::erase_if(states_, [&name](const State& s) { return s.name == name; });
    states_.push_back(State{name, std::make_unique<ClipPlayback>(ref.Shared())});
  };
  ensure(clip);
  for (const auto& c : clips) ensure(c);
  // Two clips of one name replace each other's state on every sync: then
  // the sync must run every time, as it always did.
  syncedClips_.clear();
  bool settled = !clip.Get() || hasState(clip.Get());
  for (const auto& c : clips) settled = settled && (!c.Get() || hasState(c.Get()));
  if (!settled) return;
  syncedClips_.push_back(clip.Get());
  for (const auto& c : clips) syncedClips_.push_back(c.Get());
}

// Slot 0 holds `clip` and slot i + 1 holds clips[i], so two entries in `clips` need three slots.
// The list also stays empty after an unsettled sync, which forces the next one to run.
bool ClipPlayer::ClipsAsSynced() const {
  if (syncedClips_.empty() || syncedClips_.size() != clips.size() + 1 || syncedClips_[0] != clip.Get()) return false;
  for (size_t i = 0; i < clips.size(); ++i)
    if (syncedClips_[i + 1] != clips[i].Get()) return false;
  return true;
}

ClipPlayback* ClipPlayer::Find(std::string_view name) {
  SyncStates();
  for (State& s : states_)
    if (s.name == name) return s.playback.get();
  return nullptr;
}

const ClipPlayback* ClipPlayer::Find(std::string_view name) const { return const_cast<ClipPlayer*>(this)->Find(name); }

std::string ClipPlayer::DefaultClipName() const { return clip.Get() ? ClipName(clip) : std::string(); }

bool ClipPlayer::HasClip(std::string_view name) const { return Find(name) != nullptr; }

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> c) {
  if (!c) return;
  std::string name = c->name;
  // Entries that resolve to no clip are kept. The new state is made by the next sync, not here.
  std::erase_if(clips, [&name](const AssetRef<AnimationClip>& r) { return r.Get() && r.Get()->name == name; });
  clips.emplace_back(std::move(c));
}

// The target itself is not stopped, so playing a clip that already runs lets it carry on instead
// of restarting it.
bool ClipPlayer::PlayState(ClipPlayback& target) {
  for (State& s : states_)
    if (s.playback.get() != &target && s.playback->IsPlaying()) s.playback->Stop();
  target.Start();
  // Tells the next OnEnabled to keep this choice rather than start the default clip over it.
  if (!GetGameObject().ActiveInHierarchy()) playedWhileInactive_ = true;
  return true;
}

bool ClipPlayer::Play() {
  std::string name = DefaultClipName();
  if (name.empty()) {
    Log::Warning("clip player \"" + Name() + "\" has no default clip to play");
    return false;
  }
  return Play(name);
}

bool ClipPlayer::Play(std::string_view name) {
  ClipPlayback* s = Find(name);
  if (!s) {
    Log::Warning("clip player \"" + Name() + "\" has no clip \"" + std::string(name) + "\"");
    return false;
  }
  return PlayState(*s);
}

void ClipPlayer::Stop() {
  // No sync is needed: a clip without a state yet cannot be playing.
  for (State& s : states_) s.playback->Stop();
}

void ClipPlayer::Stop(std::string_view name) {
  if (ClipPlayback* s = Find(name)) s->Stop();
}

bool ClipPlayer::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playback->IsPlaying(); });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const ClipPlayback* s = Find(name);
  return s && s->IsPlaying();
}

float ClipPlayer::Speed(std::string_view name) const {
  const ClipPlayback* s = Find(name);
  return s ? s->Speed() : 0.0f;
}

void ClipPlayer::SetSpeed(std::string_view name, float speed) {
  if (ClipPlayback* s = Find(name))
    s->SetSpeed(speed);
  else
    Log::Warning("clip player \"" + Name() + "\" has no clip \"" + std::string(name) + "\" to set the speed of");
}

float ClipPlayer::Time(std::string_view name) const {
  const ClipPlayback* s = Find(name);
  return s ? s->Time() : 0.0f;
}

void ClipPlayer::Evaluate(float dt) {
  SyncStates();
  Ref<ClipPlayer> self(this);
  pendingEvents_.clear();
  const std::string* played = nullptr;
  for (State& s : states_) {
    if (!s.playback->IsPlaying()) continue;
    // Advance has already written the last frame when it returns true, and Stop rewinds without
    // writing, so the object keeps that final pose.
    if (s.playback->Advance(dt, GetTransform(), false, pendingEvents_)) s.playback->Stop();
    played = &s.name;
  }
  if (pendingEvents_.empty()) return;
  // Events run after the pose is written; one of them may stop or destroy
  // this player or its object, which ends the rest.
  std::vector<ClipEvent> events;
  // The events move to a local list because a handler may destroy this player, and its members
  // with it. `site` is built beforehand for a like reason: `played` points into states_, which a
  // handler can change.
  events.swap(pendingEvents_);
  std::string site = "clip event of \"" + (played ? *played : std::string()) + "\" on \"" + Name() + "\"";
  for (const ClipEvent& e : events) {
    if (!self || IsDestroyRequested() || !GetGameObject().ActiveInHierarchy()) return;
    e.call.InvokeOn(&GetGameObject(), site);
  }
}

void ClipPlayer::OnEnabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) AnimSystem::Of(*rt).Add(*this);
  bool activation = wasDeactivated_;
  wasDeactivated_ = false;
  // The flag is cleared even without automatic play, so one early Play affects a single enable
  // only.
  if (!playAutomatically || playedWhileInactive_) {
    playedWhileInactive_ = false;
    return;
  }
  // After a reactivation the default clip starts from rest. When only the component was disabled,
  // a default clip still marked as playing goes on from where it was, because Start leaves it
  // alone.
  if (activation) Stop();
  if (!DefaultClipName().empty()) Play();
}

void ClipPlayer::OnDisabled() {
  if (Runtime* rt = GetGameObject().GetScene().GetRuntime()) AnimSystem::Of(*rt).Remove(*this);
  // An object deactivation (rather than the component being disabled) makes
  // the next enable an activation.
  wasDeactivated_ = !GetGameObject().ActiveInHierarchy();
}

namespace {
std::string EventTargetError(const AssetRef<AnimationClip>& ref, GameObject& player) {
  const AnimationClip* c = ref.Get();
  std::string missing = c ? c->MissingEventComponent(player) : "";
  return missing.empty() ? "" : "clip \"" + ref.path + "\" " + missing;
}
}  // namespace

void ClipPlayer::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("clips", clips);
  v.Field("playAutomatically", playAutomatically);
  // Only a visitor that collects field errors gets the checks; for others the cast gives null. The
  // checks are handed over as callbacks because they need the clip references resolved.
  auto* sink = dynamic_cast<FieldErrorSink*>(&v);
  if (!sink) return;
  if (sink->GivesField("clip"))
    sink->CheckAfterReferences("clip", [this] { return EventTargetError(clip, GetGameObject()); });
  if (sink->GivesField("clips"))
    sink->CheckAfterReferences("clips", [this] {
      std::string errors;
      for (const auto& c : clips)
        if (std::string e = EventTargetError(c, GetGameObject()); !e.empty()) errors += (errors.empty() ? "" : "; ") + e;
      return errors;
    });
}

}  // namespace Engine
