#pragma once
// Internal storage of one tween or sequence. Records live in stable pages
// (TweenStore), so a reference stays valid while callbacks create tweens.
// Hot fields first: a pass reads the first cache lines of each record; the
// rarely used parts (callbacks, id, sequence items) sit behind one pointer,
// made and recycled by the store (TweenStore::ExtrasOf).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

struct TweenCallbacks {
  std::function<void()> started, resumed, updated, loopEnded, completed, killed;
};

// One placed item of a sequence: a nested tween or a callback.
struct SequenceItem {
  double start = 0;
  double length = 0;  // nested tween: duration x loops; callback: 0
  TweenId tween;      // null for a callback
  std::function<void()> call;
};

struct SequenceData {
  std::vector<SequenceItem> items;  // sorted by start, stable
  double duration = 0;
  double lastPlacedStart = 0;
  bool loopEntered = false;  // the update that enters a loop fires its callbacks at 0
};

struct TweenExtras {
  std::string id;
  TweenCallbacks callbacks;
  std::unique_ptr<SequenceData> sequence;
};

enum class TweenKind : uint8_t { Value, Sequence };

// The play state, eight flags read together by the update's fast path.
struct TweenState {
  bool dead = false;
  bool playing = true;
  bool captured = false;    // start read, change and duration fixed
  bool startFired = false;
  bool playPending = true;  // on-play at the next advance
  bool complete = false;
  bool parked = false;      // rewound after completing: waits for Restart or Play
  bool delayDone = false;
};
static_assert(sizeof(TweenState) == 8);

struct TweenRecord {
  uint32_t generation = 0;
  uint32_t parent = 0;  // slot of the driving sequence, 0 when top-level
  ObjectId target, owner;
  double position = 0;  // seconds into the current loop
  double delayElapsed = 0;
  float duration = 0;  // seconds (fixed at startup for speed-based tweens)
  float inverseDuration = 0;  // 1 / duration once captured (0 for a zero duration)
  float speed = 0;     // speed-based: units per second
  float delay = 0;
  float timeScale = 1;
  int32_t loops = 1;
  int32_t loopsDone = 0;
  uint32_t epoch = 0;  // bumped by every state-changing control
  uint32_t serial = 0; // creation order
  Ease ease = Ease::OutQuad;
  LoopMode loopMode = LoopMode::Restart;
  TweenPass pass = TweenPass::Normal;
  TweenKind kind = TweenKind::Value;
  uint8_t size = 1;  // components of the value
  bool inUse = false;
  TweenState state;
  bool autoKill = true;
  bool speedBased = false;
  bool unscaled = false;
  float start[4] = {};
  float change[4] = {};  // before startup: the end value asked for
  std::unique_ptr<TweenBinding> binding;
  std::unique_ptr<TweenExtras> extras;

  bool Locked() const { return state.captured || parent != 0; }
  const TweenCallbacks* Callbacks() const { return extras ? &extras->callbacks : nullptr; }
};

}  // namespace Engine
