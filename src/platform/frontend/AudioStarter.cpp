/*
 * A detached thread opens the device and leaves the result in a block of state that it co-owns
 * with the starter, so either side may finish first. The mutex settles the outcome: the result is
 * stored for take(), or, once the destructor has set `abandoned`, the thread drops it itself.
 */
#include "platform/frontend/AudioStarter.h"

#include <SDL2/SDL.h>

#include <mutex>
#include <thread>

#include "platform/frontend/AudioOutput.h"

namespace eng {

struct AudioStarter::Shared {
  std::mutex mutex;
  bool done = false;
  bool abandoned = false;
  std::unique_ptr<AudioOutput> output;
  std::string why;
};

AudioStarter::AudioStarter() : shared_(std::make_shared<Shared>()) {
  std::thread([shared = shared_] {
    std::string why;
    std::unique_ptr<AudioOutput> output = AudioOutput::open(why);
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->done = true;
      if (!shared->abandoned) {
        shared->output = std::move(output);
        shared->why = std::move(why);
      }
    }
    // After a hand-over `output` is already null and this does nothing. It runs outside the lock
    // so that closing a device does not keep the destructor waiting.
    output.reset();  // abandoned: the device closes here
    // SDL frees its per-thread state (the error text) only for threads it started itself.
    SDL_TLSCleanup();
  }).detach();
}

AudioStarter::~AudioStarter() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->abandoned = true;
  shared_->output.reset();
}

bool AudioStarter::take(std::unique_ptr<AudioOutput>& output, std::string& why) {
  if (taken_) return false;
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (!shared_->done) return false;
  taken_ = true;
  output = std::move(shared_->output);
  why = shared_->why;
  return true;
}

}  // namespace eng
