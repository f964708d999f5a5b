#pragma once
// A runtime with a screen-space canvas, and helpers to hang elements on it.
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace UiTest {

struct UiFixture {
  Engine::Runtime runtime;
  Engine::RectTransform* root = nullptr;
  Engine::Canvas* canvas = nullptr;

  explicit UiFixture(int width = 1080, int height = 1920) {
    Engine::Screen::SetSize(width, height);
    root = &Engine::RectTransform::NewObject("Canvas");
    canvas = root->GetGameObject().AddComponent<Engine::Canvas>();
  }

  // An element hanging from `parent` (the canvas when null) by its anchors.
  Engine::RectTransform& Element(const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                 Engine::Vector2 pivot, Engine::Vector2 sizeDelta, Engine::Vector2 anchored,
                                 Engine::Transform* parent = nullptr) {
    Engine::RectTransform& rt = Engine::RectTransform::NewObject(name, parent ? parent : root);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchored);
    return rt;
  }

  // An image with a centred box of `size` at canvas point `centre` (the canvas is 1080 x 1920 units).
  Engine::Image& Box(const char* name, Engine::Vector2 centre, Engine::Vector2 size, Engine::Transform* parent = nullptr) {
    Engine::RectTransform& rt = Element(name, {0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre, parent);
    return *rt.GetGameObject().AddComponent<Engine::Image>();
  }

  Engine::UiSystem& Ui() { return Engine::UiSystem::Of(runtime); }
  Engine::PointerInput& Pointer() { return runtime.Get<Engine::PointerInput>(); }
  void Step() { runtime.Step(1.0f / 60); }
};

}  // namespace UiTest
