#include "platform/engine/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacer, EachFramePassesTheTimeTheLastOneReallyTook) {
  FramePacer p;
  auto now = FramePacer::Clock::time_point{} + 10s;
  EXPECT_NEAR(p.beginFrame(now), 1.0 / 60.0, 1e-9) << "the first frame: one frame";
  for (int i = 0; i < 5; ++i) {  // a machine that manages 30 frames a second
    p.nextFrameAt(now);
    now += 33333us;
    EXPECT_NEAR(p.beginFrame(now), 1.0 / 30.0, 1e-4);
  }
}

TEST(FramePacer, AFastMachineKeepsTo60HzAndAStallIsFollowedByNoBurst) {
  FramePacer p;
  auto now = FramePacer::Clock::time_point{} + 10s;
  p.beginFrame(now);
  const auto next = p.nextFrameAt(now + 2ms);  // the frame took 2 ms: wait for the rest
  EXPECT_NEAR(std::chrono::duration<double>(next - now).count(), 1.0 / 60.0, 1e-6);

  now = next + 1s;                                         // a stall of a second
  EXPECT_NEAR(p.beginFrame(now), 1.0 + 1.0 / 60.0, 1e-6);  // the engine clamps it to 1/3 s
  const auto after = p.nextFrameAt(now);
  EXPECT_GE(after, now) << "the schedule starts over instead of catching up";
  EXPECT_LE(after - now, 17ms);
  EXPECT_GE(p.nextFrameAt(after) - after, 16ms) << "and frames are paced again";
}

}  // namespace
