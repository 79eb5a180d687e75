// The clips the window can play, by name: the synthesised game sounds at the device's rate.
#pragma once

#include <map>
#include <string>

#include "platform/frontend/ClipSynth.h"

namespace eng {

class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate);
  const AudioClip* find(const std::string& name) const;  // null when there is no such clip

 private:
  std::map<std::string, AudioClip> clips_;
};

}  // namespace eng
