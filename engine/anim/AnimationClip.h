#pragma once
// AnimationClip: a keyframe clip, a data asset loaded by the asset database
// from its reflected fields. Curves animate objects found by a path of names
// relative to the object that plays the clip ("" = that object itself,
// "Body/Head" = a descendant). Times in seconds.
//
// Curve values are four floats; each property reads what it needs:
//   LocalPosition, LocalScale: x, y, z; LocalRotation: Euler angles x, y, z
//   in degrees (interpolated as angles, so 0 -> 720 turns twice);
//   Active: x > 0.5 (always stepped); ImageColor, TextColor: r, g, b, a;
//   ImageAlpha, TextAlpha, ImageFill, GroupAlpha: x.
// Keys must be in time order. Between keys values are linear, or stepped
// (each key's value holds until the next) when the curve is `stepped`.
// Events call a registered method (MethodRegistry, "Type.Method" with its
// typed argument) on the playing object when the playhead passes their time.
#include <string>
#include <vector>

#include "engine/assets/BoundCall.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector4.h"

namespace Engine {

enum class WrapMode : int32_t { Once = 0, Loop = 1, PingPong = 2, HoldLastFrame = 3 };

enum class ClipProperty : int32_t {
  LocalPosition = 0,
  LocalRotation = 1,
  LocalScale = 2,
  Active = 3,
  ImageColor = 4,
  ImageAlpha = 5,
  ImageFill = 6,
  TextColor = 7,
  TextAlpha = 8,
  GroupAlpha = 9
};

struct ClipKey {
  float time = 0;
  Vector4 value;
  void VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
  }
};

struct ClipCurve {
  std::string path;
  ClipProperty property = ClipProperty::LocalPosition;
  bool stepped = false;
  std::vector<ClipKey> keys;

  // The value at `time`; the end keys hold outside the keyed range.
  Vector4 Evaluate(float time) const;
  void VisitFields(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("property", property);
    v.Field("stepped", stepped);
    v.Field("keys", keys);
  }
};

// In JSON: {"time": 0.3, "method": "StartScreenUI.HideScreen"} plus the
// argument key the method takes. The call's target is unused: an event runs
// on the object that plays the clip.
struct ClipEvent {
  float time = 0;
  BoundCall call;
  void VisitFields(FieldVisitor& v) {
    v.Field("time", time);
    call.VisitCallFields(v);
  }
};

struct AnimationClip {
  std::string name;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  // The time of the last key or event.
  float Length() const;
  // Events run on the object that plays the clip: "" when `player` carries
  // the component of each event's method, else what is missing.
  std::string MissingEventComponent(GameObject& player) const;
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("wrapMode", wrapMode);
    v.Field("curves", curves);
    v.Field("events", events);
  }
};

}  // namespace Engine

MH_ENUM(Engine::WrapMode, {"Once", 0}, {"Loop", 1}, {"PingPong", 2}, {"HoldLastFrame", 3})
MH_ENUM(Engine::ClipProperty, {"LocalPosition", 0}, {"LocalRotation", 1}, {"LocalScale", 2}, {"Active", 3},
        {"ImageColor", 4}, {"ImageAlpha", 5}, {"ImageFill", 6}, {"TextColor", 7}, {"TextAlpha", 8},
        {"GroupAlpha", 9})
