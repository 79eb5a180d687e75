// The store the game plays with: the durable file when it can be written; a file the game may
// read but not write, loaded into memory so the player's progress shows (changes then last for
// the run); else an empty in-memory store. Each fallback is said once, when it is chosen.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/PreferenceStore.h"

namespace eng {

std::shared_ptr<PreferenceStore> openGameStore(const std::string& path);

}  // namespace eng
