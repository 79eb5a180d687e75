/*
 * Synthesises every known clip once, in the constructor; find() only looks up, and its pointers
 * last as long as the library.
 */
#include "platform/frontend/ClipLibrary.h"

namespace eng {

ClipLibrary::ClipLibrary(int sampleRate) {
  for (const std::string& name : synthesizedClipNames()) clips_.emplace(name, synthesizeClip(name, sampleRate));
}

const AudioClip* ClipLibrary::find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace eng
