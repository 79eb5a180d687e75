#include "gameplay/levels/PlainJson.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace levels {

namespace {

using Json = nlohmann::json;

// What a byte is to the reader, one look-up per byte of the text.
constexpr unsigned char kPlain = 1;  // taken as it stands inside a string
constexpr unsigned char kSpace = 2;  // skipped between tokens
constexpr auto kBytes = [] {
  std::array<unsigned char, 256> bytes{};
  for (int c = 0x20; c < 0x80; ++c) bytes[c] = kPlain;
  bytes['"'] = bytes['\\'] = 0;
  bytes[' '] |= kSpace;
  bytes['\n'] = bytes['\r'] = bytes['\t'] = kSpace;
  return bytes;
}();

// Recursive descent over the text, each value built in its place in the tree. Every "false"
// means "not for this reader", never a verdict on the text.
class Reader {
 public:
  Reader(std::string_view text, int maxNesting)
      : p_(text.data()), end_(text.data() + text.size()), depthLeft_(maxNesting) {}

  bool document(Json& out) {
    skipSpace();
    if (!value(out)) return false;
    skipSpace();
    return p_ == end_;
  }

 private:
  bool at(char c) const { return p_ != end_ && *p_ == c; }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  static bool is(char c, unsigned char kind) { return kBytes[static_cast<unsigned char>(c)] & kind; }

  void skipSpace() {
    while (p_ != end_ && is(*p_, kSpace)) ++p_;
  }

