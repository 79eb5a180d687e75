#include "Mutations.h"

#include <functional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace harness {

namespace {

using Json = nlohmann::json;

// Stand-ins put into the tree and replaced in the text, for what a JSON tree cannot hold.
const std::string kNonFinite = "@@fuzz-non-finite@@";
const std::string kDeep = "@@fuzz-deep@@";
const std::string kTwiceKey = "@@fuzz-twice@@";

// An index from 0 to n - 1. The distribution's bounds are inclusive and unsigned, so n = 0 would
// wrap around to a huge range; it gives 0 instead and draws nothing. A seed repeats these picks
// only with the same standard library, since the distribution's algorithm is left to the
// implementation.
size_t below(Rng& rng, size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; }

// The size comes from the array type, so a list can grow without a count to update. The result
// refers into the list and must be used while that list lives.
template <typename T, size_t N>
const T& pick(Rng& rng, const T (&list)[N]) {
  return list[below(rng, N)];
}

// Parents come before their children, and the root is the first entry. Only values are gathered,
// not object keys. The pointers go stale once the tree changes shape, which is why each mutation
// gathers them anew.
void collect(Json& j, std::vector<Json*>& all) {
  all.push_back(&j);
  if (j.is_structured())
    for (auto& e : j) collect(e, all);
}

std::vector<Json*> nodes(Json& root, const std::function<bool(const Json&)>& want) {
  std::vector<Json*> all, out;
  collect(root, all);
  for (Json* j : all)
    if (want(*j)) out.push_back(j);
  return out;
}

// Each matching node is equally likely, whatever its depth; null when none matches. The root is a
// candidate too, so a mutation can replace the whole document.
Json* anyNode(Json& root, Rng& rng, const std::function<bool(const Json&)>& want) {
  auto list = nodes(root, want);
  return list.empty() ? nullptr : list[below(rng, list.size())];
}

// All of these are finite as doubles, so dump can write them. 3.5e38 is already too large for a
// float, and 2147483648 is one more than a 32-bit signed int holds.
const double kNumbers[] = {1e39,  -1e39, 3.5e38,         1.7e308, -1.7e308, 2147483648.0, -2147483649.0,
                           0,     -1,    -0.0,           1e-45,   1e-300,   4294967296.0, 65,
                           -1000, 1e6,   123456789012.0, 0.5};

// One mutation on the tree; false when the tree has nothing it applies to.
bool mutateTree(Json& root, Rng& rng, std::string& name) {
  // Ten cases and the default share the eleven draws, so a new case needs a higher bound here or
  // it is never reached. `name` is set even when false is returned; the caller adds it only on
  // true.
  switch (below(rng, 11)) {
    case 0: {
      name = "delete-key";
      Json* o = anyNode(root, rng, [](const Json& j) { return j.is_object() && !j.empty(); });
      if (!o) return false;
      auto it = o->begin();
      // The predicate ruled out empty objects, so the offset stays below size() and the iterator
      // never reaches the end.
      std::advance(it, static_cast<long>(below(rng, o->size())));
      o->erase(it.key());
      return true;
    }
    case 1: {
      name = "change-type";
      // The predicate accepts everything and the root is always gathered, so no null check is
      // needed. The new value is drawn without looking at the old one: a string may become another
      // string.
      Json* j = anyNode(root, rng, [](const Json&) { return true; });
      const Json others[] = {"text", 7, 2.5, true, nullptr, Json::array(), Json::object(), Json::array({1, 2, 3})};
      *j = pick(rng, others);
      return true;
    }
    case 2: {
      name = "extreme-number";
      Json* j = anyNode(root, rng, [](const Json& v) { return v.is_number(); });
      if (!j) return false;
      const double d = pick(rng, kNumbers);
      if (d == static_cast<double>(static_cast<long long>(d)) && d > -1e18 && d < 1e18) *j = static_cast<long long>(d);
      else *j = d;
      return true;
    }
    case 3: {
      name = "huge-integer";
      Json* j = anyNode(root, rng, [](const Json& v) { return v.is_number(); });
      if (!j) return false;
      // Kept as integers, because a double would round 9223372036854775807 up to the next value.
      // The last entry is a subtraction since 9223372036854775808 does not fit a long long
      // literal.
      const Json huge[] = {9223372036854775807LL, static_cast<unsigned long long>(9223372036854775808ULL),
                           18446744073709551615ULL, -9223372036854775807LL - 1};
      *j = pick(rng, huge);
      return true;
    }
    case 4: {
      name = "negate";
      // The value passes through double, so the integer 7 is written as -7.0 and integers beyond
      // 2^53 may lose their low digits.
      Json* j = anyNode(root, rng, [](const Json& v) { return v.is_number(); });
      if (!j) return false;
      *j = -j->get<double>();
      return true;
    }
    case 5: {
      name = "non-finite";
      // The library dumps an infinite or NaN double as null, so a string holds the place until
      // realise writes the token.
      Json* j = anyNode(root, rng, [](const Json& v) { return v.is_number(); });
      if (!j) return false;
      *j = kNonFinite;
      return true;
    }
    case 6: {
      // Only a marker goes into the tree: real nesting of this depth would make collect and dump
      // recurse once per level.
      name = "deep-nesting";
      *anyNode(root, rng, [](const Json&) { return true; }) = kDeep;
      return true;
    }
    case 7: {
      name = "empty-array";
      Json* a = anyNode(root, rng, [](const Json& j) { return j.is_array() && !j.empty(); });
      if (!a) return false;
      *a = Json::array();
      return true;
    }
    case 8: {
      name = "doubled-array";
      Json* a = anyNode(root, rng, [](const Json& j) { return j.is_array() && !j.empty(); });
      if (!a) return false;
      // The loop needs its own copy, as push_back on the array being walked would invalidate the
      // iterators and never let the walk end. [1, 2] becomes [1, 2, 1, 2].
      const Json copy = *a;
      for (const Json& e : copy) a->push_back(e);
      return true;
    }
    case 9: {
      name = "long-string";
      Json* s = anyNode(root, rng, [](const Json& j) { return j.is_string(); });
      if (!s) return false;
      // The length is that of the value in the tree. dump escapes quotes and backslashes, so 4096
      // quotes take 8192 characters in the text.
      const size_t lengths[] = {4096, 100000, 1000000};
      *s = std::string(pick(rng, lengths), "ab/~\"\\.x"[below(rng, 8)]);
      return true;
    }
    default: {
      name = "key-twice";
      Json* o = anyNode(root, rng, [](const Json& j) { return j.is_object() && !j.empty(); });
      if (!o) return false;
      // A tree object holds a key once, so the copy goes in under a prefixed key that realise
      // later strips: {"a":1} gains "@@fuzz-twice@@a":1 and ends as two "a" keys. The object is
      // map-based, so the insertion leaves `it` valid.
      auto it = o->begin();
      std::advance(it, static_cast<long>(below(rng, o->size())));
      (*o)[kTwiceKey + it.key()] = it.value();
      return true;
    }
  }
}

// `to` runs once per occurrence, so each one gets its own draw. The search resumes after the
// inserted text, which is therefore never scanned again.
void replaceAll(std::string& text, const std::string& from, const std::function<std::string()>& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    const std::string with = to();
    text.replace(at, from.size(), with);
    at += with.size();
  }
}

