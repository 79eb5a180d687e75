// The voices the current engine's audio sources want heard this frame, for the mixer.
#pragma once

#include <string>
#include <vector>

#include "platform/frontend/AudioMixer.h"
#include "platform/frontend/ClipLibrary.h"

namespace eng {

// Voices of every active, enabled source: its clip while playing, and its one-shots. Names
// with no clip in `clips` are left out and listed in `unknown`.
std::vector<VoiceRequest> gatherSourceVoices(const ClipLibrary& clips, std::vector<std::string>& unknown);

}  // namespace eng
