/*
 * Pins down the text form of the settings: how floats are written, what the checksum covers, which
 * keys are allowed and how a refusal is worded. Awkward values go out through serialiseSettings,
 * come back through parseSettings and are compared by expectSameValues. Refusal is tested from two
 * sides: raw edits of a real text, and bodies of the wrong shape that withChecksum gives a
 * matching checksum so that they reach the checks behind it. The tests work on strings in memory
 * and touch no disk.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/settings_file.h"

namespace engine {
namespace {

// Comparing bit patterns tells -0 from 0, which == does not, and lets a NaN match itself, which ==
// never does.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Each key or value tests an edge: both ends of the 32-bit range, two keys that differ in case
// alone, characters that JSON must escape, non-ASCII letters, a negative zero, a subnormal and an
// infinity. The keys are deliberately not in sorted order.
SettingsValues sample() {
  SettingsValues v;
  v.ints = {{"coins", 1250}, {"levelUnlocked", 7}, {"min", INT32_MIN},       {"max", INT32_MAX},
            {"Coins", -3},   {"bus.2.owned", 1},   {"quote\"and\\slash", 2}, {"ünïcödé", 9}};
  v.floats = {{"volume", 0.25f},    {"negZero", -0.f},
              {"tiny", 1e-45f},     {"huge", 3.4028235e38f},
              {"third", 1.f / 3.f}, {"inf", std::numeric_limits<float>::infinity()}};
  return v;
}

// Order is ignored, because the text may list keys in another order than the vectors did. Both
// sides are sorted as copies, so a missing, extra or duplicated entry still shows as a difference.
void expectSameValues(const SettingsValues& a, const SettingsValues& b) {
  auto sortedInts = [](auto v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sortedInts(a.ints), sortedInts(b.ints));
  auto floatBits = [](const SettingsValues& v) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (const auto& [k, f] : v.floats) out.emplace_back(k, bits(f));
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(floatBits(a), floatBits(b));
}

TEST(SettingsFile, Crc32MatchesTheStandardCheckValue) {
  // This is the published check value of the common CRC-32, the one zlib and PNG use, so another
  // polynomial or bit order would fail here.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32(""), 0u);
}

TEST(SettingsFile, FloatsRoundTripBitExactly) {
  const float cases[] = {0.f,
                         -0.f,
                         0.1f,
                         -1.f / 3.f,
                         1e-45f,  // smallest subnormal
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(),
                         16777216.f,
                         123456792.f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         std::bit_cast<float>(0xFFC01234u)};  // a NaN with sign and payload
  for (float f : cases) {
    std::string text = formatFloat(f);
    // Starts at a value that is not among the cases, so a parse that reports success without
    // storing a result is caught.
    float back = 12345.f;
    ASSERT_TRUE(parseFloat(text, &back)) << text;
    EXPECT_EQ(bits(back), bits(f)) << text;
  }
  EXPECT_EQ(formatFloat(0.25f), "0.25");
  EXPECT_EQ(formatFloat(-0.f), "-0");
}

TEST(SettingsFile, ParseFloatRejectsAnythingFormatFloatDoesNotWrite) {
  // Two of these are near misses: "nan:7fc0000" has seven hex digits instead of eight, and
  // "nan:3f800000" has eight but they are the bits of 1.0, which is no NaN.
  for (const char* text : {"", " 1", "1 ", "+1", "1.0x", "0x10", "1e999", "nan", "infinity", "-nan",
                           "nan:7fc0000", "nan:3f800000", "nan:zzzzzzzz"}) {
    float f;
    EXPECT_FALSE(parseFloat(text, &f)) << '"' << text << '"';
  }
}

TEST(SettingsFile, ValuesRoundTripThroughReadableJson) {
  std::string text = serialiseSettings(sample());
  SettingsValues back;
  std::string error;
  ASSERT_TRUE(parseSettings(text, &back, &error)) << error;
  expectSameValues(back, sample());
  // Readable: one key per line, floats as their short text.
  EXPECT_NE(text.find("\n    \"coins\": 1250"), std::string::npos) << text;
  // The float stands in quotes, as a JSON string. JSON numbers cannot express infinity or NaN, and
  // DamageIsNamed checks that a bare 0.5 is refused.
  EXPECT_NE(text.find("\"volume\": \"0.25\""), std::string::npos) << text;
}

// The text is built by hand, without a JSON document: it must be byte for byte what the JSON
// library writes for the same document, or the checksum the reader recomputes would not match.
TEST(SettingsFile, TheWrittenTextIsTheJsonLibrarysOwnDump) {
  SettingsValues awkward;
  // The key with a NUL needs its length of 10 spelled out, or the string would end at "nul". The
  // last key is split in two literals because the f of "first" would otherwise be read as another
  // hex digit of \xA9. "Zebra" and "apple" test byte order, where capitals sort first.
  awkward.ints = {{"", 0},
                  {"tab\there", 1},
                  {std::string("nul\0inside", 10), 2},
                  {"\x01\x1f\x7f", 3},
                  {"\b\f\n\r", 4},
                  {"caf\xC3\xA9 \xF0\x9F\x9A\x8C", 5},
                  {"Zebra", 6},
                  {"apple", 7},
                  {"\xC3\xA9"
                   "first?",
                   8}};
  awkward.floats = {{"nan", std::bit_cast<float>(0xFFC01234u)},
                    {"-inf", -std::numeric_limits<float>::infinity()},
                    {"\"quoted\"", 0.1f}};
  const SettingsValues cases[] = {
      {}, sample(), awkward, {{{"only", -1}}, {}}, {{}, {{"only", 2.5f}}}};
  for (const SettingsValues& v : cases) {
    const std::string text = serialiseSettings(v);
    SCOPED_TRACE(text);
    const nlohmann::json doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", text);
    SettingsValues back;
    std::string error;
    ASSERT_TRUE(parseSettings(text, &back, &error)) << error;
    expectSameValues(back, v);
    // The overload that fills a caller's string must replace what was there; appending would leave
    // this text in front.
    std::string kept = "earlier text in the same room";
    serialiseSettings(v, kept);
    EXPECT_EQ(kept, text);
  }
}

TEST(SettingsFile, KeyValidityIsWellFormedUtf8) {
  EXPECT_TRUE(isValidSettingsKey(""));
  EXPECT_TRUE(isValidSettingsKey("level.3.best time"));
  EXPECT_TRUE(isValidSettingsKey("caf\xC3\xA9 \xF0\x9F\x9A\x8C"));
  // In order: a lead byte with nothing after it, one followed by a plain character, an overlong
  // form of "/", a UTF-16 surrogate, a code point just past U+10FFFF, and a byte that UTF-8 never
  // uses.
  for (const char* bad : {"\xC3", "\xC3(", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
    EXPECT_FALSE(isValidSettingsKey(bad)) << bad;
}

// Every prefix and every single-bit flip of a real file: parsing never crashes and never
// yields values other than the original ones.
TEST(SettingsFile, TruncatedOrFlippedFilesAreRejected) {
  const std::string text = serialiseSettings(sample());
  int accepted = 0;
  // Acceptance alone is no failure: a damaged text may still parse, but then it must give the
  // sample's values. A refusal must come with a reason.
  auto check = [&](const std::string& damaged, const std::string& what) {
    SettingsValues v;
    std::string error;
    if (parseSettings(damaged, &v, &error)) {
      ++accepted;
      SCOPED_TRACE(what);
      expectSameValues(v, sample());
    } else {
      EXPECT_FALSE(error.empty()) << what;
    }
  };
  // Stops one short of the full length, so the undamaged text is never counted as a prefix.
  for (std::size_t n = 0; n < text.size(); ++n)
    check(text.substr(0, n), "prefix " + std::to_string(n));
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = text;
      flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
      check(flipped, "flip at " + std::to_string(i) + " bit " + std::to_string(bit));
    }
  }
  // Only edits of layout whitespace can leave the same values (a cut-off final newline, say).
  EXPECT_LT(accepted, static_cast<int>(text.size()));
}

// A body with a correct checksum but the wrong shape, as a buggy or newer writer might leave.
std::string withChecksum(nlohmann::json body) {
  char crc[9];
  // The checksum is taken over the compact dump before crc32 is added, since it cannot cover
  // itself. The indented layout returned below therefore does not affect it. %08x keeps leading
  // zeros, and the buffer holds eight digits and the terminator.
  std::snprintf(crc, sizeof crc, "%08x", crc32(body.dump()));
  body["crc32"] = crc;
  return body.dump(2);
}

TEST(SettingsFile, DamageIsNamed) {
  using nlohmann::json;
  json good = {{"format", 1}, {"ints", {{"a", 1}}}, {"floats", {{"b", "0.5"}}}};
  std::string tampered = withChecksum(good);
  // Changes the value but keeps the checksum computed for 1. The search text is six characters
  // long, and so is its replacement.
  tampered.replace(tampered.find("\"a\": 1"), 6, "\"a\": 2");
  struct Case {
    std::string text;
    std::string expected;
  };
  // The two integer limits are missed by exactly one: 2147483648 is INT32_MAX + 1 and -2147483649
  // is INT32_MIN - 1, so a reader that silently narrowed them would wrap around to a valid int.
  const Case cases[] = {
      {"", "empty"},
      {"{\"format\": 1, \"ints\": {", "truncated"},
      {"not json", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {good.dump(), "no crc32"},
      {tampered, "checksum mismatch"},
      {withChecksum({{"format", 2}, {"ints", json::object()}, {"floats", json::object()}}),
       "unknown format"},
      {withChecksum({{"format", 1}, {"ints", json::array()}, {"floats", json::object()}}),
       "\"ints\" is missing"},
      {withChecksum({{"format", 1}, {"ints", json::object()}}), "\"floats\" is missing"},
      {withChecksum({{"format", 1}, {"ints", {{"big", 2147483648LL}}}, {"floats", json::object()}}),
       "ints.big is not a 32-bit integer"},
      {withChecksum(
           {{"format", 1}, {"ints", {{"low", -2147483649LL}}}, {"floats", json::object()}}),
       "ints.low is not a 32-bit integer"},
      {withChecksum({{"format", 1}, {"ints", {{"f", 1.5}}}, {"floats", json::object()}}),
       "ints.f is not a 32-bit integer"},
      {withChecksum({{"format", 1}, {"ints", json::object()}, {"floats", {{"n", 0.5}}}}),
       "floats.n is not a float"},
      {withChecksum({{"format", 1}, {"ints", json::object()}, {"floats", {{"n", "fast"}}}}),
       "floats.n is not a float"},
  };
  for (const Case& c : cases) {
    SettingsValues v;
    std::string error;
    EXPECT_FALSE(parseSettings(c.text, &v, &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
  }
  SettingsValues v;
  std::string error;
  // The control case: it shows that the reader accepts withChecksum's result for a good body, so
  // the refusals above come from the shape and not from the helper.
  EXPECT_TRUE(parseSettings(withChecksum(good), &v, &error)) << error;
}

}  // namespace
}  // namespace engine
