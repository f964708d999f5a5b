/*
 * Turns calls on a handle into work on the record its id names, looking the record up afresh each
 * time instead of keeping a pointer. Queries answer zero or false when there is no live record.
 * Controls such as Pause and Kill go to the manager by id, while most settings write the record
 * directly. Ease, delay, loops, speed, auto-kill and pass go through Settable, which refuses a
 * locked record; tag, target, owner, time scale and callbacks stay open to change.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

TweenRecord* TweenHandle::Record() const {
  if (id_.IsNull()) return nullptr;
  TweenManager* m = TweenManager::Existing();
  if (!m) return nullptr;
  TweenRecord* r = m->Find(id_);
  // A killed record can still be found until the manager flushes it, so the dead flag has to be
  // tested as well.
  return r && !r->state.dead ? r : nullptr;
}

TweenRecord* TweenHandle::Settable(const char* setting) const {
  TweenRecord* r = Record();
  if (r && r->Locked()) {
    Log::Warning(std::string("tween setting \"") + setting +
                 "\" ignored: the tween has started or is in a sequence; set it right after creating the tween");
    return nullptr;
  }
  return r;
}

bool TweenHandle::IsAlive() const { return Record() != nullptr; }
bool TweenHandle::IsPlaying() const {
  const TweenRecord* r = Record();
  // The playing flag alone is not enough: a complete or parked record does not count as playing
  // even with it set.
  return r && r->state.playing && !r->state.complete && !r->state.parked;
}
bool TweenHandle::IsComplete() const {
  const TweenRecord* r = Record();
  return r && r->state.complete;
}
float TweenHandle::Duration() const {
  const TweenRecord* r = Record();
  if (!r) return 0.0f;
  // A sequence's length is fixed when it starts; until then it is the
  // timeline built so far.
  if (r->kind == TweenKind::Sequence && !r->state.captured && r->extras && r->extras->sequence)
    return static_cast<float>(r->extras->sequence->duration);
  return r->duration;
}
float TweenHandle::Elapsed() const {
  const TweenRecord* r = Record();
  return r ? static_cast<float>(r->position) : 0.0f;
}
int TweenHandle::LoopsDone() const {
  const TweenRecord* r = Record();
  return r ? r->loopsDone : 0;
}

void TweenHandle::Pause() const {
  if (TweenManager* m = TweenManager::Existing()) m->Pause(id_);
}
void TweenHandle::Play() const {
  if (TweenManager* m = TweenManager::Existing()) m->Play(id_);
}
void TweenHandle::Restart(bool includeDelay) const {
  if (TweenManager* m = TweenManager::Existing()) m->Restart(id_, includeDelay);
}
void TweenHandle::Complete() const {
  if (TweenManager* m = TweenManager::Existing()) m->Complete(id_, false);
}
void TweenHandle::Kill(bool complete) const {
  if (TweenManager* m = TweenManager::Existing()) m->Kill(id_, complete);
}

void TweenHandle::SetEase(uint8_t ease) const {
  if (ease >= static_cast<uint8_t>(Ease::Count)) return;
  if (TweenRecord* r = Settable("ease")) r->ease = static_cast<Ease>(ease);
}
void TweenHandle::SetDelay(float seconds) const {
  if (TweenRecord* r = Settable("delay")) r->delay = seconds > 0.0f ? seconds : 0.0f;
}
void TweenHandle::SetLoops(int count, LoopMode mode) const {
  if (TweenRecord* r = Settable("loops")) {
    // Any negative count means endless, so -5 is stored as kEndlessLoops, and 0 is stored as 1.
    r->loops = count < 0 ? kEndlessLoops : (count == 0 ? 1 : count);
    r->loopMode = mode;
  }
}
void TweenHandle::SetSpeedBased(bool on) const {
  TweenRecord* r = Settable("speed-based");
  if (!r || r->kind != TweenKind::Value) return;
  // The number given as duration is kept as the speed, and switching off puts it back. Both tests
  // look for a real change of state, so a repeated call does not copy a stale value over the other
  // field.
  if (on && !r->speedBased) r->speed = r->duration;
  if (!on && r->speedBased) r->duration = r->speed;
  r->speedBased = on;
}
TweenExtras* TweenHandle::Extras() const {
  TweenRecord* r = Record();
  // A non-null record came from the manager, so Existing() cannot be null here.
  return r ? &TweenManager::Existing()->store_.ExtrasOf(*r) : nullptr;
}

void TweenHandle::SetTag(std::string_view id) const {
  // Assigned, not moved in: the recycled string's storage takes it.
  if (TweenExtras* e = Extras()) e->id.assign(id);
}
void TweenHandle::SetTarget(const Object& target) const {
  // Only the object's id is stored, so the record does not keep the target alive.
  if (TweenRecord* r = Record()) r->target = target.Id();
}
void TweenHandle::SetOwner(const Object& owner) const {
  if (TweenRecord* r = Record()) r->owner = owner.Id();
}
void TweenHandle::SetAutoKill(bool on) const {
  TweenRecord* r = Settable("auto-kill");
  if (r) r->autoKill = on;
}
void TweenHandle::SetPass(TweenPass pass) const {
  if (!Settable("pass")) return;
  if (TweenManager* m = TweenManager::Existing()) m->MovePass(id_, pass);
}
void TweenHandle::SetUnscaled(bool on) const {
  if (TweenRecord* r = Record()) r->unscaled = on;
}
void TweenHandle::SetTimeScale(float scale) const {
  // Zero and negative scales both become 0, so time never runs backwards through this setting.
  if (TweenRecord* r = Record()) r->timeScale = scale > 0.0f ? scale : 0.0f;
}
void TweenHandle::SetCallback(int which, std::function<void()> fn) const {
  TweenExtras* e = Extras();
  if (!e) return;
  TweenCallbacks& c = e->callbacks;
  // The order must match the numbers 0 to 5 that the When... methods of TweenControls pass; there
  // is no range check.
  std::function<void()>* slots[] = {&c.started, &c.resumed, &c.updated, &c.loopEnded, &c.completed, &c.killed};
  *slots[which] = std::move(fn);
}

}  // namespace Engine