  bool value(Json& out) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out);
      case '[': return array(out);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = Json(std::move(s));
        return true;
      }
      case 't': return literal("true", Json(true), out);
      case 'f': return literal("false", Json(false), out);
      case 'n': return literal("null", Json(nullptr), out);
      default: return number(out);
    }
  }

  bool literal(std::string_view word, Json v, Json& out) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    out = std::move(v);
    return true;
  }

  bool object(Json& out) {
    out = Json(Json::value_t::object);
    auto& members = *out.get_ptr<Json::object_t*>();
    return container('}', [&] {
      if (!at('"')) return false;
      std::string key;
      if (!string(key)) return false;
      skipSpace();
      if (!at(':')) return false;
      ++p_;
      skipSpace();
      auto [member, fresh] = members.emplace(std::move(key), nullptr);
      return fresh && value(member->second);
    });
  }

  // Elements gather on a stack shared by every array, so each array is allocated once at
  // its final size.
  bool array(Json& out) {
    out = Json(Json::value_t::array);
    const size_t first = stack_.size();
    const bool read = container(']', [&] {
      Json element;
      if (!value(element)) return false;
      stack_.push_back(std::move(element));
      return true;
    });
    if (!read) return false;
    out.get_ptr<Json::array_t*>()->assign(std::make_move_iterator(stack_.begin() + static_cast<std::ptrdiff_t>(first)),
                                          std::make_move_iterator(stack_.end()));
    stack_.resize(first);
    return true;
  }

  // An object's or array's elements, comma-separated, up to `close`.
  template <typename Element>
  bool container(char close, Element element) {
    if (--depthLeft_ < 0) return false;
    ++p_;
    skipSpace();
    if (!at(close)) {
      for (;;) {
        if (!element()) return false;
        skipSpace();
        if (!at(',')) break;
        ++p_;
        skipSpace();
      }
      if (!at(close)) return false;
    }
    ++p_;
    ++depthLeft_;
    return true;
  }

  // Plain characters are taken in runs; the short escapes are decoded, \u ones left to the
  // full reader.
  bool string(std::string& out) {
    ++p_;
    const char* run = p_;
    while (p_ != end_) {
      if (is(*p_, kPlain)) {
        ++p_;
        continue;
      }
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c == '\\') {
        out.append(run, p_);
        if (!escape(out)) return false;
        run = p_;
      } else if (c < 0x20 || !utf8()) {  // a control character, or bytes of 0x80 and above
        return false;
      }
    }
    return false;
  }

  bool escape(std::string& out) {
    if (end_ - p_ < 2) return false;
    char c;
    switch (p_[1]) {
      case '"': c = '"'; break;
      case '\\': c = '\\'; break;
      case '/': c = '/'; break;
      case 'b': c = '\b'; break;
      case 'f': c = '\f'; break;
      case 'n': c = '\n'; break;
      case 'r': c = '\r'; break;
      case 't': c = '\t'; break;
      default: return false;
    }
    out += c;
    p_ += 2;
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes, as the full reader accepts them.
  bool utf8() {
    const auto* s = reinterpret_cast<const unsigned char*>(p_);
    const size_t left = static_cast<size_t>(end_ - p_);
    auto follows = [&](size_t i, unsigned char lo, unsigned char hi) { return i < left && s[i] >= lo && s[i] <= hi; };
    const unsigned char c = s[0];
    size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF) n = follows(1, 0x80, 0xBF) ? 2 : 0;
    else if (c == 0xE0) n = follows(1, 0xA0, 0xBF) && follows(2, 0x80, 0xBF) ? 3 : 0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = follows(1, 0x80, 0xBF) && follows(2, 0x80, 0xBF) ? 3 : 0;
    else if (c == 0xED) n = follows(1, 0x80, 0x9F) && follows(2, 0x80, 0xBF) ? 3 : 0;
    else if (c == 0xF0) n = follows(1, 0x90, 0xBF) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    else if (c >= 0xF1 && c <= 0xF3) n = follows(1, 0x80, 0xBF) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    else if (c == 0xF4) n = follows(1, 0x80, 0x8F) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    p_ += n;
    return n != 0;
  }

  bool digits() {
    if (p_ == end_ || !digit(*p_)) return false;
    while (p_ != end_ && digit(*p_)) ++p_;
    return true;
  }

  // As the full reader types them: whole numbers signed when negative, unsigned otherwise,
  // anything with a fraction or an exponent a double. Whole numbers beyond 64 bits and
  // doubles beyond their range (or below it) are left to the full reader.
  bool number(Json& out) {
    const char* start = p_;
    if (at('-')) ++p_;
    if (at('0')) ++p_;
    else if (!digits()) return false;
    bool whole = true;
    if (at('.')) {
      whole = false;
      ++p_;
      if (!digits()) return false;
    }
    if (at('e') || at('E')) {
      whole = false;
      ++p_;
      if (at('+') || at('-')) ++p_;
      if (!digits()) return false;
    }
    if (whole && *start == '-') return parsed<std::int64_t>(start, out);
    if (whole) return parsed<std::uint64_t>(start, out);
    if (auto v = exactDecimal(start, p_)) {
      out = Json(*v);
      return true;
    }
    return parsed<double>(start, out);
  }

  // Clinger's fast path: a mantissa of at most 53 bits and an exact power of ten make one
  // correctly rounded operation, the very double a full conversion finds. Most authored
  // numbers ("0.72", "-3.545") take it.
  static std::optional<double> exactDecimal(const char* s, const char* end) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxScale = 22;
    constexpr int kMaxDigits = 19;  // fits 64 bits
    const bool negative = *s == '-';
    if (negative) ++s;
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    auto take = [&](char c) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      return ++digits <= kMaxDigits;
    };
    for (; s != end && digit(*s); ++s)
      if (!take(*s)) return std::nullopt;
    if (s != end && *s == '.')
      for (++s; s != end && digit(*s); ++s, --scale)
        if (!take(*s)) return std::nullopt;
    if (s != end) {
      ++s;  // the exponent's 'e'
      const bool down = *s == '-';
      if (*s == '-' || *s == '+') ++s;
      int exponent = 0;
      for (; s != end; ++s) {
        if (exponent > 1000) return std::nullopt;
        exponent = exponent * 10 + (*s - '0');
      }
      scale += down ? -exponent : exponent;
    }
    if (mantissa > (std::uint64_t{1} << 53) || scale < -kMaxScale || scale > kMaxScale) return std::nullopt;
    double v = static_cast<double>(mantissa);
    v = scale < 0 ? v / kPowers[-scale] : v * kPowers[scale];
    return negative ? -v : v;
  }

  template <typename Number>
  bool parsed(const char* start, Json& out) {
    Number v{};
    const auto [end, error] = std::from_chars(start, p_, v);
    if (error != std::errc() || end != p_) return false;
    out = Json(v);
    return true;
  }

  const char* p_;
  const char* end_;
  int depthLeft_;
  std::vector<Json> stack_;
};

}  // namespace

std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxNesting) {
  std::optional<Json> doc(std::in_place);
  if (!Reader(text, maxNesting).document(*doc)) doc.reset();
  return doc;
}

}  // namespace levels
