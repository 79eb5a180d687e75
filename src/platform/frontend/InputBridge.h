// Feeds SDL's devices into the engine's input model: the mouse as one touch, touch screens
// as touches, keys by name, the first game controller as the gamepad.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/engine/Input.h"

namespace eng {

class InputBridge {
 public:
  InputBridge();  // starts SDL's game controllers, which announce the connected ones
  ~InputBridge();
  InputBridge(const InputBridge&) = delete;
  InputBridge& operator=(const InputBridge&) = delete;

  // `window` gives the size of its drawable: engine positions are drawable pixels from the
  // bottom-left corner.
  void handle(const SDL_Event& e, SDL_Window* window, Input& input);
  // Sends the gamepad's state when it changed since the last call. While `covered` (a
  // full-screen ad has the input) the pad stays plugged in with nothing pressed, and a button
  // held from then on stays out of the game until it is let go.
  void pollGamepad(Input& input, bool covered);
  // Lets go of every key and touch held, for when something else takes the input (the console).
  void releaseAll(Input& input);

 private:
  int touchId(SDL_FingerID finger);
  void openController(int deviceIndex);

  std::map<SDL_FingerID, int> fingers_;
  std::set<std::string> keysHeld_;
  bool mouseHeld_ = false;
  int nextTouchId_ = 0;
  SDL_GameController* controller_ = nullptr;
  GamepadState sent_;
  uint32_t coveredButtons_ = 0;  // held since an ad covered the game
};

}  // namespace eng
