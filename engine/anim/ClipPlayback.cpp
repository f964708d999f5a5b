#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// A step never walks more than this many loops: a tiny clip at a huge step
// would otherwise fire its events thousands of times in one frame.
constexpr int kMaxCyclesPerStep = 16;

Object* TargetFor(Transform& t, ClipProperty p) {
  switch (p) {
    case ClipProperty::LocalPosition:
    case ClipProperty::LocalRotation:
    case ClipProperty::LocalScale:
      return &t;
    case ClipProperty::Active:
      return &t.GetGameObject();
    case ClipProperty::ImageColor:
    case ClipProperty::ImageAlpha:
    case ClipProperty::ImageFill:
      return t.GetGameObject().GetComponent<Image>();
    case ClipProperty::TextColor:
    case ClipProperty::TextAlpha:
      return t.GetGameObject().GetComponent<Text>();
    case ClipProperty::GroupAlpha:
      return t.GetGameObject().GetComponent<CanvasGroup>();
  }
  return nullptr;
}

void WriteValue(Object& target, ClipProperty p, Vector4 v) {
  switch (p) {
    case ClipProperty::LocalPosition:
      static_cast<Transform&>(target).SetLocalPosition({v.x, v.y, v.z});
      break;
    case ClipProperty::LocalRotation:
      static_cast<Transform&>(target).SetLocalEulerAngles({v.x, v.y, v.z});
      break;
    case ClipProperty::LocalScale:
      static_cast<Transform&>(target).SetLocalScale({v.x, v.y, v.z});
      break;
    case ClipProperty::Active:
      static_cast<GameObject&>(target).SetActive(v.x > 0.5f);
      break;
    case ClipProperty::ImageColor:
      static_cast<Image&>(target).SetColor({v.x, v.y, v.z, v.w});
      break;
    case ClipProperty::ImageAlpha:
      static_cast<Image&>(target).SetAlpha(v.x);
      break;
    case ClipProperty::ImageFill:
      static_cast<Image&>(target).SetFillAmount(v.x);
      break;
    case ClipProperty::TextColor:
      static_cast<Text&>(target).SetColor({v.x, v.y, v.z, v.w});
      break;
    case ClipProperty::TextAlpha:
      static_cast<Text&>(target).SetAlpha(v.x);
      break;
    case ClipProperty::GroupAlpha:
      static_cast<CanvasGroup&>(target).SetAlpha(v.x);
      break;
  }
}

bool SameBits(const Vector4& a, const Vector4& b) { return std::memcmp(&a, &b, sizeof(Vector4)) == 0; }

// True when the curve evaluates to its first key's bits at every time: all
// keys alike, and no component for which a + (a - a) * u is not a itself
// (-0 comes out as 0, an infinity as NaN).
bool IsConstant(const ClipCurve& c) {
  if (c.keys.empty()) return false;
  const Vector4& first = c.keys.front().value;
  for (float f : {first.x, first.y, first.z, first.w})
    if (!std::isfinite(f) || (f == 0.0f && std::signbit(f))) return false;
  return std::all_of(c.keys.begin(), c.keys.end(), [&first](const ClipKey& k) { return SameBits(k.value, first); });
}

}  // namespace

float ClipPlayback::Time() const { return LocalTime(bound_ ? length_ : clip_->Length()); }

float ClipPlayback::LocalTime(float length) const {
  if (length <= 0) return 0;
  switch (clip_->wrapMode) {
    case WrapMode::Loop:
      return Mathf::Repeat(time_, length);
    case WrapMode::PingPong:
      return Mathf::PingPong(time_, length);
    default:
      return Mathf::Clamp(time_, 0.0f, length);
  }
}

float ClipPlayback::NormalizedTime() const {
  float length = clip_->Length();
  return length > 0 ? time_ / length : 1.0f;
}

void ClipPlayback::Start() {
  if (playing_) return;
  playing_ = true;
  justStarted_ = true;
  bound_ = false;  // objects added or renamed since the last play are found
  if (speed_ < 0 && time_ == 0) time_ = clip_->Length();
}

void ClipPlayback::Stop() {
  playing_ = false;
  justStarted_ = false;
  time_ = 0;
}

void ClipPlayback::Bind(Transform& root) {
  targets_.clear();
  for (const ClipCurve& c : clip_->curves) {
    Transform* t = c.path.empty() ? &root : root.Find(c.path);
    Object* target = t ? TargetFor(*t, c.property) : nullptr;
    if (!target)
      Log::Warning("clip \"" + clip_->name + "\" on \"" + root.GetGameObject().Name() + "\": nothing to animate at \"" +
                   c.path + "\" (" + EnumInfoOf<ClipProperty>().NameOf(static_cast<int32_t>(c.property)) +
                   "); the curve is skipped");
    BoundCurve bound;
    bound.target = target;
    bound.constant = IsConstant(c);
    targets_.push_back(bound);
    if (!std::is_sorted(c.keys.begin(), c.keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; }))
      Log::Warning("clip \"" + clip_->name + "\": the keys of the curve at \"" + c.path +
                   "\" are not in time order; it will not play as authored");
  }
  length_ = clip_->Length();
  bound_ = true;
}

