#pragma once
// SpriteSettings: the icon of one disguise option, as a picker button shows
// it. The scale is authored with the icon for whoever wants to size it; the
// picker itself shows the sprite as the button's image lays it out.
#include "engine/core/AssetRef.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

namespace Game::Disguise {

struct SpriteSettings {
  Engine::AssetRef<Engine::Sprite> sprite;
  Engine::Vector3 scale{1.0f, 1.0f, 1.0f};

  void VisitFields(Engine::FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("scale", scale);
  }
};

}  // namespace Game::Disguise