// The stand-ins become what they stand for.
std::string realise(std::string text, Rng& rng) {
  // The quotes are part of the match, so the string becomes a bare token:
  // {"x":"@@fuzz-non-finite@@"} may turn into {"x":NaN}.
  replaceAll(text, "\"" + kNonFinite + "\"", [&] {
    const char* tokens[] = {"1e400", "-1e400", "NaN", "Infinity", "-Infinity", "1e99999"};
    return std::string(pick(rng, tokens));
  });
  replaceAll(text, "\"" + kDeep + "\"", [&] {
    const size_t depths[] = {65, 300, 10000, 100000};
    const size_t d = pick(rng, depths);
    // Either nested arrays or nested objects around a 1. A depth of 65 gives 130 characters of
    // brackets, or 65 * 5 + 1 + 65 = 391 characters of objects.
    return below(rng, 2) ? std::string(d, '[') + std::string(d, ']') : [&] {
      std::string s;
      for (size_t i = 0; i < d; ++i) s += "{\"a\":";
      return s + "1" + std::string(d, '}');
    }();
  });
  // Only the opening quote is matched, because the original key follows the prefix.
  replaceAll(text, "\"" + kTwiceKey, [] { return std::string("\""); });
  return text;
}

std::string mutateText(std::string text, Rng& rng, std::string& name) {
  switch (below(rng, 3)) {
    case 0:
      name = "truncate";
      // The new length runs from 0 to the full size, so the text may end up empty or unchanged.
      text.resize(below(rng, text.size() + 1));
      break;
    case 1: {
      name = "byte-flip";
      const size_t flips = 1 + below(rng, 8);
      // Each flip inverts one bit of one byte. Bytes are drawn independently, so two flips can hit
      // the same bit and cancel out. An empty text has no byte to index and is left as it is.
      for (size_t i = 0; i < flips && !text.empty(); ++i) text[below(rng, text.size())] ^= static_cast<char>(1u << below(rng, 8));
      break;
    }
    default: {
      name = "insert-bytes";
      const char* bits[] = {"\0", "\xff\xfe", "\xef\xbb\xbf", ",", "]", "}", "\"", "\\u0000", "{\"x\":", "-"};
      const char* b = pick(rng, bits);
      // The first entry reads as an empty C string, so b[0] is zero and a single NUL byte is
      // inserted explicitly. Adding 1 to the size allows insertion at the very end.
      text.insert(below(rng, text.size() + 1), b[0] ? std::string(b) : std::string(1, '\0'));
      break;
    }
  }
  return text;
}

void addName(std::string& applied, const std::string& name) { applied += (applied.empty() ? "" : " + ") + name; }

}  // namespace

