// The preference store: pref-clear, pref-set, pref-set-str, pref-del, expect-pref,
// expect-pref-absent.
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/console/ScriptCommands.h"
#include "platform/engine/PreferenceStore.h"

namespace eng {

namespace {

// The store tells ints from strings only through fallbacks: a key holding an int returns it
// whatever the fallback, a key holding a string returns the fallback.
std::optional<int32_t> storedInt(const std::string& key) {
  // The fallbacks are opposite extremes, so they can agree only if the store ignored them. A key
  // holding 7 gives 7 twice; a string or an absent key gives the minimum and the maximum. A stored
  // extreme also works, since both reads then return it.
  const int32_t low = prefs().getInt(key, std::numeric_limits<int32_t>::min());
  const int32_t high = prefs().getInt(key, std::numeric_limits<int32_t>::max());
  if (!prefs().hasKey(key) || low != high) return std::nullopt;
  return low;
}

// Puts a key's state into words for failure messages. Absence is tested first and ints before
// strings, so the quotes show which kind is stored.
std::string describe(const std::string& key) {
  if (!prefs().hasKey(key)) return "absent";
  if (auto v = storedInt(key)) return std::to_string(*v);
  return "\"" + prefs().getString(key) + "\"";
}

// The quotes in the script choose the type to compare: 5 matches only a stored int and "5" only a
// stored string.
void expectPref(ScriptContext& s) {
  s.expectArgs(2, 2);
  const std::string& key = s.arg(0);
  bool held;
  if (s.quoted(1)) {
    // An int under the key is ruled out before getString is compared, so a number is never
    // accepted as text.
    held = prefs().hasKey(key) && !storedInt(key) && prefs().getString(key) == s.arg(1);
  } else {
    const int want = s.integer(1);
    const auto v = storedInt(key);
    held = v && *v == want;
  }
  if (!held) s.fail(key + " = " + (s.quoted(1) ? "\"" + s.arg(1) + "\"" : s.arg(1)), describe(key));
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("pref-clear", "pref-clear", [](ScriptContext& s) {
    s.expectArgs(0, 0);
    prefs().deleteAll();
  });
  registerScriptCommand("pref-set", "pref-set KEY INT", [](ScriptContext& s) {
    s.expectArgs(2, 2);
    prefs().setInt(s.arg(0), s.integer(1));
  });
  registerScriptCommand("pref-set-str", "pref-set-str KEY \"TEXT\"", [](ScriptContext& s) {
    s.expectArgs(2, 2);
    prefs().setString(s.arg(0), s.arg(1));
  });
  registerScriptCommand("pref-del", "pref-del KEY", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    prefs().deleteKey(s.arg(0));
  });
  registerScriptCommand("expect-pref", "expect-pref KEY INT | expect-pref KEY \"TEXT\"", expectPref);
  registerScriptCommand("expect-pref-absent", "expect-pref-absent KEY", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    if (prefs().hasKey(s.arg(0))) s.fail(s.arg(0) + " absent", describe(s.arg(0)));
  });
  return true;
}();

}  // namespace

}  // namespace eng
