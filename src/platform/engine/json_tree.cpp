/*
 * Parses JSON text into one flat array of nodes in document order, where a container is followed
 * by its descendants and its span leads past them to the next sibling. JsonTree::parse() moves the
 * text into the tree first and then runs a recursive-descent JsonParser over it, because keys and
 * strings are views into that text, or into strings the tree keeps when escapes had to be decoded.
 * The reading methods share one cursor and leave it just past what they read. The first mistake
 * throws a ParseError, which parse() turns into a message and a null result.
 */
#include "platform/engine/json_tree.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

// A linear scan that gives null both for a missing member and for a node that is not an object.
// The first match is the only one, since the parser refuses repeated names.
const JsonNode* JsonNode::find(std::string_view name) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const JsonNode& member : *this)
    if (member.key_ == name) return &member;
  return nullptr;
}

// Steps over i siblings, so the cost grows with i; a loop over all children should use the
// iterator instead. The caller keeps i below the number of children.
const JsonNode& JsonNode::at(std::uint32_t i) const {
  Iterator it = begin();
  while (i-- > 0) ++it;
  return *it;
}

namespace {

// Some standard libraries (the web build's) have no floating-point to_chars / from_chars; there
// the C library does the same job, in the "C" locale the game never leaves.
std::string shortestText(double v) {
  char buf[64];
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
#else
  // Seventeen significant digits are enough to give any finite double back, so the loop ends with
  // a text that reads as v. For 12.5, one and two digits read back as 10 and 12, and three digits
  // match.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
#endif
}

// The whole of [from, to) as a double: invalid_argument when it is not all read,
// result_out_of_range past a double's range either way.
std::errc readDouble(const char* from, const char* to, double* out) {
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(from, to, *out);
  return ec == std::errc() && end != to ? std::errc::invalid_argument : ec;
#else
  const std::string text(from, to);  // strtod wants the end marked
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would be
  // mistaken for a new one.
  errno = 0;
  *out = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::errc::invalid_argument;
  return errno == ERANGE ? std::errc::result_out_of_range : std::errc();
#endif
}

// Thrown by JsonParser and caught in JsonTree::parse(). The position counts bytes from 1 and
// includes a byte-order mark; tooDeep tells the nesting limit apart from malformed text.
struct ParseError {
  std::size_t at;
  std::string what;
  bool tooDeep = false;
};

constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Writes the shortest UTF-8 form of a code point; U+20AC becomes E2 82 AC. The caller has already
// ruled out lone surrogates, and a joined pair cannot exceed U+10FFFF.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::string JsonNode::numberText() const {
  // Printed from the integer itself, because a double would lose digits past 2^53.
  if (integral_) return std::to_string(integer_);
  return shortestText(number_);
}

// Good for one run over one tree. It holds pointers into the tree's text, so that text must be in
// its final place before the parser is built.
class JsonParser {
 public:
  JsonParser(JsonTree& tree, int maxDepth)
      : tree_(tree),
        begin_(tree.text_.data()),
        at_(begin_),
        end_(begin_ + tree.text_.size()),
        maxDepth_(maxDepth) {}

  void run() {
    // A byte-order mark is not part of the value.
    if (end_ - at_ >= 3 && static_cast<unsigned char>(at_[0]) == 0xEF &&
        static_cast<unsigned char>(at_[1]) == 0xBB && static_cast<unsigned char>(at_[2]) == 0xBF)
      at_ += 3;
    // Most values in a scene file take a few bytes of text each.
    tree_.nodes_.reserve(tree_.text_.size() / 6 + 1);
    // The root sits at depth 0 and has no key.
    value(0, {});
    skipSpace();
    if (at_ != end_) fail("text after the end of the value");
  }

 private:
  [[noreturn]] void fail(std::string what, bool tooDeep = false) {
    throw ParseError{static_cast<std::size_t>(at_ - begin_) + 1, std::move(what), tooDeep};
  }