std::string mutateDocument(const std::string& text, Rng& rng, std::string& applied) {
  applied.clear();
  Json root;
  bool parsed = true;
  try {
    root = Json::parse(text);
  } catch (const Json::exception&) {
    parsed = false;
  }
  std::string out = text;
  // Four in five parsed documents get tree mutations, one to three of them, each on the result of
  // the one before.
  if (parsed && below(rng, 5) != 0) {
    const size_t count = 1 + below(rng, 3);
    for (size_t i = 0; i < count; ++i) {
      std::string name;
      if (mutateTree(root, rng, name)) addName(applied, name);
    }
    // Indented or compact at random. The text is written anew from the tree, so the input's own
    // spacing and key order are lost.
    out = realise(root.dump(below(rng, 2) ? 1 : -1), rng);
  }
  // Guarantees at least one name in `applied`. When the tree mutations find a target, 16 in 25
  // parsed documents get tree mutations only, 4 in 25 both kinds and 5 in 25 text only.
  if (!parsed || applied.empty() || below(rng, 5) == 0) {
    std::string name;
    out = mutateText(out, rng, name);
    addName(applied, name);
  }
  return out;
}

std::string mutateScript(const std::string& text, Rng& rng, std::string& applied) {
  applied.clear();
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The list must never be empty, since every round indexes lines[i]; the deletion and the text
  // mutation below keep to this too.
  if (lines.empty()) lines.push_back("");
  const size_t count = 1 + below(rng, 3);
  for (size_t m = 0; m < count; ++m) {
    const size_t i = below(rng, lines.size());
    switch (below(rng, 7)) {
      case 0:
        addName(applied, "delete-line");
        if (lines.size() > 1) lines.erase(lines.begin() + static_cast<long>(i));
        break;
      case 1:
        addName(applied, "repeat-line");
        // Inserting an element of the same vector is allowed: the library must cope with the
        // reference moving.
        lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
        break;
      case 2: {
        addName(applied, "swap-lines");
        std::swap(lines[i], lines[below(rng, lines.size())]);
        break;
      }
      case 3: {
        // A number of the line, or a token added after it, becomes an extreme one. Values a
        // script may legitimately run for long (a wait of hours) are left out: they are slow,
        // not hung.
        addName(applied, "extreme-token");
        // The empty entry removes a token and leaves the space before it.
        const char* values[] = {"-1",   "0",   "-2147483648", "2147483647", "2147483648", "99999999999", "1e30",
                                "-1e30", "nan", "inf",         "-inf",       "1e-30",      "-0",          "0x10",
                                "1e400", "",    "\"\"",        "\"\\\"",     "/",          "[99999999]",  "."};
        std::string& line = lines[i];
        // A number starts the line or follows a space, so "wait 7.5" has one at 5 and can become
        // "wait nan", while the digit in "VehicleLock3" does not count.
        std::vector<size_t> starts;
        for (size_t k = 0; k < line.size(); ++k)
          if ((k == 0 || line[k - 1] == ' ') && (std::isdigit(static_cast<unsigned char>(line[k])) || line[k] == '-')) starts.push_back(k);
        const std::string v = pick(rng, values);
        if (starts.empty()) {
          line += " " + v;
        } else {
          const size_t at = starts[below(rng, starts.size())];
          const size_t end = line.find(' ', at);
          line.replace(at, end == std::string::npos ? std::string::npos : end - at, v);
        }
        break;
      }
      case 4: {
        addName(applied, "long-token");
        lines[i] += " " + std::string(below(rng, 2) ? 100000 : 5000, 'x');
        break;
      }
      case 5: {
        addName(applied, "foreign-command");
        const char* commands[] = {"scene 3",          "scene 99999999999", "scene -2147483648", "call LevelManager.LevelClear",
                                  "call LevelManager.Pause", "call LevelManager.Restarts", "call LevelManager.Homes",
                                  "set MainManager.levelIndex -2147483648", "set MainManager.levelIndex 2147483647",
                                  "autopilot route 1e30", "autopilot next 0.0001", "pref-set Coins 2147483647",
                                  "touch-count -1",   "key F press",       "drive 1e30 -1e30 nan", "device version nan",
                                  "frames 2000",      "fps 10000",         "fps 0.0001",           "clock +99999999999",
                                  "set Time.scale 0", "set Time.scale 1e30", "expect-pos /Bus1 nan nan nan",
                                  "screenshot /dev/null/x.png", "pref-set-str LastFreeTurnTimeTicks \"99999999999999999999999\""};
        lines.insert(lines.begin() + static_cast<long>(i), pick(rng, commands));
        break;
      }
      default: {
        // Newlines are bytes like the others here, so lines can merge, split or vanish, and the
        // list is rebuilt from the result.
        std::string joined;
        for (const std::string& l : lines) joined += l + "\n";
        std::string name;
        joined = mutateText(joined, rng, name);
        addName(applied, name);
        lines.clear();
        std::istringstream again(joined);
        for (std::string line; std::getline(again, line);) lines.push_back(line);
        if (lines.empty()) lines.push_back("");
        break;
      }
    }
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace harness
