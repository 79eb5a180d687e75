/*
 * Converts JSON values to engine values and reads the members of one JSON object with fallbacks.
 * Constructing a reader checks that the node is an object and reports its unknown keys; the typed
 * getters then find a member, convert it through toValue and report a mismatch under the member's
 * JSON pointer. Nothing here throws for a mistyped value: the problem goes to the source's list
 * and reading goes on, so one pass can collect several problems. The reader keeps references to
 * its source and node, so both must outlive it.
 */
#include "gameplay/levels/DocumentValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace levels {

using eng::Value;
using eng::ValueType;

namespace {

// A number that a float holds: 1e39 is finite as a double but would be inf as a float.
std::optional<float> asFloat(const Json& j) {
  double d;
  switch (j.type()) {
    case Json::value_t::number_float: d = j.get_ref<const Json::number_float_t&>(); break;
    case Json::value_t::number_unsigned: d = static_cast<double>(j.get_ref<const Json::number_unsigned_t&>()); break;
    case Json::value_t::number_integer: d = static_cast<double>(j.get_ref<const Json::number_integer_t&>()); break;
    default: return std::nullopt;
  }
  // Checked before the cast, since converting a double outside the float range is undefined. NaN
  // passes the magnitude comparison, so isfinite is what refuses it.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

// Up to four numbers (a colour's), held in place: every position, rotation and scale of a
// document is read through here.
struct Numbers {
  float at[4] = {};
  size_t count = 0;
  float operator[](size_t i) const { return at[i]; }
  size_t size() const { return count; }
};

std::optional<Numbers> numbers(const Json& j, size_t minCount, size_t maxCount) {
  // The last test guards the four places of Numbers whatever maxCount a caller passes.
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount || j.size() > 4) return std::nullopt;
  Numbers out;
  for (const Json& e : j.get_ref<const Json::array_t&>()) {
    const auto v = asFloat(e);
    if (!v) return std::nullopt;
    out.at[out.count++] = *v;
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<eng::Color> hexColour(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  float channel[4] = {1, 1, 1, 1};
  // Both accepted lengths are odd, so s[i + 1] is always inside the string. "#ff8000" gives
  // 255/255 = 1, 128/255 = about 0.502 and 0, and alpha keeps its initial 1; nine characters fill
  // alpha too.
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return eng::Color{channel[0], channel[1], channel[2], channel[3]};
}

std::optional<eng::Color> colour(const Json& j) {
  if (j.is_string()) return hexColour(j.get<std::string>());
  auto n = numbers(j, 3, 4);
  if (!n) return std::nullopt;
  // Array channels outside 0 to 1 are refused, not clamped: [255, 0, 0] is no colour.
  for (size_t i = 0; i < n->size(); ++i)
    if ((*n)[i] < 0 || (*n)[i] > 1) return std::nullopt;
  return eng::Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f};
}

}  // namespace

std::string describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    // 1.0 is stored as a float as well, so it is described this way and refused where an Int is
    // wanted.
    case Json::value_t::number_float: return "a number with a fraction";
    case Json::value_t::array: return "an array of " + std::to_string(j.size());
    case Json::value_t::object: return "an object";
    default: return "an unusable value";
  }
}

std::optional<Value> toValue(const Json& j, ValueType type, ValueType element, std::string& why) {
  auto refuse = [&](const std::string& wanted) -> std::optional<Value> {
    why = "expected " + wanted + ", got " + describe(j);
    return std::nullopt;
  };
  switch (type) {
    case ValueType::Bool:
      if (j.is_boolean()) return Value(j.get<bool>());
      return refuse("true or false");
    case ValueType::Int:
      // This test must come first, because is_number_integer() is also true for unsigned values.
      // 2147483647 is accepted and 2147483648 refused.
      if (j.is_number_unsigned()) {
        // Read as unsigned: 2^63 and above would wrap to negative numbers as signed.
        const auto v = j.get<uint64_t>();
        if (v <= INT32_MAX) return Value(static_cast<int>(v));
        return refuse("a whole number that fits 32 bits");
      }
      if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<int>(v));
        return refuse("a whole number that fits 32 bits");
      }
      return refuse("a whole number");
    case ValueType::Float:
      if (auto f = asFloat(j)) return Value(*f);
      // asFloat fails both for non-numbers and for numbers too large; this tells the two apart so
      // the message names the real reason.
      if (j.is_number()) return refuse("a number within the float range (about 3.4e38)");
      return refuse("a number");
    case ValueType::String:
      if (j.is_string()) return Value(j.get<std::string>());
      return refuse("a string");
    case ValueType::Vec2:
      if (auto n = numbers(j, 2, 2)) return Value(eng::Vec2{(*n)[0], (*n)[1]});
      return refuse("[x, y]");
    case ValueType::Vec3:
      if (auto n = numbers(j, 3, 3)) return Value(eng::Vec3{(*n)[0], (*n)[1], (*n)[2]});
      return refuse("[x, y, z]");
    case ValueType::Color:
      if (auto c = colour(j)) return Value(*c);
      return refuse("a colour: [r, g, b] or [r, g, b, a] from 0 to 1, or \"#rrggbb\"");
    case ValueType::List: {
      if (!j.is_array()) return refuse("an array");
      eng::ValueList list;
      for (size_t i = 0; i < j.size(); ++i) {
        std::string inner;
        // The first bad element ends the list, counted from 0: [1, "a"] read as Int gives "element
        // 1: expected a whole number, got a string". Elements are converted with None as their own
        // element type, so a list inside a list passes only when it is empty.
        auto v = toValue(j[i], element, ValueType::None, inner);
        if (!v) {
          why = "element " + std::to_string(i) + ": " + inner;
          return std::nullopt;
        }
        list.push_back(std::move(*v));
      }
      return Value(std::move(list));
    }
    default:
      why = std::string("a field of type ") + eng::valueTypeName(type) + " cannot be written in a document";
      return std::nullopt;
  }
}

