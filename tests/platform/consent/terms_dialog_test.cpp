/*
 * Checks the terms dialog, which can only be accepted and then runs the callback given when it was
 * shown. One dialog at a time is held in state shared by the process, next to a link opener that
 * falls back to a log line when none is set. Accepting clears the dialog before the callback runs,
 * so the callback can show another one.
 */
#include "platform/consent/terms_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace {

class ConsentTermsDialog : public ::testing::Test {
 protected:
  // Reset on both sides, so a dialog left up by any other test cannot make the first show fail.
  void SetUp() override { consent::resetTermsDialog(); }
  void TearDown() override { consent::resetTermsDialog(); }
};

TEST_F(ConsentTermsDialog, AcceptingHidesTheDialogBeforeItsCallback) {
  int closedCalls = 0;
  // Starts as true, so the check below fails unless the callback really ran and saw the dialog
  // gone.
  bool visibleInCallback = true;
  ASSERT_TRUE(consent::showTermsDialog("https://t", "https://p", [&] {
    ++closedCalls;
    visibleInCallback = consent::termsDialogVisible();
  }));
  EXPECT_TRUE(consent::termsDialogVisible());
  EXPECT_EQ(consent::termsDialog()->termsLink, "https://t");
  EXPECT_EQ(consent::termsDialog()->privacyLink, "https://p");
  EXPECT_EQ(closedCalls, 0);

  consent::acceptTerms();
  consent::acceptTerms();  // nothing shown: nothing happens

  EXPECT_EQ(closedCalls, 1);
  EXPECT_FALSE(visibleInCallback);
  EXPECT_FALSE(consent::termsDialogVisible());
  EXPECT_FALSE(consent::termsDialog());
}

TEST_F(ConsentTermsDialog, OneDialogAtATime) {
  std::vector<std::string> closed;
  engine::LogCapture log;
  ASSERT_TRUE(consent::showTermsDialog("t1", "p1", [&] {
    closed.push_back("first");
    // A callback may put up the next dialog.
    consent::showTermsDialog("t3", "p3", [&] { closed.push_back("third"); });
  }));
  // A refused dialog is dropped, not queued: its callback never runs, and "second" is missing from
  // the list at the end.
  EXPECT_FALSE(consent::showTermsDialog("t2", "p2", [&] { closed.push_back("second"); }));
  EXPECT_TRUE(log.containsText("already shown"));
  EXPECT_EQ(consent::termsDialog()->termsLink, "t1");

  consent::acceptTerms();
  EXPECT_EQ(consent::termsDialog()->termsLink, "t3");
  consent::acceptTerms();
  EXPECT_EQ(closed, (std::vector<std::string>{"first", "third"}));
}

TEST_F(ConsentTermsDialog, LinksOpenThroughTheOpener) {
  engine::LogCapture log;
  EXPECT_FALSE(consent::openTermsLink(0));  // no dialog
  consent::showTermsDialog("https://t", "https://p", nullptr);
  // Link 0 is the terms and link 1 the privacy page; other numbers are refused.
  EXPECT_TRUE(consent::openTermsLink(1));
  EXPECT_TRUE(log.contains("Open URL: https://p"));

  std::vector<std::string> opened;
  consent::setLinkOpener([&](const std::string& address) { opened.push_back(address); });
  EXPECT_TRUE(consent::openTermsLink(0));
  EXPECT_FALSE(consent::openTermsLink(2));
  EXPECT_FALSE(consent::openTermsLink(-1));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://t"}));
  // Proves that a set opener replaces the log line, so the same line found further down must come
  // from the fallback.
  EXPECT_FALSE(log.contains("Open URL: https://t"));

  consent::setLinkOpener(nullptr);
  EXPECT_TRUE(consent::openTermsLink(0));
  EXPECT_TRUE(log.contains("Open URL: https://t"));
  consent::acceptTerms();  // an empty callback is fine
  EXPECT_FALSE(consent::termsDialogVisible());
}

}  // namespace
