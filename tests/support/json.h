/*
 * JsonReader is a recursive-descent parser over a string view and one byte offset. parse reads one
 * value and then rejects anything but white space after it. value chooses by the first byte
 * between object, array, string, number and the three words. Each of these moves the offset past
 * what it reads, and value also skips the white space on both sides. The result is a tree of
 * JsonValue. Any error throws std::runtime_error with the byte offset reached.
 */
#pragma once
// A strict JSON reader for the tests that read the program's JSON output
// back: the whole grammar of RFC 8259 and nothing beyond it (no trailing
// commas, no bare control characters, no invalid UTF-8, no text after the
// value). Numbers are kept as they were written, so that a test can compare
// them with the plain output's text. Header only.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// kind tells which field is filled: text for NUMBER and STRING, boolean for BOOLEAN, items for
// ARRAY, members for OBJECT. The others keep their defaults.
struct JsonValue {
  enum class Kind { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };
  Kind kind = Kind::NUL;
  bool boolean = false;
  std::string text;  // NUMBER: as written; STRING: the decoded UTF-8
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in document order

  /// The member named `key`; throws when there is none.
  const JsonValue& at(const std::string& key) const {
    // Duplicate names are kept in members; a linear search returns the first of them.
    for (const auto& [name, value] : members) {
      if (name == key) return value;
    }
    throw std::runtime_error("no member " + key);
  }

  /// The member names, in order.
  std::vector<std::string> keys() const {
    std::vector<std::string> names;
    for (const auto& member : members) names.push_back(member.first);
    return names;
  }
};

class JsonReader {
 public:
  /// The value of a whole document; throws std::runtime_error, saying where,
  /// when the text is not valid JSON.
  static JsonValue parse(std::string_view text) {
    JsonReader reader(text);
    JsonValue value = reader.value();
    reader.skip_space();
    // Whatever remains is not white space: "1 2" fails at byte 2.
    if (reader.at_ < text.size()) reader.fail("text after the value");
    return value;
  }

 private:
  explicit JsonReader(std::string_view text) : text_(text) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("invalid JSON at byte " + std::to_string(at_) + ": " + what);
  }

  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++at_;
  }

  void skip_space() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') ++at_;
  }

  // substr stops at the end of the text, so a shorter rest compares unequal and nothing is taken.
  bool take_word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue value() {
    skip_space();
    JsonValue result;
    const char c = peek();
    if (c == '{') {
      object(result);
    } else if (c == '[') {
      array(result);
    } else if (c == '"') {
      result.kind = JsonValue::Kind::STRING;
      result.text = string();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      result.kind = JsonValue::Kind::NUMBER;
      result.text = number();
    } else if (take_word("true")) {
      result.kind = JsonValue::Kind::BOOLEAN;
      result.boolean = true;
    } else if (take_word("false")) {
      result.kind = JsonValue::Kind::BOOLEAN;
    } else if (!take_word("null")) {
      fail("no value");
    }
    skip_space();
    return result;
  }

  void object(JsonValue& result) {
    result.kind = JsonValue::Kind::OBJECT;
    expect('{');
    skip_space();
    // Only an empty object closes here: "{,}" fails at "a member name".
    if (peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      skip_space();
      if (peek() != '"') fail("a member name");
      std::string name = string();
      skip_space();
      expect(':');
      result.members.emplace_back(std::move(name), value());
      // value() has already skipped white space, so the closing brace or the comma is at the
      // reader. A trailing comma, as in {"a":1,}, loops back and fails at "a member name".
      if (peek() == '}') break;
      expect(',');
    }
    ++at_;
  }

  void array(JsonValue& result) {
    result.kind = JsonValue::Kind::ARRAY;
    expect('[');
    skip_space();
    // "[1,]" reaches value() at the ']' and fails with "no value".
    if (peek() == ']') {
      ++at_;
      return;
    }
    for (;;) {
      result.items.push_back(value());
      if (peek() == ']') break;
      expect(',');
    }
    ++at_;
  }

  bool digit() const { return peek() >= '0' && peek() <= '9'; }

  // A leading 0 ends the integer part: "01" returns "0", and the caller then fails at the '1'.
  std::string number() {
    const size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (digit()) {
      while (digit()) ++at_;
    } else {
      fail("digits");
    }
    if (peek() == '.') {
      ++at_;
      // "1." and "1e" fail here; ".5" never reaches number, since value rejects it.
      if (!digit()) fail("digits after the point");
      while (digit()) ++at_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digit()) fail("exponent digits");
      while (digit()) ++at_;
    }
    // The exact slice is kept: "-0.50e+3" stays "-0.50e+3".
    return std::string(text_.substr(start, at_ - start));
  }

  // Exactly four digits, either case: "00e9" gives 0xE9 (233). It fails at the first byte that is
  // not hexadecimal, the end of the text included.
  uint32_t hex4() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek();
      uint32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        fail("four hexadecimal digits");
      }
      value = value * 16 + digit;
      ++at_;
    }
    return value;
  }

  // Code points as UTF-8: 0xE9 becomes C3 A9. escaped_code_point gives at most 0x10FFFF, so the
  // four-byte branch covers the rest.
  static void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  uint32_t escaped_code_point() {
    const uint32_t first = hex4();
    if (first >= 0xDC00 && first <= 0xDFFF) fail("a lone low surrogate");
    if (first < 0xD800 || first > 0xDBFF) return first;
    if (!take_word("\\u")) fail("a high surrogate without its low one");
    const uint32_t second = hex4();
    if (second < 0xDC00 || second > 0xDFFF) fail("a high surrogate without its low one");
    // A pair joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  /// Bytes of the well-formed UTF-8 sequence at the reader, or 0.
  size_t utf8_length() const {
    const auto lead = static_cast<unsigned char>(peek());
    size_t length = 0;
    uint32_t value = 0;
    // C0 and C1 could only start overlong forms, F5 and above lie past U+10FFFF, and continuation
    // bytes cannot lead; all of these give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07u;
    } else {
      return 0;
    }
    // A sequence cut off by the end of the text gives 0.
    if (at_ + length > text_.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text_[at_ + k]);
      if ((next & 0xC0u) != 0x80u) return 0;
      value = (value << 6) | (next & 0x3Fu);
    }
    const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Overlong forms and surrogates give 0: E0 80 80 decodes to 0, below 0x800, and ED A0 80
    // decodes to 0xD800.
    if (value < smallest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    return length;
  }

  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (at_ >= text_.size()) fail("an unterminated string");
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') break;
      // Raw tab and newline count too: inside a string they must be written as escapes.
      if (c < 0x20) fail("a control character in a string");
      if (c == '\\') {
        ++at_;
        const char e = peek();
        // The offset moves past the escape letter even at the end of the text. The default case
        // moves back, so the error names the letter's position.
        ++at_;
        switch (e) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': append_utf8(out, escaped_code_point()); break;
          default: --at_; fail("an unknown escape");
        }
        continue;
      }
      if (c < 0x80) {
        out += static_cast<char>(c);
        ++at_;
        continue;
      }
      const size_t length = utf8_length();
      if (length == 0) fail("invalid UTF-8 in a string");
      // Valid multibyte sequences are copied as they are, not decoded and encoded again.
      out.append(text_.substr(at_, length));
      at_ += length;
    }
    ++at_;
    return out;
  }

  // Only a view: the text must stay alive while parse runs. The values it returns own copies of
  // their strings.
  std::string_view text_;
  size_t at_ = 0;
};
