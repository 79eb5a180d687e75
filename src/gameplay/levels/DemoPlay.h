// The demo: the game played from launch as a player would, through the interface's buttons, the
// autopilot at the wheel: the splash, the menu, the garage (bus 1), classic mode, level 1, the
// loading scene, the drive, Next, level 2, home; then bus 2 bought with the coins earned and
// level 3 driven with it. The log tells the story. It plays on a store of its own in memory, so
// a player's saved progress is never touched.
#pragma once

namespace eng {
class Engine;
}

namespace levels {

// 0 when every step held, 1 otherwise (the failed step is logged).
int playDemo(eng::Engine& engine);

}  // namespace levels
