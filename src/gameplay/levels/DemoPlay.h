// The demo: the autopilot plays classic levels as a player would — drive the route, wait for
// the clear panel, tap Next, drive the next level — and the log tells the story. It plays on
// a store of its own in memory, so a player's saved progress is never touched.
#pragma once

namespace eng {
class Engine;
}

namespace levels {

// Plays levels `first` to `last` with bus 1; 0 when every one was cleared, 1 otherwise.
int playDemo(eng::Engine& engine, int first, int last);

}  // namespace levels
