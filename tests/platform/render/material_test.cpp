/*
 * Pins down how a material keeps its named properties, blend state, depth writes and render queue
 * in step. Typed calls such as setAlphaBlend and by-name calls such as setInt reach the same
 * state, so several tests write through one kind and read through the other. Shaders come from
 * findShader, which returns null for a name it does not know.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"

using render::BlendFactor;
using render::findShader;
using render::Material;

namespace {

TEST(RenderMaterial, StartsOpaqueWhiteStandard) {
  Material m;
  EXPECT_EQ(m.shader().name, "standard");
  EXPECT_TRUE(m.hasProperty("_Color"));
  EXPECT_EQ(m.color(), glm::vec4(1.f));
  EXPECT_EQ(m.renderQueue(), render::kGeometryQueue);
  EXPECT_FALSE(m.transparent());
  EXPECT_TRUE(m.zWrite());
  EXPECT_FALSE(m.hasProperty("_TintColor"));
}

TEST(RenderMaterial, NamedPropertiesAndKeywords) {
  Material m;
  m.setFloat("_Alpha", 0.25f);
  m.setColor("_TintColor", {1, 0, 0, 0.5f});
  m.setInt("_ZWrite", 0);
  EXPECT_TRUE(m.hasProperty("_Alpha"));
  EXPECT_FLOAT_EQ(m.getFloat("_Alpha"), 0.25f);
  EXPECT_EQ(m.getColor("_TintColor"), glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(m.getInt("_ZWrite"), 0);
  // Reading a name that was never set gives 0 for a float and white for a colour, so hasProperty
  // is what tells a missing value from a stored 0.
  EXPECT_FLOAT_EQ(m.getFloat("_Missing"), 0.f);
  EXPECT_EQ(m.getColor("_Missing"), glm::vec4(1.f));

  m.enableKeyword("_ALPHABLEND_ON");
  EXPECT_TRUE(m.isKeywordEnabled("_ALPHABLEND_ON"));
  m.disableKeyword("_ALPHABLEND_ON");
  // Disabling a keyword that was never enabled must be harmless.
  m.disableKeyword("_NEVER_ON");
  EXPECT_FALSE(m.isKeywordEnabled("_ALPHABLEND_ON"));
}

TEST(RenderMaterial, AlphaBlendMovesToTheTransparentQueueAndBack) {
  Material m;
  m.setAlphaBlend(true);
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.srcBlend(), BlendFactor::SrcAlpha);
  EXPECT_EQ(m.dstBlend(), BlendFactor::OneMinusSrcAlpha);
  EXPECT_FALSE(m.zWrite());
  // Switching blending off restores the queue and the depth writes together, so a caller needs no
  // reset of its own.
  m.setAlphaBlend(false);
  EXPECT_FALSE(m.transparent());
  EXPECT_EQ(m.renderQueue(), render::kGeometryQueue);
  EXPECT_TRUE(m.zWrite());
}

TEST(RenderMaterial, AFadeSwitchesAStandardMaterialByItsProperties) {
  // What a fade-out does by hand: blend factors, no depth writes, the transparent queue.
  Material m;
  m.setFloat("_Mode", 2);
  // Blend factors set by name are plain integers: 5 reads back as SrcAlpha and 10 as
  // OneMinusSrcAlpha below.
  m.setInt("_SrcBlend", 5);
  m.setInt("_DstBlend", 10);
  m.setInt("_ZWrite", 0);
  m.enableKeyword("_ALPHABLEND_ON");
  m.setRenderQueue(3000);
  m.setColor("_Color", {1, 1, 1, 0.4f});
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.srcBlend(), BlendFactor::SrcAlpha);
  EXPECT_EQ(m.dstBlend(), BlendFactor::OneMinusSrcAlpha);
  EXPECT_FALSE(m.zWrite());
  EXPECT_FLOAT_EQ(m.color().a, 0.4f);
}

TEST(RenderMaterial, BlendFactorsOutOfRangeFallBack) {
  Material m;
  // Neither 42 nor -1 is a blend factor, and the getters answer with the usual alpha pair instead.
  m.setInt("_SrcBlend", 42);
  m.setInt("_DstBlend", -1);
  EXPECT_EQ(m.srcBlend(), BlendFactor::SrcAlpha);
  EXPECT_EQ(m.dstBlend(), BlendFactor::OneMinusSrcAlpha);
}

TEST(RenderMaterial, ShadersByNameSetTheQueueAndKeepProperties) {
  ASSERT_NE(findShader("unlit"), nullptr);
  EXPECT_FALSE(findShader("unlit")->lit);
  // Lookup is case-sensitive: the default shader is found as "standard" but not as "Standard".
  EXPECT_EQ(findShader("Standard"), nullptr);
  EXPECT_EQ(findShader("Transparent/Diffuse"), nullptr);

  Material t(*findShader("transparent"));
  EXPECT_TRUE(t.transparent());
  EXPECT_FALSE(t.zWrite());

  Material m;
  m.setColor({0, 1, 0, 1});
  // Changing the shader resets the queue but carries the properties over: the green set before the
  // change is still there after it, and moving on to "unlit" leaves the transparent queue again.
  m.setShader(*findShader("transparent"));
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 1));
  m.setShader(*findShader("unlit"));
  EXPECT_FALSE(m.transparent());
}

TEST(RenderMaterial, TextureOffsetAndTilingAreKeptAsGiven) {
  Material m;
  m.setMainTexture("arrows");
  // The offset is negative and five repeats long, so any wrapping into 0..1 would show.
  m.setMainTextureOffset({-5.f, 0.f});
  m.setMainTextureScale({1.f, 20.f});
  EXPECT_EQ(m.mainTexture(), "arrows");
  EXPECT_EQ(m.mainTextureOffset(), glm::vec2(-5.f, 0.f));  // not wrapped: the GPU repeats
  EXPECT_EQ(m.mainTextureScale(), glm::vec2(1.f, 20.f));
}

}  // namespace
