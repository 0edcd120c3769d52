/*
 * Checks how long toasts stay up and that empty ones are refused. Time here is whatever was last
 * passed to the main queue's runDue(), so the tests jump ahead without waiting. Toasts are shared
 * state, cleared around each test.
 */
#include "platform/native_dialog/toast.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"

namespace {

using native_dialog::ToastLength;

class NativeDialogToast : public ::testing::Test {
 protected:
  void SetUp() override {
    native_dialog::resetToasts();
    engine::mainQueue().runDue(10.0);  // any start time
  }
  void TearDown() override { native_dialog::resetToasts(); }
};

TEST_F(NativeDialogToast, ToastsExpireAfterTheirLength) {
  native_dialog::showToast("short", ToastLength::Short);
  native_dialog::showToast("long", ToastLength::Long);

  engine::mainQueue().runDue(11.5);
  auto active = native_dialog::activeToasts();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0].text, "short");
  // Shown at 10.0, the short toast lasts 2 s and the long one 3.5 s, so at 11.5 they have 0.5 and
  // 2.0 left.
  EXPECT_DOUBLE_EQ(active[0].timeLeft, 0.5);
  EXPECT_EQ(active[1].text, "long");
  EXPECT_DOUBLE_EQ(active[1].timeLeft, 2.0);

  // Exactly at its end time the toast is already gone.
  engine::mainQueue().runDue(12.0);
  active = native_dialog::activeToasts();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0].text, "long");

  engine::mainQueue().runDue(13.5);
  EXPECT_TRUE(native_dialog::activeToasts().empty());
}

TEST_F(NativeDialogToast, EmptyTextIsRefused) {
  // Must exist before the call, as it collects what is logged during its lifetime.
  engine::LogCapture log;
  native_dialog::showToast("", ToastLength::Long);
  EXPECT_TRUE(native_dialog::activeToasts().empty());
  EXPECT_TRUE(log.containsText("no text"));
}

}  // namespace
