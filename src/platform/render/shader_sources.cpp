/*
 * Holds the GLSL text of four programs: instanced meshes, their depth-only shadow pass, the sky
 * and the sprites. No string has a #version line, so one must be put in front before compiling.
 * Within a program the vertex stage's outputs must match the fragment stage's inputs in name, type
 * and flat qualifier, or linking fails. Meshes and sprites use the same fog formula, so both fade
 * alike with distance; the sky takes the fog colour near the horizon instead.
 */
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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec2 vFlags;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(aNormalMatrix * aNormal);
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
  vColor = aColor;
  vFlags = aFlags;
  // Pushed along the normal so that lit faces do not shadow themselves.
  vShadow = uShadowMatrix * vec4(vWorld + vNormal * 0.06, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// The light arrays hold four entries, so uLightCount must not exceed 4. Light directions are unit
// vectors pointing the way the light travels, hence the minus sign. sunShadow treats points
// outside the map as lit and averages four compares, so three lit samples give 0.75; the shadow
// reaches full strength a twelfth of the map in from its edge. Back faces flip their normal and
// are lit as fronts. Unlit instances skip the lighting but still get fog, and gamma comes last
// because the mixing is done on linear values.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec2 vFlags;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uShadowLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 oColor;

float sunShadow() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2)
      lit += texture(uShadowMap, vec3(p.xy + vec2(i, j) * uShadowTexel * 0.75, p.z - 0.0015));
  lit *= 0.25;
  // Fade out towards the edge of the map rather than end in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, lit, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}

void main() {
  vec4 base = vColor;
  if (uHasTexture) base *= texture(uTexture, vUv);
  vec3 c = base.rgb;
  if (vFlags.x > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l = -uLightDirection[i];
      float d = max(dot(n, l), 0.0);
      if (d <= 0.0) continue;  // faces turned from the light need no shadow lookup
      float s = (i == uShadowLight && vFlags.y > 0.5) ? sunShadow() : 1.0;
      light += uLightColor[i] * d * s;
      vec3 h = normalize(l + toEye);
      shine += uLightColor[i] * pow(max(dot(n, h), 0.0), 48.0) * 0.12 * s;
    }
    c = c * light + shine;
  }
  float dist = length(vWorld - uCameraPosition) * uFogDensity;
  float fog = 1.0 - exp(-dist * dist);
  c = mix(c, uFogColor, fog);
  oColor = vec4(pow(max(c, 0.0), vec3(1.0 / 2.2)), base.a);
}
)";

// Uses locations 0 and 3 just as kMeshVertex does, so vertex arrays laid out for the meshes fit
// this program too.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uShadowMatrix;
void main() { gl_Position = uShadowMatrix * aModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the rasteriser still stores depth, which is what the shadow lookup compares
// against.
const char* const kShadowFragment = R"(
void main() {}
)";

// Builds one oversized triangle from the vertex number alone: 0, 1 and 2 become (-1,-1), (3,-1)
// and (-1,3), which covers the whole picture without a vertex buffer. Its depth is exactly 1, so
// against a depth buffer cleared to 1 the depth test has to accept equal values.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  // On the far plane: drawn after the meshes, it only shades what they left uncovered.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds each pixel's view direction by taking its far-plane point back to the world, dividing by w
// and subtracting the camera position. The haze weight is 0.7 at the horizon and about 0.17 at y =
// 0.1. The sun is a tight disc plus a wide halo, both cut off just below the horizon.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform bool uHasSun;
out vec4 oColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float y = dir.y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.7, y), 0.7))
                    : mix(uHorizon, uGround, smoothstep(0.0, -0.2, y));
  // Haze: the sky near the horizon takes the fog colour, so distant ground melts into it.
  c = mix(c, uFogColor, exp(-abs(y) * 14.0) * 0.7);
  if (uHasSun) {
    float s = max(dot(dir, -uSunDirection), 0.0);
    c += uSunColor * (pow(s, 2000.0) * 6.0 + pow(s, 24.0) * 0.25) * step(-0.02, y);
  }
  oColor = vec4(pow(max(c, 0.0), vec3(1.0 / 2.2)), 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix. Fog is worked out at the corners
// and interpolated over the quad.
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
