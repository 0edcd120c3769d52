/*
 * Holds the GLSL text for three programs: lit or plain meshes, the depth-only shadow pass, and
 * sprites. The shadow pass fills a depth map through uShadowMatrix, and the mesh program projects
 * each vertex with the same matrix to compare against it. Mesh colours stay linear until the
 * fragment shader encodes them at its end; sprites skip that step. Attribute locations must agree
 * with the C++ vertex set-up: the mat4 at 3 takes 3 to 6 and the mat3 at 7 takes 7 to 9. SHADOWED
 * needs LIT too, since the shadow offset uses the normal computed there.
 */
#include "platform/render/shader_sources.h"

namespace render::glsl {

// Built with TEXTURED, LIT and SHADOWED defined or not (one program per batch variant).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// One instance per object: meshes that share a shape and a texture go in one draw.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;     // linear
layout(location = 11) in vec4 aUvTransform;  // scale xy, offset zw
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uShadowLight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorld;
flat out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef LIT
out vec3 vNormal;
out vec3 vLight;
out float vKey;  // the key light's diffuse share; its colour is a uniform
#endif
#ifdef SHADOWED
out vec3 vShadow;
#endif
// Diffuse light is worked out here, not per pixel: the lights are directional and most faces
// are flat, so it is the same on every pixel of a face, and a software rasteriser pays for each
// pixel's work. The key light (the shadow caster, else the first) stays apart for its shadow and
// highlight.
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor;
#ifdef TEXTURED
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
#endif
#ifdef LIT
  vec3 n = normalize(aNormalMatrix * aNormal);
  vNormal = n;
  int key = max(uShadowLight, 0);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vKey = 0.0;
  for (int i = 0; i < uLightCount; ++i) {
    float d = max(dot(n, -uLightDirection[i]), 0.0);
    if (i == key) vKey = d;
    else light += uLightColor[i] * d;
  }
  vLight = light;
#endif
#ifdef SHADOWED
  // Pushed along the normal so that lit faces do not shadow themselves, and the depth bias taken
  // here once. The sun's projection is orthographic: no divide, so the map position interpolates
  // exactly.
  vShadow = (uShadowMatrix * vec4(vWorld + n * 0.06, 1.0)).xyz * 0.5 + 0.5 -
            vec3(0.0, 0.0, 0.0015);
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
flat in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 oColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
in vec3 vNormal;
in vec3 vLight;
in float vKey;
uniform int uShadowLight;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];

// x^48 by squaring: a few multiplies where pow() costs a log and an exp per pixel.
float pow48(float x) {
  float x2 = x * x;
  float x4 = x2 * x2;
  float x16 = x4 * x4 * x4 * x4;
  return x16 * x16 * x16;
}
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;

// One tap: the map compares with linear filtering, so it is already a 2x2 bilinear filter. No
// branch: a software rasteriser runs both sides of one anyway. Outside the map the edge fade is
// 0, so the clamped lookup there does not show.
float sunShadow() {
  float lit = texture(uShadowMap, vShadow);
  // Fade out towards the edge of the map rather than end in a line.
  vec2 edge = min(vShadow.xy, 1.0 - vShadow.xy);
  float inside = vShadow.z < 1.0 ? clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) : 0.0;
  return mix(1.0, lit, inside);
}
#endif

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 c = base.rgb;
  vec3 eye = uCameraPosition - vWorld;
  float eye2 = dot(eye, eye);
#ifdef LIT
#ifdef SHADOWED
  float s = sunShadow();
#else
  float s = 1.0;
#endif
  int key = max(uShadowLight, 0);
  vec3 h = normalize(eye * inversesqrt(eye2) - uLightDirection[key]);
  // Faces turned from the key light get no highlight. The normal is left as interpolated: on
  // flat faces it is whole, and on round ones a shade short, which only softens the highlight.
  float shine = vKey > 0.0 ? pow48(max(dot(vNormal, h), 0.0)) * 0.12 : 0.0;
  c = c * vLight + uLightColor[key] * ((c * vKey + shine) * s);
#endif
  // 1 - e^(-(distance * density)^2), with no square root.
  float fog = 1.0 - exp2(-eye2 * uFogDensity * uFogDensity * 1.442695);
  c = mix(c, uFogColor, fog);
  oColor = vec4(pow(max(c, 0.0), vec3(1.0 / 2.2)), base.a);
}
)";

// Position and model matrix keep the mesh program's locations, 0 and 3, so one vertex array serves
// both passes; the other enabled attributes go unread.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uShadowMatrix;
void main() { gl_Position = uShadowMatrix * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour attachment: the rasteriser writes depth by
// itself. With no discard, a caster's whole triangles block light, whatever its texture's alpha.
const char* const kShadowFragment = R"(
void main() {}
)";

// Positions arrive in world space, so there is no model matrix. Locations 1 and 2 mean uv and
// colour here, not normal and uv as for meshes, so the vertex arrays cannot be swapped. Fog
// follows the meshes' curve but is computed per corner and interpolated: at distance 20 and
// density 0.05, d is 1 and vFog about 0.63. An additive sprite then keeps 37% of its colour, while
// a blended one moves 63% of the way to the fog colour.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
  vUv = aUv;
  vColor = aColor;
  float d = length(aPosition - uCameraPosition) * uFogDensity;
  vFog = 1.0 - exp(-d * d);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Sprites carry gamma-encoded colour (they are blended over the finished picture).
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform bool uAdditive;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  if (uAdditive) c.rgb *= 1.0 - vFog;
  else c.rgb = mix(c.rgb, uFogColor, vFog);
  oColor = c;
}
)";

}  // namespace render::glsl
