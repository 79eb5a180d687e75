/*
 * Holds one master volume for the whole process, which each source multiplies into its audible
 * volume whenever that is asked for.
 */
#include "platform/engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace eng {

namespace {
float g_master = 1;
}

float Audio::masterVolume() { return g_master; }

void Audio::setMasterVolume(float v) {
  // std::clamp would hand a NaN straight back, so it is turned away first and the old volume
  // stays.
  if (!std::isfinite(v)) {
    Log::error("Audio: the master volume must be a number from 0 to 1");
    return;
  }
  g_master = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace eng
