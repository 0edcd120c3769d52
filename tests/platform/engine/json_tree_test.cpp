// The scene files' JSON reader: what it accepts reads back exactly, and every text that is not
// strict JSON is refused with the byte it stopped at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/engine/json_tree.h"

using ::testing::HasSubstr;

namespace {

// Every test reads under the same limit of 64 nested levels, which is what the depth test's 64 and
// 65 brackets are measured against. A caller that does not care whether depth was the reason
// leaves tooDeep null.
std::unique_ptr<const engine::JsonTree> parse(const std::string& text, std::string* error,
                                              bool* tooDeep = nullptr) {
  return engine::JsonTree::parse(text, 64, error, tooDeep);
}

TEST(JsonTree, ReadsEveryKindInDocumentOrder) {
  std::string error;
  // The text starts with a UTF-8 byte order mark and a space, and both must be skipped before the
  // value.
  auto doc = parse(
      "\xEF\xBB\xBF {\"b\": [1, -2.5e1, true, false, null], \"a\": {\"x\": \"t\\u00e9\\n\"},"
      " \"c\": [], \"d\": {}, \"big\": 9223372036854775808, \"tiny\": 1e-400}",
      &error);
  ASSERT_TRUE(doc) << error;
  const engine::JsonNode& root = doc->root();
  ASSERT_TRUE(root.isObject());
  // The keys are deliberately out of alphabetical order, so a reader that sorted its members would
  // fail here.
  std::vector<std::string> keys;
  for (const engine::JsonNode& m : root) keys.emplace_back(m.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c", "d", "big", "tiny"}));

  const engine::JsonNode& b = *root.find("b");
  ASSERT_EQ(b.size(), 5u);
  EXPECT_TRUE(b.at(0).isIntegral());
  EXPECT_EQ(b.at(0).integer(), 1);
  EXPECT_FALSE(b.at(1).isIntegral());
  EXPECT_DOUBLE_EQ(b.at(1).number(), -25.0);
  EXPECT_TRUE(b.at(2).boolean());
  EXPECT_FALSE(b.at(3).boolean());
  EXPECT_TRUE(b.at(4).isNull());
  EXPECT_EQ(root.find("a")->find("x")->text(), "t\xC3\xA9\n");
  EXPECT_EQ(root.find("c")->size(), 0u);
  EXPECT_TRUE(root.find("d")->isObject());
  // Past 64 bits an integer is a number like any other.
  EXPECT_FALSE(root.find("big")->isIntegral());
  // The value is 2^63, one more than a signed 64-bit integer can hold, yet a double holds it
  // exactly.
  EXPECT_DOUBLE_EQ(root.find("big")->number(), 9223372036854775808.0);
  // A number too small for a double reads as zero, whereas one too large, such as 1e400, is
  // refused.
  EXPECT_EQ(root.find("tiny")->number(), 0.0);
  EXPECT_EQ(root.find("nope"), nullptr);
  EXPECT_EQ(b.find("0"), nullptr) << "an array has no members";
}

TEST(JsonTree, EscapesAndUtf8ReadBack) {
  std::string error;
  // A raw string takes \x literally, so the two bytes of the accented letter sit in an ordinary
  // literal between two raw ones.
  auto doc = parse(R"(["\"\\\/\b\f\r\t", "\ud83d\ude8c", "Bus \u0041", "caf)"
                   "\xC3\xA9"
                   R"("])",
                   &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->root().at(0).text(), "\"\\/\b\f\r\t");
  // The halves d83d and de8c join as 0x10000 + (0x3D << 10) + 0x28C = 0x1F68C, which takes four
  // bytes in UTF-8.
  EXPECT_EQ(doc->root().at(1).text(), "\xF0\x9F\x9A\x8C");
  EXPECT_EQ(doc->root().at(2).text(), "Bus A");
  EXPECT_EQ(doc->root().at(3).text(), "caf\xC3\xA9");
}

TEST(JsonTree, NumbersPrintAsJsonWritesThem) {
  std::string error;
  auto doc = parse("[1e300, -1e39, 0.5, 42, -7]", &error);
  ASSERT_TRUE(doc) << error;
  std::vector<std::string> printed;
  for (const engine::JsonNode& n : doc->root()) printed.push_back(n.numberText());
  EXPECT_EQ(printed, (std::vector<std::string>{"1e+300", "-1e+39", "0.5", "42", "-7"}));
}

