#pragma once
// PropIconRenderer: draws a disguise prop's template into a picker icon
// through the game's own renderer, off-screen: the fixed three-quarter view
// of IconFraming, one white key light from the upper left, no fog, a
// transparent background. The frame is drawn at kSupersample times the icon
// size and averaged down, for smooth edges.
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
  bool Render(const std::string& contentRoot, const std::string& templatePath, Engine::Screenshot& icon, std::string& why);

  // Averages each factor x factor block of `image` into one pixel, weighting
  // colours by their alpha so the clear background does not darken edges.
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
