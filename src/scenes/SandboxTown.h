// A small town to drive in, built at the root of the current scene: flat ground, a loop of
// road with a dead-end spur, scenery tagged "Env", and the objects scripts and tests address:
//   /Bus          the drivable city bus ("Player") with its stuck watchdog
//   /Wall         an "Env" wall ending the spur, to get stuck against
//   /Traffic      a traffic car driving west on the south road at 10 units/s
//   /Swing        a barrier swinging 1.5 degrees either way, period pi seconds
//   /Slide        a block sliding 1.5 units either way along x
//   /Trigger      a trigger volume across the south road that logs "trigger entered"
//   /ChaseCamera  the chase camera following the bus
#pragma once

void buildSandboxTown();
