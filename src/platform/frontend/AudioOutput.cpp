/*
 * Connects the mixer to an SDL audio device. SDL calls back on its own thread to have samples
 * mixed, while sync hands over the engine's current voices; the device lock keeps the two apart.
 */
#include "platform/frontend/AudioOutput.h"

#include <SDL2/SDL.h>

#include "platform/engine/Log.h"
#include "platform/frontend/QuietStderr.h"
#include "platform/frontend/SourceVoices.h"

namespace eng {

std::unique_ptr<AudioOutput> AudioOutput::open(std::string& why) {
  std::unique_ptr<AudioOutput> out(new AudioOutput);
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::callback;
  // SDL keeps this raw pointer; moving the unique_ptr to the caller leaves the object's address
  // unchanged.
  want.userdata = out.get();
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
      return nullptr;
    }
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  if (out->device_ == 0) {
    why = SDL_GetError();
    // The destructor returns early without a device, so the subsystem is shut down here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->rate_ = have.freq;
  // Only the frequency may differ from the request, so clips are made for the rate obtained.
  out->clips_ = std::make_unique<ClipLibrary>(have.freq);
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

AudioOutput::~AudioOutput() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  // A stereo frame is two floats: 8192 bytes make 1024 frames.
  out->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::sync() {
  std::vector<std::string> unknown;
  // Gathered before locking, so the audio thread waits only for the update itself.
  const std::vector<VoiceRequest> voices = gatherSourceVoices(*clips_, unknown);
  for (const std::string& name : unknown)
    if (reported_.insert(name).second) Log::error("Audio: no clip called '" + name + "'");
  SDL_LockAudioDevice(device_);
  mixer_.update(voices);
  SDL_UnlockAudioDevice(device_);
}

size_t AudioOutput::soundingVoices() const {
  SDL_LockAudioDevice(device_);
  const size_t n = mixer_.voiceCount();
  SDL_UnlockAudioDevice(device_);
  return n;
}

}  // namespace eng
