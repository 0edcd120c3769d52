// The stand-ins for float to_chars / from_chars that the web build uses: every value must come
// back bit for bit, and text written by the desktop's std::to_chars must read the same.
#include "platform/compat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

template <class T, class Bits>
void expectRoundTrips(T value) {
  char text[64];
  auto [end, ec] = compat::detail::shortestText(text, text + sizeof text, value);
  ASSERT_EQ(ec, std::errc{});
  const std::string written(text, end);
  T back{};
  auto [stop, ec2] = compat::detail::parseText(text, end, back);
  ASSERT_EQ(ec2, std::errc{}) << written;
  EXPECT_EQ(stop, end) << written;
  EXPECT_EQ(compat::bit_cast<Bits>(back), compat::bit_cast<Bits>(value)) << written;

  // No longer than the digits that a round trip needs (9 for a float, 17 for a double) with sign,
  // point and exponent, and the standard's shortest text reads the same.
  EXPECT_LE(written.size(), sizeof(T) == 4 ? 16u : 25u) << written;
  auto [stdEnd, stdEc] = std::to_chars(text, text + sizeof text, value);
  ASSERT_EQ(stdEc, std::errc{});
  T fromStd{};
  compat::detail::parseText(text, stdEnd, fromStd);
  EXPECT_EQ(compat::bit_cast<Bits>(fromStd), compat::bit_cast<Bits>(value))
      << std::string(text, stdEnd);
}

TEST(CompatCharconv, FloatsAndDoublesComeBackBitForBit) {
  using FL = std::numeric_limits<float>;
  for (float v : {0.f, -0.f, 1.f, -1.f, 0.1f, 0.25f, 1e-4f, 123456.7f, 3.4e38f, FL::max(),
                  FL::min(), FL::denorm_min(), -FL::denorm_min(), FL::epsilon(), 16777217.f})
    expectRoundTrips<float, std::uint32_t>(v);
  using DL = std::numeric_limits<double>;
  for (double v : {0.0, -0.0, 0.1, 1.0 / 3.0, 1e300, DL::max(), DL::min(), DL::denorm_min(), 5.0})
    expectRoundTrips<double, std::uint64_t>(v);

  std::mt19937 rng(15);
  for (int i = 0; i < 20000; ++i) {
    const auto f = compat::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (std::isfinite(f)) expectRoundTrips<float, std::uint32_t>(f);
    const auto d = compat::bit_cast<double>((std::uint64_t(rng()) << 32) | rng());
    if (std::isfinite(d)) expectRoundTrips<double, std::uint64_t>(d);
  }
}

TEST(CompatCharconv, ReadsOnlyThePlainDecimalForm) {
  struct Case {
    const char* text;
    bool ok;
    std::size_t used;  // characters taken
    float value;
  };
  const Case cases[] = {
      {"1.5", true, 3, 1.5f},  {"-2e3", true, 4, -2000.f}, {".5", true, 2, 0.5f},
      {"5.", true, 2, 5.f},    {"1e", true, 1, 1.f},       {"1e+", true, 1, 1.f},
      {"7x", true, 1, 7.f},    {"", false, 0, 0.f},        {"-", false, 0, 0.f},
      {".", false, 0, 0.f},    {"+1", false, 0, 0.f},      {" 1", false, 0, 0.f},
      {"1e99", false, 4, 0.f}, {"inf", false, 0, 0.f},     {"nan", false, 0, 0.f},
  };
  for (const Case& c : cases) {
    float v = 0.f;
    const std::string text = c.text;
    auto [end, ec] = compat::detail::parseText(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(ec == std::errc{}, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(static_cast<std::size_t>(end - text.data()), c.used) << c.text;
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
