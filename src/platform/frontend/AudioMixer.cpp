/*
 * Keeps a list of playing voices and adds them into one interleaved stereo buffer. The update step
 * replaces the list while carrying over each known voice's position and finished flag; the mix
 * step advances those positions. Voices hold bare clip pointers, so a clip must live until an
 * update drops it.
 */
#include "platform/frontend/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AudioMixer::update(const std::vector<VoiceRequest>& voices) {
  std::vector<Voice> next;
  next.reserve(voices.size());
  for (const VoiceRequest& r : voices) {
    if (!r.clip || r.clip->samples.empty()) continue;
    auto known = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.request.id == r.id; });
    if (known != voices_.end()) {
      known->request = r;
      next.push_back(*known);
    } else {
      // A start beyond the clip's end is allowed: mixing wraps a looping voice and finishes
      // another.
      next.push_back({r, r.startSeconds * r.clip->sampleRate, false});
    }
  }
  voices_ = std::move(next);
}

size_t AudioMixer::voiceCount() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void AudioMixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.request.clip->samples;
    const auto length = static_cast<double>(s.size());
    for (int f = 0; f < frames && !v.done; ++f) {
      if (v.position >= length) {
        if (!v.request.loop) {
          v.done = true;
          break;
        }
        // Keeps the overshoot: position 100.5 in a 100-sample clip becomes 0.5.
        v.position = std::fmod(v.position, length);
      }
      // Linear interpolation between neighbours; a looping clip wraps to its start.
      const auto i = static_cast<size_t>(v.position);
      const double frac = v.position - static_cast<double>(i);
      const float a = s[i];
      // Position 2.25 between samples 0.4 and 0.8 gives 0.5. A clip that doesn't loop fades
      // towards zero after its last sample.
      const float b = i + 1 < s.size() ? s[i + 1] : (v.request.loop ? s[0] : 0.0f);
      const float sample = v.request.gain * static_cast<float>(a + (b - a) * frac);
      out[f * 2] += sample;
      out[f * 2 + 1] += sample;
      v.position += v.request.rate;
    }
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
