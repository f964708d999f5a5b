#pragma once
// ClipPlayback: one clip's playhead on one object: its time, speed and
// playing flag, the objects its curves are bound to, and the stepping rules
// of the wrap modes. The clip player keeps one per clip; the animator one for
// its current state.
//  - Once: plays to the end, writes the last frame, then ends (the owner stops
//    and rewinds it); HoldLastFrame: stays at the end, still playing;
//  - Loop: wraps; PingPong: runs back and forth;
//  - speed < 0 plays backwards (a start from rest begins at the end);
//    speed 0 holds the pose, which is still written on every step.
// Events fire once each time the playhead passes their time; a start fires
// the events at the start time too.
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Transform;

class ClipPlayback {
 public:
  explicit ClipPlayback(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

  // Becomes a fresh playback of `clip`, as if just made, but keeps its
  // storage (an animator's state changes allocate nothing).
  void Reuse(std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    time_ = 0;
    speed_ = 1;
    playing_ = justStarted_ = bound_ = false;
  }

  const AnimationClip& Clip() const { return *clip_; }
  const std::shared_ptr<const AnimationClip>& SharedClip() const { return clip_; }

  bool IsPlaying() const { return playing_; }
  float Speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  // Local time within the clip, seconds.
  float Time() const;
  void SetTime(float t) { time_ = t; }
  float NormalizedTime() const;

  // Starts from rest (does nothing when already playing).
  void Start();
  // Stops and rewinds; writes nothing.
  void Stop();

  // Advances by dt x speed, writes the pose of the objects under `root` and
  // appends the events passed to `events`. A Once clip that reaches its end
  // writes its last frame and returns true (ended); with `holdOnce` it holds
  // the frame instead, like HoldLastFrame.
  bool Advance(float dt, Transform& root, bool holdOnce, std::vector<ClipEvent>& events);

  // Forgets the bound objects (the hierarchy changed); they are found again.
  void Unbind() { bound_ = false; }

 private:
  // One curve bound to its object, with what the curve wrote last: most
  // curves hold one value (a bone that stays put), and a rotation's Euler
  // angles are turned into a quaternion only when they change.
  struct BoundCurve {
    Ref<Object> target;  // null when the path is missing
    bool constant = false;  // every key holds the same value
    bool written = false;
    Vector4 lastValue;
    Quaternion lastRotation;  // Euler(lastValue)
    Quaternion lastStored;    // what the transform held after it was set to lastRotation
  };

  void Bind(Transform& root);
  void Write(float localTime);
  float LocalTime(float length) const;
  void Walk(float from, float to, float startLocal, float length, WrapMode mode, bool started,
            std::vector<ClipEvent>& events) const;
  void Segment(int cycle, float s0, float s1, float length, bool pingPong, bool includeStart,
               std::vector<ClipEvent>& events) const;

  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0;  // unwrapped for Loop and PingPong
  float speed_ = 1;
  bool playing_ = false;
  bool justStarted_ = false;
  bool bound_ = false;
  float length_ = 0;  // the clip's length when it was bound (its curves are fixed from then on)
  std::vector<BoundCurve> targets_;  // per curve
};

}  // namespace Engine
