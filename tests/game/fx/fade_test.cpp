/*
 * Fades built in code are stepped frame by frame on a headless engine, then judged by what they
 * leave in the material and by the message they send. makeFaded puts a renderer, a Fade and a
 * FadeProbe on one object, so "FadeCompleted" reaches the probe beside the fade. Settings and
 * shaders are changed before the first frame, when a fade without a wait starts. The shader
 * look-up, the replacement cache and the colour property names are static members of Fade, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "fx/destroy_on_fade_completion.h"
#include "fx/fade.h"
#include "game/fx/fx_fixture.h"
#include "platform/engine/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace {

using game::Fade;

// Notes when "FadeCompleted" reaches its object.
class FadeProbe : public engine::Behaviour {
 public:
  // Game time of the latest completion; negative until one arrives, since the clock is read only
  // in FadeCompleted.
  double completedAt = -1.0;
  int completions = 0;
  void FadeCompleted() {
    completedAt = engine::Engine::current().clock().time;
    ++completions;
  }
  // Registers the handler under the name the message is sent by. The fixture's constructor does
  // this before any test adds a probe.
  static void describe() {
    engine::describeType<FadeProbe>("FadeProbe").op("FadeCompleted", &FadeProbe::FadeCompleted);
  }
};

// A shader family of the kind the fade's naming rule is written for.
const std::array<render::Shader, 7>& familyShaders() {
  // A static array keeps each shader at one address for the whole process, which the tests rely on
  // when they compare shader pointers.
  static const std::array<render::Shader, 7> all{{
      {"Standard", true, render::kGeometryQueue},
      {"Mobile/Diffuse", true, render::kGeometryQueue},
      {"Transparent/Diffuse", true, render::kTransparentQueue},
      {"Legacy Shaders/Diffuse", true, render::kGeometryQueue},
      {"Legacy Shaders/Transparent/Diffuse", true, render::kTransparentQueue},
      {"Legacy Shaders/Mobile/Bumped", true, render::kGeometryQueue},
      {"Custom/Glow", false, render::kGeometryQueue},
  }};
  return all;
}

// Gives a pointer into the static array, or nullptr for a name outside the family. "Legacy
// Shaders/Transparent/Bumped" is such a name, so it stands for a variant that does not exist.
const render::Shader* family(std::string_view name) {
  for (const auto& s : familyShaders())
    if (s.name == name) return &s;
  return nullptr;
}

class FxFade : public fx_test::FxFixture {
 protected:
  FxFade() { FadeProbe::describe(); }

  // Counts every look-up by name the fade makes.
  void useFamily() {
    // The lambda counts first and searches second, so failed look-ups are counted too. It holds a
    // pointer to this test; the base fixture's destructor clears shaderLookup again.
    Fade::shaderLookup = [this](std::string_view name) {
      ++lookups[std::string(name)];
      return family(name);
    };
  }

  struct Faded {
    engine::SceneObject* object;
    render::MeshRenderer* renderer;
    Fade* fade;
    FadeProbe* probe;
  };
  // Runs no frame itself, so a test can still change the shader or the fade's fields before the
  // fade starts. The pointers stay usable only while the object lives.
  Faded makeFaded(float fadeTime = 4.f, float waitTime = 0.f) {
    auto& o = make("Faded");
    auto& r = o.addComponent<render::MeshRenderer>();
    auto& f = o.addComponent<Fade>();
    f.fadeTime = fadeTime;
    f.waitTime = waitTime;
    auto& p = o.addComponent<FadeProbe>();
    return {&o, &r, &f, &p};
  }

  std::map<std::string, int> lookups;
};

TEST_F(FxFade, AlphaFallsLinearlyAndCompletionFollowsTheLastFrame) {
  Faded f = makeFaded();
  frames(1);  // the fade starts and writes 1
  EXPECT_FLOAT_EQ(f.renderer->material().color().a, 1.f);
  // Taken after the frame in which the fade started, so the times below count from the start of
  // the fade, not from the creation of the object.
  const double began = engine->clock().time;
  seconds(1.0);
  // One second of four gives 1 - 1/4 = 0.75. At 60 frames per second a frame moves alpha by about
  // 0.004, so the tolerance covers a frame or two.
  EXPECT_NEAR(f.renderer->material().color().a, 0.75f, 0.01f);
  EXPECT_EQ(f.renderer->material().color().r, 1.f);  // colour kept
  EXPECT_TRUE(framesUntil([&] { return f.probe->completions > 0; }, 400));
  // The message comes with the first frame at or past the end, hence a tolerance of two and a half
  // frames.
  EXPECT_NEAR(f.probe->completedAt - began, 4.0, 2.5 / 60.0);
  // With one frame left, alpha is about (1/60)/4 = 0.004: above zero but below 0.01. The fade does
  // not write a final 0.
  EXPECT_GT(f.renderer->material().color().a, 0.f);  // the last write came a frame before t = 4
  EXPECT_LT(f.renderer->material().color().a, 0.01f);
  // A further second shows that the message is sent once and not on each later frame.
  seconds(1.0);
  EXPECT_EQ(f.probe->completions, 1);
}

TEST_F(FxFade, ColourPropertiesAreTriedInOrderAndTheFadeEndsWithoutAny) {
  struct Case {
    std::vector<std::string> candidates;
    bool hasTint;
    float colorAlpha, tintAlpha;  // after one second of four
  };
  // The first two cases differ only in order, and the first name the material has wins. In the
  // third, "_TintColor" is missing, so the fade falls through to "_Color". In the fourth neither
  // name exists: both alphas stay 1, yet completion must still arrive.
  for (const Case& c : {Case{{"_Color", "_TintColor"}, true, 0.75f, 1.f},
                        Case{{"_TintColor", "_Color"}, true, 1.f, 0.75f},
                        Case{{"_TintColor", "_Color"}, false, 0.75f, 1.f},
                        Case{{"_Glow", "_Shade"}, true, 1.f, 1.f}}) {
    SCOPED_TRACE(c.candidates.front() + (c.hasTint ? " with a tint" : ""));
    Fade::colorPropertyNameCandidates = c.candidates;
    Faded f = makeFaded();
    if (c.hasTint) f.renderer->material().setColor("_TintColor", {0.2f, 0.4f, 0.6f, 1.f});
    // The extra frame is the one that starts the fade at alpha 1. 61 frames therefore leave one
    // full second of fading.
    seconds(1.0 + 1.0 / 60.0);
    EXPECT_NEAR(f.renderer->material().color().a, c.colorAlpha, 0.01f);
    // Also read when no tint was set; a missing colour is expected to read back with alpha 1.
    EXPECT_NEAR(f.renderer->material().getColor("_TintColor").a, c.tintAlpha, 0.01f);
    if (c.hasTint) {
      EXPECT_FLOAT_EQ(f.renderer->material().getColor("_TintColor").g, 0.4f);
    }
    EXPECT_TRUE(framesUntil([&] { return f.probe->completions == 1; }, 300));
    // Removes the finished object so that each case runs with a single fade.
    engine->destroy(*f.object);
    frames(1);
  }
}

TEST_F(FxFade, ReplacementsFollowTheNamingRuleAndAreLookedUpOncePerProcess) {
  useFamily();
  struct Case {
    const char* shader;
    const char* replacement;  // nullptr: none
  };
  // The rule as these cases show it: a leading "Mobile/" is dropped and "Transparent/" is put in
  // front, but after "Legacy Shaders/" where the name has that. "Standard" and names already
  // transparent map to themselves.
  const Case cases[] = {
      {"Standard", "Standard"},
      {"Mobile/Diffuse", "Transparent/Diffuse"},
      {"Transparent/Diffuse", "Transparent/Diffuse"},
      {"Legacy Shaders/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
      {"Legacy Shaders/Mobile/Bumped", nullptr},  // no Legacy Shaders/Transparent/Bumped
      {"Custom/Glow", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    const render::Shader* got = Fade::GetReplacementFor(family(c.shader));
    EXPECT_EQ(got, c.replacement ? family(c.replacement) : nullptr);
  }
  // Four look-ups for six shaders: "Standard" and "Transparent/Diffuse" answer themselves without
  // one. The two names that find nothing are counted as well.
  const std::map<std::string, int> expected{{"Transparent/Diffuse", 1},
                                            {"Legacy Shaders/Transparent/Diffuse", 1},
                                            {"Legacy Shaders/Transparent/Bumped", 1},
                                            {"Transparent/Custom/Glow", 1}};
  EXPECT_EQ(lookups, expected);
  // A second round, from the cache, even for the missing ones; and from new fades as well.
  for (const Case& c : cases) Fade::GetReplacementFor(family(c.shader));
  Faded f = makeFaded();
  // Set before the first frame, so the starting fade asks about a shader whose missing variant is
  // already cached.
  f.renderer->material().setShader(*family("Custom/Glow"));
  frames(2);
  EXPECT_EQ(lookups, expected);
  EXPECT_EQ(&f.renderer->material().shader(), family("Custom/Glow"));  // kept: no variant
  // One entry for each of the six source shaders, including those that map to themselves and those
  // with no replacement. The new fade added none.
  EXPECT_EQ(Fade::replacementShaders.size(), 6u);
}

TEST_F(FxFade, StandardShadersSwitchToAlphaBlendingAndOthersToTheirVariant) {
  useFamily();
  Faded standard = makeFaded();
  standard.renderer->material().setShader(*family("Standard"));
  Faded mobile = makeFaded();
  mobile.renderer->material().setShader(*family("Mobile/Diffuse"));
  Faded kept = makeFaded();
  // With replacement switched off, the same shader that changes on the mobile object must stay.
  kept.fade->replaceShaders = false;
  kept.renderer->material().setShader(*family("Mobile/Diffuse"));
  frames(1);

  const render::Material& m = standard.renderer->material();
  // "Standard" keeps its shader and is made transparent through its own properties, keywords and
  // queue, so all of them are checked together.
  EXPECT_EQ(m.getFloat("_Mode"), 2.f);
  EXPECT_EQ(m.getInt("_SrcBlend"), 5);
  EXPECT_EQ(m.getInt("_DstBlend"), 10);
  EXPECT_EQ(m.getInt("_ZWrite"), 0);
  EXPECT_FALSE(m.isKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_TRUE(m.isKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(m.isKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(m.renderQueue(), 3000);
  EXPECT_EQ(&mobile.renderer->material().shader(), family("Transparent/Diffuse"));
  EXPECT_EQ(mobile.renderer->material().renderQueue(), 3000);
  // The object that changed shader must not also receive the settings meant for "Standard".
  EXPECT_FALSE(mobile.renderer->material().hasProperty("_Mode"));
  EXPECT_EQ(&kept.renderer->material().shader(), family("Mobile/Diffuse"));
}

// useFamily is not called here, so shaderLookup stays null and the fade works with the engine's
// own shaders.
TEST_F(FxFade, TheEnginesOwnLitShaderFadesThroughItsBlendedTwin) {
  Faded f = makeFaded(1.f);
  frames(1);
  EXPECT_EQ(f.renderer->material().shader().name, "transparent");
  EXPECT_TRUE(f.renderer->material().transparent());
  Faded unlit = makeFaded(1.f);
  unlit.renderer->shader = "unlit";
  frames(1);
  EXPECT_EQ(unlit.renderer->material().shader().name, "unlit");  // no twin: kept, still faded
  // Half a second of a one-second fade brings alpha to about 0.5, well under the limit. A shader
  // without a twin still has its colour alpha written.
  frames(30);
  EXPECT_LT(unlit.renderer->material().color().a, 0.7f);
}

// One object is caught in its wait and one in mid-fade, so a single stop of the clock covers both
// phases.
TEST_F(FxFade, AStoppedClockHoldsTheWaitAndTheFade) {
  Faded waiting = makeFaded(4.f, 1.f);
  Faded fading = makeFaded(4.f);
  frames(1);
  seconds(0.5);
  const float alpha = fading.renderer->material().color().a;
  setTimeScale(0.f);
  seconds(5.0);
  // The shader is swapped only once the wait is over, so its name tells whether the fade has
  // begun.
  EXPECT_EQ(waiting.renderer->material().shader().name, "standard");  // still waiting
  EXPECT_EQ(fading.renderer->material().color().a, alpha);
  EXPECT_EQ(fading.probe->completions + waiting.probe->completions, 0);
  setTimeScale(1.f);
  // About 0.5 s passed before the stop and 0.6 s passes now: 1.1 s of game time, just beyond the
  // one-second wait. The five stopped seconds must not count.
  seconds(0.6);
  EXPECT_EQ(waiting.renderer->material().shader().name, "transparent");
}

TEST_F(FxFade, DestroyOnFadeCompletionRemovesTheObjectWhenTheFadeEnds) {
  Faded f = makeFaded(0.5f);
  f.object->addComponent<game::DestroyOnFadeCompletion>();
  // The reference turns false once the object is destroyed, while the raw pointers in f would
  // dangle. After the fade ends only ref may be used.
  engine::Ref<engine::SceneObject> ref(f.object);
  // 0.4 s lies before the end of the half-second fade and 0.6 s in total lies after it.
  seconds(0.4);
  EXPECT_TRUE(ref);
  seconds(0.2);
  EXPECT_FALSE(ref);
}

}  // namespace
