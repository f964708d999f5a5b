/*
 * Holds the GLSL text for two programs and hands it out by reference. Each vertex and fragment
 * pair is joined with its attribute names in one static object, which both the named accessors and
 * the list return. The out variables of a vertex stage must match the in variables of its fragment
 * stage by name and type.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::Gl {
namespace {

// Light per vertex (normals are per face, so this is per face too); fog and
// dissolve per fragment, since a floor is a few large triangles.
const char* kSceneVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 vColor;
out vec3 vWorld;
void main() {
  float diffuse = max(dot(normalize(aNormal + vec3(1e-6)), -uLightDir), 0.0);
  vec3 light = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
  vColor = vec4(aColor.rgb * light, aColor.a);
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Dissolve hashes world cells 1/12 unit wide to a value in [0, 1), so a uDissolve of 1 discards
// everything. Linear fog from 10 to 30 gives 0.25 at distance 15, then scales by uFogColor.a; the
// 1e-4 floor avoids dividing by zero when start equals end.
const char* kSceneFragment = R"(
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFogRange;  // start, end, density, mode (1 linear, 2 exponential, 3 squared)
uniform float uDissolve;
out vec4 fragColor;
void main() {
  if (uDissolve > 0.0) {
    float n = fract(sin(dot(floor(vWorld * 12.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    if (n < uDissolve) discard;
  }
  float d = length(vWorld - uCameraPos);
  float f;
  if (uFogRange.w < 1.5) {
    f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  } else {
    float k = max(uFogRange.z, 0.0) * d;
    f = 1.0 - exp(uFogRange.w < 2.5 ? -k : -k * k);
  }
  f *= uFogColor.a;
  fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, f), vColor.a);
}
)";

// The interface: textured, tinted quads in screen pixels.
const char* kScreenVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// List order fixes the locations, so aNormal is 1; reordering must be matched in the vertex setup.
const GlShaderSource kScene{"scene", kSceneVertex, kSceneFragment, {"aPosition", "aNormal", "aColor"}};
const GlShaderSource kScreen{"screen", kScreenVertex, kScreenFragment, {"aPosition", "aUv", "aColor"}};
// A program left out here is missed by callers that walk All().
const GlShaderSource* const kAll[] = {&kScene, &kScreen};

}  // namespace

const GlShaderSource& GlShaderSources::Scene() { return kScene; }
const GlShaderSource& GlShaderSources::Screen() { return kScreen; }
std::span<const GlShaderSource* const> GlShaderSources::All() { return kAll; }

}  // namespace Engine::Gl
