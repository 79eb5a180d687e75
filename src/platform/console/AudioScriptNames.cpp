// The audio names every script may use: Audio.masterVolume.
#include <cmath>

#include "platform/console/ScriptCommands.h"
#include "platform/engine/audio/Audio.h"

namespace eng {

namespace {

// Runs during static initialisation, so no other code has to call it. The setter dereferences
// as<float>() directly and relies on being given the declared Float.
[[maybe_unused]] const bool registered = [] {
  registerScriptName("Audio.masterVolume", {ValueType::Float, [] { return Value(Audio::masterVolume()); },
                                            [](const Value& v) {
                                              float f = *v.as<float>();
                                              // Negating the range test also refuses NaN, which
                                              // fails both comparisons.
                                              if (!(f >= 0 && f <= 1)) return std::string("the master volume must be from 0 to 1");
                                              Audio::setMasterVolume(f);
                                              return std::string();
                                            }});
  return true;
}();

}  // namespace

}  // namespace eng