  // The eight-byte step looks at the bytes after the current space and lands on the last of them,
  // so the single step below is right in either case. With 20 spaces the cursor goes 0, 8, 16, 17
  // and then on one by one.
  void skipSpace() {
    while (at_ < end_) {
      const char c = *at_;
      if (c == ' ') {
        // Indentation comes in runs: eight spaces at a time.
        std::uint64_t eight;
        while (end_ - at_ > 8 && (std::memcpy(&eight, at_ + 1, 8), eight == kEightSpaces)) at_ += 8;
      } else if (c != '\n' && c != '\r' && c != '\t') {
        return;
      }
      ++at_;
    }
  }

  void expect(char c, const char* what) {
    skipSpace();
    if (at_ == end_ || *at_ != c) fail(at_ == end_ ? std::string("the text ends early") : what);
    ++at_;
  }

  // Appends the node before its children, which gives the array its document order. The depth is
  // the number of containers around this value.
  void value(int depth, std::string_view key) {
    skipSpace();
    if (at_ == end_) fail("the text ends where a value should be");
    // An index rather than a reference, because parsing children appends to nodes_ and may move
    // every node.
    const std::size_t index = tree_.nodes_.size();
    tree_.nodes_.emplace_back();
    tree_.nodes_[index].key_ = key;
    switch (*at_) {
      case '{':
        object(index, depth + 1);
        break;
      case '[':
        array(index, depth + 1);
        break;
      case '"':
        tree_.nodes_[index].kind_ = JsonNode::Kind::String;
        tree_.nodes_[index].text_ = string();
        break;
      case 't':
        literal("true");
        tree_.nodes_[index].kind_ = JsonNode::Kind::Bool;
        tree_.nodes_[index].integer_ = 1;
        break;
      case 'f':
        literal("false");
        // Only the kind is set, so false relies on integer_ starting at 0; null below likewise
        // relies on a new node's default kind.
        tree_.nodes_[index].kind_ = JsonNode::Kind::Bool;
        break;
      case 'n':
        literal("null");
        break;
      default:
        if (*at_ == '-' || isDigit(*at_)) {
          // A reference is fine here, since reading a number adds no nodes.
          number(tree_.nodes_[index]);
          break;
        }
        fail("unexpected character '" + std::string(1, *at_) + "'");
    }
  }

