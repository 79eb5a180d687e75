// The game's sounds, made by a small synthesiser at start-up instead of loaded from files.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  std::vector<float> samples;  // mono, -1..1
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Every clip the synthesiser knows: horn, click, panel_open, panel_close, door, chime, music,
// brake_hiss, step, impact, engine.
const std::vector<std::string>& synthesizedClipNames();

// An empty clip (no samples) when the name is not one of synthesizedClipNames().
AudioClip synthesizeClip(const std::string& name, int sampleRate);

// Tells the engine how long each synthesised clip is, so sources end their voices on time
// whether or not a sound device plays them.
void defineSynthesizedClipLengths();

}  // namespace eng
