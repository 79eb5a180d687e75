// The remote settings as the ad rules read them: always afresh from the registered record, at
// the moment of a decision. With no record every setting reads as the empty text (unset).
#pragma once

#include <string>

#include "ads/FireBaseRemoteConfig.h"

namespace ads {

// A setting's current text; empty when no record is registered.
const std::string& setting(std::string FireBaseRemoteConfig::*field);

// Which network serves a format, by its network key: "1" mediation, "2" or empty direct,
// any other text none.
enum class Network { Mediation, Direct, None };
Network networkOf(const std::string& keyValue);
inline Network networkFor(std::string FireBaseRemoteConfig::*key) { return networkOf(setting(key)); }

// Numbers are parsed where they are used. The empty text gives `unset`; a text that is not a
// number (or does not fit) is read the same way, with one log line naming the setting and
// the text the first time that text is seen.
float decimalSetting(const char* name, std::string FireBaseRemoteConfig::*field, float unset);
int integerSetting(const char* name, std::string FireBaseRemoteConfig::*field, int unset);

// The parses behind them, without logging: false when `text` is not a whole number
// (surrounding spaces allowed, an optional sign) or does not fit.
bool parseDecimal(const std::string& text, float& out);
bool parseInteger(const std::string& text, int& out);

// The three gates, evaluated at every call.
bool reachable();
bool adsRemoved();

}  // namespace ads