void ClipPlayback::Write(float localTime) {
  for (size_t i = 0; i < targets_.size() && i < clip_->curves.size(); ++i) {
    BoundCurve& b = targets_[i];
    Object* target = b.target.GetObject();
    if (!target) continue;
    const ClipCurve& curve = clip_->curves[i];
    Vector4 v = b.constant ? curve.keys.front().value : curve.Evaluate(localTime);
    if (curve.property != ClipProperty::LocalRotation) {
      WriteValue(*target, curve.property, v);
      continue;
    }
    // The same angles give the same quaternion: it is computed once, and
    // a bone still holding it is left as it is.
    auto& bone = *static_cast<Transform*>(target);
    if (b.written && SameBits(v, b.lastValue)) {
      const Quaternion held = bone.LocalRotation();
      if (std::memcmp(&held, &b.lastStored, sizeof held) == 0) continue;
    } else {
      b.lastRotation = Quaternion::Euler(Vector3{v.x, v.y, v.z});
      b.lastValue = v;
      b.written = true;
    }
    bone.SetLocalRotation(b.lastRotation);
    b.lastStored = bone.LocalRotation();
  }
}

bool ClipPlayback::Advance(float dt, Transform& root, bool holdOnce, std::vector<ClipEvent>& events) {
  if (!bound_) Bind(root);
  const float length = length_;
  const bool started = justStarted_;
  justStarted_ = false;
  const float from = time_;
  const float startLocal = LocalTime(length);
  const WrapMode mode = clip_->wrapMode;
  const bool looping = mode == WrapMode::Loop || mode == WrapMode::PingPong;
  float to = time_ + dt * speed_;

  if (looping && length > 0) {
    time_ = to;
    Write(LocalTime(length));
    Walk(from, to, startLocal, length, mode, started, events);
    return false;
  }
  // Once and HoldLastFrame (and a looping clip without length): clamp.
  bool reachedEnd = speed_ >= 0 ? to >= length : to <= 0;
  to = Mathf::Clamp(to, 0.0f, length);
  time_ = to;
  Write(to);
  Walk(from, to, startLocal, length > 0 ? length : 1.0f, WrapMode::Once, started, events);
  return reachedEnd && mode == WrapMode::Once && !holdOnce;
}

// Walks the unwrapped interval (from, to] loop by loop and collects the
// events whose local time the playhead passes ([from, to] on a start). At a loop's wrap an event at
// the loop's start belongs to the new loop; at a ping-pong turn the playhead
// does not pass the turning point twice.
void ClipPlayback::Walk(float from, float to, float startLocal, float length, WrapMode mode, bool started,
                        std::vector<ClipEvent>& events) const {
  const bool pingPong = mode == WrapMode::PingPong;
  if (clip_->events.empty()) return;
  if (from == to) {
    if (started)
      for (const ClipEvent& e : clip_->events)
        if (e.time == startLocal) events.push_back(e);
    return;
  }
  const bool forward = to > from;
  int cycle = forward ? static_cast<int>(std::floor(from / length)) : static_cast<int>(std::ceil(from / length)) - 1;
  // A loop step that begins exactly at a wrap (the previous one ended there)
  // begins a new loop: its start events are still due.
  const bool startsLoop = mode == WrapMode::Loop && from != 0 && std::fmod(from, length) == 0;
  float s = from;
  for (int n = 0; n < kMaxCyclesPerStep; ++n) {
    float edge = forward ? std::min(to, static_cast<float>(cycle + 1) * length)
                         : std::max(to, static_cast<float>(cycle) * length);
    Segment(cycle, s, edge, length, pingPong, n == 0 ? (started || startsLoop) : !pingPong, events);
    if (edge == to) return;
    s = edge;
    cycle += forward ? 1 : -1;
  }
}

void ClipPlayback::Segment(int cycle, float s0, float s1, float length, bool pingPong, bool includeStart,
                           std::vector<ClipEvent>& events) const {
  auto local = [&](float s) {
    float l = s - static_cast<float>(cycle) * length;
    return (pingPong && (cycle % 2 != 0)) ? length - l : l;
  };
  float p0 = local(s0), p1 = local(s1);
  for (const ClipEvent& e : clip_->events) {
    bool inside = p1 >= p0 ? ((includeStart ? e.time >= p0 : e.time > p0) && e.time <= p1)
                           : ((includeStart ? e.time <= p0 : e.time < p0) && e.time >= p1);
    if (inside) events.push_back(e);
  }
}

}  // namespace Engine
