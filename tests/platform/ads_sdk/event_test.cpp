/*
 * Checks how an event treats its listener list and how an ad request stores its extras. Listeners
 * run inside fire() itself, so the recorded calls can be compared as soon as it returns, with no
 * main queue to step.
 */
#include "platform/ads_sdk/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads_sdk/ad_request.h"
#include "platform/engine/log.h"

namespace {

using ads_sdk::Event;

struct Args {
  int value;
};

TEST(AdsSdkEvent, ListenersRunInConnectOrderUntilDisconnected) {
  Event<Args> event;
  std::vector<std::string> calls;
  int sender = 0;
  auto a = event.connect([&](void* s, const Args& args) {
    EXPECT_EQ(s, &sender);
    calls.push_back("a" + std::to_string(args.value));
  });
  auto b = event.connect(
      [&](void*, const Args& args) { calls.push_back("b" + std::to_string(args.value)); });
  EXPECT_NE(a, b);
  EXPECT_EQ(event.listenerCount(), 2u);

  event.fire(&sender, Args{1});
  EXPECT_TRUE(event.disconnect(a));
  EXPECT_FALSE(event.disconnect(a));
  event.fire(&sender, Args{2});

  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(event.listenerCount(), 1u);
  // An empty handler is refused: the id is 0 and the list does not grow.
  EXPECT_EQ(event.connect(nullptr), 0u);
  EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(AdsSdkEvent, ListenersMayChangeTheListWhileItFires) {
  Event<Args> event;
  std::vector<std::string> calls;
  // Declared before connecting and captured by reference, because a listener's id is known only
  // once connect() has returned.
  Event<Args>::Id self = 0, later = 0;
  self = event.connect([&](void*, const Args&) {
    calls.push_back("self");
    event.disconnect(self);  // drops its own closure while running
    event.disconnect(later);
    event.connect([&](void*, const Args&) { calls.push_back("added"); });
  });
  later = event.connect([&](void*, const Args&) { calls.push_back("later"); });

  // The first round gives "self" alone: "later" is removed before its turn and "added" waits for
  // the next round, where it is the only one left.
  event.fire(nullptr, Args{0});
  event.fire(nullptr, Args{0});

  EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

TEST(AdsSdkRequest, ExtrasKeepTheirOrderAndRefuseAnEmptyKey) {
  engine::LogCapture log;
  ads_sdk::AdRequest request;
  request.addExtra("npa", "1");
  request.addExtra("tag", "x");
  // Setting a key again replaces its value but keeps its first place, so "npa" stays ahead of
  // "tag".
  request.addExtra("npa", "0");
  request.addExtra("", "lost");

  EXPECT_EQ(request.extras(), (ads_sdk::AdRequest::Extras{{"npa", "0"}, {"tag", "x"}}));
  EXPECT_EQ(request.extra("npa"), "0");
  EXPECT_EQ(request.extra("missing"), "");
  EXPECT_TRUE(log.containsText("empty key"));
}

}  // namespace
