/*
 * Checks the consent dialog twice: first through its state functions, then as an overlay worked by
 * the pointer. Toggles change only the dialog on show, and accepting writes them to the current
 * settings store, from which later dialogs and consentState read. The dialog on show, the store
 * pointer and the link opener are shared by the whole process, so the fixtures set them up and
 * reset them around each test. The last test lays out the panel without showing it.
 */
#include "platform/consent/consent_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/consent/consent_overlay.h"
#include "platform/consent/terms_dialog.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"
#include "platform/ui/ui_fixture.h"

namespace {

using consent::ConsentState;
using ui::OverlayPart;

consent::ConsentDialog twoSectionDialog() {
  consent::ConsentDialog d;
  EXPECT_TRUE(d.addToggle("Ads", "Ads Personalization", "Tailored ads.", true));
  EXPECT_TRUE(d.addToggle("Stats", "Usage statistics", "Counts of play.", false));
  d.addPrivacyLinks({"https://one", "", "https://two", "https://three"});
  return d;
}

class ConsentDialogState : public ::testing::Test {
 protected:
  ConsentDialogState() {
    engine::setCurrentSettings(&store);
    consent::resetConsentDialog();
    consent::resetTermsDialog();
  }
  // The store is a member and is destroyed after this body, so the global pointer to it is cleared
  // here, once the dialogs that might use it are gone.
  ~ConsentDialogState() override {
    consent::resetConsentDialog();
    consent::resetTermsDialog();
    engine::setCurrentSettings(nullptr);
  }
  engine::SettingsStore store;
  engine::LogCapture log;
};

TEST_F(ConsentDialogState, AcceptStoresEveryToggleAndCloseStoresNothing) {
  struct Case {
    const char* name;
    std::vector<std::size_t> flips;
    bool accept;
    ConsentState ads, stats;
  } cases[] = {
      {"accepted as shown", {}, true, ConsentState::Yes, ConsentState::No},
      {"both flipped", {0, 1}, true, ConsentState::No, ConsentState::Yes},
      {"flipped twice", {0, 0}, true, ConsentState::Yes, ConsentState::No},
      {"closed after a flip", {0}, false, ConsentState::Unknown, ConsentState::Unknown},
  };
  for (const Case& c : cases) {
    store.flushNow();
    // Each case needs a store with no answers: one left by the case before would replace the
    // initial values and break the check for Unknown below.
    engine::SettingsStore fresh;
    engine::setCurrentSettings(&fresh);
    ASSERT_TRUE(consent::showConsentDialog(twoSectionDialog())) << c.name;
    // An index that appears twice flips the same toggle back, so {0, 0} stores the initial Yes.
    for (std::size_t i : c.flips) EXPECT_TRUE(consent::flipConsentToggle(i)) << c.name;
    EXPECT_EQ(consent::consentState("Ads"), ConsentState::Unknown) << "nothing before the answer";
    c.accept ? consent::acceptConsentDialog() : consent::closeConsentDialog();
    EXPECT_FALSE(consent::consentDialogVisible()) << c.name;
    EXPECT_EQ(consent::consentState("Ads"), c.ads) << c.name;
    EXPECT_EQ(consent::consentState("Stats"), c.stats) << c.name;
    // The fresh store dies at the end of this pass, so the pointer must leave it first.
    engine::setCurrentSettings(&store);
  }
}

TEST_F(ConsentDialogState, TogglesOpenAtTheStoredAnswerElseTheirInitialValue) {
  auto d = twoSectionDialog();
  ASSERT_TRUE(consent::showConsentDialog(d));
  EXPECT_TRUE(consent::consentDialog()->sections[0].value);
  EXPECT_FALSE(consent::consentDialog()->sections[1].value);
  // Flips Ads from its initial on to off, so the stored answer differs from the initial value and
  // the next dialog shows which of the two it used.
  consent::flipConsentToggle(0);
  consent::acceptConsentDialog();

  ASSERT_TRUE(consent::showConsentDialog(d));
  EXPECT_FALSE(consent::consentDialog()->sections[0].value) << "the stored no, not the initial on";
  consent::closeConsentDialog();
  EXPECT_EQ(consent::consentState("Ads"), ConsentState::No) << "closing keeps the old answer";
  EXPECT_EQ(consent::consentState("Never asked"), ConsentState::Unknown);
  // Writes a raw number under the section's own key, which reads as no answer instead of as a yes.
  store.setInt(consent::consentStoreKey("Odd"), 7);
  EXPECT_EQ(consent::consentState("Odd"), ConsentState::Unknown) << "a value never written";
}

TEST_F(ConsentDialogState, LinksOpenInOrderThroughTheSharedOpener) {
  std::vector<std::string> opened;
  consent::setLinkOpener([&](const std::string& url) { opened.push_back(url); });
  EXPECT_FALSE(consent::openConsentLink(0));
  EXPECT_TRUE(log.containsText("no consent dialog is shown"));
  consent::showConsentDialog(twoSectionDialog());
  EXPECT_EQ(consent::consentDialog()->privacyLinks.size(), 3u) << "the empty address is skipped";
  // The links are opened out of order, so the recorded addresses prove that the index picks the
  // link.
  for (std::size_t i : {2u, 0u, 1u}) EXPECT_TRUE(consent::openConsentLink(i));
  EXPECT_FALSE(consent::openConsentLink(3));
  EXPECT_TRUE(log.contains("consent: the dialog has 3 links; link 3 not opened"));
  // The dialog has two sections, so index 2 is one past the end; it is refused and the dialog
  // stays up.
  EXPECT_FALSE(consent::flipConsentToggle(2));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://three", "https://one", "https://two"}));
  EXPECT_TRUE(consent::consentDialogVisible()) << "a link leaves the dialog up";
}

TEST_F(ConsentDialogState, BadSectionsAndASecondDialogAreRefused) {
  consent::ConsentDialog d;
  EXPECT_TRUE(d.addToggle("Ads", "A", "", true));
  // A repeated id is refused even with a different title and value. The first section stays as it
  // was, which is why Ads ends as Yes below.
  EXPECT_FALSE(d.addToggle("Ads", "Again", "", false));
  EXPECT_FALSE(d.addToggle("", "No id", "", false));
  EXPECT_EQ(d.sections.size(), 1u);
  EXPECT_TRUE(log.contains("consent: the dialog already has a section \"Ads\""));

  ASSERT_TRUE(consent::showConsentDialog(d));
  // Refusing the second dialog protects answers the player may already have changed in the first;
  // the section count of 1 tells the two apart.
  EXPECT_FALSE(consent::showConsentDialog(twoSectionDialog()));
  EXPECT_TRUE(log.containsText("a consent dialog is already shown"));
  EXPECT_EQ(consent::consentDialog()->sections.size(), 1u) << "the first stays";
  consent::acceptConsentDialog();
  consent::acceptConsentDialog();  // nothing up: nothing happens
  consent::closeConsentDialog();
  EXPECT_EQ(consent::consentState("Ads"), ConsentState::Yes);
}

// ---- as an overlay ----

class ConsentOverlay : public ui_test::UiFixture {
 protected:
  ConsentOverlay()
      : canvas(makeCanvas()), corner(makeButton(canvas, "Corner", {60, 60}, {100, 100})) {
    engine::setCurrentSettings(&store);
    consent::resetConsentDialog();
    // The opener only records the address, so no browser is started. It captures this and is of
    // use only while the fixture lives.
    consent::setLinkOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~ConsentOverlay() override {
    consent::resetConsentDialog();
    engine::setCurrentSettings(nullptr);
  }
  engine::SettingsStore store;
  // Members are initialised in the order of declaration, so canvas must stay above corner, which
  // is made on it.
  engine::SceneObject& canvas;
  engine::SceneObject& corner;  // beside the panel, under the dimmed screen
  std::vector<std::string> opened;
};

TEST_F(ConsentOverlay, ItsControlsWorkThroughThePointerAndItBlocksTheUi) {
  consent::showConsentDialog(twoSectionDialog());
  // The dialog takes the press although the button lies outside its panel. The same tap works at
  // the end, once the dialog is gone.
  EXPECT_FALSE(ui::tap(corner));
  EXPECT_TRUE(logs.containsText("landed on the consent dialog"));
  EXPECT_TRUE(ui::overlayModal(ui::layoutOverlays({1920, 1080})));

  // Without an index tapOverlay takes the first control of that kind; the numbers count from 0 in
  // the order of the dialog's lists.
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentToggle));  // the first section
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentToggle, 1));
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentLink, 2));
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentLink));
  EXPECT_FALSE(ui::tapOverlay(OverlayPart::ConsentLink, 3));
  // The tap counts as landed, yet the checks that follow find the toggles, the links and the
  // dialog unchanged by it.
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentPanel));  // on the panel: nothing happens
  EXPECT_EQ(opened, (std::vector<std::string>{"https://three", "https://one"}));
  EXPECT_FALSE(consent::consentDialog()->sections[0].value);
  EXPECT_TRUE(consent::consentDialog()->sections[1].value);

  // A press that slides off the accept button does not accept.
  const auto l = *ui::layoutOverlays({1920, 1080}).find<consent::ConsentLayout>();
  ui::pointerDown(1, l.accept.center());
  // The release lands on the Ads row, which must not flip either: Ads went from on to off above,
  // and a second flip would store Yes instead of the No expected below.
  ui::pointerUp(1, l.toggles[0].row.center());
  EXPECT_TRUE(consent::consentDialogVisible());

  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentAccept));
  EXPECT_FALSE(consent::consentDialogVisible());
  EXPECT_EQ(consent::consentState("Ads"), ConsentState::No);
  EXPECT_EQ(consent::consentState("Stats"), ConsentState::Yes);
  // With the dialog down there is no close button left to hit.
  EXPECT_FALSE(ui::tapOverlay(OverlayPart::ConsentClose));
  EXPECT_EQ(clicks["Corner"], 0);
  EXPECT_TRUE(ui::tap(corner));
}