// --- ObjectReader --------------------------------------------------------------------------

// The known keys are looked at where they stand: a reader is made for every object of every
// document, and copying its list of keys each time was a good part of a level's load.
ObjectReader::ObjectReader(const Source& source, const Json& node, std::string path,
                           std::initializer_list<std::string_view> known)
    : source_(source), node_(node), path_(std::move(path)) {
  reportUnknownKeys(known);
}

ObjectReader::ObjectReader(const Source& source, const Json& node, std::string path,
                           const std::vector<std::string>& known)
    : source_(source), node_(node), path_(std::move(path)) {
  reportUnknownKeys(known);
}

ObjectReader::ObjectReader(const Source& source, const Json& node, const std::string& arrayPath, size_t index,
                           std::initializer_list<std::string_view> known)
    : source_(source), node_(node), arrayPath_(&arrayPath), index_(index) {
  reportUnknownKeys(known);
}

// Builds an array element's path on the first request and keeps it. Clearing arrayPath_ marks the
// path as built, so it must happen after childPath has used it.
const std::string& ObjectReader::path() const {
  if (arrayPath_) {
    path_ = childPath(*arrayPath_, index_);
    arrayPath_ = nullptr;
  }
  return path_;
}

// Does two jobs in one walk: it reports keys outside the known ones and fills members_ for get().
// For a node that is not an object it reports that once and leaves the list empty; get() and
// require() then stay silent.
template <typename Keys>
void ObjectReader::reportUnknownKeys(const Keys& known) {
  if (!node_.is_object()) {
    source_.report(path(), "expected an object, got " + describe(node_));
    return;
  }
  const auto& members = node_.get_ref<const Json::object_t&>();
  // Decided before the loop so that members_ is never overrun: 16 members are listed, while with
  // 17 none are and get() searches the object itself.
  listed_ = members.size() <= kListedMembers;
  for (const auto& [key, value] : members) {
    // The entry views the key and points at the value inside the node, so the node must not be
    // changed while the reader is in use. Unknown keys are listed too.
    if (listed_) members_[memberCount_++] = {key, &value};
    bool ok = false;
    for (auto k = known.begin(); k != known.end() && !ok; ++k) ok = key == *k;
    if (!ok) {
      std::string list;
      for (const auto& k : known) {
        if (!list.empty()) list += ", ";
        list += k;
      }
      source_.report(childPath(path(), key), "unknown key '" + key + "' (known: " + list + ")");
    }
  }
}

// A member whose value is JSON null is still found, so has() is true for it and a typed getter
// reports a mismatch.
const Json* ObjectReader::get(std::string_view key) const {
  if (!isObject()) return nullptr;
  if (listed_) {
    for (size_t i = 0; i < memberCount_; ++i)
      if (members_[i].key == key) return members_[i].value;
    return nullptr;
  }
  return memberOf(node_, key);
}

const Json* memberOf(const Json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  const auto& members = node.get_ref<const Json::object_t&>();
  // The object's comparator is transparent, so the view is compared directly, with no temporary
  // string made for the key.
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

// An absent key gives the fallback silently, a mistyped one gives it with a report. T must be the
// C++ type that toValue stores for `type`, as the result is dereferenced unchecked at the end; the
// getters below keep the two paired.
template <typename T>
T ObjectReader::read(std::string_view key, ValueType type, T fallback) const {
  const Json* j = get(key);
  if (!j) return fallback;
  std::string why;
  auto v = toValue(*j, type, ValueType::None, why);
  if (!v) {
    source_.report(pathOf(key), why);
    return fallback;
  }
  return *v->as<T>();
}

float ObjectReader::number(std::string_view key, float fallback) const { return read<float>(key, ValueType::Float, fallback); }
int ObjectReader::integer(std::string_view key, int fallback) const { return read<int>(key, ValueType::Int, fallback); }
bool ObjectReader::flag(std::string_view key, bool fallback) const { return read<bool>(key, ValueType::Bool, fallback); }
// A string is taken as it stands; anything else goes the common way, to be reported.
std::string ObjectReader::text(std::string_view key, const std::string& fallback) const {
  if (const Json* j = get(key); j && j->is_string()) return j->get_ref<const std::string&>();
  return read<std::string>(key, ValueType::String, fallback);
}
eng::Vec2 ObjectReader::vec2(std::string_view key, eng::Vec2 fallback) const {
  return read<eng::Vec2>(key, ValueType::Vec2, fallback);
}
eng::Vec3 ObjectReader::vec3(std::string_view key, eng::Vec3 fallback) const {
  return read<eng::Vec3>(key, ValueType::Vec3, fallback);
}
eng::Color ObjectReader::color(std::string_view key, eng::Color fallback) const {
  return read<eng::Color>(key, ValueType::Color, fallback);
}

// Checks presence only; a wrong type is reported when the key is read. A node that is not an
// object returns false without a second report, since construction already made one.
bool ObjectReader::require(std::string_view key) const {
  if (!isObject()) return false;
  if (has(key)) return true;
  source_.report(path(), "missing required key '" + std::string(key) + "'");
  return false;
}

}  // namespace levels
