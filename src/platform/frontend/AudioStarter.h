// Opens the sound device on a thread of its own, so a slow or missing device never holds up
// the window: the game plays silent until the device is ready, and for good when it does
// not open (one log line says why). A device that appears later is not looked for.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioOutput;

class AudioStarter {
 public:
  AudioStarter();   // starts opening
  ~AudioStarter();  // an opening still under way finishes, and closes, on its own
  AudioStarter(const AudioStarter&) = delete;
  AudioStarter& operator=(const AudioStarter&) = delete;

  // Once: the output when the device opened (null and `why` when it did not). Before the
  // opening has finished: false, and nothing is taken.
  bool take(std::unique_ptr<AudioOutput>& output, std::string& why);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  bool taken_ = false;
};

}  // namespace eng
