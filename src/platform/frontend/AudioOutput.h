// Plays the engine's audio sources through SDL audio. Without a sound device there is no
// output object and the game runs silent.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/frontend/AudioMixer.h"
#include "platform/frontend/ClipLibrary.h"

namespace eng {

class AudioOutput {
 public:
  // Null when no device opens; `why` says what happened.
  static std::unique_ptr<AudioOutput> open(std::string& why);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Hands the mixer the voices the current engine's sources play now.
  void sync();
  int sampleRate() const { return rate_; }
  size_t soundingVoices() const;

 private:
  AudioOutput() = default;
  static void callback(void* self, unsigned char* stream, int bytes);

  unsigned device_ = 0;
  int rate_ = 48000;
  std::unique_ptr<ClipLibrary> clips_;
  AudioMixer mixer_;
  std::set<std::string> reported_;
};

}  // namespace eng
