// The desktop key bindings the player can change: drive, brake, handbrake, horn and camera,
// each stored as a key name under "Bind.<action>". The arrow keys always drive as well.
// A stored name that is no key (an old build's, or hand-edited) goes back to its default with
// a log line, and the store is mended.
#pragma once

#include <string>

namespace gameplay {

enum class BoundAction { Drive, Brake, Handbrake, Horn, Camera, Count };

const char* actionName(BoundAction a);  // "drive", "brake", ...
const char* defaultKey(BoundAction a);
// The key bound now (stored or default, checked as above), as read at the last
// applyStoredBindings or bindKey.
std::string boundKey(BoundAction a);
// Stores the binding and applies it to the driving keys; false (nothing changed) when `key`
// is no key's name.
bool bindKey(BoundAction a, const std::string& key);
// Reads every binding from the store (each level start) and hands the driving ones to the
// car controllers.
void applyStoredBindings();

}  // namespace gameplay