TEST_F(ConsentOverlay, TheCloseButtonLeavesTheAnswerUnset) {
  consent::showConsentDialog(twoSectionDialog());
  // The flip comes first so that closing has a changed value to throw away.
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentToggle));
  EXPECT_TRUE(ui::tapOverlay(OverlayPart::ConsentClose));
  EXPECT_FALSE(consent::consentDialogVisible());
  EXPECT_EQ(consent::consentState("Ads"), ConsentState::Unknown);
}

TEST_F(ConsentOverlay, ThePanelFitsLandscapeAndPortraitScreensWithItsControlsInside) {
  consent::ConsentDialog d = twoSectionDialog();
  // Five more links join the three already there, and eight make the panel tall enough to strain
  // the 360-high screen.
  d.addPrivacyLinks({"https://4", "https://5", "https://6", "https://7", "https://8"});
  const glm::vec2 screens[] = {{1920, 1080}, {1080, 1920}, {640, 360}, {2400, 1080}};
  for (glm::vec2 screen : screens) {
    // The layout is worked out from the screen, the scale and the dialog alone, so nothing has to
    // be shown or reset between sizes.
    const consent::ConsentLayout l = consent::layoutConsent(screen, ui::densityScale(screen), d);
    // The margin of 0.01 allows for float rounding where a control touches the panel's edge.
    auto inside = [](const ui::Rect& outer, const ui::Rect& r) {
      return r.min.x >= outer.min.x - 0.01f && r.min.y >= outer.min.y - 0.01f &&
             r.max.x <= outer.max.x + 0.01f && r.max.y <= outer.max.y + 0.01f;
    };
    EXPECT_TRUE(inside(l.screen, l.panel)) << screen.x << "x" << screen.y;
    std::vector<ui::Rect> controls = {l.heading, l.close, l.accept, l.linksHeading};
    for (const auto& t : l.toggles) controls.insert(controls.end(), {t.row, t.toggle});
    for (const auto& k : l.links) controls.push_back(k.rect);
    for (const ui::Rect& r : controls) EXPECT_TRUE(inside(l.panel, r)) << screen.x;
    ASSERT_EQ(l.links.size(), 8u);
    // Y grows upwards here, so a link is below the one before when its top is no higher than the
    // other's bottom.
    for (std::size_t i = 1; i < l.links.size(); ++i)
      EXPECT_LE(l.links[i].rect.max.y, l.links[i - 1].rect.min.y) << "each link below the last";
    // From top to bottom the order is the links and then the accept button, and the sections keep
    // the order in which they were added.
    EXPECT_LE(l.accept.max.y, l.links.back().rect.min.y);
    EXPECT_LE(l.toggles[1].row.max.y, l.toggles[0].row.min.y);
  }
}

}  // namespace
