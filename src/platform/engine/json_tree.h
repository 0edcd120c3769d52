#pragma once
// A JSON document read into one flat array of nodes in document order, its texts pointing into
// the document's own copy of the source: a scene file becomes a few allocations instead of one
// per value. Strict JSON (RFC 8259, UTF-8 checked); a key twice in one object is refused.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonNode {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  // A number written without fraction or exponent that fits in 64 bits.
  bool isIntegral() const { return kind_ == Kind::Number && integral_; }

  bool boolean() const { return integer_ != 0; }
  double number() const { return number_; }
  std::int64_t integer() const { return integer_; }
  std::string_view text() const { return text_; }
  std::string str() const { return std::string(text_); }
  // The member's name when this node sits in an object.
  std::string_view key() const { return key_; }
  // Elements of an array or members of an object.
  std::uint32_t size() const { return count_; }

  // The member named `name`, or nullptr.
  const JsonNode* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  // The i-th element or member; i < size().
  const JsonNode& at(std::uint32_t i) const;
  // A number as JSON writes it (shortest form that reads back the same).
  std::string numberText() const;

  class Iterator {
   public:
    explicit Iterator(const JsonNode* at) : at_(at) {}
    const JsonNode& operator*() const { return *at_; }
    const JsonNode* operator->() const { return at_; }
    Iterator& operator++() {
      at_ += at_->span_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const JsonNode* at_;
  };
  // Children of an array or object (none for other kinds).
  Iterator begin() const { return Iterator(this + 1); }
  Iterator end() const { return Iterator(this + span_); }

 private:
  friend class JsonTree;
  friend class JsonParser;
  std::string_view key_;
  std::string_view text_;
  double number_ = 0;
  std::int64_t integer_ = 0;
  std::uint32_t span_ = 1;  // this node and everything under it
  std::uint32_t count_ = 0;
  Kind kind_ = Kind::Null;
  bool integral_ = false;
};

class JsonTree {
 public:
  // Null with `error` ("at byte N: what", N counting from 1) when `text` is not one JSON value,
  // or nests arrays and objects deeper than `maxDepth`; `*tooDeep` tells the latter apart.
  static std::unique_ptr<const JsonTree> parse(std::string text, int maxDepth, std::string* error,
                                               bool* tooDeep = nullptr);

  const JsonNode& root() const { return nodes_.front(); }
  const std::string& source() const { return text_; }

  JsonTree(const JsonTree&) = delete;
  JsonTree& operator=(const JsonTree&) = delete;

 private:
  friend class JsonParser;
  JsonTree() = default;
  std::string text_;
  std::vector<JsonNode> nodes_;
  std::deque<std::string> unescaped_;  // texts with escapes; a deque never moves them
};

}  // namespace engine
