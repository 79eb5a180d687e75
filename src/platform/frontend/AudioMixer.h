// Mixes the voices the engine's sources play into stereo samples. The main thread says which
// voices should sound (update); the audio thread mixes them (mix). Callers serialise the two
// (SDL's device lock); the mixer itself takes no lock.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/ClipSynth.h"

namespace eng {

struct VoiceRequest {
  uint64_t id = 0;  // the same voice keeps its id from frame to frame
  const AudioClip* clip = nullptr;
  float gain = 1;
  float rate = 1;         // playback speed (the size of the pitch)
  bool loop = false;
  double startSeconds = 0;  // where a voice that is new to the mixer begins
};

class AudioMixer {
 public:
  // Voices not in the list stop; new ones start; known ones take the new gain, rate and loop.
  void update(const std::vector<VoiceRequest>& voices);
  // Writes `frames` stereo frames, interleaved (silence when nothing plays).
  void mix(float* out, int frames);
  size_t voiceCount() const;  // still sounding

 private:
  struct Voice {
    VoiceRequest request;
    double position = 0;  // in the clip's samples
    // A finished voice stays until the engine stops asking for it, so the frame or two the
    // engine needs to notice the end does not start it again.
    bool done = false;
  };
  std::vector<Voice> voices_;
};

}  // namespace eng
