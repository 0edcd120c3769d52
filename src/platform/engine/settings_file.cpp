/*
 * Turns the integer and float settings into a checksummed JSON text and back. Writing builds the
 * document by hand twice from the same sorted entries: a compact form that only feeds the CRC, and
 * an indented form that is returned. Reading parses the text, takes the checksum out, dumps the
 * rest compactly through nlohmann and compares CRCs before it looks at a single setting. The
 * hand-written compact form must therefore equal nlohmann's dump byte for byte, in key order,
 * escapes and spacing, or saved files would be refused on loading.
 */
#include "platform/engine/settings_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/compat.h"
#include "platform/engine/json_limits.h"

namespace engine {
namespace {

using nlohmann::json;

// Written into each document and demanded by parseSettings; raising it makes files with the old
// number unreadable unless the check there accepts them too.
constexpr int kFormat = 1;

// Table for the reflected CRC-32, one entry per byte value. Entry 128 shows the steps: seven plain
// shifts bring it to 1, and the eighth finds the low bit set and leaves 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = makeCrcTable();

// Fills the digits from the right, so leading zeros stay: 0x1F gives "0000001f".
std::string hex32(std::uint32_t v) {
  char text[8];
  for (int i = 7; i >= 0; --i, v >>= 4) text[i] = "0123456789abcdef"[v & 0xF];
  return std::string(text, 8);
}

// Takes exactly eight hex digits of either case. Since from_chars stops quietly at a bad
// character, the end check is what refuses "1234567g"; *v may already be written by then, so use
// it only on true.
bool parseHex32(std::string_view text, std::uint32_t* v) {
  if (text.size() != 8) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *v, 16);
  return ec == std::errc{} && end == text.data() + text.size();
}

// The checksummed text: the document without its checksum, compact. nlohmann keeps object keys
// sorted and escapes strings one way only, so a re-parsed file dumps to the same bytes.
std::string checksummedText(const json& body) {
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Standard CRC-32, with the register inverted at both ends: "123456789" gives 0xCBF43926 and empty
// input gives 0.
std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Checks for well-formed UTF-8; an empty key passes. Keys need this before serialiseSettings,
// which copies their bytes unchanged, because the JSON parser refuses ill-formed UTF-8.
bool isValidSettingsKey(std::string_view key) {
  std::size_t i = 0;
  while (i < key.size()) {
    auto b = static_cast<unsigned char>(key[i]);
    int extra;
    std::uint32_t cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07;
    } else {
      // A continuation byte with no lead, C0 or C1 (which could only start overlong forms), or F5
      // and up (past U+10FFFF).
      return false;
    }
    // The last byte needed is at i + extra, so a lone C3 at the end of the key fails here, before
    // the loop reads past it.
    if (i + static_cast<std::size_t>(extra) >= key.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(key[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// NaN is written with its bits, such as "nan:7fc00000", so that sign and payload survive a save
// and load.
std::string formatFloat(float value) {
  if (std::isnan(value)) return "nan:" + hex32(compat::bit_cast<std::uint32_t>(value));
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  auto [end, ec] = compat::toChars(text, text + sizeof text, value);
  return std::string(text, end);
}

// Reads what formatFloat and appendFloatText write. *value is left alone on failure.
bool parseFloat(std::string_view text, float* value) {
  if (text == "inf") {
    *value = std::numeric_limits<float>::infinity();
    return true;
  }
  if (text == "-inf") {
    *value = -std::numeric_limits<float>::infinity();
    return true;
  }
  if (text.starts_with("nan:")) {
    std::uint32_t bits;
    if (!parseHex32(text.substr(4), &bits)) return false;
    float v = compat::bit_cast<float>(bits);
    // The bits must really be a NaN: "nan:3f800000" would be 1.0 and is refused.
    if (!std::isnan(v)) return false;
    *value = v;
    return true;
  }
  float v;
  auto [end, ec] = compat::fromChars(text.data(), text.data() + text.size(), v);
  // The whole text must be one finite number; infinities and NaN count only in the spellings
  // handled above.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

namespace {

// A JSON string as nlohmann writes it without ensure_ascii: UTF-8 as it is, the two-character
// escapes, other control characters as \u00xx.
void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and pass for control
    // characters below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += "0123456789abcdef"[c >> 4];
          out += "0123456789abcdef"[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void appendInt(std::string& out, std::int32_t v) {
  char text[16];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  out.append(text, end);
}

// The same spelling as formatFloat, without a temporary string; change both together with
// parseFloat. Floats are stored as JSON strings because JSON has no infinity or NaN, and because a
// string keeps its exact text when the reader dumps it again.
void appendFloatText(std::string& out, float v) {
  char text[32];
  std::size_t n = 0;
  if (std::isnan(v)) {
    std::memcpy(text, "nan:", 4);
    std::uint32_t b = compat::bit_cast<std::uint32_t>(v);
    for (int i = 11; i >= 4; --i, b >>= 4) text[i] = "0123456789abcdef"[b & 0xF];
    n = 12;
  } else if (std::isinf(v)) {
    n = v > 0 ? 3 : 4;
    std::memcpy(text, v > 0 ? "inf" : "-inf", n);
  } else {
    const auto [end, ec] = compat::toChars(text, text + sizeof text, v);
    n = static_cast<std::size_t>(end - text);
  }
  appendQuoted(out, std::string_view(text, n));
}

// Room kept per thread (the writer's, and the main thread's for a save at quit), so that a save
// builds its text without the heap once the room has grown.
struct Scratch {
  // These point into the caller's SettingsValues and are valid only during one serialiseSettings
  // call; sortByKey clears them before the next use.
  std::vector<const std::pair<std::string, std::int32_t>*> ints;
  std::vector<const std::pair<std::string, float>*> floats;
  std::string compact;
};

// Sorts pointers, leaving the caller's list as it was. Keys must be unique within a list: a
// repeated one would be written twice, while the parsed object keeps one, and the checksums would
// differ.
template <class Pair>
void sortByKey(const std::vector<Pair>& from, std::vector<const Pair*>& to) {
  to.clear();
  for (const Pair& p : from) to.push_back(&p);
  std::sort(to.begin(), to.end(), [](const Pair* a, const Pair* b) { return a->first < b->first; });
}

// An object of the document: compact, or pretty at `depth` (two spaces a level). Keys sorted as
// nlohmann's object keeps them, so both forms match its dump byte for byte.
template <class Pair, class Append>
void appendObject(std::string& out, const std::vector<const Pair*>& entries, bool pretty,
                  Append appendValue) {
  if (entries.empty()) {
    out += "{}";
    return;
  }
  out += '{';
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ',';
    if (pretty) out += "\n    ";
    appendQuoted(out, entries[i]->first);
    out += pretty ? ": " : ":";
    appendValue(out, entries[i]->second);
  }
  out += pretty ? "\n  }" : "}";
}

}  // namespace

void serialiseSettings(const SettingsValues& values, std::string& out) {
  thread_local Scratch scratch;
  sortByKey(values.ints, scratch.ints);
  sortByKey(values.floats, scratch.floats);
  // Writes the members for both forms, so the checksum covers the same content as the file. The
  // order floats, format, ints is alphabetical, as nlohmann will dump them; a new member must go
  // in its sorted place.
  auto body = [&](std::string& to, bool pretty) {
    const char* gap = pretty ? ": " : ":";
    const char* next = pretty ? ",\n  " : ",";
    to += "\"floats\"";
    to += gap;
    appendObject(to, scratch.floats, pretty, appendFloatText);
    to += next;
    to += "\"format\"";
    to += gap;
    appendInt(to, kFormat);
    to += next;
    to += "\"ints\"";
    to += gap;
    appendObject(to, scratch.ints, pretty, appendInt);
  };
  std::string& compact = scratch.compact;
  compact.clear();
  compact += '{';
  body(compact, false);
  compact += '}';
  out.clear();
  out += "{\n  \"crc32\": \"";
  // With no settings, the checksummed text is {"floats":{},"format":1,"ints":{}}, braces included.
  std::uint32_t crc = crc32(compact);
  char hex[8];
  for (int i = 7; i >= 0; --i, crc >>= 4) hex[i] = "0123456789abcdef"[crc & 0xF];
  out.append(hex, 8);
  out += "\",\n  ";
  body(out, true);
  out += "\n}\n";
}

std::string serialiseSettings(const SettingsValues& values) {
  std::string out;
  serialiseSettings(values, out);
  return out;
}

// Checks run from the outside in: size, nesting, syntax, checksum, format, then each value. The
// first failure sets *error and returns false.
bool parseSettings(std::string_view text, SettingsValues* values, std::string* error) {
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return false;
  };
  if (text.empty()) return fail("the file is empty");
  // The checksum step walks the document recursively: bound it before anything parses.
  if (nestedDeeperThan(text))
    return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  json body;
  try {
    body = json::parse(text);
  } catch (const json::parse_error& e) {
    return fail("not valid JSON at byte " + std::to_string(e.byte) +
                (e.byte >= text.size() ? " (truncated)" : ""));
  } catch (const json::exception& e) {  // e.g. a number that overflows a double
    return fail(std::string("not usable JSON: ") + e.what());
  }
  if (!body.is_object()) return fail("not a JSON object");
  auto crcIt = body.find("crc32");
  std::uint32_t stored;
  if (crcIt == body.end() || !crcIt->is_string() ||
      !parseHex32(crcIt->get_ref<const std::string&>(), &stored))
    return fail("no crc32 checksum");
  // The writer's checksum doesn't cover itself, so it must go before the dump. Because the rest is
  // dumped afresh, different whitespace or member order in the file doesn't change the result.
  body.erase(crcIt);
  std::uint32_t actual = crc32(checksummedText(body));
  if (stored != actual)
    return fail("checksum mismatch (file says " + hex32(stored) + ", contents give " +
                hex32(actual) + ")");

  auto format = body.find("format");
  if (format == body.end() || !format->is_number_integer() ||
      format->get<std::int64_t>() != kFormat)
    return fail("unknown format (expected \"format\": " + std::to_string(kFormat) + ")");
  auto ints = body.find("ints");
  auto floats = body.find("floats");
  if (ints == body.end() || !ints->is_object()) return fail("\"ints\" is missing or not an object");
  if (floats == body.end() || !floats->is_object())
    return fail("\"floats\" is missing or not an object");

  // Collected here and moved out only at the end, so a bad entry leaves *values untouched.
  SettingsValues parsed;
  for (const auto& [key, v] : ints->items()) {
    // The parser stores non-negative integers as unsigned and negative ones as signed. The
    // unsigned case is compared as such, since 18446744073709551615 read as signed would pass for
    // -1. So 2147483648 is refused, -2147483648 fits, and 5.0 is no integer.
    bool fits = (v.is_number_unsigned() &&
                 v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
                (v.is_number_integer() && !v.is_number_unsigned() &&
                 v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                 v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
    if (!fits) return fail("ints." + key + " is not a 32-bit integer");
    parsed.ints.emplace_back(key, static_cast<std::int32_t>(v.get<std::int64_t>()));
  }
  for (const auto& [key, v] : floats->items()) {
    float f;
    if (!v.is_string() || !parseFloat(v.get_ref<const std::string&>(), &f))
      return fail("floats." + key + " is not a float");
    parsed.floats.emplace_back(key, f);
  }
  *values = std::move(parsed);
  return true;
}

}  // namespace engine
