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
  void Bind(Transform& root);
  void Write(float localTime);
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
  std::vector<Ref<Object>> targets_;  // per curve; null when the path is missing
};

}  // namespace Engine