  // Compares just the word's own length. In "truex" the word is accepted and the caller then fails
  // on the x.
  void literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() ||
        std::string_view(at_, word.size()) != word)
      fail("unexpected word (expected " + std::string(word) + ")");
    at_ += word.size();
  }

  // Checked before the bracket is consumed, so the error points at it. With a limit of 64 the 64th
  // nested container is accepted and the 65th refused, which also bounds the recursion.
  void enter(int depth) {
    if (depth > maxDepth_)
      fail("nested deeper than " + std::to_string(maxDepth_) + " levels", true);
    ++at_;
  }

  void object(std::size_t index, int depth) {
    enter(depth);
    std::uint32_t count = 0;
    skipSpace();
    if (at_ < end_ && *at_ == '}') {
      ++at_;
    } else {
      for (;;) {
        // After a comma the loop comes back here and insists on a quote, so a trailing comma is an
        // error.
        skipSpace();
        if (at_ == end_ || *at_ != '"') fail("expected a member name in quotes");
        std::string_view key = string();
        expect(':', "expected ':' after a member name");
        value(depth, key);
        ++count;
        skipSpace();
        if (at_ < end_ && *at_ == ',') {
          ++at_;
          continue;
        }
        if (at_ < end_ && *at_ == '}') break;
        fail("expected ',' or '}' in an object");
      }
      checkUniqueKeys(index, count);
      ++at_;
    }
    // Looked up only now that the children are in place. For {"a":[1,2],"b":3} the object at index
    // 0 ends with five nodes and gets span 5, while the array at index 1 got span 3.
    JsonNode& n = tree_.nodes_[index];
    n.kind_ = JsonNode::Kind::Object;
    n.count_ = count;
    n.span_ = static_cast<std::uint32_t>(tree_.nodes_.size() - index);
  }

  void array(std::size_t index, int depth) {
    enter(depth);
    std::uint32_t count = 0;
    skipSpace();
    if (at_ < end_ && *at_ == ']') {
      ++at_;
    } else {
      for (;;) {
        // A trailing comma fails in here, as ']' cannot start a value.
        value(depth, {});
        ++count;
        skipSpace();
        if (at_ < end_ && *at_ == ',') {
          ++at_;
          continue;
        }
        if (at_ < end_ && *at_ == ']') {
          ++at_;
          break;
        }
        fail("expected ',' or ']' in an array");
      }
    }
    JsonNode& n = tree_.nodes_[index];
    n.kind_ = JsonNode::Kind::Array;
    n.count_ = count;
    n.span_ = static_cast<std::uint32_t>(tree_.nodes_.size() - index);
  }

  // Called on the closing brace, so that an error points at the object.
  void checkUniqueKeys(std::size_t index, std::uint32_t count) {
    if (count < 2) return;
    // The scratch list is shared by all nesting levels. That works because an object's children
    // have finished their own checks before its check begins.
    keys_.clear();
    const JsonNode* first = &tree_.nodes_[index];
    // Hops from member to member by span: in the example above, index 1 plus 3 lands on "b" at
    // index 4. Scalars never set span_ here, so its default has to be 1.
    for (const JsonNode* m = first + 1; keys_.size() < count; m += m->span_)
      keys_.push_back(m->key_);
    if (count <= 12) {  // most objects have a handful of members: no sort
      for (std::size_t i = 1; i < keys_.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
          if (keys_[i].size() == keys_[j].size() && keys_[i] == keys_[j]) twice(keys_[i]);
      return;
    }
    // Sorting brings equal names together, so one pass over neighbours finds a repeat.
    std::sort(keys_.begin(), keys_.end());
    auto same = std::adjacent_find(keys_.begin(), keys_.end());
    if (same != keys_.end()) twice(*same);
  }
  [[noreturn]] void twice(std::string_view key) {
    fail("the member \"" + std::string(key) + "\" appears twice");
  }

  // At the opening quote; leaves `at_` past the closing one.
  std::string_view string() {
    ++at_;
    const char* start = at_;
    while (at_ < end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        // With no escapes the result is a view of the source text and nothing is copied.
        std::string_view s(start, static_cast<std::size_t>(at_ - start));
        ++at_;
        return s;
      }
      if (c == '\\') return escapedString(start);
      if (c < 0x20) fail("a control character inside a text");
      if (c >= 0x80)
        utf8();
      else
        ++at_;
    }
    fail("a text without its closing quote");
  }

  // Entered at the first backslash, with the plain part since start already checked; that part is
  // copied and decoding goes on from there.
  std::string_view escapedString(const char* start) {
    std::string out(start, static_cast<std::size_t>(at_ - start));
    while (at_ < end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        tree_.unescaped_.push_back(std::move(out));
        // The view refers to the string stored in the tree, not to the local one. Its container
        // must therefore keep elements in place as it grows, or earlier views would dangle.
        return tree_.unescaped_.back();
      }
      if (c < 0x20) fail("a control character inside a text");
      if (c >= 0x80) {
        const char* from = at_;
        utf8();
        out.append(from, static_cast<std::size_t>(at_ - from));
        continue;
      }
      ++at_;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as a missing closing quote.
      if (at_ == end_) break;
      const char e = *at_++;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t cp = hex4();
          if (cp >= 0xDC00 && cp <= 0xDFFF) fail("a lone low surrogate in \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
              fail("a high surrogate without its low half");
            at_ += 2;
            const std::uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without its low half");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          // Steps back so that the error position is the unknown letter.
          --at_;
          fail("an unknown escape \\" + std::string(1, e));
      }
    }
    fail("a text without its closing quote");
  }

  // Reads exactly four digits in either case, so "00e9" gives 0xE9. The cursor moves digit by
  // digit, which puts an error on the offending character.
  std::uint32_t hex4() {
    if (end_ - at_ < 4) fail("a \\u escape needs four hex digits");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = *at_;
      v <<= 4;
      if (isDigit(h))
        v |= static_cast<std::uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        v |= static_cast<std::uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        v |= static_cast<std::uint32_t>(h - 'A' + 10);
      else
        fail("a \\u escape needs four hex digits");
      ++at_;
    }
    return v;
  }

  // One multi-byte UTF-8 sequence (RFC 3629: no overlong forms, surrogates or values past
  // U+10FFFF).
  void utf8() {
    const auto b0 = static_cast<unsigned char>(*at_);
    int more = 0;
    // The allowed range of the second byte, narrowed for four lead bytes: E0 and F0 raise the low
    // end against overlong forms, ED lowers the high end against surrogates, and F4 does so
    // against values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      more = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      more = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      more = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      fail("invalid UTF-8");
    }
    // The lead byte and all its followers must lie before the end, so exactly `more` bytes left is
    // still one too few.
    if (end_ - at_ <= more) fail("invalid UTF-8");
    for (int i = 1; i <= more; ++i) {
      const auto b = static_cast<unsigned char>(at_[i]);
      if (b < lo || b > hi) fail("invalid UTF-8");
      // The narrowed range applies to the second byte only; later ones may be anything from 80 to
      // BF.
      lo = 0x80;
      hi = 0xBF;
    }
    at_ += more + 1;
  }

  // Walks the JSON grammar first, so the conversions below see only well-formed text. An integer
  // is kept exactly if it fits integer_, with a double beside it; one that does not fit is read as
  // a double alone.
  void number(JsonNode& n) {
    const char* start = at_;
    bool integral = true;
    if (*at_ == '-') ++at_;
    if (at_ < end_ && *at_ == '0') {
      // Nothing may follow a leading zero but a point or an exponent: "012" ends after the 0 and
      // the caller fails on the 1.
      ++at_;
    } else if (at_ < end_ && isDigit(*at_)) {
      while (at_ < end_ && isDigit(*at_)) ++at_;
    } else {
      fail("a number needs a digit");
    }
    if (at_ < end_ && *at_ == '.') {
      integral = false;
      ++at_;
      if (at_ == end_ || !isDigit(*at_)) fail("a number needs a digit after its point");
      while (at_ < end_ && isDigit(*at_)) ++at_;
    }
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
      integral = false;
      ++at_;
      if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !isDigit(*at_)) fail("a number needs a digit in its exponent");
      while (at_ < end_ && isDigit(*at_)) ++at_;
    }
    n.kind_ = JsonNode::Kind::Number;
    if (!integral && exactDecimal(start, at_, &n.number_)) return;
    if (integral) {
      auto [end, ec] = std::from_chars(start, at_, n.integer_);
      if (ec == std::errc() && end == at_) {
        n.integral_ = true;
        n.number_ = static_cast<double>(n.integer_);
        return;
      }
    }
    const std::errc ec = readDouble(start, at_, &n.number_);
    if (ec == std::errc::result_out_of_range) {
      // Both ends of the range give the same error code. A number too large, like 1e999, is
      // refused, while one too small, like 1e-999, becomes zero with its sign kept.
      if (!underflows(start, at_))
        fail("the number " + std::string(start, at_) + " is beyond a double's range");
      n.number_ = *start == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc()) {
      fail("unreadable number " + std::string(start, at_));
    }
  }

  // Most numbers in a scene file are short decimals like -12.5: with at most 15 digits and a
  // small exponent, the digits and the power of ten are exact doubles and one division or
  // product rounds correctly, giving what from_chars would, at a fraction of its cost.
  static bool exactDecimal(const char* from, const char* to, double* out) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = from;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0, scale = 0;
    // Gathers the digits as one integer while scale records the point: -12.5 gives digits 125 and
    // scale -1, hence 125 / 10, negated at the end. The count is tested only afterwards, so a long
    // run may wrap digits, but that value is then dropped.
    for (; p < to && isDigit(*p); ++p, ++count) digits = digits * 10 + std::uint64_t(*p - '0');
    if (p < to && *p == '.')
      for (++p; p < to && isDigit(*p); ++p, ++count, --scale)
        digits = digits * 10 + std::uint64_t(*p - '0');
    if (count > 15) return false;  // leading zeros included: rare, and then from_chars reads it
    if (p < to) {                  // the exponent
      ++p;
      const bool down = *p == '-';
      if (*p == '+' || *p == '-') ++p;
      int e = 0;
      for (; p < to; ++p) {
        e = e * 10 + (*p - '0');
        // Stops before e can overflow; an exponent this large is left to the slower reader.
        if (e > 400) return false;
      }
      // The exponent adds to the shift from the point: 1.5e3 has digits 15 and scale -1 + 3 = 2,
      // giving 15 * 100 = 1500.
      scale += down ? -e : e;
    }
    // 1e22 is the largest power of ten that a double holds exactly, and it is also the end of the
    // table.
    if (scale < -22 || scale > 22) return false;
    double v = static_cast<double>(digits);
    v = scale < 0 ? v / kPow10[-scale] : v * kPow10[scale];
    *out = negative ? -v : v;
    return true;
  }

  // Whether a number too small or too large for a double is the small kind: its first
  // significant digit sits below the units.
  static bool underflows(const char* from, const char* to) {
    long place = 0;  // decimal place of the first significant digit, 0 = units
    bool seen = false, afterPoint = false;
    long digitsBefore = 0, zerosAfter = 0;
    const char* p = from;
    if (*p == '-') ++p;
    for (; p < to && *p != 'e' && *p != 'E'; ++p) {
      if (*p == '.') {
        afterPoint = true;
      } else if (!seen && *p == '0') {
        if (afterPoint) ++zerosAfter;
      } else {
        if (!seen) {
          seen = true;
          // For 0.001 two zeros follow the point, so the place is -3, as in 10^-3.
          if (afterPoint) place = -(zerosAfter + 1);
        }
        if (!afterPoint) ++digitsBefore;
      }
    }
    if (!seen) return true;  // zero
    // A place of 0 means the digit was found before the point, since those after it start at -1.
    // For 123.4 three digits stand before the point, so the place is 2.
    if (place == 0) place = digitsBefore - 1;
    long exponent = 0;
    if (p < to) {
      ++p;
      bool negative = *p == '-';
      if (*p == '+' || *p == '-') ++p;
      // Stops adding digits once the exponent is huge, so it cannot overflow; its sign and rough
      // size are enough to decide.
      for (; p < to && exponent < 100000; ++p) exponent = exponent * 10 + (*p - '0');
      if (negative) exponent = -exponent;
    }
    // 0.001e-400 gives -3 - 400, below the units and so an underflow; 1e400 gives 0 + 400, an
    // overflow.
    return place + exponent < 0;
  }

  JsonTree& tree_;
  // Declared before at_, which the constructor initialises from it; members are set up in
  // declaration order.
  const char* const begin_;
  const char* at_;
  const char* const end_;
  const int maxDepth_;
  std::vector<std::string_view> keys_;
};

// The error string must be given and is written only on failure, while tooDeep may be null. Any
// views die with the tree, so the caller has to keep it for as long as it uses nodes or strings
// from it.
std::unique_ptr<const JsonTree> JsonTree::parse(std::string text, int maxDepth, std::string* error,
                                                bool* tooDeep) {
  std::unique_ptr<JsonTree> tree(new JsonTree());
  // Moved before the parser is built, since moving a string may change where its bytes lie. The
  // tree itself is on the heap, so returning it leaves the views valid.
  tree->text_ = std::move(text);
  if (tooDeep) *tooDeep = false;
  try {
    JsonParser(*tree, maxDepth).run();
  } catch (const ParseError& e) {
    if (tooDeep) *tooDeep = e.tooDeep;
    *error = "at byte " + std::to_string(e.at) + ": " + e.what;
    return nullptr;
  }
  return tree;
}

}  // namespace engine
