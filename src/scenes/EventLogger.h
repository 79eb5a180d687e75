// The run's one event logger: the first scene of a run creates it and it survives every scene
// change, so "PlayCount" counts launches (every created logger counts one) while the menu and
// the gameplay scene still reach it for their screen and level events.
#pragma once

namespace scenes {

void ensureEventLogger();

}  // namespace scenes
