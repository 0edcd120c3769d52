#pragma once
// GLSL 3.30 sources of the scene renderer. Colours arrive linear; the scene programs write
// gamma-encoded colour, since the window's framebuffer is not sRGB.
namespace render::glsl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace render::glsl
