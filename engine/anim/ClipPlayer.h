#pragma once
// ClipPlayer: plays named keyframe clips on its object and the objects below
// it. One clip plays at a time (playing one stops the others, no blend).
//  - Play() plays the default clip, Play(name) the named one; both return
//    false (with a warning) when there is no such clip. Playing a clip that
//    is playing does not rewind it; a clip that has ended (Once) was rewound,
//    so playing it again starts over; a HoldLastFrame clip keeps playing at
//    its last frame, so playing it again does nothing.
//  - Stop() stops and rewinds every clip, Stop(name) one; neither writes a frame.
//  - Speeds are per clip (negative plays backwards, 0 holds the pose and still
//    writes it on every evaluation).
//  - Evaluated once per frame after the per-frame hooks and routines, while
//    the player is active and enabled: a disabled player writes nothing and
//    its clips' time stands still.
//  - A play while the object is inactive takes effect when it is activated.
//    With playAutomatically, each activation rewinds and plays the default
//    clip (unless a clip was played while inactive); re-enabling the
//    component plays the default clip without rewinding it.
//  - Clip events call registered methods on the components of this object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace Engine {

class ClipPlayer : public Component {
 public:
  AssetRef<AnimationClip> clip;                 // the default clip
  std::vector<AssetRef<AnimationClip>> clips;   // every clip it can play (the default may be among them)
  bool playAutomatically = true;

  bool Play();
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Per clip speed and local time; unknown names read 0 and set nothing (warning).
  float Speed(std::string_view name) const;
  void SetSpeed(std::string_view name, float speed);
  float Time(std::string_view name) const;

  bool HasClip(std::string_view name) const;
  // The default clip's name, or "" when there is none.
  std::string DefaultClipName() const;
  // Adds a clip at run time (tests, generated content); replaces one of the same name.
  void AddClip(std::shared_ptr<AnimationClip> c);

  // One evaluation step (the animation system calls it).
  void Evaluate(float dt);

  void OnEnabled() override;
  void OnDisabled() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  ClipPlayback* Find(std::string_view name);
  const ClipPlayback* Find(std::string_view name) const;
  void SyncStates() const;
  bool PlayState(ClipPlayback& s);

  struct State {
    std::string name;
    std::unique_ptr<ClipPlayback> playback;
  };
  mutable std::vector<State> states_;
  // The clips (the default, then the list) as they were when the states last
  // matched them all; while they are the same, there is nothing to sync.
  mutable std::vector<const AnimationClip*> syncedClips_;
  bool ClipsAsSynced() const;
  bool playedWhileInactive_ = false;
  bool wasDeactivated_ = true;  // the first enable counts as an activation
  std::vector<ClipEvent> pendingEvents_;
};

}  // namespace Engine