// Short decimals take a quicker road than long ones; both must read the nearest double.
TEST(JsonTree, NumbersReadAsTheNearestDouble) {
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::string text = "[";
  std::vector<std::string> written;
  for (int i = 0; i < 4000; ++i) {
    // The exponent runs from -30 to 29, and the factor on the next line from -1 to 1.
    const double magnitude = std::pow(10.0, static_cast<int>(random() % 60) - 30);
    const double v = (static_cast<double>(random() % 2000001) / 1000000.0 - 1.0) * magnitude;
    char buf[64];
    // The three formats take turns: 17 significant digits, six fixed decimals, and a short
    // mantissa with an exponent. The longest, %.6f near 1e29, needs under 40 characters, so the
    // buffer holds them all.
    std::snprintf(buf, sizeof buf, i % 3 == 0 ? "%.17g" : i % 3 == 1 ? "%.6f" : "%.4e", v);
    written.emplace_back(buf);
    text += (i ? "," : "") + written.back();
  }
  // These sit where rounding is hardest: 9007199254740993 is 2^53 + 1, halfway between two
  // doubles, 1e22 is the last power of ten a double holds exactly, and the two extremes are the
  // smallest and largest finite magnitudes. The comma expression adds each to both the list and
  // the text, which keeps their order the same.
  for (const char* edge : {"0.1", "-0.0", "123456789012345.6", "9007199254740993.0", "1e22", "1e23",
                           "4.9e-324", "1.7976931348623157e308", "0.000000000000000000001"})
    text += std::string(",") + (written.emplace_back(edge), edge);
  text += "]";
  std::string error;
  auto doc = parse(text, &error);
  ASSERT_TRUE(doc) << error;
  std::uint32_t i = 0;
  for (const engine::JsonNode& n : doc->root()) {
    const std::string& w = written[i++];
    double expected = 0;
    std::from_chars(w.data(), w.data() + w.size(), expected);
    const double number = n.number();
    // Comparing the bytes tells -0.0 from 0.0, which == would call equal.
    EXPECT_EQ(std::memcmp(&expected, &number, sizeof expected), 0) << w << " read as " << number;
  }
}

// A text to refuse, with a part of the message expected and the place it must name.
struct Refused {
  const char* name;
  std::string text;
  const char* says;
  // Counted from 1. A text that ends too soon is refused one past its last byte: the five bytes of
  // "[1, 2" give 6. A repeated key is reported at the object's closing brace, byte 38 in the case
  // below.
  std::size_t byte;
};

TEST(JsonTree, RefusesWhatIsNotStrictJson) {
  const std::vector<Refused> cases = {
      {"empty", "", "ends where a value should be", 1},
      {"missing comma", R"({"a": 1 "b": 2})", "expected ',' or '}'", 9},
      {"trailing comma", R"([1, 2,])", "unexpected character ']'", 7},
      {"trailing object comma", R"({"a": 1,})", "member name in quotes", 9},
      {"unquoted key", R"({a: 1})", "member name in quotes", 2},
      {"single quotes", "['a']", "unexpected character '''", 2},
      {"leading zero", "[01]", "expected ',' or ']'", 3},
      {"bare point", "[1.]", "digit after its point", 4},
      {"bare exponent", "[1e]", "digit in its exponent", 4},
      {"plus sign", "[+1]", "unexpected character '+'", 2},
      {"beyond a double", "[1e400]", "the number 1e400 is beyond a double's range", 7},
      {"bad word", "[tru]", "expected true", 2},
      {"unterminated text", R"(["abc)", "without its closing quote", 6},
      {"control character", "[\"a\tb\"]", "control character", 4},
      {"unknown escape", R"(["\x"])", "unknown escape \\x", 4},
      {"short unicode escape", R"(["\u12"])", "four hex digits", 7},
      {"lone low surrogate", R"(["\udc00"])", "lone low surrogate", 9},
      {"unpaired high surrogate", R"(["\ud800x"])", "without its low half", 9},
      {"overlong UTF-8", "[\"\xC0\xAF\"]", "invalid UTF-8", 3},
      {"UTF-8 surrogate", "[\"\xED\xA0\x80\"]", "invalid UTF-8", 3},
      {"cut UTF-8", "[\"\xE2\x82", "invalid UTF-8", 3},
      {"key twice", R"({"name": "A", "tag": "x", "name": "B"})", "\"name\" appears twice", 38},
      {"text after the value", "{} {}", "text after the end", 4},
      {"unclosed array", "[1, 2", "expected ',' or ']'", 6},
  };
  for (const Refused& c : cases) {
    std::string error;
    // Starts true, so the check at the end proves that a refusal for another reason clears it.
    bool tooDeep = true;
    EXPECT_FALSE(parse(c.text, &error, &tooDeep)) << c.name;
    EXPECT_THAT(error, HasSubstr(c.says)) << c.name;
    // The colon closes the number, so an expected byte 3 cannot match a reported 38.
    EXPECT_THAT(error, HasSubstr("at byte " + std::to_string(c.byte) + ":"))
        << c.name << ": " << error;
    EXPECT_FALSE(tooDeep) << c.name;
  }
}

TEST(JsonTree, DepthIsCountedUpToTheLimit) {
  std::string error;
  bool tooDeep = false;
  // Exactly 64 levels still pass; the 65th bracket is the first one refused.
  EXPECT_TRUE(parse(std::string(64, '[') + std::string(64, ']'), &error, &tooDeep)) << error;
  EXPECT_FALSE(parse(std::string(65, '[') + std::string(65, ']'), &error, &tooDeep));
  EXPECT_TRUE(tooDeep);
  EXPECT_THAT(error, HasSubstr("nested deeper than 64 levels"));
  // Far deeper than any stack would take: refused at the limit, not by recursion.
  EXPECT_FALSE(parse(std::string(1 << 20, '['), &error, &tooDeep));
  EXPECT_TRUE(tooDeep);
}

}  // namespace
