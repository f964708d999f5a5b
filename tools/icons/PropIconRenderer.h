#pragma once
// PropIconRenderer: draws a disguise prop's template into a picker icon
// through the game's own renderer, off-screen: the fixed three-quarter view
// of IconFraming, one white key light from the upper left, no fog, a
// transparent background. The frame is drawn at kSupersample times the icon
// size and averaged down, for smooth edges.
//
// The background's transparency comes from drawing the frame twice, on
// black and on white: where they differ the background shows through, by
// as much as they differ. So the icon's alpha is what a player would see,
// translucent parts included, whatever the renderer writes to its alpha
// channel.
//
// It holds a hidden window for its GL context (without a display, SDL's
// off-screen EGL driver); each prop is drawn in a runtime of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Screenshot.h"

namespace Engine {
class GameObject;
namespace Platform {
class Window;
}
namespace Gl {
class GlRenderer;
}
}  // namespace Engine

namespace Tools {

class PropIconRenderer {
 public:
  static constexpr int kIconSize = 128;
  static constexpr int kSupersample = 2;

  // Null (logged) when no GL context or renderer can be made.
  static std::unique_ptr<PropIconRenderer> Create();
  ~PropIconRenderer();
  PropIconRenderer(const PropIconRenderer&) = delete;
  PropIconRenderer& operator=(const PropIconRenderer&) = delete;

  // Draws the template at `templatePath` (a content path) of the content
  // folder `contentRoot` into a kIconSize square `icon`. False with `why`
  // when the template does not load, shows no mesh, or GL fails.
  bool Render(const std::string& contentRoot, const std::string& templatePath, Engine::Screenshot& icon,
              std::string& why);

  // The prop's pixels from the same frame drawn on black and on white:
  // colour premultiplied by alpha (the frame on black), alpha one minus the
  // difference. The two images must be of one size.
  static Engine::Screenshot Matte(const Engine::Screenshot& onBlack, const Engine::Screenshot& onWhite);
  // Averages each factor x factor block of a premultiplied `image` into one
  // pixel of plain (not premultiplied) colour, as image files keep it: edges
  // keep the prop's colour instead of darkening toward the clear background.
  static Engine::Screenshot Downsample(const Engine::Screenshot& image, int factor);
  // World positions of the vertices of every mesh that `root` and its active
  // children draw (enabled MeshRenderer with a MeshFilter mesh).
  static std::vector<Engine::Vector3> DrawnVertices(const Engine::GameObject& root);

 private:
  PropIconRenderer();

  std::unique_ptr<Engine::Platform::Window> window_;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer_;
};

}  // namespace Tools
