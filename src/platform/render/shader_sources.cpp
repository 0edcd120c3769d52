#include "platform/render/shader_sources.h"

namespace render::glsl {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// One instance per object: meshes that share a shape and a texture go in one draw.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;     // linear
layout(location = 11) in vec4 aUvTransform;  // scale xy, offset zw
layout(location = 12) in vec2 aFlags;     // lit, receives shadows
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uShadowLight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
out vec3 vLight;
out vec3 vKey;
flat out vec4 vColor;
flat out vec2 vFlags;
// Diffuse light is worked out here, not per pixel: the lights are directional and most faces
// are flat, so it is the same on every pixel of a face, and a software rasteriser pays for each
// pixel's work. The key light (the shadow caster, else the first) stays apart for its shadow and
// highlight.
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(aNormalMatrix * aNormal);
  vNormal = n;
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
  vColor = aColor;
  vFlags = aFlags;
  int key = max(uShadowLight, 0);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 keyLight = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 c = uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    if (i == key) keyLight = c;
    else light += c;
  }
  vLight = light;
  vKey = keyLight;
  // Pushed along the normal so that lit faces do not shadow themselves. The sun's projection is
  // orthographic: no divide, so the map position interpolates exactly.
  vShadow = (uShadowMatrix * vec4(vWorld + n * 0.06, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
in vec3 vLight;
in vec3 vKey;
flat in vec4 vColor;
flat in vec2 vFlags;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform int uShadowLight;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 oColor;

// One tap: the map compares with linear filtering, so it is already a 2x2 bilinear filter.
float sunShadow() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
  // Fade out towards the edge of the map rather than end in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, lit, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}

// x^48 by squaring: a few multiplies where pow() costs a log and an exp per pixel.
float pow48(float x) {
  float x2 = x * x;
  float x4 = x2 * x2;
  float x16 = x4 * x4 * x4 * x4;
  return x16 * x16 * x16;
}

void main() {
  vec4 base = vColor;
  if (uHasTexture) base *= texture(uTexture, vUv);
  vec3 c = base.rgb;
  vec3 eye = uCameraPosition - vWorld;
  float eye2 = dot(eye, eye);
  if (vFlags.x > 0.5) {
    if (vKey != vec3(0.0)) {  // faces turned from the key light need no shadow lookup
      float s = (uShadowLight >= 0 && vFlags.y > 0.5) ? sunShadow() : 1.0;
      int key = max(uShadowLight, 0);
      vec3 h = normalize(eye * inversesqrt(eye2) - uLightDirection[key]);
      float shine = pow48(max(dot(normalize(vNormal), h), 0.0)) * 0.12;
      c = c * (vLight + vKey * s) + uLightColor[key] * (shine * s);
    } else {
      c *= vLight;
    }
  }
  // 1 - e^(-(distance * density)^2), with no square root.
  float fog = 1.0 - exp2(-eye2 * uFogDensity * uFogDensity * 1.442695);
  c = mix(c, uFogColor, fog);
  oColor = vec4(pow(max(c, 0.0), vec3(1.0 / 2.2)), base.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uShadowMatrix;
void main() { gl_Position = uShadowMatrix * aModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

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
