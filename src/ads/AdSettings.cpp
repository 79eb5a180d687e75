/*
 * Reads remote settings as text or as numbers, with the caller's `unset` for an empty or malformed
 * one. numberSetting fetches the text through setting, parseNumber trims and converts it, and a
 * failure is logged before the fallback is returned.
 */
#include "ads/AdSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace ads {

namespace {

// setting returns a reference, so the case without a record needs an object that outlives the
// call.
const std::string kUnset;

// A long text is named by its start and its length, so one odd value cannot flood the log.
std::string quoted(const std::string& text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return "\"" + text + "\"";
  return "\"" + text.substr(0, kShown) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// Reported once per setting and text: a value read at every request would repeat otherwise.
void reportNotANumber(const char* name, const std::string& text) {
  static std::map<std::string, std::string> reported;
  // Only the last text per setting is remembered: bad values A, B, A are logged three times, but
  // A, A once.
  auto [it, fresh] = reported.try_emplace(name, text);
  if (!fresh && it->second == text) return;
  it->second = text;
  eng::Log::print(std::string("Remote setting ") + name + " is not a number (" + quoted(text) + "): read as unset");
}

// The number's characters without surrounding spaces and with a leading '+' dropped; false
// when nothing that can start a number is left.
bool numberBody(const std::string& text, const char*& begin, const char*& end) {
  begin = text.data();
  end = begin + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  const char* digits = begin;
  // std::from_chars accepts a minus but no plus, so " +5 " is narrowed to "5" and "-5" keeps its
  // sign.
  if (begin < end && *begin == '+') digits = ++begin;
  else if (begin < end && *begin == '-') digits = begin + 1;
  // Keeps out "inf" and "nan", which from_chars would accept for a float. A lone "." passes here
  // and fails in the conversion.
  return digits < end && (std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.');
}

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* begin;
  const char* end;
  if (!numberBody(text, begin, end)) return false;
  T value{};
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be used, so "12abc" fails, as does "2.5" for an int; a value out of range
  // sets ec. `out` is untouched on failure.
  if (ec != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

template <typename T>
T numberSetting(const char* name, std::string FireBaseRemoteConfig::*field, T unset) {
  const std::string& text = setting(field);
  if (text.empty()) return unset;
  T value{};
  if (parseNumber(text, value)) return value;
  reportNotANumber(name, text);
  return unset;
}

}  // namespace

const std::string& setting(std::string FireBaseRemoteConfig::*field) {
  const FireBaseRemoteConfig* record = FireBaseRemoteConfig::instance.get();
  return record ? record->*field : kUnset;
}

// The match is exact, without trimming: " 1" gives None, whereas an empty value counts as "2".
Network networkOf(const std::string& keyValue) {
  if (keyValue == "1") return Network::Mediation;
  if (keyValue == "2" || keyValue.empty()) return Network::Direct;
  return Network::None;
}

bool parseDecimal(const std::string& text, float& out) { return parseNumber(text, out); }
bool parseInteger(const std::string& text, int& out) { return parseNumber(text, out); }

float decimalSetting(const char* name, std::string FireBaseRemoteConfig::*field, float unset) {
  return numberSetting(name, field, unset);
}

int integerSetting(const char* name, std::string FireBaseRemoteConfig::*field, int unset) {
  return numberSetting(name, field, unset);
}

bool reachable() { return eng::Engine::current().device.reachability != eng::Reachability::NotReachable; }

// A preference that was never stored reads as 0, so ads stay on.
bool adsRemoved() { return eng::prefs().getInt(keys::AdsUnlock, 0) == 1; }

}  // namespace ads
