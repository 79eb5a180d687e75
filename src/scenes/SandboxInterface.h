// The sandbox's interface: a sound settings panel bound to the scene's SoundManager, a
// frames-per-second label, a used-memory label and a spinner, so each can be seen working.
#pragma once

void buildSandboxInterface();
