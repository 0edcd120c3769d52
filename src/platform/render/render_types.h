#pragma once
// Describes the renderer's components for scene files: Camera, MeshRenderer, Light, Environment,
// ParticleSystem, LensFlare, Text3D. Safe to call more than once.
namespace render {

void registerTypes();

}  // namespace render
